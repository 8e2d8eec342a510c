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
                Statement st = finish(query(*select.query), true, q.columns, q.known);
                st.viewFirst = viewFirst(*select.query);
                return Statements{std::move(st)};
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

std::optional<Statement::ViewFirst> Printer::viewFirst(const Query& q) {
    const SelectBlock* b = q.block();
    if (!b || b->from.size() != 1 || !b->from.front().sub || b->from.front().alias.empty()) return std::nullopt;
    viewAsTable_ = &b->from.front();
    Statement::ViewFirst view;
    view.outerSql = query(q);
    view.viewSql = std::move(viewSql_);
    view.viewParams = viewParams_;
    const bool outerBinds = params_.size() > viewParams_;
    viewAsTable_ = nullptr;
    params_.clear();
    paramIndex_.clear();
    if (!outerBinds) return std::nullopt;
    return view;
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
