#pragma once
// TF_Print_Form5: the base of every report form, where the user enters a
// report's parameters and then previews or prints it.
//
// A derived form binds its own OnClick handlers to B_Visualiza and B_Imprime
// in its describe() (one handler may serve both: Sender tells them apart).
// FormCreate wraps them in a guard: each click first takes the focus away
// from the current control, so its exit check runs (a rejection ends the
// click), and a report click that arrives while either handler runs (the
// report engine lets window messages through) is ignored silently. A derived
// form that binds OnCreate or OnShow itself calls FormCreate / FormShow first.
//
// Enter moves to the next control in tab order (data grids move a column,
// memos receive it). Esc has no binding. Captions and hints follow the
// application's language dispatcher (Portuguese, Spanish, English).
//
// B_Exportar and B_Envia are hidden and unbound: a report form that exports
// shows B_Exportar and binds it to a handler of its own.
#include <QPointer>

#include "forms/framed_form.h"
#include "forms/print_dialog.h"
#include "ui/event.h"
#include "ui/speed_button.h"

namespace i18n {
class Translator;
}
namespace report {
class Report;
}

namespace forms {

class TF_Print_Form5 : public FramedForm {
    Q_OBJECT
public:
    ui::SpeedButton* B_Visualiza = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* B_Exportar = nullptr;
    ui::SpeedButton* B_Envia = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::ToolDivider* ToolButton1 = nullptr;
    PrintDialog* PrintDialog1 = nullptr;
    i18n::Translator* siLang_F_Print_Form5 = nullptr;

    void describe();

    Q_INVOKABLE void FormCreate(QObject* sender);
    Q_INVOKABLE void FormKeyPress(QObject* sender, QChar& key);
    Q_INVOKABLE void FormShow(QObject* sender);
    Q_INVOKABLE void B_VisualizaClick(QObject* sender);
    Q_INVOKABLE void B_ImprimeClick(QObject* sender);
    Q_INVOKABLE void B_SairClick(QObject* sender);
    Q_INVOKABLE void B_ConfiguraClick(QObject* sender);
    Q_INVOKABLE void ToolButton6Click(QObject* sender);

    // Shows a finished report in a new preview window and releases the window
    // when it closes, also when showing fails.
    void Preview(QObject* sender, report::Report& report);

private:
    Q_INVOKABLE void ClickVisualiza(QObject* sender);
    Q_INVOKABLE void ClickImprime(QObject* sender);
    void runGuarded(const ui::NotifyEvent& handler, QObject* sender);

    bool BotaoClicado = false;             // a wrapped report handler is running
    ui::NotifyEvent EventoVisualizaFilho;  // B_Visualiza's handler as the derived form bound it
    ui::NotifyEvent EventoImprimeFilho;    // B_Imprime's handler as the derived form bound it
};

}  // namespace forms
