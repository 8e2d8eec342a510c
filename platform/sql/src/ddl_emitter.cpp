// CREATE and DROP: the SQLite DDL, global temporary tables recorded for every
// connection, and the catalog changes to apply after the text.
#include <set>

#include "emitter_class.h"

namespace sql::detail {

namespace {

// Where the definitions of global temporary tables and their indexes live.
const char* const kTemporaryRegistry =
    "CREATE TABLE IF NOT EXISTS oracle_temporary_tables (name TEXT PRIMARY KEY, ddl TEXT NOT NULL)";

}  // namespace

std::vector<Statement> Emitter::createTable(const CreateTableStmt& s, SourcePos pos) {
    std::string name = sqliteObjectName(s.name);
    std::string body = " (";
    std::vector<CatalogColumn> catalogCols;
    std::set<std::string> seen;
    Scope empty;
    for (size_t i = 0; i < s.columns.size(); ++i) {
        const ColumnDef& c = s.columns[i];
        if (!seen.insert(c.name).second) fail("duplicate column " + c.name, c.pos);
        body += (i ? ", " : "") + quoteIdent(c.name) + " " + c.type;
        if (c.defaultValue) {
            Emitted d = toTarget(expr(*c.defaultValue, empty), columnTypeFromDeclared(c.type));
            if (params_.size()) fail("bind variable in DEFAULT", c.pos);
            body += " DEFAULT (" + d.sql + ")";
        }
        if (c.notNull) body += " NOT NULL";
        if (c.primaryKey) body += " PRIMARY KEY";
        catalogCols.push_back({c.name, columnTypeFromDeclared(c.type), c.type});
    }
    if (!s.primaryKey.empty()) {
        body += ", PRIMARY KEY (";
        for (size_t i = 0; i < s.primaryKey.size(); ++i) {
            if (!seen.count(s.primaryKey[i])) fail("unknown key column " + s.primaryKey[i], pos);
            body += (i ? ", " : "") + quoteIdent(s.primaryKey[i]);
        }
        body += ")";
    }
    body += ")";
    catalogChanges_.push_back([object = s.name, catalogCols, temporary = s.temporary](Catalog& c) {
        c.addTable(object, catalogCols, temporary);
    });
    if (!s.temporary) return {finish("CREATE TABLE " + quoteIdent(name) + body, false, {}, true)};
    return temporaryObject(name, "CREATE TEMP TABLE IF NOT EXISTS " + quoteIdent(name) + body);
}

std::vector<Statement> Emitter::temporaryObject(const std::string& name, const std::string& ddl) {
    return {
        finish(kTemporaryRegistry, false, {}, true),
        finish("INSERT OR REPLACE INTO oracle_temporary_tables (name, ddl) VALUES (" + quoteString(name) +
                   ", " + quoteString(ddl) + ")",
               false, {}, true),
        finish(ddl, false, {}, true)};
}

std::vector<Statement> Emitter::createIndex(const CreateIndexStmt& s, SourcePos pos) {
    auto cols = catalog_.table(s.table);
    bool temporary = catalog_.isTemporary(s.table);
    std::string out = std::string("CREATE ") + (s.unique ? "UNIQUE " : "") + "INDEX " +
                      (temporary ? "IF NOT EXISTS temp." : "") + quoteIdent(sqliteObjectName(s.name)) +
                      " ON " + quoteIdent(sqliteObjectName(s.table)) + " (";
    for (size_t i = 0; i < s.columns.size(); ++i) {
        if (cols) {
            bool found = false;
            for (const auto& c : *cols) found = found || c.name == s.columns[i];
            if (!found) fail("ORA-00904: \"" + s.columns[i] + "\": invalid identifier", pos);
        }
        out += (i ? ", " : "") + quoteIdent(s.columns[i]);
    }
    out += ")";
    if (temporary) return temporaryObject(sqliteObjectName(s.name), out);
    return {finish(out, false, {}, true)};
}

std::vector<Statement> Emitter::createView(const CreateViewStmt& s, SourcePos pos) {
    QueryOut q = query(*s.query, nullptr, true);
    if (!params_.empty()) fail("bind variable in a view", pos);
    std::string name = quoteIdent(sqliteObjectName(s.name));
    std::string head = "CREATE VIEW " + name;
    if (!s.columns.empty()) {
        if (q.known && q.columns.size() != s.columns.size()) fail("view column count does not match", pos);
        head += " (";
        for (size_t i = 0; i < s.columns.size(); ++i) {
            head += (i ? ", " : "") + quoteIdent(s.columns[i]);
            if (i < q.columns.size()) q.columns[i].name = s.columns[i];
        }
        head += ")";
    }
    std::vector<CatalogColumn> cols;
    for (const auto& c : q.columns) cols.push_back({c.name, c.type, {}});
    if (q.known) catalogChanges_.push_back([object = s.name, cols](Catalog& c) { c.addTable(object, cols); });
    std::vector<Statement> out;
    if (s.orReplace) out.push_back(finish("DROP VIEW IF EXISTS " + name, false, {}, true));
    out.push_back(finish(head + " AS " + q.sql, false, {}, true));
    return out;
}

std::vector<Statement> Emitter::drop(const DropStmt& s) {
    std::string name = sqliteObjectName(s.name);
    bool temporary = s.kind == DropKind::Table && catalog_.isTemporary(s.name);
    if (s.kind != DropKind::Index)
        catalogChanges_.push_back([object = s.name](Catalog& c) { c.removeTable(object); });
    const char* kind = s.kind == DropKind::Table  ? "DROP TABLE "
                       : s.kind == DropKind::View ? "DROP VIEW "
                                                  : "DROP INDEX ";
    std::vector<Statement> out{finish(kind + quoteIdent(name), false, {}, true)};
    // New connections must not recreate a dropped temporary table or its indexes.
    if (temporary)
        out.push_back(finish("DELETE FROM oracle_temporary_tables WHERE name = " + quoteString(name) +
                                 " OR instr(ddl, " + quoteString(" ON " + quoteIdent(name) + " (") + ") > 0",
                             false, {}, true));
    if (s.kind == DropKind::Index) {  // it may be the index of a temporary table
        out.push_back(finish(kTemporaryRegistry, false, {}, true));
        out.push_back(finish("DELETE FROM oracle_temporary_tables WHERE name = " + quoteString(name), false, {},
                             true));
    }
    return out;
}

}  // namespace sql::detail
