// The runtime's conversions between text and numbers or dates follow the
// session's NLS settings and nothing else: the same statements give the same
// values whether the C library's locale is "C" or Brazilian, as it is in
// every Qt process in the plants.
#include <gtest/gtest.h>

#include "oracle_fixture.h"
#include "testsupport/c_library_locale.h"

namespace {

using sqltest::Bind;
using sqltest::OracleDb;

// The parameter is the name of the C library locale set for the test.
class RuntimeConversions : public ::testing::TestWithParam<const char*> {};

TEST_P(RuntimeConversions, GiveTheSameValuesInEveryLocale) {
    // Kept alive for the whole body, so every statement below runs under that locale.
    const testsupport::ScopedCLibraryLocale locale(GetParam());
    OracleDb db;  // NLS_NUMERIC_CHARACTERS ',.', NLS_DATE_FORMAT DD/MM/YYYY
    db.run("CREATE TABLE t.clausula_in (chave NUMBER, numero NUMBER, data DATE)");
    // Staged as the shared routine stages: every value bound as text.
    for (const char* number : {"12,5", "7,25", "-0,001"})
        db.run("INSERT INTO t.clausula_in (chave, numero) VALUES (1, :dados)", {{"dados", Bind::str(number)}});
    // The date is bound as text and read with the session's DD/MM/YYYY format.
    db.run("INSERT INTO t.clausula_in (chave, data) VALUES (2, :dados)", {{"dados", Bind::str("16/12/2026")}});
    // Plain numeric results print with a dot ("13.5", "-0.001"), while TO_CHAR and CAST to text
    // use the session's comma. For example, the text bind "12,5" plus 1 gives 13.5, and 0.125
    // converts to ",125" with no leading zero.
    sqltest::runQueryCases(db, {
        {"TO_NUMBER with the session's decimal comma", "select to_number('1,5') * 2 from dual", {"3"}},
        {"TO_NUMBER with a format model", "select to_number('1.234,56', '9G999D99') from dual", {"1234.56"}},
        {"TO_NUMBER of an exponent", "select to_number('2,5E3') from dual", {"2500"}},
        {"TO_CHAR with a format model", "select to_char(1234.5, '9G999D99') from dual", {" 1.234,50"}},
        {"TO_CHAR rounding half away", "select to_char(2.675, 'FM0D00'), to_char(-0.5, '0') from dual",
         {"2,68|-1"}},
        {"TO_CHAR without a model", "select to_char(7.25), to_char(1/3) from dual",
         {"7,25|,3333333333333333333333333333333333333333"}},
        {"TO_CHAR beyond 64 characters", "select to_char(1.5e100) from dual", {"1,5E+100"}},
        {"CAST of text to NUMBER", "select cast('7,25' as number) * 4 from dual", {"29"}},
        {"CAST of a number to text", "select cast(12.5 as varchar2(10)) from dual", {"12,5"}},
        {"text compared with a number", "select count(*) from dual where '12,5' = 12.5", {"1"}},
        {"text bind in arithmetic", "select :v + 1 from dual", {"13.5"}, {{"v", Bind::str("12,5")}}},
        {"number bind as text", "select to_char(:v) from dual", {",125"}, {{"v", Bind::num(0.125)}}},
        {"staged numbers", "select numero from t.clausula_in where chave = 1 order by numero",
         {"-0.001", "7.25", "12.5"}},
        {"staged date", "select to_char(data, 'DD/MM/YYYY HH24:MI') from t.clausula_in where chave = 2",
         {"16/12/2026 00:00"}},
        {"decimal literals", "select 0.1 + 0.2, 1.5e3, 2.5e-3 * 4 from dual", {"0.3|1500|0.01"}},
        {"sums beyond a double's digits", "select to_char(123456789012.345 * 1000000 + 0.001) from dual",
         {"123456789012345000,001"}},
        {"ROUND and TRUNC", "select round(2.675, 2), trunc(-7.259, 1) from dual", {"2.68|-7.2"}},
        {"TO_DATE and date arithmetic", "select to_char(to_date('28/02/2024', 'DD/MM/YYYY') + 1.5, "
                                        "'DD/MM/YYYY HH24:MI') from dual", {"29/02/2024 12:00"}},
    });
}

INSTANTIATE_TEST_SUITE_P(Locales, RuntimeConversions,
                         ::testing::Values(testsupport::kCLocale, testsupport::kBrazilianLocale),
                         [](const ::testing::TestParamInfo<const char*>& locale) {
                             // Only the Brazilian locale's name gives "Brazilian"; any other
                             // parameter is named "C".
                             return locale.param == std::string(testsupport::kBrazilianLocale) ? "Brazilian" : "C";
                         });

}  // namespace
