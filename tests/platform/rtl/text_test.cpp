/*
 * Checks the text helpers: trimming, case changes and comparison that touch only ASCII, and
 * reading floats with the decimal separator of the settings, with their error message. It also
 * covers integer reading with $ hex and range limits, replaceAll, and systemFormatSettings, which
 * must read the locale from the environment without changing the process locale.
 */
#include <gtest/gtest.h>

#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace {

rtl::FormatSettings withDecimal(const char* separator) {
    rtl::FormatSettings fs;
    fs.decimalSeparator = separator;
    return fs;
}

TEST(Trim, RemovesBlanksAndControlCharactersAtBothEnds) {
    // Blanks and control bytes (up to 0x1F) are cut from both ends, while the UTF-8 bytes of "ção"
    // stay because they are above 0x7F.
    EXPECT_EQ(rtl::trim("  \t\r\n abc d \x01\x1f"), "abc d");
    EXPECT_EQ(rtl::trim(" \t "), "");
    EXPECT_EQ(rtl::trim("ção"), "ção");
}

TEST(CaseMapping, OnlyAsciiLettersChange) {
    // Only ASCII letters change case, so the UTF-8 accented letters pass through unchanged and the
    // output is mixed case.
    EXPECT_EQ(rtl::upperCase("frigorífico são joão"), "FRIGORíFICO SãO JOãO");
    EXPECT_EQ(rtl::lowerCase("AÇOUGUE ÁGUA"), "aÇougue Água");
    EXPECT_TRUE(rtl::sameText("Data_Base", "DATA_BASE"));
    EXPECT_FALSE(rtl::sameText("ação", "AÇÃO"));
}

TEST(StrToFloat, FollowsTheDecimalSeparatorOfTheSettings) {
    const struct {
        const char* text;
        const char* separator;
        double value;
    } ok[] = {
        {"1,5", ",", 1.5},   {" -2,25 ", ",", -2.25}, {"+3", ",", 3},     {",5", ",", 0.5},
        {"1.5", ".", 1.5},   {"1,5E3", ",", 1500},    {"7e-2", ".", 0.07}, {"10,", ",", 10},
    };
    for (const auto& c : ok) EXPECT_DOUBLE_EQ(rtl::strToFloat(c.text, withDecimal(c.separator)), c.value) << c.text;

    // With "," as separator, "1.5" and the grouped "1.234,5" are refused, because only the
    // settings' decimal separator is accepted.
    for (const char* bad : {"", "abc", "1.5", "1.234,5", "1,5,", "--1", "1e", ","}) {
        EXPECT_FALSE(rtl::tryStrToFloat(bad, withDecimal(","))) << bad;
        try {
            rtl::strToFloat(bad, withDecimal(","));
            ADD_FAILURE() << bad;
        } catch (const rtl::EConvertError& e) {
            // The message quotes the text exactly, the empty text included.
            EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid floating point value");
        }
    }
}

TEST(StrToInt, DecimalHexAndRange) {
    EXPECT_EQ(rtl::strToInt(" 42 "), 42);
    // -2147483648 is written as -2147483647 - 1 because 2147483648 does not fit an int literal,
    // and the bad list refuses that value as text.
    EXPECT_EQ(rtl::strToInt("-2147483648"), -2147483647 - 1);
    // A leading $ reads hexadecimal: 1F is 31.
    EXPECT_EQ(rtl::strToInt("$1F"), 31);
    EXPECT_EQ(rtl::strToInt64("9223372036854775807"), 9223372036854775807LL);
    EXPECT_EQ(rtl::strToIntDef("x", 1), 1);
    for (const char* bad : {"", "2147483648", "1.0", "1,0", "12a", "-"})
        EXPECT_THROW(rtl::strToInt(bad), rtl::EConvertError) << bad;
}

TEST(ReplaceAll, ReplacesEveryOccurrence) {
    EXPECT_EQ(rtl::replaceAll("*BDE*LANGUAGE*BDE*", "*BDE*", ""), "LANGUAGE");
    // An empty pattern returns the text unchanged.
    EXPECT_EQ(rtl::replaceAll("abc", "", "x"), "abc");
}

}  // namespace

#include <clocale>
#include <cstdlib>

namespace {

TEST(SystemFormatSettings, ReadsTheLocaleWithoutTouchingTheProcessLocale) {
    // The numeric locale is saved first so the last check can show that systemFormatSettings left
    // it untouched.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* saved = std::getenv("LC_ALL");
    const std::string savedValue = saved ? saved : "";
    // LC_ALL=C is set only for the one call, then the earlier value is restored or the variable
    // removed.
    setenv("LC_ALL", "C", 1);
    const rtl::FormatSettings fs = rtl::systemFormatSettings();
    if (saved) setenv("LC_ALL", savedValue.c_str(), 1); else unsetenv("LC_ALL");
    EXPECT_EQ(fs.decimalSeparator, ".");
    EXPECT_EQ(fs.thousandSeparator, ",");
    EXPECT_EQ(fs.shortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}

}  // namespace
