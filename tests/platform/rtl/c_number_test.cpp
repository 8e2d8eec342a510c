// Numbers in the form SQL texts, XML and files hold them, read and written
// the same under Brazilian settings as under "C": the C library's locale is
// set to pt_BR here, as a Qt process in the plants has it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rtl/c_number.h"
#include "testsupport/c_library_locale.h"

namespace {

TEST(CNumber, ReadsTheCFormAsStrtodDoesInTheCLocale) {
    const testsupport::ScopedCLibraryLocale brazilian(testsupport::kBrazilianLocale);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.5", 1.5},       {"+2.25", 2.25},  {"-0.125", -0.125}, {".5", 0.5},     {"5.", 5},
        {"2.5e3", 2500},    {"1E-3", 0.001},  {"1e400", kInf},    {"-1e400", -kInf},
        {"123456789012345678901234567890e-350", 1.2345678901234568e-321},  // below normal, still held
        {"0.0001e-400", 0}, {"1e-99999999999999999999", 0}, {"1e99999999999999999999", kInf},
        {"12345e9223372036854775807", kInf},  // the exponent at its largest: no overflow adding the digits
        {"1,5", std::nullopt}, {" 1.5", std::nullopt}, {"1.5 ", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt},   {"++1", std::nullopt},  {"inf", std::nullopt},  {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rtl::parseCNumber(c.text), c.value);
    }
}

TEST(CNumber, WritesWhatPrintfWritesInTheCLocale) {
    const testsupport::ScopedCLibraryLocale brazilian(testsupport::kBrazilianLocale);
    using F = std::chars_format;
    const struct {
        double value;
        F format;
        int precision;
        const char* text;
    } cases[] = {
        {1234.5, F::general, 15, "1234.5"},        {0.1 + 0.2, F::general, 15, "0.3"},
        {1e20, F::general, 15, "1e+20"},           {-0.000125, F::general, 10, "-0.000125"},
        {2.675, F::scientific, 14, "2.67500000000000e+00"},
        {1e21, F::fixed, 0, "1000000000000000000000"},
        {363083.8, F::fixed, 3, "363083.800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rtl::cNumberText(c.value, c.format, c.precision), c.text);
    }
}

}  // namespace
