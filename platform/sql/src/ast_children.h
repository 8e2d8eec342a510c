#pragma once
// The direct children of an expression node, for the walks that treat every
// kind alike (tree height, outer-join marks, plan rewrites). Works on const
// and mutable trees.
#include <type_traits>

#include "ast.h"

namespace sql::detail {

// Calls onExpr for each direct sub-expression of e in source order (window
// and WITHIN GROUP keys last) and onQuery for each subquery of e.
template <class E, class OnExpr, class OnQuery>
void forEachChild(E& e, OnExpr&& onExpr, OnQuery&& onQuery) {
    static_assert(std::is_same_v<std::remove_const_t<E>, Expr>);
    auto each = [&onExpr](auto& list) {
        for (auto& x : list) onExpr(*x);
    };
    auto orderKeys = [&onExpr](auto& items) {
        for (auto& o : items) onExpr(*o.expr);
    };
    std::visit(
        [&](auto& n) {
            using T = std::remove_const_t<std::remove_reference_t<decltype(n)>>;
            if constexpr (std::is_same_v<T, Negate> || std::is_same_v<T, Not>) {
                onExpr(*n.operand);
            } else if constexpr (std::is_same_v<T, Arith>) {
                each(n.operands);
            } else if constexpr (std::is_same_v<T, Concat>) {
                each(n.pieces);
            } else if constexpr (std::is_same_v<T, Compare>) {
                onExpr(*n.left);
                onExpr(*n.right);
            } else if constexpr (std::is_same_v<T, Logical>) {
                each(n.terms);
            } else if constexpr (std::is_same_v<T, IsNull>) {
                onExpr(*n.value);
            } else if constexpr (std::is_same_v<T, Like>) {
                onExpr(*n.value);
                onExpr(*n.pattern);
                if (n.escape) onExpr(*n.escape);
            } else if constexpr (std::is_same_v<T, Between>) {
                onExpr(*n.value);
                onExpr(*n.low);
                onExpr(*n.high);
            } else if constexpr (std::is_same_v<T, InList>) {
                onExpr(*n.value);
                each(n.items);
            } else if constexpr (std::is_same_v<T, InQuery>) {
                onExpr(*n.value);
                onQuery(*n.query);
            } else if constexpr (std::is_same_v<T, Exists> || std::is_same_v<T, ScalarSubquery>) {
                onQuery(*n.query);
            } else if constexpr (std::is_same_v<T, Cast>) {
                onExpr(*n.value);
            } else if constexpr (std::is_same_v<T, CaseExpr>) {
                if (n.operand) onExpr(*n.operand);
                for (auto& w : n.whens) {
                    onExpr(*w.when);
                    onExpr(*w.then);
                }
                if (n.otherwise) onExpr(*n.otherwise);
            } else if constexpr (std::is_same_v<T, FunctionCall>) {
                each(n.args);
                if (n.over) {
                    each(n.over->partition);
                    orderKeys(n.over->order);
                }
                if (n.withinGroup) orderKeys(*n.withinGroup);
            }
        },
        e.node);
}

}  // namespace sql::detail
