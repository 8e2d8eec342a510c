// How the ODBC driver reads numbers as drivers write them: Oracle's driver
// writes them with the session's decimal character, so a comma as well as a
// point; digits beyond a double's stay exact.
#include <gtest/gtest.h>

#include "db/database_error.h"
#include "odbc_values.h"
#include "rtl/c_number.h"

namespace {

TEST(OdbcNumberText, KeepsWholeNumbersAndEveryDigitAndTakesEitherDecimalCharacter) {
    struct Case {
        const char* text;
        rtl::VarType type;
        const char* value;  // doubles compared as numbers
    };
    const Case cases[] = {
        {"1,5", rtl::VarType::Double, "1.5"},
        {"-0,25", rtl::VarType::Double, "-0.25"},
        {".5", rtl::VarType::Double, "0.5"},
        {"1.5E3", rtl::VarType::Double, "1500"},
        {"1E-130", rtl::VarType::Double, "1e-130"},
        {"  42 ", rtl::VarType::Int64, "42"},
        {"+7", rtl::VarType::Int64, "7"},
        {"-9223372036854775808", rtl::VarType::Int64, "-9223372036854775808"},
        {"9223372036854775808", rtl::VarType::UnicodeString, "9223372036854775808"},
        {"12345678901234567890,5", rtl::VarType::UnicodeString, "12345678901234567890.5"},
        {"0.000123456789012345678", rtl::VarType::UnicodeString, "0.000123456789012345678"},
        {"100000000000000000000", rtl::VarType::Double, "1e20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const rtl::Variant v = db::odbc::numberFromText(c.text);
        EXPECT_EQ(v.type(), c.type);
        if (c.type == rtl::VarType::Double) {
            EXPECT_DOUBLE_EQ(v.toDouble(), rtl::parseCNumber(c.value).value());
        } else {
            EXPECT_EQ(v.toString(), c.value);
        }
    }
    for (const char* garbage : {"", " ", "12abc", "1,2,3", "E5", "1E", "1E+", "-", "1 2", "0x10"}) {
        SCOPED_TRACE(garbage);
        EXPECT_THROW(db::odbc::numberFromText(garbage), db::EDatabaseError);
    }
}

}  // namespace
