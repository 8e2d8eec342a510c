// The older wrapped-query lookup dialog: where it differs from the one the
// report uses.
#include "lookup/pesquisa_global2.h"

#include "db/query.h"
#include "lookup_fixture.h"

namespace {

using lookup::F_PesquisaGlobal2;
using lookup::pgWordSearch;

class PesquisaGlobal2 : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        app.createForm(F_PesquisaGlobal2);
    }
};

// Unlike the report's dialog, this one offers the row-address column in the field list and stays
// open when a search finds a single row.
TEST_F(PesquisaGlobal2, OffersEveryFieldAndNeverClosesOnASearch) {
    const std::string sql = kRowidSql;
    auto* f = F_PesquisaGlobal2.data();
    whileShown(f, [&] {
        EXPECT_EQ(f->ComboBox1->items(), (QStringList{"RowId", "CODIGO", "DESCRICAO"}));
        EXPECT_EQ(f->ComboBox1->currentText(), "DESCRICAO");
        EXPECT_EQ(f->ComboBox2->currentText(), "Contendo");
        EXPECT_TRUE(f->DBGrid1->column(0).visible());
        EXPECT_EQ(focused(), f->Word_Search);
        type("o d'");
        press(Qt::Key_Return);  // one row, and the dialog stays
        EXPECT_EQ(f->modalResult(), ui::ModalResult::None);
        EXPECT_EQ(f->DBGrid1->model()->rowCount(), 1);
        EXPECT_EQ(focused(), f->DBGrid1);
        press(Qt::Key_Return);
    });
    // Only "Bucho d'água" contains "o d'", so confirming its row returns its CODIGO, 3. The
    // condition is entry 4 of the statement, with the text in capitals and the quote doubled.
    EXPECT_EQ(f->Open(sql, 2, 3, 1, pgWordSearch).toDouble(), 3);
    EXPECT_EQ(f->statement().entries().at(4), "WHERE Upper(\"DESCRICAO\") LIKE '%O D''%' ");
}

// Return from the situation combo searches just as it does from the search field.
TEST_F(PesquisaGlobal2, EnterAnywhereInThePanelSearchesAndMovesToTheGrid) {
    auto* f = F_PesquisaGlobal2.data();
    f->Word_Search->setText("miudos");
    whileShown(f, [&] {
        EXPECT_EQ(f->Word_Search->selectedText(), "");  // focused, not selected
        f->setActiveControl(f->ComboBox2);
        press(Qt::Key_Return);
        EXPECT_EQ(f->DBGrid1->model()->rowCount(), 2);
        EXPECT_EQ(focused(), f->DBGrid1);
        press(Qt::Key_Down);
        clickButton(f->B_Pesquisa);  // always enabled, and searches again
        EXPECT_EQ(f->Query->recNo(), 1);
        f->setActiveControl(f->DBGrid1);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
    });
    EXPECT_EQ(f->Open(LookupTest::kLinesSql, 1, 2, 1, pgWordSearch).toDouble(), 2);
    EXPECT_TRUE(hooked.empty());
}

// The captions and the centred window are checked both before the show and in it.
TEST_F(PesquisaGlobal2, TheOlderCaptionsAndTheWindow) {
    auto* f = F_PesquisaGlobal2.data();
    EXPECT_EQ(f->ComboBox2->items(),
              (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(f->Pesquisar1->caption(), "&Pesquisar");
    EXPECT_EQ(f->Localizar1->caption(), "&Localizar");
    EXPECT_EQ(f->B_Pesquisa->caption(), "&Pesquisar");
    EXPECT_EQ(f->position(), ui::Position::ScreenCenter);
    whileShown(f, [&] {
        EXPECT_EQ(f->contentsRect().size(), QSize(705, 440));
        saveSnapshot(f, "F_PesquisaGlobal2");
        press(Qt::Key_Escape);
    });
    // The result is not checked here. Escape only closes the dialog once its size has been
    // asserted.
    f->Open(LookupTest::kLinesSql, 1, 2, 1, pgWordSearch);
}

}  // namespace
