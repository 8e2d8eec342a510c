#pragma once
// Finds the named parameters (":name", ":1") of a statement text, skipping
// quoted texts, quoted identifiers, comments and the PL/SQL ":=".
#include <string>
#include <string_view>
#include <vector>

namespace db {

// Each name once, in order of first occurrence, spelled as first written.
std::vector<std::string> parameterNames(std::string_view text);

}  // namespace db
