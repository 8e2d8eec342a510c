// Every connection creates its private copies of the global temporary tables
// (and their indexes) from the definitions recorded in the database file.
//
// The recorded text is data in the file, so it is never trusted as a script:
// each definition must prepare as exactly one statement with nothing after it,
// and while it is prepared and run an authorizer allows the creation of a
// temporary table or index and nothing else (no reading or writing of the
// database's tables, no ATTACH, no PRAGMA, no function call). Nor may a
// private copy take the name of a permanent object: the engine looks in the
// temporary schema first, so a copy named like a permanent table would hide
// it from every text (reads an empty table, writes thrown away at the end).
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "sql/oracle_runtime.h"

namespace sql {
namespace {

struct Definition {
    std::string name;
    std::string ddl;
};

// What the authorizer checks against while one definition runs.
struct Creation {
    const std::set<std::string>* permanentNames;  // upper case, as the engine compares names
    std::string reused;  // a permanent object's name that the definition tried to take
};

// The names of the permanent tables, views and indexes, in upper case.
std::set<std::string> permanentNames(sqlite3* db) {
    std::set<std::string> names;
    sqlite3_stmt* list = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_master", -1, &list, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(list)) == SQLITE_ROW)
            if (const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0)))
                names.insert(rtl::upperCase(name));
    sqlite3_finalize(list);
    if (rc != SQLITE_DONE) throw rtl::Exception(sqlite3_errmsg(db));
    return names;
}

int onlyTemporaryCreation(void* context, int action, const char* object, const char*, const char* database,
                          const char*) {
    auto& creation = *static_cast<Creation*>(context);
    const bool tempSchema = database && std::string(database) == "temp";
    const bool schemaTable = object && std::string(object) == "sqlite_temp_master";
    switch (action) {
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_CREATE_TEMP_INDEX:
            if (object && creation.permanentNames->count(rtl::upperCase(object))) {
                creation.reused = object;
                return SQLITE_DENY;
            }
            return SQLITE_OK;
        // Creating an index reads its temporary table and fills the index;
        // creating anything writes its row of the temporary schema.
        case SQLITE_READ:
        case SQLITE_REINDEX: return tempSchema ? SQLITE_OK : SQLITE_DENY;
        case SQLITE_INSERT:
        case SQLITE_UPDATE: return tempSchema && schemaTable ? SQLITE_OK : SQLITE_DENY;
        default: return SQLITE_DENY;
    }
}

bool onlyBlanks(const char* text) {
    for (; text && *text; ++text)
        if (static_cast<unsigned char>(*text) > ' ') return false;
    return true;
}

void createFrom(sqlite3* db, const Definition& d, const std::set<std::string>& permanent) {
    Creation creation{&permanent, {}};
    const auto refuse = [&d, &creation] {
        if (!creation.reused.empty())
            throw rtl::Exception("The recorded definition of the global temporary table or index " + d.name +
                                 " takes the name of the permanent object " + creation.reused +
                                 ", which it would hide; the database needs repair");
        throw rtl::Exception("The recorded definition of the global temporary table or index " + d.name +
                             " is not a single CREATE of a temporary object; the database needs repair");
    };
    sqlite3_set_authorizer(db, onlyTemporaryCreation, &creation);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, d.ddl.c_str(), static_cast<int>(d.ddl.size()), &stmt, &tail);
    if (rc == SQLITE_OK && stmt && onlyBlanks(tail)) rc = sqlite3_step(stmt);
    else rc = SQLITE_AUTH;
    sqlite3_finalize(stmt);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    if (rc == SQLITE_AUTH) refuse();
    if (rc != SQLITE_DONE) throw rtl::Exception(sqlite3_errmsg(db));
}

}  // namespace

void prepareConnection(sqlite3* db) {
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, ddl FROM main.oracle_temporary_tables ORDER BY rowid", -1, &list,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(list);
        const int code = sqlite3_extended_errcode(db);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) throw rtl::Exception(sqlite3_errmsg(db));
        return;  // no global temporary table recorded
    }
    std::vector<Definition> definitions;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
        const auto* ddl = reinterpret_cast<const char*>(sqlite3_column_text(list, 1));
        definitions.push_back({name ? name : "", ddl ? ddl : ""});
    }
    sqlite3_finalize(list);
    if (rc != SQLITE_DONE) throw rtl::Exception(sqlite3_errmsg(db));
    const std::set<std::string> permanent = permanentNames(db);
    for (const Definition& d : definitions) createFrom(db, d, permanent);
}

}  // namespace sql
