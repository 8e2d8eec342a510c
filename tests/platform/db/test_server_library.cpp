// A server library for the tests: one routine, TEST_SERVER.MARKER, that tells
// it was loaded, listed for the translator as server libraries list theirs.
#include <sqlite3.h>

namespace {

void marker(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_text(ctx, "server library", -1, SQLITE_STATIC); }
void routines(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_text(ctx, "TEST_SERVER.MARKER:F", -1, SQLITE_STATIC); }

}  // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char**, const void*) {
    const int rc = sqlite3_create_function(db, "test_server__marker", 0, SQLITE_UTF8, nullptr, marker, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    return sqlite3_create_function(db, "db_server_routines", 0, SQLITE_UTF8, nullptr, routines, nullptr, nullptr);
}
