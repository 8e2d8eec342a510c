#pragma once
// The translation of one parsed statement into SQLite text. The work is
// spread by stage over files: names and scopes are bound through scope.h,
// expressions, queries, DML and DDL each have their file. The catalog is only
// read here; what DDL changes in it is handed back as catalog changes, applied
// once the whole text has translated.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ast.h"
#include "emitted.h"
#include "scope.h"
#include "sql/translator.h"

namespace sql::detail {

using CatalogChange = std::function<void(Catalog&)>;

class Emitter {
public:
    Emitter(const std::string& source, const Catalog& catalog, const BindTypes& binds)
        : src_(source), catalog_(catalog), bindTypes_(binds) {}

    std::vector<Statement> statement(const Stmt& s);

    std::vector<CatalogChange>& catalogChanges() { return catalogChanges_; }

private:
    Statement finish(std::string sqlText, bool rows, std::vector<ResultColumn> cols, bool known);

    [[noreturn]] void fail(const std::string& what, SourcePos pos) const { throw TranslationError(what, pos); }

    std::string bind(const std::string& name);

    // ---- expressions (expression_emitter.cpp)
    Emitted expr(const Expr& e, const Scope& scope);
    // A list of conditions joined as a balanced tree, so that the engine's
    // expression depth grows with the logarithm of their number.
    static std::string balanced(const std::vector<std::string>& items, const std::string& op, size_t from,
        size_t to);
    // oracle_concat of the pieces, nested in groups within the engine's limit
    // on the arguments of a function; NULL pieces are skipped at every level.
    static std::string concatCall(const std::vector<std::string>& pieces, size_t from, size_t to);
    // An aggregate without GROUP BY gives exactly one row.
    static bool singleRow(const Query& q);
    Emitted column(const Expr& e, const Scope& scope);
    Emitted arith(const Expr& e, const Scope& scope);
    // oracle_arith over operands[from, to) with their operators ops[from, to),
    // in parts within the engine's limit on the arguments of a function.
    static std::string arithCall(const std::string& ops, const std::vector<std::string>& operands, size_t from,
                                 size_t to);
    // A literal of more than 15 significant digits as an exact decimal.
    Emitted numberLiteral(const Expr& e);
    Emitted cast(const Expr& e, const Scope& scope);
    Emitted caseExpr(const Expr& e, const Scope& scope);
    std::string window(const Window& w, const Scope& scope);
    std::string orderBy(const std::vector<OrderItem>& items, const Scope& scope);
    std::vector<Emitted> args(const Expr& e, const Scope& scope);
    void arity(const Expr& e, size_t lo, size_t hi) const;
    Emitted function(const Expr& e, const Scope& scope);
    Emitted aggregate(const Expr& e, const Scope& scope);
    Emitted listagg(const Expr& e, const Scope& scope);

    // ---- queries (query_emitter.cpp)
    Source tableSource(const FromItem& f);
    std::string fromItemSql(const FromItem& f, const QueryOut* sub) const;
    // engineResults: the query's rows go to the engine or the caller (a
    // statement's result, IN, a view, INSERT), so no column is left in the
    // runtime's decimal form; an inline view or a scalar subquery keeps it.
    QueryOut query(const Query& q, const Scope* parent, bool engineResults = false);
    QueryOut compoundOrCore(const Query& q, const Scope* parent, bool engineResults);
    QueryOut selectCore(const Query& q, const Scope* parent, bool engineResults);
    std::string starItem(const Expr& star, const Scope& scope, QueryOut& out, bool engineResults);

    // ---- DML (dml_emitter.cpp)
    Scope tableScope(const std::string& table, const std::string& alias, SourcePos pos);
    // The column a value is written to; null when the table is not known.
    std::optional<CatalogColumn> targetColumn(const std::string& table, const std::string& column, SourcePos pos);
    // A value as the column stores it: converted to its type, rounded to its
    // scale and checked against its size, as Oracle writes it.
    static Emitted toColumn(Emitted v, const std::optional<CatalogColumn>& column);
    static Emitted toTarget(Emitted v, ColumnType target);
    std::string tableTarget(const Stmt& s) const;
    Statement insert(const Stmt& s);
    // The rows of INSERT ... SELECT converted to the target columns' types, as
    // Oracle converts them; the query unchanged when nothing needs converting.
    std::string convertedRows(const QueryOut& q, const std::string& table, const std::vector<std::string>& cols,
                              SourcePos pos);
    Statement update(const Stmt& s);
    Statement remove(const Stmt& s);
    Statement call(const Stmt& s);

    // ---- DDL (ddl_emitter.cpp)
    std::vector<Statement> createTable(const Stmt& s);
    // Global temporary tables and their indexes: the definition is recorded
    // in the file and every connection creates its private copy
    // (prepareConnection); this connection gets it at once.
    std::vector<Statement> temporaryObject(const std::string& name, const std::string& ddl);
    std::vector<Statement> createIndex(const Stmt& s);
    std::vector<Statement> createView(const Stmt& s);
    std::vector<Statement> drop(const Stmt& s);

    const std::string& src_;
    const Catalog& catalog_;
    const BindTypes& bindTypes_;
    std::vector<std::string> params_;
    std::map<std::string, size_t> paramIndex_;
    bool marksAllowed_ = false;  // emitting the WHERE or ON conditions of a query block
    std::vector<CatalogChange> catalogChanges_;
};

}  // namespace sql::detail
