// Copies of expression trees: see expr_copy.h.
#include "expr_copy.h"

#include <algorithm>
#include <type_traits>

#include "ast_children.h"
#include "sql/translator.h"

namespace sql::detail {
namespace {

// Copies one tree; `ok` turns false at the first subquery.
class Copier {
public:
    bool ok = true;

    ExprPtr expr(const Expr& e) {
        auto out = std::make_unique<Expr>();
        out->pos = e.pos;
        out->begin = e.begin;
        out->end = e.end;
        out->height = e.height;
        out->node = std::visit([this](const auto& n) { return ExprNode(node(n)); }, e.node);
        return out;
    }

private:
    ExprPtr maybe(const ExprPtr& e) { return e ? expr(*e) : nullptr; }

    std::vector<ExprPtr> list(const std::vector<ExprPtr>& items) {
        std::vector<ExprPtr> out;
        for (const ExprPtr& x : items) out.push_back(expr(*x));
        return out;
    }

    std::vector<OrderItem> order(const std::vector<OrderItem>& items) {
        std::vector<OrderItem> out;
        for (const OrderItem& o : items) out.push_back({expr(*o.expr), o.descending, o.nulls});
        return out;
    }

    template <class T>
    T node(const T& n) {
        if constexpr (std::is_same_v<T, Negate> || std::is_same_v<T, Not>) {
            return T{expr(*n.operand)};
        } else if constexpr (std::is_same_v<T, Arith>) {
            return Arith{list(n.operands), n.ops};
        } else if constexpr (std::is_same_v<T, Concat>) {
            return Concat{list(n.pieces)};
        } else if constexpr (std::is_same_v<T, Compare>) {
            return Compare{n.op, expr(*n.left), expr(*n.right)};
        } else if constexpr (std::is_same_v<T, Logical>) {
            return Logical{n.op, list(n.terms)};
        } else if constexpr (std::is_same_v<T, IsNull>) {
            return IsNull{expr(*n.value), n.negated};
        } else if constexpr (std::is_same_v<T, Like>) {
            return Like{expr(*n.value), expr(*n.pattern), maybe(n.escape), n.negated};
        } else if constexpr (std::is_same_v<T, Between>) {
            return Between{expr(*n.value), expr(*n.low), expr(*n.high), n.negated};
        } else if constexpr (std::is_same_v<T, InList>) {
            return InList{expr(*n.value), list(n.items), n.negated};
        } else if constexpr (std::is_same_v<T, InQuery> || std::is_same_v<T, Exists> ||
                             std::is_same_v<T, ScalarSubquery>) {
            ok = false;
            return T{};
        } else if constexpr (std::is_same_v<T, Cast>) {
            return Cast{expr(*n.value), n.type};
        } else if constexpr (std::is_same_v<T, CaseExpr>) {
            CaseExpr out{maybe(n.operand), {}, maybe(n.otherwise)};
            for (const CaseWhen& w : n.whens) out.whens.push_back({expr(*w.when), expr(*w.then)});
            return out;
        } else if constexpr (std::is_same_v<T, FunctionCall>) {
            FunctionCall out{n.names, list(n.args), n.distinct, n.star, nullptr, nullptr};
            if (n.over) out.over = std::make_unique<Window>(Window{list(n.over->partition), order(n.over->order)});
            if (n.withinGroup) out.withinGroup = std::make_unique<std::vector<OrderItem>>(order(*n.withinGroup));
            return out;
        } else {
            return n;  // leaves: literals, binds, names
        }
    }
};

}  // namespace

ExprPtr copyExpr(const Expr& e) {
    Copier copier;
    ExprPtr out = copier.expr(e);
    return copier.ok ? std::move(out) : nullptr;
}

bool remeasure(Expr& e) {
    int h = 0;
    bool fits = true;
    forEachChild(
        e,
        [&](Expr& child) {
            fits = remeasure(child) && fits;
            h = std::max(h, child.height);
        },
        [&h](Query& sub) { h = std::max(h, sub.height); });
    e.height = h + 1;
    return fits && e.height <= kMaxNestingDepth;
}

ExprPtr columnExpr(std::vector<std::string> names, const Expr& at) {
    auto e = std::make_unique<Expr>();
    ColumnRef column;
    column.names = std::move(names);
    e->node = std::move(column);
    e->pos = at.pos;
    e->begin = at.begin;
    e->end = at.end;
    return e;
}

ExprPtr conjunction(std::vector<ExprPtr> parts) {
    if (parts.empty()) return nullptr;
    if (parts.size() == 1) return std::move(parts[0]);
    auto e = std::make_unique<Expr>();
    e->pos = parts[0]->pos;
    for (const ExprPtr& p : parts) e->height = std::max(e->height, p->height + 1);
    e->node = Logical{LogicalOp::And, std::move(parts)};
    return e;
}

}  // namespace sql::detail
