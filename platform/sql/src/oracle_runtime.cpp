// Registration of the Oracle built-in functions on an SQLite connection; the
// functions themselves live in a file per group (oracle_callbacks.h).
#include "sql/oracle_runtime.h"

#include <sqlite3.h>

#include "oracle_arithmetic.h"
#include "oracle_callbacks.h"
#include "oracle_date_functions.h"
#include "function_registration.h"
#include "oracle_listagg.h"
#include "oracle_regexp.h"
#include "rtl/exceptions.h"
#include "runtime_functions.h"

namespace sql {

void installOracleRuntime(sqlite3* db, Session& session) {
    using namespace detail;
    // Results depend on the session's settings, which may change between
    // statements, so only SYSDATE is marked deterministic: SQLite then
    // evaluates it once per execution, and every row of one statement sees
    // the same SYSDATE, as in Oracle.
    const ScalarFunction functions[] = {
        // conversions
        {runtime::kNum, 1, fnNum, false},
        {runtime::kDate, 1, fnDate, false},
        {runtime::kCheckedDate, 1, fnCheckedDate, false},
        {runtime::kToChar, 1, fnToChar, false},
        {runtime::kToChar, 2, fnToChar, false},
        {runtime::kToCharDate, 1, fnToCharDate, false},
        {runtime::kToCharDate, 2, fnToCharDate, false},
        {runtime::kToDate, 1, fnToDate, false},
        {runtime::kToDate, 2, fnToDate, false},
        {runtime::kToNumber, 1, fnToNumber, false},
        {runtime::kToNumber, 2, fnToNumber, false},
        {runtime::kFitNumber, 3, fnFitNumber, false},
        {runtime::kFitText, 2, fnFitText, false},
        // numeric
        {runtime::kRound, 1, fnRound, false},
        {runtime::kRound, 2, fnRound, false},
        {runtime::kTrunc, 1, fnTrunc, false},
        {runtime::kTrunc, 2, fnTrunc, false},
        {runtime::kMod, 2, fnMod, false},
        {runtime::kRemainder, 2, fnRemainder, false},
        {runtime::kPower, 2, fnPower, false},
        {runtime::kAbs, 1, fnAbs, false},
        {runtime::kSign, 1, fnSign, false},
        {runtime::kFloor, 1, fnFloor, false},
        {runtime::kCeil, 1, fnCeil, false},
        {runtime::kSqrt, 1, fnSqrt, false},
        // text
        {runtime::kConcat, -1, fnConcat, false},
        {runtime::kChr, 1, fnChr, false},
        {runtime::kSubstr, 2, fnSubstr, false},
        {runtime::kSubstr, 3, fnSubstr, false},
        {runtime::kInstr, -1, fnInstr, false},
        {runtime::kUpper, 1, fnUpper, false},
        {runtime::kLower, 1, fnLower, false},
        {runtime::kInitcap, 1, fnInitcap, false},
        {runtime::kLpad, -1, fnLpad, false},
        {runtime::kRpad, -1, fnRpad, false},
        {runtime::kTrim, 1, fnTrim, false},
        {runtime::kLtrim, -1, fnLtrim, false},
        {runtime::kRtrim, -1, fnRtrim, false},
        {runtime::kReplace, -1, fnReplace, false},
        {runtime::kLength, 1, fnLength, false},
        // session
        {runtime::kSysdate, 0, fnSysdate, true},
        {runtime::kUser, 0, fnUser, false},
        {runtime::kSetNls, 2, fnSetNls, false},
        {runtime::kRaise, 1, fnRaise, false},
    };
    registerFunctions(db, session, functions);
    registerArithmetic(db, session);
    registerDateFunctions(db, session);
    registerRegexpFunctions(db, session);
    registerListagg(db, session);
    const WindowFunction windowAggregates[] = {
        {runtime::kCountDistinct, 1, distinctStep, distinctFinal, distinctValue, distinctInverse},
        {runtime::kMedian, 1, medianStep, medianFinal, medianValue, medianInverse},
    };
    registerFunctions(db, session, windowAggregates);
    if (sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw rtl::Exception(sqlite3_errmsg(db));
}

}  // namespace sql
