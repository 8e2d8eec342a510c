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
    switch (s.kind) {
    case StmtKind::Select: {
        QueryOut q = query(*s.query, nullptr, true);
        return {finish(q.sql, true, q.columns, q.known)};
    }
    case StmtKind::Insert: return {insert(s)};
    case StmtKind::Update: return {update(s)};
    case StmtKind::Delete: return {remove(s)};
    case StmtKind::CreateTable: return createTable(s);
    case StmtKind::CreateIndex: return createIndex(s);
    case StmtKind::CreateView: return createView(s);
    case StmtKind::Drop: return drop(s);
    case StmtKind::Call: return {call(s)};
    case StmtKind::SetRole:
        return {finish("SELECT " + std::string(runtime::kSetRole) + "(" + quoteString(s.role) + ", " +
                           quoteString(s.password) + ")",
                       false, {}, true)};
    case StmtKind::Null: return {};
    }
    return {};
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
