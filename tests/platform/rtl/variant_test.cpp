/*
 * Checks rtl::Variant: the type tag and text of each kind under Brazilian settings, conversions to
 * double, Int32 and dates with the error raised for each failure, and equality by kind and value.
 */
#include <gtest/gtest.h>

#include "testsupport/format_settings.h"

#include "rtl/exceptions.h"
#include "rtl/variant.h"

namespace {

// Each case pairs a value with its type tag and its text, and each factory picks the kind, so
// smallInt(-7) is SmallInt while Variant(123456) is Integer. Currency keeps four decimals, so
// 10.12345 gives 10,1235, and Empty and Null both print as empty text.
TEST(Variant, TextOfEveryKind) {
    const rtl::FormatSettings fs = testsupport::brazilianSettings();
    const struct {
        rtl::Variant value;
        rtl::VarType type;
        const char* text;
    } cases[] = {
        {rtl::Variant(), rtl::VarType::Empty, ""},
        {rtl::Variant::null(), rtl::VarType::Null, ""},
        {rtl::Variant::smallInt(-7), rtl::VarType::SmallInt, "-7"},
        {rtl::Variant(123456), rtl::VarType::Integer, "123456"},
        {rtl::Variant::single(0.5f), rtl::VarType::Single, "0,5"},
        {rtl::Variant(1234.5), rtl::VarType::Double, "1234,5"},
        {rtl::Variant::currency(10.12345), rtl::VarType::Currency, "10,1235"},
        {rtl::Variant(rtl::encodeDate(2026, 1, 2)), rtl::VarType::Date, "02/01/2026"},
        {rtl::Variant(rtl::encodeDateTime(2026, 1, 2, 3, 4, 5)), rtl::VarType::Date, "02/01/2026 03:04:05"},
        {rtl::Variant(true), rtl::VarType::Boolean, "True"},
        {rtl::Variant::shortInt(-1), rtl::VarType::ShortInt, "-1"},
        {rtl::Variant::byte(0), rtl::VarType::Byte, "0"},
        {rtl::Variant::word(65535), rtl::VarType::Word, "65535"},
        {rtl::Variant::longWord(4000000000u), rtl::VarType::LongWord, "4000000000"},
        {rtl::Variant::int64(-9000000000LL), rtl::VarType::Int64, "-9000000000"},
        {rtl::Variant::uint64(18000000000000000000ULL), rtl::VarType::UInt64, "18000000000000000000"},
        {rtl::Variant::ansiString("abc"), rtl::VarType::AnsiString, "abc"},
        {rtl::Variant("Miúdos"), rtl::VarType::UnicodeString, "Miúdos"},
        {rtl::Variant::oleStr("x"), rtl::VarType::OleStr, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rtl::varTypeName(c.type));
        EXPECT_EQ(c.value.type(), c.type);
        EXPECT_EQ(c.value.toString(fs), c.text);
    }
    // An array has no text and raises EVariantError.
    EXPECT_THROW(rtl::Variant::array({1, 2}).toString(fs), rtl::EVariantError);
}

TEST(Variant, NumericConversions) {
    const rtl::FormatSettings fs = testsupport::brazilianSettings();
    EXPECT_DOUBLE_EQ(rtl::Variant("2,5").toDouble(fs), 2.5);
    EXPECT_EQ(rtl::Variant("17").toInt32(fs), 17);
    // toInt32 rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(rtl::Variant(2.5).toInt32(fs), 2);
    EXPECT_EQ(rtl::Variant(3.5).toInt32(fs), 4);
    EXPECT_THROW(rtl::Variant("x").toDouble(fs), rtl::EConvertError);
    // Null raises EVariantError, while unreadable text raises EConvertError.
    EXPECT_THROW(rtl::Variant::null().toDouble(fs), rtl::EVariantError);
    // 2^40 is beyond the Int32 range.
    EXPECT_THROW(rtl::Variant::int64(1LL << 40).toInt32(fs), rtl::EVariantError);
    // The text is read with the settings' dd/mm/yyyy order, so 10/05 is 10 May.
    EXPECT_EQ(rtl::Variant("10/05/2026").toDateTime(fs), rtl::encodeDate(2026, 5, 10));
}

TEST(Variant, EqualityComparesKindAndValue) {
    EXPECT_EQ(rtl::Variant(1), rtl::Variant(1));
    // Equality compares kind first: Integer 1 is not SmallInt 1, and Empty is not Null, while
    // arrays compare element by element.
    EXPECT_NE(rtl::Variant(1), rtl::Variant::smallInt(1));
    EXPECT_NE(rtl::Variant(), rtl::Variant::null());
    EXPECT_EQ(rtl::Variant::array({1, "a"}), rtl::Variant::array({1, "a"}));
}

}  // namespace
