#include "rtl/format_settings.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace rtl {

FormatSettings systemFormatSettings() {
    FormatSettings fs;
    fs.decimalSeparator = ".";
    fs.thousandSeparator = ",";
    // A locale object of our own: the process-wide C locale stays untouched.
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return fs;
    const std::string radix = nl_langinfo_l(RADIXCHAR, loc);
    const std::string grouping = nl_langinfo_l(THOUSEP, loc);
    freelocale(loc);
    if (!radix.empty()) fs.decimalSeparator = radix;
    if (!grouping.empty())
        fs.thousandSeparator = grouping;
    else
        fs.thousandSeparator = fs.decimalSeparator == "," ? "." : ",";
    return fs;
}

namespace {

FormatSettings& librarySettings() {
    static FormatSettings settings = systemFormatSettings();
    return settings;
}

// Read the user's locale when the library loads, as the settings promise.
const bool loadedAtStart = (librarySettings(), true);

thread_local FormatSettings* scoped = nullptr;  // the innermost scope's settings

}  // namespace

FormatSettings& formatSettings() { return scoped ? *scoped : librarySettings(); }

FormatSettingsScope::FormatSettingsScope(FormatSettings& settings) : previous_(scoped) { scoped = &settings; }

FormatSettingsScope::~FormatSettingsScope() { scoped = previous_; }

}  // namespace rtl
