/*
 * Mimics a small part of an Excel.Application object over the in-memory workbook model. Workbooks
 * are kept in a list and numbered from 1. The cell setters take 1-based rows and columns and pass
 * them on 0-based. Operations that would need a desktop spreadsheet program throw.
 */
#include "xlsx/excel_application.h"

#include <cmath>

namespace xlsx {

ExcelWorkbook& ExcelApplication::addWorkbook(int templateKind) {
    if (templateKind != kTemplateWorksheet)
        throw Error("Excel.Application: workbook template " + std::to_string(templateKind) + " is not available");
    workbooks_.push_back(std::make_unique<ExcelWorkbook>());
    return *workbooks_.back();
}

ExcelWorkbook& ExcelApplication::workbook(int index) {
    if (index < 1 || index > workbookCount())
        throw Error("Excel.Application: no workbook " + std::to_string(index));
    // Index 1 is the first element; the range check above keeps index - 1 inside the list.
    return *workbooks_[static_cast<size_t>(index - 1)];
}

void ExcelApplication::openWorkbook(const std::string& path) {
    throw Error("Excel.Application: there is no desktop spreadsheet on this system to open " + path + " in");
}

void ExcelApplication::setVisible(bool visible) {
    // Hiding is accepted as a no-op; only a request to show throws.
    if (visible) throw Error("Excel.Application: there is no desktop spreadsheet on this system to show");
}

// Destroys every workbook, so any reference returned by addWorkbook or workbook no longer refers
// to a live object.
void ExcelApplication::quit() { workbooks_.clear(); }

void ExcelApplication::setNumber(Worksheet& sheet, int row, int column, double value) {
    sheet.setNumber(row - 1, column - 1, value);
}

void ExcelApplication::setDate(Worksheet& sheet, int row, int column, double serial) {
    // A fractional part means a time of day: 45000.5 gets kFormatDateTime, 45000.0 gets
    // kFormatDate.
    const bool hasTime = serial != std::floor(serial);
    sheet.setDate(row - 1, column - 1, serial, hasTime ? kFormatDateTime : kFormatDate);
}

void ExcelApplication::setText(Worksheet& sheet, int row, int column, std::string_view text) {
    sheet.setText(row - 1, column - 1, text);
}

}  // namespace xlsx
