// The classic data grid over a query on the embedded database: columns per
// field, rows read only as far as the user scrolls, the current row in step
// with the query, titles, hidden columns and the grid's own keys.
#include "grid/db_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "db/data_source.h"
#include "db/query.h"
#include "numbered_rows_database.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

// Large enough that a screenful plus one fetch packet is far from all the rows.
constexpr int kRows = 5000;

// describe() adds DBGrid1 filling the 400x300 client area. That size decides how many rows the
// viewport shows.
class GridForm : public ui::Form {
public:
    grid::DBGrid* DBGrid1 = nullptr;
    void describe() {
        setName("F_Grid");
        setClientSize(400, 300);
        DBGrid1 = add<grid::DBGrid>("DBGrid1");
        DBGrid1->setAlign(ui::Align::Client);
    }
};

// The order in SetUp matters: fetch on demand is set before any open, the source points at the
// query before the grid takes the source, and the form is shown and exposed so the viewport has
// its real height for the fetch counts. The exception hook collects whatever reaches the
// application so a test can check that nothing did.
class DBGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.setExceptionHook([this](const std::exception& e, QObject*) { hooked.push_back(e.what()); });
        query.setFetchOnDemand(true);
        query.setSqlText("SELECT numero, descricao, grupo FROM item ORDER BY numero");
        source.setDataSet(&query);
        app.createForm(form);
        grid()->setDataSource(&source);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // form is a QPointer, so delete on its data is harmless if the form is already gone.
    void TearDown() override { delete form.data(); }

    grid::DBGrid* grid() const { return form->DBGrid1; }
    // The row the grid shows as current, 0-based.
    int gridRow() const { return grid()->currentIndex().row(); }
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }
    // Focus is set first so the key goes to the grid.
    void pressOnGrid(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        grid()->setFocus();
        QTest::keyClick(grid(), key, mods);
    }

    // Members are built in declaration order, so the numbered-rows database exists before the
    // query naming "Data_Base" is built.
    NumberedRowsDatabase rows{kRows};
    ui::Application app;
    db::Query query{"Data_Base"};
    db::DataSource source;
    QPointer<GridForm> form;
    std::vector<std::string> hooked;
};

// visible is the number of whole rows the viewport holds. The rows read must fill it and exceed it
// by at most one packet.
TEST_F(DBGridTest, ShowsTheFirstRowsWithoutReadingTheRest) {
    query.open();
    QApplication::processEvents();
    ASSERT_EQ(grid()->columnCount(), 3);
    EXPECT_EQ(grid()->column(1).fieldName(), "DESCRICAO");
    EXPECT_EQ(cell(0, 1), "Item 000001");
    // Enough rows to fill the view, far from all of them.
    const int visible = grid()->viewport()->height() / grid()->verticalHeader()->defaultSectionSize();
    EXPECT_GE(query.fetchedCount(), visible);
    EXPECT_LE(query.fetchedCount(), visible + grid::DBGrid::kFetchPacket);
    EXPECT_FALSE(query.allFetched());
}

// Scrolling to the bottom reads exactly one packet more, and the model shows only the rows read so
// far.
TEST_F(DBGridTest, ScrollingToTheEndReadsOnePacketMore) {
    query.open();
    QApplication::processEvents();
    const int before = query.fetchedCount();
    QScrollBar* bar = grid()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_EQ(query.fetchedCount(), before + grid::DBGrid::kFetchPacket);
    EXPECT_EQ(grid()->model()->rowCount(), query.fetchedCount());
}

// recNo counts from 1 and grid rows from 0: two Down keys from the first row give recNo 3 and grid
// row 2.
TEST_F(DBGridTest, KeysMoveTheQueryAndTheQueryMovesTheGrid) {
    query.open();
    QApplication::processEvents();
    pressOnGrid(Qt::Key_Down);
    pressOnGrid(Qt::Key_Down);
    EXPECT_EQ(query.recNo(), 3);
    EXPECT_EQ(gridRow(), 2);
    pressOnGrid(Qt::Key_Up);
    EXPECT_EQ(query.fieldByName("NUMERO").asInteger(), 2);

    // PageDown past what was read reads on.
    const int fetched = query.fetchedCount();
    // Ten PageDowns go past the rows read. More rows are read, but not all of them.
    for (int i = 0; i < 10; ++i) pressOnGrid(Qt::Key_PageDown);
    EXPECT_GT(query.recNo(), fetched);
    EXPECT_EQ(gridRow(), query.recNo() - 1);
    EXPECT_FALSE(query.allFetched());

    // Ctrl+End reads all 5000 rows.
    pressOnGrid(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(query.allFetched());
    EXPECT_EQ(query.recNo(), kRows);
    EXPECT_EQ(gridRow(), kRows - 1);
    EXPECT_EQ(grid()->model()->rowCount(), kRows);
    pressOnGrid(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(gridRow(), 0);

    // Moves in code show in the grid.
    query.gotoBookmark(41);
    // The grid follows moves made in code. Bookmark 41 shows as grid row 41.
    EXPECT_EQ(gridRow(), 41);
    query.first();
    query.next();
    EXPECT_EQ(gridRow(), 1);

    // A click on a cell moves the query.
    const QRect cellRect = grid()->visualRect(grid()->model()->index(4, 2));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellRect.center());
    EXPECT_EQ(query.recNo(), 5);
    EXPECT_EQ(grid()->selectedIndex(), 2);
    EXPECT_TRUE(hooked.empty());
}

// With column 1 hidden, Right from column 0 lands on 2, Left returns to 0, and Home and End go to
// the visible edges.
TEST_F(DBGridTest, ColumnKeysStepOverHiddenColumnsAndEnterIsLeftAlone) {
    query.open();
    grid()->column(1).setVisible(false);
    EXPECT_FALSE(grid()->column(1).visible());
    EXPECT_TRUE(grid()->isColumnHidden(1));
    pressOnGrid(Qt::Key_Home);
    EXPECT_EQ(grid()->selectedIndex(), 0);
    pressOnGrid(Qt::Key_Right);
    EXPECT_EQ(grid()->selectedIndex(), 2);
    pressOnGrid(Qt::Key_Left);
    EXPECT_EQ(grid()->selectedIndex(), 0);
    pressOnGrid(Qt::Key_End);
    EXPECT_EQ(grid()->selectedIndex(), 2);

    // Return is not accepted by the grid and does not move the query.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(grid(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_EQ(query.recNo(), 1);
}

// The title click handler receives the column under the click. x is the middle of section 2,
// GRUPO.
TEST_F(DBGridTest, TitlesAreBoldAndReportTheClickedColumn) {
    query.open();
    QApplication::processEvents();
    EXPECT_TRUE(grid()->horizontalHeader()->font().bold());
    std::vector<std::string> clicked;
    grid()->onTitleClick = [&](grid::Column* column) { clicked.push_back(column->fieldName()); };
    QHeaderView* header = grid()->horizontalHeader();
    const int x = header->sectionViewportPosition(2) + header->sectionSize(2) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    EXPECT_EQ(clicked, std::vector<std::string>{"GRUPO"});
}

// A new text empties both the columns and the rows. Reopening builds the columns afresh, so the
// hidden flag is gone, and with only three rows the reading reaches the end.
TEST_F(DBGridTest, ColumnsAreMadeAnewWhenTheQueryReopens) {
    query.open();
    grid()->column(0).setVisible(false);
    query.setSqlText("SELECT descricao, numero FROM item WHERE numero <= 3");
    EXPECT_EQ(grid()->columnCount(), 0);
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    query.open();
    ASSERT_EQ(grid()->columnCount(), 2);
    EXPECT_EQ(grid()->column(0).fieldName(), "DESCRICAO");
    EXPECT_TRUE(grid()->column(0).visible());
    EXPECT_EQ(grid()->model()->rowCount(), 3);  // everything read: the query ended
    EXPECT_TRUE(query.allFetched());
}

// One double-click fires the handler once and also moves the query to that row, recNo 3.
TEST_F(DBGridTest, DoubleClickOnARow) {
    query.open();
    QApplication::processEvents();
    int doubleClicks = 0;
    grid()->onDblClick = [&](QObject*) { ++doubleClicks; };
    const QRect cellRect = grid()->visualRect(grid()->model()->index(2, 0));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cellRect.center());
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(query.recNo(), 3);
}

}  // namespace
