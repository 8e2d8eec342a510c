// SQLite text for the bound Oracle statements.
//
// Every identifier is printed quoted and every select item gets an explicit
// alias, so the engine reports Oracle's column names. Oracle meaning that
// SQLite lacks is spelled out: '' is NULL, binds are NULLIF(?n,''), "||" and
// "/" call runtime functions, DECODE becomes CASE with IS, ORDER BY carries
// Oracle's NULLS placement, "(+)" becomes LEFT JOIN.
#include "printer.h"

#include "runtime_functions.h"

namespace sql::detail {

std::vector<Statement> Printer::statement(const Stmt& s) {
    using Statements = std::vector<Statement>;
    return std::visit(
        Overloaded{
            [&](const SelectStmt& select) {
                const QueryBinding& q = bound_[*select.query];
                return Statements{finish(query(*select.query), true, q.columns, q.known)};
            },
            [&](const InsertStmt& insertStmt) { return Statements{insert(insertStmt)}; },
            [&](const UpdateStmt& updateStmt) { return Statements{update(updateStmt)}; },
            [&](const DeleteStmt& deleteStmt) { return Statements{remove(deleteStmt)}; },
            [&](const CreateTableStmt& create) { return createTable(create); },
            [&](const CreateIndexStmt& create) { return createIndex(create); },
            [&](const CreateViewStmt& create) { return createView(create); },
            [&](const DropStmt& dropStmt) { return drop(dropStmt); },
            [&](const CallStmt& callStmt) { return Statements{call(callStmt)}; },
            [&](const SetRoleStmt& role) {
                return Statements{finish("SELECT " + std::string(runtime::kSetRole) + "(" + quoteString(role.role) +
                                             ", " + quoteString(role.password) + ")",
                                         false, {}, true)};
            },
            [](const NullStmt&) { return Statements{}; },
        },
        s.node);
}

Statement Printer::finish(std::string sqlText, bool rows, std::vector<ResultColumn> cols, bool known) {
    Statement st;
    st.sql = std::move(sqlText);
    st.paramNames = params_;
    st.returnsRows = rows;
    st.columns = std::move(cols);
    st.columnsKnown = known;
    params_.clear();
    paramIndex_.clear();
    return st;
}

std::string Printer::bind(const std::string& name) {
    auto it = paramIndex_.find(name);
    size_t index;
    if (it == paramIndex_.end()) {
        params_.push_back(name);
        index = params_.size();
        paramIndex_[name] = index;
    } else {
        index = it->second;
    }
    return "NULLIF(?" + std::to_string(index) + ",'')";
}

}  // namespace sql::detail
