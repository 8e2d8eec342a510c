#include "rtl/c_number.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

namespace rtl {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Power of ten of the first significant digit of a number from_chars found
// out of range ("0.000012e-400": -405), to tell an overflow from an underflow.
long long decimalMagnitude(std::string_view text) {
    size_t i = 0;
    long long magnitude = -1;
    bool significant = false;
    for (; i < text.size() && isDigit(text[i]); ++i)
        if (significant || text[i] != '0') significant = true, ++magnitude;
    if (!significant && i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] == '0'; ++i) --magnitude;
    while (i < text.size() && text[i] != 'e' && text[i] != 'E') ++i;
    // Far beyond a double's powers (-324 to 308), and no overflow when added.
    constexpr long long kFar = 1'000'000'000;
    long long exponent = 0;
    if (i + 1 < text.size()) {
        const char* first = text.data() + i + 1;
        if (*first == '+') ++first;
        const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), exponent);
        if (ec == std::errc::result_out_of_range) exponent = *first == '-' ? -kFar : kFar;
    }
    return magnitude + std::clamp(exponent, -kFar, kFar);
}

}  // namespace

std::string cNumberText(double value, std::chars_format format, int precision) {
    // A fixed-point double has at most 309 digits before the point.
    std::string text(static_cast<size_t>(340 + std::max(precision, 0)), '\0');
    const auto [ptr, ec] = std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
    if (ec != std::errc()) return {};
    text.resize(static_cast<size_t>(ptr - text.data()));
    return text;
}

std::optional<double> parseCNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    // from_chars takes a minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || (!isDigit(text.front()) && text.front() != '-' && text.front() != '.'))
        return std::nullopt;
    double value = 0;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, value, std::chars_format::general);
    if (ptr != last) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        const double magnitude =
            decimalMagnitude(text.substr(negative ? 1 : 0)) >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace rtl
