#pragma once
// Oracle built-in scalar functions (DECODE, NVL, TO_CHAR, SUBSTR...).
#include <string>
#include <vector>

#include "emitted.h"
#include "sql/translation_error.h"

namespace sql::detail {

// The SQLite call for the Oracle function applied to the emitted arguments.
// Throws TranslationError for an unknown function or a wrong argument count.
Emitted emitBuiltin(const std::string& name, std::vector<Emitted> args, SourcePos pos);

}  // namespace sql::detail
