#pragma once
// How the embedded database holds values: dates as REAL day counts (the
// rtl::DateTime representation, as the Oracle run-time functions keep them),
// numbers as SQLite integers or reals, Oracle's empty text as null.
#include <string>

#include <sqlite3.h>

#include "db/bind_value.h"
#include "db/driver.h"
#include "rtl/datetime.h"

namespace db::sqlite {

// Binds one value at a 1-based position. Throws EDatabaseError.
void bind(sqlite3_stmt* stmt, int position, const BindValue& value);
// The value of a result column: null, Int64, Double, Date (numbers of a
// date column) or text.
rtl::Variant columnValue(sqlite3_stmt* stmt, int column, ColumnKind kind);
ColumnKind kindOfDeclaredType(const char* declared);

// The engine's failure as an Oracle-style error.
[[noreturn]] void raiseError(sqlite3* db, int rc);

}  // namespace db::sqlite
