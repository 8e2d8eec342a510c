#pragma once
// Text helpers with the run-time library's meaning: trimming of blanks and
// control characters, ASCII-only case mapping, text to number conversions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/format_settings.h"

namespace rtl {

// Removes characters up to and including the blank (code <= 32) at both ends.
std::string trim(std::string_view text);
// a-z <-> A-Z only; every other byte, accented letters included, unchanged.
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);
bool sameText(std::string_view a, std::string_view b);  // ASCII case-insensitive

// Text to number under the given settings: optional blanks around, optional
// sign, digits with the decimal separator and an optional exponent. No
// thousands separators. Throws EConvertError naming the text.
double strToFloat(std::string_view text, const FormatSettings& fs = formatSettings());
std::optional<double> tryStrToFloat(std::string_view text,
                                    const FormatSettings& fs = formatSettings());
// Text to a 32-bit integer (decimal, or hexadecimal with "$" or "0x").
int32_t strToInt(std::string_view text);
std::optional<int32_t> tryStrToInt(std::string_view text);
int32_t strToIntDef(std::string_view text, int32_t fallback);
int64_t strToInt64(std::string_view text);
std::optional<int64_t> tryStrToInt64(std::string_view text);

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace rtl
