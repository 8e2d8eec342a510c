#pragma once
// CASE and DECODE that constants decide, spelled as the one branch they
// take: a step between the binder and the printer, with the plan rewrites.
//
// Aggregation inside a UNION ALL copies each branch's constant flags into
// the sums ("SUM(decode(producao, 1, y.peso, 0))" becomes, in a branch whose
// producao is 0, a sum of "CASE WHEN 0 IS 1 THEN peso ELSE 0 END"), and the
// engine would work out that CASE for every row it sums.
// A searched CASE whose conditions are comparisons of number literals and
// NULL joined by AND, OR and NOT, a CASE whose operand and WHEN values are
// such literals, and a DECODE whose subject and search values are, take the
// same branch on every row. The engine evaluates a CASE's conditions in
// order, gives the value of the first branch whose condition holds as that
// branch computes it (no conversion: the printer spells the branches as they
// are) and evaluates no other branch; so the branch alone gives the same
// value on every row, and what is left out is never evaluated. The literals
// are compared as the printed CASE compares them: "=" and the other
// operators never hold for NULL (the condition is unknown, the branch not
// taken; AND, OR and NOT follow the three-valued logic), DECODE matches with
// IS (NULL matches NULL). The branch is spelled "(+branch)": a unary plus
// keeps the value and, like the CASE, carries no column affinity into a
// comparison; its bound type is still the CASE's, so what surrounds it is
// spelled as before. A CASE decided to no branch without ELSE is "(+NULL)".
// Decided only where this holds: every condition up to the branch taken is
// such a comparison (the first one that is not leaves the CASE as it is),
// literals in the runtime's decimal form or of more than 15 characters
// (read exactly as doubles up to there) are not compared, and the parts
// left out hold no bind variable (the statement asks for the same binds) and
// no subquery.
#include "ast.h"
#include "binding.h"

namespace sql::detail {

// Marks every CASE and DECODE of a SELECT statement that constants decide
// (ExprBinding::decided, chosen).
void chooseConstantBranches(Stmt& stmt, Bindings& bindings);

}  // namespace sql::detail
