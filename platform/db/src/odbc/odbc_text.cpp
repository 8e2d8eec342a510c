/*
 * Converts between UTF-8 and UTF-16 by hand. toUtf16 decodes each UTF-8 sequence, using
 * sequenceLength to size it, and throws on any malformed input. fromUtf16 never throws and encodes
 * each code point with appendUtf8.
 */
#include "odbc_text.h"

#include "db/database_error.h"

namespace db::odbc {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of a UTF-8 sequence from its lead byte, 0 for a bad lead byte.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, so they count as bad, along
    // with stray continuation bytes 0x80 to 0xBF and leads above 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u16string toUtf16(std::string_view in) {
    std::u16string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const auto lead = static_cast<unsigned char>(in[i]);
        const int length = sequenceLength(lead);
        if (length == 0 || i + static_cast<size_t>(length) > in.size())
            throw EDatabaseError(0, "Text is not valid UTF-8 (byte " + std::to_string(i) + ")");
        // The lead keeps only its payload bits: 0x7F >> 2 is 0x1F for two bytes, so 'é' (C3 A9)
        // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(in[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                throw EDatabaseError(0, "Text is not valid UTF-8 (byte " + std::to_string(i) + ")");
            c = (c << 6) | (next & 0x3F);
        }
        // Two-byte overlongs are already refused by the lead-byte check; this catches the longer
        // ones, code points past U+10FFFF and encoded surrogates.
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            throw EDatabaseError(0, "Text is not valid UTF-8 (byte " + std::to_string(i) + ")");
        // Example: U+1F600 leaves 0xF600, giving the pair 0xD83D, 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<size_t>(length);
    }
    return out;
}

std::string fromUtf16(std::u16string_view in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        // A high surrogate joins the next unit only when that is a low surrogate; a lone or
        // reversed one becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace db::odbc
