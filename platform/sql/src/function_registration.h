#pragma once
// Registration of the runtime's functions on a connection, the session as
// their user data. A function that cannot be registered leaves the
// connection unable to run Oracle's texts, so it is an error.
#include <sqlite3.h>

#include <span>
#include <string>

#include "rtl/exceptions.h"
#include "sql/oracle_runtime.h"

namespace sql::detail {

using SqlFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

struct ScalarFunction {
    const char* name;
    int args;  // -1: any number
    SqlFunction fn;
    bool deterministic = false;
};

// An aggregate that also runs over a window.
struct WindowFunction {
    const char* name;
    int args;  // -1: any number
    SqlFunction step;
    void (*final)(sqlite3_context*);
    void (*value)(sqlite3_context*);
    SqlFunction inverse;
};

inline void registerFunctions(sqlite3* db, Session& session, std::span<const ScalarFunction> functions) {
    for (const ScalarFunction& f : functions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(db, f.name, f.args, flags, &session, f.fn, nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            throw rtl::Exception(std::string("cannot register ") + f.name);
    }
}

inline void registerFunctions(sqlite3* db, Session& session, std::span<const WindowFunction> functions) {
    for (const WindowFunction& f : functions)
        if (sqlite3_create_window_function(db, f.name, f.args, SQLITE_UTF8, &session, f.step, f.final, f.value,
                                           f.inverse, nullptr) != SQLITE_OK)
            throw rtl::Exception(std::string("cannot register ") + f.name);
}

}  // namespace sql::detail
