// The lookup dialog the report uses, on real widgets and the embedded
// database: the wrapped statement as sent, search, the single-row probe,
// title-click ordering, ROWID, keys, carried-over state and failures.
#include "lookup/pesquisa_global5.h"

#include "db/database_error.h"
#include "db/query.h"
#include "lookup_fixture.h"
#include "recording_driver.h"
#include "ui/cursor.h"

namespace {

using lookup::F_PesquisaGlobal5;
using lookup::pgSingle;
using lookup::pgWordSearch;

class PesquisaGlobal5 : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        app.createForm(F_PesquisaGlobal5);
    }
    // As the report form calls it: code, search in the description, "Contendo".
    rtl::Variant openLines(const std::string& sql = kLinesSql) {
        return F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, "");
    }
    // Entry 4 is the line after the WHERE marker comment, as the full entry list below shows.
    std::string condition() const { return F_PesquisaGlobal5->statement().entries().at(4); }
};

// The caller's text is sent once, unchanged, as a subquery, and Escape returns a null variant with
// the query closed.
TEST_F(PesquisaGlobal5, CallerStatementRunsUnchangedInsideTheViewAndEscReturnsNull) {
    auto* f = F_PesquisaGlobal5.data();
    whileShown(f, [&] {
        EXPECT_EQ(f->caption(), "Pesquisa ");
        EXPECT_EQ(focused(), f->Word_Search);
        ASSERT_EQ(f->DBGrid1->columnCount(), 2);
        EXPECT_EQ(cell(f->DBGrid1, 0, 1), "Miudos bovinos");  // the caller's own descending order
        EXPECT_EQ(cell(f->DBGrid1, 4, 1), "Bucho d'água");
        EXPECT_EQ(f->ComboBox1->items(), (QStringList{"CODIGO", "DESCRICAO"}));
        EXPECT_EQ(f->ComboBox1->currentText(), "DESCRICAO");
        EXPECT_EQ(f->ComboBox2->currentText(), "Contendo");
        press(Qt::Key_Escape);
    });
    EXPECT_TRUE(openLines().isNull());
    EXPECT_TRUE(shown);
    // The entries joined by line breaks: the opening, the caller's statement, the bracket and the
    // two marker comments, with no condition or ordering yet.
    const std::string sent = std::string("SELECT * FROM (\n") + kLinesSql +
                             "\n)\n/* Clausula WHERE */\n/* Clausula ORDER BY */";
    EXPECT_EQ(testdb::recordedTexts(), std::vector<std::string>{sent});
    EXPECT_FALSE(f->Query->active());
}

// The typed quote is doubled in the condition, so it is matched as a character. The one matching
// row closes the dialog and returns its CODIGO, 3.
TEST_F(PesquisaGlobal5, OneRowFoundClosesTheDialogWithItAndAQuoteIsSearchedLiterally) {
    whileShown(F_PesquisaGlobal5, [&] {
        type("o d'");
        press(Qt::Key_Return);
    });
    const rtl::Variant code = openLines();
    EXPECT_EQ(code.toDouble(), 3);
    EXPECT_EQ(condition(), "WHERE Upper(\"DESCRICAO\") LIKE '%O D''%' ");
    EXPECT_TRUE(hooked.empty());
}

// The Down beforehand leaves row 1 first, so the recNo and row checks show that the search makes
// the first row current again.
TEST_F(PesquisaGlobal5, TwoRowsKeepItOpenWithTheFirstCurrentAndEndTheCommandSilently) {
    auto* f = F_PesquisaGlobal5.data();
    whileShown(f, [&] {
        f->DBGrid1->setFocus();
        press(Qt::Key_Down);
        f->setActiveControl(f->Word_Search);
        type("miudos");
        press(Qt::Key_Return);
        EXPECT_EQ(f->modalResult(), ui::ModalResult::None);
        EXPECT_EQ(focused(), f->Word_Search);  // the command ended before moving to the grid
        EXPECT_EQ(f->Query->recNo(), 1);
        EXPECT_EQ(f->DBGrid1->currentIndex().row(), 0);
        EXPECT_EQ(f->DBGrid1->model()->rowCount(), 2);
        press(Qt::Key_Escape);
    });
    EXPECT_TRUE(openLines().isNull());
    EXPECT_TRUE(hooked.empty());
    EXPECT_TRUE(dialogs->messages().empty());
}

// Clicking a title orders by that column inside the filtered rows. A later search then keeps the
// ordering that was chosen.
TEST_F(PesquisaGlobal5, TitleClickKeepsTheConditionAndSearchKeepsTheOrder) {
    auto* f = F_PesquisaGlobal5.data();
    whileShown(f, [&] {
        type("i");  // capitals: the two MIUDOS lines; Língua's Í is no I
        press(Qt::Key_Return);
        clickTitle(f->DBGrid1, 0);
        EXPECT_EQ(cell(f->DBGrid1, 0, 0), "1");
        EXPECT_EQ(f->DBGrid1->model()->rowCount(), 2);
        clickTitle(f->DBGrid1, 1);
        // Ordered by description, the capitalised line comes before "Miudos bovinos".
        EXPECT_EQ(cell(f->DBGrid1, 0, 1), "MIUDOS SUINOS");
        f->setActiveControl(f->Word_Search);
        f->Word_Search->setText("o");
        press(Qt::Key_Return);
        // "o" in capitals keeps every line but Língua, still ordered by description.
        EXPECT_EQ(f->DBGrid1->model()->rowCount(), 4);
        EXPECT_EQ(cell(f->DBGrid1, 0, 1), "Bucho d'água");
        EXPECT_EQ(cell(f->DBGrid1, 3, 1), "Miudos bovinos");
        press(Qt::Key_Escape);
    });
    openLines();
    // The statement ends up with seven entries: the last condition and the title-click ordering
    // both follow their markers.
    EXPECT_EQ(F_PesquisaGlobal5->statement().entries(),
              (std::vector<std::string>{"SELECT * FROM (", kLinesSql, ")", "/* Clausula WHERE */",
                                        "WHERE Upper(\"DESCRICAO\") LIKE '%O%' ", "/* Clausula ORDER BY */",
                                        "ORDER BY \"DESCRICAO\""}));
}

// The row address is column 0 of the grid but is hidden. Positions still count it, so result field
// 2 is CODIGO and confirming the first row returns 1.
TEST_F(PesquisaGlobal5, RowidCountsInPositionsButIsNeitherShownNorOffered) {
    const std::string sql = kRowidSql;
    auto* f = F_PesquisaGlobal5.data();
    whileShown(f, [&] {
        ASSERT_EQ(f->DBGrid1->columnCount(), 3);
        EXPECT_FALSE(f->DBGrid1->column(0).visible());
        EXPECT_TRUE(f->DBGrid1->column(1).visible());
        EXPECT_EQ(f->ComboBox1->items(), (QStringList{"CODIGO", "DESCRICAO"}));
        EXPECT_EQ(f->ComboBox1->currentText(), "DESCRICAO");
        clickButton(f->B_OK);
    });
    EXPECT_EQ(f->Open(sql, 2, 3, 3, pgWordSearch, "").toDouble(), 1);

    struct Case {
        int defaultField;
        int expectedIndex;
    };
    // The combo lacks the row address. Default field 2 is its entry 0, while 1 (the row address),
    // 4 (past the end) and 0 select nothing.
    for (const Case c : {Case{1, -1}, Case{2, 0}, Case{4, -1}, Case{0, -1}}) {
        SCOPED_TRACE(c.defaultField);
        whileShown(f, [&] {
            EXPECT_EQ(f->ComboBox1->itemIndex(), c.expectedIndex);
            press(Qt::Key_Escape);
        });
        f->Open(sql, 2, c.defaultField, 3, pgWordSearch, "");
    }
}

// The same key searches in the search field but confirms the current row anywhere else.
TEST_F(PesquisaGlobal5, EnterSearchesInTheSearchFieldAndConfirmsElsewhere) {
    auto* f = F_PesquisaGlobal5.data();
    whileShown(f, [&] {
        type("nothing like this");
        press(Qt::Key_Return);  // no row: the grid is empty and gets the focus
        EXPECT_EQ(f->DBGrid1->model()->rowCount(), 0);
        EXPECT_EQ(focused(), f->DBGrid1);
        press(Qt::Key_Return);  // confirming an empty result
    });
    // Confirming the empty grid returns null.
    EXPECT_TRUE(openLines().isNull());

    whileShown(f, [&] {
        f->setActiveControl(f->ComboBox2);
        press(Qt::Key_Return);
    });
    // The text left from the previous call is not searched at show, so Return on the combo
    // confirms the caller's first row, "Miudos bovinos", code 1.
    EXPECT_EQ(openLines().toDouble(), 1);

    // F3 searches from anywhere, even with the search button disabled.
    whileShown(f, [&] {
        f->Word_Search->clear();
        EXPECT_FALSE(f->B_Localiza->isEnabled());
        f->ComboBox2->setItemIndex(3);  // "="
        f->DBGrid1->setFocus();
        press(Qt::Key_F3);
        // An empty text with "=" still builds an equality condition against an empty quoted
        // string.
        EXPECT_EQ(condition(), "WHERE Upper(\"DESCRICAO\") = '' ");
        f->DBGrid1->setFocus();
        press(Qt::Key_Return);
    });
    // Nothing matches the empty text, so confirming in the grid returns null.
    EXPECT_TRUE(openLines().isNull());
}

// The text and case mode set in one call are still there at the next show, with the text fully
// selected.
TEST_F(PesquisaGlobal5, SearchTextAndCaseModeCarryOverToTheNextCall) {
    auto* f = F_PesquisaGlobal5.data();
    whileShown(f, [&] {
        type("xyz");
        EXPECT_TRUE(f->B_Localiza->isEnabled());
        clickButton(f->RadioMinuscula);
        press(Qt::Key_Escape);
    });
    openLines();
    whileShown(f, [&] {
        EXPECT_EQ(f->Word_Search->text(), "xyz");
        EXPECT_EQ(f->Word_Search->selectedText(), "xyz");
        EXPECT_TRUE(f->RadioMinuscula->isChecked());
        EXPECT_TRUE(f->B_Localiza->isEnabled());
        // Backspace removes the selected text, which leaves the field empty and disables
        // B_Localiza, still so after Open returns.
        press(Qt::Key_Backspace);
        press(Qt::Key_Escape);
    });
    openLines();
    EXPECT_FALSE(f->B_Localiza->isEnabled());
}

// Only ASCII letters change case in the search text; the database capitalises
// accented letters in the column, so they match only as typed in "Idêntico".
TEST_F(PesquisaGlobal5, CaseModes) {
    // Each case sets its mode and clears the text before the show, so nothing carries over between
    // cases.
    auto* f = F_PesquisaGlobal5.data();
    struct Case {
        ui::RadioButton* mode;
        QString text;
        std::string condition;
        int rows;  // -1: one row, the dialog closed with it
    };
    // Upper turns "fígado" into "FíGADO", which the capitalised column "FÍGADO" never matches.
    // Lower on "FíGADO" gives "fígado" and finds the one row.
    const Case cases[] = {
        {f->RadioMaiuscula, "fígado", "WHERE Upper(\"DESCRICAO\") LIKE '%FíGADO%' ", 0},
        {f->RadioMinuscula, "FÍGADO", "WHERE Lower(\"DESCRICAO\") LIKE '%fÍgado%' ", 0},
        {f->RadioMinuscula, "FíGADO", "WHERE Lower(\"DESCRICAO\") LIKE '%fígado%' ", -1},
        {f->RadioIdentico, "Fígado", "WHERE \"DESCRICAO\" LIKE '%Fígado%' ", -1},
        {f->RadioIdentico, "fígado", "WHERE \"DESCRICAO\" LIKE '%fígado%' ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        c.mode->setChecked(true);
        f->Word_Search->clear();
        whileShown(f, [&] {
            type(c.text);
            press(Qt::Key_Return);
            // A case that expects rows leaves the dialog open and must close it. A single row has
            // already closed it.
            if (c.rows >= 0) {
                EXPECT_EQ(f->DBGrid1->model()->rowCount(), c.rows);
                press(Qt::Key_Escape);
            }
        });
        const rtl::Variant result = openLines();
        EXPECT_EQ(condition(), c.condition);
        if (c.rows < 0) {
            // That one row is Fígado, code 4.
            EXPECT_EQ(result.toDouble(), 4);
        } else {
            EXPECT_TRUE(result.isNull());
        }
    }
}

// The initial ordering name is trimmed and quoted into a sixth entry with no condition entry, so
// ascending by description puts Bucho first.
TEST_F(PesquisaGlobal5, InitialOrderingOnTheTrimmedName) {
    auto* f = F_PesquisaGlobal5.data();
    whileShown(f, [&] {
        EXPECT_EQ(cell(f->DBGrid1, 0, 1), "Bucho d'água");
        clickButton(f->B_Cancela);
    });
    EXPECT_TRUE(f->Open(kLinesSql, 1, 2, 3, pgWordSearch, "  DESCRICAO ").isNull());
    EXPECT_EQ(f->statement().entries().back(), "ORDER BY \"DESCRICAO\"");
    EXPECT_EQ(f->statement().entries().size(), 6u);
}

// pgSingle hides the search panel and button and starts in the grid, where F3 adds no condition,
// so the entries stay at five.
TEST_F(PesquisaGlobal5, SingleStyleOnlyBrowsesOrdersAndPicks) {
    auto* f = F_PesquisaGlobal5.data();
    whileShown(f, [&] {
        EXPECT_FALSE(f->Panel1->isVisible());
        EXPECT_FALSE(f->B_Localiza->isVisible());
        EXPECT_EQ(focused(), f->DBGrid1);
        press(Qt::Key_F3);
        EXPECT_EQ(f->statement().entries().size(), 5u);
        const QRect row = f->DBGrid1->visualRect(f->DBGrid1->model()->index(1, 1));
        QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, row.center());
    });
    // Row 1 in the caller's descending order is "MIUDOS SUINOS", so the double click returns 2.
    EXPECT_EQ(f->Open(kLinesSql, 1, 2, 3, pgSingle, "").toDouble(), 2);
}

// The error from the first run propagates out of Open before the dialog is ever shown.
TEST_F(PesquisaGlobal5, AFailingStatementAtOpenReachesTheCallerWithoutShowing) {
    EXPECT_THROW(openLines("SELECT nada FROM vorla_pcp.tabela_que_nao_existe"), db::EDatabaseError);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(F_PesquisaGlobal5->isVisible());
}

// Default field 0 selects no field, so the condition quotes an empty name. The error goes to the
// exception hook, and the dialog stays open with the default cursor.
TEST_F(PesquisaGlobal5, AFailedSearchKeepsTheDialogOpenAndConfirmingThenFails) {
    auto* f = F_PesquisaGlobal5.data();
    whileShown(f, [&] {
        EXPECT_EQ(f->ComboBox1->itemIndex(), -1);
        type("x");
        press(Qt::Key_Return);  // an empty quoted name: the database refuses it
        EXPECT_EQ(hooked.size(), 1u);
        EXPECT_EQ(f->modalResult(), ui::ModalResult::None);
        EXPECT_EQ(f->DBGrid1->model()->rowCount(), 0);
        EXPECT_EQ(condition(), "WHERE Upper(\"\") LIKE '%X%' ");
        EXPECT_EQ(ui::currentCursor(), ui::Cursor::Default);
        clickButton(f->B_OK);
    });
    // Confirming after the failed search makes Open throw, and the query is left closed.
    EXPECT_THROW(f->Open(kLinesSql, 1, 0, 3, pgWordSearch, ""), db::EDatabaseError);
    EXPECT_FALSE(f->Query->active());

    whileShown(f, [&] { clickButton(f->B_OK); });
    // Result field 3 lies past the two fields, so confirming throws.
    EXPECT_THROW(f->Open(kLinesSql, 3, 2, 3, pgWordSearch, ""), db::EDatabaseError);
}

// The hint, the shortcut and the designed position are checked before the show, and the size and
// bold header while shown.
TEST_F(PesquisaGlobal5, Window) {
    auto* f = F_PesquisaGlobal5.data();
    EXPECT_EQ(f->B_Localiza->hint(), "Localiza um registro");
    EXPECT_EQ(f->Pesquisar1->keyShortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(f->position(), ui::Position::Designed);
    f->Word_Search->setText("miudos");
    whileShown(f, [&] {
        EXPECT_EQ(f->contentsRect().size(), QSize(540, 438));
        EXPECT_TRUE(f->DBGrid1->horizontalHeader()->font().bold());
        saveSnapshot(f, "F_PesquisaGlobal5");
        press(Qt::Key_Escape);
    });
    openLines();
}

}  // namespace
