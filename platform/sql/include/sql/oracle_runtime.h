#pragma once
// The Oracle built-in functions on an SQLite connection.
//
// DATE values are stored as REAL day counts with the time of day as fraction,
// day 0 being 30/12/1899 (the rtl::DateTime representation): date minus date
// is a number of days and date plus number a date, with plain arithmetic.
// Functions registered (all names lower-case):
//   oracle_to_char, oracle_to_char_date, oracle_to_date, oracle_to_number,
//   oracle_num / oracle_date (implicit conversion of text under the session's
//   NLS settings; numbers pass through), oracle_concat (variadic "||"; with
//   one argument the implicit number to text conversion), oracle_arith
//   (a chain of + - * / in Oracle's decimal NUMBER arithmetic, 40 digits;
//   "/" by zero is ORA-01476) with oracle_arith_part (the parts of a chain
//   longer than one call takes), oracle_sum and oracle_avg (aggregate and
//   window, exact), oracle_compare and oracle_number (exact comparison, and
//   a number as the engine holds it; see runtime_support.h for the decimal
//   form results of more than 15 digits take), oracle_date_arith,
//   oracle_round, oracle_trunc, oracle_round_date, oracle_trunc_date (every unit of
//   Oracle's table: CC, YYYY, IYYY, Q, MM, WW, IW, W, DD, DAY, HH, MI),
//   oracle_add_months, oracle_last_day, oracle_next_day,
//   oracle_months_between, oracle_remainder, oracle_chr,
//   oracle_checked_date (ORA-01841 for a date outside years 1 to 9999),
//   oracle_substr,
//   oracle_instr, oracle_upper, oracle_lower, oracle_lpad, oracle_rpad,
//   oracle_trim, oracle_ltrim, oracle_rtrim, oracle_replace, oracle_length,
//   oracle_mod, oracle_power, oracle_abs, oracle_sign, oracle_floor,
//   oracle_ceil, oracle_sqrt, oracle_initcap, oracle_raise(message),
//   oracle_fit_number(x, p, s) and oracle_fit_text(x, n) (values written to
//   NUMBER(p,s), VARCHAR2(n) and CHAR(n) columns: ORA-01438, ORA-12899),
//   oracle_sysdate, oracle_user, oracle_set_nls(name, value),
//   oracle_count_distinct and oracle_median (aggregate and window),
//   oracle_listagg and oracle_listagg_distinct (aggregate and window over a
//   whole partition), oracle_regexp_like, oracle_regexp_substr,
//   oracle_regexp_instr, oracle_regexp_replace, oracle_regexp_count, and sets
//   PRAGMA case_sensitive_like = ON.
// Text results that come out empty are NULL, as in Oracle. Errors carry
// Oracle's codes and texts ("ORA-01722: invalid number", "ORA-01476: divisor
// is equal to zero", "ORA-01427: ...", "ORA-01830: ..."), so the database's
// error-message package can map them. oracle_set_role(role, password) is not
// registered here: the translator emits it for SET ROLE and the database's
// own package code provides it.
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "rtl/datetime.h"

struct sqlite3;

namespace sql {

// Oracle's NUMBER holds no magnitude below 1E-130: a smaller value, from a
// text, a bind or a function of the runtime, is 0 there.
inline constexpr double kSmallestNumber = 1e-130;
inline double underflowedToZero(double v) { return std::fabs(v) < kSmallestNumber ? 0.0 : v; }

struct Session {
    std::string dateFormat = "DD/MM/YYYY";  // NLS_DATE_FORMAT
    char decimalSeparator = ',';             // NLS_NUMERIC_CHARACTERS
    char groupSeparator = '.';
    std::string userName = "VORLA";
    // SYSDATE; empty means the run-time library's clock (rtl::now).
    std::function<rtl::DateTime()> clock;

    rtl::DateTime sysdate() const;
    // NLS_DATE_FORMAT or NLS_NUMERIC_CHARACTERS; throws rtl::Exception for
    // another name or a bad value.
    void setNls(std::string_view name, std::string_view value);
};

// Registers the functions on the connection; the session must outlive it.
void installOracleRuntime(sqlite3* db, Session& session);

// Creates this connection's private copies of the global temporary tables
// recorded in the database (run once after opening the connection, after
// installOracleRuntime). Each recorded definition runs only as the one CREATE
// of a temporary table or index it must be; anything else in the record (a
// second statement, a write, an ATTACH) fails the connection with
// rtl::Exception, as does a file locked by another program.
void prepareConnection(sqlite3* db);

// Binding and reading DATE values.
inline double toSqliteDate(rtl::DateTime value) { return value.days; }
inline rtl::DateTime fromSqliteDate(double value) { return rtl::DateTime(value); }

// Conversions under the session's settings (also used by the functions above).
// They throw rtl::Exception with Oracle's message ("ORA-01722: invalid number").
std::string formatOracleNumber(double value, std::string_view model, const Session& session);
std::string formatOracleDate(double days, std::string_view model, const Session& session);
double parseOracleDate(std::string_view text, std::string_view model, const Session& session);
double parseOracleNumber(std::string_view text, const Session& session);

}  // namespace sql
