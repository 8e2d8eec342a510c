#pragma once
// The Oracle built-in scalar functions (DECODE, NVL, TO_CHAR, SUBSTR...):
// their argument counts and result types. builtin_functions.h spells them.
#include <string>
#include <vector>

#include "binding.h"
#include "sql/translation_error.h"

namespace sql::detail {

// The type of the call's value. Throws TranslationError for an unknown
// function or a wrong argument count.
ValueType builtinType(const std::string& name, const std::vector<ValueType>& args, SourcePos pos);

}  // namespace sql::detail
