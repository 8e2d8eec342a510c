/*
 * Builds the error dialog and decides what each exception passed to Translate leads to. A text
 * holding the accounting marker opens the inconsistency listing. Any other text goes through a
 * database function, and its readable form is shown modally. Database work runs through
 * short-lived queries on the "Data_Base" alias, each destroyed at the end of its scope.
 * sMensagemTecnica carries the raw text from Translate to the copy command, which joins it with
 * the memo's current lines.
 */
#include "errors/f_erro.h"

#include "db/query.h"
#include "errors/artwork.h"
#include "errors/processar_contabilizacao_inconsistencia.h"
#include "ui/application.h"

namespace errors {
namespace {

// It is found with QString::contains, which matches letter case by default, so "ctb_online" takes
// the normal path.
constexpr const char* kAccountingMarker = "CTB_ONLINE";

// Runs one statement through a temporary query on the module's alias.
void runStatement(const std::string& text) {
    // A fresh query for each statement, so nothing is left open or shared with other queries.
    db::Query query("Data_Base");
    query.setSqlText(text);
    query.execSql();
}

}  // namespace

QPointer<TF_Erro> F_Erro;

void TF_Erro::describe() {
    setName("F_Erro");
    setCaption("Mensagem");
    setBorderStyle(ui::BorderStyle::None);
    setPosition(ui::Position::ScreenCenter);
    setClientSize(479, 208);
    setColor(Qt::white);
    setFont(ui::makeFont("MS Sans Serif", -11));

    Image1 = add<ui::Picture>("Image1");
    Image1->setTransparent(true);
    Image1->setStretch(true);
    Image1->setPicture(errorDialogBackground(QSize(479, 208)));
    Image1->setAlign(ui::Align::Client);

    SpeedButton1 = add<ui::SpeedButton>("SpeedButton1");
    SpeedButton1->setCaption("&OK");
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setFont(ui::makeFont("MS Sans Serif", -11, true));
    ui::setTextColor(SpeedButton1, QColor("navy"));

    Image2 = add<ui::Picture>("Image2");
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setTransparent(true);
    Image2->setPicture(errorDialogIcon(QSize(53, 57)));

    Memo1 = add<ui::Memo>("Memo1");
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setFont(ui::makeFont("MS Sans Serif", -11));
    ui::setTextColor(Memo1, QColor("navy"));

    PopupMenu1 = addPopupMenu("PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->addItem("Copiarinformaestcnicas1", "Copiar informações técnicas");
    Fechar1 = PopupMenu1->addItem("Fechar1", "Fechar", QKeySequence(Qt::Key_Return));
    Memo1->setPopupMenu(PopupMenu1);

    bind(SpeedButton1->onClick, "SpeedButton1Click");
    bind(Copiarinformaestcnicas1->onClick, "Copiarinformaestcnicas1Click");
    // Fechar shares the OK handler, so the menu item and the button end the dialog the same way.
    bind(Fechar1->onClick, "SpeedButton1Click");
}

void TF_Erro::Translate(QObject*, const std::exception& error) {
    // what() is decoded as UTF-8 before the marker test, so accented text in the message survives
    // into the memo and the technical text.
    const QString message = QString::fromUtf8(error.what());
    if (message.contains(kAccountingMarker))
        showAccountingInconsistencies();
    else
        showReadableMessage(message);
}

void TF_Erro::showReadableMessage(const QString& message) {
    // Stored before the lookup, so the technical text always belongs to the same exception whose
    // readable form is shown.
    sMensagemTecnica = message;
    {
        // The inner block destroys the query before showModal, so no query stays alive while the
        // dialog waits for the user.
        db::Query query("Data_Base");
        query.setSqlText("select vorla.pkg_erro.mensagem_erro(:1) mensagem from dual");
        // The text is bound as a parameter and not spliced into the SQL, so quotes inside an
        // exception message cannot break the statement.
        query.paramByName("1").setAsString(message.toStdString());
        query.open();
        Memo1->setText(QString::fromStdString(query.fieldByName("mensagem").asString()));
    }
    showModal();
}

void TF_Erro::showAccountingInconsistencies() {
    // This runs before the listing is built so the table already holds the rows its query reads.
    runStatement("BEGIN"
                 "  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
                 "END;");
    // The listing is released and the accounting state reset whatever happens
    // while the listing is built or shown.
    const auto releaseAndReset = [] {
        if (F_ProcessarContabilizacaoInconsistencia) F_ProcessarContabilizacaoInconsistencia->release();
        runStatement("BEGIN"
                     "  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                     "  DELETE VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
                     "END;");
    };
    try {
        application().createForm(F_ProcessarContabilizacaoInconsistencia);
        TF_ProcessarContabilizacaoInconsistencia& listing = *F_ProcessarContabilizacaoInconsistencia;
        // Closing and reopening reads the table again. With no rows the listing is never shown,
        // only released.
        listing.Q_Inconsistencia.close();
        listing.Q_Inconsistencia.open();
        if (!listing.Q_Inconsistencia.isEmpty()) listing.showModal();
    } catch (...) {
        // The cleanup runs on any failure and the exception is rethrown. If the cleanup throws as
        // well, its exception is the one that leaves.
        releaseAndReset();
        throw;
    }
    // On the normal path the same lambda runs, so both paths release and reset in the same order.
    releaseAndReset();
}

void TF_Erro::SpeedButton1Click(QObject*) { setModalResult(ui::ModalResult::OK); }

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
    application().setClipboardText(technicalInformation(Memo1->lines(), sMensagemTecnica));
}

// For lines "A" and "B" and technical text "X" the result is the first heading, then "A\r\nB\r\n",
// then two empty lines, then the second heading and "X\r\n". One break ends the shown item and one
// ends the empty item.
QString technicalInformation(const QStringList& shownLines, const QString& technicalMessage) {
    const QString lineBreak = "\r\n";
    QString shown;
    for (const QString& line : shownLines) shown += line + lineBreak;
    const QStringList items = {"****** Mensagem Exibida ******", shown, QString(),
                               "****** Mensagem Técnica ******", technicalMessage};
    QString text;
    for (const QString& item : items) text += item + lineBreak;
    return text;
}

}  // namespace errors
