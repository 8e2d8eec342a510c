/*
 * Builds the test forms by description: each describe() sets the form's properties, adds
 * components by name (optionally under a named parent) and binds events to Q_INVOKABLE handlers by
 * name. Subclasses run the base describe() first and then rename the form, rebind an inherited
 * event or add a faulty entry, so one layout serves every variant. Handlers append to log, which
 * lets the tests check which handler ran and in what order. UpperEdit overrides hooks of
 * ui::CustomEdit and defers to the base version except where it refuses or changes the key.
 */
#include "sample_forms.h"

#include "i18n/translator.h"

void TF_Sample::describe() {
    setName("F_Sample");
    setCaption("Amostra");
    setClientSize(398, 210);
    setPosition(ui::Position::ScreenCenter);
    setBorderStyle(ui::BorderStyle::Single);
    // With key preview the form receives keys before the focused control, which FormKeyPress
    // relies on to intercept Enter.
    setKeyPreview(true);

    Panel_ToolBar = add<ui::Panel>("Panel_ToolBar");
    Panel_ToolBar->resize(398, 37);
    Panel_ToolBar->setAlign(ui::Align::Top);
    Panel_ToolBar->setBevel(false);
    // The second argument names the parent component. An unknown parent fails form creation, as
    // TF_MissingComponent shows.
    ToolBar1 = add<ui::ToolBar>("ToolBar1", "Panel_ToolBar");
    ToolBar1->setGeometry(0, 5, 398, 30);
    ToolBar1->setButtonSize(70, 26);
    // The divider is never referenced again, so it is not kept in a member.
    add<ui::ToolDivider>("ToolButton1", "ToolBar1");
    B_Sair = add<ui::SpeedButton>("B_Sair", "ToolBar1");
    B_Sair->setCaption("&Sair");
    B_Sair->setHint("Fechar a tela");
    B_Sair->setFixedSize(65, 26);
    B_Sair->setFont(ui::makeFont("MS Sans Serif", -11, true));
    ui::setTextColor(B_Sair, QColor("navy"));
    B_Acao = add<ui::SpeedButton>("B_Acao", "ToolBar1");
    B_Acao->setCaption("&Acao");

    PopupMenu3 = addPopupMenu("PopupMenu3");
    // Esc is this item's shortcut. The lifecycle test presses Esc in the form to reach Sair1Click.
    Sair1 = PopupMenu3->addItem("Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu3);

    Label1 = add<ui::Label>("Label1");
    Label1->setCaption("Linhas");
    Label1->setGeometry(10, 45, 80, 16);
    edtPrimeiro = add<ui::Edit>("edtPrimeiro");
    edtPrimeiro->setGeometry(100, 45, 120, 21);
    memLinhas = add<ui::Memo>("memLinhas");
    memLinhas->setGeometry(100, 70, 120, 60);
    edtUltimo = add<ui::Edit>("edtUltimo");
    edtUltimo->setGeometry(100, 140, 120, 21);
    // The tab order is given by component names: first edit, memo, last edit.
    setTabOrder({"edtPrimeiro", "memLinhas", "edtUltimo"});

    // Every binding is by handler name. An unknown name or a different signature raises
    // EDescriptionError at creation.
    bind(onCreate, "FormCreate");
    bind(onKeyPress, "FormKeyPress");
    bind(B_Sair->onClick, "B_SairClick");
    bind(B_Acao->onClick, "B_AcaoClick");
    bind(Sair1->onClick, "Sair1Click");
    bind(edtPrimeiro->onExit, "edtPrimeiroExit");
    bind(edtUltimo->onEnter, "edtUltimoEnter");
}

// Logging the handler name bound to B_Sair shows that all bindings were made before onCreate:
// "B_SairClick" here, "B_SairChildClick" in TF_SampleChild.
void TF_Sample::FormCreate(QObject*) { log << "create " + B_Sair->onClick.handlerName(); }

void TF_Sample::FormKeyPress(QObject*, QChar& key) {
    // Only Enter is handled. Every other key passes through unchanged.
    if (key != QChar('\r')) return;
    if (qobject_cast<ui::Memo*>(activeControl())) return;  // memos receive Enter
    // Clearing the key stops the focused edit from receiving Enter, and focus moves on instead.
    key = QChar();
    selectNext();
}

void TF_Sample::B_SairClick(QObject*) {
    log << "B_SairClick";
    close();
}

// Routing the menu item through the button gives Esc the same log entry and close as a click.
void TF_Sample::Sair1Click(QObject*) { B_Sair->performClick(); }

void TF_Sample::B_AcaoClick(QObject*) {
    log << "B_AcaoClick";
    // onAction is empty unless a test sets it.
    if (onAction) onAction();
}

void TF_Sample::edtPrimeiroExit(QObject*) {
    log << "edtPrimeiroExit";
    if (onExitPrimeiro) onExitPrimeiro();
}

void TF_Sample::edtUltimoEnter(QObject*) { log << "edtUltimoEnter"; }

void TF_SampleChild::describe() {
    // The base describe() runs first so that B_Sair exists before its click is rebound. The second
    // bind replaces "B_SairClick".
    TF_Sample::describe();
    setName("F_SampleChild");
    bind(B_Sair->onClick, "B_SairChildClick");
}

void TF_SampleChild::FormCreate(QObject* sender) {
    // Calling the base first gives the log order "create …" then "child create".
    TF_Sample::FormCreate(sender);
    log << "child create";
}

void TF_SampleChild::B_SairChildClick(QObject* sender) {
    log << "B_SairChildClick";
    // Delegating to the base handler keeps the close behaviour of the inherited button.
    TF_Sample::B_SairClick(sender);
}

void TF_Translated::describe() {
    TF_Sample::describe();
    setName("F_Translated");
    auto* t = addTranslator("siLang_F_Translated");
    // Each row gives a component name ("" for the form itself), a property, and then texts for
    // languages 1, 2 and 3.
    t->add("", "caption", {"Relatorio", "Reporte", "Report"});
    t->add("B_Sair", "caption", {"&Sair", "&Salir", "E&xit"});
    t->add("B_Sair", "hint", {"Fechar a janela", "Cierre la ventana", "Close the window"});
    t->add("Sair1", "caption", {"&Sair", "&Salir", "E&xit"});
    t->add("Label1", "caption", {"Linhas", "Líneas", "Lines"});
    // Never translated, whatever the table says.
    t->add("edtPrimeiro", "FileName", {"a", "b", "c"});
}

void TF_MissingHandler::describe() {
    TF_Sample::describe();
    setName("F_MissingHandler");
    // The class declares no B_AcaoClickMissing, so creation fails with the handler message in the
    // lifecycle test.
    bind(B_Acao->onClick, "B_AcaoClickMissing");
}

void TF_MissingComponent::describe() {
    TF_Sample::describe();
    setName("F_MissingComponent");
    // "ToolBar9" is never added, so creation fails with "component 'ToolBar9' not found".
    add<ui::SpeedButton>("B_Novo", "ToolBar9");
}

void UpperEdit::keyPress(QChar& key) {
    // The base handles the key first. If it clears the key, isLetter() is false and nothing is
    // upper-cased.
    ui::CustomEdit::keyPress(key);
    if (key.isLetter()) key = key.toUpper();
}

bool UpperEdit::exitControl() {
    // Returning false while empty keeps the focus in this edit. Otherwise the base decides.
    if (text().isEmpty()) return false;
    return ui::CustomEdit::exitControl();
}

void UpperEdit::paint(QPaintEvent* event) {
    // Counting before painting lets a test see every paint request, even if the base draws
    // nothing.
    ++paints;
    ui::CustomEdit::paint(event);
}

// TF_Custom is described from scratch and does not inherit TF_Sample's layout.
void TF_Custom::describe() {
    setName("F_Custom");
    setClientSize(300, 100);
    edtCodigo = add<UpperEdit>("edtCodigo");
    edtCodigo->setGeometry(10, 10, 100, 21);
    edtOutro = add<ui::Edit>("edtOutro");
    edtOutro->setGeometry(10, 40, 100, 21);
    bind(edtCodigo->onExit, "edtCodigoExit");
}

void TF_Custom::edtCodigoExit(QObject*) { log << "edtCodigoExit"; }
