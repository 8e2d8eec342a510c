#pragma once
// Copies of expression trees, for the plan rewrites that put one expression in
// several places. A subquery is never copied: its scopes and binds belong to
// one place in the text.
#include "ast.h"

namespace sql::detail {

// A deep copy of e with the same positions and heights; null when e holds a
// subquery.
ExprPtr copyExpr(const Expr& e);

// A column reference placed where at stands in the text.
ExprPtr columnExpr(std::vector<std::string> names, const Expr& at);

// The conditions joined by AND; null when there are none.
ExprPtr conjunction(std::vector<ExprPtr> parts);

// Sets e's height from its children again, after a rewrite replaced some of
// them; false when the tree is deeper than the parser allows.
bool remeasure(Expr& e);

}  // namespace sql::detail
