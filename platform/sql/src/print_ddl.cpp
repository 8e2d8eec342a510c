// CREATE and DROP: the SQLite DDL, and global temporary tables recorded for
// every connection.
#include "printer.h"

namespace sql::detail {

namespace {

// Where the definitions of global temporary tables and their indexes live.
const char* const kTemporaryRegistry =
    "CREATE TABLE IF NOT EXISTS oracle_temporary_tables (name TEXT PRIMARY KEY, ddl TEXT NOT NULL)";

}  // namespace

std::vector<Statement> Printer::createTable(const CreateTableStmt& s) {
    std::string name = sqliteObjectName(s.name);
    std::string body = " (";
    for (size_t i = 0; i < s.columns.size(); ++i) {
        const ColumnDef& c = s.columns[i];
        body += (i ? ", " : "") + quoteIdent(c.name) + " " + c.type;
        if (c.defaultValue)
            body += " DEFAULT (" + toTarget(expr(*c.defaultValue), columnTypeFromDeclared(c.type)).sql + ")";
        if (c.notNull) body += " NOT NULL";
        if (c.primaryKey) body += " PRIMARY KEY";
    }
    if (!s.primaryKey.empty()) {
        body += ", PRIMARY KEY (";
        for (size_t i = 0; i < s.primaryKey.size(); ++i) body += (i ? ", " : "") + quoteIdent(s.primaryKey[i]);
        body += ")";
    }
    body += ")";
    if (!s.temporary) return {finish("CREATE TABLE " + quoteIdent(name) + body, false, {}, true)};
    return temporaryObject(name, "CREATE TEMP TABLE IF NOT EXISTS " + quoteIdent(name) + body);
}

std::vector<Statement> Printer::temporaryObject(const std::string& name, const std::string& ddl) {
    return {
        finish(kTemporaryRegistry, false, {}, true),
        finish("INSERT OR REPLACE INTO oracle_temporary_tables (name, ddl) VALUES (" + quoteString(name) +
                   ", " + quoteString(ddl) + ")",
               false, {}, true),
        finish(ddl, false, {}, true)};
}

std::vector<Statement> Printer::createIndex(const CreateIndexStmt& s) {
    const bool temporary = bound_.statement.temporaryTable;
    std::string out = std::string("CREATE ") + (s.unique ? "UNIQUE " : "") + "INDEX " +
                      (temporary ? "IF NOT EXISTS temp." : "") + quoteIdent(sqliteObjectName(s.name)) + " ON " +
                      quoteIdent(sqliteObjectName(s.table)) + " (";
    for (size_t i = 0; i < s.columns.size(); ++i) out += (i ? ", " : "") + quoteIdent(s.columns[i]);
    out += ")";
    if (temporary) return temporaryObject(sqliteObjectName(s.name), out);
    return {finish(out, false, {}, true)};
}

std::vector<Statement> Printer::createView(const CreateViewStmt& s) {
    const std::string sql = query(*s.query);
    std::string name = quoteIdent(sqliteObjectName(s.name));
    std::string head = "CREATE VIEW " + name;
    if (!s.columns.empty()) {
        head += " (";
        for (size_t i = 0; i < s.columns.size(); ++i) head += (i ? ", " : "") + quoteIdent(s.columns[i]);
        head += ")";
    }
    std::vector<Statement> out;
    if (s.orReplace) out.push_back(finish("DROP VIEW IF EXISTS " + name, false, {}, true));
    out.push_back(finish(head + " AS " + sql, false, {}, true));
    return out;
}

std::vector<Statement> Printer::drop(const DropStmt& s) {
    std::string name = sqliteObjectName(s.name);
    const char* kind = s.kind == DropKind::Table  ? "DROP TABLE "
                       : s.kind == DropKind::View ? "DROP VIEW "
                                                  : "DROP INDEX ";
    std::vector<Statement> out{finish(kind + quoteIdent(name), false, {}, true)};
    // New connections must not recreate a dropped temporary table or its indexes.
    if (bound_.statement.temporaryTable)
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
