#pragma once
// How a field value or a total reads on paper.
#include <QString>
#include <string>

#include "rtl/variant.h"

namespace report {

// Null and empty print as an empty text; numbers go through rtl::formatFloat
// and dates through rtl::formatDateTime when a format is given.
QString valueText(const rtl::Variant& value, const std::string& format);
QString totalText(double value, const std::string& format);

}  // namespace report
