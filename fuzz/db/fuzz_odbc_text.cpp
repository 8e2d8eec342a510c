// The ODBC driver's readers of outside text: named parameters turned into
// positional markers, UTF-8 to UTF-16 and back, numbers as a driver writes
// them, and the check of the drivers a connection string names. Any input
// must pass or fail with EDatabaseError; no crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "db/database_error.h"
#include "db/odbc_driver.h"
#include "db/sql_params.h"
#include "odbc_text.h"
#include "odbc_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const db::PositionalText marked = db::toPositionalMarkers(text);
    // Every marker replaces a colon and a name of at least one character.
    if (marked.text.size() > text.size()) __builtin_trap();

    try {
        if (db::odbc::fromUtf16(db::odbc::toUtf16(text)) != text) __builtin_trap();
    } catch (const db::EDatabaseError&) {
    }
    try {
        (void)db::odbc::numberFromText(text);
    } catch (const db::EDatabaseError&) {
    }
    try {
        db::checkOdbcDriverNames(text);
    } catch (const db::EDatabaseError&) {
    }
    return 0;
}
