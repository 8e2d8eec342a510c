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

// Late values: the parameters only a query's outer block reads may change
// until the opening. The view ran ahead on the copy (the session's rows are
// deleted meanwhile); the opening gives the rows of the whole text with the
// late values, as a run on the session gives them.
class LateValuesTest : public ReadAheadTest {
protected:
    struct Case {
        const char* name;
        const char* text;
        const char* late;
        void (*bind)(db::Query&, bool real);  // a stand-in value first, then the real one
    };
    static std::vector<std::string> allColumns(db::Query& q) {
        std::vector<std::string> rows;
        for (q.first(); !q.eof(); q.next()) {
            std::string row;
            for (int c = 0; c < q.fieldCount(); ++c) row += q.field(c).asString() + "|";
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<std::string> onTheSession(const Case& c) {
        db::Query q("Data_Base");
        q.setSqlText(c.text);
        c.bind(q, true);
        q.open();
        return allColumns(q);
    }
    std::vector<std::string> readAheadLate(const Case& c) {
        db::Query q("Data_Base");
        q.setSqlText(c.text);
        c.bind(q, false);
        q.readAhead(q.params().bindValues(), {c.late});
        database_.execute("DELETE FROM selecao");
        c.bind(q, true);
        q.open();
        return allColumns(q);
    }
};

TEST_F(LateValuesTest, TheViewRunsAheadAndTheOuterBlockAtTheOpening) {
    const Case cases[] = {
        {"exact decimals through the view",
         "SELECT v.chave, v.terco * :peso produto, v.terco FROM (SELECT chave, SUM(numero / 3) terco FROM selecao "
         "GROUP BY chave) v ORDER BY v.chave DESC",
         "PESO", [](db::Query& q, bool real) { q.paramByName("peso").setAsFloat(real ? 3 : 0); }},
        {"nulls, texts and dates",
         "SELECT v.*, NVL(v.nome, :rotulo) rotulo FROM (SELECT chave, DECODE(chave, 1, 'um') nome, "
         "DATE '2024-02-29' + numero dia FROM selecao) v ORDER BY v.dia",
         "rotulo", [](db::Query& q, bool real) { q.paramByName("rotulo").setAsString(real ? "outro" : "x"); }},
        {"a window and DISTINCT in the outer block",
         "SELECT DISTINCT v.chave, SUM(v.numero) OVER (PARTITION BY v.chave) * :peso total FROM (SELECT chave, numero"
         " FROM selecao) v ORDER BY 1",
         "peso", [](db::Query& q, bool real) { q.paramByName("peso").setAsFloat(real ? 0.5 : 0); }},
        {"filter and aggregate in the outer block",
         "SELECT COUNT(*) linhas, SUM(v.numero) total FROM (SELECT numero, chave FROM selecao WHERE chave < :ate) v "
         "WHERE v.numero > :minimo",
         "minimo",
         [](db::Query& q, bool real) {
             q.paramByName("ate").setAsInteger(9);
             q.paramByName("minimo").setAsInteger(real ? 15 : 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> expected = onTheSession(c);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(readAheadLate(c), expected);
        stage(1, 10);
        stage(1, 20);
        stage(2, 30);
    }
}

// Without a view to run first, nothing runs ahead: the opening reads the
// session as it is then (the rows deleted).
TEST_F(LateValuesTest, ATextWithoutAViewFreeOfTheLateValuesRunsAtTheOpening) {
    const auto bindPeso = [](db::Query& q, bool real) { q.paramByName("peso").setAsFloat(real ? 2 : 0); };
    const Case cases[] = {
        {"the view reads it too",
         "SELECT v.numero * :peso FROM (SELECT numero FROM selecao WHERE numero > :peso) v", "peso", bindPeso},
        {"two sources", "SELECT v.numero * :peso FROM (SELECT numero FROM selecao) v, dual", "peso", bindPeso},
        {"a compound query",
         "SELECT numero * :peso FROM selecao UNION ALL SELECT v.numero FROM (SELECT numero FROM selecao) v", "peso",
         bindPeso},
        {"a table, no view", "SELECT numero * :peso FROM selecao", "peso", bindPeso},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(readAheadLate(c).empty());
        stage(1, 10);
        stage(1, 20);
        stage(2, 30);
    }
}

TEST_F(LateValuesTest, AFailureOfTheOuterBlockIsRaisedByTheOpeningAndLeavesNoTable) {
    db::Query q("Data_Base");
    q.setSqlText("SELECT 1 / (v.chave - :divisor) FROM (SELECT chave FROM selecao) v");
    q.paramByName("divisor").setAsInteger(0);
    q.readAhead(q.params().bindValues(), {"divisor"});
    q.paramByName("divisor").setAsInteger(2);
    try {
        q.open();
        FAIL() << "division by zero opened";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.code(), 1476) << e.what();
    }
    sqlite3_stmt* tables = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(engine(), "SELECT COUNT(*) FROM temp.sqlite_master WHERE name LIKE '%view_rows%'", -1,
                                 &tables, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(tables), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(tables, 0), 0);
    sqlite3_finalize(tables);
    q.readAhead(q.params().bindValues(), {"divisor"});
    q.paramByName("divisor").setAsInteger(5);
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
}

}  // namespace
