/*
 * Field reads and writes one column of its Query's current row, by index, through valueAt and
 * setValueAt, and converts the Variant to text, number or date. Null or empty values give empty
 * text, 0 or a default DateTime rather than failing. Display text applies displayFormat_ only to a
 * Float field holding a number or a DateTime field holding a date, and otherwise falls back to the
 * plain text.
 */
#include "db/field.h"

#include <cmath>

#include "db/query.h"
#include "rtl/number_format.h"

namespace db {

rtl::Variant Field::value() const { return query_->valueAt(index_); }

std::string Field::asString() const { return textOf(value()); }

std::string Field::textOf(const rtl::Variant& v) const {
    if (v.isNullOrEmpty()) return {};
    if (type_ == FieldType::DateTime) return rtl::dateTimeToStr(v.toDateTime());
    return v.toString();
}

double Field::asFloat() const {
    const rtl::Variant v = value();
    return v.isNullOrEmpty() ? 0.0 : v.toDouble();
}

int32_t Field::asInteger() const {
    const rtl::Variant v = value();
    if (v.isNullOrEmpty()) return 0;
    // Strings go through toInt32 instead of a double.
    if (v.isString()) return v.toInt32();
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int32_t>(std::llround(v.toDouble()));
}

rtl::DateTime Field::asDateTime() const {
    const rtl::Variant v = value();
    return v.isNullOrEmpty() ? rtl::DateTime{} : v.toDateTime();
}

std::string Field::displayText() const { return displayTextOf(value()); }

std::string Field::displayTextOf(const rtl::Variant& v) const {
    if (v.isNullOrEmpty()) return {};
    if (!displayFormat_.empty()) {
        if (type_ == FieldType::Float && v.isNumeric()) return rtl::formatFloat(displayFormat_, v.toDouble());
        if (type_ == FieldType::DateTime && v.type() == rtl::VarType::Date)
            return rtl::formatDateTime(displayFormat_, v.toDateTime());
    }
    return textOf(v);
}

void Field::setValue(const rtl::Variant& value) { query_->setValueAt(index_, value); }

}  // namespace db
