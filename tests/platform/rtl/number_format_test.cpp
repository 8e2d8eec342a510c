/*
 * Checks turning numbers into text with format strings, general notation, fixed decimals and
 * currency. Each case runs under the Brazilian settings from testsupport (comma decimal, dot
 * thousands) and under the American settings built here. Each format case holds the expected text
 * for both, so the separators written come from the settings and not from the characters in the
 * format.
 */
#include <gtest/gtest.h>

#include "testsupport/format_settings.h"

#include "rtl/number_format.h"

namespace {

// Default settings with only the two separators swapped to the American convention.
rtl::FormatSettings american() {
    rtl::FormatSettings fs;
    fs.decimalSeparator = ".";
    fs.thousandSeparator = ",";
    return fs;
}

// One format and value, with the text each separator convention must give.
struct FormatCase {
    const char* format;
    double value;
    const char* brazil;
    const char* usa;
};

// The display formats the reports use, with both separator conventions.
const FormatCase kReportFormats[] = {
    {"#,0;-#,0", 1234567, "1.234.567", "1,234,567"},
    {"#,0;-#,0", -1234.4, "-1.234", "-1,234"},
    {"#,0;-#,0", 0, "0", "0"},
    {"#,0;-#,0", 999.5, "1.000", "1,000"},
    {"#,0;-#,0", -0.4, "0", "0"},
    {"0,;-0,", 12345, "12.345", "12,345"},
    {"0,;-0,", -987654.6, "-987.655", "-987,655"},
    {"0,;-0,", 0, "0", "0"},
    {"#,0.000;-#,0.000", 1234.5678, "1.234,568", "1,234.568"},
    {"#,0.000;-#,0.000", -0.0004, "0,000", "0.000"},
    {"#,0.000;-#,0.000", 0, "0,000", "0.000"},
    {"#,0.000;-#,0.000", 2.6755, "2,676", "2.676"},
    {"#,0.000;-#,0.000", -1000000.25, "-1.000.000,250", "-1,000,000.250"},
    {"0.000%", 12.3456, "12,346%", "12.346%"},
    {"0.000%", -3.5, "-3,500%", "-3.500%"},
    {"0.000%", 0, "0,000%", "0.000%"},
    {"0.000%", 100, "100,000%", "100.000%"},
    {"#.###.###,#;-#.###.###,#", 0, "", ""},
    {"#.###.###,#;-#.###.###,#", 1234, "1.234", "1,234"},
    {"#.###.###,#;-#.###.###,#", 1234567.5, "1.234.567,5", "1,234,567.5"},
    {"#.###.###,#;-#.###.###,#", -42, "-42", "-42"},
    {"#.###.###,#;-#.###.###,#", 0.25, ",25", ".25"},
    {"Total:,0", 1234, "Total:1.234", "Total:1,234"},
    {"Total:,0", 0, "Total:0", "Total:0"},
    {"0.00", 0.125, "0,13", "0.13"},
    {"0.00", 1.005, "1,01", "1.01"},
    {"000", 7, "007", "007"},
    {"#", 0, "", ""},
    {"0.##", 1.5, "1,5", "1.5"},
    {"0.##", 2, "2", "2"},
    {"'R$ '#,0.00", 1500, "R$ 1.500,00", "R$ 1,500.00"},
    {"0;(0);zero", -5, "(5)", "(5)"},
    {"0;(0);zero", 0, "zero", "zero"},
    {".00", 12.5, "12,50", "12.50"},
};

// In "#.###.###,#" the American output is "1,234,567.5", so the format's dots and commas only mark
// grouping and decimals. Values that round to zero, such as -0.4, print without a minus sign.
TEST(FormatFloat, ReportFormatsWithBothSeparatorConventions) {
    for (const FormatCase& c : kReportFormats) {
        SCOPED_TRACE(std::string(c.format) + " of " + std::to_string(c.value));
        EXPECT_EQ(rtl::formatFloat(c.format, c.value, testsupport::brazilianSettings()), c.brazil);
        EXPECT_EQ(rtl::formatFloat(c.format, c.value, american()), c.usa);
    }
}

TEST(FormatFloat, EmptyFormatAndSpecialValues) {
    // An empty format falls back to general notation.
    EXPECT_EQ(rtl::formatFloat("", 1.5, testsupport::brazilianSettings()), "1,5");
    // NaN and negative infinity print as NAN and -INF, whatever the format.
    EXPECT_EQ(rtl::formatFloat("0.00", std::numeric_limits<double>::quiet_NaN(), testsupport::brazilianSettings()), "NAN");
    EXPECT_EQ(rtl::formatFloat("0.00", -std::numeric_limits<double>::infinity(), testsupport::brazilianSettings()), "-INF");
}

TEST(FloatToStr, GeneralNotationWithFifteenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},           {1.5, "1,5"},         {-2.25, "-2,25"},      {100, "100"},
        {0.1 + 0.2, "0,3"}, {1.0 / 3, "0,333333333333333"},             {0.0001, "0,0001"},
        {0.00001, "1E-5"},  {1e15, "1E15"},       {123456789012345, "123456789012345"},
    };
    for (const auto& c : cases) EXPECT_EQ(rtl::floatToStr(c.value, testsupport::brazilianSettings()), c.text) << c.value;
}

TEST(FormatFixed, DecimalsAndGrouping) {
    // The third argument turns on thousand grouping.
    EXPECT_EQ(rtl::formatFixed(1234.5, 2, false, testsupport::brazilianSettings()), "1234,50");
    EXPECT_EQ(rtl::formatFixed(1234.5, 2, true, testsupport::brazilianSettings()), "1.234,50");
    // Halves round away from zero: -0.5 gives -1 and 2.5 gives 3.
    EXPECT_EQ(rtl::formatFixed(-0.5, 0, false, american()), "-1");
    EXPECT_EQ(rtl::formatFixed(2.5, 0, false, american()), "3");
    // currToStr keeps four decimals, so 12.34567 gives 12,3457.
    EXPECT_EQ(rtl::currToStr(12.34567, testsupport::brazilianSettings()), "12,3457");
}

}  // namespace
