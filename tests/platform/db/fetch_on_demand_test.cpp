// Queries that read rows on demand, and the data sources that hear a query.
#include <gtest/gtest.h>

#include "db/data_source.h"
#include "db/query.h"
#include "db_fixture.h"

namespace {

class FetchOnDemand : public DbTest {
protected:
    // The base setup must run first, because it creates the file and table; ten rows, codigo 1 to
    // 10 with descricao P1 to P10, give known counts.
    void SetUp() override {
        DbTest::SetUp();
        db::Query insert("Data_Base");
        for (int codigo = 1; codigo <= 10; ++codigo) {
            insert.setSqlText("insert into produto (codigo, descricao) values (" + std::to_string(codigo) +
                              ", 'P" + std::to_string(codigo) + "')");
            insert.execSql();
        }
        // On demand, the query reads rows only as navigation or an explicit fetch needs them.
        q.setFetchOnDemand(true);
        q.setSqlText("select codigo, descricao from produto order by codigo");
    }
    db::Query q{"Data_Base"};
};

TEST_F(FetchOnDemand, ReadsOnlyWhatNavigationNeeds) {
    q.open();
    // Opening reads a single row, enough to know whether the result is empty.
    EXPECT_EQ(q.fetchedCount(), 1);
    EXPECT_FALSE(q.isEmpty());
    q.next();
    q.next();
    EXPECT_EQ(q.fetchedCount(), 3);
    EXPECT_EQ(q.fieldByName("CODIGO").asInteger(), 3);
    // fetchMore(4) reads rows 4 to 7, bringing the count to 7 without moving the current record.
    EXPECT_EQ(q.fetchMore(4), 4);
    EXPECT_EQ(q.recNo(), 3);  // reading does not move
    // Checking bookmark 8 reads further ahead: the count goes from 7 to 9.
    EXPECT_TRUE(q.bookmarkValid(8));
    EXPECT_EQ(q.fetchedCount(), 9);
    EXPECT_FALSE(q.allFetched());
    // recordCount reads every remaining row, so afterwards all rows are fetched and fetchMore
    // returns 0.
    EXPECT_EQ(q.recordCount(), 10);
    EXPECT_TRUE(q.allFetched());
    EXPECT_EQ(q.fetchMore(5), 0);
    q.last();
    EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), "P10");
    q.next();
    EXPECT_TRUE(q.eof());
}

TEST_F(FetchOnDemand, LastReadsTheRestAndAnEmptyResultIsKnownAtOpen) {
    q.open();
    q.last();
    EXPECT_EQ(q.recNo(), 10);
    // Reopening with new text runs the new statement, and an empty result sets isEmpty, eof and
    // allFetched at once.
    q.setSqlText("select codigo from produto where codigo > 99");
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.allFetched());
}

// The first row decides the type of a column the engine cannot type; a later
// value that does not fit is kept as text instead of failing the read.
TEST_F(FetchOnDemand, ALaterValueOfAnotherKindIsKeptAsText) {
    // Row 1 gives the number 5, so the column is typed Float; row 2 gives the text P2.
    q.setSqlText("select case when codigo = 1 then 5 else descricao end valor from produto order by codigo");
    q.open();
    EXPECT_EQ(q.fieldByName("VALOR").dataType(), db::FieldType::Float);
    q.next();
    EXPECT_EQ(q.fieldByName("VALOR").asString(), "P2");
}

TEST_F(FetchOnDemand, ClosingTheDatabaseEndsTheRunningStatement) {
    q.open();
    // Closing the database deactivates the query mid-read; opening it again reconnects and reads
    // all ten rows.
    database_.close();
    EXPECT_FALSE(q.active());
    q.open();  // connects again
    EXPECT_EQ(q.recordCount(), 10);
}

// Keeps every event it receives, in order of arrival.
class RecordingLink : public db::DataLink {
public:
    std::vector<db::DataEvent> events;

protected:
    void dataEvent(db::DataEvent event) override { events.push_back(event); }
};

TEST_F(FetchOnDemand, DataSourcesHearOpeningMovingReadingAndClosing) {
    db::DataSource source;
    RecordingLink link;
    link.setDataSource(&source);
    source.setDataSet(&q);
    // Drops the events sent while linking, so only those from open onward are compared.
    link.events.clear();

    using E = db::DataEvent;
    q.open();
    q.next();
    q.prior();
    q.prior();  // already on the first row: no move
    q.fetchMore(2);
    q.fieldByName("DESCRICAO").setValue(rtl::Variant("X"));
    q.close();
    // Open gives ActiveChanged plus RowsFetched for its first row, two real moves give two
    // Scrolled, fetchMore gives RowsFetched, setValue gives RecordChanged, close gives
    // ActiveChanged.
    EXPECT_EQ(link.events, (std::vector<E>{E::ActiveChanged, E::RowsFetched, E::Scrolled, E::Scrolled,
                                           E::RowsFetched, E::RecordChanged, E::ActiveChanged}));
    EXPECT_EQ(link.dataSet(), &q);
}

TEST_F(FetchOnDemand, AQueryDestroyedBeforeItsSourceLeavesItEmpty) {
    db::DataSource source;
    RecordingLink link;
    link.setDataSource(&source);
    {
        db::Query shortLived("Data_Base");
        // The query dies at the end of this block, and its destruction must clear the source and
        // therefore the link.
        source.setDataSet(&shortLived);
    }
    EXPECT_EQ(source.dataSet(), nullptr);
    EXPECT_EQ(link.dataSet(), nullptr);
}

}  // namespace
