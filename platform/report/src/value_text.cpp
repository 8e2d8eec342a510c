/*
 * Turns report values and totals into printed text, applying a format only to dates and numbers.
 */
#include "value_text.h"

#include "rtl/number_format.h"

namespace report {

QString valueText(const rtl::Variant& value, const std::string& format) {
    if (value.isNullOrEmpty()) return {};
    // Strings, Booleans and other kinds ignore the format and go through toString.
    if (!format.empty()) {
        if (value.type() == rtl::VarType::Date)
            return QString::fromStdString(rtl::formatDateTime(format, value.toDateTime()));
        if (value.isNumeric()) return QString::fromStdString(rtl::formatFloat(format, value.toDouble()));
    }
    return QString::fromStdString(value.toString());
}

QString totalText(double value, const std::string& format) {
    // Without a format, a total prints as the shortest round-trip text.
    return QString::fromStdString(format.empty() ? rtl::floatToStr(value)
                                                 : rtl::formatFloat(format, value));
}

}  // namespace report
