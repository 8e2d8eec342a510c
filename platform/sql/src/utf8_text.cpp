#include "utf8_text.h"

namespace sql::detail {
namespace {

size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Latin-1 letters: U+00E0..U+00FE (but U+00F7) pair with U+00C0..U+00DE (but U+00D7).
std::string mapCase(const std::string& c, bool toUpper) {
    if (c.size() == 1) {
        char ch = c[0];
        if (toUpper && ch >= 'a' && ch <= 'z') return std::string(1, static_cast<char>(ch - 32));
        if (!toUpper && ch >= 'A' && ch <= 'Z') return std::string(1, static_cast<char>(ch + 32));
        return c;
    }
    if (c.size() == 2 && static_cast<unsigned char>(c[0]) == 0xC3) {
        unsigned cp = 0xC0 + (static_cast<unsigned char>(c[1]) & 0x3F);
        if (toUpper && cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) cp -= 0x20;
        else if (!toUpper && cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) cp += 0x20;
        else return c;
        return std::string{static_cast<char>(0xC3), static_cast<char>(0x80 | (cp & 0x3F))};
    }
    return c;
}

bool isLetterOrDigit(const std::string& c) {
    if (c.size() > 1) return true;
    char ch = c[0];
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

}  // namespace

std::vector<std::string> splitUtf8(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        if (i + n > text.size()) n = 1;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) n = 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string joinUtf8(const std::vector<std::string>& chars, size_t from, size_t count) {
    std::string out;
    for (size_t i = from; i < chars.size() && i < from + count; ++i) out += chars[i];
    return out;
}

std::string upperText(const std::string& text) {
    std::string out;
    for (const auto& c : splitUtf8(text)) out += mapCase(c, true);
    return out;
}

std::string lowerText(const std::string& text) {
    std::string out;
    for (const auto& c : splitUtf8(text)) out += mapCase(c, false);
    return out;
}

std::string initcapText(const std::string& text) {
    std::string out;
    bool wordStart = true;
    for (const auto& c : splitUtf8(text)) {
        out += mapCase(c, wordStart);
        wordStart = !isLetterOrDigit(c);
    }
    return out;
}

}  // namespace sql::detail
