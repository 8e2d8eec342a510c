#pragma once
// What every lookup dialog of the module is built from: the tool-bar frame
// with "&OK" and "&Cancela", the search panel Panel1 under it, and the two
// context menus: PopupMenu1 with the search command (F3), OK (Enter) and
// Cancela (Esc), and PopupMenu2 with one Enter item that searches. Each
// dialog fills the panel, names its search handlers and decides which
// controls get which menu.
#include "forms/framed_form.h"
#include "ui/controls.h"
#include "ui/popup_menu.h"
#include "ui/speed_button.h"

namespace lookup {

class LookupForm : public forms::FramedForm {
    Q_OBJECT
public:
    Q_INVOKABLE void B_OKClick(QObject* Sender);
    Q_INVOKABLE void B_CancelaClick(QObject* Sender);
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::Panel* Panel1 = nullptr;

    Q_INVOKABLE void OK1Click(QObject* Sender);
    Q_INVOKABLE void Cancela1Click(QObject* Sender);
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Pesquisar1 = nullptr;
    ui::MenuItem* OK1 = nullptr;
    ui::MenuItem* Cancela1 = nullptr;
    // Holds the one Enter item the dialog names.
    ui::PopupMenu* PopupMenu2 = nullptr;

protected:
    // The caption "Pesquisa ", the tool-bar frame with B_OK and B_Cancela,
    // and an empty Panel1 of panelHeight across the top.
    void describeLookupFrame(int panelHeight);
    // Both context menus, bound to Pesquisar1Click, OK1Click, Cancela1Click
    // and <enterItemName>Click. Returns PopupMenu2's item.
    ui::MenuItem* describeContextMenus(const QString& searchCaption, const QString& enterItemName,
                                       const QString& enterItemCaption);

    // Places a control at its designed spot.
    template <class C>
    static C* placed(C* control, int left, int top, int width, int height) {
        control->setGeometry(left, top, width, height);
        return control;
    }
};

}  // namespace lookup
