#pragma once
// The walk the plan rewrites share: every query block of a query, inner
// blocks first (sub-queries of FROM, of expressions and of ORDER BY, and the
// parts of a compound query), so a rewrite of a block finds the blocks it
// reads already rewritten.
#include <functional>

#include "ast.h"

namespace sql::detail {

void forEachBlockInnermostFirst(Query& query, const std::function<void(Query&, SelectBlock&)>& visit);

}  // namespace sql::detail
