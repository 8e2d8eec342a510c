// SQLite text for the parsed Oracle statements.
//
// Every identifier is emitted quoted and every select item gets an explicit
// alias, so the engine reports Oracle's column names. Oracle meaning that
// SQLite lacks is spelled out: '' is NULL, binds are NULLIF(?n,''), "||" and
// "/" call runtime functions, DECODE becomes CASE with IS, ORDER BY carries
// Oracle's NULLS placement, "(+)" becomes LEFT JOIN.
#include "emitter.h"

#include "emitter_class.h"
#include "runtime_functions.h"

namespace sql::detail {

std::vector<Statement> Emitter::statement(const Stmt& s) {
    using Statements = std::vector<Statement>;
    return std::visit(
        Overloaded{
            [&](const SelectStmt& select) {
                QueryOut q = query(*select.query, nullptr, true);
                return Statements{finish(q.sql, true, q.columns, q.known)};
            },
            [&](const InsertStmt& insertStmt) { return Statements{insert(insertStmt, s.pos)}; },
            [&](const UpdateStmt& updateStmt) { return Statements{update(updateStmt, s.pos)}; },
            [&](const DeleteStmt& deleteStmt) { return Statements{remove(deleteStmt, s.pos)}; },
            [&](const CreateTableStmt& create) { return createTable(create, s.pos); },
            [&](const CreateIndexStmt& create) { return createIndex(create, s.pos); },
            [&](const CreateViewStmt& create) { return createView(create, s.pos); },
            [&](const DropStmt& dropStmt) { return drop(dropStmt); },
            [&](const CallStmt& callStmt) { return Statements{call(callStmt, s.pos)}; },
            [&](const SetRoleStmt& role) {
                return Statements{finish("SELECT " + std::string(runtime::kSetRole) + "(" + quoteString(role.role) +
                                             ", " + quoteString(role.password) + ")",
                                         false, {}, true)};
            },
            [](const NullStmt&) { return Statements{}; },
        },
        s.node);
}

Statement Emitter::finish(std::string sqlText, bool rows, std::vector<ResultColumn> cols, bool known) {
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

std::string Emitter::bind(const std::string& name) {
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

std::vector<Statement> emitStatement(const Stmt& stmt, const std::string& source, const Catalog& catalog,
                                     const BindTypes& binds, std::vector<CatalogChange>& changes) {
    Emitter emitter(source, catalog, binds);
    std::vector<Statement> out = emitter.statement(stmt);
    for (auto& c : emitter.catalogChanges()) changes.push_back(std::move(c));
    return out;
}

}  // namespace sql::detail
