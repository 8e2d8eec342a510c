#pragma once
// The SQLite callbacks of the built-ins that installOracleRuntime registers
// by the names of runtime_functions.h, one group a file.
#include <sqlite3.h>

#include "runtime_support.h"

namespace sql::detail {

// oracle_conversion_functions.cpp
ORACLE_FN(fnNum);
ORACLE_FN(fnDate);
ORACLE_FN(fnCheckedDate);
ORACLE_FN(fnToChar);
ORACLE_FN(fnToCharDate);
ORACLE_FN(fnToDate);
ORACLE_FN(fnToNumber);
ORACLE_FN(fnFitNumber);
ORACLE_FN(fnFitText);

// oracle_numeric_functions.cpp
ORACLE_FN(fnRound);
ORACLE_FN(fnTrunc);
ORACLE_FN(fnMod);
ORACLE_FN(fnRemainder);
ORACLE_FN(fnAbs);
ORACLE_FN(fnSign);
ORACLE_FN(fnFloor);
ORACLE_FN(fnCeil);
ORACLE_FN(fnSqrt);
ORACLE_FN(fnPower);

// oracle_text_functions.cpp
ORACLE_FN(fnConcat);
ORACLE_FN(fnChr);
ORACLE_FN(fnSubstr);
ORACLE_FN(fnInstr);
ORACLE_FN(fnUpper);
ORACLE_FN(fnLower);
ORACLE_FN(fnInitcap);
ORACLE_FN(fnLpad);
ORACLE_FN(fnRpad);
ORACLE_FN(fnTrim);
ORACLE_FN(fnLtrim);
ORACLE_FN(fnRtrim);
ORACLE_FN(fnReplace);
ORACLE_FN(fnLength);

// oracle_session_functions.cpp
ORACLE_FN(fnSysdate);
ORACLE_FN(fnUser);
ORACLE_FN(fnRaise);
ORACLE_FN(fnSetNls);

// oracle_window_aggregates.cpp: step, inverse, value and final of each.
void distinctStep(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void distinctInverse(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void distinctValue(sqlite3_context* ctx);
void distinctFinal(sqlite3_context* ctx);
void medianStep(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void medianInverse(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void medianValue(sqlite3_context* ctx);
void medianFinal(sqlite3_context* ctx);

}  // namespace sql::detail
