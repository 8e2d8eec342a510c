#pragma once
// Number and date formatting in the platform's format language.
//
// Number formats: up to three sections "positive;negative;zero". In a section
// "0" is a digit that always prints, "#" a digit that prints when significant,
// the first "." places the decimal separator (later ones are ignored), a ","
// anywhere turns thousands grouping on, text in quotes and any other character
// is printed as it stands ("%" does not scale). A negative value takes the
// second section as it stands, or the first with a leading "-"; a value that
// rounds to zero takes the third section, or the first without a sign. The separators in the
// output come from the settings, whatever the format's "." and "," are.
#include <string>
#include <string_view>

#include "rtl/datetime.h"
#include "rtl/format_settings.h"

namespace rtl {

std::string formatFloat(std::string_view format, double value,
                        const FormatSettings& fs = formatSettings());

// Shortest round-trip text with up to 15 significant digits ("1,5", "100").
std::string floatToStr(double value, const FormatSettings& fs = formatSettings());
// Fixed notation with the given decimals; thousands grouping when asked.
std::string formatFixed(double value, int decimals, bool thousands = false,
                        const FormatSettings& fs = formatSettings());
// Currency values: up to four decimals, trailing zeros removed.
std::string currToStr(double value, const FormatSettings& fs = formatSettings());

// Date formats: d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn (minutes),
// s ss, z zzz, "hh:mm" (m after h is minutes), "/" and ":" print the
// settings' separators, text in quotes as it stands.
std::string formatDateTime(std::string_view format, DateTime value,
                           const FormatSettings& fs = formatSettings());
std::string dateToStr(DateTime value, const FormatSettings& fs = formatSettings());
// The date, followed by the time when the value has one.
std::string dateTimeToStr(DateTime value, const FormatSettings& fs = formatSettings());

// Text in the short date format (day, month, year in its order, separated by the
// date separator) with an optional time "hh:nn[:ss]". Throws EConvertError.
DateTime strToDate(std::string_view text, const FormatSettings& fs = formatSettings());
DateTime strToDateTime(std::string_view text, const FormatSettings& fs = formatSettings());

}  // namespace rtl
