#pragma once
// How the export routes turn a field into a spreadsheet cell, as pure rules.
//
// The writer routes decide by the field's data type: numbers stay numbers,
// dates become serial dates with the date, time or date-and-time format, and
// everything else is the field's display text. A null number is 0 and a null
// date is the serial date 0, so a column keeps one type from top to bottom.
//
// The automation route decides by the text alone, as the spreadsheet
// application would on typing it: a text field holding "00123" becomes the
// number 123.
#include <string>
#include <string_view>

#include "db/field.h"
#include "rtl/datetime.h"
#include "rtl/variant.h"
#include "xlsx/worksheet.h"

namespace forms {

// Number format of a serial date: date only, time only, or both.
int dateFormatFor(rtl::DateTime value);

// The writer routes' cell for a field of the given type holding value, whose
// display text is displayText.
xlsx::CellValue writerCellFor(db::FieldType type, const rtl::Variant& value, const std::string& displayText);

// Writes cell into sheet at (row, column), from 0.
void putCell(xlsx::Worksheet& sheet, int row, int column, const xlsx::CellValue& cell);

// The filtered route's selection: the display name enclosed in commas occurs
// in the list (case-sensitive). A list without its leading comma does not
// select its first name.
bool fieldSelected(std::string_view fieldList, std::string_view displayName);

// The automation route's cell for a field's text, under the module's format
// settings: a number when the text converts to one, else a date when it
// converts to one, else the text.
struct AutomationCell {
    enum class Kind { Number, Date, Text } kind = Kind::Text;
    double value = 0.0;  // the number, or the serial date
};
AutomationCell automationCellFor(const std::string& text);

}  // namespace forms
