// Binding of statements: the catalog's tables and routines, the columns DML
// writes to, the checks of DDL and the catalog changes it makes.
#include <set>

#include "binder.h"
#include "printed.h"

namespace sql::detail {

void Binder::statement(const Stmt& s) {
    std::visit(Overloaded{
                   [&](const SelectStmt& select) { query(*select.query, nullptr, true); },
                   [&](const InsertStmt& insertStmt) { insert(insertStmt, s.pos); },
                   [&](const UpdateStmt& updateStmt) { update(updateStmt, s.pos); },
                   [&](const DeleteStmt& deleteStmt) { remove(deleteStmt, s.pos); },
                   [&](const CreateTableStmt& create) { createTable(create, s.pos); },
                   [&](const CreateIndexStmt& create) { createIndex(create, s.pos); },
                   [&](const CreateViewStmt& create) { createView(create, s.pos); },
                   [&](const DropStmt& dropStmt) { drop(dropStmt); },
                   [&](const CallStmt& callStmt) { call(callStmt, s.pos); },
                   [](const SetRoleStmt&) {},
                   [](const NullStmt&) {},
               },
               s.node);
}

Source Binder::tableSource(const FromItem& f) const {
    Source s;
    s.alias = f.alias;
    if (f.table == "DUAL") {
        s.columns = {{"DUMMY", ColumnType::Text, {}}};
        s.known = true;
    } else if (auto cols = catalog_.table(f.table)) {
        for (const auto& c : *cols) s.columns.push_back({c.name, c.type, {}});
        s.known = true;
    }
    return s;
}

Scope Binder::tableScope(const std::string& table, const std::string& alias, SourcePos pos) const {
    FromItem f;
    f.table = table;
    size_t dot = table.rfind('.');
    f.alias = alias.empty() ? (dot == std::string::npos ? table : table.substr(dot + 1)) : alias;
    f.pos = pos;
    Scope scope;
    scope.sources.push_back(tableSource(f));
    if (!alias.empty()) {
        // Unqualified and table-qualified names both reach the table.
        Source byName = scope.sources[0];
        byName.alias = dot == std::string::npos ? table : table.substr(dot + 1);
        scope.sources.push_back(byName);
    }
    return scope;
}

std::optional<CatalogColumn> Binder::targetColumn(const std::string& table, const std::string& column,
                                                  SourcePos pos) const {
    auto cols = catalog_.table(table);
    if (!cols) return std::nullopt;
    for (const auto& c : *cols)
        if (c.name == column) return c;
    fail("ORA-00904: \"" + column + "\": invalid identifier", pos);
}

void Binder::insert(const InsertStmt& s, SourcePos pos) {
    const Scope scope = tableScope(s.table, "", pos);
    std::vector<std::string>& cols = out_.statement.insertColumns;
    cols = s.columns;
    if (cols.empty()) {
        if (!scope.sources[0].known) fail("INSERT without a column list into an unknown table", pos);
        for (const auto& c : scope.sources[0].columns) cols.push_back(c.name);
    }
    auto& targets = out_.statement.targets;
    if (!s.query) {
        const Scope empty;
        if (s.values.size() != cols.size()) fail("column count does not match", pos);
        for (size_t i = 0; i < s.values.size(); ++i) {
            expr(*s.values[i], empty);
            targets.push_back(targetColumn(s.table, cols[i], pos));
        }
        return;
    }
    const QueryBinding& q = query(*s.query, nullptr, true);
    if (q.known && q.columns.size() != cols.size()) fail("column count does not match", pos);
    // The rows are converted to the columns' types by name; when the
    // names cannot be told apart they are taken as they come.
    if (!q.known) return;
    std::set<std::string> names;
    for (size_t i = 0; i < cols.size(); ++i) {
        if (!names.insert(q.columns[i].name).second) {
            targets.clear();
            return;
        }
        targets.push_back(targetColumn(s.table, cols[i], pos));
    }
}

void Binder::update(const UpdateStmt& s, SourcePos pos) {
    const Scope scope = tableScope(s.table, s.alias, pos);
    for (const Assignment& set : s.sets) {
        expr(*set.value, scope);
        out_.statement.targets.push_back(targetColumn(s.table, set.column, pos));
    }
    if (s.where) expr(*s.where, scope);
}

void Binder::remove(const DeleteStmt& s, SourcePos pos) {
    const Scope scope = tableScope(s.table, s.alias, pos);
    if (s.where) expr(*s.where, scope);
}

void Binder::call(const CallStmt& s, SourcePos pos) {
    auto kind = catalog_.routine(s.routine);
    if (!kind) fail("unknown procedure " + s.routine, pos);
    if (*kind == RoutineKind::Function) fail("function " + s.routine + " called as a procedure", pos);
    exprs(s.args, Scope{});
}

void Binder::createTable(const CreateTableStmt& s, SourcePos pos) {
    std::vector<CatalogColumn> catalogCols;
    std::set<std::string> seen;
    for (const ColumnDef& c : s.columns) {
        if (!seen.insert(c.name).second) fail("duplicate column " + c.name, c.pos);
        if (c.defaultValue) {
            const size_t binds = bindsSeen_;
            expr(*c.defaultValue, Scope{});
            if (bindsSeen_ != binds) fail("bind variable in DEFAULT", c.pos);
        }
        catalogCols.push_back({c.name, columnTypeFromDeclared(c.type), c.type});
    }
    for (const std::string& key : s.primaryKey)
        if (!seen.count(key)) fail("unknown key column " + key, pos);
    out_.statement.catalogChanges.push_back(
        [object = s.name, catalogCols, temporary = s.temporary](Catalog& c) {
            c.addTable(object, catalogCols, temporary);
        });
}

void Binder::createIndex(const CreateIndexStmt& s, SourcePos pos) {
    out_.statement.temporaryTable = catalog_.isTemporary(s.table);
    auto cols = catalog_.table(s.table);
    if (!cols) return;
    for (const std::string& name : s.columns) {
        bool found = false;
        for (const auto& c : *cols) found = found || c.name == name;
        if (!found) fail("ORA-00904: \"" + name + "\": invalid identifier", pos);
    }
}

void Binder::createView(const CreateViewStmt& s, SourcePos pos) {
    const QueryBinding& q = query(*s.query, nullptr, true);
    if (bindsSeen_ > 0) fail("bind variable in a view", pos);
    std::vector<ResultColumn> columns = q.columns;
    if (!s.columns.empty()) {
        if (q.known && q.columns.size() != s.columns.size()) fail("view column count does not match", pos);
        for (size_t i = 0; i < s.columns.size() && i < columns.size(); ++i) columns[i].name = s.columns[i];
    }
    if (!q.known) return;
    std::vector<CatalogColumn> cols;
    for (const auto& c : columns) cols.push_back({c.name, c.type, {}});
    out_.statement.catalogChanges.push_back([object = s.name, cols](Catalog& c) { c.addTable(object, cols); });
}

void Binder::drop(const DropStmt& s) {
    out_.statement.temporaryTable = s.kind == DropKind::Table && catalog_.isTemporary(s.name);
    if (s.kind != DropKind::Index)
        out_.statement.catalogChanges.push_back([object = s.name](Catalog& c) { c.removeTable(object); });
    else  // the index's table is not known here: no key is trusted until the catalog is read again
        out_.statement.catalogChanges.push_back([](Catalog& c) { c.forgetUniqueKeys(); });
}

}  // namespace sql::detail
