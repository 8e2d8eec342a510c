#include "db/sql_params.h"

#include <algorithm>
#include <cctype>

#include "rtl/text.h"

namespace db {
namespace {

bool isNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || c == '#' || u >= 0x80;
}

// Index just past a quoted run that starts at i with the quote character q;
// a doubled quote stays inside.
size_t skipQuoted(std::string_view t, size_t i, char q) {
    for (++i; i < t.size(); ++i) {
        if (t[i] == q) {
            if (i + 1 < t.size() && t[i + 1] == q) {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return t.size();
}

}  // namespace

std::vector<std::string> parameterNames(std::string_view t) {
    std::vector<std::string> names;
    size_t i = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (c == '\'' || c == '"') {
            i = skipQuoted(t, i, c);
        } else if (c == '-' && i + 1 < t.size() && t[i + 1] == '-') {
            const auto end = t.find('\n', i);
            i = end == std::string_view::npos ? t.size() : end + 1;
        } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
            const auto end = t.find("*/", i + 2);
            i = end == std::string_view::npos ? t.size() : end + 2;
        } else if (c == ':' && i + 1 < t.size() && isNameChar(t[i + 1])) {
            size_t end = i + 1;
            while (end < t.size() && isNameChar(t[end])) ++end;
            std::string name(t.substr(i + 1, end - i - 1));
            const bool known = std::any_of(names.begin(), names.end(),
                                           [&](const std::string& n) { return rtl::sameText(n, name); });
            if (!known) names.push_back(std::move(name));
            i = end;
        } else if (isNameChar(c)) {
            while (i < t.size() && isNameChar(t[i])) ++i;  // so "a:b" inside a word is no parameter
        } else {
            ++i;
        }
    }
    return names;
}

}  // namespace db
