// The classic lookup dialog on real widgets and the embedded database: the
// bound search word, confirming and cancelling, and title-click ordering.
#include "lookup/pesquisa_global.h"

#include "db/query.h"
#include "lookup_fixture.h"
#include "recording_driver.h"
#include "ui/cursor.h"

namespace {

using lookup::F_PesquisaGlobal;

class PesquisaGlobal : public LookupTest {
protected:
    static constexpr const char* kSearchSql =
        "SELECT id_linha_producao codigo, descricao\n"
        "  FROM vorla_pcp.linha_producao\n"
        " WHERE codigo_empresa = 1 AND Upper(descricao) LIKE :WordSearch";

    void SetUp() override {
        LookupTest::SetUp();
        app.createForm(F_PesquisaGlobal);
    }
    void prepare(const std::string& sql, int resultField = 1, bool wordSearch = true) {
        F_PesquisaGlobal->Query->setSqlText(sql);
        F_PesquisaGlobal->ResultField = resultField;
        F_PesquisaGlobal->WordSearch = wordSearch;
    }
    static int rows() { return F_PesquisaGlobal->DBGrid1->model()->rowCount(); }
    // The value the last statement run was given for :WordSearch.
    static std::string lastBoundWord() {
        const auto& params = testdb::recordedStatements().back().params;
        EXPECT_EQ(params.size(), 1u);
        return params.empty() ? "" : params[0].value.toString();
    }
};

TEST_F(PesquisaGlobal, EachMatchingModeBindsTheWordInCapitalsWithItsPercentSigns) {
    auto* f = F_PesquisaGlobal.data();
    struct Case {
        ui::RadioButton* mode;
        QString typed;
        std::string bound;
        int rows;
    };
    const Case cases[] = {
        {f->RadioButton1, "  miudos ", "%MIUDOS%", 2},
        {f->RadioButton2, "miu", "MIU%", 2},
        {f->RadioButton3, "\tbovinos", "%BOVINOS", 1},
        {f->RadioButton2, "bovinos", "BOVINOS%", 0},
        // a quote is part of the word, never of the statement
        {f->RadioButton1, "o d'", "%O D'%", 1},
    };
    prepare(kSearchSql);
    whileShown(f, [&] {
        EXPECT_EQ(lastBoundWord(), "%%");  // at show: every row
        EXPECT_EQ(rows(), 5);
        EXPECT_EQ(focused(), f->Word_Search);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.bound);
            clickButton(c.mode);
            f->setActiveControl(f->Word_Search);
            f->Word_Search->clear();
            type(c.typed);
            press(Qt::Key_Return);  // search, then on to the grid
            EXPECT_EQ(lastBoundWord(), c.bound);
            EXPECT_EQ(rows(), c.rows);
            EXPECT_EQ(focused(), f->DBGrid1);
        }
        press(Qt::Key_Escape);
    });
    EXPECT_TRUE(f->Open().isNull());
    for (const std::string& text : testdb::recordedTexts()) EXPECT_EQ(text, kSearchSql);
    EXPECT_TRUE(f->RadioButton1->isChecked());  // the last mode used carries over
    EXPECT_TRUE(hooked.empty());
}

// The mode the user left checked is the mode of the next call: at show the
// empty word is bound with that mode's percent signs, and a search uses it.
// (Offscreen, a window shown modally a second time is not activated, so the
// steps click and type into the controls themselves.)
TEST_F(PesquisaGlobal, TheMatchingModeCarriesOverToTheNextCall) {
    auto* f = F_PesquisaGlobal.data();
    const struct {
        ui::RadioButton* mode;
        std::string boundAtShow;
        std::string boundBySearch;
    } cases[] = {
        {f->RadioButton3, "%", "%BOVINOS"},
        {f->RadioButton2, "%", "BOVINOS%"},
        {f->RadioButton1, "%%", "%BOVINOS%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boundBySearch);
        prepare(kSearchSql);
        whileShown(f, [&] {
            clickButton(c.mode);
            clickButton(f->B_Cancela);
        });
        EXPECT_TRUE(f->Open().isNull());

        prepare(kSearchSql);
        whileShown(f, [&] {
            EXPECT_TRUE(c.mode->isChecked());
            EXPECT_EQ(lastBoundWord(), c.boundAtShow);
            QTest::keyClicks(f->Word_Search, "bovinos");
            clickButton(f->B_Pesquisa);
            EXPECT_EQ(lastBoundWord(), c.boundBySearch);
            clickButton(f->B_Cancela);
        });
        EXPECT_TRUE(f->Open().isNull());
    }
    EXPECT_TRUE(hooked.empty());
}

TEST_F(PesquisaGlobal, GetResultsKeepsTheLastConfirmedRowAcrossACancel) {
    auto* f = F_PesquisaGlobal.data();
    prepare(kSearchSql, 2);
    whileShown(f, [&] {
        type("o d'");
        clickButton(f->B_Pesquisa);
        ASSERT_EQ(rows(), 1);
        clickButton(f->B_OK);
    });
    EXPECT_EQ(f->Open().toString(), "Bucho d'água");
    EXPECT_EQ(f->GetResults(1).toDouble(), 3);
    EXPECT_EQ(f->GetResults(2).toString(), "Bucho d'água");
    EXPECT_FALSE(f->Query->active());

    whileShown(f, [&] {
        EXPECT_TRUE(f->Word_Search->text().isEmpty());  // cleared at every show
        f->DBGrid1->setFocus();
        press(Qt::Key_Escape);
    });
    EXPECT_TRUE(f->Open().isNull());
    EXPECT_EQ(f->GetResults(1).toDouble(), 3);
    EXPECT_THROW(f->GetResults(3), std::out_of_range);
    EXPECT_THROW(f->GetResults(0), std::out_of_range);
}

TEST_F(PesquisaGlobal, WithoutWordSearchThePanelIsHiddenAndF3DoesNothing) {
    auto* f = F_PesquisaGlobal.data();
    prepare("SELECT id_linha_producao codigo, descricao FROM vorla_pcp.linha_producao ORDER BY 1", 1, false);
    whileShown(f, [&] {
        EXPECT_FALSE(f->Panel1->isVisible());
        EXPECT_FALSE(f->Pesquisar1->isEnabled());
        f->DBGrid1->setFocus();
        press(Qt::Key_F3);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
    });
    EXPECT_EQ(f->Open().toDouble(), 2);
    EXPECT_EQ(testdb::recordedStatements().size(), 1u);
}

TEST_F(PesquisaGlobal, TitleClicksToggleTheDirectionAndKeepTheBoundWord) {
    auto* f = F_PesquisaGlobal.data();
    prepare(kSearchSql + std::string("\n ORDER BY codigo"));
    whileShown(f, [&] {
        type("o");
        press(Qt::Key_Return);
        ASSERT_EQ(rows(), 4);
        clickTitle(f->DBGrid1, 1);
        EXPECT_EQ(cell(f->DBGrid1, 0, 1), "Bucho d'água");
        clickTitle(f->DBGrid1, 1);
        EXPECT_EQ(cell(f->DBGrid1, 0, 1), "Miudos bovinos");
        EXPECT_EQ(rows(), 4);  // the search word stayed bound
        EXPECT_EQ(lastBoundWord(), "%O%");
        clickTitle(f->DBGrid1, 0);
        EXPECT_EQ(cell(f->DBGrid1, 0, 0), "1");
        EXPECT_EQ(ui::currentCursor(), ui::Cursor::Default);
        press(Qt::Key_Escape);
    });
    f->Open();
    // Each rewrite keeps the blank before the clause and adds its own.
    EXPECT_EQ(f->Query->sqlText(),
              "SELECT id_linha_producao codigo, descricao\r\n  FROM vorla_pcp.linha_producao\r\n    where "
              "codigo_empresa = 1 AND Upper(descricao) LIKE :WordSearch order by \"CODIGO\" ASC /* ORDER ASC */");
    EXPECT_TRUE(hooked.empty());
}

// "where" inside SOMEWHERE is taken for the clause: the database refuses the
// rewrite, the previous text and its parameter value come back.
TEST_F(PesquisaGlobal, ARefusedRewriteShowsErroNoFiltroAndRestoresTheText) {
    auto* f = F_PesquisaGlobal.data();
    const std::string sql =
        "SELECT descricao somewhere FROM vorla_pcp.linha_producao WHERE Upper(descricao) LIKE :WordSearch";
    prepare(sql);
    whileShown(f, [&] {
        type("miudos");
        press(Qt::Key_Return);
        ASSERT_EQ(rows(), 2);
        clickTitle(f->DBGrid1, 0);
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].text, "Erro no filtro!");
        EXPECT_EQ(dialogs->messages()[0].type, ui::MsgDlgType::Error);
        EXPECT_EQ(f->Query->sqlText(), sql);
        EXPECT_EQ(rows(), 2);
        EXPECT_EQ(lastBoundWord(), "%MIUDOS%");
        EXPECT_EQ(ui::currentCursor(), ui::Cursor::Default);
        press(Qt::Key_Escape);
    });
    f->Open();
    EXPECT_TRUE(hooked.empty());  // the command ended silently
}

TEST_F(PesquisaGlobal, Window) {
    auto* f = F_PesquisaGlobal.data();
    prepare(kSearchSql);
    EXPECT_EQ(f->RadioButton2->toolTip(), "Considera o início do campo para executar a pesquisa");
    whileShown(f, [&] {
        EXPECT_EQ(f->caption(), "Pesquisa ");
        EXPECT_EQ(f->contentsRect().size(), QSize(426, 336));
        type("i");
        saveSnapshot(f, "F_PesquisaGlobal");
        press(Qt::Key_Escape);  // nothing in the search panel
        EXPECT_EQ(f->modalResult(), ui::ModalResult::None);
        clickButton(f->B_Cancela);
    });
    EXPECT_TRUE(f->Open().isNull());
}

}  // namespace
