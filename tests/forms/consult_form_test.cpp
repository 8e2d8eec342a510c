// The consultation base on real widgets over the embedded database: its tool
// bar, the search button taking the focus away, the title-click ordering of
// a classic data grid's query, and Enter reaching a grid suite's data area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "db/data_source.h"
#include "db/database.h"
#include "db/dbaccess.h"
#include "db/query.h"
#include "forms/consult_form.h"
#include "grid/grid.h"
#include "testsupport/scratch_directory.h"
#include "ui/application.h"
#include "ui/cursor.h"
#include "ui/dialogs.h"

namespace {

// A concrete consultation form on TF_Consult_Form5: an edit, a classic grid and a grid suite, with
// both grids showing Q_Produto through DS_Produto. The tests use it to drive the base's tool bar,
// focus handling, title-click ordering and Enter handling.
class TF_SampleConsult : public forms::TF_Consult_Form5 {
    Q_OBJECT
public:
    ui::Edit* edtCodigo = nullptr;
    grid::DBGrid* DBGrid1 = nullptr;
    grid::Grid* cxGrid1 = nullptr;
    // Named "Data_Base", the same name the fixture gives its db::Database, so this query runs on
    // the scratch file built in SetUp.
    db::Query Q_Produto{"Data_Base"};
    db::DataSource DS_Produto;
    // Each call to edtCodigoExit appends one entry, so a test can check that the exit handler ran
    // exactly once.
    QStringList log;
    // Filled by afterOpen with the cursor shown at the moment the query finishes opening; the
    // ordering test expects the hourglass here and the default cursor afterwards.
    ui::Cursor cursorWhileOpening = ui::Cursor::Default;

    void describe() {
        // The base is described first, so its tool bar and buttons exist before this form adds its
        // own controls below them.
        TF_Consult_Form5::describe();
        setName("F_SampleConsult");
        setClientSize(500, 400);
        edtCodigo = add<ui::Edit>("edtCodigo");
        edtCodigo->setGeometry(10, 45, 80, 21);
        DBGrid1 = add<grid::DBGrid>("DBGrid1");
        DBGrid1->setGeometry(10, 75, 480, 150);
        DBGrid1->setDataSource(&DS_Produto);
        cxGrid1 = add<grid::Grid>("cxGrid1");
        cxGrid1->setGeometry(10, 235, 480, 150);
        auto* view = cxGrid1->createView("cxGrid1DBTableView1");
        // The grid suite's view and the classic grid share one data source, so both show the same
        // rows and the same current record.
        view->setDataSource(&DS_Produto);
        view->createColumn("cxGrid1DBTableView1CODIGO")->setFieldName("CODIGO");
        cxGrid1->setActiveView(view);
        DS_Produto.setDataSet(&Q_Produto);
        // The cursor is read while the open is still in progress. After the open, the cursor is
        // back to normal, so this capture is the only way to see the hourglass.
        Q_Produto.afterOpen = [this](db::Query&) { cursorWhileOpening = ui::currentCursor(); };
        bind(edtCodigo->onExit, "edtCodigoExit");
        // CliqueTitulo is the base's handler; the rejected-name test also calls it directly.
        bind(DBGrid1->onTitleClick, "CliqueTitulo");
    }

    // Invokable, so the name bound in describe can reach it.
    Q_INVOKABLE void edtCodigoExit(QObject*) { log << "edtCodigoExit"; }
};

// Each test gets a fresh SQLite file holding three products, a Data_Base connection on it, and the
// sample form shown and active.
class ConsultFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = dir.file("consulta.db");
        void* handle = nullptr;
        // The file is built through the raw access layer and its handle is closed again. After
        // that, the form's own connection is the only one that touches it.
        ASSERT_EQ(dba_open(("sqlite:" + path + ";server_library=none;create").c_str(), &handle), 0);
        // The descriptions sort as Bucho, Coração, Fígado, which is the reverse of their codes 3,
        // 2, 1. Ordering by description can therefore be told apart from ordering by code.
        for (const char* statement :
             {"create table produto (codigo number primary key, descricao varchar2(40))",
              "insert into produto values (1, 'Fígado')", "insert into produto values (2, 'Coração')",
              "insert into produto values (3, 'Bucho')"})
            ASSERT_EQ(dba_exec(handle, statement), 0) << dba_last_error(handle);
        dba_close(handle);
        database.setParamsText("SERVER NAME=" + path + "\nSERVER LIBRARY=none");

        // Dialogs go to a recording presenter instead of real windows.
        app.setPresenter(std::make_shared<ui::RecordingPresenter>());
        // Errors that escape event handlers are collected in hooked; the ordering test requires it
        // to stay empty.
        app.setExceptionHook([this](const std::exception& e, QObject*) { hooked << QString::fromUtf8(e.what()); });
        app.createForm(form);
        form->show();
        form->activateWindow();
        // The focus and key tests depend on the form really holding the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // The connection is closed here, while the scratch directory (declared first, so destroyed
    // last) still exists.
    void TearDown() override { database.close(); }

    void clickTitle(int section) {
        QHeaderView* header = form->DBGrid1->horizontalHeader();
        // Clicks the middle of the section: its viewport start plus half its width, at half the
        // header's height. For example, a section starting at 64 and 100 wide is clicked at x =
        // 114.
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    QStringList codes() {
        QStringList list;
        // Walks the query from first to eof, so the query is left at its end; each call starts
        // again from first.
        for (form->Q_Produto.first(); !form->Q_Produto.eof(); form->Q_Produto.next())
            list << QString::fromStdString(form->Q_Produto.fieldByName("CODIGO").asString());
        return list;
    }

    testsupport::ScratchDirectory dir;
    db::Database database{"Data_Base", "SQLITE"};
    ui::Application app;
    // QPointer, so the pointer becomes null if the form is destroyed.
    QPointer<TF_SampleConsult> form;
    QStringList hooked;
};

TEST_F(ConsultFormTest, ToolBarFollowsTheExitButton) {
    // The exit button is the anchor; every other tool bar button is checked against its position.
    EXPECT_EQ(form->B_Sair->hint(), "Fechar a janela");
    const struct {
        ui::SpeedButton* button;
        const char* caption;
        const char* hint;
        bool visible;
    } cases[] = {{form->B_Localiza, "&Localizar", "Localiza um registro", true},
                 {form->b_detalhe, "&Detalhes", "Exibir detalhes do item selecionado", true},
                 {form->b_imprime, "&Imprime", "Imprimir os dados da consulta", true},
                 {form->b_grafico, "&Gráfico", "Exibir o gráfico da consulta", false}};
    // left holds the right edge of the last visible button, starting from ToolButton1. Each
    // visible button must begin to the right of the one before it.
    int left = form->ToolButton1->geometry().right();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.button->caption(), c.caption);
        EXPECT_EQ(c.button->hint(), c.hint);
        EXPECT_EQ(c.button->isVisible(), c.visible);
        EXPECT_EQ(c.button->size(), QSize(65, 26));
        // The hidden Gráfico button still has its caption, hint and size, but it takes no place in
        // the left-to-right order.
        if (!c.visible) continue;
        EXPECT_GT(c.button->geometry().left(), left);
        left = c.button->geometry().right();
    }
    // ToolButton1 is a narrow 8-pixel piece that sits right after B_Sair.
    EXPECT_EQ(form->ToolButton1->width(), 8);
    EXPECT_GT(form->ToolButton1->geometry().left(), form->B_Sair->geometry().right());
}

TEST_F(ConsultFormTest, SearchButtonTakesTheFocusAwaySoTheExitCheckRuns) {
    form->setActiveControl(form->edtCodigo);
    QTest::mouseClick(form->B_Localiza, Qt::LeftButton);
    // Clicking Localizar moves the focus off the edit, which fires its onExit once, and leaves no
    // control active.
    EXPECT_EQ(form->log, QStringList({"edtCodigoExit"}));
    EXPECT_EQ(form->activeControl(), nullptr);
}

TEST_F(ConsultFormTest, TitleClickOrdersByTheColumnAndASecondClickDoesNotGrowTheText) {
    const std::string orderBy = "/* Clausula ORDER BY */";
    // Two texts are tried. The first is a bare select, to which the ordering adds the WHERE marker
    // and the ORDER BY part. The second already has the markers plus trailing lines; everything
    // from the ORDER BY marker on is replaced.
    const struct {
        const char* name;
        std::vector<std::string> text;
        std::vector<std::string> kept;  // lines before the ordering part
    } cases[] = {
        {"without markers", {"select codigo, descricao from produto"},
         {"select codigo, descricao from produto", "/* Clausula WHERE */"}},
        {"with lines after the ORDER BY marker",
         {"SELECT * FROM (", "select codigo, descricao from produto", ")", "/* Clausula WHERE */", orderBy,
          "ORDER BY \"CODIGO\" DESC", "-- fim"},
         {"SELECT * FROM (", "select codigo, descricao from produto", ")", "/* Clausula WHERE */"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->Q_Produto.setSql(c.text);
        form->Q_Produto.open();
        // Column 1 must be DESCRICAO, so clickTitle(1) orders by description.
        ASSERT_EQ(form->DBGrid1->column(1).fieldName(), "DESCRICAO");

        clickTitle(1);
        std::vector<std::string> expected = c.kept;
        // Expected text: the kept lines, then the marker, then ORDER BY "DESCRICAO" with the name
        // in double quotes and no direction.
        expected.insert(expected.end(), {orderBy, "ORDER BY \"DESCRICAO\""});
        EXPECT_EQ(form->Q_Produto.sql(), expected);
        EXPECT_TRUE(form->Q_Produto.active());
        // The query was reopened in description order: Bucho (3), Coração (2), Fígado (1).
        EXPECT_EQ(codes(), QStringList({"3", "2", "1"}));  // Bucho, Coração, Fígado
        EXPECT_EQ(form->cursorWhileOpening, ui::Cursor::HourGlass);
        EXPECT_EQ(ui::currentCursor(), ui::Cursor::Default);

        // A second click on the same title leaves the text as it was: no duplicated clause and no
        // switch to descending order.
        clickTitle(1);
        EXPECT_EQ(form->Q_Produto.sql(), expected);

        clickTitle(0);
        // Clicking another title changes only the last line.
        expected.back() = "ORDER BY \"CODIGO\"";
        EXPECT_EQ(form->Q_Produto.sql(), expected);
        EXPECT_EQ(codes(), QStringList({"1", "2", "3"}));
    }
    EXPECT_TRUE(hooked.isEmpty());
}

// An ORDER BY on a name the database rejects makes the open fail. The query is left closed with
// the new text, and the cursor is restored even though the open threw.
TEST_F(ConsultFormTest, ANameTheDatabaseRejectsLeavesTheQueryClosedWithItsNewText) {
    form->Q_Produto.setSqlText("select codigo, descricao from produto");
    form->Q_Produto.open();
    // A column built by hand that names no real field; it is passed straight to the handler so the
    // exception reaches the test.
    grid::Column column(*form->DBGrid1, 0, "NAO_EXISTE", "Não existe");
    EXPECT_ANY_THROW(form->CliqueTitulo(&column));
    EXPECT_FALSE(form->Q_Produto.active());
    EXPECT_EQ(form->Q_Produto.sql().back(), "ORDER BY \"NAO_EXISTE\"");
    EXPECT_EQ(ui::currentCursor(), ui::Cursor::Default);
}

TEST_F(ConsultFormTest, EnterReachesTheGridSuitesDataAreaAndMovesOnInAClassicGrid) {
    form->Q_Produto.setSqlText("select codigo, descricao from produto");
    form->Q_Produto.open();
    int entersSeen = 0;
    // Counts Return presses that reach the filtered object and returns false, so each key still
    // goes on to its target.
    struct Counter : QObject {
        int& count;
        explicit Counter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) ++count;
            return false;
        }
    } counter(entersSeen);
    form->cxGrid1->site()->installEventFilter(&counter);
    form->setActiveControl(form->cxGrid1->site());
    // In the grid suite, Enter reaches the data area once and the focus stays there.
    QTest::keyClick(form->cxGrid1->site(), Qt::Key_Return);
    EXPECT_EQ(form->activeControl(), form->cxGrid1->site());
    EXPECT_EQ(entersSeen, 1);

    form->setActiveControl(form->DBGrid1);
    form->DBGrid1->setSelectedIndex(1);
    QTest::keyClick(form->DBGrid1, Qt::Key_Return);
    // In the classic grid, Enter moves the selection from index 1 to 0, and the grid keeps the
    // focus.
    EXPECT_EQ(form->DBGrid1->selectedIndex(), 0);
    EXPECT_EQ(form->activeControl(), form->DBGrid1);
}

}  // namespace

#include "consult_form_test.moc"
