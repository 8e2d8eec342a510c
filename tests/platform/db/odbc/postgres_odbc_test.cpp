// The ODBC driver against a real PostgreSQL server through unixODBC and
// Debian's psqlodbc driver: binding, results, long texts, exact numbers,
// block fetching, errors and a connection lost in the middle of a query.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

#include "db/database.h"
#include "db/database_error.h"
#include "db/query.h"
#include "odbc_test_support.h"
#include "rtl/c_number.h"
#include "rtl/datetime.h"
#include "testsupport/address_sanitizer.h"
#include "testsupport/odbc_sandbox.h"
#include "testsupport/postgres_server.h"
#include "testsupport/scratch_directory.h"

namespace {

using namespace odbctest;
using db::ParamType;

// Resident memory of this process in kB.
long residentKb() {
    // Reads the Linux process status file; if no VmRSS line is found, the function returns 0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

class PostgresOdbc : public ::testing::Test {
protected:
    // One server serves the whole suite; without binaries, server_ stays null and every SetUp
    // skips.
    static void SetUpTestSuite() {
        const std::string binaries = testsupport::PostgresServer::binaryDirectory();
        if (binaries.empty()) return;  // each test skips
        server_ = std::make_unique<testsupport::PostgresServer>(binaries);
        // Registers the data source "pg" on the server's socket directory and port.
        configure(*server_);
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (!server_) GTEST_SKIP() << "PostgreSQL server binaries (initdb, postgres) not found";
        // Each test gets its own connection through the "pg" data source as user postgres.
        connection_ = db::openConnection("odbc:DSN=pg;UID=postgres");
    }

    // One data source per server; psqlodbc reads the result in blocks of
    // Fetch rows from a server cursor (UseDeclareFetch) instead of all at once.
    static void configure(const testsupport::PostgresServer& server) {
        // A failed ASSERT here only returns from configure, since it is a void function.
        const std::string driver = testsupport::odbcDriverLibrary("psqlodbcw.so");
        ASSERT_FALSE(driver.empty()) << "psqlodbcw.so not found: install odbc-postgresql";
        testsupport::useOdbcDataSources(
            odbcDir_.path(), {{"pg",
                               driver,
                               {{"Servername", server.socketDirectory()},
                                {"Port", std::to_string(server.port())},
                                {"Database", testsupport::PostgresServer::kDatabase},
                                {"UseDeclareFetch", "1"},
                                {"Fetch", "1000"}}}});
    }

    // The static members are shared by every test; the server lives until TearDownTestSuite resets
    // it.
    static inline std::unique_ptr<testsupport::PostgresServer> server_;
    // Directory handed to useOdbcDataSources for the data source settings.
    static inline testsupport::ScratchDirectory odbcDir_;
    std::unique_ptr<db::Connection> connection_;
};

TEST_F(PostgresOdbc, BindsEveryKindByNameWithRepeatsAndEmptyTextAsNull) {
    run(*connection_, "DROP TABLE IF EXISTS binds");
    run(*connection_,
        "CREATE TABLE binds (f double precision, i bigint, n numeric(20,4), s varchar(200), d timestamp, "
        "e timestamp, empty varchar(10), never varchar(10))");
    const rtl::DateTime day = rtl::encodeDate(2024, 2, 29);
    const rtl::DateTime moment = rtl::encodeDateTime(1999, 12, 31, 23, 59, 58, 125);
    // Names match without case, so :F and :f both take "f" (2.5) and column n gets 2.5 too;
    // ":comment" inside the SQL line comment is not a parameter. 9007199254740993 is 2^53+1, which
    // a double cannot hold exactly.
    run(*connection_,
        "INSERT INTO binds VALUES (:F, :i, :f, :Texto, :data, :Momento, :vazio, :nulo) -- :comment",
        {param("f", ParamType::Float, 2.5), param("I", ParamType::Integer, rtl::Variant::int64(9007199254740993)),
         param("texto", ParamType::String, "ação ':x' \"y\" ☃"), param("DATA", ParamType::Date, rtl::Variant(day)),
         param("momento", ParamType::DateTime, rtl::Variant(moment)), param("VAZIO", ParamType::String, ""),
         param("nulo", ParamType::Float, rtl::Variant::null())});
    // ':f' inside a string literal, the quoted identifier ":s" and :nothere inside a block comment
    // are not parameters; :i and :F bind again.
    const auto rows = rowsOf(*connection_,
                             "SELECT f, i, n, s, d, e, empty, never, ':f' AS lit, \"s\" AS \":s\" FROM binds "
                             "WHERE i = :i AND f = :F /* :nothere */",
                             {param("i", ParamType::Integer, rtl::Variant::int64(9007199254740993)),
                              param("f", ParamType::Float, 2.5)});
    ASSERT_EQ(rows.size(), 1u);
    const Row& r = rows[0];
    EXPECT_EQ(r[0].toDouble(), 2.5);
    EXPECT_EQ(r[1].type(), rtl::VarType::Int64);
    EXPECT_EQ(r[1].toInt64(), 9007199254740993);  // more digits than a double holds
    // Column n got the value of :f through the repeated name.
    EXPECT_EQ(r[2].toDouble(), 2.5);
    EXPECT_EQ(r[3].toString(), "ação ':x' \"y\" ☃");
    EXPECT_EQ(r[4].toDateTime(), day);
    EXPECT_EQ(rtl::decodeDateTime(r[5].toDateTime()).millisecond, 125);
    EXPECT_NEAR(r[5].toDateTime().days, moment.days, 1e-9);
    EXPECT_TRUE(r[6].isNull()) << "an empty text is stored as null";
    EXPECT_TRUE(r[7].isNull());
    EXPECT_EQ(r[8].toString(), ":f");
    // Column 9 is column s renamed to ":s", so it yields the stored text.
    EXPECT_EQ(r[9].toString(), "ação ':x' \"y\" ☃");
}

TEST_F(PostgresOdbc, DescribesColumnsByTheResultsOwnNamesAndKinds) {
    // Aliases keep their case in the column names; integer, numeric and float8 map to Number,
    // timestamp to Date, varchar and a typed null text to Text.
    auto cursor = connection_->execute(
        "SELECT 1::integer AS whole, 1.5::numeric AS exact, 2.5::float8 AS \"Real\", 'x'::varchar(5) AS txt, "
        "now()::timestamp AS \"Data\", NULL::text AS nothing",
        {});
    ASSERT_EQ(cursor->columnCount(), 6);
    const std::vector<std::string> names = {"whole", "exact", "Real", "txt", "Data", "nothing"};
    const std::vector<db::ColumnKind> kinds = {db::ColumnKind::Number, db::ColumnKind::Number,
                                               db::ColumnKind::Number, db::ColumnKind::Text,
                                               db::ColumnKind::Date,   db::ColumnKind::Text};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(cursor->columnName(c), names[static_cast<size_t>(c)]);
        EXPECT_EQ(cursor->columnKind(c), kinds[static_cast<size_t>(c)]) << names[static_cast<size_t>(c)];
    }
    ASSERT_TRUE(cursor->next());
    EXPECT_TRUE(cursor->value(5).isNull());
    // The statement yields exactly one row.
    EXPECT_FALSE(cursor->next());
}

TEST_F(PostgresOdbc, DatesAndTimesRoundTrip) {
    const rtl::DateTime cases[] = {rtl::encodeDate(1900, 1, 1), rtl::encodeDateTime(2026, 12, 16, 0, 0, 1),
                                   rtl::encodeDateTime(2000, 2, 29, 12, 30, 45, 999),
                                   rtl::encodeDateTime(2099, 12, 31, 23, 59, 59)};
    for (const auto& value : cases) {
        SCOPED_TRACE(value.days);
        // The same :v binds twice: the timestamp cast keeps the time, while the date cast keeps
        // only the day, compared against dateOf.
        const auto rows = rowsOf(*connection_, "SELECT :v::timestamp AS t, :v::date AS d",
                                 {param("V", ParamType::DateTime, rtl::Variant(value))});
        // days is a fractional double, so the time of day is compared within 1e-9.
        EXPECT_NEAR(rows.at(0)[0].toDateTime().days, value.days, 1e-9);
        EXPECT_EQ(rows.at(0)[1].toDateTime(), rtl::dateOf(value));
    }
}

TEST_F(PostgresOdbc, KeepsAMegabyteTextWhole) {
    // Builds at least 1 << 20 bytes of text from a repeated pattern with multibyte UTF-8
    // characters.
    std::string big;
    while (big.size() < (1 << 20)) big += "Miúdos ☃ 0123456789 ";
    run(*connection_, "DROP TABLE IF EXISTS longs");
    run(*connection_, "CREATE TABLE longs (id integer, body text)");
    run(*connection_, "INSERT INTO longs VALUES (1, :body)", {param("body", ParamType::String, big)});
    // A long column makes the whole row read value by value, fixed-size ones too.
    const auto rows = rowsOf(*connection_,
                             "SELECT id, body, 1.5::numeric AS n, timestamp '2026-01-02 03:04:05' AS t, "
                             "'\\x00ff41'::bytea AS b, NULL::text AS nothing FROM longs");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toInt64(), 1);
    EXPECT_EQ(rows[0][1].toString(), big);
    EXPECT_EQ(rows[0][2].toDouble(), 1.5);
    EXPECT_EQ(rows[0][3].toDateTime(), rtl::encodeDateTime(2026, 1, 2, 3, 4, 5));
    // An explicit length of 3 keeps the leading zero byte in the expected string.
    EXPECT_EQ(rows[0][4].toString(), std::string("\0\xff" "A", 3));
    EXPECT_TRUE(rows[0][5].isNull());
}

TEST_F(PostgresOdbc, KeepsEveryDigitOfOraclePrecisionNumbers) {
    struct Case {
        const char* literal;
        rtl::VarType type;
        std::string text;  // the exact value as the cursor gives it
    };
    // The 38-digit integer and the number with ten decimals fit neither int64 nor double exactly,
    // so they stay text; int64's maximum stays Int64; 1e-38 and 123.25 become doubles and leave
    // text empty.
    const Case cases[] = {
        {"12345678901234567890123456789012345678", rtl::VarType::UnicodeString,
         "12345678901234567890123456789012345678"},
        {"-1234567890123456789012345678.9012345678", rtl::VarType::UnicodeString,
         "-1234567890123456789012345678.9012345678"},
        {"0.00000000000000000000000000000000000001", rtl::VarType::Double, ""},
        {"9223372036854775807", rtl::VarType::Int64, "9223372036854775807"},
        {"123.25", rtl::VarType::Double, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        const auto rows = rowsOf(*connection_, std::string("SELECT ") + c.literal + "::numeric AS n");
        const rtl::Variant& v = rows.at(0)[0];
        EXPECT_EQ(v.type(), c.type);
        if (c.type == rtl::VarType::Double) {
            // The literal parsed as a C number gives the expected double.
            EXPECT_DOUBLE_EQ(v.toDouble(), rtl::parseCNumber(c.literal).value());
        } else {
            EXPECT_EQ(v.toString(), c.text);
        }
    }
}

TEST_F(PostgresOdbc, QueryFieldsTakeExactNumbersAsFloatsWhateverTheDecimalSeparator) {
    // A database component over the same "pg" data source, so values pass through query fields
    // rather than a bare cursor.
    db::Database database("Pg_Base", "ODBC");
    database.setParamsText("SERVER NAME=pg\nUSER NAME=postgres");
    db::Query query("Pg_Base");
    query.setSqlText("SELECT -1234567890123456789012345678.9012345678::numeric AS n, 0.1::float8 + 0.2::float8 AS d");
    query.open();  // the module's settings put a comma for the decimal separator
    EXPECT_EQ(query.fieldByName("N").dataType(), db::FieldType::Float);
    // DOUBLE_EQ compares within a few units in the last place, since the 38 significant digits
    // cannot all survive as a Float.
    EXPECT_DOUBLE_EQ(query.fieldByName("N").asFloat(), -1234567890123456789012345678.9012345678);
    // The server's float8 sum must equal the C++ sum bit for bit, which fails if the value is
    // rounded on its way through text.
    EXPECT_EQ(query.fieldByName("D").asFloat(), 0.1 + 0.2) << "a double keeps its last bit";
}

TEST_F(PostgresOdbc, FetchesAHundredThousandRowsWithFlatMemory) {
    auto cursor = connection_->execute(
        "SELECT g AS id, g * 0.5 AS half, ('row ' || g)::varchar(20) AS label, timestamp '2026-01-01' + g * interval '1 minute' "
        "AS at FROM generate_series(1, 100000) AS g",
        {});
    long before = 0, peakGrowth = 0;
    int64_t count = 0, sum = 0;
    while (cursor->next()) {
        ++count;
        sum += cursor->value(0).toInt64();
        // The baseline is taken after 1000 rows, so allocations made for the first block do not
        // count as growth.
        if (count == 1000) before = residentKb();
        // Every 10000 rows, keeps the largest growth over the baseline.
        if (count % 10000 == 0) peakGrowth = std::max(peakGrowth, residentKb() - before);
        if (count == 54321) {
            // Row 54321 has half 54321 * 0.5 = 27160.5 and label "row 54321".
            EXPECT_EQ(cursor->value(1).toDouble(), 27160.5);
            EXPECT_EQ(cursor->value(2).toString(), "row 54321");
        }
    }
    EXPECT_EQ(count, 100000);
    // 1 + 2 + ... + 100000 = 100000 * 100001 / 2 = 5000050000, so no row was lost or read twice.
    EXPECT_EQ(sum, int64_t{100000} * 100001 / 2);
    // The whole result would take tens of megabytes; blocks take a few.
    // AddressSanitizer keeps freed memory in quarantine, so it cannot tell.
    if (!testsupport::kAddressSanitizer) {
        // 16 * 1024 kB is 16 MiB.
        EXPECT_LT(peakGrowth, 16 * 1024) << "kB of growth while streaming";
    }
}

TEST_F(PostgresOdbc, FailingStatementCarriesTheDriversCodeAndMessage) {
    try {
        // The message from PostgreSQL must appear in what().
        run(*connection_, "SELECT * FROM no_such_table");
        FAIL() << "no error";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("relation \"no_such_table\" does not exist"), std::string::npos)
            << e.what();
    }
    // An Oracle error text passes through as the embedded driver gives it.
    run(*connection_,
        "CREATE OR REPLACE FUNCTION ora_fail() RETURNS integer AS "
        "$$BEGIN RAISE EXCEPTION 'ORA-20001: Empresa % bloqueada', 7; END$$ LANGUAGE plpgsql");
    try {
        run(*connection_, "SELECT ora_fail()");
        FAIL() << "no error";
    } catch (const db::EDatabaseError& e) {
        // The code is read from the ORA-20001 prefix, and the % in the raised message was filled
        // in with 7.
        EXPECT_EQ(e.code(), 20001);
        EXPECT_EQ(std::string(e.what()).rfind("ORA-20001: Empresa 7 bloqueada", 0), 0u) << e.what();
    }
    // The connection stays usable after an error.
    EXPECT_EQ(rowsOf(*connection_, "SELECT 1 AS one").at(0)[0].toInt64(), 1);
}

TEST_F(PostgresOdbc, MissingParameterValueIsOracleNotAllVariablesBound) {
    try {
        // Only :a is bound, so the missing :b must give the Oracle code rather than the server's
        // own error.
        run(*connection_, "SELECT :a AS a, :b AS b", {param("a", ParamType::Integer, rtl::Variant::int64(1))});
        FAIL() << "no error";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.code(), db::ora::kNotAllVariablesBound);
    }
}

TEST_F(PostgresOdbc, TransactionStatementsAreSentAsWritten) {
    run(*connection_, "DROP TABLE IF EXISTS tx");
    run(*connection_, "CREATE TABLE tx (n integer)");
    // BEGIN and ROLLBACK go to the server as statements: row 1 is rolled back and row 2, inserted
    // afterwards, stays, so one row with 2 remains.
    run(*connection_, "BEGIN");
    run(*connection_, "INSERT INTO tx VALUES (1)");
    run(*connection_, "ROLLBACK");
    run(*connection_, "INSERT INTO tx VALUES (2)");
    const auto rows = rowsOf(*connection_, "SELECT n FROM tx");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toInt64(), 2);
}

TEST_F(PostgresOdbc, ServerStoppedMidQueryGivesAClearError) {
    // A server of this test's own, so stopping it leaves the suite's server running.
    testsupport::PostgresServer doomed(testsupport::PostgresServer::binaryDirectory());
    // The data source of the suite, pointed at a server of this test's own.
    auto connection =
        db::openConnection("odbc:DSN=pg;UID=postgres;Fetch=100;Servername=" + doomed.socketDirectory());
    auto cursor = connection->execute("SELECT g FROM generate_series(1, 1000000) AS g", {});
    // The first row must arrive before the server stops.
    ASSERT_TRUE(cursor->next());
    doomed.stop();
    std::optional<std::string> error;
    try {
        while (cursor->next()) {
        }
    } catch (const db::EDatabaseError& e) {
        error = e.what();
    }
    // A loop that ends without an exception means the lost connection went unreported.
    ASSERT_TRUE(error) << "reading on after the server stopped must fail, not end quietly";
    EXPECT_NE(error->find("connection"), std::string::npos) << *error;
}

}  // namespace
