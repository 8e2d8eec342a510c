#pragma once
// Numbers in the form programs exchange them: '.' as the decimal point, no
// grouping, whatever the user's locale. SQL texts, XML and files hold numbers
// this way.
//
// Why not the C library: a Qt application adopts the user's locale for the C
// library at start-up, so in the host, the report command and every test
// binary strtod, printf("%g") and std::to_string(double) read and write "1,5"
// in the plants. These helpers go through std::to_chars/std::from_chars,
// which never look at a locale. What the user sees follows the module's
// format settings instead (rtl/number_format.h).
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// The text printf gives in the "C" locale for "%.<precision>g" (general),
// "%.<precision>e" (scientific) or "%.<precision>f" (fixed): "inf", "nan" and
// the exponent's 'e' in lower case.
std::string cNumberText(double value, std::chars_format format, int precision);

// The value of a whole text in the C form: optional sign, digits with an
// optional '.', optional exponent. As strtod reads it in the "C" locale: a
// number beyond a double's range is infinite, one too small for it zero.
// nullopt when the text is not such a number (blanks included).
std::optional<double> parseCNumber(std::string_view text);

}  // namespace rtl
