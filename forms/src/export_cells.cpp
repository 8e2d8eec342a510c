/*
 * Turns field values into spreadsheet cells for the writer and automation routes, and tests a
 * display name against a comma list.
 */
#include "forms/export_cells.h"

#include <cmath>

#include "rtl/exceptions.h"
#include "rtl/number_format.h"
#include "rtl/text.h"

namespace forms {

int dateFormatFor(rtl::DateTime value) {
    // A value without a time part is a date; one with a time and a whole part of zero, such as 0.5
    // days, is a time only; any other is a date and time.
    if (!rtl::hasTime(value)) return xlsx::kFormatDate;
    if (std::trunc(value.days) == 0) return xlsx::kFormatTime;
    return xlsx::kFormatDateTime;
}

xlsx::CellValue writerCellFor(db::FieldType type, const rtl::Variant& value, const std::string& displayText) {
    const bool null = value.isNullOrEmpty();
    xlsx::CellValue cell;
    switch (type) {
        case db::FieldType::Float:
            cell.kind = xlsx::CellKind::Number;
            cell.number = null ? 0.0 : value.toDouble();
            return cell;
        case db::FieldType::DateTime: {
            const rtl::DateTime date = null ? rtl::DateTime{} : value.toDateTime();
            cell.kind = xlsx::CellKind::Number;
            cell.number = date.days;
            cell.numberFormat = dateFormatFor(date);
            return cell;
        }
        case db::FieldType::String: break;
    }
    // String fields carry the display text, empty when null; kind is not set here.
    cell.text = null ? std::string() : displayText;
    return cell;
}

void putCell(xlsx::Worksheet& sheet, int row, int column, const xlsx::CellValue& cell) {
    if (cell.kind == xlsx::CellKind::Text)
        sheet.setText(row, column, cell.text);
    else
        sheet.setNumber(row, column, cell.number, cell.numberFormat);
}

// Commas on both sides make the match whole-name: Valor is not found in ,ValorTotal, but is found
// in ,Nome,Valor,.
bool fieldSelected(std::string_view fieldList, std::string_view displayName) {
    std::string enclosed;
    enclosed.reserve(displayName.size() + 2);
    enclosed.append(",").append(displayName).append(",");
    return fieldList.find(enclosed) != std::string_view::npos;
}

AutomationCell automationCellFor(const std::string& text) {
    // A number is tried before a date; only a conversion error makes the text a text cell.
    if (const auto number = rtl::tryStrToFloat(text)) return {AutomationCell::Kind::Number, *number};
    try {
        return {AutomationCell::Kind::Date, rtl::strToDateTime(text).days};
    } catch (const rtl::EConvertError&) {
        return {AutomationCell::Kind::Text, 0.0};
    }
}

}  // namespace forms
