// The grid suite's grid over a query on the embedded database: the view's
// columns, rows read only as far as the user scrolls, the footer count and
// the look and feel, on real widgets.
#include "grid/grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "db/data_source.h"
#include "db/query.h"
#include "numbered_rows_database.h"
#include "testsupport/format_settings.h"

namespace {

constexpr int kRows = 5000;

// Each test gets a fresh query, data source, grid and view. Only the database file is shared
// between tests.
class GridSuiteTest : public ::testing::Test {
protected:
    // Fetch-on-demand is set before the query is ever opened, so the grid reads rows in batches.
    // The three designed widths add up to 280, so the 500-wide grid leaves room for the last
    // column to widen.
    void SetUp() override {
        query.setFetchOnDemand(true);
        query.setSqlText("SELECT numero, descricao, grupo FROM item ORDER BY numero");
        source.setDataSet(&query);
        view = grid.createView("cxGrid1DBTableView1");
        view->setDataSource(&source);
        const struct {
            const char* field;
            const char* caption;
            int width;
        } columns[] = {{"NUMERO", "Número", 70}, {"DESCRICAO", "Descrição", 150}, {"GRUPO", "Grupo", 60}};
        for (const auto& c : columns) {
            // Each column's name is the view's name followed by the field name.
            grid::ViewColumn* column = view->createColumn(QString("cxGrid1DBTableView1") + c.field);
            column->setFieldName(c.field);
            column->setCaption(QString::fromUtf8(c.caption));
            column->setWidth(c.width);
            column->setHeaderAlignment(Qt::AlignCenter);
        }
        // The size is chosen so the viewport is wider than the designed columns but too short to
        // show every row.
        grid.resize(500, 300);
    }
    // Processing events after show lets the grid lay out its header and scroll bar before the test
    // measures them. Tests call this either before or after opening the query.
    void activate() {
        grid.setActiveView(view);
        grid.show();
        QApplication::processEvents();
    }
    QAbstractItemModel& model() { return *grid.site()->model(); }

    // The static local builds the database file once, on first use, for the whole test process,
    // and destroys it at exit.
    static NumberedRowsDatabase& rows() {
        static NumberedRowsDatabase database(kRows);
        return database;
    }

    // Members are initialized in declaration order, so the "Data_Base" database component exists
    // before the query that names that alias is built.
    NumberedRowsDatabase& database = rows();
    db::Query query{"Data_Base"};
    db::DataSource source;
    // Members are destroyed in reverse order, so the grid goes first, while its source and query
    // still exist.
    grid::Grid grid{nullptr};
    grid::DBTableView* view = nullptr;
};

TEST_F(GridSuiteTest, ShowsTheViewsColumnsAndGivesTheLastOneTheRestOfTheWidth) {
    activate();
    query.open();
    QApplication::processEvents();
    QHeaderView* header = grid.site()->horizontalHeader();
    ASSERT_EQ(model().columnCount(), 3);
    EXPECT_EQ(model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Descrição");
    EXPECT_EQ(model().headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_EQ(header->sectionSize(0), 70);
    EXPECT_EQ(header->sectionSize(1), 150);
    // The first two columns keep 70 and 150. The third is stretched from 60 so its right edge
    // meets the viewport's right edge.
    EXPECT_EQ(header->sectionViewportPosition(2) + header->sectionSize(2), grid.site()->viewport()->width());
    // Row index 1 holds numero 2, which the database formats as 'Item 000002'.
    EXPECT_EQ(model().data(model().index(1, 1), Qt::DisplayRole).toString(), "Item 000002");
    EXPECT_EQ(model().data(model().index(1, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);  // numbers to the right
    EXPECT_FALSE(grid.footer()->isVisible());
}

TEST_F(GridSuiteTest, ReadsRowsOnlyAsFarAsTheUserScrolls) {
    activate();
    query.open();
    QApplication::processEvents();
    const int shown = model().rowCount();
    EXPECT_GT(shown, 0);
    // With kRows of 5000, the bound is 500, so only the first batch may have been read.
    EXPECT_LT(query.fetchedCount(), kRows / 10);
    EXPECT_EQ(shown, query.fetchedCount());

    QScrollBar* bar = grid.site()->verticalScrollBar();
    // The scroll bar's range is set only after layout, so the test waits for it instead of reading
    // it at once.
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_GT(model().rowCount(), shown);
    EXPECT_LT(query.fetchedCount(), kRows);
    // Numero starts at 1 and is ordered, so the last row's number equals the row count only if
    // batches were appended in order with no gap.
    EXPECT_EQ(model().data(model().index(model().rowCount() - 1, 0), Qt::DisplayRole).toString(),
              QString::number(model().rowCount()));

    query.close();
    EXPECT_EQ(model().rowCount(), 0);
}

TEST_F(GridSuiteTest, FooterCountsEveryRowAndFollowsTheQuery) {
    // The expected texts below use '.' to group thousands, which these format settings give.
    const testsupport::ScopedFormatSettings brazilian;
    view->setFooterVisible(true);
    // With format "Total:,0", the count 5000 is shown as "Total:5.000". Only the first column gets
    // a summary.
    view->addFooterSummary(view->columns().front(), grid::SummaryKind::Count, "Total:,0");
    activate();
    EXPECT_TRUE(grid.footer()->isVisible());
    EXPECT_EQ(view->footerText(view->columns().front()), "");  // closed

    query.open();
    EXPECT_EQ(view->footerText(view->columns().front()), "Total:5.000");
    EXPECT_EQ(view->footerText(view->columns().back()), "");

    // The query is given new SQL and opened again. The footer must follow the new result, not keep
    // the old count.
    query.setSqlText("SELECT numero, descricao, grupo FROM item WHERE numero <= 1234 ORDER BY numero");
    query.open();
    EXPECT_EQ(view->footerText(view->columns().front()), "Total:1.234");
    EXPECT_EQ(model().rowCount(), 1234);  // counting read them all, and the view has them
}

TEST_F(GridSuiteTest, LookAndFeelChangesOnlyTheLook) {
    activate();
    query.open();
    QApplication::processEvents();
    const int rowsBefore = model().rowCount();
    // A snapshot is taken before the change so the test can show the drawing differs afterwards.
    const QImage standard = grid.grab().toImage();
    grid.setLookAndFeel(grid::LookAndFeelKind::Office11);
    QApplication::processEvents();
    EXPECT_EQ(grid.lookAndFeel(), grid::LookAndFeelKind::Office11);
    EXPECT_NE(grid.grab().toImage(), standard);
    // Rows, columns and widths must stay as they were: only the drawing may change.
    EXPECT_EQ(model().rowCount(), rowsBefore);
    EXPECT_EQ(model().columnCount(), 3);
    EXPECT_EQ(grid.site()->horizontalHeader()->sectionSize(1), 150);
}

}  // namespace
