/*
 * Keeps the process-wide list of database drivers, starting with the built-in SQLite and ODBC
 * drivers, and picks one by name for a "driver:details" connection string. Later registrations are
 * searched first, so a driver registered under a built-in name takes its place. One mutex guards
 * the list. The list only grows, so the reference findDriver returns stays valid.
 */
#include <mutex>
#include <vector>

#include "db/database_error.h"
#include "db/driver.h"
#include "db/odbc_driver.h"
#include "db/sqlite_driver.h"
#include "rtl/text.h"

namespace db {
namespace {

class SqliteDriver : public Driver {
public:
    std::string name() const override { return "SQLITE"; }
    std::unique_ptr<Connection> connect(const ParamList& params) override {
        return openSqlite(sqliteOptionsFromParams(params));
    }
    std::unique_ptr<Connection> connect(std::string_view connectionString) override {
        return openSqlite(parseSqliteConnectionString(connectionString));
    }
};

// Any database with an ODBC driver, texts sent unchanged: "odbc:DSN=ERP;UID=VORLA".
class OdbcDriver : public Driver {
public:
    std::string name() const override { return "ODBC"; }
    std::unique_ptr<Connection> connect(const ParamList& params) override {
        return openOdbc(odbcConnectionString(params));
    }
    std::unique_ptr<Connection> connect(std::string_view connectionString) override {
        return openOdbc(connectionString);
    }
};

struct Registry {
    std::mutex mutex;
    // The SQLite driver must stay first: findDriver takes front() as the ORACLE fallback.
    std::vector<std::shared_ptr<Driver>> drivers{std::make_shared<SqliteDriver>(), std::make_shared<OdbcDriver>()};
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void registerDriver(std::shared_ptr<Driver> driver) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.drivers.push_back(std::move(driver));
}

Driver& findDriver(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // A reverse search makes the last driver registered under a name win.
    for (auto it = r.drivers.rbegin(); it != r.drivers.rend(); ++it)
        if (rtl::sameText((*it)->name(), name)) return **it;
    // The embedded default: Oracle texts run on the embedded database while
    // no Oracle driver is installed.
    if (rtl::sameText(name, "ORACLE")) return *r.drivers.front();
    throw EDatabaseError(0, "Unknown database driver: " + std::string(name));
}

std::unique_ptr<Connection> openConnection(std::string_view connectionString) {
    const auto colon = connectionString.find(':');
    if (colon == std::string_view::npos)
        throw EDatabaseError(0, "Connection string without a driver name: " + std::string(connectionString));
    // Only the colon is looked for, and the details go to the driver unchanged: "odbc:DSN=ERP"
    // asks the driver named "odbc" to connect with "DSN=ERP".
    return findDriver(connectionString.substr(0, colon)).connect(connectionString.substr(colon + 1));
}

}  // namespace db
