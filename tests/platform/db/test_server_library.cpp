// A server library for the tests: one function that tells it was loaded.
#include <sqlite3.h>

namespace {

void marker(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_text(ctx, "server library", -1, SQLITE_STATIC); }

}  // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char**, const void*) {
    return sqlite3_create_function(db, "server_marker", 0, SQLITE_UTF8, nullptr, marker, nullptr, nullptr);
}
