#pragma once
// The number separators of a named locale for the module's format settings
// (offal-report --locale). Qt carries the data of every locale itself, so a
// plant's report comes out with its own separators ("1.343", "363.083,800"
// for pt_BR) on a machine whose system locale is C or English, or that has
// none of the plant's locales installed.
#include <QLocale>

#include "rtl/format_settings.h"

// The settings with the decimal and thousands separators of the locale; the
// date and time formats stay as they are.
rtl::FormatSettings withSeparatorsOf(rtl::FormatSettings settings, const QLocale& locale);
