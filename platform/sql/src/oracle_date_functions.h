#pragma once
// Oracle's date built-ins on an SQLite connection (internal to the runtime).
#include <sqlite3.h>

#include "sql/oracle_runtime.h"

namespace sql::detail {

// oracle_add_months, oracle_last_day, oracle_next_day, oracle_months_between,
// oracle_round_date and oracle_trunc_date (date [, format]).
void registerDateFunctions(sqlite3* db, Session& session);

}  // namespace sql::detail
