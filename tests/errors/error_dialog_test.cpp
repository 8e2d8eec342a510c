// F_Erro.Translate on real widgets and the real embedded database: the
// readable message of a database error, the copy of the technical
// information, the accounting branch with and without recorded rows, and
// what the user sees when translating itself fails.
#include <sqlite3.h>

#include <QTest>
#include <filesystem>

#include "error_fixture.h"
#include "rtl/exceptions.h"
#include "testsupport/qstring_printer.h"

namespace {

using testdb::recordedTexts;

}  // namespace

namespace {

// These two headings open the shown part and the technical part of the text the dialog copies to
// the clipboard.
const QString kShownHeading = "****** Mensagem Exibida ******";
const QString kTechnicalHeading = "****** Mensagem Técnica ******";

// Copies the technical information and closes the dialog by Enter on the memo.
struct DialogVisit {
    QString memo;
    QString clipboard;
    // The order matters. The memo is read before copying, and the clipboard right after the click.
    // Only then does Enter on the focused memo close the dialog, which the test checks through
    // modalResult OK.
    void operator()(ui::Form& form, ui::Application& app) {
        auto& dialog = dynamic_cast<errors::TF_Erro&>(form);
        memo = dialog.Memo1->text();
        dialog.Copiarinformaestcnicas1->click();
        clipboard = app.clipboardText();
        dialog.setActiveControl(dialog.Memo1);
        QTest::keyClick(dialog.Memo1, Qt::Key_Return);
    }
};

// The unique-key case inserts company 1 again, which the database already holds. Each statement()
// lambda runs its SQL on "Data_Base" when it is called.
TEST_F(ErrorDialogTest, DatabaseErrorsShowTheirReadableTextAndCopyTheTechnicalOne) {
    const struct {
        const char* name;
        std::function<void()> fail;
        QString readable;
    } cases[] = {
        {"unique key", statement("INSERT INTO vorla_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Outra')"),
         "Registro já cadastrado: a chave informada já existe."},
        {"missing table", statement("DELETE vorla_fis.tabela_que_nao_existe"),
         "Tabela ou visão inexistente, ou sem permissão de acesso."},
        {"marker in lower case", [] { throw rtl::Exception("ORA-20001: Falha ctb_online no lote"); },
         "Falha ctb_online no lote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogVisit visit;
        ASSERT_TRUE(raiseFromHandler(c.fail, [&](ui::Form& f) { visit(f, app_); }));
        EXPECT_EQ(visit.memo, c.readable);
        const QString technical = errors::F_Erro->sMensagemTecnica;
        EXPECT_TRUE(technical.contains("ORA-")) << technical.toStdString();
        // The layout is: heading, CRLF, readable text, three CRLFs, heading, CRLF, technical text,
        // CRLF.
        EXPECT_EQ(visit.clipboard,
                  kShownHeading + "\r\n" + c.readable + "\r\n\r\n\r\n" + kTechnicalHeading + "\r\n" + technical + "\r\n");
        EXPECT_FALSE(errors::F_Erro->isVisible());
        EXPECT_EQ(errors::F_Erro->modalResult(), ui::ModalResult::OK);
    }
    // No fallback message box may have been shown for any case.
    EXPECT_TRUE(dialogs_->messages().empty());
    for (const std::string& text : recordedTexts())
        EXPECT_EQ(text.find("INCONSISTENCIA"), std::string::npos) << text;
}

// The technical text travels to the message function as a bound value: a
// quote in it is part of the value, and the statement text never changes.
TEST_F(ErrorDialogTest, TheTechnicalTextReachesTheMessageFunctionAsABoundValue) {
    const std::string technical = "ORA-20001: Lote 'A' d'água recusado";
    DialogVisit visit;
    ASSERT_TRUE(raiseFromHandler([&] { throw rtl::Exception(technical); }, [&](ui::Form& f) { visit(f, app_); }));
    EXPECT_EQ(visit.memo, "Lote 'A' d'água recusado");
    const auto& recorded = testdb::recordedStatements();
    ASSERT_EQ(recorded.size(), 1u);
    // The statement text carries only the placeholder :1, and the technical text arrives as
    // parameter "1". The quotes in it never reach the SQL text.
    EXPECT_EQ(recorded[0].text, "select vorla.pkg_erro.mensagem_erro(:1) mensagem from dual");
    ASSERT_EQ(recorded[0].params.size(), 1u);
    EXPECT_EQ(recorded[0].params[0].name, "1");
    EXPECT_EQ(recorded[0].params[0].value.toString(), technical);
    EXPECT_TRUE(dialogs_->messages().empty());
}

// A database whose message function has no text for an error.
void noMessage(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

TEST_F(ErrorDialogTest, AnErrorWithoutAReadableTextShowsAnEmptyMessageAndCopiesTheTechnicalText) {
    auto* db = static_cast<sqlite3*>(database_.connection().nativeHandle());
    // Overrides, on this connection, the one-argument SQL function of this name with noMessage, so
    // translating gives NULL.
    ASSERT_EQ(sqlite3_create_function(db, "vorla__pkg_erro__mensagem_erro", 1, SQLITE_UTF8, nullptr, noMessage,
                                      nullptr, nullptr),
              SQLITE_OK);
    DialogVisit visit;
    ASSERT_TRUE(raiseFromHandler([] { throw rtl::Exception("ORA-20999: sem tradução"); },
                                 [&](ui::Form& f) { visit(f, app_); }));
    EXPECT_EQ(visit.memo, "");
    // With no readable text, the shown section is empty but its heading and line breaks stay. The
    // technical text is copied unchanged.
    EXPECT_EQ(visit.clipboard, kShownHeading + "\r\n\r\n\r\n" + kTechnicalHeading + "\r\nORA-20999: sem tradução\r\n");
}

TEST_F(ErrorDialogTest, WhenTranslatingFailsTheOriginalErrorIsStillReported) {
    // The host's connection is gone and the database file with it.
    database_.releaseHandle();
    // The host connection is closed and the file deleted. Data_Base is then pointed at a path
    // inside a folder that does not exist, so any attempt to reconnect for translating fails.
    dba_close(handle_);
    handle_ = nullptr;
    std::filesystem::remove(erp_.path());
    database_.setParamsText("SERVER NAME=" + erp_.directory() + "/gone/erp.db");

    const bool shown = raiseFromHandler([] { throw rtl::Exception("ORA-00001: unique constraint violated"); },
                                        [](ui::Form& f) { f.close(); });
    // No dialog opens. Instead the default presenter gets one error report.
    EXPECT_FALSE(shown);
    ASSERT_EQ(dialogs_->messages().size(), 1u);
    const QString report = dialogs_->messages().front().text;
    EXPECT_TRUE(report.startsWith("ORA-00001: unique constraint violated\n\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("The error handler failed:")) << report.toStdString();
    // The report must go on past the fixed texts, so the reason for the handler's failure is
    // included too.
    EXPECT_GT(report.size(), QString("ORA-00001: unique constraint violated\n\nThe error handler failed:\n").size());
    EXPECT_EQ(dialogs_->messages().front().type, ui::MsgDlgType::Error);
}

// ---- accounting branch -----------------------------------------------------------------

const std::string kRecord = "BEGIN  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
// Expected exactly as recorded: zeroing the package's state and deleting the inconsistency table
// in one block.
const std::string kReset =
    "BEGIN  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
    "VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";

std::function<void()> accountingFailure() {
    // The upper-case CTB_ONLINE marker routes Translate to the accounting branch.
    return [] { throw rtl::Exception("ORA-20100: CTB_ONLINE - lote 12 com inconsistências"); };
}

TEST_F(ErrorDialogTest, AccountingErrorsListTheRecordedInconsistenciesAndEmptyTheTable) {
    for (const char* row : {"(1, to_date('04/03/2024'), 55, 'NF ENTRADA', '000123', 'Conta contábil não informada')",
                            "(1, to_date('03/03/2024'), 56, 'NF SAIDA', '000124', 'Centro de custo inativo')"})
        statement(std::string("BEGIN VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia") + row +
                  "; END;")();
    // A sentinel value: the accounting branch must leave the technical text untouched, as checked
    // after the run.
    errors::F_Erro->sMensagemTecnica = "anterior";
    // Clears the set-up statements, so the first recorded text is the first one the handler itself
    // runs.
    testdb::clearRecordedStatements();

    int rowsListed = -1;
    QString footer;
    const bool shown = raiseFromHandler(accountingFailure(), [&](ui::Form& form) {
        auto& listing = dynamic_cast<errors::TF_ProcessarContabilizacaoInconsistencia&>(form);
        rowsListed = listing.cxGrid1->site()->model()->rowCount();
        footer = listing.cxGrid1DBTableView1->footerText(listing.cxGrid1DBTableView1->columns().front());
        listing.setActiveControl(listing.cxGrid1->site());
        // Escape on the grid closes the listing, ending the modal loop started by the handler.
        QTest::keyClick(listing.cxGrid1->site(), Qt::Key_Escape);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(rowsListed, 2);
    EXPECT_EQ(footer, "Total:2");
    EXPECT_EQ(inconsistencies(), 0);
    EXPECT_EQ(errors::F_Erro->sMensagemTecnica, "anterior");
    const auto texts = recordedTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), kRecord);
    // Recording the inconsistency comes first. The reset may follow other statements, such as the
    // listing's query.
    EXPECT_NE(std::find(texts.begin(), texts.end(), kReset), texts.end());
    // The listing is released through deleteLater-style deferred deletion. Processing those events
    // lets the global form pointer be checked as cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(errors::F_ProcessarContabilizacaoInconsistencia);  // released
    EXPECT_TRUE(dialogs_->messages().empty());
}

TEST_F(ErrorDialogTest, AccountingErrorsWithNothingRecordedShowNothingAndStillReset) {
    const bool shown = raiseFromHandler(accountingFailure(), [](ui::Form& f) { f.close(); });
    EXPECT_FALSE(shown);
    const auto texts = recordedTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), kRecord);
    // With no rows there is no listing to show, yet the reset is still the last statement run.
    EXPECT_EQ(texts.back(), kReset);
    EXPECT_TRUE(dialogs_->messages().empty());
}

TEST_F(ErrorDialogTest, AListingThatCannotBeBuiltStillEmptiesTheTable) {
    // A row whose date the listing's query cannot read, written past the
    // dialect layer as a damaged row would be.
    auto* db = static_cast<sqlite3*>(database_.connection().nativeHandle());
    // sqlite3_exec skips the dialect layer. The dotted table name is quoted as a single
    // identifier, and DATA gets text that the listing cannot read as a date.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO \"VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO\" (CODIGO_EMPRESA, DATA) "
                           "VALUES (1, 'não é data')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(inconsistencies(), 1);
    testdb::clearRecordedStatements();

    const bool shown = raiseFromHandler(accountingFailure(), [](ui::Form& f) { f.close(); });
    EXPECT_FALSE(shown);
    EXPECT_EQ(inconsistencies(), 0);
    const auto texts = recordedTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), kReset), texts.end());
    ASSERT_EQ(dialogs_->messages().size(), 1u);  // the failure, after the original error
    // The listing failure is reported on its own. The report starts with the accounting error the
    // handler was translating.
    EXPECT_TRUE(dialogs_->messages().front().text.startsWith("ORA-20100: CTB_ONLINE"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(errors::F_ProcessarContabilizacaoInconsistencia);
}

}  // namespace
