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

// Calls onParameter(start, end) for every parameter occurrence, where
// [start, end) spans the colon and the name.
template <class OnParameter>
void scanParameters(std::string_view t, OnParameter&& onParameter) {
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
        } else if (c == ':' && i + 1 < t.size() && t[i + 1] == ':') {
            i += 2;  // a type cast, never a parameter
        } else if (c == ':' && i + 1 < t.size() && isNameChar(t[i + 1])) {
            size_t end = i + 1;
            while (end < t.size() && isNameChar(t[end])) ++end;
            onParameter(i, end);
            i = end;
        } else if (isNameChar(c)) {
            while (i < t.size() && isNameChar(t[i])) ++i;  // so "a:b" inside a word is no parameter
        } else {
            ++i;
        }
    }
}

}  // namespace

std::vector<std::string> parameterNames(std::string_view t) {
    std::vector<std::string> names;
    scanParameters(t, [&](size_t start, size_t end) {
        std::string name(t.substr(start + 1, end - start - 1));
        const bool known =
            std::any_of(names.begin(), names.end(), [&](const std::string& n) { return rtl::sameText(n, name); });
        if (!known) names.push_back(std::move(name));
    });
    return names;
}

PositionalText toPositionalMarkers(std::string_view t) {
    PositionalText out;
    size_t copied = 0;
    scanParameters(t, [&](size_t start, size_t end) {
        out.text.append(t.substr(copied, start - copied));
        out.text += '?';
        out.names.emplace_back(t.substr(start + 1, end - start - 1));
        copied = end;
    });
    out.text.append(t.substr(copied));
    return out;
}

}  // namespace db
