#include "forms/print_form.h"

#include "forms/enter_key.h"
#include "forms/preview.h"
#include "i18n/translator.h"
#include "rtl/exceptions.h"
#include "ui/application.h"

namespace forms {
void TF_Print_Form5::describe() {
    setName("F_Print_Form5");
    setCaption("Relatorio");
    setBorderStyle(ui::BorderStyle::Single);
    setBorderIcons(ui::SystemMenu);
    setClientSize(481, 199);
    setPosition(ui::Position::ScreenCenter);
    setKeyPreview(true);
    setFont(ui::makeFont("MS Sans Serif", -11));
    ui::setTextColor(this, Qt::black);
    setColor(palette().color(QPalette::Button));

    describeToolBarFrame();
    B_Visualiza = add<ui::SpeedButton>("B_Visualiza", "ToolBar1");
    styleToolButton(B_Visualiza, "&Visualiza", "Exibir o relatório em vídeo");
    B_Imprime = add<ui::SpeedButton>("B_Imprime", "ToolBar1");
    styleToolButton(B_Imprime, "&Imprime", "Imprimir o relatório");
    B_Exportar = add<ui::SpeedButton>("B_Exportar", "ToolBar1");
    styleToolButton(B_Exportar, "E&xportar", "Exportar");
    B_Exportar->hide();
    B_Envia = add<ui::SpeedButton>("B_Envia", "ToolBar1");
    styleToolButton(B_Envia, "&Envia", "Enviar E-mail");
    B_Envia->hide();
    B_Sair = add<ui::SpeedButton>("B_Sair", "ToolBar1");
    styleToolButton(B_Sair, "&Sair", "Fechar a janela");
    ToolButton1 = add<ui::ToolDivider>("ToolButton1", "ToolBar1");
    ToolButton1->setDividerWidth(8);

    PrintDialog1 = new PrintDialog(*this, "PrintDialog1");
    PrintDialog1->setAllowPageRange(true);

    // B_Exportar has no entry: it keeps its caption in every language.
    siLang_F_Print_Form5 = addTranslator("siLang_F_Print_Form5");
    i18n::Translator* t = siLang_F_Print_Form5;
    t->add("", "caption", {"Relatorio", "Reporte", "Report"});
    t->add("B_Visualiza", "caption", {"&Visualiza", "&Ver", "&View"});
    t->add("B_Imprime", "caption", {"&Imprime", "&Imprime", "&Print"});
    t->add("B_Envia", "caption", {"&Envia", "&Envia", "&Send"});
    t->add("B_Sair", "caption", {"&Sair", "&Salir", "E&xit"});
    t->add("B_Visualiza", "hint", {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
    t->add("B_Imprime", "hint", {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    t->add("B_Envia", "hint", {"Enviar E-mail", "Enviar correo", "Send E-mail"});
    t->add("B_Sair", "hint", {"Fechar a janela", "Cierre la ventana", "Close the window"});

    bind(onCreate, "FormCreate");
    bind(onKeyPress, "FormKeyPress");
    bind(onShow, "FormShow");
    bind(B_Visualiza->onClick, "B_VisualizaClick");
    bind(B_Imprime->onClick, "B_ImprimeClick");
    bind(B_Sair->onClick, "B_SairClick");
}

// ---- click guard --------------------------------------------------------------

void TF_Print_Form5::FormCreate(QObject*) {
    application().processMessages();
    // The whole description, the derived part included, is bound by now.
    EventoVisualizaFilho = B_Visualiza->onClick;
    EventoImprimeFilho = B_Imprime->onClick;
    bind(B_Visualiza->onClick, "ClickVisualiza");
    bind(B_Imprime->onClick, "ClickImprime");
    BotaoClicado = false;
}

void TF_Print_Form5::ClickVisualiza(QObject* sender) { runGuarded(EventoVisualizaFilho, sender); }

void TF_Print_Form5::ClickImprime(QObject* sender) { runGuarded(EventoImprimeFilho, sender); }

void TF_Print_Form5::runGuarded(const ui::NotifyEvent& handler, QObject* sender) {
    // The focused control's exit check runs now; an error ends the click.
    QWidget* focused = activeControl();
    setActiveControl(nullptr);
    // A control that refused to let the focus go (a value out of its range)
    // keeps it: the report must not run with that value. An exit handler that
    // moved the focus elsewhere has let it go.
    if (focused && activeControl() == focused) rtl::abortSilently();
    if (BotaoClicado) rtl::abortSilently();  // a report handler is running
    BotaoClicado = true;
    try {
        handler(sender);
    } catch (...) {
        BotaoClicado = false;
        throw;
    }
    BotaoClicado = false;
}

// ---- other handlers ---------------------------------------------------------------

void TF_Print_Form5::FormKeyPress(QObject*, QChar& key) { enterMovesToNextControl(*this, key); }

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*) { close(); }

void TF_Print_Form5::B_ConfiguraClick(QObject*) {
    PrintDialog1->execute();  // the choice is made on the application's current printer
}

void TF_Print_Form5::ToolButton6Click(QObject*) { close(); }

void TF_Print_Form5::Preview(QObject*, report::Report& report) {
    application().createForm(F_Preview);
    const QPointer<TF_Preview> preview = F_Preview;
    try {
        preview->Execute(report);
    } catch (...) {
        if (preview) preview->release();
        throw;
    }
    if (preview) preview->release();
}

}  // namespace forms
