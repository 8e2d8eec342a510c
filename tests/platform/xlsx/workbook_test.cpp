// The spreadsheet writer: worksheet naming, cells and column entries as an
// independent reader sees them in the saved file, and saving that never
// leaves a partial file behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <cmath>
#include <string>

#include "testsupport/scratch_directory.h"
#include "testsupport/xlsx_reader.h"
#include "xlsx/workbook.h"

namespace {

// Returns the whole file, or an empty array if it cannot be opened, so a missing file fails the
// comparison instead of throwing.
QByteArray contents(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(WorkbookTest, AppendedSheetsAreNumberedAfterTheSheetCount) {
    xlsx::Workbook book;
    EXPECT_EQ(book.sheet(0).name(), "Sheet1");
    // A new sheet is named after the sheet count: the second sheet is "Sheet2".
    EXPECT_EQ(book.addSheet().name(), "Sheet2");
    book.renameSheet(0, "Relatório");
    // Renaming sheet 0 does not free "Sheet1" for reuse. The third sheet becomes "Sheet3".
    EXPECT_EQ(book.addSheet().name(), "Sheet3");
    book.renameSheet(2, "Sheet4");
    EXPECT_EQ(book.addSheet().name(), "Sheet5");  // "Sheet4" is taken: the next free number
    // There are four sheets (0 to 3), so index 4 throws.
    EXPECT_THROW(book.sheet(4), xlsx::Error);
}

TEST(WorkbookTest, SheetNamesFollowTheFormatsRules) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"Relatório", true},
                 {"1234567890123456789012345678901", true},    // 31 characters
                 {"12345678901234567890123456789012", false},  // 32
                 {"ççççççççççççççççççççççççççççççç", true},    // 31 characters in 62 bytes
                 {"", false},
                 {"a/b", false},
                 {"a[b]", false},
                 {"a:b", false},
                 {"a*b", false},
                 {"a?b", false},
                 {"a\\b", false},
                 {"'a", false},
                 {"a\x01b", false},  // a control character
                 {"a\xff" "b", false},  // not UTF-8
                 {"SHEET2", false}};  // the name of the second sheet, in other letter case
    // Each case uses a new workbook with "Sheet1" and "Sheet2" and renames sheet 0. The limit
    // counts characters, not bytes, and the "SHEET2" clash ignores letter case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        xlsx::Workbook book;
        book.addSheet();
        if (c.accepted) {
            book.renameSheet(0, c.name);
            EXPECT_EQ(book.sheet(0).name(), c.name);
        } else {
            EXPECT_THROW(book.renameSheet(0, c.name), xlsx::Error);
            EXPECT_EQ(book.sheet(0).name(), "Sheet1");
        }
    }
}

TEST(WorkbookTest, CellsAndColumnsReadBackByAnIndependentReader) {
    testsupport::ScratchDirectory dir;
    xlsx::Workbook book;
    xlsx::Worksheet& sheet = book.sheet(0);
    sheet.setText(0, 1, "Descrição");
    // Cells written out of order are still read back at their own references, A1 and B1.
    sheet.setText(0, 0, "Código");  // written out of order
    sheet.setNumber(1, 0, 42);
    sheet.setNumber(1, 1, -1.5);
    sheet.setDate(2, 0, 45352, xlsx::kFormatDate);
    sheet.setDate(2, 1, 0.75, xlsx::kFormatTime);
    sheet.setDate(2, 2, 45352.5, xlsx::kFormatDateTime);
    sheet.setText(3, 0, "replaced");
    // Writing the same cell again replaces its text.
    sheet.setText(3, 0, "FÍGADO");
    // A column entry with no width reads back with the default width (column 1 below).
    sheet.addColumn(0);
    sheet.setColumnWidth(2, 20);
    book.addSheet();
    // Renaming after the cells are written keeps them on the renamed sheet.
    book.renameSheet(0, "Relatório");
    book.saveAs(dir.file("out.xlsx"));

    const testsupport::XlsxFile file(dir.file("out.xlsx"));
    EXPECT_EQ(file.sheetNames(), QStringList({"Relatório", "Sheet2"}));
    EXPECT_EQ(file.cell(0, "A1").text, "Código");
    EXPECT_EQ(file.cell(0, "B1").text, "Descrição");
    EXPECT_EQ(file.cell(0, "A2").type, "n");
    EXPECT_EQ(file.cell(0, "A2").number, 42);
    EXPECT_EQ(file.cell(0, "B2").number, -1.5);
    const struct {
        const char* ref;
        double serial;
        int format;
    } dates[] = {{"A3", 45352, 14}, {"B3", 0.75, 20}, {"C3", 45352.5, 22}};
    for (const auto& d : dates) {
        SCOPED_TRACE(d.ref);
        EXPECT_EQ(file.cell(0, d.ref).type, "n");
        EXPECT_EQ(file.cell(0, d.ref).number, d.serial);
        EXPECT_EQ(file.cell(0, d.ref).format, d.format);
    }
    EXPECT_EQ(file.cell(0, "A4").text, "FÍGADO");
    // Eight cells: 2 in row 1, 2 in row 2, 3 in row 3 and 1 in row 4. The replaced cell counts
    // once.
    EXPECT_EQ(file.cellCount(0), 8);
    EXPECT_DOUBLE_EQ(file.columnWidth(0, 1), xlsx::kDefaultColumnWidth);
    EXPECT_DOUBLE_EQ(file.columnWidth(0, 3), 20);
    EXPECT_EQ(file.cellCount(1), 0);
}

// A report's table: styled numbers, a hidden row, the header kept in view,
// filter buttons, and a chart over the cells of a sheet whose name must be
// quoted in references.
TEST(WorkbookTest, StylesRowSettingsAndChartsReadBackByAnIndependentReader) {
    testsupport::ScratchDirectory dir;
    xlsx::Workbook book;
    book.renameSheet(0, "Produção");
    xlsx::Worksheet& sheet = book.sheet(0);
    // Only the format code, the bold flag and the fill of CellStyle are checked here.
    const xlsx::CellStyle kg{0, "#,##0.000;-#,##0.000", false, {}};
    const xlsx::CellStyle total{0, "#,##0.000;-#,##0.000", true, 0xF0ED79};
    sheet.setText(0, 0, "Grupo", xlsx::CellStyle{0, {}, true, 0xD7D7D7});
    sheet.setText(0, 1, "Kg");
    const struct {
        const char* group;
        double kg;
    } rows[] = {{"Fígado", 12.5}, {"Rim", -3.25}, {"Língua", 0}, {"Coração", 7}};
    for (int i = 0; i < 4; ++i) {
        sheet.setText(i + 1, 0, rows[i].group);
        sheet.setNumber(i + 1, 1, rows[i].kg, kg);
    }
    sheet.setNumber(5, 1, 16.25, total);
    // Rows are 0-based in the writer, so hiding row 3 shows in the file as row 4.
    sheet.hideRow(3);
    sheet.freezeRows(1);
    // {0, 0, 5, 1} covers rows 0–5 of columns 0–1, which is A1:B6 in the file.
    sheet.setAutoFilter({0, 0, 5, 1});
    sheet.setLandscape(true);
    sheet.setFitToPageWidth(true);
    xlsx::Chart chart;
    chart.title = "Variação";
    chart.categoryAxisTitle = "Grupo";
    chart.valueAxisTitle = "kg";
    xlsx::ChartSeries series;
    series.name = "Kg";
    series.sheet = sheet.name();
    // Rows 1 to 4 of column 0 give $A$2:$A$5. The values in column 1 give $B$2:$B$5.
    series.categories = {1, 0, 4, 0};
    series.values = {1, 1, 4, 1};
    series.colour = 0x70AD47;
    // The first point has no colour of its own, so it reads back with the series colour (70AD47).
    // The second point gets its own.
    series.pointColours = {std::nullopt, 0xC00000};
    chart.series = {series};
    chart.column = 3;
    sheet.insertChart(chart);
    // The stored cell keeps the style it was written with.
    EXPECT_EQ(sheet.cell(5, 1)->style, total);
    book.saveAs(dir.file("styled.xlsx"));

    const testsupport::XlsxFile file(dir.file("styled.xlsx"));
    const testsupport::XlsxCell header = file.cell(0, "A1");
    EXPECT_TRUE(header.bold);
    EXPECT_EQ(header.fill, "D7D7D7");
    const testsupport::XlsxCell negative = file.cell(0, "B3");
    EXPECT_EQ(negative.type, "n");
    EXPECT_EQ(negative.number, -3.25);
    EXPECT_EQ(negative.code, "#,##0.000;-#,##0.000");
    EXPECT_FALSE(negative.bold);
    const testsupport::XlsxCell sum = file.cell(0, "B6");
    EXPECT_EQ(sum.number, 16.25);
    EXPECT_TRUE(sum.bold);
    EXPECT_EQ(sum.fill, "F0ED79");
    const QJsonObject read = file.sheet(0);
    EXPECT_EQ(read["hiddenRows"].toArray(), QJsonArray{4});
    EXPECT_EQ(read["frozenRows"].toInt(), 1);
    EXPECT_EQ(read["autoFilter"].toString(), "A1:B6");
    EXPECT_TRUE(read["landscape"].toBool());
    EXPECT_TRUE(read["fitToWidth"].toBool());
    const QJsonArray charts = read["charts"].toArray();
    ASSERT_EQ(charts.size(), 1);
    const QJsonObject drawn = charts[0].toObject();
    EXPECT_EQ(drawn["kind"].toString(), "barChart:col");
    EXPECT_EQ(drawn["title"].toString(), "Variação");
    EXPECT_EQ(drawn["axes"].toArray(), (QJsonArray{"Grupo", "kg"}));
    const QJsonObject kgSeries = drawn["series"].toArray()[0].toObject();
    EXPECT_EQ(kgSeries["name"].toString(), "Kg");
    EXPECT_EQ(kgSeries["categories"].toString(), "'Produção'!$A$2:$A$5");
    EXPECT_EQ(kgSeries["values"].toString(), "'Produção'!$B$2:$B$5");
    EXPECT_EQ(kgSeries["points"].toObject()["1"].toString(), "C00000");
    EXPECT_EQ(kgSeries["points"].toObject()["0"].toString(), "70AD47");
}

TEST(WorkbookTest, StylesChartsAndFiltersOutsideTheirLimitsAreRefused) {
    xlsx::Workbook book;
    xlsx::Worksheet& sheet = book.sheet(0);
    // Each style has its own format code, so this loop fills the style table up to kMaxStyles, and
    // one more distinct style is refused.
    for (int i = 1; i <= xlsx::kMaxStyles; ++i)
        sheet.setNumber(0, i, 1, xlsx::CellStyle{0, "0." + std::string(static_cast<size_t>(i), '0'), false, {}});
    EXPECT_THROW(sheet.setNumber(1, 0, 1, xlsx::CellStyle{0, "#", true, {}}), xlsx::Error);
    // The first row (5) lies after the last (4).
    EXPECT_THROW(sheet.setAutoFilter({5, 0, 4, 1}), xlsx::Error);
    // A chart with no series is refused.
    EXPECT_THROW(sheet.insertChart(xlsx::Chart{}), xlsx::Error);
    // kMaxRows is one past the last row index.
    EXPECT_THROW(sheet.hideRow(xlsx::kMaxRows), xlsx::Error);
}

TEST(WorkbookTest, AClearedSheetKeepsItsNameOnly) {
    xlsx::Workbook book;
    xlsx::Worksheet& sheet = book.sheet(0);
    sheet.setText(5, 5, "x");
    sheet.setColumnWidth(5, 30);
    book.renameSheet(0, "Dados");
    sheet.clear();
    EXPECT_EQ(sheet.rowCount(), 0);
    EXPECT_FALSE(sheet.cell(5, 5).has_value());
    EXPECT_DOUBLE_EQ(sheet.columnWidth(5), xlsx::kDefaultColumnWidth);
    EXPECT_EQ(sheet.name(), "Dados");
}

TEST(WorkbookTest, CellsOutsideTheFormatAreRefused) {
    xlsx::Worksheet& sheet = xlsx::Workbook().addSheet();
    EXPECT_THROW(sheet.setText(-1, 0, "x"), xlsx::Error);
    EXPECT_THROW(sheet.setNumber(xlsx::kMaxRows, 0, 1), xlsx::Error);
    EXPECT_THROW(sheet.setNumber(0, xlsx::kMaxColumns, 1), xlsx::Error);
    // A date format that is not a built-in format number is refused.
    EXPECT_THROW(sheet.setDate(0, 0, 1, 164), xlsx::Error);  // not a built-in format
    // A column width of 256 is refused.
    EXPECT_THROW(sheet.setColumnWidth(0, 256), xlsx::Error);
    // NaN and both infinities are refused as cell numbers.
    for (const double notFinite : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(notFinite);
        EXPECT_THROW(sheet.setNumber(0, 0, notFinite), xlsx::Error);
    }
}

// Whatever bytes a text holds, the saved sheet is well-formed XML and an
// independent reader gives back the text: invalid UTF-8 as U+FFFD (as
// QString::fromUtf8 reads it everywhere else), characters XML cannot hold
// through the format's "_xHHHH_" escape, and a literal "_xHHHH_" as itself.
TEST(WorkbookTest, EveryTextReadsBackAsWritten) {
    const struct {
        std::string written;
        std::u16string read;
    } cases[] = {
        {"a\xff" "b", u"a\uFFFDb"},
        {"corte\xC3", u"corte\uFFFD"},  // a sequence cut short
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\x01\x08\x0b\x1f", u"\x01\x08\x0b\x1f"},
        {"linha\r\noutra\rfim", u"linha\r\noutra\rfim"},
        {"\t branco nas pontas \n", u"\t branco nas pontas \n"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", std::u16string{0xFFFE, 0xFFFF}},
        {"_x0041_", u"_x0041_"},
        {"_x005F_x0041_", u"_x005F_x0041_"},
        {"a_x00e9_b_x12", u"a_x00e9_b_x12"},
        {"FÍGADO_xZZZZ_", u"FÍGADO_xZZZZ_"},
    };
    testsupport::ScratchDirectory dir;
    xlsx::Workbook book;
    // Each case goes in its own row, so case i is read back from A(i+1).
    for (size_t i = 0; i < std::size(cases); ++i) book.sheet(0).setText(static_cast<int>(i), 0, cases[i].written);
    book.saveAs(dir.file("texts.xlsx"));
    const testsupport::XlsxFile file(dir.file("texts.xlsx"));  // throws on malformed XML
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i + 1);
        const testsupport::XlsxCell cell = file.cell(0, QString("A%1").arg(i + 1));
        // Every text is stored as a string cell, including the ones with control characters or
        // escape-like sequences.
        EXPECT_EQ(cell.type, "s");
        // Not QString::fromUtf16: it would take a leading U+FFFE for a byte-order mark.
        const std::u16string& read = cases[i].read;
        EXPECT_EQ(cell.text, QString(reinterpret_cast<const QChar*>(read.data()), static_cast<qsizetype>(read.size())));
    }
}

TEST(WorkbookTest, AFailedSaveLeavesNoFileAndKeepsAnExistingOne) {
    testsupport::ScratchDirectory dir;
    // A folder that does not exist: the cause is in the message.
    xlsx::Workbook book;
    // save() writes to the file name set here.
    book.setFileName(dir.file("missing/out.xlsx"));
    try {
        book.save();
        FAIL() << "saved into a missing folder";
    } catch (const xlsx::Error& e) {
        // The message carries the system's reason for the failed open.
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }

    // A workbook the writer refuses half-way (a text longer than a cell may
    // hold) over an existing file: the file stays as it was, nothing else is left.
    const std::string target = dir.file("report.xlsx");
    {
        QFile f(QString::fromStdString(target));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier export");
    }
    book.sheet(0).setText(0, 0, "fine");
    // This text is longer than a cell may hold, so the writer refuses while saving.
    book.sheet(0).setText(1, 0, std::string(40000, 'x'));
    EXPECT_THROW(book.saveAs(target), xlsx::Error);
    // The refused save leaves the earlier file untouched and no temporary file in the folder.
    EXPECT_EQ(contents(target), "earlier export");
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files), QStringList({"report.xlsx"}));

    // The same workbook mended replaces the file, with its permissions.
    QFile::setPermissions(QString::fromStdString(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    book.sheet(0).setText(1, 0, "short");
    // The successful save replaces the file but keeps its permissions: others still cannot read it
    // and the group still cannot write it.
    book.saveAs(target);
    EXPECT_EQ(testsupport::XlsxFile(target).cell(0, "A2").text, "short");
    EXPECT_EQ(QFile::permissions(QString::fromStdString(target)) & (QFile::ReadOther | QFile::WriteGroup), 0);
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files), QStringList({"report.xlsx"}));
}

TEST(WorkbookTest, SavedFilesAreReproducibleWithAFixedCreationTime) {
    testsupport::ScratchDirectory dir;
    xlsx::Workbook book;
    book.sheet(0).setText(0, 0, "x");
    // With a fixed creation time, two saves of the same workbook are byte-for-byte equal, so
    // nothing else in the file varies between saves.
    book.setCreationTime(1700000000);
    book.saveAs(dir.file("a.xlsx"));
    book.saveAs(dir.file("b.xlsx"));
    EXPECT_EQ(contents(dir.file("a.xlsx")), contents(dir.file("b.xlsx")));
}

}  // namespace
