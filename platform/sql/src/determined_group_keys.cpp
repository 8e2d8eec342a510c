// GROUP BY columns a key determines: see determined_group_keys.h for the
// rule and why it keeps the result. A block the rule does not clearly cover
// keeps its GROUP BY as written.
#include "determined_group_keys.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ast_children.h"
#include "block_walk.h"
#include "eager_aggregation_analysis.h"
#include "function_names.h"

namespace sql::detail {
namespace {

using eager_aggregation::Sources;

// Only COUNT, SUM, MIN and MAX without DISTINCT, no window function and no
// subquery: the expressions whose values the header's proof covers.
bool orderFree(const Expr& e) {
    if (const FunctionCall* f = e.as<FunctionCall>()) {
        if (f->over || f->withinGroup) return false;
        if (f->names.size() == 1 && isAggregateName(f->name())) {
            const std::string& n = f->name();
            if (f->distinct || (n != "COUNT" && n != "SUM" && n != "MIN" && n != "MAX")) return false;
        }
    }
    bool free = true;
    forEachChild(
        e, [&free](const Expr& child) { free = free && orderFree(child); }, [&free](const Query&) { free = false; });
    return free;
}

class BlockKeys {
public:
    BlockKeys(Query& q, SelectBlock& b, const Catalog& catalog)
        : q_(q), b_(b), sources_(b, catalog) {}

    void apply() {
        if (b_.groupBy.size() < 2 || !clauseOrderFree()) return;
        std::set<std::pair<int, std::string>> listed;  // bare GROUP BY columns seen so far
        std::vector<ExprPtr> kept;
        for (ExprPtr& item : b_.groupBy) {
            const ColumnRef* column = item->as<ColumnRef>();
            const int from = column ? sources_.find(*column) : -1;
            if (from >= 0 && determined(from, listed)) continue;
            if (from >= 0) listed.insert({from, column->names.back()});
            kept.push_back(std::move(item));
        }
        b_.groupBy = std::move(kept);
    }

private:
    bool clauseOrderFree() const {
        for (const SelectItem& item : b_.items)
            if (!orderFree(*item.expr)) return false;
        if (b_.having && !orderFree(*b_.having)) return false;
        for (const OrderItem& o : q_.orderBy)
            if (!orderFree(*o.expr)) return false;
        return true;
    }

    // Every column of a NOT NULL unique key of the table is listed before.
    bool determined(int from, const std::set<std::pair<int, std::string>>& listed) const {
        for (const UniqueKey& key : sources_.uniqueKeys(from)) {
            if (!key.notNull) continue;
            bool all = true;
            for (const std::string& column : key.columns) all = all && listed.count({from, column}) > 0;
            if (all) return true;
        }
        return false;
    }

    Query& q_;
    SelectBlock& b_;
    Sources sources_;
};

}  // namespace

void dropDeterminedGroupKeys(Stmt& stmt, const Catalog& catalog) {
    if (SelectStmt* select = stmt.as<SelectStmt>())
        forEachBlockInnermostFirst(*select->query,
                                   [&catalog](Query& q, SelectBlock& b) { BlockKeys(q, b, catalog).apply(); });
}

}  // namespace sql::detail
