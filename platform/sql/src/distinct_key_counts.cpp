// COUNT(DISTINCT k) over a key: see distinct_key_counts.h for the rule and
// why it keeps the counts. Anything the block's text leaves in doubt (a name
// that cannot be resolved, a source that is no table) keeps DISTINCT.
#include "distinct_key_counts.h"

#include <optional>
#include <string>
#include <vector>

#include "ast_children.h"
#include "block_walk.h"
#include "eager_aggregation_analysis.h"

namespace sql::detail {
namespace {

using eager_aggregation::Sources;

// COUNT(DISTINCT column) of the block itself; null otherwise.
FunctionCall* distinctColumnCount(Expr& e) {
    FunctionCall* f = e.as<FunctionCall>();
    if (!f || f->over || !f->distinct || f->names.size() != 1 || f->name() != "COUNT" || f->args.size() != 1)
        return nullptr;
    return f->args[0]->is<ColumnRef>() ? f : nullptr;
}

class BlockCounts {
public:
    BlockCounts(Query& q, SelectBlock& b, const Catalog& catalog)
        : q_(q), b_(b), sources_(b, catalog) {}

    void apply() {
        for (SelectItem& item : b_.items) collect(*item.expr);
        if (b_.having) collect(*b_.having);
        for (OrderItem& o : q_.orderBy) collect(*o.expr);
        if (counts_.empty()) return;
        if (b_.where) split(*b_.where);
        for (FunctionCall* count : counts_) {
            const ColumnRef& column = *count->args[0]->as<ColumnRef>();
            const int from = sources_.find(column);
            if (from >= 0 && sources_.isKeyAlone(from, column.names.back()) && reachesEverySource(from)) count->distinct = false;
        }
    }

private:
    // Aggregates of this block; subqueries count their own rows.
    void collect(Expr& e) {
        if (FunctionCall* f = distinctColumnCount(e)) counts_.push_back(f);
        forEachChild(e, [this](Expr& child) { collect(child); }, [](Query&) {});
    }

    void split(Expr& e) {
        Logical* logical = e.as<Logical>();
        if (logical && logical->op == LogicalOp::And) {
            for (ExprPtr& term : logical->terms) split(*term);
        } else if (const Compare* eq = e.as<Compare>(); eq && eq->op == CompareOp::Equal) {
            const ColumnRef* left = eq->left->as<ColumnRef>();
            const ColumnRef* right = eq->right->as<ColumnRef>();
            if (left && right) equalities_.push_back({left, right});
        }
    }

    // "t.u = x.v" or "x.v = t.u" with x reached, as the header asks.
    bool tied(int t, const std::string& u, const std::vector<bool>& reached) const {
        const std::optional<CatalogColumn> key = sources_.catalogColumn(t, u);
        if (!key || !key->binary || key->type == ColumnType::Unknown) return false;
        for (const auto& [a, b] : equalities_)
            for (const auto& [keySide, otherSide] : {std::pair{a, b}, std::pair{b, a}}) {
                if (sources_.find(*keySide) != t || keySide->names.back() != u || otherSide->outerMark) continue;
                const int x = sources_.find(*otherSide);
                if (x < 0 || x == t || !reached[static_cast<size_t>(x)]) continue;
                const std::optional<CatalogColumn> other = sources_.catalogColumn(x, otherSide->names.back());
                if (other && other->binary && other->type == key->type) return true;
            }
        return false;
    }

    bool reachesEverySource(int s) const {
        std::vector<bool> reached(b_.from.size(), false);
        reached[static_cast<size_t>(s)] = true;
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t t = 0; t < b_.from.size(); ++t) {
                if (reached[t]) continue;
                for (const UniqueKey& key : sources_.uniqueKeys(static_cast<int>(t))) {
                    bool all = true;
                    for (const std::string& u : key.columns) all = all && tied(static_cast<int>(t), u, reached);
                    if (!all) continue;
                    reached[t] = grew = true;
                    break;
                }
            }
        }
        for (bool r : reached)
            if (!r) return false;
        return true;
    }

    Query& q_;
    SelectBlock& b_;
    Sources sources_;
    std::vector<FunctionCall*> counts_;
    std::vector<std::pair<const ColumnRef*, const ColumnRef*>> equalities_;
};

}  // namespace

void countDistinctKeysPlainly(Stmt& stmt, const Catalog& catalog) {
    if (SelectStmt* select = stmt.as<SelectStmt>())
        forEachBlockInnermostFirst(*select->query,
                                   [&catalog](Query& q, SelectBlock& b) { BlockCounts(q, b, catalog).apply(); });
}

}  // namespace sql::detail
