/*
 * Copies the locale's decimal and group separators into the settings taken by value, leaving the
 * other fields as they came.
 */
#include "locale_separators.h"

rtl::FormatSettings withSeparatorsOf(rtl::FormatSettings settings, const QLocale& locale) {
    settings.decimalSeparator = locale.decimalPoint().toStdString();
    settings.thousandSeparator = locale.groupSeparator().toStdString();
    return settings;
}
