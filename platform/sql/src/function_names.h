#pragma once
// What a function's name says about it, shared by the binder, the printer and the plan
// rewrites.
#include <string>
#include <vector>

namespace sql::detail {

// The aggregate functions, with or without OVER.
bool isAggregateName(const std::string& name);

// ROW_NUMBER, RANK and DENSE_RANK: only with OVER.
bool isRankingName(const std::string& name);

// "SCHEMA.PACKAGE.ROUTINE" from the parts of a name.
std::string dottedName(const std::vector<std::string>& names);

}  // namespace sql::detail
