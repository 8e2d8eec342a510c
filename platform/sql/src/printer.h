#pragma once
// The printer: spells one bound statement as SQLite text. It reads the
// meaning from the binder's Bindings (the type of each value, the sources and
// columns of each query, the columns DML writes to) and spells Oracle's
// implicit conversions from those types; it looks nothing up and refuses
// nothing. The work is spread over print_*.cpp: expressions, function calls,
// queries, DML and DDL.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ast.h"
#include "binding.h"
#include "printed.h"
#include "sql/translator.h"

namespace sql::detail {

class Printer {
public:
    explicit Printer(const Bindings& bindings) : bound_(bindings) {}

    std::vector<Statement> statement(const Stmt& s);

private:
    Statement finish(std::string sqlText, bool rows, std::vector<ResultColumn> cols, bool known);
    // The query again with its one inline view read from kViewRowsTable,
    // when its outer block alone reads some binds.
    std::optional<Statement::ViewFirst> viewFirst(const Query& q);
    // The placeholder of a bind variable: one per name, numbered as met.
    std::string bind(const std::string& name);

    // ---- expressions (print_expressions.cpp)
    // The expression's text with its bound type.
    Printed expr(const Expr& e);
    std::string text(const Expr& e, const ExprBinding& bound);
    // A list of conditions joined as a balanced tree, so that the engine's
    // expression depth grows with the logarithm of their number.
    static std::string balanced(const std::vector<std::string>& items, const std::string& op, size_t from,
                                size_t to);
    // Conditions joined by AND. The engine splits a WHERE or ON at every
    // AND, and to try an index for an OR among the terms it joins all the
    // other terms again one after another: near 1,000 terms that overflows
    // its expression depth (SQLITE_LIMIT_EXPR_DEPTH, which cannot be
    // raised). The conditions past the first kConditionsPerWhere - 1 go in
    // one group behind a unary plus: the same value, but the engine splits
    // no further there (and uses no index inside the group).
    static constexpr size_t kConditionsPerWhere = 400;
    static std::string conjunction(const std::vector<std::string>& conditions);
    // oracle_concat of the pieces, nested in groups within the engine's limit
    // on the arguments of a function; NULL pieces are skipped at every level.
    static std::string concatCall(const std::vector<std::string>& pieces, size_t from, size_t to);
    // oracle_arith over operands[from, to) with their operators ops[from, to),
    // in parts within the engine's limit on the arguments of a function.
    static std::string arithCall(const std::string& ops, const std::vector<std::string>& operands, size_t from,
                                 size_t to);
    std::string column(const ColumnRef& c, const ExprBinding& bound);
    std::string numberLiteral(const NumberLiteral& n, const ExprBinding& bound);
    std::string arith(const Arith& a);
    std::string cast(const Cast& c);
    std::string caseExpr(const CaseExpr& c);
    std::string subquery(const ScalarSubquery& s);
    // An aggregate without GROUP BY gives exactly one row.
    static bool singleRow(const Query& q);

    // ---- function calls (print_functions.cpp)
    std::vector<Printed> args(const std::vector<ExprPtr>& list);
    std::string window(const Window& w);
    std::string orderBy(const std::vector<OrderItem>& items);
    std::string function(const FunctionCall& f);
    std::string aggregate(const FunctionCall& f);
    std::string listagg(const FunctionCall& f);

    // ---- queries (print_queries.cpp)
    std::string query(const Query& q);
    std::string compound(const Query& q, const CompoundQuery& c);
    // The engine takes at most 500 terms in one compound SELECT (its
    // SQLITE_LIMIT_COMPOUND_SELECT, which cannot be raised). A longer one
    // is spelled in groups, each an inline view: a regroupable compound as
    // a tree of them, kTermsPerSelect wide, so that it nests as deep as the
    // logarithm of its length; any other left to right, as its operators
    // work, with the first terms an inline view ("SELECT * FROM (t1 ...
    // t500) op t501 ..."), a level per 499 more terms (bounded by the
    // binder, kMaxMixedCompoundTerms).
    static constexpr size_t kTermsPerSelect = 500;
    static std::string groupedTerms(const std::vector<std::string>& terms, const char* op, size_t from, size_t to);
    static std::string leftToRight(const std::vector<std::string>& terms, const std::vector<SetOp>& ops);
    std::string block(const Query& q, const SelectBlock& b, const QueryBinding& bound);
    std::string fromItem(const FromItem& f);
    // Appends the columns of a "*" item; column counts the output columns.
    std::string starItem(const Star& star, const QueryBinding& bound, size_t& column);

    // ---- DML (print_dml.cpp)
    // A value as the column stores it: converted to its type, rounded to its
    // scale and checked against its size, as Oracle writes it.
    static Printed toColumn(Printed v, const std::optional<CatalogColumn>& column);
    static Printed toTarget(Printed v, ColumnType target);
    // "table" [AS "alias"]
    static std::string tableTarget(const std::string& table, const std::string& alias);
    Statement insert(const InsertStmt& s);
    // The rows of INSERT ... SELECT converted to the target columns' types, as
    // Oracle converts them; the query unchanged when nothing needs converting.
    std::string convertedRows(const Query& q, std::string rows);
    Statement update(const UpdateStmt& s);
    Statement remove(const DeleteStmt& s);
    Statement call(const CallStmt& s);

    // ---- DDL (print_ddl.cpp)
    std::vector<Statement> createTable(const CreateTableStmt& s);
    // Global temporary tables and their indexes: the definition is recorded
    // in the file and every connection creates its private copy
    // (prepareConnection); this connection gets it at once.
    std::vector<Statement> temporaryObject(const std::string& name, const std::string& ddl);
    std::vector<Statement> createIndex(const CreateIndexStmt& s);
    std::vector<Statement> createView(const CreateViewStmt& s);
    std::vector<Statement> drop(const DropStmt& s);

    const Bindings& bound_;
    // While viewFirst() prints: the view read from the table, and its text
    // and number of binds once printed.
    const FromItem* viewAsTable_ = nullptr;
    std::string viewSql_;
    size_t viewParams_ = 0;
    std::vector<std::string> params_;
    std::map<std::string, size_t> paramIndex_;
};

}  // namespace sql::detail
