#pragma once
// Number and date format settings. The library keeps one set: its separators
// are read from the user's locale when the library loads (never through the
// process-wide C locale) and the short date format starts as "dd/mm/yyyy".
// Only the module changes them.
#include <string>

namespace rtl {

struct FormatSettings {
    std::string decimalSeparator = ",";
    std::string thousandSeparator = ".";
    std::string shortDateFormat = "dd/mm/yyyy";
    std::string longTimeFormat = "hh:nn:ss";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
};

// The library-wide settings.
FormatSettings& formatSettings();

// Separators of the user's locale as the environment names it (LC_ALL,
// LC_NUMERIC, LANG), with "." and "," when the locale gives none.
FormatSettings systemFormatSettings();

}  // namespace rtl
