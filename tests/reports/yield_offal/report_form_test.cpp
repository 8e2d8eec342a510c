// The offal-yield report form on real widgets and the embedded database:
// defaults, staging of the production lines, the searches, the parent-order
// check and the warnings of a run.
#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "data/shared_routines.h"
#include "forms/preview.h"
#include "lookup/pesquisa_global5.h"
#include "module/lifecycle.h"
#include "report_form_fixture.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "ui/application.h"
#include "yield_offal/query_texts.h"

namespace offaltest {
namespace {

using yield_offal::TF_RRendimentoMiudos;

class ReportForm : public ReportFormTest {
protected:
    // Presses F3 in a control and returns the statement the lookup dialog
    // opened with (the dialog is cancelled); empty when none opened.
    std::string statementOfF3(QWidget* control) {
        // keyClick blocks while the modal lookup runs, so a 10 ms timer looks for the dialog. It
        // gives up after 200 empty tries, about two seconds, and the result stays empty.
        std::string statement;
        QTimer poll;
        int tries = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<lookup::TF_PesquisaGlobal5*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (++tries > 200) poll.stop();
                return;
            }
            // Once found, the timer stops, the statement is read, and the dialog is closed so
            // keyClick can return.
            poll.stop();
            statement = dialog->Query->sqlText();
            dialog->close();
        });
        poll.start(10);
        // Focus and pending events must settle first, so that F3 goes to this control.
        control->setFocus();
        QApplication::processEvents();
        QTest::keyClick(control, Qt::Key_F3);
        return statement;
    }
};

TEST_F(ReportForm, ShowsTheServersDayTheSessionsCompanyAndAllLabels) {
    TF_RRendimentoMiudos& f = showForm();
    // Both dates default to the date part of the server's time, not the machine's.
    const rtl::DateTime today = rtl::dateOf(data::DataHoraServidor());
    EXPECT_EQ(f.cxDateEdit1->date(), today);
    EXPECT_EQ(f.cxDateEdit2->date(), today);
    EXPECT_EQ(f.DBLookupComboBox2->keyValue().toDouble(), 1.0);
    EXPECT_EQ(f.DBLookupComboBox2->currentText().trimmed(), "01 - FRIGORIFICO VALE DO BOI LTDA");
    EXPECT_EQ(f.Q_Empresa.fieldByName("CODIGO_EMPRESA").asFloat(), 1.0);
    EXPECT_EQ(f.Label12->caption(), "<Todas>");
    EXPECT_EQ(f.lblOpMae->caption(), "<Todas>");
    EXPECT_EQ(f.RadioGroup1->itemIndex(), 0);
    EXPECT_EQ(f.caption(), "Rendimento Miúdos");
}

TEST_F(ReportForm, LeavingTheMemoStagesItsLinesOrTheEmptyMarker) {
    TF_RRendimentoMiudos& f = showForm();
    // Each case gives the memo text, the staging rows expected after leaving it, and Label12's
    // caption. An empty or blank memo stages a single 0 and shows "<Todas>"; blank lines and
    // spaces around codes are skipped.
    struct Case {
        QString memo;
        std::vector<double> staged;
        QString label;
    } cases[] = {
        {"", {0}, "<Todas>"},
        {"  \n", {0}, "<Todas>"},
        {"1\n\n 2 \n", {1, 2}, ""},
        {"6", {6}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memo.toStdString());
        f.edtLinhaProducao->setPlainText(c.memo);
        // The exit handler is called directly, as leaving the memo would call it.
        f.edtLinhaProducaoExit(f.edtLinhaProducao);
        EXPECT_EQ(stagedLines(), c.staged);
        EXPECT_EQ(f.Label12->caption(), c.label);
    }
    // A run with an empty memo stages nothing: all lines.
    setPeriod(4, 10);
    f.edtLinhaProducao->setPlainText("");
    ASSERT_FALSE(visualiza().pages.empty());
    EXPECT_EQ(f.linha, 0);
    EXPECT_TRUE(stagedLines().empty());
}

TEST_F(ReportForm, ALineOfAnotherCompanyStopsTheRunAfterTheEarlierLines) {
    TF_RRendimentoMiudos& f = showForm();
    setPeriod(4, 10);
    f.edtLinhaProducao->setPlainText("1\n 4\n2");
    EXPECT_TRUE(visualiza().pages.empty());
    EXPECT_EQ(lastMessage(), "A Linha de Produção \"4\", não existe/pertence a empresa selecionada.");
    EXPECT_EQ(dialogs_->messages().back().type, ui::MsgDlgType::Warning);
    EXPECT_EQ(stagedLines(), std::vector<double>{1});
    EXPECT_EQ(f.activeControl(), f.edtLinhaProducao);
}

TEST_F(ReportForm, F3OpensTheSearchOfTheFocusedField) {
    TF_RRendimentoMiudos& f = showForm();
    setPeriod(4, 10);
    f.edtLinhaProducao->setPlainText("2");
    // Pressing F3 in the memo stages its lines first. The search then leaves out staged lines with
    // NOT IN over the staging table and keeps only company 1.
    const std::string lines = statementOfF3(f.edtLinhaProducao);
    EXPECT_NE(lines.find(yield_offal::queries::pesquisaLinhaProducao(1)), std::string::npos) << lines;
    EXPECT_NE(lines.find("and l.id_linha_producao not in (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 1)"),
              std::string::npos);
    EXPECT_NE(lines.find("  and l.codigo_empresa = 1"), std::string::npos);
    EXPECT_EQ(stagedLines(), std::vector<double>{2});  // the memo's lines, staged before the search

    // The parent-order search is built from company 1 and the form's period, written as dd/mm/yyyy
    // strings, newest programming date first.
    const std::string orders = statementOfF3(f.edtOpMae);
    EXPECT_NE(orders.find(yield_offal::queries::pesquisaOpMae(1, rtl::encodeDate(2024, 3, 4),
                                                               rtl::encodeDate(2024, 3, 10))),
              std::string::npos)
        << orders;
    EXPECT_NE(orders.find("between '04/03/2024'  and '10/03/2024'"), std::string::npos);
    EXPECT_NE(orders.find(" order by \"Data Programação\" desc"), std::string::npos);
}

TEST_F(ReportForm, AnUnknownParentOrderWarnsResetsAndAbortsSilently) {
    TF_RRendimentoMiudos& f = showForm();
    setPeriod(4, 10);
    f.edtOpMae->setValue(987654);
    // The unknown order is warned about and reset to 0 and "<Todas>" before EAbort is thrown.
    EXPECT_THROW(f.edtOpMaeExit(f.edtOpMae), rtl::EAbort);
    EXPECT_EQ(lastMessage(), "Ordem de Produção Mãe não cadastrada no Sistema!");
    EXPECT_EQ(f.edtOpMae->value(), 0);
    EXPECT_EQ(f.lblOpMae->caption(), "<Todas>");
    // Typed and left by the report button: the check stops the report.
    f.setActiveControl(f.edtOpMae);
    f.edtOpMae->setValue(987654);
    dialogs_->clear();
    EXPECT_TRUE(visualiza().pages.empty());
    EXPECT_EQ(lastMessage(), "Ordem de Produção Mãe não cadastrada no Sistema!");
}

TEST_F(ReportForm, AKnownParentOrderShowsItsDescription) {
    hostExec("UPDATE vorla_pcp.tabela_pcp_mae SET data_programacao = TO_DATE('05/03/2024','DD/MM/YYYY'), "
             "id_linha_producao = 1 WHERE id_tabela_pcp_mae = (SELECT MIN(id_tabela_pcp_mae) FROM "
             "vorla_pcp.tabela_pcp_mae)");
    TF_RRendimentoMiudos& f = showForm();
    setPeriod(4, 10);
    db::Query q("Data_Base");
    // The id and description are read back through the module's connection to compare with the
    // label.
    q.setSqlText("SELECT MIN(id_tabela_pcp_mae) ID, MIN(descricao) D FROM vorla_pcp.tabela_pcp_mae "
                 "WHERE id_tabela_pcp_mae = (SELECT MIN(id_tabela_pcp_mae) FROM vorla_pcp.tabela_pcp_mae)");
    q.open();
    f.edtOpMae->setValue(q.fieldByName("ID").asFloat());
    f.edtOpMaeExit(f.edtOpMae);
    EXPECT_EQ(f.lblOpMae->caption().toStdString(), q.fieldByName("D").asString());
    // Leaving the order field stages the empty memo's 0 first.
    EXPECT_EQ(stagedLines(), std::vector<double>{0});  // the memo was staged first
}

TEST_F(ReportForm, NoDataWarnsAndPrintsNothing) {
    TF_RRendimentoMiudos& f = showForm();
    // Nothing is slaughtered in 2030. GeraPdf on the same period returns 0.
    f.cxDateEdit1->setDate(rtl::encodeDate(2030, 1, 1));
    f.cxDateEdit2->setDate(rtl::encodeDate(2030, 1, 31));
    EXPECT_TRUE(visualiza().pages.empty());
    EXPECT_EQ(lastMessage(), "Não existem dados a serem impressos!");
    EXPECT_EQ(f.GeraPdf(QString::fromStdString(dir_.file("none.pdf"))), 0);
}

// Where nobody can answer a window (a host without a display), the preview
// cannot be shown and Execute fails at once. The window is released all the
// same, the report query closed, the error reported, and the next run works.
TEST_F(ReportForm, APreviewThatCannotBeShownIsReleasedAndTheErrorReported) {
    TF_RRendimentoMiudos& f = showForm();
    setPeriod(4, 10);
    // In unattended mode a modal preview cannot be shown. The real mouse click goes through, and
    // the wait of up to 5 seconds is for the preview pointer to be released.
    module::application().setUnattended(true);
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return forms::F_Preview.isNull(); }, 5000));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<forms::TF_Preview*>(window), nullptr) << "a preview window was left behind";
    // After the failure the report query is closed, no preview window remains, and the error is
    // the last message.
    EXPECT_FALSE(f.Q_Relatorio.active());
    ASSERT_FALSE(dialogs_->messages().empty());
    EXPECT_EQ(dialogs_->messages().back().type, ui::MsgDlgType::Error);
    EXPECT_EQ(lastMessage(), "F_Preview: a modal window cannot be shown without a display (nobody could close it)");

    // Leaving unattended mode, the next run must produce pages again.
    module::application().setUnattended(false);
    EXPECT_FALSE(visualiza().pages.empty());
}

// The control of the form that holds the keyboard focus (a radio group's
// focus is on one of its buttons).
QString focusedControl(const TF_RRendimentoMiudos& f) {
    const QStringList controls{"DBLookupComboBox2", "edtLinhaProducao", "cxDateEdit1",
                               "cxDateEdit2",       "edtOpMae",         "RadioGroup1"};
    // The walk goes up from the focused widget to the form, so a radio button inside RadioGroup1
    // reports RadioGroup1.
    for (QWidget* w = QApplication::focusWidget(); w && w != &f; w = w->parentWidget())
        if (controls.contains(w->objectName())) return w->objectName();
    QWidget* focused = QApplication::focusWidget();
    // Focus outside the six controls names the focused widget's class, or "none".
    return focused ? "other: " + QString(focused->metaObject()->className()) : "none";
}

TEST_F(ReportForm, TabAndShiftTabStopOnceAtEachOfTheSixControls) {
    TF_RRendimentoMiudos& f = showForm();
    // Qt gives keyboard focus only within the active window, so the form is made active before
    // focus is set.
    QApplication::setActiveWindow(&f);
    f.DBLookupComboBox2->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(focusedControl(f), "DBLookupComboBox2");
    const QStringList forward{"edtLinhaProducao", "cxDateEdit1", "cxDateEdit2",
                              "edtOpMae",         "RadioGroup1", "DBLookupComboBox2"};
    for (const QString& expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focusedControl(f), expected);
    }
    const QStringList backward{"RadioGroup1", "edtOpMae",         "cxDateEdit2",
                               "cxDateEdit1", "edtLinhaProducao", "DBLookupComboBox2"};
    for (const QString& expected : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusedControl(f), expected);
    }
}

TEST_F(ReportForm, ArrowsAndTypingMoveInsideADate) {
    TF_RRendimentoMiudos& f = showForm();
    QApplication::setActiveWindow(&f);
    f.edtLinhaProducao->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.edtLinhaProducao, Qt::Key_Tab);
    ASSERT_EQ(focusedControl(f), "cxDateEdit1");
    // Typed digits fill day, month and year in turn.
    QTest::keyClicks(QApplication::focusWidget(), "05032024");
    EXPECT_EQ(f.cxDateEdit1->date(), rtl::encodeDate(2024, 3, 5));
    // Left goes back to the month, and Up steps it.
    QWidget* date = QApplication::focusWidget();
    // Left moves back from the year into the month section, and Up there turns March into April
    // with the day kept at 5.
    for (int i = 0; i < 5; ++i) QTest::keyClick(date, Qt::Key_Left);
    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_EQ(f.cxDateEdit1->date(), rtl::encodeDate(2024, 4, 5));
    EXPECT_EQ(focusedControl(f), "cxDateEdit1");
    // Tab still leaves the date for the second date, whatever section the cursor is in.
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(focusedControl(f), "cxDateEdit2");
}

TEST_F(ReportForm, ImprimeOffersTheReportsTextFileInTheDocumentsFolder) {
    TF_RRendimentoMiudos& f = showForm();
    setPeriod(4, 10);
    // The queued false answer cancels the print dialog, so exactly one request is recorded and
    // nothing prints.
    dialogs_->queuePrintAnswer(false);
    f.B_Imprime->performClick();
    ASSERT_EQ(dialogs_->printRequests(), 1);
    EXPECT_TRUE(dialogs_->lastPrintRequest().allowPrintToFile);
    EXPECT_EQ(dialogs_->lastPrintRequest().outputFile,
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Report.pdf");
}

TEST_F(ReportForm, AOneDayPeriodRewritesOnlyTheMarkedRanges) {
    TF_RRendimentoMiudos& f = showForm();
    const std::string design(yield_offal::queries::qSubRelatorio());
    const std::string marker = "/*C1*/ between :data and :data_fim";
    auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    ASSERT_EQ(count(design, marker), 7u);

    setPeriod(5, 5);
    ASSERT_FALSE(visualiza().pages.empty());
    const std::string oneDay = f.Q_SubRelatorio.sqlText();
    EXPECT_EQ(count(oneDay, marker), 0u);
    EXPECT_EQ(count(oneDay, "/*C1*/"), count(design, "/*C1*/") - 7);  // the range written otherwise stays
    std::string expected = yield_offal::SqlSubRelatorio;
    // The search resumes at the same position because the shorter replacement cannot contain the
    // marker.
    for (size_t at = expected.find(marker); at != std::string::npos; at = expected.find(marker, at))
        expected.replace(at, marker.size(), "= :data");
    EXPECT_EQ(oneDay, expected);

    setPeriod(4, 10);
    ASSERT_FALSE(visualiza().pages.empty());
    // Going back to a week must restore SqlSubRelatorio exactly, so the one-day rewrite does not
    // carry into later runs.
    EXPECT_EQ(count(f.Q_SubRelatorio.sqlText(), marker), 7u);
    EXPECT_EQ(f.Q_SubRelatorio.sqlText(), yield_offal::SqlSubRelatorio);
}

}  // namespace
}  // namespace offaltest
