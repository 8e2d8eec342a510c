// The "Excel.Application" automation server of this platform: workbooks from
// the one-worksheet template, the server's own cell rules, and the calls that
// need a desktop failing.
#include <gtest/gtest.h>

#include "testsupport/scratch_directory.h"
#include "testsupport/xlsx_reader.h"
#include "xlsx/excel_application.h"

namespace {

TEST(ExcelApplicationTest, BuildsAndSavesAWorkbookWithTheServersCellRules) {
    testsupport::ScratchDirectory dir;
    xlsx::ExcelApplication excel;
    // Workbook index 1 is refused. The template constant gives a workbook with one worksheet, and
    // worksheets are numbered from 1 on this route.
    EXPECT_THROW(excel.addWorkbook(1), xlsx::Error);
    xlsx::ExcelWorkbook& book = excel.addWorkbook(xlsx::kTemplateWorksheet);
    ASSERT_EQ(book.worksheetCount(), 1);
    xlsx::Worksheet& sheet = book.worksheet(1);
    using X = xlsx::ExcelApplication;
    // The static helpers take 1-based row and column numbers, so (1, 1) is A1 in the file.
    X::setText(sheet, 1, 1, "Data");
    // A whole serial is saved with the date format. One with a fraction (row 3) is saved with the
    // date-time format.
    X::setDate(sheet, 2, 1, 45352);
    X::setDate(sheet, 3, 1, 45352.25);
    X::setNumber(sheet, 4, 1, 123);
    EXPECT_DOUBLE_EQ(X::columnWidth(sheet, 1), xlsx::kDefaultColumnWidth);
    X::setColumnWidth(sheet, 1, 13);
    EXPECT_DOUBLE_EQ(X::columnWidth(sheet, 1), 13);
    excel.workbook(1).saveAs(dir.file("auto.xlsx"));

    const testsupport::XlsxFile file(dir.file("auto.xlsx"));
    EXPECT_EQ(file.sheetNames(), QStringList({"Sheet1"}));
    EXPECT_EQ(file.cell(0, "A1").text, "Data");
    EXPECT_EQ(file.cell(0, "A2").format, xlsx::kFormatDate);
    EXPECT_EQ(file.cell(0, "A3").format, xlsx::kFormatDateTime);
    EXPECT_EQ(file.cell(0, "A4").number, 123);
    EXPECT_DOUBLE_EQ(file.columnWidth(0, 1), 13);

    // quit() drops every workbook, so index 1 no longer exists.
    excel.quit();
    EXPECT_EQ(excel.workbookCount(), 0);
    EXPECT_THROW(excel.workbook(1), xlsx::Error);
}

TEST(ExcelApplicationTest, ThereIsNoDesktopToOpenOrShowAWorkbookIn) {
    xlsx::ExcelApplication excel;
    // There is no desktop to open or show a workbook in. Opening and showing throw, while hiding
    // is accepted.
    EXPECT_THROW(excel.openWorkbook("/tmp/x.xlsx"), xlsx::Error);
    EXPECT_THROW(excel.setVisible(true), xlsx::Error);
    EXPECT_NO_THROW(excel.setVisible(false));
}

}  // namespace
