// offal-report --xlsx: the workbook of a run read back by an independent
// reader (tests/support/read_xlsx.py) and held against the PDF of the same
// run, on the sample plant's week (production, reprocessing and
// reclassification sections).
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>

#include "report_form_fixture.h"
#include "rtl/format_settings.h"
#include "sample_database.h"
#include "testsupport/xlsx_reader.h"

namespace offaltest {
namespace {

QString run(const QString& program, const QStringList& arguments, int* status = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    p.waitForFinished(180000);
    if (status) *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// How a spreadsheet shows a number in one of the workbook's format codes
// (the codes the report's formats become), with the separators of the
// user's locale, the report's own (the command runs under the same one).
QString shown(double value, const QString& code) {
    if (code.endsWith(";\"\"") && value == 0) return {};
    const qsizetype point = code.indexOf('.');
    int decimals = 0;
    while (point >= 0 && point + 1 + decimals < code.size() && code[point + 1 + decimals] == '0') ++decimals;
    const rtl::FormatSettings fs = rtl::systemFormatSettings();
    QString digits = QString::number(std::abs(value), 'f', decimals);
    QString whole = digits.section('.', 0, 0);
    const QString fraction = digits.section('.', 1);
    if (code.startsWith("#,##"))
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, QString::fromStdString(fs.thousandSeparator));
    QString text = whole + (fraction.isEmpty() ? QString() : QString::fromStdString(fs.decimalSeparator) + fraction);
    if (value < 0 && QString(text).remove(QRegularExpression("[^1-9]")).size() > 0) text.prepend('-');
    if (code.contains("\"%\"")) text += '%';
    return text;
}

// The lines of the PDF's text, blanks folded.
QStringList pdfLines(const QString& pdf) {
    QStringList lines;
    for (const QString& line : run("pdftotext", {"-layout", pdf, "-"}).split('\n'))
        lines << line.simplified();
    return lines;
}

QString columnName(int column) { return QString(QChar('A' + column)); }

class ReportWorkbook : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = QString::fromStdString(dir_.file("plant.db"));
        std::filesystem::copy_file(erpdbtest::sampleDatabase(), db_.toStdString());
    }
    QStringList period() const { return {"--db", db_, "--from", "2024-03-04", "--to", "2024-03-10"}; }
    QString file(const char* name) const { return QString::fromStdString(dir_.file(name)); }

    testsupport::ScratchDirectory dir_;
    QString db_;
};

// Every row the workbook does not hide reads, in the columns the report
// prints, as a line of the PDF of the same run; numbers are numeric cells in
// the report's formats.
TEST_F(ReportWorkbook, EveryFigureIsTheOneThePdfPrints) {
    int status = 0;
    const QString out =
        run(OFFAL_REPORT_PROGRAM,
            period() + QStringList{"--pdf", file("week.pdf"), "--xlsx", file("week.xlsx"), "--charts"}, &status);
    ASSERT_EQ(status, 0) << out.toStdString();
    EXPECT_TRUE(out.contains(file("week.xlsx")));
    const testsupport::XlsxFile book(file("week.xlsx").toStdString());
    ASSERT_EQ(book.sheetNames(),
              (QStringList{"Matéria-Prima", "Produção", "Reclassificação, Reprocesso", "Gráficos"}));
    const QStringList pdf = pdfLines(file("week.pdf"));

    const struct {
        int sheet;
        int columns;
    } tables[] = {{0, 10}, {1, 23}, {2, 23}};
    const std::set<QString> codes{"#,##0;-#,##0", "#,##0.000;-#,##0.000", "0.000\"%\"", "#,##0;-#,##0;\"\""};
    for (const auto& table : tables) {
        SCOPED_TRACE(book.sheetNames()[table.sheet].toStdString());
        const QJsonObject sheet = book.sheet(table.sheet);
        EXPECT_EQ(sheet["frozenRows"].toInt(), 7);
        EXPECT_TRUE(sheet["landscape"].toBool() && sheet["fitToWidth"].toBool());
        EXPECT_TRUE(sheet["autoFilter"].toString().startsWith("A7:" + columnName(table.columns - 1)));
        EXPECT_EQ(book.cell(table.sheet, "A3").text, "Linha de Produção: < Todas >");
        EXPECT_EQ(book.cell(table.sheet, "A4").text, "Período Movimento: 04/03/2024 a 10/03/2024");
        std::set<int> hidden;
        for (const auto& row : sheet["hiddenRows"].toArray()) hidden.insert(row.toInt());
        int checked = 0, numbers = 0;
        for (int row = 8; !book.cell(table.sheet, "C" + QString::number(row)).type.isEmpty() ||
                          !book.cell(table.sheet, "A" + QString::number(row)).type.isEmpty();
             ++row) {
            if (hidden.count(row)) continue;
            // The raw material's section column, and the "Total" beside it on
            // a section's totals (bold), are the workbook's own.
            const bool rawTotals = table.sheet == 0 && book.cell(0, "A" + QString::number(row)).bold;
            const int firstPrinted = table.sheet != 0 ? 0 : rawTotals ? 2 : 1;
            QStringList texts;
            for (int column = 0; column < table.columns; ++column) {
                const testsupport::XlsxCell cell = book.cell(table.sheet, columnName(column) + QString::number(row));
                if (cell.type == "n") {
                    ++numbers;
                    EXPECT_TRUE(codes.count(cell.code)) << "row " << row << ": " << cell.code.toStdString();
                }
                const QString text = cell.type == "n" ? shown(cell.number, cell.code) : cell.text;
                if (column >= firstPrinted && !text.isEmpty()) texts << text.simplified();
            }
            const QString line = texts.join(' ');
            EXPECT_TRUE(std::any_of(pdf.begin(), pdf.end(), [&](const QString& l) { return l.contains(line); }))
                << "row " << row << " not in the PDF: " << line.toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 2);
        EXPECT_GT(numbers, checked);
    }
    // The standard and complementary groups' product rows stay in the sheet, hidden.
    EXPECT_FALSE(book.sheet(1)["hiddenRows"].toArray().isEmpty());

    // The chart page after the last: the report's header and footer, the
    // two charts with every group the charts sheet lists.
    const QString pages = QRegularExpression("pages: (\\d+)").match(out).captured(1);
    ASSERT_FALSE(pages.isEmpty()) << out.toStdString();
    const QString last = run("pdftotext", {"-f", pages, "-l", pages, "-layout", file("week.pdf"), "-"}).simplified();
    for (const QString& text : {QString("Rendimento Real x Meta por Grupo (Produção)"),
                                QString("Variação em Kg por Grupo (Produção)"), QString("Abaixo da meta"),
                                QString("Período Movimento: 04/03/2024 a 10/03/2024"), "Página " + pages})
        EXPECT_TRUE(last.contains(text)) << text.toStdString() << " not in: " << last.toStdString();
    for (int row = 8; !book.cell(3, "A" + QString::number(row)).type.isEmpty(); ++row)
        EXPECT_TRUE(last.contains(book.cell(3, "A" + QString::number(row)).text)) << row;
}

// The charts sheet: the production table's group lines, and two native
// charts over exactly those cells.
TEST_F(ReportWorkbook, ChartsPointAtTheProductionGroups) {
    int status = 0;
    const QString out = run(OFFAL_REPORT_PROGRAM, period() + QStringList{"--xlsx", file("charts.xlsx")}, &status);
    ASSERT_EQ(status, 0) << out.toStdString();
    const testsupport::XlsxFile book(file("charts.xlsx").toStdString());
    ASSERT_EQ(book.sheetNames().size(), 4);
    // Group lines of the production sheet: bold, with a group name, by code - name.
    std::map<QString, std::array<double, 3>> groupLines;
    for (int row = 8; row < 2000; ++row) {
        const QString r = QString::number(row);
        const testsupport::XlsxCell code = book.cell(1, "A" + r);
        if (code.type.isEmpty() && book.cell(1, "C" + r).type.isEmpty()) break;
        if (code.bold && !book.cell(1, "B" + r).text.isEmpty())
            groupLines[code.text + " - " + book.cell(1, "B" + r).text] = {
                book.cell(1, "T" + r).number, book.cell(1, "U" + r).number, book.cell(1, "W" + r).number};
    }
    int row = 8, shortfalls = 0;
    for (;; ++row) {
        const QString r = QString::number(row);
        const testsupport::XlsxCell group = book.cell(3, "A" + r);
        if (group.type.isEmpty()) break;
        SCOPED_TRACE(group.text.toStdString());
        ASSERT_TRUE(groupLines.count(group.text));
        const auto& figures = groupLines[group.text];
        EXPECT_EQ(book.cell(3, "B" + r).number, figures[0]);
        EXPECT_EQ(book.cell(3, "C" + r).number, figures[1]);
        EXPECT_EQ(book.cell(3, "D" + r).number, figures[2]);
        EXPECT_EQ(book.cell(3, "B" + r).code, "0.000\"%\"");
        if (figures[2] < 0) ++shortfalls;
    }
    const int last = row - 1;
    ASSERT_GT(last, 8);
    const QJsonArray charts = book.sheet(3)["charts"].toArray();
    ASSERT_EQ(charts.size(), 2);
    auto range = [&](const char* column) {
        return QString("'Gráficos'!$%1$8:$%1$%2").arg(column).arg(last);
    };
    const QJsonObject yield = charts[0].toObject();
    EXPECT_EQ(yield["kind"].toString(), "barChart:col");
    EXPECT_EQ(yield["title"].toString(), "Rendimento real e meta por grupo (Produção)");
    EXPECT_EQ(yield["axes"].toArray(), (QJsonArray{"Grupo", "Rendimento (%)"}));
    const QJsonArray yieldSeries = yield["series"].toArray();
    ASSERT_EQ(yieldSeries.size(), 2);
    EXPECT_EQ(yieldSeries[0].toObject()["categories"].toString(), range("A"));
    EXPECT_EQ(yieldSeries[0].toObject()["values"].toString(), range("B"));
    EXPECT_EQ(yieldSeries[1].toObject()["values"].toString(), range("C"));
    EXPECT_EQ(yieldSeries[1].toObject()["name"].toString(), "Meta (Ponderado)");
    const QJsonObject variation = charts[1].toObject();
    EXPECT_EQ(variation["title"].toString(), "Variação em kg por grupo (Produção)");
    const QJsonObject kg = variation["series"].toArray()[0].toObject();
    EXPECT_EQ(kg["values"].toString(), range("D"));
    int red = 0;
    for (const auto& colour : kg["points"].toObject()) red += colour.toString() == "C00000";
    EXPECT_EQ(red, shortfalls);
}

// The workbook alone comes from the same run as beside the PDF: the same
// figures in the same cells; the captions follow --language.
TEST_F(ReportWorkbook, AloneAndInEnglishTheFiguresStayTheSame) {
    int status = 0;
    const QString beside =
        run(OFFAL_REPORT_PROGRAM, period() + QStringList{"--pdf", file("pt.pdf"), "--xlsx", file("pt.xlsx")}, &status);
    ASSERT_EQ(status, 0) << beside.toStdString();
    const QString out = run(OFFAL_REPORT_PROGRAM, period() + QStringList{"--language", "3", "--xlsx", file("en.xlsx")}, &status);
    ASSERT_EQ(status, 0) << out.toStdString();
    EXPECT_FALSE(run("pdftotext", {file("pt.pdf"), "-"}).contains("por Grupo (Produção)"));  // no --charts, no chart page
    const testsupport::XlsxFile pt(file("pt.xlsx").toStdString()), en(file("en.xlsx").toStdString());
    EXPECT_EQ(en.sheetNames(), (QStringList{"Raw Material", "Produção", "Reclassificação, Reprocesso", "Charts"}));
    EXPECT_EQ(en.cell(1, "A7").text, "Code");
    for (int sheet = 0; sheet < 4; ++sheet) {
        const QJsonObject a = pt.sheet(sheet)["cells"].toObject(), b = en.sheet(sheet)["cells"].toObject();
        EXPECT_EQ(a.size(), b.size());
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (it.value().toObject()["t"] == "n") {
                EXPECT_EQ(it.value(), b[it.key()]) << it.key().toStdString();
            }
        }
    }
}

// The workbook never replaces the database, nor anything but a regular file.
TEST_F(ReportWorkbook, NeverWritesOverTheDatabaseOrAFolder) {
    const auto before = std::filesystem::file_size(db_.toStdString());
    const struct {
        QString target;
        const char* message;
    } cases[] = {{db_, "it is the open database"},
                 {QString::fromStdString(dir_.path()), "it is a folder, not a regular file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        int status = 0;
        const QString out = run(OFFAL_REPORT_PROGRAM, period() + QStringList{"--xlsx", c.target}, &status);
        EXPECT_EQ(status, 2);  // refused before the report runs, as a PDF target is
        EXPECT_TRUE(out.contains(c.message)) << out.toStdString();
    }
    EXPECT_EQ(std::filesystem::file_size(db_.toStdString()), before);
    QFile database(db_);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_TRUE(database.read(16).startsWith("SQLite format 3"));
}

// The workbook opens in a spreadsheet program (LibreOffice, headless).
TEST_F(ReportWorkbook, OpensInLibreOffice) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed: the workbook was not opened in it";
    int status = 0;
    run(OFFAL_REPORT_PROGRAM, period() + QStringList{"--xlsx", file("lo.xlsx")}, &status);
    ASSERT_EQ(status, 0);
    const QString profile = "-env:UserInstallation=file://" + QString::fromStdString(dir_.file("lo-profile"));
    // The first sheet as CSV, in UTF-8 (filter options: comma, double quote, UTF-8).
    const QString log = run(soffice,
                            {profile, "--headless", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76",
                             "--outdir", QString::fromStdString(dir_.file("csv")), file("lo.xlsx")},
                            &status);
    ASSERT_EQ(status, 0) << log.toStdString();
    QFile csv(QString::fromStdString(dir_.file("csv/lo.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << log.toStdString();
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.startsWith("Rendimento Miúdos")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("Produção")) << text.left(400).toStdString();
}

}  // namespace
}  // namespace offaltest
