// Aggregation before a join: see eager_aggregation.h for the rule and why it
// keeps the result. This file rebuilds the blocks where the analysis
// (eager_aggregation_analysis.h) finds that it holds; anything it cannot
// resolve leaves the block as it stands.
#include "eager_aggregation.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "block_walk.h"
#include "eager_aggregation_analysis.h"
#include "expr_copy.h"
#include "prefilter_lookups.h"

namespace sql::detail {
namespace {

using eager_aggregation::Analysis;
using eager_aggregation::Ref;

// The aggregate that combines the partial results of f.
std::string combining(const FunctionCall& f) {
    const std::string& n = f.name();
    if (n == "MIN" || n == "MAX") return n;
    return f.distinct ? "MAX" : "SUM";
}

// Which sources the partial block takes: those the aggregates read and
// what joins them on columns that are not pinned (Joined), or the one
// ranged table the aggregates sum (RangedTable).
enum class Grouping { Joined, RangedTable };

class BlockRewrite {
public:
    BlockRewrite(Query& q, SelectBlock& b, const Catalog& catalog, const BindTypes& binds, Grouping grouping)
        : q_(q), b_(b), catalog_(catalog), binds_(binds), grouping_(grouping), a_(q, b, catalog) {}

    // Whether the block was rewritten; partial() is then its new partial block.
    bool apply() {
        if (b_.groupBy.empty() || b_.having || b_.from.size() < 2) return false;
        a_.run();
        if (!a_.ok || a_.aggregates.empty()) return false;
        for (const Expr* agg : a_.aggregates) strict_ = strict_ || agg->as<FunctionCall>()->distinct;
        findKeys();
        if (!strict_) findColumnsEqualToKeys();
        if (!growAggregatedSide()) return false;
        if (strict_)
            for (const Ref& r : a_.outsideRefs)
                if (aggregated_.count(r.from) && !isKey(r)) return false;
        if (!usesAnyKey()) return false;
        // Measured on the report's queries: grouping on columns that are not
        // bare GROUP BY columns pays when it saves joins to two sources or
        // more, not the lookups in one.
        if (groupsOnOtherColumns() && b_.from.size() - aggregated_.size() < 2) return false;  // grouped without keys, the partial block would give a row when empty
        rebuild();
        return true;
    }
    Query& partial() const { return *partial_; }

private:
    // Bare GROUP BY columns: the only columns of the aggregated side that the
    // rest of the block may use.
    void findKeys() {
        for (const ExprPtr& g : b_.groupBy)
            if (const ColumnRef* column = g->as<ColumnRef>()) {
                const int from = a_.sourceOf(*column);
                if (from >= 0) keys_.insert({from, column->names.back()});
            }
    }
    bool isKey(const Ref& r) const { return keys_.count({r.from, r.col->names.back()}) > 0; }
    // A key, or a column that an inner equality ties to a key of another source.
    bool pinned(const Ref& r) const {
        return isKey(r) || equalToKeys_.count({r.from, r.col->names.back()}) > 0;
    }

    // "x = k" and "x + 0 = k", k a key of another source, neither side
    // optional: every row of a final group has the value of k in x.
    void findColumnsEqualToKeys() {
        for (const auto& [x, y] : columnEqualities()) {
            if (x->col->outerMark || y->col->outerMark) continue;
            for (const auto& [key, other] : {std::pair{x, y}, std::pair{y, x}})
                if (isKey(*key)) equalToKeys_.insert({other->from, other->col->names.back()});
        }
    }
    // The conditions "x = y" between columns of two sources, either side
    // perhaps written "column + 0".
    std::vector<std::pair<const Ref*, const Ref*>> columnEqualities() const {
        std::vector<std::pair<const Ref*, const Ref*>> equalities;
        for (size_t i = 0; i < a_.conjuncts.size(); ++i) {
            const std::vector<Ref>& refs = a_.conjunctRefs[i];
            const Compare* eq = (*a_.conjuncts[i])->as<Compare>();
            if (!eq || eq->op != CompareOp::Equal || refs.size() != 2 || refs[0].from == refs[1].from) continue;
            if (bareColumn(*eq->left) && bareColumn(*eq->right)) equalities.emplace_back(&refs[0], &refs[1]);
        }
        return equalities;
    }
    // A column, or a column plus the number 0 (the texts' way of keeping an index unused).
    static bool bareColumn(const Expr& e) {
        if (e.is<ColumnRef>()) return true;
        const Arith* a = e.as<Arith>();
        if (!a || a->operands.size() != 2 || a->ops[0] != ArithOp::Add) return false;
        const NumberLiteral* zero = a->operands[1]->as<NumberLiteral>();
        return a->operands[0]->is<ColumnRef>() && zero && zero->text == "0";
    }

    // Starts from the sources the aggregates read and takes in every source
    // joined to them by a condition that makes them the optional side of an
    // outer join, or on a column that is not pinned to a key. A table summed
    // alone and read by a range of its own is grouped on its joining columns
    // instead: it takes in a source only through an outer join or a column
    // that alone is a unique key of the table (each row a group of its own).
    bool growAggregatedSide() {
        if (grouping_ == Grouping::RangedTable) {
            rangedTable_ = rangedTableSummedAlone();
            if (rangedTable_ < 0) return false;
            aggregated_.insert(rangedTable_);
        } else {
            for (const Ref& r : a_.aggregateRefs) aggregated_.insert(r.from);
        }
        if (aggregated_.empty()) return false;
        for (bool grew = true; grew;) {
            grew = false;
            for (const std::vector<Ref>& refs : a_.conjunctRefs) {
                if (side(refs) != Side::Both) continue;
                for (const Ref& r : refs)
                    if (aggregated_.count(r.from) && (r.col->outerMark || (!pinned(r) && takesInThrough(r)))) {
                        for (const Ref& other : refs) aggregated_.insert(other.from);
                        grew = true;
                        break;
                    }
            }
        }
        if (grouping_ == Grouping::RangedTable && !leaveMinMaxOfOtherSources()) return false;
        return aggregated_.size() < b_.from.size();
    }
    bool takesInThrough(const Ref& r) const { return grouping_ == Grouping::Joined || tellsRowsApart(r); }
    bool tellsRowsApart(const Ref& r) const { return a_.isKeyAlone(r.from, r.col->names.back()); }

    std::vector<Ref> refsOf(size_t aggregate) const {
        const size_t begin = aggregate == 0 ? 0 : a_.aggregateRefsEnd[aggregate - 1];
        return {a_.aggregateRefs.begin() + static_cast<std::ptrdiff_t>(begin),
                a_.aggregateRefs.begin() + static_cast<std::ptrdiff_t>(a_.aggregateRefsEnd[aggregate])};
    }
    bool minOrMax(size_t aggregate) const {
        const std::string& n = a_.aggregates[aggregate]->as<FunctionCall>()->name();
        return n == "MIN" || n == "MAX";
    }

    // The one table the aggregates read, when the block reads it by a range
    // of its own (a range condition on its column that names no other
    // source) and no aggregate is DISTINCT. A MIN or MAX of other sources'
    // columns does not count; one that reads the table and others does not
    // qualify. -1 otherwise.
    int rangedTableSummedAlone() const {
        if (strict_) return -1;
        int table = -1;
        for (size_t i = 0; i < a_.aggregates.size(); ++i)
            if (!minOrMax(i))
                for (const Ref& r : refsOf(i)) {
                    if (table >= 0 && r.from != table) return -1;
                    table = r.from;
                }
        if (table < 0) return -1;
        for (size_t i = 0; i < a_.aggregates.size(); ++i) {
            if (!minOrMax(i)) continue;
            bool reads = false, others = false;
            for (const Ref& r : refsOf(i)) (r.from == table ? reads : others) = true;
            if (reads && others) return -1;
        }
        for (size_t i = 0; i < a_.conjuncts.size(); ++i) {
            const ColumnRef* col = eager_aggregation::rangedColumn(**a_.conjuncts[i]);
            if (!col || a_.sourceOf(*col) != table) continue;
            bool alone = true;
            for (const Ref& r : a_.conjunctRefs[i]) alone = alone && r.from == table;
            if (alone) return table;
        }
        return -1;
    }

    // A MIN or MAX of columns outside the aggregated side stays in the block:
    // each final group meets the same rows of the other sources with or
    // without the grouping before, only a different number of times, which
    // MIN and MAX do not see. One that reads both sides cannot be split.
    bool leaveMinMaxOfOtherSources() {
        for (size_t i = 0; i < a_.aggregates.size(); ++i) {
            if (!minOrMax(i)) continue;
            bool in = false, out = false;
            for (const Ref& r : refsOf(i)) (aggregated_.count(r.from) ? in : out) = true;
            if (in && out) return false;
            if (out) staying_.insert(i);
        }
        return true;
    }

    enum class Side { Aggregated, Other, Both };
    Side side(const std::vector<Ref>& refs) const {
        bool in = false, out = false;
        for (const Ref& r : refs) (aggregated_.count(r.from) ? in : out) = true;
        if (in && out) return Side::Both;
        return out ? Side::Other : Side::Aggregated;
    }

    // Some column of the aggregated side that the rest of the block uses is
    // not a bare GROUP BY column.
    bool groupsOnOtherColumns() const {
        for (const Ref& r : a_.outsideRefs)
            if (aggregated_.count(r.from) && !isKey(r)) return true;
        for (const std::vector<Ref>& refs : a_.conjunctRefs)
            if (side(refs) == Side::Both)
                for (const Ref& r : refs)
                    if (aggregated_.count(r.from) && !isKey(r)) return true;
        return false;
    }

    bool usesAnyKey() const {
        for (const Ref& r : a_.outsideRefs)
            if (aggregated_.count(r.from)) return true;
        for (size_t i = 0; i < a_.conjunctRefs.size(); ++i)
            if (side(a_.conjunctRefs[i]) == Side::Both) return true;
        return false;
    }

    std::string freshAlias() const {
        for (int n = 1;; ++n) {
            std::string alias = "pre_grouped_" + std::to_string(n);
            bool taken = false;
            for (const FromItem& f : b_.from) taken = taken || f.alias == alias;
            if (!taken) return alias;
        }
    }

    // How many values a key may take, where a condition "key = b.k" ties it
    // to a column that alone is a unique key of a table b of known size: at
    // most as many as b has rows.
    std::map<std::pair<int, std::string>, long long> keySpreads() const {
        std::map<std::pair<int, std::string>, long long> spreads;
        for (const auto& [x, y] : columnEqualities())
            for (const auto& [key, other] : {std::pair{x, y}, std::pair{y, x}}) {
                if (!aggregated_.count(key->from) || aggregated_.count(other->from) || !tellsRowsApart(*other)) continue;
                if (const auto rows = a_.rowEstimate(other->from)) {
                    long long& spread = spreads[{key->from, key->col->names.back()}];
                    spread = std::max(spread, *rows);
                }
            }
        return spreads;
    }
    // The engine groups by sorting on the keys in turn: keys of many values
    // first settle most comparisons on the first column. Keys of unknown
    // spread keep their order, after the others.
    void widestKeysFirst(SelectBlock& partial, const std::map<std::pair<int, std::string>, long long>& spreads) const {
        std::vector<std::pair<long long, size_t>> order;
        for (size_t i = 0; i < partial.groupBy.size(); ++i) {
            const auto it = spreads.find(keysInOrder_[i]);
            order.emplace_back(it == spreads.end() ? -1 : it->second, i);
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        std::vector<ExprPtr> sorted;
        for (const auto& entry : order) sorted.push_back(std::move(partial.groupBy[entry.second]));
        partial.groupBy = std::move(sorted);
    }

    // The partial block's column for a key of the aggregated side.
    std::string keyColumn(const Ref& r, SelectBlock& partial) {
        const std::pair<int, std::string> key{r.from, r.col->names.back()};
        auto it = keyColumns_.find(key);
        if (it != keyColumns_.end()) return it->second;
        const std::string name = "K" + std::to_string(keyColumns_.size() + 1);
        partial.items.push_back({columnExpr(r.col->names, *r.expr), name, true});
        partial.groupBy.push_back(columnExpr(r.col->names, *r.expr));
        keyColumns_.emplace(key, name);
        keysInOrder_.push_back(key);
        return name;
    }

    void rebuild() {
        // The lookups' tests must filter the ranged table's rows before the
        // grouping, as their joins now come after it.
        std::vector<ExprPtr> probes;
        std::map<std::pair<int, std::string>, long long> spreads;
        if (grouping_ == Grouping::RangedTable) {
            probes = lookupProbes(q_, b_, catalog_, binds_, rangedTable_);
            spreads = keySpreads();
        }
        const std::string alias = freshAlias();
        auto partial = std::make_unique<Query>();
        partial->pos = q_.pos;
        partial->height = q_.height;
        SelectBlock& p = partial->body.emplace<SelectBlock>();

        // Unaliased bare columns keep their heading once they name the partial block.
        for (SelectItem& item : b_.items) {
            const ColumnRef* column = item.expr->as<ColumnRef>();
            if (item.aliasGiven || !column) continue;
            const int from = a_.sourceOf(*column);
            if (from >= 0 && aggregated_.count(from)) {
                item.alias = column->names.back();
                item.aliasGiven = true;
            }
        }
        auto renameKeys = [&](const std::vector<Ref>& refs) {
            for (const Ref& r : refs) {
                if (!aggregated_.count(r.from)) continue;
                const std::string name = keyColumn(r, p);
                r.col->names = {alias, name};
                r.col->quoted = false;
            }
        };
        renameKeys(a_.outsideRefs);

        std::vector<ExprPtr> inner, outer;
        for (size_t i = 0; i < a_.conjuncts.size(); ++i) {
            const Side s = side(a_.conjunctRefs[i]);
            if (s == Side::Both) renameKeys(a_.conjunctRefs[i]);
            (s == Side::Aggregated ? inner : outer).push_back(std::move(*a_.conjuncts[i]));
        }

        for (size_t i = 0; i < a_.aggregates.size(); ++i) {
            if (staying_.count(i)) continue;
            Expr& agg = *a_.aggregates[i];
            const std::string name = "P" + std::to_string(i + 1);
            FunctionCall call;
            call.names = {combining(*agg.as<FunctionCall>())};
            call.args.push_back(columnExpr({alias, name}, agg));
            auto combined = std::make_unique<Expr>();
            combined->node = std::move(call);
            combined->pos = agg.pos;
            combined->begin = agg.begin;
            combined->end = agg.end;
            combined->height = 2;
            p.items.push_back({std::make_unique<Expr>(std::move(agg)), name, true});
            agg = std::move(*combined);
        }

        for (ExprPtr& probe : probes) inner.push_back(std::move(probe));
        p.where = conjunction(std::move(inner));
        if (!spreads.empty()) widestKeysFirst(p, spreads);
        b_.where = conjunction(std::move(outer));

        std::vector<FromItem> from;
        for (size_t i = 0; i < b_.from.size(); ++i) {
            if (!aggregated_.count(static_cast<int>(i))) {
                from.push_back(std::move(b_.from[i]));
                continue;
            }
            if (p.from.empty()) from.push_back(FromItem{});  // the partial block's place
            p.from.push_back(std::move(b_.from[i]));
        }
        for (FromItem& f : from)
            if (f.table.empty() && !f.sub) {
                f.pos = partial->pos;
                f.alias = alias;
                partial_ = partial.get();
                f.sub = std::move(partial);
                break;
            }
        b_.from = std::move(from);
    }

    Query& q_;
    SelectBlock& b_;
    const Catalog& catalog_;
    const BindTypes& binds_;
    const Grouping grouping_;
    Analysis a_;
    bool strict_ = false;  // a DISTINCT aggregate: one partial row per final group
    std::set<std::pair<int, std::string>> keys_;
    std::set<std::pair<int, std::string>> equalToKeys_;
    std::set<int> aggregated_;
    int rangedTable_ = -1;     // the table grouped alone
    std::set<size_t> staying_;  // aggregates left in the block
    Query* partial_ = nullptr;
    std::map<std::pair<int, std::string>, std::string> keyColumns_;
    std::vector<std::pair<int, std::string>> keysInOrder_;  // as the partial block groups by them
};

}  // namespace

void aggregateBeforeJoins(Stmt& stmt, const Catalog& catalog, const BindTypes& binds) {
    SelectStmt* select = stmt.as<SelectStmt>();
    if (!select) return;
    forEachBlockInnermostFirst(*select->query, [&](Query& q, SelectBlock& b) {
        BlockRewrite joined(q, b, catalog, binds, Grouping::Joined);
        if (!joined.apply()) {
            BlockRewrite(q, b, catalog, binds, Grouping::RangedTable).apply();
            return;
        }
        // The partial block may group its ranged table first in turn.
        Query& partial = joined.partial();
        BlockRewrite(partial, *partial.block(), catalog, binds, Grouping::RangedTable).apply();
    });
}

}  // namespace sql::detail
