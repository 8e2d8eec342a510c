/*
 * Implements the ERP's database packages as SQLite scalar functions that share one ConnectionState
 * per connection. kRoutines lists each routine's Oracle name, SQLite name, kind, arity and
 * callback. registerPackages registers every entry with its own heap copy of the shared_ptr as
 * user data, and state() reaches the ConnectionState back through that copy. SET_EMPRESA and
 * GET_EMPRESA share the company field. REGISTRA_INCONSISTENCIA queues rows in memory,
 * GRAVA_INCONSISTENCIA inserts the queue into the table, and ZERA_INCONSISTENCIA empties it.
 * routineList hands the catalogued names to the access layer.
 */
#include "packages.h"

#include <cstring>

#include "rtl/text.h"
#include "sqlite_helpers.h"

namespace erpdb::server {
namespace {

using Holder = std::shared_ptr<ConnectionState>;

// The user data is the Holder* given at registration, so it stays valid while the function is
// registered. The first dereference yields the shared_ptr and the second yields the
// ConnectionState.
ConnectionState& state(sqlite3_context* ctx) { return **static_cast<Holder*>(sqlite3_user_data(ctx)); }

void setNls(sqlite3_context* ctx, int, sqlite3_value**) {
    // Runs on the connection that called the function, so the NLS settings apply to that same
    // session.
    if (auto error = setNlsParameters(sqlite3_context_db_handle(ctx)))
        sqlite3_result_error(ctx, error->c_str(), -1);
    else
        sqlite3_result_null(ctx);
}

void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A NULL argument makes numberArg return nullopt, which clears the company; GET_EMPRESA then
    // returns NULL.
    state(ctx).empresa = numberArg(argv[0]);
    sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**) {
    const auto& empresa = state(ctx).empresa;
    if (empresa) sqlite3_result_double(ctx, *empresa);
    else sqlite3_result_null(ctx);
}

void setRole(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The name is upper-cased before the check, so 'vorla_user' also passes, and errors show the
    // upper-cased name.
    const std::string role = rtl::upperCase(textArg(argv[0]).value_or(""));
    if (role != "VORLA_USER") return raiseOra(ctx, 1924, "role '" + role + "' not granted or does not exist");
    const auto given = textArg(argv[1]);
    // The password is looked up with the path of the "main" database file, so a file beside that
    // database can supply it.
    const auto expected = configuredRolePassword(role, sqlite3_db_filename(state(ctx).db, "main"));
    // Compared without an early exit, so the time taken tells nothing.
    bool same = given && expected && given->size() == expected->size();
    // Each byte pair's XOR is ORed into diff, so diff ends at zero only when every byte matches.
    unsigned diff = 0;
    if (same)
        for (size_t i = 0; i < given->size(); ++i)
            diff |= static_cast<unsigned char>((*given)[i]) ^ static_cast<unsigned char>((*expected)[i]);
    // A missing argument, an unconfigured password and a length mismatch all fall here, so a role
    // without a configured password can never be set.
    if (!same || diff != 0) return raiseOra(ctx, 1979, "missing or invalid password for role '" + role + "'");
    sqlite3_result_null(ctx);
}

void mensagem(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto text = textArg(argv[0]);
    // NULL in gives NULL out.
    if (!text) return sqlite3_result_null(ctx);
    const std::string message = mensagemErro(*text);
    // mensagemErro returns its input when it finds no code, so the result is empty only for empty
    // text or an application error with no text of its own, such as "ORA-20001: ".
    if (message.empty()) return sqlite3_result_null(ctx);
    sqlite3_result_text(ctx, message.c_str(), static_cast<int>(message.size()), SQLITE_TRANSIENT);
}

void registraInconsistencia(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Inconsistencia i;
    // NULL arguments are stored as 0 or as empty text; nothing reaches the table until
    // GRAVA_INCONSISTENCIA.
    i.codigoEmpresa = numberArg(argv[0]).value_or(0);
    i.data = numberArg(argv[1]).value_or(0);
    i.chave = numberArg(argv[2]).value_or(0);
    i.especie = textArg(argv[3]).value_or("");
    i.documento = textArg(argv[4]).value_or("");
    i.descricaoErro = textArg(argv[5]).value_or("");
    state(ctx).pendentes.push_back(std::move(i));
    sqlite3_result_null(ctx);
}

void bindText(sqlite3_stmt* stmt, int at, const std::string& text) {
    // Empty text is bound as NULL, so texts queued as "" from NULL arguments arrive in the table
    // as NULL.
    if (text.empty()) sqlite3_bind_null(stmt, at);
    else sqlite3_bind_text(stmt, at, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// One prepared statement is reused for every queued row. The queue is not cleared, so a second
// call without ZERA_INCONSISTENCIA inserts the same rows again. Rows inserted before a failing
// step stay in the caller's transaction.
void gravaInconsistencia(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "INSERT INTO \"VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO\" "
        "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
    for (const auto& i : state(ctx).pendentes) {
        sqlite3_bind_double(stmt, 1, i.codigoEmpresa);
        sqlite3_bind_double(stmt, 2, i.data);
        sqlite3_bind_double(stmt, 3, i.chave);
        bindText(stmt, 4, i.especie);
        bindText(stmt, 5, i.documento);
        bindText(stmt, 6, i.descricaoErro);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            // The message is copied before sqlite3_finalize, which can replace the connection's
            // error text.
            const std::string error = sqlite3_errmsg(db);
            sqlite3_finalize(stmt);
            return sqlite3_result_error(ctx, error.c_str(), -1);
        }
        // After the reset the statement can step again; all six parameters are rebound for each
        // row.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_result_null(ctx);
}

void zeraInconsistencia(sqlite3_context* ctx, int, sqlite3_value**) {
    state(ctx).pendentes.clear();
    sqlite3_result_null(ctx);
}

void listRoutines(sqlite3_context* ctx, int, sqlite3_value**) {
    const std::string list = routineList();
    sqlite3_result_text(ctx, list.c_str(), static_cast<int>(list.size()), SQLITE_TRANSIENT);
}

struct Routine {
    const char* oracleName;  // empty for functions outside the catalog
    const char* sqliteName;
    bool procedure;
    // SQLite matches calls by name and by this count, so a callback reads only argv[0] to
    // argv[args - 1].
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

// The order of this table is the order of the routineList entries.
constexpr Routine kRoutines[] = {
    {"VORLA.SET_NLS_PARAMETERS", "vorla__set_nls_parameters", true, 0, setNls},
    {"VORLA.PKG_VORLA.SET_EMPRESA", "vorla__pkg_vorla__set_empresa", true, 1, setEmpresa},
    {"VORLA.PKG_VORLA.GET_EMPRESA", "vorla__pkg_vorla__get_empresa", false, 0, getEmpresa},
    {"VORLA.PKG_ERRO.MENSAGEM_ERRO", "vorla__pkg_erro__mensagem_erro", false, 1, mensagem},
    {"VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA",
     "vorla_fis__pkg_inconsistencia_contabil__registra_inconsistencia", true, 6, registraInconsistencia},
    {"VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
     "vorla_fis__pkg_inconsistencia_contabil__grava_inconsistencia", true, 0, gravaInconsistencia},
    {"VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
     "vorla_fis__pkg_inconsistencia_contabil__zera_inconsistencia", true, 0, zeraInconsistencia},
    {"", "oracle_set_role", true, 2, setRole},
    {"", "db_server_routines", false, 0, listRoutines},
};

}  // namespace

// With the table above the result begins
// "VORLA.SET_NLS_PARAMETERS:P;VORLA.PKG_VORLA.SET_EMPRESA:P;VORLA.PKG_VORLA.GET_EMPRESA:F".
std::string routineList() {
    std::string list;
    for (const auto& r : kRoutines) {
        // Entries with an empty Oracle name stay out of the catalog but are still registered.
        if (!*r.oracleName) continue;
        if (!list.empty()) list += ';';
        list += std::string(r.oracleName) + (r.procedure ? ":P" : ":F");
    }
    return list;
}

int registerPackages(sqlite3* db, const Holder& shared) {
    for (const auto& r : kRoutines) {
        // Each function owns its own copy, so the ConnectionState lives until the last of these
        // functions is deleted.
        auto* holder = new Holder(shared);
        const int rc = sqlite3_create_function_v2(db, r.sqliteName, r.args, SQLITE_UTF8, holder, r.fn, nullptr,
                                                  nullptr, [](void* p) { delete static_cast<Holder*>(p); });
        // Stops at the first failure and leaves the earlier functions registered; the caller
        // removes them with withdrawPackages.
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// A function without callbacks is deleted; its holder's destructor runs now.
void withdrawPackages(sqlite3* db) {
    // Uses the same name and arity as registration, so each call replaces exactly the function
    // registered under that entry.
    for (const auto& r : kRoutines)
        sqlite3_create_function_v2(db, r.sqliteName, r.args, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace erpdb::server
