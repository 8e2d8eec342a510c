// Text to NUMBER: the implicit conversion and TO_NUMBER with a format model.
#include <cctype>

#include "oracle_format.h"
#include "rtl/c_number.h"
#include "rtl/text.h"

namespace sql {
namespace {

// "[+-]digits[.digits][e[+-]digits]" as a NUMBER, read in the C form
// whatever the process's locale. Beyond a double's range is infinite
// (ORA-01426 further on); below NUMBER's smallest magnitude is 0.
double numberFromPlainText(const std::string& text) {
    const auto value = rtl::parseCNumber(text);
    if (!value) detail::oraError("ORA-01722: invalid number");
    return underflowedToZero(*value);
}

}  // namespace

double detail::parseNumberWithModel(std::string_view text, std::string_view modelText, const Session& session) {
    std::string model = rtl::upperCase(modelText);
    if (model.rfind("FM", 0) == 0) model.erase(0, 2);
    auto invalid = [] { detail::oraError("ORA-01722: invalid number"); };
    bool trailingMinus = model.size() >= 2 && model.compare(model.size() - 2, 2, "MI") == 0;
    if (trailingMinus) model.erase(model.size() - 2);
    bool sign = !model.empty() && (model.front() == 'S' || model.back() == 'S');
    if (sign) model.erase(model.front() == 'S' ? 0 : model.size() - 1, 1);
    char decimal = 0, group = 0;
    int intDigits = 0, fracDigits = 0;
    bool currency = false;
    for (char m : model) {
        if (m == '9' || m == '0') (decimal ? fracDigits : intDigits)++;
        else if (m == 'D' || m == '.') decimal = m == 'D' ? session.decimalSeparator : '.';
        else if (m == 'G' || m == ',') group = m == 'G' ? session.groupSeparator : ',';
        else if (m == '$') currency = true;
        else detail::oraError("ORA-01481: invalid number format model");
    }
    std::string s = rtl::trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+') && !trailingMinus) {
        negative = s.front() == '-';
        s.erase(0, 1);
    } else if (!s.empty() && (s.back() == '-' || s.back() == '+') && (trailingMinus || sign)) {
        negative = s.back() == '-';
        s.pop_back();
    }
    if (currency && !s.empty() && s.front() == '$') s.erase(0, 1);
    std::string digits;
    int whole = 0, fraction = 0;
    bool inFraction = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            digits += c;
            (inFraction ? fraction : whole)++;
        } else if (decimal && c == decimal && !inFraction) {
            digits += '.';
            inFraction = true;
        } else if (!(group && c == group && !inFraction)) {
            invalid();
        }
    }
    if (whole + fraction == 0 || whole > intDigits || fraction > fracDigits) invalid();
    const double value = numberFromPlainText(digits);
    return negative ? -value : value;
}

std::string detail::plainNumberText(std::string_view text, const Session& session) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string s(text.substr(b, e - b));
    if (s.empty()) detail::oraError("ORA-01722: invalid number");
    std::string c;
    size_t k = 0;
    if (s[k] == '+' || s[k] == '-') c += s[k++];
    bool digits = false, point = false;
    for (; k < s.size(); ++k) {
        char ch = s[k];
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            c += ch;
            digits = true;
        } else if (ch == session.decimalSeparator && !point) {
            c += '.';
            point = true;
        } else if ((ch == 'e' || ch == 'E') && digits) {
            c += 'e';
            if (k + 1 < s.size() && (s[k + 1] == '+' || s[k + 1] == '-')) c += s[++k];
            if (k + 1 >= s.size()) detail::oraError("ORA-01722: invalid number");
            for (++k; k < s.size(); ++k) {
                if (!std::isdigit(static_cast<unsigned char>(s[k]))) detail::oraError("ORA-01722: invalid number");
                c += s[k];
            }
            break;
        } else {
            detail::oraError("ORA-01722: invalid number");
        }
    }
    if (!digits) detail::oraError("ORA-01722: invalid number");
    return c;
}

double parseOracleNumber(std::string_view text, const Session& session) {
    return numberFromPlainText(detail::plainNumberText(text, session));
}

}  // namespace sql
