// The numeric edit control's rules with a comma as decimal separator and a
// point as thousands separator.
#include <gtest/gtest.h>

#include "controls/num_edit_rules.h"
#include "testsupport/format_settings.h"

namespace {

using testsupport::brazilianSettings;

TEST(NumEditRules, FormatsWithAndWithoutSeparators) {
    const rtl::FormatSettings fs = brazilianSettings();
    // Decimals are padded with zeros, e.g. 0 with 3 gives "0,000". The point separates thousands
    // only when the flag is true.
    EXPECT_EQ(controls::formatNumEditValue(1234.5, 2, false, fs), "1234,50");
    EXPECT_EQ(controls::formatNumEditValue(1234.5, 2, true, fs), "1.234,50");
    EXPECT_EQ(controls::formatNumEditValue(-7, 0, true, fs), "-7");
    EXPECT_EQ(controls::formatNumEditValue(0, 3, false, fs), "0,000");
}

TEST(NumEditRules, ReadsTheValueBackFromAnyText) {
    const rtl::FormatSettings fs = brazilianSettings();
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1234,50", 1234.5}, {"1.234,50", 1234.5}, {"12-", 12},   {"-0", 0},       {"", 0},
        {"abc", 0},          {",5", 0.5},          {"-12,5", -12.5}, {"1,2,3", 1.23}, {"R$ 4a5", 45},
        {"edtOpMae", 0},
    };
    // Expected values: stray characters are ignored, so "R$ 4a5" reads 45. A trailing minus does
    // not negate, so "12-" reads 12. Only the first comma is the decimal one, so "1,2,3" reads
    // 1.23. Empty or letters-only text reads 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(controls::readNumEditValue(QString::fromUtf8(c.text), "edtOpMae", fs), c.value) << c.text;
}

// before holds text, caret, selection start and selection length, e.g. {"15", 2, 0, 2} is caret 2
// with both characters selected.
struct KeyCase {
    const char* name;
    controls::NumEditState before;
    QChar key;
    int decimals;
    const char* textAfter;
    int caretAfter;
    QChar passed;  // null when dropped
    bool beep;
};

TEST(NumEditRules, TypedCharacters) {
    const rtl::FormatSettings fs = brazilianSettings();
    // textAfter is the text before any passed key goes in: "12" with '.' stays "12" while ','
    // passes. A dropped minus edits the text itself, so "15" with the caret at 1 becomes "-15"
    // with the caret at 2.
    const KeyCase cases[] = {
        {"point becomes the comma", {"12", 2, 2, 0}, '.', 2, "12", 2, ',', false},
        {"second separator moves the caret", {"12,5", 1, 1, 0}, '.', 2, "12,5", 3, QChar(), false},
        {"separator with no decimals", {"12", 2, 2, 0}, ',', 0, "12", 2, QChar(), true},
        {"letters are refused", {"12", 2, 2, 0}, 'a', 2, "12", 2, QChar(), true},
        {"minus makes a positive value negative", {"15", 1, 1, 0}, '-', 0, "-15", 2, QChar(), false},
        {"minus makes a negative value positive", {"-15", 3, 3, 0}, '-', 0, "15", 2, QChar(), false},
        {"minus on zero changes nothing", {"0", 1, 1, 0}, '-', 0, "0", 1, QChar(), false},
        {"minus replaces an all-selected text", {"15", 2, 0, 2}, '-', 0, "15", 2, '-', false},
        {"minus goes into an empty text", {"", 0, 0, 0}, '-', 0, "", 0, '-', false},
        {"nothing goes in front of the sign", {"-15", 0, 0, 0}, '1', 0, "-15", 0, QChar(), true},
        {"full decimals refuse at the end", {"1,25", 4, 4, 0}, '3', 2, "1,25", 4, QChar(), true},
        {"full decimals push the last one out", {"1,25", 3, 3, 0}, '3', 2, "1,2", 3, '3', false},
        {"separator cuts the text to the decimals", {"12345", 1, 1, 0}, ',', 2, "123", 1, ',', false},
        {"separator over an all-selected text", {"1,5", 3, 0, 3}, ',', 2, "1,5", 3, ',', false},
        {"digit in a short decimal part", {"1,2", 3, 3, 0}, '5', 2, "1,2", 3, '5', false},
        {"digit over a selected last decimal", {"1,25", 4, 3, 1}, '3', 2, "1,25", 4, '3', false},
        {"digit over selected decimals inside", {"1,25", 2, 2, 1}, '7', 2, "1,25", 2, '7', false},
        {"backspace at the end of full decimals", {"1,25", 4, 4, 0}, QChar(8), 2, "1,25", 4, QChar(8), false},
        {"paste inside full decimals", {"1,25", 3, 3, 0}, QChar(22), 2, "1,25", 3, QChar(22), false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        controls::NumEditState state = c.before;
        // The value comes from the text first, because the key rules depend on it: minus on a zero
        // value changes nothing.
        const double value = controls::readNumEditValue(state.text, {}, fs);
        // Control keys 8 (backspace) and 22 (paste) pass through even when the decimals are full.
        const controls::NumEditKeyResult result = controls::applyNumEditKey(state, c.key, c.decimals, value, fs);
        EXPECT_EQ(state.text, QString::fromUtf8(c.textAfter));
        EXPECT_EQ(state.caret, c.caretAfter);
        EXPECT_EQ(result.key, c.passed);
        EXPECT_EQ(result.beep, c.beep);
    }
}

// The separator cuts the text to `decimals` characters after the caret, and a
// digit typed into full decimals pushes the last one out; a selection reaching
// past the new end must end with the text.
TEST(NumEditRules, CutsKeepTheSelectionInsideTheText) {
    const rtl::FormatSettings fs = brazilianSettings();
    const struct {
        const char* name;
        controls::NumEditState before;
        QChar key;
        int decimals;
        const char* textAfter;
        int selectionStartAfter, selectionLengthAfter;
    } cases[] = {
        {"separator: selection cut short", {"12345", 1, 1, 3}, ',', 2, "123", 1, 2},
        {"separator: selection from the new end", {"12345", 1, 2, 3}, ',', 1, "12", 2, 0},
        {"separator: selection wholly past the new end", {"123456", 0, 4, 2}, ',', 1, "1", 1, 0},
        {"separator: selection inside the kept text", {"12345", 1, 1, 1}, ',', 2, "123", 1, 1},
        {"digit: selection start at the pushed-out decimal", {"25,00", 4, 5, 0}, '1', 2, "25,0", 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controls::NumEditState state = c.before;
        const double value = controls::readNumEditValue(state.text, {}, fs);
        // Trace of the first case: the caret at 1 keeps two characters after it, so "12345"
        // becomes "123". The selection from 1 of length 3 shrinks to length 2.
        const controls::NumEditKeyResult result = controls::applyNumEditKey(state, c.key, c.decimals, value, fs);
        // Every case here passes the typed key on, so only the text and selection change.
        EXPECT_EQ(result.key, c.key);
        EXPECT_EQ(state.text, QString::fromUtf8(c.textAfter));
        EXPECT_EQ(state.selectionStart, c.selectionStartAfter);
        EXPECT_EQ(state.selectionLength, c.selectionLengthAfter);
        // After a cut the caret never lies past the end of the text.
        EXPECT_LE(state.caret, state.text.size());
    }
}

TEST(NumEditRules, RangeCheck) {
    // Zero for both bounds disables the check, so 11 passes. Otherwise both bounds are inclusive,
    // and min 1 with max 0 rejects 5.
    EXPECT_TRUE(controls::numEditValueInRange(11, 0, 0));
    EXPECT_TRUE(controls::numEditValueInRange(10, 1, 10));
    EXPECT_TRUE(controls::numEditValueInRange(1, 1, 10));
    EXPECT_FALSE(controls::numEditValueInRange(11, 1, 10));
    EXPECT_FALSE(controls::numEditValueInRange(5, 1, 0));
    EXPECT_FALSE(controls::numEditValueInRange(-1, 0, 10));
}

}  // namespace
