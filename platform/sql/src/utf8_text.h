#pragma once
// Character-level text helpers: Oracle counts characters, not bytes, and
// upper-cases accented Latin letters.
#include <string>
#include <vector>

namespace sql::detail {

// One element per character (a malformed byte is one character).
std::vector<std::string> splitUtf8(const std::string& text);
std::string joinUtf8(const std::vector<std::string>& chars, size_t from, size_t count);
std::string upperText(const std::string& text);
std::string lowerText(const std::string& text);
std::string initcapText(const std::string& text);

}  // namespace sql::detail
