/*
 * Keeps a list of 'name=value' lines. setText splits text into lines and text joins them back.
 * value, valueOr and setValue find a line by the part before its first '=', compared with
 * rtl::sameText.
 */
#include "db/param_list.h"

#include "rtl/text.h"

namespace db {
namespace {

std::string_view nameOf(std::string_view line) {
    const auto eq = line.find('=');
    return eq == std::string_view::npos ? line : line.substr(0, eq);
}

}  // namespace

void ParamList::setText(std::string_view text) {
    lines_.clear();
    size_t start = 0;
    while (start < text.size()) {
        // Lines end at CR, LF or CRLF; a final line break adds no empty line, but 'a\n\nb' keeps
        // an empty middle line.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines_.emplace_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

std::string ParamList::text() const {
    std::string out;
    // Every line is written with CRLF, so 'a\nb' comes back as 'a\r\nb\r\n'.
    for (const auto& line : lines_) out += line + "\r\n";
    return out;
}

std::optional<std::string> ParamList::value(std::string_view name) const {
    for (const auto& line : lines_) {
        if (rtl::sameText(nameOf(line), name)) {
            const auto eq = line.find('=');
            // The first matching line wins; a line with no '=' gives an empty value.
            return eq == std::string::npos ? std::string{} : line.substr(eq + 1);
        }
    }
    return std::nullopt;
}

std::string ParamList::valueOr(std::string_view name, std::string fallback) const {
    auto v = value(name);
    return v ? *v : std::move(fallback);
}

void ParamList::setValue(std::string_view name, std::string_view value) {
    std::string line = std::string(name) + "=" + std::string(value);
    for (auto& existing : lines_) {
        if (rtl::sameText(nameOf(existing), name)) {
            // Only the first matching line is replaced; with no match the line is appended.
            existing = std::move(line);
            return;
        }
    }
    lines_.push_back(std::move(line));
}

}  // namespace db
