#pragma once
// Values of result columns as the database access layer hands them on.
#include <string_view>

#include "odbc_api.h"
#include "rtl/variant.h"

namespace db::odbc {

// A number as the driver writes it ("-12.5", "1E-130", or with a
// comma where the session's settings put one). Whole numbers that fit come
// as Int64, numbers of at most 15 significant digits as Double, and longer
// ones (Oracle keeps 38 digits) as their exact text with a point, so nothing
// is lost on the way. Throws EDatabaseError for anything else.
rtl::Variant numberFromText(std::string_view text);

// Throws EDatabaseError for an impossible date.
rtl::Variant dateTimeFrom(const SQL_TIMESTAMP_STRUCT& timestamp);

}  // namespace db::odbc
