// Reading a query's rows ahead on a copy of the session, on the real embedded
// engine: what the copy carries, when the query takes the rows, and when it
// runs the text itself.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "db/database_error.h"
#include "db/query.h"
#include "db_fixture.h"

namespace {

class ReadAheadTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        database_.setParamsText("SERVER NAME=" + path_ + "\nSERVER LIBRARY=none\nUSER NAME=operador");
        database_.execute("CREATE GLOBAL TEMPORARY TABLE selecao (chave NUMBER, numero NUMBER) "
                          "ON COMMIT PRESERVE ROWS");
        stage(1, 10);
        stage(1, 20);
        stage(2, 30);
    }
    void stage(int chave, int numero) {
        database_.execute("INSERT INTO selecao (chave, numero) VALUES (" + std::to_string(chave) + ", " +
                          std::to_string(numero) + ")");
    }
    sqlite3* engine() { return static_cast<sqlite3*>(database_.connection().nativeHandle()); }
    void runOnEngine(const std::string& text) {
        ASSERT_EQ(sqlite3_exec(engine(), text.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(engine());
    }

    // A query over the staged rows of a key, with the session's user and
    // decimal separator.
    void prepare(db::Query& q, int chave) {
        q.setSqlText("SELECT numero, TO_CHAR(1.5) separador, USER usuario FROM selecao WHERE chave = :chave "
                     "ORDER BY numero");
        q.paramByName("chave").setAsInteger(chave);
    }
    static std::vector<std::string> rowsOf(db::Query& q) {
        std::vector<std::string> rows;
        for (q.first(); !q.eof(); q.next())
            rows.push_back(q.field(0).asString() + " " + q.field(1).asString() + " " + q.field(2).asString());
        return rows;
    }
};

TEST_F(ReadAheadTest, TheCopyCarriesTemporaryRowsUserAndSettingsAsTheyWereAtTheStart) {
    runOnEngine("SELECT oracle_set_nls('NLS_NUMERIC_CHARACTERS', '.,')");
    db::Query q("Data_Base");
    prepare(q, 1);
    q.readAhead(q.params().bindValues());
    // The session changes after the start: the rows read ahead do not.
    database_.execute("DELETE FROM selecao");
    runOnEngine("SELECT oracle_set_nls('NLS_NUMERIC_CHARACTERS', ',.')");
    q.open();
    EXPECT_EQ(rowsOf(q), (std::vector<std::string>{"10 1.5 OPERADOR", "20 1.5 OPERADOR"}));
    // Taken once: the next opening runs on the session as it is now.
    q.close();
    q.open();
    EXPECT_TRUE(rowsOf(q).empty());
}

TEST_F(ReadAheadTest, AnOpeningWithAnotherTextOrOtherValuesRunsTheText) {
    struct Case {
        const char* name;
        void (*change)(db::Query&);
        std::vector<std::string> rows;  // as the session holds them now
    };
    const Case cases[] = {
        {"another value", [](db::Query& q) { q.paramByName("chave").setAsInteger(2); }, {"31 1,5 OPERADOR"}},
        {"a number of another type", [](db::Query& q) { q.paramByName("chave").setAsFloat(1); },
         {"11 1,5 OPERADOR", "21 1,5 OPERADOR"}},
        {"another text", [](db::Query& q) { q.setSqlText(q.sqlText() + "\n"); },
         {"11 1,5 OPERADOR", "21 1,5 OPERADOR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::Query q("Data_Base");
        prepare(q, 1);
        q.readAhead(q.params().bindValues());
        database_.execute("UPDATE selecao SET numero = numero + 1");
        c.change(q);
        q.open();
        EXPECT_EQ(rowsOf(q), c.rows);
        database_.execute("UPDATE selecao SET numero = numero - 1");
    }
}

// As a report opens one section's query while the next one's is read ahead.
TEST_F(ReadAheadTest, AnOpeningWithOtherValuesLeavesTheRowsForTheirOwn) {
    db::Query q("Data_Base");
    prepare(q, 1);
    q.readAhead(q.params().bindValues());
    database_.execute("DELETE FROM selecao");
    q.paramByName("chave").setAsInteger(2);
    q.open();
    EXPECT_TRUE(rowsOf(q).empty());
    q.close();
    q.paramByName("chave").setAsInteger(1);
    q.open();
    EXPECT_EQ(rowsOf(q), (std::vector<std::string>{"10 1,5 OPERADOR", "20 1,5 OPERADOR"}));
}

TEST_F(ReadAheadTest, AnOpenTransactionIsNotCopied) {
    db::Query q("Data_Base");
    q.setSqlText("SELECT codigo FROM produto WHERE codigo > :codigo");
    q.paramByName("codigo").setAsInteger(0);
    runOnEngine("BEGIN");
    database_.execute("INSERT INTO produto (codigo) VALUES (7)");  // only this session sees it
    q.readAhead(q.params().bindValues());
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    q.close();
    runOnEngine("ROLLBACK");
}

TEST_F(ReadAheadTest, AFailureAheadIsRaisedByTheOpening) {
    db::Query q("Data_Base");
    q.setSqlText("SELECT 1 / (chave - :chave) FROM selecao");
    q.paramByName("chave").setAsInteger(2);
    q.readAhead(q.params().bindValues());
    try {
        q.open();
        FAIL() << "division by zero opened";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.code(), 1476) << e.what();
    }
    EXPECT_FALSE(q.active());
}

// A reading nobody takes stops with its query instead of running on.
TEST_F(ReadAheadTest, DroppingTheQueryStopsItsReading) {
    for (int i = 0; i < 1000; ++i) stage(9, i);
    for (const char* drop : {"text changed", "query destroyed", "database closed"}) {
        SCOPED_TRACE(drop);
        db::Query q("Data_Base");
        q.setSqlText("SELECT COUNT(*) FROM selecao a, selecao b, selecao c, selecao d WHERE a.chave = :chave");
        q.paramByName("chave").setAsInteger(9);
        q.readAhead(q.params().bindValues());
        // Time for the statement to start; a reading dropped before is
        // stopped before its statement runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (std::string(drop) == "text changed") q.setSqlText("SELECT 1 FROM dual");
        if (std::string(drop) == "database closed") database_.close();
    }
}

}  // namespace
