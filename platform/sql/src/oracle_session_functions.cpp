// The session's values and settings in SQL (SYSDATE, USER, the NLS
// parameters), and the error a translated statement raises.
#include <sqlite3.h>

#include <string>

#include "oracle_callbacks.h"
#include "runtime_support.h"

namespace sql::detail {

ORACLE_FN(fnSysdate) {
    (void)argc;
    (void)argv;
    guarded(ctx, [&] { sqlite3_result_double(ctx, sessionOf(ctx).sysdate().days); });
}

ORACLE_FN(fnUser) {
    (void)argc;
    (void)argv;
    resultText(ctx, sessionOf(ctx).userName);
}

ORACLE_FN(fnRaise) {
    (void)argc;
    std::string message = rawText(argv[0]);
    sqlite3_result_error(ctx, message.c_str(), -1);
}

ORACLE_FN(fnSetNls) {
    (void)argc;
    if (anyNull(2, argv)) return sqlite3_result_error(ctx, "ORA-12705: NLS parameter value is null", -1);
    guarded(ctx, [&] {
        sessionOf(ctx).setNls(rawText(argv[0]), rawText(argv[1]));
        sqlite3_result_null(ctx);
    });
}

}  // namespace sql::detail
