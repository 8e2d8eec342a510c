// VORLA.SET_NLS_PARAMETERS: dates as day/month/four-digit year and numbers
// with the decimal separator of the process's format settings (the module's),
// the forms the module writes into query texts and staging rows.
#include <string>

#include "packages.h"
#include "rtl/format_settings.h"
#include "sqlite_helpers.h"

namespace erpdb::server {

std::optional<std::string> setNlsParameters(sqlite3* db) {
    const std::string& decimal = rtl::formatSettings().decimalSeparator;
    const std::string numeric = decimal == "." ? ".," : ",.";
    if (auto error = run(db, "SELECT oracle_set_nls('NLS_DATE_FORMAT', 'DD/MM/YYYY')")) return error;
    return run(db, "SELECT oracle_set_nls('NLS_NUMERIC_CHARACTERS', '" + numeric + "')");
}

}  // namespace erpdb::server
