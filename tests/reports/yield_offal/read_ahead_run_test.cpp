// The report run reads the reprocessing sections' product query ahead, on a
// second session, while production lays out: the figures are those of a run
// on the one session, chosen production lines included.
#include <sqlite3.h>

#include <algorithm>

#include "db/database.h"
#include "report_form_fixture.h"
#include "testsupport/qstring_printer.h"

namespace offaltest {
namespace {

// Counts the statements the engine runs on a connection that read a table.
class StatementCounter {
public:
    StatementCounter(sqlite3* db, std::string table) : db_(db), table_(std::move(table)) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementCounter::traced, this);
    }
    ~StatementCounter() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    int count = 0;

private:
    static int traced(unsigned, void* self, void* stmt, void*) {
        auto* counter = static_cast<StatementCounter*>(self);
        std::string text = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        if (text.find(counter->table_) != std::string::npos) ++counter->count;
        return 0;
    }
    sqlite3* db_;
    std::string table_;
};

std::vector<QString> withoutPrintTime(std::vector<QString> lines) {
    std::erase_if(lines, [](const QString& line) { return line.contains("Emissão"); });
    return lines;
}

TEST_F(ReportFormTest, ReprocessingIsReadAheadWithTheFiguresOfARunOnOneSession) {
    yield_offal::TF_RRendimentoMiudos& f = showForm();
    setPeriod(4, 10);
    f.edtLinhaProducao->setPlainText("1\n6");  // slaughter and reprocessing, not the second shift
    f.edtLinhaProducaoExit(f.edtLinhaProducao);
    auto* session = static_cast<sqlite3*>(db::databaseByAlias("Data_Base").connection().nativeHandle());
    StatementCounter productQueries(session, "movimento_condenacao");

    const std::vector<QString> ahead = withoutPrintTime(documentLines(visualiza()));
    EXPECT_EQ(productQueries.count, 1) << "production only on the form's session";

    // With a transaction open the session cannot be copied: both sections'
    // queries run on it.
    ASSERT_EQ(sqlite3_exec(session, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    productQueries.count = 0;
    const std::vector<QString> oneSession = withoutPrintTime(documentLines(visualiza()));
    sqlite3_exec(session, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(productQueries.count, 2);

    EXPECT_EQ(ahead, oneSession);
    EXPECT_TRUE(std::any_of(ahead.begin(), ahead.end(), [](const QString& l) { return l.contains("Reprocesso"); }));
}

}  // namespace
}  // namespace offaltest
