#pragma once
// The "Excel.Application" automation server of this platform, over the
// spreadsheet writer. There is no desktop spreadsheet behind it: it builds
// workbooks, fills worksheet cells, sets column widths and saves, so that code
// written against the automation calls works headless. What needs a window
// (opening a workbook for the user, becoming visible) fails with
// xlsx::Error.
//
// Indexes are 1-based, as in the automation interface: workbook 1,
// worksheet 1, row 1, column 1.
//
//   xlsx::ExcelApplication excel;
//   xlsx::Worksheet& sheet = excel.addWorkbook(xlsx::kTemplateWorksheet).worksheet(1);
//   xlsx::ExcelApplication::setCell(sheet, 1, 1, "Código");
//   excel.workbook(1).saveAs("/tmp/out.xlsx");
//   excel.quit();
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/workbook.h"

namespace xlsx {

inline constexpr const char* kExcelProgId = "Excel.Application";
// Workbooks.Add template of a workbook with one worksheet.
inline constexpr int kTemplateWorksheet = -4167;

class ExcelWorkbook {
public:
    Worksheet& worksheet(int index) { return book_.sheet(index - 1); }
    int worksheetCount() const { return book_.sheetCount(); }
    // Always xlsx: the only format this platform writes.
    void saveAs(const std::string& path) const { book_.saveAs(path); }

private:
    Workbook book_;
};

class ExcelApplication {
public:
    ExcelWorkbook& addWorkbook(int templateKind);  // Workbooks.Add
    ExcelWorkbook& workbook(int index);            // Workbooks(index)
    int workbookCount() const { return static_cast<int>(workbooks_.size()); }
    // Workbooks.Open and Visible = True: there is no desktop spreadsheet to
    // show a workbook in. Both throw xlsx::Error.
    void openWorkbook(const std::string& path);
    void setVisible(bool visible);
    void quit();  // closes every workbook without saving

    // Cells(row, column) = value, with the automation server's own rules: a
    // date gets the date format, or the date-and-time format when it has a
    // time of day; a text is kept as text.
    static void setNumber(Worksheet& sheet, int row, int column, double value);
    static void setDate(Worksheet& sheet, int row, int column, double serial);
    static void setText(Worksheet& sheet, int row, int column, std::string_view text);
    // Columns(column).ColumnWidth, in the spreadsheet's character units.
    static double columnWidth(const Worksheet& sheet, int column) { return sheet.columnWidth(column - 1); }
    static void setColumnWidth(Worksheet& sheet, int column, double width) { sheet.setColumnWidth(column - 1, width); }

private:
    std::vector<std::unique_ptr<ExcelWorkbook>> workbooks_;
};

}  // namespace xlsx
