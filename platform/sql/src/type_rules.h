#pragma once
// Rules of Oracle's types that the binder and the printer both follow.
#include "ast.h"
#include "sql/catalog.h"

namespace sql::detail {

// A date moved by a number is a date; two dates subtracted give a number.
inline ColumnType dateStepType(ArithOp op, ColumnType acc, ColumnType b) {
    if (op == ArithOp::Add && (acc == ColumnType::Date || b == ColumnType::Date)) return ColumnType::Date;
    if (op == ArithOp::Subtract && acc == ColumnType::Date && b != ColumnType::Date) return ColumnType::Date;
    return ColumnType::Number;
}

}  // namespace sql::detail
