// INSERT, UPDATE, DELETE and procedure calls; values are converted, rounded
// and checked as the target column stores them.
#include <set>

#include "printer.h"
#include "runtime_functions.h"

namespace sql::detail {

// oracle_fit_number rounds the exact decimal to the column's scale; any other
// NUMBER is stored as the engine's number.
Printed Printer::toColumn(Printed v, const std::optional<CatalogColumn>& column) {
    if (!column) return engineValue(v);
    v = toTarget(v, column->type);
    if (isNullLiteral(v)) return v;
    const DeclaredType declared = declaredType(column->declared);
    if (declared.base == "INTEGER") return {std::string(runtime::kFitNumber) + "(" + v.sql + ", 38, 0)", v.type};
    if (declared.size.empty() || declared.scale.empty() || declared.scale == "-") return engineValue(v);
    if (declared.base == "NUMBER")
        return {std::string(runtime::kFitNumber) + "(" + v.sql + ", " + declared.size + ", " + declared.scale + ")",
                v.type};
    if (declared.isText()) return {std::string(runtime::kFitText) + "(" + v.sql + ", " + declared.size + ")", v.type};
    return engineValue(v);
}

Printed Printer::toTarget(Printed v, ColumnType target) {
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

std::string Printer::tableTarget(const std::string& table, const std::string& alias) {
    std::string out = quoteIdent(sqliteObjectName(table));
    if (!alias.empty()) out += " AS " + quoteIdent(alias);
    return out;
}

Statement Printer::insert(const InsertStmt& s) {
    const StatementBinding& bound = bound_.statement;
    const std::vector<std::string>& cols = bound.insertColumns;
    std::string out = "INSERT INTO " + quoteIdent(sqliteObjectName(s.table)) + " (";
    for (size_t i = 0; i < cols.size(); ++i) out += (i ? ", " : "") + quoteIdent(cols[i]);
    out += ") ";
    if (s.query) {
        out += convertedRows(*s.query, query(*s.query));
    } else {
        out += "VALUES (";
        for (size_t i = 0; i < s.values.size(); ++i)
            out += (i ? ", " : "") + toColumn(expr(*s.values[i]), bound.targets[i]).sql;
        out += ")";
    }
    return finish(out, false, {}, true);
}

std::string Printer::convertedRows(const Query& q, std::string rows) {
    const std::vector<std::optional<CatalogColumn>>& targets = bound_.statement.targets;
    const std::vector<ResultColumn>& columns = bound_[q].columns;
    std::string select;
    bool converts = false;
    for (size_t i = 0; i < targets.size(); ++i) {
        const std::string name = quoteIdent(columns[i].name);
        Printed v = toColumn({name, columns[i].type}, targets[i]);
        converts = converts || v.sql != name;
        select += (i ? ", " : "") + v.sql;
    }
    return converts ? "SELECT " + select + " FROM (" + rows + ")" : rows;
}

Statement Printer::update(const UpdateStmt& s) {
    std::string out = "UPDATE " + tableTarget(s.table, s.alias) + " SET ";
    for (size_t i = 0; i < s.sets.size(); ++i) {
        Printed v = toColumn(expr(*s.sets[i].value), bound_.statement.targets[i]);
        out += (i ? ", " : "") + quoteIdent(s.sets[i].column) + " = " + v.sql;
    }
    if (s.where) out += " WHERE " + expr(*s.where).sql;
    return finish(out, false, {}, true);
}

Statement Printer::remove(const DeleteStmt& s) {
    std::string out = "DELETE FROM " + tableTarget(s.table, s.alias);
    if (s.where) out += " WHERE " + expr(*s.where).sql;
    return finish(out, false, {}, true);
}

Statement Printer::call(const CallStmt& s) {
    std::string out = "SELECT " + mangledRoutineName(s.routine) + "(";
    for (size_t i = 0; i < s.args.size(); ++i) out += (i ? ", " : "") + expr(*s.args[i]).sql;
    return finish(out + ")", false, {}, true);
}

}  // namespace sql::detail
