#pragma once
// The binder: walks one parsed statement and works out its meaning into
// Bindings (binding.h): which source each column name belongs to, through
// nested scopes; the Oracle type of each value; the output columns of each
// query; the target columns of DML; catalog lookups and changes. It prints
// nothing, and refuses, with Oracle's error, what Oracle refuses.
#include <string>

#include "binding.h"
#include "sql/translator.h"

namespace sql::detail {

class Binder {
public:
    Binder(const std::string& source, const Catalog& catalog, const BindTypes& binds, Bindings& out)
        : src_(source), catalog_(catalog), bindTypes_(binds), out_(out) {}

    void statement(const Stmt& s);

private:
    [[noreturn]] void fail(const std::string& what, SourcePos pos) const { throw TranslationError(what, pos); }

    // ---- statements (bind_statements.cpp)
    Source tableSource(const FromItem& f) const;
    // The table of UPDATE or DELETE, reached by its alias and its own name.
    Scope tableScope(const std::string& table, const std::string& alias, SourcePos pos) const;
    // The column a value is written to; none when the table is not known.
    std::optional<CatalogColumn> targetColumn(const std::string& table, const std::string& column,
                                              SourcePos pos) const;
    void insert(const InsertStmt& s, SourcePos pos);
    void update(const UpdateStmt& s, SourcePos pos);
    void remove(const DeleteStmt& s, SourcePos pos);
    void call(const CallStmt& s, SourcePos pos);
    void createTable(const CreateTableStmt& s, SourcePos pos);
    void createIndex(const CreateIndexStmt& s, SourcePos pos);
    void createView(const CreateViewStmt& s, SourcePos pos);
    void drop(const DropStmt& s);

    // ---- queries (bind_queries.cpp)
    const QueryBinding& query(const Query& q, const Scope* parent, bool engineResults = false);
    void compound(const Query& q, const CompoundQuery& c, const Scope* parent, QueryBinding& out);
    void block(const Query& q, const SelectBlock& b, const Scope* parent, QueryBinding& out);
    ResultColumn selectItem(const SelectItem& item, const Scope& scope, bool engineResults);
    void starItem(const Star& star, SourcePos pos, const Scope& scope, QueryBinding& out);
    void conditions(const std::vector<const Expr*>& list, const Scope& scope);

    // ---- expressions (bind_expressions.cpp)
    ValueType expr(const Expr& e, const Scope& scope);
    ValueType node(const Expr& e, const Scope& scope);
    ValueType column(const ColumnRef& c, const Expr& e, const Scope& scope);
    // A literal below NUMBER's smallest magnitude is 0, as Oracle reads it.
    ValueType numberLiteral(const NumberLiteral& n, const Expr& e) const;
    ValueType arith(const Arith& a, const Scope& scope);
    ValueType cast(const Cast& c, SourcePos pos, const Scope& scope);
    ValueType caseExpr(const CaseExpr& c, const Scope& scope);
    ValueType subquery(const ScalarSubquery& s, SourcePos pos, const Scope& scope);
    void exprs(const std::vector<ExprPtr>& list, const Scope& scope);
    void orderBy(const std::vector<OrderItem>& items, const Scope& scope);
    void window(const Window& w, const Scope& scope);

    // ---- function calls (bind_functions.cpp)
    ValueType function(const FunctionCall& f, SourcePos pos, const Scope& scope);
    ValueType aggregate(const FunctionCall& f, SourcePos pos, const Scope& scope);
    ValueType listagg(const FunctionCall& f, SourcePos pos, const Scope& scope);
    void arity(const FunctionCall& f, SourcePos pos, size_t lo, size_t hi) const;

    const std::string& src_;
    const Catalog& catalog_;
    const BindTypes& bindTypes_;
    Bindings& out_;
    bool marksAllowed_ = false;  // binding the WHERE or ON conditions of a query block
    size_t bindsSeen_ = 0;       // bind variables met so far
};

}  // namespace sql::detail
