#pragma once
// How the embedded database holds values: dates as text
// "YYYY-MM-DD HH:MM:SS" (always with the time, so dates compare as text),
// numbers as SQLite integers or reals, Oracle's empty text as null.
#include <optional>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "db/bind_value.h"
#include "db/driver.h"
#include "rtl/datetime.h"

namespace db::sqlite {

std::string dateText(rtl::DateTime value);
std::optional<rtl::DateTime> parseDateText(std::string_view text);

// Binds one value at a 1-based position. Throws EDatabaseError.
void bind(sqlite3_stmt* stmt, int position, const BindValue& value);
// The value of a result column: null, Int64, Double, Date (for date texts
// in a column not declared as text) or text.
rtl::Variant columnValue(sqlite3_stmt* stmt, int column, ColumnKind kind);
ColumnKind kindOfDeclaredType(const char* declared);

// The engine's failure as an Oracle-style error.
[[noreturn]] void raiseError(sqlite3* db, int rc);

}  // namespace db::sqlite
