#include "db/sqlite_driver.h"

#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "db/connection_string.h"
#include "db/database_error.h"
#include "rtl/file_replacement.h"
#include "rtl/text.h"
#include "sql/oracle_runtime.h"
#include "sql/translator.h"
#include "read_rows.h"
#include "sqlite_statement.h"
#include "sqlite_temporary_rows.h"
#include "sqlite_values.h"
#include "sqlite_view_rows.h"

namespace db {
namespace {

using sqlite::Statement;

class SqliteCursor : public Cursor {
public:
    SqliteCursor() = default;  // a statement without rows
    SqliteCursor(std::unique_ptr<Statement> stmt, std::vector<std::string> names, std::vector<ColumnKind> kinds)
        : stmt_(std::move(stmt)), names_(std::move(names)), kinds_(std::move(kinds)) {}
    int columnCount() const override { return static_cast<int>(kinds_.size()); }
    std::string columnName(int column) const override { return names_.at(static_cast<size_t>(column)); }
    ColumnKind columnKind(int column) const override { return kinds_.at(static_cast<size_t>(column)); }
    bool next() override { return stmt_ && stmt_->step(); }
    rtl::Variant value(int column) const override {
        return sqlite::columnValue(stmt_->get(), column, kinds_.at(static_cast<size_t>(column)));
    }

private:
    std::unique_ptr<Statement> stmt_;
    std::vector<std::string> names_;
    std::vector<ColumnKind> kinds_;
};

const BindValue* findBind(std::span<const BindValue> params, std::string_view name) {
    for (const auto& p : params)
        if (rtl::sameText(p.name, name)) return &p;
    return nullptr;
}

ColumnKind kindOf(sql::ColumnType type) {
    switch (type) {
        case sql::ColumnType::Number: return ColumnKind::Number;
        case sql::ColumnType::Text: return ColumnKind::Text;
        case sql::ColumnType::Date: return ColumnKind::Date;
        case sql::ColumnType::Unknown: break;
    }
    return ColumnKind::Unknown;
}

ColumnKind kindOf(ParamType type) {
    switch (type) {
        case ParamType::Float:
        case ParamType::Integer: return ColumnKind::Number;
        case ParamType::String: return ColumnKind::Text;
        case ParamType::Date:
        case ParamType::DateTime: return ColumnKind::Date;
        case ParamType::Unknown: break;
    }
    return ColumnKind::Unknown;
}

// Result columns of a translated statement: the translator's names and types
// where it knows them, else the engine's.
std::unique_ptr<Cursor> cursorOver(std::unique_ptr<Statement> stmt, const sql::Statement& translated,
                                   std::span<const BindValue> params) {
    sqlite3_stmt* raw = stmt->get();
    const int n = sqlite3_column_count(raw);
    std::vector<std::string> names;
    std::vector<ColumnKind> kinds;
    for (int c = 0; c < n; ++c) {
        const bool known = translated.columnsKnown && static_cast<size_t>(c) < translated.columns.size();
        ColumnKind kind = ColumnKind::Unknown;
        if (known) {
            const sql::ResultColumn& col = translated.columns[static_cast<size_t>(c)];
            names.push_back(col.name);
            kind = kindOf(col.type);
            if (!col.bindName.empty())
                if (const BindValue* b = findBind(params, col.bindName)) kind = kindOf(b->type);
        } else {
            names.emplace_back(rtl::upperCase(sqlite3_column_name(raw, c)));
        }
        if (kind == ColumnKind::Unknown) kind = sqlite::kindOfDeclaredType(sqlite3_column_decltype(raw, c));
        kinds.push_back(kind);
    }
    return std::make_unique<SqliteCursor>(std::move(stmt), std::move(names), std::move(kinds));
}

// Dates bound are dates wherever they stand in the text; numbers are bound
// as the engine's numbers (or NULL), which the translator need not convert.
sql::BindTypes typesOf(std::span<const BindValue> params) {
    sql::BindTypes types;
    for (const auto& p : params) {
        const ColumnKind kind = kindOf(p.type);
        if (kind == ColumnKind::Date) types[rtl::upperCase(p.name)] = sql::ColumnType::Date;
        else if (kind == ColumnKind::Number) types[rtl::upperCase(p.name)] = sql::ColumnType::Number;
    }
    return types;
}

// Binds the placeholders the statement has: all of a whole statement's, the
// first ones for a part of it (Statement::ViewFirst).
void bindByNames(Statement& stmt, const std::vector<std::string>& names, std::span<const BindValue> params) {
    const size_t placeholders = static_cast<size_t>(sqlite3_bind_parameter_count(stmt.get()));
    for (size_t i = 0; i < names.size() && i < placeholders; ++i) {
        const BindValue* found = findBind(params, names[i]);
        if (!found) raiseOra(ora::kNotAllVariablesBound, "not all variables bound");
        sqlite::bind(stmt.get(), static_cast<int>(i + 1), *found);
    }
}

// The engine reads a name that starts with "file:" as a URI whose parameters
// change how the file is opened (locking off, a database in memory), and
// ":memory:" as no file at all. A database name is always a file: a relative
// one is given as "./name", which the engine takes as it is.
std::string plainFilePath(const std::string& path) { return path.front() == '/' ? path : "./" + path; }

// The names the engine gives the files it keeps beside a database.
const std::vector<std::string> kCompanionSuffixes = {"-journal", "-wal", "-shm"};

class SqliteConnection : public Connection {
public:
    // A session copy shares its session's translator: the catalog it read
    // and the texts it translated.
    explicit SqliteConnection(const SqliteOptions& options, std::shared_ptr<sql::Translator> shared = nullptr)
        : options_(options), translator_(shared ? shared : std::make_shared<sql::Translator>()) {
        const bool ownTranslator = !shared;
        if (options.path.empty()) raiseOra(ora::kCannotResolveService, "no database file named");
        const int flags = SQLITE_OPEN_READWRITE | (options.create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_FULLMUTEX;
        const int rc = sqlite3_open_v2(plainFilePath(options.path).c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            raiseOra(ora::kCannotResolveService,
                     "TNS:could not resolve the connect identifier specified (" + options.path + ": " + why + ")");
        }
        // A double-quoted name that matches no column must be an error, as in
        // Oracle, not a text literal.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        try {
            setUp(options, ownTranslator);
        } catch (...) {
            const int code = sqlite3_extended_errcode(db_) & 0xff;
            sqlite3_close(db_);
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED) raiseBusy(options.busyTimeoutMs);
            throw;
        }
        sqlite3_busy_timeout(db_, options.busyTimeoutMs);
        if (ownTranslator) translator_->setPlanRewrites(options.planRewrites);
        // No file the process writes may replace this one while it is open.
        inUse_ = std::make_unique<rtl::FileInUse>(sqlite3_db_filename(db_, "main"), "database", kCompanionSuffixes);
    }
    // A cursor may outlive its connection; close_v2 then frees the handle
    // when the cursor's last statement is finalized, where plain close would
    // fail as busy and leave the handle open for good.
    ~SqliteConnection() override { sqlite3_close_v2(db_); }

    std::unique_ptr<Cursor> execute(std::string_view text, std::span<const BindValue> params) override {
        const auto translation = translate(text, params);
        const auto& statements = translation->statements;
        for (size_t i = 0; i < statements.size(); ++i) {
            const sql::Statement& st = statements[i];
            auto stmt = std::make_unique<Statement>(db_, st.sql);
            bindByNames(*stmt, st.paramNames, params);
            if (i + 1 == statements.size() && st.returnsRows) return cursorOver(std::move(stmt), st, params);
            while (stmt->step()) {
            }
        }
        return std::make_unique<SqliteCursor>();
    }
    void* nativeHandle() const override { return db_; }
    std::string driverName() const override { return "SQLITE"; }

    std::unique_ptr<ViewRows> readView(std::string_view text, std::span<const BindValue> params,
                                       std::span<const std::string> late) override {
        const auto translation = translate(text, params);
        const sql::Statement* st = viewFirstStatement(*translation);
        if (!st) return nullptr;
        const auto outerOnly = std::span(st->paramNames).subspan(st->viewFirst->viewParams);
        for (const std::string& name : late)
            if (std::none_of(outerOnly.begin(), outerOnly.end(), [&](const auto& n) { return rtl::sameText(n, name); }))
                return nullptr;
        Statement view(db_, st->viewFirst->viewSql);
        bindByNames(view, st->paramNames, params);
        return sqlite::SqliteViewRows::read(view);
    }
    std::unique_ptr<Cursor> executeOver(std::unique_ptr<ViewRows> view, std::string_view text,
                                        std::span<const BindValue> params) override {
        const auto translation = translate(text, params);
        const sql::Statement* st = viewFirstStatement(*translation);
        const auto* rows = dynamic_cast<const sqlite::SqliteViewRows*>(view.get());
        if (!st || !rows) return execute(text, params);
        // Every row is read while the table is there.
        sqlite::SqliteViewRows::Table table(db_, *rows);
        auto outer = std::make_unique<Statement>(db_, st->viewFirst->outerSql);
        bindByNames(*outer, st->paramNames, params);
        return std::make_unique<ReadRows>(*cursorOver(std::move(outer), *st, params));
    }

    Opener sessionCopy() const override {
        const char* file = sqlite3_db_filename(db_, "main");
        if (!file || !*file || !sqlite3_get_autocommit(db_)) return {};
        SqliteOptions options = options_;
        options.path = file;  // the same file whatever the working folder
        options.create = false;
        auto rows = std::make_shared<const sqlite::TemporaryRows>(sqlite::TemporaryRows::readFrom(db_));
        return [options, session = session_, rows, translator = translator_]() -> std::unique_ptr<Connection> {
            auto copy = std::make_unique<SqliteConnection>(options, translator);
            copy->session_ = session;
            rows->writeTo(copy->db_);
            return copy;
        };
    }
    void interrupt() override { sqlite3_interrupt(db_); }

private:
    std::shared_ptr<const sql::Translation> translate(std::string_view text, std::span<const BindValue> params) {
        try {
            return translator_->translate(text, typesOf(params));
        } catch (const sql::TranslationError& e) {
            const std::string message = e.what();
            if (int code = oraCodeOf(message)) throw EDatabaseError(code, message.substr(message.find("ORA-")));
            throw EDatabaseError(0, message);
        }
    }

    static const sql::Statement* viewFirstStatement(const sql::Translation& translation) {
        if (translation.statements.size() != 1 || !translation.statements.front().viewFirst) return nullptr;
        return &translation.statements.front();
    }

    // The steps of setting up read the file several times; a lock held by
    // another program makes them wait once, for the busy timeout in all, and
    // then fail the connection: a session over a catalog read in part would
    // compute with wrong types.
    void setUp(const SqliteOptions& options, bool readCatalog) {
        setUpDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.busyTimeoutMs);
        sqlite3_busy_handler(db_, waitUntilDeadline, this);
        if (!options.user.empty()) session_.userName = rtl::upperCase(options.user);
        sql::installOracleRuntime(db_, session_);
        loadServerLibrary(options.noServerLibrary);
        if (!readCatalog) {
            sql::prepareConnection(db_);  // what loadFrom does first: the temporary tables
            return;
        }
        translator_->catalog().loadFrom(db_);
        addServerRoutines();
    }

    static int waitUntilDeadline(void* self, int) {
        const auto left = static_cast<SqliteConnection*>(self)->setUpDeadline_ - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return 0;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(20)));
        return 1;
    }

    [[noreturn]] void raiseBusy(int timeoutMs) const {
        raiseOra(ora::kResourceBusy, "resource busy: the database " + options_.path +
                                         " is locked by another program; gave up after " +
                                         std::to_string(timeoutMs / 1000) + " s (connection option busy_timeout)");
    }

    void loadServerLibrary(bool off) {
        if (off) return;
        std::string library;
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

    // Routines of the server library, as it lists them ("NAME:F;NAME:P").
    void addServerRoutines() {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT db_server_routines()", -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return;  // no server library, or one without routines
        }
        std::string list;
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            list = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        size_t start = 0;
        while (start < list.size()) {
            size_t end = list.find(';', start);
            if (end == std::string::npos) end = list.size();
            const std::string entry = list.substr(start, end - start);
            start = end + 1;
            const auto colon = entry.rfind(':');
            if (colon == std::string::npos) continue;
            translator_->catalog().addRoutine(entry.substr(0, colon), entry.substr(colon + 1) == "P"
                                                                        ? sql::RoutineKind::Procedure
                                                                        : sql::RoutineKind::Function);
        }
    }

    SqliteOptions options_;
    std::chrono::steady_clock::time_point setUpDeadline_;
    sqlite3* db_ = nullptr;
    sql::Session session_;
    std::shared_ptr<sql::Translator> translator_;
    std::unique_ptr<rtl::FileInUse> inUse_;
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

namespace {

// Code loads only from the environment or from beside this library: a
// connection string or a parameter list (texts that users and database rows
// supply) may only turn the server library off.
bool serverLibraryOff(const std::string& value) {
    if (value.empty()) return false;
    if (rtl::sameText(value, "none")) return true;
    throw EDatabaseError(0, "The server library cannot be named in a connection string or parameter list; "
                            "only \"none\" is accepted (name a library with OFFAL_DB_SERVER_LIBRARY)");
}

// "busy_timeout" in whole seconds, 0 to an hour.
int busyTimeoutFrom(const std::string& seconds) {
    const auto v = rtl::tryStrToInt64(seconds);
    if (!v || *v < 0 || *v > 3600)
        throw EDatabaseError(0, "The busy timeout must be a whole number of seconds from 0 to 3600");
    return static_cast<int>(*v * 1000);
}

// "plan_rewrites": on (the default) or off.
bool planRewritesFrom(const std::string& value) {
    if (rtl::sameText(value, "on")) return true;
    if (rtl::sameText(value, "off")) return false;
    throw EDatabaseError(0, "plan_rewrites is on or off");
}

}  // namespace

SqliteOptions parseSqliteConnectionString(std::string_view text) {
    const ConnectionString parts = parseConnectionDetails(text);
    SqliteOptions options;
    options.path = parts.target;
    for (size_t i = 0; i < parts.options.size(); ++i) {
        const ConnectionOption& o = parts.options[i];
        const std::string value = o.value.value_or("");
        if (rtl::sameText(o.name, "user")) options.user = value;
        else if (rtl::sameText(o.name, "create") && !o.value) options.create = true;
        else if (rtl::sameText(o.name, "server_library")) options.noServerLibrary = serverLibraryOff(value);
        else if (rtl::sameText(o.name, "busy_timeout")) options.busyTimeoutMs = busyTimeoutFrom(value);
        else if (rtl::sameText(o.name, "plan_rewrites")) options.planRewrites = planRewritesFrom(value);
        // The option's name is not repeated: a misplaced password could stand there.
        else
            throw EDatabaseError(0, "Unknown connection option (option " + std::to_string(i + 1) +
                                        "); the embedded driver knows user, create, busy_timeout, "
                                        "server_library=none and plan_rewrites");
    }
    return options;
}

SqliteOptions sqliteOptionsFromParams(const ParamList& params) {
    SqliteOptions options;
    options.path = params.valueOr("SERVER NAME", "");
    options.user = params.valueOr("USER NAME", "");
    options.noServerLibrary = serverLibraryOff(params.valueOr("SERVER LIBRARY", ""));
    if (const std::string timeout = params.valueOr("BUSY TIMEOUT", ""); !timeout.empty())
        options.busyTimeoutMs = busyTimeoutFrom(timeout);
    if (const std::string rewrites = params.valueOr("PLAN REWRITES", ""); !rewrites.empty())
        options.planRewrites = planRewritesFrom(rewrites);
    return options;
}

std::unique_ptr<Connection> openSqlite(const SqliteOptions& options) {
    return std::make_unique<SqliteConnection>(options);
}

}  // namespace db
