#pragma once
// What the binder works out about one statement, for the printer to spell:
// the Oracle type of every value, the sources, "(+)" joins and output columns
// of every query, the columns DML writes to and the catalog changes of DDL.
// Entries point at the statement's tree, which must outlive them.
#include <functional>
#include <memory_resource>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ast.h"
#include "outer_join.h"
#include "scope.h"
#include "sql/catalog.h"

namespace sql::detail {

using CatalogChange = std::function<void(Catalog&)>;

struct ValueType {
    ColumnType type = ColumnType::Unknown;
    // The value may be a NUMBER of more than 15 digits in the runtime's
    // decimal form (a BLOB, see runtime_support.h): right for the runtime's
    // functions, wrong for the engine's comparisons, sorting and storage.
    bool decimal = false;
};

struct ExprBinding {
    ValueType value;
    bool routine = false;  // a dotted name that calls a package function without arguments
    bool underflow = false;  // a number literal below NUMBER's smallest magnitude: Oracle reads 0
    bool numberBound = false;  // a bind the caller binds as a number or NULL (BindTypes)
    // A CASE or DECODE that constants decide (constant_choices.h): the branch
    // it takes on every row, null for none (its value is NULL).
    bool decided = false;
    const Expr* chosen = nullptr;
};

struct QueryBinding {
    Scope scope;   // a block's sources in FROM order (parent: only while binding)
    JoinPlan plan; // a block's "(+)" joins
    // The columns as the query's reader gets them. With engineResults the
    // rows go to the engine or the caller (a statement's result, IN, a view,
    // INSERT) and no column is left in the decimal form; an inline view or a
    // scalar subquery keeps it.
    std::vector<ResultColumn> columns;
    bool known = true;  // false: "*" over an object the catalog does not know
    bool engineResults = false;
};

struct StatementBinding {
    // INSERT and UPDATE: the column each value is written to, in the order of
    // the values; none for a table the catalog does not know. Empty for
    // INSERT ... SELECT whose rows are taken as they come.
    std::vector<std::optional<CatalogColumn>> targets;
    // INSERT: the columns written, the table's own when the text lists none.
    std::vector<std::string> insertColumns;
    // CREATE INDEX on, DROP TABLE of a global temporary table.
    bool temporaryTable = false;
    // Applied by the caller once the whole text has translated.
    std::vector<CatalogChange> catalogChanges;
};

class Bindings {
public:
    Bindings() { exprs_.reserve(1024); }

    ExprBinding& operator[](const Expr& e) { return exprs_[&e]; }
    const ExprBinding& operator[](const Expr& e) const { return exprs_.at(&e); }
    QueryBinding& operator[](const Query& q) { return queries_[&q]; }
    const QueryBinding& operator[](const Query& q) const { return queries_.at(&q); }

    StatementBinding statement;

private:
    // Entries live as long as the statement's translation: taken from one
    // arena, as the binder makes one for every node.
    std::pmr::monotonic_buffer_resource arena_;
    std::pmr::unordered_map<const Expr*, ExprBinding> exprs_{&arena_};
    std::unordered_map<const Query*, QueryBinding> queries_;
};

}  // namespace sql::detail
