#pragma once
// Planning of Oracle "(+)" outer joins of one query block: which WHERE
// conjuncts become the ON condition of which optional table, and the order in
// which the tables are joined.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ast_children.h"

namespace sql::detail {

struct JoinStep {
    size_t fromIndex = 0;                  // index into the block's FROM list
    bool optional = false;                 // LEFT JOIN with the conditions below
    std::vector<const Expr*> onConditions;
};

struct JoinPlan {
    std::vector<JoinStep> steps;           // preserved tables first, in FROM order
    std::vector<const Expr*> whereConditions;
};

// resolveAlias names the FROM alias an unqualified column belongs to (empty
// when unknown). Throws TranslationError for "(+)" under OR, IN or NOT, on
// two tables in one condition, or joins that form a cycle.
template <class Resolve>
JoinPlan planOuterJoins(const SelectBlock& block, Resolve resolveAlias);

void collectConjuncts(const Expr* e, std::vector<const Expr*>& out);

}  // namespace sql::detail

#include "outer_join_impl.h"
