// The Oracle built-in functions registered on the connection.
#include <gtest/gtest.h>

#include "oracle_fixture.h"

namespace {

using sqltest::OracleDb;

// One check: an Oracle expression to select from dual, and the text its single result row must
// read as, with columns joined by '|' and NULL spelled out.
struct Case {
    const char* oracle;
    const char* expected;
};

// Runs each case as "select <expr> from dual" on the same connection, so any session state set
// earlier in the test carries through every case.
void expectValues(OracleDb& db, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Names the failing expression in the report, because all cases share one call site.
        SCOPED_TRACE(c.oracle);
        try {
            auto rows = db.rows(std::string("select ") + c.oracle + " from dual");
            // ASSERT_EQ returns from expectValues, so a wrong row count also skips the cases after
            // it.
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0], c.expected);
        } catch (const std::exception& e) {
            // A translation or execution error fails only this case; the loop goes on with the
            // next one.
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(OracleFunctions, ToCharOfNumbers) {
    OracleDb db;  // NLS numeric characters ",."
    // With ",." the decimal mark is a comma and the group mark a dot, and a position is kept for
    // the sign. For example, '09' on 1 gives " 01" and on -1 gives "-01", while 123 overflows the
    // two digits and is filled with '#'. For '999G990D00' on 1234.5, the 11 places (sign included)
    // hold "1.234,50" behind three spaces.
    expectValues(db, {
        {"'[' || to_char(1, '09') || ']'", "[ 01]"},
        {"'[' || to_char(12, '09') || ']'", "[ 12]"},
        {"'[' || to_char(-1, '09') || ']'", "[-01]"},
        {"'[' || to_char(123, '09') || ']'", "[###]"},
        {"'[' || to_char(0, '999') || ']'", "[   0]"},
        {"'[' || to_char(1234.5, '999G990D00') || ']'", "[   1.234,50]"},
        {"'[' || to_char(0.5, '999G990D00') || ']'", "[       0,50]"},
        {"'[' || to_char(-1234567.891, '999G999G990D00') || ']'", "[  -1.234.567,89]"},
        {"'[' || to_char(1.5, 'FM999D99') || ']'", "[1,5]"},
        {"'[' || to_char(7, 'FM990D00') || ']'", "[7,00]"},
        {"'[' || to_char(2.5, '9') || ']'", "[ 3]"},
        {"to_char(1234.5)", "1234,5"},
        {"to_char(0.25)", ",25"},
        {"to_char(-0.25)", "-,25"},
        {"10 || ' - ' || 2.5", "10 - 2,5"},
    });
    // 'X' is no number format element, so the call must fail rather than print something.
    EXPECT_THROW(db.run("select to_char(1, '9X9') from dual"), std::runtime_error);
}

TEST(OracleFunctions, NlsSettingsChangeFromSql) {
    OracleDb db;
    // The session's NLS procedure is native code running these.
    auto exec = [&db](const char* sqlite) {
        char* error = nullptr;
        int rc = sqlite3_exec(db.db, sqlite, nullptr, nullptr, &error);
        sqlite3_free(error);
        return rc;
    };
    // Swaps the marks to a dot decimal and a comma group; the cases below must see this at once.
    ASSERT_EQ(exec("SELECT oracle_set_nls('NLS_NUMERIC_CHARACTERS', '.,')"), SQLITE_OK);
    ASSERT_EQ(exec("SELECT oracle_set_nls('NLS_DATE_FORMAT', 'YYYY-MM-DD')"), SQLITE_OK);
    // The date format now prints bare dates as YYYY-MM-DD, and to_number reads '1.5' with the new
    // dot.
    expectValues(db, {
        {"to_char(1234.5, '999G990D00')", "   1,234.50"},
        {"2.5 || ''", "2.5"},
        {"to_char(sysdate)", "2026-12-16"},
        {"to_char(to_date('2026-01-31') + 1)", "2026-02-01"},
        {"to_number('1.5') * 2", "3"},
    });
    // The SQL call must also change the session's native state, not only what is printed.
    EXPECT_EQ(db.session.decimalSeparator, '.');
    // The decimal and group marks must differ; rejecting '..' must not leave a half-set state.
    EXPECT_EQ(exec("SELECT oracle_set_nls('NLS_NUMERIC_CHARACTERS', '..')"), SQLITE_ERROR);
    EXPECT_EQ(exec("SELECT oracle_set_nls('NLS_SORT', 'BINARY')"), SQLITE_ERROR);
    // QQ is no date element; the check below shows that a failed set keeps the earlier format.
    EXPECT_EQ(exec("SELECT oracle_set_nls('NLS_DATE_FORMAT', 'DD/QQ')"), SQLITE_ERROR);
    EXPECT_EQ(db.session.dateFormat, "YYYY-MM-DD");
}

TEST(OracleFunctions, DatesAndConversions) {
    OracleDb db;
    // 'Day' pads names to the longest one, Wednesday with 9 letters, so "Monday" gets three spaces
    // before the separating space, while 'FM' drops that padding. HH with A.M. reads 04:15 P.M. as
    // 16:15.
    expectValues(db, {
        {"to_char(to_date('05/03/2026 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'YYYY-MM-DD HH24:MI:SS')",
         "2026-03-05 14:07:09"},
        {"to_char(to_date('29/02/2024', 'DD/MM/YYYY'), 'DD/MM/YY')", "29/02/24"},
        {"to_char(to_date('01/01/1900', 'DD/MM/YYYY'), 'Day DD Mon YYYY')", "Monday    01 Jan 1900"},
        {"to_char(to_date('01/01/1900', 'DD/MM/YYYY'), 'FMDay')", "Monday"},
        {"to_char(trunc(sysdate, 'MM'), 'DD/MM/YYYY')", "01/12/2026"},
        {"to_char(round(sysdate), 'DD/MM/YYYY')", "16/12/2026"},
        {"to_char(sysdate, 'HH:MI AM')", "10:30 AM"},
        {"to_char(sysdate + 0.25, 'HH12:MI P.M.'), to_char(sysdate, 'HH A.M.')", "04:30 P.M.|10 A.M."},
        {"to_char(to_date('16/12/2026 04:15 P.M.', 'DD/MM/YYYY HH:MI A.M.'), 'HH24:MI')", "16:15"},
        {"to_number('  -12,5 ') + 1", "-11.5"},
        {"to_number('1.234,50', '9G999D99'), to_number('1,234.50', '9,999.99'), to_number('1,5', 'FM9D9')",
         "1234.5|1234.5|1.5"},
        {"to_number('-12', '999'), to_number('12-', '99MI'), to_number('$1,000', '$9,999')", "-12|-12|1000"},
    });
    // Each of these must throw: the 31st of February, text left over after the format, letters
    // where digits belong, a dot under the comma decimal mark, more digits or decimals than the
    // mask holds, an unknown element, and a date pushed far outside the valid range.
    const char* bad[] = {"to_date('31/02/2026', 'DD/MM/YYYY')", "to_date('16/12/2026 10:00', 'DD/MM/YYYY')",
                         "to_date('ab/12/2026', 'DD/MM/YYYY')", "to_number('1.5')", "to_number('abc')",
                         "to_number('12345', '999')", "to_number('1.55', '9.9')", "to_number('1', '9X')",
                         "to_char(sysdate, 'QQ')", "to_char(sysdate + 1e300)", "to_char(sysdate - 1e7, 'DD')"};
    for (const char* expr : bad) {
        SCOPED_TRACE(expr);
        EXPECT_THROW(db.run(std::string("select ") + expr + " from dual"), std::runtime_error);
    }
}

TEST(OracleFunctions, TextFunctionsCountCharacters) {
    OracleDb db;
    // Positions and lengths count characters, so 'Produção' from 6 yields three letters and
    // length('Miúdos') is 6. Position 0 acts as 1, a length of 0 gives NULL, and a negative start
    // in instr searches backwards.
    expectValues(db, {
        {"substr('Produção', 6)", "ção"},
        {"substr('abcdef', -3, 2)", "de"},
        {"substr('abcdef', 0, 2)", "ab"},
        {"nvl(substr('abcdef', 2, 0), 'nulo')", "nulo"},
        {"instr('banana', 'an'), instr('banana', 'an', 1, 2), instr('banana', 'an', -1), instr('banana', 'x')",
         "2|4|4|0"},
        {"upper('ação é'), lower('AÇÃO'), initcap('rendimento miúdos')", "AÇÃO É|ação|Rendimento Miúdos"},
        {"lpad('7', 3, '0'), rpad('ab', 5, '*-'), lpad('abcdef', 3)", "007|ab*-*|abc"},
        {"ltrim('xxabcxx', 'x'), rtrim('abc   '), length('Miúdos')", "abcxx|abc|6"},
        {"replace('a-b-c', '-', ' / '), replace('abc', 'b')", "a / b / c|ac"},
        {"greatest(1, 3, 2), least(1, 3, 2), nvl(greatest(1, null), -1)", "3|1|-1"},
        {"abs(-2), floor(-1.5), ceil(1.2), power(2, 10), sign(-3)", "2|-2|2|1024|-1"},
        {"coalesce(null, null, 'c'), nvl2(null, 'a', 'b'), nullif(1, 1)", "c|b|NULL"},
    });
}

// Values worked out from Oracle's documentation; 16/12/2026 10:30 (SYSDATE)
// is a Wednesday.
TEST(OracleFunctions, DateArithmeticByMonthsAndWeekdays) {
    OracleDb db;
    // Bare dates print as DD/MM/YYYY, and times are added only when they are not midnight.
    // add_months clamps the day and keeps month-ends at month-end: 28/02 plus 1 gives 31/03. The
    // 1.9 months are truncated to 1.
    expectValues(db, {
        {"add_months(date '2026-01-31', 1), add_months(date '2024-01-31', 1)", "28/02/2026|29/02/2024"},
        {"add_months(date '2026-02-28', 1), add_months(date '2026-03-30', -1)", "31/03/2026|28/02/2026"},
        {"add_months(date '2026-01-15', -1), add_months(date '2026-01-15', 1.9)", "15/12/2025|15/02/2026"},
        {"add_months(to_date('15/01/2026 10:30', 'DD/MM/YYYY HH24:MI'), 12)", "15/01/2027 10:30:00"},
        {"last_day(date '2024-02-10'), last_day(sysdate)", "29/02/2024|31/12/2026 10:30:00"},
        {"next_day(date '2026-12-16', 'FRIDAY'), next_day(date '2026-12-16', 'wed')", "18/12/2026|23/12/2026"},
        {"next_day(date '2026-12-16', 'Domingo')", "20/12/2026"},
        // whatever follows a valid abbreviation is ignored
        {"next_day(date '2026-12-16', 'sunAAA'), next_day(date '2026-12-16', 'FRIDAYS')", "20/12/2026|18/12/2026"},
        {"next_day(date '2026-12-16', 'quiX'), next_day(date '2026-12-16', 'Terca')", "17/12/2026|22/12/2026"},
        {"months_between(date '1995-02-02', date '1995-01-01')", "1.032258065"},
        {"months_between(date '2026-03-31', date '2026-02-28'), months_between(date '2026-03-15', date '2026-01-15')",
         "1|2"},
        {"months_between(date '2026-01-01', date '2026-03-01'), months_between(date '2026-03-30', date '2026-02-28')",
         "-2|1.064516129"},
        {"months_between(to_date('02/01/2026 12:00', 'DD/MM/YYYY HH24:MI'), date '2026-01-01')", "0.04838709677"},
        {"to_char(date '2026-03-01', 'DD/MM/YYYY')", "01/03/2026"},
    });
    // Must fail: a result past year 9999, an unknown day, a name shorter than three letters, a
    // name that does not start the text, and a literal for the 30th of February.
    for (const char* bad : {"add_months(date '9999-12-01', 1)", "next_day(sysdate, 'XYZ')",
                            "next_day(sysdate, 'su')", "next_day(sysdate, 'xsun')", "date '2026-02-30'"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(db.run(std::string("select ") + bad + " from dual"), std::runtime_error);
    }
}

TEST(OracleFunctions, RoundAndTruncOfDatesByUnit) {
    OracleDb db;
    // Worked from SYSDATE, Wednesday 16/12/2026 10:30. IW gives Monday the 14th and DAY gives
    // Sunday the 13th. WW starts weeks on the weekday of 1 January, giving Thursday the 10th, and
    // W starts them on the weekday of the 1st of the month, giving Tuesday the 15th. ISO year 2026
    // begins on 29/12/2025, and the century starts in year 2001.
    expectValues(db, {
        {"trunc(sysdate, 'YYYY'), round(sysdate, 'YEAR'), round(date '2026-06-30', 'Y')",
         "01/01/2026|01/01/2027|01/01/2026"},
        {"trunc(sysdate, 'Q'), round(sysdate, 'Q'), round(date '2026-11-15', 'Q')", "01/10/2026|01/01/2027|01/10/2026"},
        {"trunc(sysdate, 'MM'), round(sysdate, 'MONTH'), round(date '2026-12-15', 'MON')",
         "01/12/2026|01/01/2027|01/12/2026"},
        {"trunc(sysdate, 'IW'), round(sysdate, 'IW'), trunc(sysdate, 'DAY')", "14/12/2026|14/12/2026|13/12/2026"},
        {"trunc(sysdate, 'WW'), trunc(sysdate, 'W')", "10/12/2026|15/12/2026"},
        {"trunc(sysdate, 'HH'), round(sysdate, 'HH24'), round(sysdate, 'MI')",
         "16/12/2026 10:00:00|16/12/2026 11:00:00|16/12/2026 10:30:00"},
        {"round(sysdate), round(to_date('16/12/2026 12:00', 'DD/MM/YYYY HH24:MI'))", "16/12/2026|17/12/2026"},
        {"trunc(sysdate, 'CC'), trunc(date '2027-01-01', 'IYYY')", "01/01/2001|29/12/2025"},
    });
    EXPECT_THROW(db.run("select trunc(sysdate, 'XX') from dual"), std::runtime_error);
}

TEST(OracleFunctions, ConcatLnnvlBitsRemainderChr) {
    OracleDb db;
    // lnnvl is true when its condition is false or unknown. remainder rounds the quotient to the
    // nearest value with ties to even: 11/4 = 2.75 gives 3, so -1; 10/4 = 2.5 gives 2, so 2; 14/4
    // = 3.5 gives 4, so -2. mod truncates the quotient instead.
    expectValues(db, {
        {"concat('a', null), concat(1, 2)", "a|12"},
        {"(select count(*) from dual where lnnvl(1 = 2)), (select count(*) from dual where lnnvl(null = 1)), "
         "(select count(*) from dual where lnnvl(1 = 1))",
         "1|1|0"},
        {"bitand(6, 3), bitand(null, 1)", "2|NULL"},
        {"remainder(11, 4), remainder(10, 4), remainder(14, 4), mod(11, 4)", "-1|2|-2|3"},
        {"chr(65), chr(50089)", "A|é"},
    });
    EXPECT_THROW(db.run("select remainder(1, 0) from dual"), std::runtime_error);
}

TEST(OracleFunctions, Cast) {
    OracleDb db;  // NLS numeric characters ",."
    // '12,5' is read with the session's comma. number(3,1) rounds 1.25 to 1.3 and integer rounds
    // 2.5 to 3. varchar2(8) cuts the text to 8 characters, char(4) pads with blanks, and the empty
    // string casts to NULL.
    expectValues(db, {
        {"cast('12,5' as number), cast(1.25 as number(3,1)), cast(2.5 as integer)", "12.5|1.3|3"},
        {"cast('ROAD-1234' as varchar2(8)), '[' || cast('ab' as char(4)) || ']'", "ROAD-123|[ab  ]"},
        {"cast(12.5 as varchar2(10)), to_char(cast('01/03/2026' as date), 'YYYY-MM-DD')", "12,5|2026-03-01"},
        {"cast(null as date), cast('' as number)", "NULL|NULL"},
    });
    // Must fail: four digits into number(3), a date to number, and text that is not a number. Any
    // std::exception is accepted here, not only runtime_error.
    for (const char* bad : {"cast(1234 as number(3))", "cast(sysdate as number)", "cast('x' as number)"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(db.run(std::string("select ") + bad + " from dual"), std::exception);
    }
}

}  // namespace
