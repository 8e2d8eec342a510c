#include "grid/localizer.h"

#include <fstream>
#include <sstream>

#include "rtl/text.h"

namespace grid {
namespace {

[[noreturn]] void malformed(const std::string& origin, int line, const std::string& why) {
    throw ELocalizerError("Invalid translation file " + origin + ", line " + std::to_string(line) +
                          ": " + why);
}

std::string unquoted(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

void Localizer::loadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ELocalizerError("Cannot read translation file " + path);
    std::ostringstream content;  // locale-safe: the file's text, no numbers
    content << in.rdbuf();
    loadFromText(content.str(), path);
}

void Localizer::loadFromText(std::string_view text, const std::string& origin) {
    std::vector<std::string> names;
    std::vector<std::map<std::string, std::string, std::less<>>> texts;
    std::istringstream lines{std::string(text)};  // locale-safe: split into lines, no numbers
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        if (lineNumber == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        const std::string line = rtl::trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3) malformed(origin, lineNumber, "bad section header");
            names.push_back(rtl::trim(line.substr(1, line.size() - 2)));
            texts.emplace_back();
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) malformed(origin, lineNumber, "expected IDENTIFIER=text");
        if (names.empty()) malformed(origin, lineNumber, "text outside a language section");
        texts.back()[rtl::trim(line.substr(0, equals))] = unquoted(rtl::trim(line.substr(equals + 1)));
    }
    languageNames_ = std::move(names);
    texts_ = std::move(texts);
    languageIndex_ = -1;
}

void Localizer::setLanguageIndex(int index) {
    if (index < 0 || index >= static_cast<int>(texts_.size()))
        throw ELocalizerError("The translation file has no language number " + std::to_string(index + 1));
    languageIndex_ = index;
}

std::string Localizer::text(std::string_view identifier, std::string_view builtIn) const {
    if (!active_ || languageIndex_ < 0) return std::string(builtIn);
    const auto& table = texts_[static_cast<size_t>(languageIndex_)];
    const auto found = table.find(identifier);
    return found == table.end() ? std::string(builtIn) : found->second;
}

}  // namespace grid
