#pragma once
// Number and date format settings. The library keeps one set for the whole
// process: its separators are read from the user's locale when the library
// loads (never through the process-wide C locale) and the short date format
// starts as "dd/mm/yyyy".
//
// The library is shared by every part of the process, the host included. A
// module with settings of its own does not change that set: it keeps its own
// and puts them in force with a FormatSettingsScope wherever its code runs
// (its entry points, its event handlers), so the host's stay as they are.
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

// The settings in force on this thread: those of the innermost
// FormatSettingsScope, else the library-wide settings.
FormatSettings& formatSettings();

// Puts a set of settings in force on this thread for its lifetime. The set
// must outlive the scope.
class FormatSettingsScope {
public:
    explicit FormatSettingsScope(FormatSettings& settings);
    ~FormatSettingsScope();
    FormatSettingsScope(const FormatSettingsScope&) = delete;
    FormatSettingsScope& operator=(const FormatSettingsScope&) = delete;

private:
    FormatSettings* previous_;
};

// Separators of the user's locale as the environment names it (LC_ALL,
// LC_NUMERIC, LANG), with "." and "," when the locale gives none.
FormatSettings systemFormatSettings();

}  // namespace rtl
