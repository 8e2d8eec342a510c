#pragma once
// Syntax tree of the supported Oracle subset.
#include <memory>
#include <string>
#include <vector>

#include "sql/translation_error.h"

namespace sql::detail {

struct Query;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

enum class ExprKind {
    Number, String, Null, Bind,
    Column,     // names: qualifiers then column; outerMark for "(+)"
    Star,       // names: optional qualifier
    Negate,     // args[0]
    Arith,      // args[0] op1 args[1] op2 ...; text the operators in order ("+-", "*/")
    Concat,     // args
    Compare,    // text "=", "<>", "<", ">", "<=", ">="
    And, Or,    // args: two or more conditions
    Not,
    IsNull,     // negated for IS NOT NULL
    Like,       // args[0] LIKE args[1] [ESCAPE args[2]]; negated
    Between,    // args[0] BETWEEN args[1] AND args[2]; negated
    InList,     // args[0] IN (args[1..]); negated
    InQuery,    // args[0] IN (query); negated
    Exists,     // query
    Subquery,   // scalar subquery
    Cast,       // CAST(args[0] AS text), text the declared type
    Case,       // hasOperand: args[0] operand; then WHEN/THEN pairs; hasElse: last
    Func,       // names: dotted function name; args; distinct; starArg; over; withinGroup
    Sysdate, User,
};

// Oracle's default puts NULLs last ascending and first descending.
enum class NullsOrder { Default, First, Last };

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    NullsOrder nulls = NullsOrder::Default;
};

enum class SetOp { UnionAll, Union, Intersect, Minus };

enum class DropKind { Table, View, Index };

struct Window {
    std::vector<ExprPtr> partition;
    std::vector<OrderItem> order;
};

struct Expr {
    ExprKind kind = ExprKind::Null;
    SourcePos pos;
    size_t begin = 0, end = 0;  // source bytes, for naming unaliased select items
    std::string text;
    std::vector<std::string> names;
    std::vector<ExprPtr> args;
    QueryPtr query;
    std::unique_ptr<Window> over;
    // LISTAGG(...) WITHIN GROUP (ORDER BY ...); held apart, as OVER is, so that
    // the many other nodes stay small.
    std::unique_ptr<std::vector<OrderItem>> withinGroup;
    bool outerMark = false;
    bool negated = false;
    bool distinct = false;
    bool starArg = false;
    bool hasOperand = false;
    bool hasElse = false;
    bool lastQuoted = false;  // Column: the column name was a quoted identifier
    int height = 1;           // levels of this tree, subqueries included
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

struct Query {
    SourcePos pos;
    // A compound query has parts joined by ops (ops[i] between parts[i] and
    // parts[i + 1]) and only orderBy of the fields below.
    std::vector<QueryPtr> parts;
    std::vector<SetOp> ops;
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItem> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::vector<OrderItem> orderBy;
    int height = 1;  // levels, as Expr::height
    bool isCompound() const { return !parts.empty(); }
};

struct ColumnDef {
    std::string name;
    std::string type;  // Oracle type text, e.g. "NUMBER(10,2)"
    bool notNull = false;
    bool primaryKey = false;
    ExprPtr defaultValue;
    SourcePos pos;
};

enum class StmtKind {
    Select, Insert, Update, Delete, CreateTable, CreateIndex, CreateView, Drop, Call, SetRole, Null,
};

struct Stmt {
    StmtKind kind = StmtKind::Null;
    SourcePos pos;
    QueryPtr query;               // Select, CreateView, Insert ... SELECT
    std::string object;           // target table / created object / called routine
    std::string alias;            // Update, Delete
    std::vector<std::string> columns;  // Insert column list, CreateView column list, index columns
    std::vector<std::vector<ExprPtr>> rows;  // Insert VALUES
    std::vector<std::pair<std::string, ExprPtr>> sets;  // Update
    ExprPtr where;
    std::vector<ColumnDef> columnDefs;  // CreateTable
    std::vector<std::string> primaryKey;
    bool temporary = false;       // global temporary table
    bool unique = false;          // unique index
    bool orReplace = false;
    std::string indexTable;       // CreateIndex
    DropKind dropKind = DropKind::Table;
    std::vector<ExprPtr> callArgs;  // Call
    std::string role, password;   // SetRole
};

// A text is one statement or an anonymous block of statements.
std::vector<Stmt> parseOracle(const std::string& text);

}  // namespace sql::detail
