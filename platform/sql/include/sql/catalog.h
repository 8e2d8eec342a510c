#pragma once
// What the translator knows about the database: tables and views with their
// columns (for "*" expansion, result types and implicit conversions) and the
// package routines that native code implements.
//
// Naming in the SQLite file:
//  - An Oracle object "schema.name" lives in one database file as the table
//    whose name is the upper-cased dotted text, e.g. VORLA_FIS.EMPRESA is the
//    SQLite table "VORLA_FIS.EMPRESA". Unqualified names are upper-cased.
//  - A routine "A.B.C" is the SQLite function named by the lower-cased parts
//    joined with "__": VORLA.PKG_VORLA.GET_EMPRESA is vorla__pkg_vorla__get_empresa.
//    Procedures are functions whose result is ignored.
//  - Columns are declared with their Oracle type names (NUMBER, VARCHAR2(n),
//    DATE, CHAR): SQLite gives NUMBER and DATE numeric affinity and the
//    character types text affinity, and the declared names come back through
//    PRAGMA table_info, so loadFrom() recovers the column types.
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace sql {

enum class ColumnType { Unknown, Number, Text, Date };

// Column type from an Oracle or declared SQLite type name ("NUMBER(10,2)" ->
// Number, "VARCHAR2(60)" -> Text, "DATE" -> Date).
ColumnType columnTypeFromDeclared(std::string_view declared);

struct CatalogColumn {
    std::string name;  // as Oracle reports it (upper-cased unless quoted)
    ColumnType type = ColumnType::Unknown;
    std::string declared;  // the declared type, e.g. "NUMBER(10,2)"; empty when not known
    // The engine compares its text byte by byte (collation BINARY, the
    // default); false when the column declares another collation.
    bool binary = true;
};

// Columns of a table that no two of its rows share, as the engine compares
// them: a UNIQUE or PRIMARY KEY index over plain columns, without WHERE,
// every column in collation BINARY. notNull: every column is NOT NULL (an
// index of the engine lets any number of rows hold NULL in its columns).
struct UniqueKey {
    std::vector<std::string> columns;
    bool notNull = false;
};

enum class RoutineKind { Function, Procedure };

std::string sqliteObjectName(std::string_view oracleName);  // "vorla.x" -> "VORLA.X"
std::string mangledRoutineName(std::string_view oracleName);  // "A.B.C" -> "a__b__c"

class Catalog {
public:
    // Object names are Oracle names ("VORLA.CLAUSULA_IN"), matched without case.
    // A temporary table is a global temporary table: each connection has its
    // own rows (and its own copy of the table's indexes).
    void addTable(std::string_view name, std::vector<CatalogColumn> columns, bool temporary = false);
    void removeTable(std::string_view name);
    std::optional<std::vector<CatalogColumn>> table(std::string_view name) const;
    bool isTemporary(std::string_view name) const;

    // Keys are read from the database file (loadFrom) only. A table added or
    // removed forgets its keys, and a dropped index (whose table the catalog
    // does not know) every key, until the next read.
    void setUniqueKeys(std::string_view table, std::vector<UniqueKey> keys);
    std::vector<UniqueKey> uniqueKeys(std::string_view table) const;
    void forgetUniqueKeys();

    // How many rows a table of the file held when it was read: its largest
    // rowid, which inserts raise and deletes leave. For choices of speed,
    // never of results. None for views, temporary tables, tables without a
    // rowid and tables added since.
    void setRowEstimate(std::string_view table, long long rows);
    std::optional<long long> rowEstimate(std::string_view table) const;

    void addRoutine(std::string_view name, RoutineKind kind);
    std::optional<RoutineKind> routine(std::string_view name) const;

    // Reads every table and view of the connection (main and temp schemas),
    // with the tables' unique keys, after creating the connection's copies of
    // the global temporary tables (prepareConnection).
    void loadFrom(sqlite3* db);

    // Changes with every add or remove; the translator's cache watches it.
    unsigned long version() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<CatalogColumn>> tables_;
    std::set<std::string> temporary_;
    std::map<std::string, std::vector<UniqueKey>> keys_;
    std::map<std::string, long long> rowEstimates_;
    std::map<std::string, RoutineKind> routines_;
    unsigned long version_ = 0;
};

}  // namespace sql
