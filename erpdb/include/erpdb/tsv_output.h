#pragma once
// Results as tab-separated text: a header of the column names as the database
// reports them, then one line per row. Null is an empty field, numbers use "."
// without grouping, dates are "YYYY-MM-DD HH:MM:SS", and tab, line feed and
// backslash in texts are written \t, \n and \\.
#include <ostream>
#include <string>

#include "db/driver.h"
#include "rtl/variant.h"

namespace erpdb {

std::string tsvValue(const rtl::Variant& value);
// Prints the cursor's rows; returns how many there were.
long printRows(db::Cursor& cursor, std::ostream& out);

}  // namespace erpdb
