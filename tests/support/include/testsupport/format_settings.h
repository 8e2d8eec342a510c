#pragma once
// Format settings for tests: the Brazilian separators the reports are checked
// with, as a value or put in force for the library-wide settings for a scope.
#include "rtl/format_settings.h"

namespace testsupport {

inline rtl::FormatSettings brazilianSettings() {
    rtl::FormatSettings fs;
    fs.decimalSeparator = ",";
    fs.thousandSeparator = ".";
    return fs;
}

class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const rtl::FormatSettings& settings = brazilianSettings())
        : saved_(rtl::formatSettings()) {
        rtl::formatSettings() = settings;
    }
    ~ScopedFormatSettings() { rtl::formatSettings() = saved_; }
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    rtl::FormatSettings saved_;
};

}  // namespace testsupport
