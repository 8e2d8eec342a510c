#pragma once
// Oracle built-in scalar functions (DECODE, NVL, TO_CHAR, SUBSTR...) spelled
// in SQLite and the runtime's oracle_* functions. The binder has checked the
// call (builtin_types.h).
#include <string>
#include <vector>

#include "printed.h"

namespace sql::detail {

// The SQLite call for the Oracle function applied to the printed arguments,
// which carry their bound types.
std::string printBuiltin(const std::string& name, std::vector<Printed> args);

}  // namespace sql::detail
