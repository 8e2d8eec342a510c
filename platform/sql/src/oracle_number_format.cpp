// NUMBER to text: TO_CHAR with a number format model, and the text Oracle
// gives a number without one.
#include <cmath>

#include "oracle_decimal.h"
#include "oracle_format.h"
#include "rtl/c_number.h"
#include "rtl/text.h"

namespace sql {
namespace detail {
namespace {

// Removes the binary representation error before rounding (2.675 * 100 is
// 267.49999999999997 in binary, 267.5 as Oracle's decimal NUMBER).
double decimalClean(double v) {
    return rtl::parseCNumber(rtl::cNumberText(v, std::chars_format::general, 15)).value_or(v);
}

}  // namespace

// Rounds value * 10^decimals; beyond the 15 significant digits a double
// holds there is nothing to round.
double roundHalfAway(double value, int decimals) {
    if (!std::isfinite(value) || value == 0) return value;
    int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    if (decimals > 15 - magnitude) return value;
    if (decimals < -magnitude - 1) return 0;
    double scale = std::pow(10.0, decimals);
    return std::round(decimalClean(value * scale)) / scale;
}

std::string numberText(double value, const Session& session) {
    // Oracle's text of the NUMBER the double stands for, all its digits.
    if (std::isfinite(value) && std::fabs(value) < 1e126)
        return OracleDecimal::fromDouble(value).oracleText(session.decimalSeparator);
    return rtl::upperCase(rtl::cNumberText(value, std::chars_format::general, 15));
}

}  // namespace detail

std::string formatOracleNumber(double value, std::string_view modelText, const Session& session) {
    std::string model = rtl::upperCase(modelText);
    bool fm = false;
    if (model.rfind("FM", 0) == 0) {
        fm = true;
        model.erase(0, 2);
    }
    if (model.empty()) detail::oraError("ORA-01481: invalid number format model");
    // Split at the decimal element.
    size_t decimalAt = std::string::npos;
    for (size_t k = 0; k < model.size(); ++k) {
        char ch = model[k];
        if (ch == 'D' || ch == '.') {
            if (decimalAt != std::string::npos) detail::oraError("ORA-01481: invalid number format model");
            decimalAt = k;
        } else if (ch != '9' && ch != '0' && ch != 'G' && ch != ',') {
            detail::oraError("ORA-01481: invalid number format model");
        }
    }
    if (model.size() > 63) detail::oraError("ORA-01481: invalid number format model");
    std::string intModel = model.substr(0, decimalAt);
    std::string decModel = decimalAt == std::string::npos ? "" : model.substr(decimalAt + 1);
    for (char ch : decModel)
        if (ch == 'G' || ch == ',') detail::oraError("ORA-01481: invalid number format model");
    int decimals = static_cast<int>(decModel.size());
    double rounded = detail::roundHalfAway(value, decimals);
    bool negative = rounded < 0;
    double magnitude = std::fabs(rounded);
    const std::string digits = rtl::cNumberText(magnitude, std::chars_format::fixed, decimals);
    std::string intDigits = digits.substr(0, digits.find('.'));
    std::string decDigits = decimals ? digits.substr(digits.find('.') + 1) : "";
    if (intDigits == "0") intDigits.clear();

    int intPositions = 0;
    for (char ch : intModel) intPositions += (ch == '9' || ch == '0');
    size_t width = model.size() + 1;
    if (static_cast<int>(intDigits.size()) > intPositions) return std::string(width, '#');
    if (intDigits.empty() && decimals == 0) {
        // Zero prints one digit at the last position.
        intDigits = "0";
        if (intPositions == 0) return std::string(width, '#');
    }

    size_t firstZero = intModel.find('0');
    std::string intOut(intModel.size(), ' ');
    int remaining = static_cast<int>(intDigits.size());
    int printedFrom = static_cast<int>(intModel.size());
    for (int k = static_cast<int>(intModel.size()) - 1; k >= 0; --k) {
        char ch = intModel[static_cast<size_t>(k)];
        if (ch == '9' || ch == '0') {
            if (remaining > 0) {
                intOut[static_cast<size_t>(k)] = intDigits[static_cast<size_t>(--remaining)];
                printedFrom = k;
            } else if (firstZero != std::string::npos && static_cast<size_t>(k) >= firstZero) {
                intOut[static_cast<size_t>(k)] = '0';
                printedFrom = k;
            }
        }
    }
    for (int k = static_cast<int>(intModel.size()) - 1; k >= 0; --k) {
        char ch = intModel[static_cast<size_t>(k)];
        if ((ch == 'G' || ch == ',') && k > printedFrom)
            intOut[static_cast<size_t>(k)] = ch == 'G' ? session.groupSeparator : ',';
    }
    std::string decOut;
    if (decimalAt != std::string::npos) {
        decOut += model[decimalAt] == 'D' ? session.decimalSeparator : '.';
        std::string d = decDigits;
        if (fm) {
            // FM drops trailing zeros in positions written with 9.
            size_t keep = d.size();
            while (keep > 0 && d[keep - 1] == '0' && decModel[keep - 1] == '9') --keep;
            d.resize(keep);
        }
        decOut += d;
    }
    std::string out = " " + intOut + decOut;
    if (negative) {
        size_t first = out.find_first_not_of(' ');
        out[first - 1] = '-';
    }
    if (fm) {
        size_t first = out.find_first_not_of(' ');
        out = first == std::string::npos ? "" : out.substr(first);
    }
    return out;
}

}  // namespace sql
