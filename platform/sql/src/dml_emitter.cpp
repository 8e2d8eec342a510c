// INSERT, UPDATE, DELETE and procedure calls; values are converted, rounded
// and checked as the target column stores them.
#include <set>

#include "emitter_class.h"
#include "runtime_functions.h"

namespace sql::detail {

Scope Emitter::tableScope(const std::string& table, const std::string& alias, SourcePos pos) {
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

std::optional<CatalogColumn> Emitter::targetColumn(const std::string& table, const std::string& column, SourcePos pos) {
    auto cols = catalog_.table(table);
    if (!cols) return std::nullopt;
    for (const auto& c : *cols)
        if (c.name == column) return c;
    fail("ORA-00904: \"" + column + "\": invalid identifier", pos);
}

// oracle_fit_number rounds the exact decimal to the column's scale; any other
// NUMBER is stored as the engine's number.
Emitted Emitter::toColumn(Emitted v, const std::optional<CatalogColumn>& column) {
    if (!column) return engineValue(v);
    v = toTarget(v, column->type);
    if (isNullLiteral(v)) return v;
    const DeclaredType declared = declaredType(column->declared);
    if (declared.base == "INTEGER") return {std::string(runtime::kFitNumber) + "(" + v.sql + ", 38, 0)", v.type};
    if (declared.size.empty() || declared.scale.empty() || declared.scale == "-") return engineValue(v);
    if (declared.base == "NUMBER")
        return {std::string(runtime::kFitNumber) + "(" + v.sql + ", " + declared.size + ", " + declared.scale + ")", v.type};
    if (declared.isText()) return {std::string(runtime::kFitText) + "(" + v.sql + ", " + declared.size + ")", v.type};
    return engineValue(v);
}

Emitted Emitter::toTarget(Emitted v, ColumnType target) {
    if (isNullLiteral(v)) return v;
    if (target == ColumnType::Number || target == ColumnType::Date) {
        if (v.type != target && !(target == ColumnType::Date && v.type == ColumnType::Number))
            return toType(v, target);
        return v;
    }
    if (target == ColumnType::Text && v.type == ColumnType::Number)
        return {std::string(runtime::kConcat) + "(" + v.sql + ")", ColumnType::Text};
    if (target == ColumnType::Text) return asText(v);
    return v;
}

std::string Emitter::tableTarget(const std::string& table, const std::string& alias) {
    std::string out = quoteIdent(sqliteObjectName(table));
    if (!alias.empty()) out += " AS " + quoteIdent(alias);
    return out;
}

Statement Emitter::insert(const InsertStmt& s, SourcePos pos) {
    Scope scope = tableScope(s.table, "", pos);
    std::vector<std::string> cols = s.columns;
    if (cols.empty()) {
        if (!scope.sources[0].known) fail("INSERT without a column list into an unknown table", pos);
        for (const auto& c : scope.sources[0].columns) cols.push_back(c.name);
    }
    std::string out = "INSERT INTO " + quoteIdent(sqliteObjectName(s.table)) + " (";
    for (size_t i = 0; i < cols.size(); ++i) out += (i ? ", " : "") + quoteIdent(cols[i]);
    out += ") ";
    if (s.query) {
        QueryOut q = query(*s.query, nullptr, true);
        if (q.known && q.columns.size() != cols.size()) fail("column count does not match", pos);
        out += convertedRows(q, s.table, cols, pos);
    } else {
        Scope empty;
        if (s.values.size() != cols.size()) fail("column count does not match", pos);
        out += "VALUES (";
        for (size_t i = 0; i < s.values.size(); ++i) {
            Emitted v = toColumn(expr(*s.values[i], empty), targetColumn(s.table, cols[i], pos));
            out += (i ? ", " : "") + v.sql;
        }
        out += ")";
    }
    return finish(out, false, {}, true);
}

std::string Emitter::convertedRows(const QueryOut& q, const std::string& table, const std::vector<std::string>& cols,
                          SourcePos pos) {
    if (!q.known) return q.sql;
    std::set<std::string> names;
    std::string select;
    bool converts = false;
    for (size_t i = 0; i < cols.size(); ++i) {
        const ResultColumn& c = q.columns[i];
        if (!names.insert(c.name).second) return q.sql;  // a name can't be told apart
        Emitted v = toColumn({quoteIdent(c.name), c.type}, targetColumn(table, cols[i], pos));
        converts = converts || v.sql != quoteIdent(c.name);
        select += (i ? ", " : "") + v.sql;
    }
    return converts ? "SELECT " + select + " FROM (" + q.sql + ")" : q.sql;
}

Statement Emitter::update(const UpdateStmt& s, SourcePos pos) {
    Scope scope = tableScope(s.table, s.alias, pos);
    std::string out = "UPDATE " + tableTarget(s.table, s.alias) + " SET ";
    for (size_t i = 0; i < s.sets.size(); ++i) {
        const Assignment& set = s.sets[i];
        Emitted v = toColumn(expr(*set.value, scope), targetColumn(s.table, set.column, pos));
        out += (i ? ", " : "") + quoteIdent(set.column) + " = " + v.sql;
    }
    if (s.where) out += " WHERE " + expr(*s.where, scope).sql;
    return finish(out, false, {}, true);
}

Statement Emitter::remove(const DeleteStmt& s, SourcePos pos) {
    Scope scope = tableScope(s.table, s.alias, pos);
    std::string out = "DELETE FROM " + tableTarget(s.table, s.alias);
    if (s.where) out += " WHERE " + expr(*s.where, scope).sql;
    return finish(out, false, {}, true);
}

Statement Emitter::call(const CallStmt& s, SourcePos pos) {
    auto kind = catalog_.routine(s.routine);
    if (!kind) fail("unknown procedure " + s.routine, pos);
    if (*kind == RoutineKind::Function) fail("function " + s.routine + " called as a procedure", pos);
    Scope empty;
    std::string out = "SELECT " + mangledRoutineName(s.routine) + "(";
    for (size_t i = 0; i < s.args.size(); ++i) out += (i ? ", " : "") + expr(*s.args[i], empty).sql;
    return finish(out + ")", false, {}, true);
}

}  // namespace sql::detail
