#pragma once
// Rules of Oracle's types that the binder and the printer both follow.
#include <string>

#include "ast.h"
#include "sql/catalog.h"

namespace sql::detail {

// A date moved by a number is a date; two dates subtracted give a number.
inline ColumnType dateStepType(ArithOp op, ColumnType acc, ColumnType b) {
    if (op == ArithOp::Add && (acc == ColumnType::Date || b == ColumnType::Date)) return ColumnType::Date;
    if (op == ArithOp::Subtract && acc == ColumnType::Date && b != ColumnType::Date) return ColumnType::Date;
    return ColumnType::Number;
}

// Up to 15 significant digits the engine's double holds a literal.
inline bool needsExactDecimal(const std::string& literal) {
    size_t digits = 0;
    for (char c : literal) {
        if (c == 'e' || c == 'E') break;
        digits += c >= '0' && c <= '9';
    }
    return digits > 15;
}

}  // namespace sql::detail
