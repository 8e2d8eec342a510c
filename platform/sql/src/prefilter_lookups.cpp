// Lookups filtered before the joins: see prefilter_lookups.h for the rule and
// why it keeps the result.
#include "prefilter_lookups.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ast_children.h"
#include "block_walk.h"
#include "eager_aggregation_analysis.h"
#include "expr_copy.h"

namespace sql::detail {
namespace {

using eager_aggregation::Sources;

void collectConjuncts(const Expr& e, std::vector<const Expr*>& out) {
    if (const Logical* l = e.as<Logical>(); l && l->op == LogicalOp::And) {
        for (const ExprPtr& term : l->terms) collectConjuncts(*term, out);
        return;
    }
    out.push_back(&e);
}

// Every column of e outside its subqueries.
void forEachColumn(const Expr& e, const std::function<void(const ColumnRef&)>& visit) {
    if (const ColumnRef* c = e.as<ColumnRef>()) visit(*c);
    forEachChild(
        e, [&visit](const Expr& child) { forEachColumn(child, visit); }, [](const Query&) {});
}

void requalify(Expr& e, const std::string& alias) {
    if (ColumnRef* c = e.as<ColumnRef>()) c->names = {alias, c->names.back()};
    forEachChild(
        e, [&alias](Expr& child) { requalify(child, alias); }, [](Query&) {});
}

class BlockPrefilter {
public:
    BlockPrefilter(Query& q, SelectBlock& b, const Catalog& catalog, const BindTypes& binds)
        : q_(q), b_(b), sources_(b, catalog), binds_(binds) {}

    void apply() {
        std::vector<ExprPtr> added = probes([](int) { return true; }, false);
        if (added.empty()) return;
        added.insert(added.begin(), std::move(b_.where));
        b_.where = conjunction(std::move(added));
    }

    // The conditions "+a.x IN (SELECT k FROM b ...)" for the lookups b of the
    // ranged sources a that forA accepts, through each b's first key join;
    // of lookups with a flag test, and with switched also of lookups with a
    // test that a bind switches.
    std::vector<ExprPtr> probes(const std::function<bool(int)>& forA, bool switched) const {
        if (!b_.where || b_.from.size() < 2) return {};
        std::vector<const Expr*> conjuncts;
        collectConjuncts(*b_.where, conjuncts);
        const size_t n = b_.from.size();
        std::vector<bool> optional(n), ranged(n), chosen(n);
        std::vector<std::vector<const Expr*>> tests(n);
        for (const Expr* c : conjuncts) {
            forEachColumn(*c, [&](const ColumnRef& col) {
                if (const int from = sources_.find(col); col.outerMark && from >= 0) optional[from] = true;
            });
            if (const int from = testedSource(*c); from >= 0) {
                tests[static_cast<size_t>(from)].push_back(c);
                if (isFlagTest(*c) || (switched && switchedByBind(*c))) chosen[static_cast<size_t>(from)] = true;
            }
            if (const int from = rangedSource(*c); from >= 0) ranged[static_cast<size_t>(from)] = true;
        }
        std::vector<ExprPtr> added;
        std::set<int> filtered;
        for (const Expr* c : conjuncts) {
            const Compare* eq = c->as<Compare>();
            if (!eq || eq->op != CompareOp::Equal) continue;
            for (const auto& [from, to] : {std::pair{eq->left.get(), eq->right.get()}, {eq->right.get(), eq->left.get()}}) {
                const ColumnRef* x = from->as<ColumnRef>();
                const ColumnRef* k = to->as<ColumnRef>();
                if (!x || !k || x->outerMark || k->outerMark) continue;
                const int a = sources_.find(*x), b = sources_.find(*k);
                if (a < 0 || b < 0 || a == b || filtered.count(b) || !forA(a)) continue;
                const size_t ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
                if (optional[ia] || optional[ib] || !ranged[ia] || ranged[ib] || !chosen[ib]) continue;
                if (!sources_.isKeyAlone(b, k->names.back())) continue;
                const auto typeA = columnType(a, x->names.back()), typeB = columnType(b, k->names.back());
                if (!typeA || typeA != typeB) continue;
                added.push_back(prefilter(*from, *x, ib, k->names.back(), tests[ib]));
                filtered.insert(b);
            }
        }
        return added;
    }

private:
    std::optional<ColumnType> columnType(int from, const std::string& name) const {
        const auto column = sources_.catalogColumn(from, name);
        if (!column || column->type == ColumnType::Unknown) return std::nullopt;
        return column->type;
    }

    // A literal of the column's own type: the comparison converts nothing.
    bool literalOfType(const Expr& e, ColumnType type) const {
        if (e.is<NumberLiteral>()) return type == ColumnType::Number;
        if (const StringLiteral* s = e.as<StringLiteral>()) return type == ColumnType::Text && !s->text.empty();
        return false;
    }

    // The table a test is on: "column = literal" or "column IN (literals)",
    // or an AND or OR of such tests on that one table and of comparisons of
    // a bind with a text; -1 for any other condition.
    int testedSource(const Expr& c) const {
        const std::optional<int> on = testOn(c);
        return on ? *on : -1;
    }
    // The table of a test, -1 for a test that names no table (a bind compared
    // with a text); none for a condition that is no test.
    std::optional<int> testOn(const Expr& c) const {
        if (const Logical* l = c.as<Logical>()) {
            int on = -1;
            for (const ExprPtr& term : l->terms) {
                const std::optional<int> s = testOn(*term);
                if (!s || (*s >= 0 && on >= 0 && *s != on)) return std::nullopt;
                if (*s >= 0) on = *s;
            }
            return on;
        }
        if (bindComparedWithText(c)) return -1;
        const int from = columnTest(c);
        return from >= 0 ? std::optional<int>(from) : std::nullopt;
    }

    // ":b = 'text'" or ":b <> 'text'": the bind takes the text's type, unless
    // the caller binds a date, so the comparison converts nothing and holds
    // or not alike on every row.
    bool bindComparedWithText(const Expr& c) const {
        const Compare* cmp = c.as<Compare>();
        if (!cmp || (cmp->op != CompareOp::Equal && cmp->op != CompareOp::NotEqual)) return false;
        const BindRef* bind = cmp->left->as<BindRef>();
        const StringLiteral* text = cmp->right->as<StringLiteral>();
        if (!bind) {
            bind = cmp->right->as<BindRef>();
            text = cmp->left->as<StringLiteral>();
        }
        if (!bind || !text || text->text.empty()) return false;
        const auto type = binds_.find(bind->name);
        return type == binds_.end() || type->second != ColumnType::Date;
    }

    // The table a test "column = literal" or "column IN (literals)" is on;
    // -1 for any other condition.
    int columnTest(const Expr& c) const {
        const ColumnRef* col = nullptr;
        std::vector<const Expr*> literals;
        if (const Compare* eq = c.as<Compare>(); eq && eq->op == CompareOp::Equal) {
            col = eq->left->as<ColumnRef>();
            literals = {eq->right.get()};
            if (!col) {
                col = eq->right->as<ColumnRef>();
                literals = {eq->left.get()};
            }
        } else if (const InList* in = c.as<InList>(); in && !in->negated) {
            col = in->value->as<ColumnRef>();
            for (const ExprPtr& item : in->items) literals.push_back(item.get());
        }
        if (!col || col->outerMark) return -1;
        const int from = sources_.find(*col);
        if (from < 0) return -1;
        const auto type = columnType(from, col->names.back());
        if (!type) return -1;
        for (const Expr* literal : literals)
            if (!literalOfType(*literal, *type)) return -1;
        return from;
    }

    // A test with a bind compared with a text inside: which rows it keeps
    // depends on the run.
    bool switchedByBind(const Expr& c) const {
        if (bindComparedWithText(c)) return true;
        const Logical* l = c.as<Logical>();
        if (!l) return false;
        for (const ExprPtr& term : l->terms)
            if (switchedByBind(*term)) return true;
        return false;
    }

    // "column = 0" or "column = 1".
    static bool isFlagTest(const Expr& c) {
        const Compare* eq = c.as<Compare>();
        if (!eq) return false;
        const NumberLiteral* n = eq->right->as<NumberLiteral>();
        if (!n) n = eq->left->as<NumberLiteral>();
        return n && (n->text == "0" || n->text == "1");
    }

    // The table a range condition reads; -1 for any other condition.
    int rangedSource(const Expr& c) const {
        const ColumnRef* col = eager_aggregation::rangedColumn(c);
        return col ? sources_.find(*col) : -1;
    }

    // "+x IN (SELECT k FROM table alias WHERE tests)".
    ExprPtr prefilter(const Expr& at, const ColumnRef& x, size_t lookup, const std::string& key,
                      const std::vector<const Expr*>& tests) const {
        const std::string alias = "lookup_keys";
        auto sub = std::make_unique<Query>();
        sub->pos = q_.pos;
        SelectBlock& s = sub->body.emplace<SelectBlock>();
        s.from.push_back(FromItem{b_.from[lookup].table, nullptr, alias, b_.from[lookup].pos});
        s.items.push_back({columnExpr({alias, key}, at), "K", true});
        std::vector<ExprPtr> conditions;
        for (const Expr* test : tests) {
            conditions.push_back(copyExpr(*test));
            requalify(*conditions.back(), alias);
        }
        s.where = conjunction(std::move(conditions));
        sub->height = s.where->height + 1;
        auto in = std::make_unique<Expr>();
        in->pos = at.pos;
        in->height = sub->height + 1;
        in->node = InQuery{columnExpr(x.names, at), std::move(sub), false, true};
        return in;
    }

    Query& q_;
    SelectBlock& b_;
    Sources sources_;
    const BindTypes& binds_;
};

}  // namespace

void prefilterLookups(Stmt& stmt, const Catalog& catalog, const BindTypes& binds) {
    if (SelectStmt* select = stmt.as<SelectStmt>())
        forEachBlockInnermostFirst(*select->query, [&catalog, &binds](Query& q, SelectBlock& b) {
            BlockPrefilter(q, b, catalog, binds).apply();
        });
}

std::vector<ExprPtr> lookupProbes(Query& q, SelectBlock& b, const Catalog& catalog, const BindTypes& binds, int a) {
    return BlockPrefilter(q, b, catalog, binds).probes([a](int from) { return from == a; }, true);
}

}  // namespace sql::detail
