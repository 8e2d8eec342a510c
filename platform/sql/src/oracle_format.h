#pragma once
// Oracle conversions between numbers, dates and text (internal helpers).
#include <string>
#include <string_view>

#include "rtl/exceptions.h"
#include "sql/oracle_runtime.h"

namespace sql::detail {

// The conversions' errors carry Oracle's code and text.
[[noreturn]] inline void oraError(const char* message) { throw rtl::Exception(message); }

// TO_CHAR of a number without a format ("TM"): shortest text, NLS decimal
// separator, no leading zero before the decimal separator (".5").
std::string numberText(double value, const Session& session);
// Text to number as Oracle reads it (blanks around, the session's decimal
// separator) spelled "[+-]digits[.digits][e[+-]digits]"; ORA-01722 otherwise.
std::string plainNumberText(std::string_view text, const Session& session);
double roundHalfAway(double value, int decimals);
// TO_NUMBER(text, model): digits 9 and 0, G and D (the session's separators),
// "," and ".", a leading S, "-" or "+", a trailing MI or S, "$" and FM.
// ORA-01722 when the text does not fit the model.
double parseNumberWithModel(std::string_view text, std::string_view model, const Session& session);
// Text to date under the model; lenient accepts a time "HH24:MI[:SS]" after
// a model that has none (implicit conversions).
double parseDate(std::string_view text, std::string_view model, const Session& session, bool lenient);

}  // namespace sql::detail
