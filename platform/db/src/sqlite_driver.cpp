#include "db/sqlite_driver.h"

#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "db/database_error.h"
#include "rtl/text.h"
#include "sqlite_values.h"

namespace db {
namespace {

class Statement {
public:
    Statement(sqlite3* db, const std::string& text) {
        const int rc = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &stmt_, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            sqlite::raiseError(db, rc);
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

    // One step; true while there is a row.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        sqlite::raiseError(sqlite3_db_handle(stmt_), rc);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteCursor : public Cursor {
public:
    SqliteCursor(std::unique_ptr<Statement> stmt, std::vector<std::string> names)
        : stmt_(std::move(stmt)), names_(std::move(names)) {
        const int n = stmt_ ? sqlite3_column_count(stmt_->get()) : 0;
        for (int c = 0; c < n; ++c) {
            kinds_.push_back(sqlite::kindOfDeclaredType(sqlite3_column_decltype(stmt_->get(), c)));
            if (names_.size() <= static_cast<size_t>(c)) names_.emplace_back(sqlite3_column_name(stmt_->get(), c));
        }
    }
    int columnCount() const override { return static_cast<int>(kinds_.size()); }
    std::string columnName(int column) const override { return names_.at(static_cast<size_t>(column)); }
    ColumnKind columnKind(int column) const override { return kinds_.at(static_cast<size_t>(column)); }
    bool next() override { return !kinds_.empty() && stmt_->step(); }
    rtl::Variant value(int column) const override {
        return sqlite::columnValue(stmt_->get(), column, kinds_.at(static_cast<size_t>(column)));
    }

private:
    std::unique_ptr<Statement> stmt_;
    std::vector<std::string> names_;
    std::vector<ColumnKind> kinds_;
};

void bindByName(Statement& stmt, std::span<const BindValue> params) {
    const int n = sqlite3_bind_parameter_count(stmt.get());
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt.get(), i);
        const std::string_view name = raw ? std::string_view(raw + 1) : std::string_view();
        const BindValue* found = nullptr;
        for (const auto& p : params)
            if (rtl::sameText(p.name, name)) found = &p;
        if (!found) raiseOra(ora::kNotAllVariablesBound, "not all variables bound");
        sqlite::bind(stmt.get(), i, *found);
    }
}

class SqliteConnection : public Connection {
public:
    explicit SqliteConnection(const SqliteOptions& options) {
        if (options.path.empty()) raiseOra(ora::kCannotResolveService, "no database file named");
        const int flags = SQLITE_OPEN_READWRITE | (options.create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_FULLMUTEX;
        const int rc = sqlite3_open_v2(options.path.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            raiseOra(ora::kCannotResolveService,
                     "TNS:could not resolve the connect identifier specified (" + options.path + ": " + why + ")");
        }
        sqlite3_busy_timeout(db_, 10000);
        try {
            loadServerLibrary(options.serverLibrary);
        } catch (...) {
            sqlite3_close(db_);
            throw;
        }
    }
    ~SqliteConnection() override { sqlite3_close(db_); }

    std::unique_ptr<Cursor> execute(std::string_view text, std::span<const BindValue> params) override {
        auto stmt = std::make_unique<Statement>(db_, std::string(text));
        bindByName(*stmt, params);
        if (sqlite3_column_count(stmt->get()) == 0) {
            while (stmt->step()) {
            }
        }
        return std::make_unique<SqliteCursor>(std::move(stmt), std::vector<std::string>{});
    }
    void* nativeHandle() const override { return db_; }
    std::string driverName() const override { return "SQLITE"; }

private:
    void loadServerLibrary(const std::string& requested) {
        std::string library = requested;
        if (library.empty())
            if (const char* env = std::getenv("OFFAL_DB_SERVER_LIBRARY")) library = env;
        if (library.empty()) library = defaultServerLibrary();
        if (library.empty() || rtl::sameText(library, "none")) return;
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
        char* error = nullptr;
        const int rc = sqlite3_load_extension(db_, library.c_str(), nullptr, &error);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = error ? error : sqlite3_errstr(rc);
            sqlite3_free(error);
            if (int code = oraCodeOf(why)) throw EDatabaseError(code, why.substr(why.find("ORA-")));
            throw EDatabaseError(0, "Cannot load the database's server library " + library + ": " + why);
        }
    }

    sqlite3* db_ = nullptr;
};

}  // namespace

std::string defaultServerLibrary() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&defaultServerLibrary), &info) || !info.dli_fname) return {};
    std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    path = (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/liberpdb_server.so";
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? path : std::string{};
}

SqliteOptions parseSqliteConnectionString(std::string_view text) {
    SqliteOptions options;
    size_t start = 0;
    bool firstPart = true;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string part = rtl::trim(text.substr(start, end - start));
        start = end + 1;
        if (firstPart) {
            options.path = part;
            firstPart = false;
            continue;
        }
        if (part.empty()) continue;
        const auto eq = part.find('=');
        const std::string key = rtl::trim(part.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string{} : rtl::trim(part.substr(eq + 1));
        if (rtl::sameText(key, "user")) options.user = value;
        else if (rtl::sameText(key, "create")) options.create = true;
        else if (rtl::sameText(key, "server_library")) options.serverLibrary = value;
        else throw EDatabaseError(0, "Unknown connection option: " + key);
    }
    return options;
}

SqliteOptions sqliteOptionsFromParams(const ParamList& params) {
    SqliteOptions options;
    options.path = params.valueOr("SERVER NAME", "");
    options.user = params.valueOr("USER NAME", "");
    options.serverLibrary = params.valueOr("SERVER LIBRARY", "");
    return options;
}

std::unique_ptr<Connection> openSqlite(const SqliteOptions& options) {
    return std::make_unique<SqliteConnection>(options);
}

}  // namespace db
