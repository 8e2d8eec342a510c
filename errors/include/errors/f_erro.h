#pragma once
// The error dialog and the module's exception handler. Translate is what the
// module installs as its application's exception hook when the host attaches.
//
// Normal errors: the database function vorla.pkg_erro.mensagem_erro turns the
// exception's text into the readable message shown in Memo1; the exception's
// own text is kept in sMensagemTecnica for "Copiar informações técnicas". A
// message holding "CTB_ONLINE" (exact case) comes from the online accounting:
// the accounting package records its inconsistencies, the listing
// F_ProcessarContabilizacaoInconsistencia shows them when there are any, and
// the package state and the table are always reset afterwards.
//
// Translate does not catch its own failures (the database unreachable, the
// function missing): they leave the handler, and the application reports them
// by default together with the error being translated (ui/application.h).
#include <QPointer>
#include <exception>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/popup_menu.h"
#include "ui/speed_button.h"

namespace errors {

class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    ui::Picture* Image1 = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::Picture* Image2 = nullptr;
    ui::Memo* Memo1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Copiarinformaestcnicas1 = nullptr;
    ui::MenuItem* Fechar1 = nullptr;
    QString sMensagemTecnica;  // the text of the last exception shown

    void describe();

    // Reports an exception that escaped an event handler of a module window.
    void Translate(QObject* sender, const std::exception& error);

    Q_INVOKABLE void SpeedButton1Click(QObject* sender);
    Q_INVOKABLE void Copiarinformaestcnicas1Click(QObject* sender);

private:
    void showReadableMessage(const QString& message);
    void showAccountingInconsistencies();
};

// The text "Copiar informações técnicas" puts on the clipboard: both headings,
// the message shown and the technical text, every item ended by CR LF.
QString technicalInformation(const QStringList& shownLines, const QString& technicalMessage);

// The module-wide instance.
extern QPointer<TF_Erro> F_Erro;

}  // namespace errors
