#pragma once
// Finds the named parameters (":name", ":1") of a statement text, skipping
// quoted texts, quoted identifiers, comments, the PL/SQL ":=" and "::".
#include <string>
#include <string_view>
#include <vector>

namespace db {

// Each name once, in order of first occurrence, spelled as first written.
std::vector<std::string> parameterNames(std::string_view text);

// A text with every named parameter replaced by the positional marker "?",
// for drivers that bind by position. names holds the name of each marker in
// order, one entry per occurrence (a name used twice is bound twice).
struct PositionalText {
    std::string text;
    std::vector<std::string> names;
};
PositionalText toPositionalMarkers(std::string_view text);

}  // namespace db
