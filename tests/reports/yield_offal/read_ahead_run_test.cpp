// The report run reads the product query ahead on second sessions:
// production's while Q_Relatorio opens (all but the outer step, which reads
// Q_Relatorio's total weight), the reprocessing sections' while production
// lays out. The figures are those of a run on the one session, chosen
// production lines included.
#include <sqlite3.h>

#include <algorithm>

#include "db/database.h"
#include "report_form_fixture.h"
#include "testsupport/qstring_printer.h"

namespace offaltest {
namespace {

// Counts the statements the engine runs on a connection that hold a text.
class StatementCounter {
public:
    StatementCounter(sqlite3* db, std::vector<std::string> texts) : db_(db), texts_(std::move(texts)) {
        counts_.resize(texts_.size());
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementCounter::traced, this);
    }
    ~StatementCounter() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    int count(size_t text) const { return counts_.at(text); }
    void reset() { std::fill(counts_.begin(), counts_.end(), 0); }

private:
    static int traced(unsigned, void* self, void* stmt, void*) {
        auto* counter = static_cast<StatementCounter*>(self);
        std::string text = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        for (size_t i = 0; i < counter->texts_.size(); ++i)
            if (text.find(counter->texts_[i]) != std::string::npos) ++counter->counts_[i];
        return 0;
    }
    sqlite3* db_;
    std::vector<std::string> texts_;
    std::vector<int> counts_;
};

std::vector<QString> withoutPrintTime(std::vector<QString> lines) {
    std::erase_if(lines, [](const QString& line) { return line.contains("Emissão"); });
    return lines;
}

TEST_F(ReportFormTest, ProductQueriesAreReadAheadWithTheFiguresOfARunOnOneSession) {
    yield_offal::TF_RRendimentoMiudos& f = showForm();
    setPeriod(4, 10);
    f.edtLinhaProducao->setPlainText("1\n6");  // slaughter and reprocessing, not the second shift
    f.edtLinhaProducaoExit(f.edtLinhaProducao);
    auto* session = static_cast<sqlite3*>(db::databaseByAlias("Data_Base").connection().nativeHandle());
    enum { kProductQuery, kOuterStep };
    StatementCounter statements(session, {"movimento_condenacao", "from temp.\"offal$view_rows\""});

    const std::vector<QString> ahead = withoutPrintTime(documentLines(visualiza()));
    EXPECT_EQ(statements.count(kProductQuery), 0) << "no product query read on the form's session";
    EXPECT_EQ(statements.count(kOuterStep), 1) << "production's outer step on the form's session";

    // With a transaction open the session cannot be copied: both sections'
    // queries run on it.
    ASSERT_EQ(sqlite3_exec(session, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    statements.reset();
    const std::vector<QString> oneSession = withoutPrintTime(documentLines(visualiza()));
    sqlite3_exec(session, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(statements.count(kProductQuery), 2);
    EXPECT_EQ(statements.count(kOuterStep), 0);

    EXPECT_EQ(ahead, oneSession);
    EXPECT_TRUE(std::any_of(ahead.begin(), ahead.end(), [](const QString& l) { return l.contains("Reprocesso"); }));
}

}  // namespace
}  // namespace offaltest
