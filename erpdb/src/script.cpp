#include "erpdb/script.h"

#include "rtl/text.h"

namespace erpdb {
namespace {

bool onlyComments(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) <= ' ') {
            ++i;
        } else if (text.substr(i, 2) == "--") {
            const auto end = text.find('\n', i);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (text.substr(i, 2) == "/*") {
            const auto end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
        } else {
            return false;
        }
    }
    return true;
}

bool startsBlock(const std::string& text) {
    const std::string upper = rtl::upperCase(rtl::trim(text));
    for (const char* word : {"BEGIN", "DECLARE"}) {
        const size_t n = std::string_view(word).size();
        if (upper.rfind(word, 0) == 0 && (upper.size() == n || static_cast<unsigned char>(upper[n]) <= ' '))
            return true;
    }
    return false;
}

}  // namespace

std::vector<ScriptStatement> splitScript(std::string_view script) {
    std::vector<ScriptStatement> out;
    std::string current;
    int startLine = 1, lineNo = 0;
    auto flush = [&] {
        if (!onlyComments(current)) out.push_back({current, startLine});
        current.clear();
    };
    size_t pos = 0;
    while (pos <= script.size()) {
        size_t end = script.find('\n', pos);
        if (end == std::string_view::npos) end = script.size();
        std::string line(script.substr(pos, end - pos));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = end + 1;
        ++lineNo;
        if (onlyComments(current)) startLine = lineNo;
        const std::string trimmed = rtl::trim(line);
        if (trimmed == "/") {
            flush();
            continue;
        }
        current += (current.empty() ? "" : "\n") + line;
        if (!startsBlock(current) && !trimmed.empty() && trimmed.back() == ';') {
            current.erase(current.find_last_of(';'));
            flush();
        }
    }
    flush();
    return out;
}

}  // namespace erpdb
