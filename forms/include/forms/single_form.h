#pragma once
// The chain of base forms of the module's windows that are not report forms:
//
//   TF_Global_Form5   the frame: a white tool bar strip across the top
//                     (Panel_ToolBar, Panel_TopToolBar, ToolBar1 whose first
//                     child is Panel_Separator_1, Bevel_Panel).
//   TF_Single_Form5   a single window: B_Sair at the left of the tool bar,
//                     Esc through the popup menu item Sair1, Enter moving to
//                     the next control (forms/enter_key.h).
//   TF_Consult_Form5  a consultation window (forms/consult_form.h).
//
// Behaviour lives in handlers bound by name. A derived form keeps a binding
// or binds its own handler to the same event and calls the base handler
// first. Sair1Click clicks B_Sair, so whatever handler B_Sair has at that
// moment runs on Esc too: a derived form that rebinds B_Sair gets its own
// handler on Esc.
#include <QPointer>

#include "forms/framed_form.h"
#include "ui/popup_menu.h"
#include "ui/speed_button.h"

namespace forms {

class TF_Global_Form5 : public FramedForm {
    Q_OBJECT
public:
    ui::Panel* Panel_Separator_1 = nullptr;

    void describe();
};

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Sair1 = nullptr;

    void describe();

    // Lets the application process the messages already queued, once.
    Q_INVOKABLE void FormCreate(QObject* sender);
    Q_INVOKABLE void FormDestroy(QObject* sender);
    Q_INVOKABLE void FormKeyPress(QObject* sender, QChar& key);
    Q_INVOKABLE void FormShow(QObject* sender);
    // The ordinary close request: close handling runs, a modal display ends.
    Q_INVOKABLE void B_SairClick(QObject* sender);
    Q_INVOKABLE void Sair1Click(QObject* sender);
};

}  // namespace forms
