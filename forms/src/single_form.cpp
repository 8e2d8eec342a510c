/*
 * Describes two base forms. TF_Global_Form5 lays out the fixed dialog frame and its toolbar
 * separator. TF_Single_Form5 builds on it with a sizeable border, a Sair button and an Escape
 * popup item, and binds its event handlers by name.
 */
#include "forms/single_form.h"

#include "forms/enter_key.h"
#include "ui/application.h"

namespace forms {

void TF_Global_Form5::describe() {
    setName("F_Global_Form5");
    setCaption("<Inserir um Título>");
    setBorderStyle(ui::BorderStyle::Single);
    setClientSize(398, 210);
    setPosition(ui::Position::ScreenCenter);
    setKeyPreview(false);
    setFont(ui::makeFont("MS Sans Serif", -11));
    ui::setTextColor(this, Qt::white);
    setColor(palette().color(QPalette::Button));

    describeToolBarFrame();
    Panel_Separator_1 = add<ui::Panel>("Panel_Separator_1", "ToolBar1");
    Panel_Separator_1->setFixedSize(1, 26);
    Panel_Separator_1->setBevel(false);
    Panel_Separator_1->setColor(Qt::white);
}

void TF_Single_Form5::describe() {
    // The base description runs first, so the settings below override its border, key preview and
    // text colour.
    TF_Global_Form5::describe();
    setName("F_Single_Form5");
    setBorderStyle(ui::BorderStyle::Sizeable);
    setBorderIcons(ui::SystemMenu | ui::Minimize);
    setKeyPreview(true);
    ui::setTextColor(this, Qt::black);

    B_Sair = add<ui::SpeedButton>("B_Sair", "ToolBar1");
    styleToolButton(B_Sair, "&Sair", "Fechar a tela");

    PopupMenu3 = addPopupMenu("PopupMenu3");
    Sair1 = PopupMenu3->addItem("Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu3);

    bind(B_Sair->onClick, "B_SairClick");
    bind(Sair1->onClick, "Sair1Click");
    bind(onCreate, "FormCreate");
    bind(onDestroy, "FormDestroy");
    bind(onKeyPress, "FormKeyPress");
    bind(onShow, "FormShow");
}

void TF_Single_Form5::FormCreate(QObject*) { application().processMessages(); }

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& key) { enterMovesToNextControl(*this, key); }

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::B_SairClick(QObject*) { close(); }

// Escape goes through the button's click, so the popup item runs whatever handler is bound to
// B_Sair's click, which is B_SairClick unless it has been rebound.
void TF_Single_Form5::Sair1Click(QObject*) { B_Sair->performClick(); }

}  // namespace forms
