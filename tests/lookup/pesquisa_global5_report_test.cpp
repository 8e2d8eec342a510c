// The multi-select report lookup on real widgets and the embedded database:
// marks by click and by keys, one mark per row, the selection buttons over
// rows read and not yet read, the situation filter and its column, the
// returned list in both modes, cancel and ROWID.
#include "lookup/pesquisa_global5_report.h"

#include <QHeaderView>

#include "../../lookup/src/marked_rows_model.h"
#include "db/query.h"
#include "lookup_fixture.h"
#include "recording_driver.h"

namespace {

using lookup::F_PesquisaGlobal5Report;
using List = std::vector<std::string>;

class PesquisaGlobal5Report : public LookupTest {
protected:
    // Fígado (4) is the one inactive line.
    static constexpr const char* kMarkedLinesSql =
        "SELECT 0 SEL, id_linha_producao codigo, descricao, "
        "CASE WHEN tipo_processo = 'P' THEN 1 ELSE 0 END ativo "
        "FROM vorla_pcp.linha_producao WHERE codigo_empresa = 1 ORDER BY id_linha_producao";

    void SetUp() override {
        LookupTest::SetUp();
        app.createForm(F_PesquisaGlobal5Report);
        f = F_PesquisaGlobal5Report.data();
    }
    void ask(const std::string& sql, bool multi) {
        f->parametrosPesquisa.Sql = sql;
        f->parametrosPesquisa.utilizaMultiplasSelecao = multi;
    }
    QTableView* view() const { return f->cxGrid1DBTableView1; }
    int rows() const { return view()->model()->rowCount(); }
    QString text(int row, int column) const { return cell_(row, column); }
    bool marked(int row) const {
        return view()->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    std::vector<bool> marks() const {
        std::vector<bool> all;
        for (int row = 0; row < rows(); ++row) all.push_back(marked(row));
        return all;
    }
    void clickCheckBox(int row) {
        const QRect box = view()->visualRect(view()->model()->index(row, 0));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, box.center());
    }
    void goToRow(int row) {
        f->setActiveControl(view());
        view()->setCurrentIndex(view()->model()->index(row, 1));
    }
    void search(const QString& word) {
        f->setActiveControl(f->Word_Search);
        f->Word_Search->setText(word);
        press(Qt::Key_Return);
    }

    lookup::TF_PesquisaGlobal5Report* f = nullptr;

private:
    QString cell_(int row, int column) const { return view()->model()->index(row, column).data().toString(); }
};

TEST_F(PesquisaGlobal5Report, MarksByClickAndSpaceAndDoubleClickReturnTheKeysInStatementOrder) {
    ask(kMarkedLinesSql, true);
    whileShown(f, [&] {
        ASSERT_EQ(rows(), 4);  // only the active lines at show
        EXPECT_FALSE(view()->isColumnHidden(0));
        EXPECT_TRUE(view()->isColumnHidden(lookup::MarkedRowsModel::kSituationColumn));
        EXPECT_EQ(text(0, 1), "1");
        EXPECT_EQ(text(0, 2), "Miudos bovinos");
        EXPECT_EQ(f->ComboBox1->items(), (QStringList{"CODIGO", "DESCRICAO"}));
        clickCheckBox(3);  // Língua
        EXPECT_TRUE(marked(3));
        goToRow(1);
        press(Qt::Key_Space);
        EXPECT_TRUE(marked(1));
        press(Qt::Key_Space);
        EXPECT_FALSE(marked(1));
        const QRect row = view()->visualRect(view()->model()->index(2, 2));
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, row.center());
    });
    const auto list = f->Open();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (List{"3", "5"}));
    EXPECT_TRUE(f->parametrosPesquisa.Sql.empty());  // back at the defaults
    EXPECT_FALSE(f->Query->active());
}

TEST_F(PesquisaGlobal5Report, SelectionButtonsMarkEveryRowShown) {
    ask(kMarkedLinesSql, true);
    whileShown(f, [&] {
        clickButton(f->b_SelecionarTodos);
        for (int row = 0; row < 4; ++row) EXPECT_TRUE(marked(row));
        clickButton(f->b_DesmarcarTodos);
        for (int row = 0; row < 4; ++row) EXPECT_FALSE(marked(row));
        clickCheckBox(1);  // MIUDOS SUINOS, key 2
        goToRow(2);
        clickButton(f->b_InverterSelecao);
        EXPECT_EQ(marks(), (std::vector<bool>{true, false, true, true}));
        EXPECT_EQ(view()->currentIndex().row(), 2);  // back on the row it was on
        clickButton(f->B_OK);
    });
    const auto list = f->Open();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (List{"1", "3", "5"}));
    EXPECT_TRUE(hooked.empty());
}

// Every search reads the rows anew: the user's marks are gone and each row
// starts again from its SEL, whether the search came from Enter or from a
// situation check box. A search refused for want of a situation keeps them.
TEST_F(PesquisaGlobal5Report, ANewSearchDiscardsTheMarks) {
    // Lines 2 and 5 come marked.
    ask("SELECT CASE WHEN id_linha_producao IN (2, 5) THEN 1 ELSE 0 END SEL, id_linha_producao codigo, "
        "descricao, CASE WHEN tipo_processo = 'P' THEN 1 ELSE 0 END ativo "
        "FROM vorla_pcp.linha_producao WHERE codigo_empresa = 1 ORDER BY id_linha_producao",
        true);
    whileShown(f, [&] {
        ASSERT_EQ(rows(), 4);  // keys 1, 2, 3, 5
        EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, true}));
        clickCheckBox(0);
        clickCheckBox(1);
        EXPECT_EQ(marks(), (std::vector<bool>{true, false, false, true}));

        clickButton(f->chkAtivos);  // neither situation: the message, and the marks stay
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(marks(), (std::vector<bool>{true, false, false, true}));
        clickButton(f->chkAtivos);  // Ativos again: a search
        ASSERT_EQ(rows(), 4);
        EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, true}));

        clickCheckBox(0);
        search("miudos");  // keys 1 and 2
        ASSERT_EQ(rows(), 2);
        EXPECT_EQ(text(0, 1), "1");
        EXPECT_EQ(marks(), (std::vector<bool>{false, true}));
        clickCheckBox(0);
        clickButton(f->B_OK);
    });
    // Only the rows of the last search count; key 5, marked before it, is not among them.
    const auto list = f->Open();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (List{"1", "2"}));
    EXPECT_TRUE(hooked.empty());
}

TEST_F(PesquisaGlobal5Report, SituationFilterInItsFourCombinations) {
    ask(kMarkedLinesSql, false);
    whileShown(f, [&] {
        EXPECT_TRUE(f->pnlAtivo->isVisible());
        EXPECT_EQ(f->statement().entries().back(), " AND ATIVO = 1 ");
        EXPECT_EQ(rows(), 4);
        EXPECT_EQ(view()->model()->index(0, 2).data(Qt::ForegroundRole), QVariant());
        clickButton(f->chkInativos);  // both
        EXPECT_EQ(f->statement().entries().back(), "");
        EXPECT_EQ(rows(), 5);
        EXPECT_EQ(view()->model()->index(3, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        clickButton(f->chkInativos);  // Ativos only again
        clickButton(f->chkAtivos);    // neither: a message and nothing changes
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        EXPECT_EQ(rows(), 4);
        clickButton(f->chkInativos);  // Inativos only: Fígado alone, confirmed at once
    });
    const auto list = f->Open();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (List{"0", "4", "Fígado", "0"}));
}

TEST_F(PesquisaGlobal5Report, ReturnedListsAndACancelledCall) {
    // Single choice: every field of the current row.
    ask(kMarkedLinesSql, false);
    whileShown(f, [&] {
        EXPECT_FALSE(f->pnlMultiplasSelecao->isVisible());
        EXPECT_TRUE(view()->isColumnHidden(0));
        goToRow(1);
        press(Qt::Key_Return);
    });
    auto list = f->Open();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (List{"0", "2", "MIUDOS SUINOS", "1"}));

    // Multi-select, one row: every field, SEL first, marked or not.
    ask("SELECT 0 SEL, id_linha_producao codigo, descricao FROM vorla_pcp.linha_producao "
        "WHERE id_linha_producao = 3",
        true);
    whileShown(f, [&] {
        EXPECT_FALSE(f->pnlAtivo->isVisible());
        EXPECT_EQ(rows(), 1);  // the first search never closes the dialog
        clickButton(f->B_OK);
    });
    list = f->Open();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (List{"0", "3", "Bucho d'água"}));

    // Multi-select, none marked: an empty list, not an absent one.
    ask(kMarkedLinesSql, true);
    whileShown(f, [&] { clickButton(f->B_OK); });
    list = f->Open();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());

    ask(kMarkedLinesSql, true);
    f->parametrosPesquisa.ResultField = 2;
    whileShown(f, [&] {
        clickButton(f->b_SelecionarTodos);
        press(Qt::Key_Escape);
    });
    EXPECT_FALSE(f->Open());
    EXPECT_TRUE(f->parametrosPesquisa.Sql.empty());
    EXPECT_EQ(f->parametrosPesquisa.ResultField.toInt32(), 1);
    EXPECT_FALSE(f->parametrosPesquisa.utilizaMultiplasSelecao);

    // A failing statement: no list, no message, parameters reset.
    ask("SELECT nada FROM vorla_pcp.tabela_que_nao_existe", true);
    EXPECT_FALSE(f->Open());
    EXPECT_TRUE(f->parametrosPesquisa.Sql.empty());
    EXPECT_TRUE(dialogs->messages().empty());
}

// Only TF_PesquisaGlobal5 keeps a row address out of sight: here it is a
// field like any other, shown, offered, and counted by DefaultField.
TEST_F(PesquisaGlobal5Report, RowidIsShownOfferedAndCountedLikeAnyField) {
    ask(std::string("SELECT 1 SEL, T.* FROM (") + kRowidSql + ") T", true);
    whileShown(f, [&] {
        ASSERT_EQ(rows(), 5);
        EXPECT_FALSE(view()->isColumnHidden(1));
        EXPECT_EQ(view()->model()->headerData(1, Qt::Horizontal).toString(), "RowId");
        EXPECT_EQ(text(0, 1), "AAAQ1");
        EXPECT_EQ(f->ComboBox1->items(), (QStringList{"RowId", "CODIGO", "DESCRICAO"}));
        EXPECT_EQ(f->ComboBox1->currentText(), "CODIGO");  // DefaultField 2
        EXPECT_TRUE(marked(0));  // the initial marks from SEL
        clickCheckBox(0);
        clickCheckBox(4);
        saveSnapshot(f, "F_PesquisaGlobal5Report_rowid");
        clickButton(f->B_OK);
    });
    const auto list = f->Open();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (List{"AAAQ2", "AAAQ3", "AAAQ4"}));
}

// Each row has its own mark: rows with equal keys take their own SEL, a
// click marks only the row clicked, and each marked row gives its key once.
TEST_F(PesquisaGlobal5Report, MarksBelongToRowsNotToKeys) {
    // (SEL, CODIGO) = (0,7), (0,7), (0,8), (0,9), (1,9)
    ask("SELECT CASE WHEN id_linha_producao = 5 THEN 1 ELSE 0 END SEL, "
        "CASE WHEN id_linha_producao <= 2 THEN 7 WHEN id_linha_producao = 3 THEN 8 ELSE 9 END codigo, descricao "
        "FROM vorla_pcp.linha_producao WHERE codigo_empresa = 1 ORDER BY id_linha_producao",
        true);
    whileShown(f, [&] {
        ASSERT_EQ(rows(), 5);
        EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, false, true}));
        clickCheckBox(0);
        EXPECT_EQ(marks(), (std::vector<bool>{true, false, false, false, true}));
        clickButton(f->B_OK);
    });
    const auto list = f->Open();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (List{"7", "9"}));
}

// The grid reads the rows it shows. Mark all, none and invert reach the rows
// not read yet too: confirming reads them all, each with the marks it would
// have had if every row had been walked.
TEST_F(PesquisaGlobal5Report, RowsAreReadAsShownAndTheSelectionButtonsReachTheUnreadOnes) {
    // 6^4 = 1296 rows; the rows whose last digit is 1 come marked (216).
    constexpr const char* kManyRowsSql =
        "SELECT CASE WHEN d.id_linha_producao = 1 THEN 1 ELSE 0 END SEL, "
        "a.id_linha_producao * 1000 + b.id_linha_producao * 100 + c.id_linha_producao * 10 + d.id_linha_producao "
        "codigo FROM vorla_pcp.linha_producao a, vorla_pcp.linha_producao b, vorla_pcp.linha_producao c, "
        "vorla_pcp.linha_producao d ORDER BY 2";
    const struct {
        const char* name;
        std::vector<ui::SpeedButton*> clicks;
        size_t keys;
        const char* firstKey;
    } cases[] = {
        {"SEL alone", {}, 216, "1111"},
        {"invert", {f->b_InverterSelecao}, 1080, "1112"},
        {"all", {f->b_SelecionarTodos}, 1296, "1111"},
        {"all, invert", {f->b_SelecionarTodos, f->b_InverterSelecao}, 0, ""},
        {"none, invert", {f->b_DesmarcarTodos, f->b_InverterSelecao}, 1296, "1111"},
        {"invert twice", {f->b_InverterSelecao, f->b_InverterSelecao}, 216, "1111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ask(kManyRowsSql, true);
        f->parametrosPesquisa.DefaultField = 1;  // CODIGO, the only entry
        whileShown(f, [&] {
            EXPECT_GT(rows(), 5);
            EXPECT_LT(f->Query->fetchedCount(), 200);  // a screen of rows, not the result
            for (ui::SpeedButton* button : c.clicks) clickButton(button);
            EXPECT_LT(f->Query->fetchedCount(), 200);
            if (c.clicks.size() == 1) saveSnapshot(f, QString("F_PesquisaGlobal5Report_many_rows_") + c.name);
            clickButton(f->B_OK);
        });
        const auto list = f->Open();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->size(), c.keys);
        EXPECT_EQ(list->empty() ? "" : list->front(), c.firstKey);
    }
    EXPECT_TRUE(hooked.empty());
}

// ResultField is read when the list is built, not before: the dialog shows,
// and a position beyond the fields fails at the first marked row. The call
// then returns the list as far as it got, here empty, and resets the
// parameters without a message.
TEST_F(PesquisaGlobal5Report, AResultFieldBeyondTheFieldsReturnsThePartlyBuiltList) {
    ask(kMarkedLinesSql, true);
    f->parametrosPesquisa.ResultField = 7;
    whileShown(f, [&] {
        ASSERT_EQ(rows(), 4);
        clickCheckBox(1);
        clickButton(f->B_OK);
    });
    const auto list = f->Open();
    EXPECT_TRUE(shown);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(f->parametrosPesquisa.ResultField.toInt32(), 1);
    EXPECT_TRUE(f->parametrosPesquisa.Sql.empty());
    EXPECT_TRUE(hooked.empty());
    EXPECT_TRUE(dialogs->messages().empty());
}

// Single choice confirmed with no row: one empty text per field.
TEST_F(PesquisaGlobal5Report, SingleChoiceOnAnEmptyResultReturnsAnEmptyTextPerField) {
    ask(kMarkedLinesSql, false);
    whileShown(f, [&] {
        search("nenhuma linha assim");
        ASSERT_EQ(rows(), 0);
        clickButton(f->B_OK);
    });
    const auto list = f->Open();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (List{"", "", "", ""}));
}

// The situation boxes are back at "Ativos" alone at every show, hidden or not.
TEST_F(PesquisaGlobal5Report, TheSituationFilterIsResetAtEveryShowEvenWithItsBoxesHidden) {
    ask(kMarkedLinesSql, false);
    whileShown(f, [&] {
        clickButton(f->chkInativos);
        clickButton(f->chkAtivos);  // Inativos alone: Fígado, confirmed at once
    });
    auto list = f->Open();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->at(2), "Fígado");

    const struct {
        const char* name;
        bool hideBoxes;
    } cases[] = {{"boxes hidden", true}, {"boxes shown", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ask(kMarkedLinesSql, false);
        f->parametrosPesquisa.EscondeCheckAtivoInativo = c.hideBoxes;
        whileShown(f, [&] {
            EXPECT_TRUE(f->pnlAtivo->isVisible());
            EXPECT_EQ(f->chkAtivos->isVisible(), !c.hideBoxes);
            EXPECT_EQ(f->chkInativos->isVisible(), !c.hideBoxes);
            EXPECT_TRUE(f->chkAtivos->isChecked());
            EXPECT_FALSE(f->chkInativos->isChecked());
            EXPECT_EQ(f->statement().entries().back(), " AND ATIVO = 1 ");
            EXPECT_EQ(rows(), 4);
            if (!c.hideBoxes) clickButton(f->chkInativos);  // both, for the next call
            clickButton(f->B_Cancela);
        });
        EXPECT_FALSE(f->Open());
        EXPECT_FALSE(f->parametrosPesquisa.EscondeCheckAtivoInativo);
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

// The situation column: named by the caller, or ATIVO whenever the statement
// holds those letters anywhere, even inside INATIVO.
TEST_F(PesquisaGlobal5Report, TheSituationColumnNamedByTheCallerOrFoundByItsLetters) {
    // The caller's name wins over the letters ATIVO in the statement.
    ask("SELECT id_linha_producao codigo, descricao, CASE WHEN tipo_processo = 'P' THEN 1 ELSE 0 END situacao "
        "FROM vorla_pcp.linha_producao WHERE codigo_empresa = 1 AND descricao <> 'ativo' ORDER BY 1",
        false);
    f->parametrosPesquisa.nomeCampoAtivo = "SITUACAO";
    whileShown(f, [&] {
        EXPECT_TRUE(f->pnlAtivo->isVisible());
        EXPECT_EQ(f->statement().entries().back(), " AND SITUACAO = 1 ");
        EXPECT_EQ(rows(), 4);
        EXPECT_EQ(f->ComboBox1->items(), (QStringList{"CODIGO", "DESCRICAO"}));
        EXPECT_TRUE(view()->isColumnHidden(3));  // the situation field, placed last
        clickButton(f->chkInativos);
        ASSERT_EQ(rows(), 5);
        EXPECT_EQ(text(3, 2), "Fígado");
        EXPECT_EQ(view()->model()->index(3, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        EXPECT_EQ(view()->model()->index(2, 2).data(Qt::ForegroundRole), QVariant());
        clickButton(f->B_Cancela);
    });
    EXPECT_FALSE(f->Open());
    EXPECT_TRUE(hooked.empty());

    // INATIVO holds the letters: the filter names ATIVO, which the result
    // lacks, so the search at show fails; the dialog stays open and empty.
    ask("SELECT id_linha_producao codigo, descricao, CASE WHEN tipo_processo = 'P' THEN 0 ELSE 1 END inativo "
        "FROM vorla_pcp.linha_producao WHERE codigo_empresa = 1 ORDER BY 1",
        false);
    whileShown(f, [&] {
        EXPECT_TRUE(f->pnlAtivo->isVisible());
        EXPECT_EQ(f->statement().entries().back(), " AND ATIVO = 1 ");
        EXPECT_EQ(hooked.size(), 1u);
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(f->ComboBox1->items(), (QStringList{"CODIGO", "DESCRICAO", "INATIVO"}));
        clickButton(f->B_Cancela);
    });
    EXPECT_FALSE(f->Open());
    EXPECT_TRUE(f->parametrosPesquisa.nomeCampoAtivo.empty());
}

TEST_F(PesquisaGlobal5Report, Window) {
    ask(kMarkedLinesSql, true);
    whileShown(f, [&] {
        EXPECT_EQ(f->caption(), "Pesquisa ");
        EXPECT_EQ(f->contentsRect().size(), QSize(526, 380));
        EXPECT_EQ(f->b_InverterSelecao->hint(), "Inverter Seleção");
        clickButton(f->chkInativos);  // a search: marks made before it would be gone
        clickCheckBox(1);
        goToRow(2);
        saveSnapshot(f, "F_PesquisaGlobal5Report");
        clickButton(f->B_Cancela);
    });
    EXPECT_FALSE(f->Open());
}

}  // namespace
