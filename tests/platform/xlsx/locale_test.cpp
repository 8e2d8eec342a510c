// Workbooks written in a process whose C library follows Brazilian settings,
// as every Qt process in the plants does: the numbers of the XML (column
// widths, cell values) must still be the file format's, read back exactly by
// an independent reader, by the writer and by the automation route alike.
#include <gtest/gtest.h>

#include <clocale>

#include "testsupport/c_library_locale.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/xlsx_reader.h"
#include "xlsx/excel_application.h"

namespace {

const double kNumbers[] = {1234.5678, -0.001, 363083.8, 1e-7, 123456789.125, 45352.25};
// Whole characters: the file stores them as pixels plus padding ("12.7109375"), and
// the reader turns them back.
const double kWidths[] = {12, 30, 9};

void fill(xlsx::Worksheet& sheet) {
    for (int i = 0; i < static_cast<int>(std::size(kNumbers)); ++i) sheet.setNumber(i, 0, kNumbers[i]);
    for (int c = 0; c < static_cast<int>(std::size(kWidths)); ++c) sheet.setColumnWidth(c, kWidths[c]);
}

void expectExact(const std::string& path) {
    const testsupport::XlsxFile file(path);
    for (int i = 0; i < static_cast<int>(std::size(kNumbers)); ++i) {
        const testsupport::XlsxCell cell = file.cell(0, QString("A%1").arg(i + 1));
        SCOPED_TRACE(cell.text.toStdString());
        EXPECT_EQ(cell.type, "n");
        EXPECT_EQ(cell.number, kNumbers[i]);
    }
    for (int c = 0; c < static_cast<int>(std::size(kWidths)); ++c) EXPECT_EQ(file.columnWidth(0, c + 1), kWidths[c]);
}

TEST(WorkbookLocaleTest, NumbersAndWidthsAreExactUnderBrazilianSettings) {
    const testsupport::ScopedCLibraryLocale brazilian(testsupport::kBrazilianLocale);
    testsupport::ScratchDirectory dir;

    xlsx::Workbook book;
    fill(book.sheet(0));
    book.saveAs(dir.file("writer.xlsx"));

    xlsx::ExcelApplication excel;
    fill(excel.addWorkbook(xlsx::kTemplateWorksheet).worksheet(1));
    excel.workbook(1).saveAs(dir.file("automation.xlsx"));

    // The caller's locale is back once the writer is done.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    {
        SCOPED_TRACE("writer");
        expectExact(dir.file("writer.xlsx"));
    }
    {
        SCOPED_TRACE("automation");
        expectExact(dir.file("automation.xlsx"));
    }
}

}  // namespace
