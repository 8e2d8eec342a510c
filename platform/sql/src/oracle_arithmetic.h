#pragma once
// Arithmetic with Oracle's decimal results on SQLite's binary doubles.
struct sqlite3;

namespace sql {
struct Session;
}

namespace sql::detail {

// The value with the binary noise below the 15th significant digit of
// magnitude removed: 0.1 + 0.2 is 0.3 and 10.1 + 0.2 - 10.3 is 0, as Oracle's
// NUMBER gives them.
double decimalResult(double value, double magnitude);

// oracle_arith, oracle_arith_part and oracle_number, and the aggregate and window functions
// oracle_sum and oracle_avg.
void registerArithmetic(sqlite3* db, Session& session);

}  // namespace sql::detail
