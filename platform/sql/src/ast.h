#pragma once
// Syntax tree of the supported Oracle subset: one struct per kind of
// expression and of statement, held in a std::variant together with what
// every node has (position, source bytes, height).
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "sql/translation_error.h"

namespace sql::detail {

struct Query;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

// Oracle's default puts NULLs last ascending and first descending.
enum class NullsOrder { Default, First, Last };

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    NullsOrder nulls = NullsOrder::Default;
};

struct Window {
    std::vector<ExprPtr> partition;
    std::vector<OrderItem> order;
};

// "!=" and "^=" are read as NotEqual.
enum class CompareOp { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };
enum class ArithOp { Add, Subtract, Multiply, Divide };
enum class LogicalOp { And, Or };

struct NumberLiteral {
    std::string text;  // as written
};
struct StringLiteral {
    std::string text;  // without the quotes
};
struct NullLiteral {};
struct BindRef {
    std::string name;  // upper-cased, without ':'
};
struct Sysdate {};
struct CurrentUser {};

// qualifiers then the column name; "(+)" sets outerMark.
struct ColumnRef {
    std::vector<std::string> names;
    bool outerMark = false;
    bool quoted = false;  // the column name was a quoted identifier
};

// "*" or "alias.*" in a select list.
struct Star {
    std::string qualifier;  // empty for a bare "*"
};

struct Negate {
    ExprPtr operand;
};
struct Not {
    ExprPtr operand;
};

// a + b - c (or a * b / c) as one flat chain, evaluated left to right:
// ops[i] stands between operands[i] and operands[i + 1]. All operators of a
// chain are of one precedence; a chain of the other precedence is an operand.
struct Arith {
    std::vector<ExprPtr> operands;
    std::vector<ArithOp> ops;
    bool additive() const { return ops[0] == ArithOp::Add || ops[0] == ArithOp::Subtract; }
};

struct Concat {
    std::vector<ExprPtr> pieces;
};

struct Compare {
    CompareOp op = CompareOp::Equal;
    ExprPtr left, right;
};

// Two or more conditions joined by one operator.
struct Logical {
    LogicalOp op = LogicalOp::And;
    std::vector<ExprPtr> terms;
};

struct IsNull {
    ExprPtr value;
    bool negated = false;  // IS NOT NULL
};

struct Like {
    ExprPtr value, pattern;
    ExprPtr escape;  // null when not given
    bool negated = false;
};

struct Between {
    ExprPtr value, low, high;
    bool negated = false;
};

struct InList {
    ExprPtr value;
    std::vector<ExprPtr> items;
    bool negated = false;
};

struct InQuery {
    ExprPtr value;
    QueryPtr query;
    bool negated = false;
    bool noIndex = false;  // a plan rewrite's: the engine must not choose an index by it
};

struct Exists {
    QueryPtr query;
    bool negated = false;
};

// A subquery giving one value.
struct ScalarSubquery {
    QueryPtr query;
};

struct Cast {
    ExprPtr value;
    std::string type;  // the declared type as the parser spells it, e.g. "NUMBER(10,2)"
};

struct CaseWhen {
    ExprPtr when, then;
};

// CASE [operand] WHEN ... THEN ... [ELSE otherwise] END
struct CaseExpr {
    ExprPtr operand;    // null for a searched CASE
    std::vector<CaseWhen> whens;
    ExprPtr otherwise;  // null without ELSE
};

struct FunctionCall {
    std::vector<std::string> names;  // dotted name: [schema.][package.]function
    std::vector<ExprPtr> args;
    bool distinct = false;
    bool star = false;  // COUNT(*)
    // OVER and WITHIN GROUP are held apart so that the many other nodes stay small.
    std::unique_ptr<Window> over;
    std::unique_ptr<std::vector<OrderItem>> withinGroup;
    const std::string& name() const { return names.back(); }
};

using ExprNode = std::variant<NumberLiteral, StringLiteral, NullLiteral, BindRef, Sysdate, CurrentUser, ColumnRef,
                              Star, Negate, Not, Arith, Concat, Compare, Logical, IsNull, Like, Between, InList,
                              InQuery, Exists, ScalarSubquery, Cast, CaseExpr, FunctionCall>;

struct Expr {
    ExprNode node;
    SourcePos pos;
    size_t begin = 0, end = 0;  // source bytes, for naming unaliased select items
    int height = 1;             // levels of this tree, subqueries included

    template <class T>
    const T* as() const { return std::get_if<T>(&node); }
    template <class T>
    T* as() { return std::get_if<T>(&node); }
    template <class T>
    bool is() const { return std::holds_alternative<T>(node); }
};

struct SelectItem {
    ExprPtr expr;
    std::string alias;      // empty when none
    bool aliasGiven = false;
};

struct FromItem {
    std::string table;  // Oracle object name (dotted, upper-cased); empty for a subquery
    QueryPtr sub;
    std::string alias;  // explicit alias or the object's last name part
    SourcePos pos;
};

// SELECT [DISTINCT] items FROM sources [WHERE] [GROUP BY] [HAVING]
struct SelectBlock {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItem> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

enum class SetOp { UnionAll, Union, Intersect, Minus };

// Queries joined by UNION [ALL], INTERSECT or MINUS: ops[i] stands between
// parts[i] and parts[i + 1].
struct CompoundQuery {
    std::vector<QueryPtr> parts;
    std::vector<SetOp> ops;

    // One operator throughout, and one for which (a op b) op c is
    // a op (b op c): the parts may then be grouped in any way.
    bool regroupable() const {
        for (SetOp op : ops)
            if (op != ops.front() || op == SetOp::Minus) return false;
        return true;
    }
};

struct Query {
    std::variant<SelectBlock, CompoundQuery> body;
    std::vector<OrderItem> orderBy;
    SourcePos pos;
    int height = 1;  // levels, as Expr::height

    const SelectBlock* block() const { return std::get_if<SelectBlock>(&body); }
    SelectBlock* block() { return std::get_if<SelectBlock>(&body); }
    const CompoundQuery* compound() const { return std::get_if<CompoundQuery>(&body); }
    CompoundQuery* compound() { return std::get_if<CompoundQuery>(&body); }
};

struct SelectStmt {
    QueryPtr query;
};

// INSERT INTO table [(columns)] VALUES (values) | query
struct InsertStmt {
    std::string table;
    std::vector<std::string> columns;  // empty: every column of the table
    std::vector<ExprPtr> values;
    QueryPtr query;  // null for VALUES
};

struct Assignment {
    std::string column;
    ExprPtr value;
};

struct UpdateStmt {
    std::string table, alias;
    std::vector<Assignment> sets;
    ExprPtr where;
};

struct DeleteStmt {
    std::string table, alias;
    ExprPtr where;
};

struct ColumnDef {
    std::string name;
    std::string type;  // Oracle type text, e.g. "NUMBER(10,2)"
    bool notNull = false;
    bool primaryKey = false;
    ExprPtr defaultValue;
    SourcePos pos;
};

struct CreateTableStmt {
    std::string name;
    std::vector<ColumnDef> columns;
    std::vector<std::string> primaryKey;  // table constraint
    bool temporary = false;               // global temporary table
};

struct CreateIndexStmt {
    std::string name, table;
    std::vector<std::string> columns;
    bool unique = false;
};

struct CreateViewStmt {
    std::string name;
    std::vector<std::string> columns;  // empty: the query's names
    QueryPtr query;
    bool orReplace = false;
};

enum class DropKind { Table, View, Index };

struct DropStmt {
    DropKind kind = DropKind::Table;
    std::string name;
};

// A procedure called in a block.
struct CallStmt {
    std::string routine;
    std::vector<ExprPtr> args;
};

struct SetRoleStmt {
    std::string role, password;
};

// NULL; in a block.
struct NullStmt {};

using StmtNode = std::variant<SelectStmt, InsertStmt, UpdateStmt, DeleteStmt, CreateTableStmt, CreateIndexStmt,
                              CreateViewStmt, DropStmt, CallStmt, SetRoleStmt, NullStmt>;

struct Stmt {
    StmtNode node;
    SourcePos pos;

    template <class T>
    const T* as() const { return std::get_if<T>(&node); }
    template <class T>
    T* as() { return std::get_if<T>(&node); }
};

// Overloaded lambdas for std::visit.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace sql::detail
