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

class BlockRewrite {
public:
    BlockRewrite(Query& q, SelectBlock& b, const Catalog& catalog) : q_(q), b_(b), a_(q, b, catalog) {}

    void apply() {
        if (b_.groupBy.empty() || b_.having || b_.from.size() < 2) return;
        a_.run();
        if (!a_.ok || a_.aggregates.empty()) return;
        for (const Expr* agg : a_.aggregates) strict_ = strict_ || agg->as<FunctionCall>()->distinct;
        findKeys();
        if (!strict_) findColumnsEqualToKeys();
        if (!growAggregatedSide()) return;
        if (strict_)
            for (const Ref& r : a_.outsideRefs)
                if (aggregated_.count(r.from) && !isKey(r)) return;
        if (!usesAnyKey()) return;
        // Measured on the report's queries: grouping on columns that are not
        // bare GROUP BY columns pays when it saves joins to two sources or
        // more, not the lookups in one.
        if (groupsOnOtherColumns() && b_.from.size() - aggregated_.size() < 2) return;  // grouped without keys, the partial block would give a row when empty
        rebuild();
    }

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
        for (size_t i = 0; i < a_.conjuncts.size(); ++i) {
            const std::vector<Ref>& refs = a_.conjunctRefs[i];
            const Compare* eq = (*a_.conjuncts[i])->as<Compare>();
            if (!eq || eq->op != CompareOp::Equal || refs.size() != 2 || refs[0].from == refs[1].from) continue;
            if (!bareColumn(*eq->left) || !bareColumn(*eq->right)) continue;
            if (refs[0].col->outerMark || refs[1].col->outerMark) continue;
            for (int k = 0; k < 2; ++k)
                if (isKey(refs[static_cast<size_t>(k)]))
                    equalToKeys_.insert({refs[static_cast<size_t>(1 - k)].from,
                                         refs[static_cast<size_t>(1 - k)].col->names.back()});
        }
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
    // joined to them by a condition on a column that is not pinned to a key
    // (or that makes them the optional side of an outer join).
    bool growAggregatedSide() {
        for (const Ref& r : a_.aggregateRefs) aggregated_.insert(r.from);
        if (aggregated_.empty()) return false;
        for (bool grew = true; grew;) {
            grew = false;
            for (const std::vector<Ref>& refs : a_.conjunctRefs) {
                if (side(refs) != Side::Both) continue;
                for (const Ref& r : refs)
                    if (aggregated_.count(r.from) && (!pinned(r) || r.col->outerMark)) {
                        for (const Ref& other : refs) aggregated_.insert(other.from);
                        grew = true;
                        break;
                    }
            }
        }
        return aggregated_.size() < b_.from.size();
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

    // The partial block's column for a key of the aggregated side.
    std::string keyColumn(const Ref& r, SelectBlock& partial) {
        const std::pair<int, std::string> key{r.from, r.col->names.back()};
        auto it = keyColumns_.find(key);
        if (it != keyColumns_.end()) return it->second;
        const std::string name = "K" + std::to_string(keyColumns_.size() + 1);
        partial.items.push_back({columnExpr(r.col->names, *r.expr), name, true});
        partial.groupBy.push_back(columnExpr(r.col->names, *r.expr));
        keyColumns_.emplace(key, name);
        return name;
    }

    void rebuild() {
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

        p.where = conjunction(std::move(inner));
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
                f.sub = std::move(partial);
                break;
            }
        b_.from = std::move(from);
    }

    Query& q_;
    SelectBlock& b_;
    Analysis a_;
    bool strict_ = false;  // a DISTINCT aggregate: one partial row per final group
    std::set<std::pair<int, std::string>> keys_;
    std::set<std::pair<int, std::string>> equalToKeys_;
    std::set<int> aggregated_;
    std::map<std::pair<int, std::string>, std::string> keyColumns_;
};

}  // namespace

void aggregateBeforeJoins(Stmt& stmt, const Catalog& catalog) {
    if (SelectStmt* select = stmt.as<SelectStmt>())
        forEachBlockInnermostFirst(*select->query,
                                   [&catalog](Query& q, SelectBlock& b) { BlockRewrite(q, b, catalog).apply(); });
}

}  // namespace sql::detail
