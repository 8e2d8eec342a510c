#include "block_walk.h"

#include "ast_children.h"

namespace sql::detail {
namespace {

using Visit = std::function<void(Query&, SelectBlock&)>;

void walkExpr(Expr& e, const Visit& visit) {
    forEachChild(
        e, [&visit](Expr& child) { walkExpr(child, visit); },
        [&visit](Query& sub) { forEachBlockInnermostFirst(sub, visit); });
}

}  // namespace

void forEachBlockInnermostFirst(Query& q, const Visit& visit) {
    if (CompoundQuery* c = q.compound())
        for (QueryPtr& part : c->parts) forEachBlockInnermostFirst(*part, visit);
    SelectBlock* b = q.block();
    if (b) {
        for (FromItem& f : b->from)
            if (f.sub) forEachBlockInnermostFirst(*f.sub, visit);
        for (SelectItem& item : b->items) walkExpr(*item.expr, visit);
        if (b->where) walkExpr(*b->where, visit);
        for (ExprPtr& g : b->groupBy) walkExpr(*g, visit);
        if (b->having) walkExpr(*b->having, visit);
    }
    for (OrderItem& o : q.orderBy) walkExpr(*o.expr, visit);
    if (b) visit(q, *b);
}

}  // namespace sql::detail
