/*
 * Supplies the frame that every lookup dialog shares: the caption, OK and Cancel toolbar buttons,
 * a top Panel1 of a given height for the search controls, and two popup menus. The button handlers
 * only set the modal result. The OK1 and Cancela1 menu items call the same handlers, so a menu
 * choice and a button click end the dialog in the same way.
 */
#include "lookup/lookup_form.h"

namespace lookup {

void LookupForm::describeLookupFrame(int panelHeight) {
    setCaption("Pesquisa ");
    describeToolBarFrame();

    B_OK = add<ui::SpeedButton>("B_OK", "ToolBar1");
    B_OK->setCaption("&OK");
    bind(B_OK->onClick, "B_OKClick");
    B_Cancela = add<ui::SpeedButton>("B_Cancela", "ToolBar1");
    B_Cancela->setCaption("&Cancela");
    bind(B_Cancela->onClick, "B_CancelaClick");

    Panel1 = add<ui::Panel>("Panel1");
    // The panel takes the form's width at this moment, so callers set the client size first.
    Panel1->resize(width(), panelHeight);
    Panel1->setAlign(ui::Align::Top);
}

ui::MenuItem* LookupForm::describeContextMenus(const QString& searchCaption, const QString& enterItemName,
                                               const QString& enterItemCaption) {
    PopupMenu1 = addPopupMenu("PopupMenu1");
    // F3 searches, Return confirms and Escape cancels from the grid's menu.
    Pesquisar1 = PopupMenu1->addItem("Pesquisar1", searchCaption, QKeySequence(Qt::Key_F3));
    bind(Pesquisar1->onClick, "Pesquisar1Click");
    PopupMenu1->addSeparatorItem();
    OK1 = PopupMenu1->addItem("OK1", "OK", QKeySequence(Qt::Key_Return));
    bind(OK1->onClick, "OK1Click");
    Cancela1 = PopupMenu1->addItem("Cancela1", "Cancela", QKeySequence(Qt::Key_Escape));
    bind(Cancela1->onClick, "Cancela1Click");

    PopupMenu2 = addPopupMenu("PopupMenu2");
    // The Enter item of the second menu carries the caller's name, so each dialog gets its own
    // handler.
    ui::MenuItem* enterItem = PopupMenu2->addItem(enterItemName, enterItemCaption, QKeySequence(Qt::Key_Return));
    // Example: "Pesquisar2" is bound to "Pesquisar2Click". The Latin-1 bytes are a temporary that
    // lives only until this call returns.
    bind(enterItem->onClick, (enterItemName + "Click").toLatin1().constData());
    return enterItem;
}

void LookupForm::B_OKClick(QObject*) { setModalResult(ui::ModalResult::OK); }

void LookupForm::B_CancelaClick(QObject*) { setModalResult(ui::ModalResult::Cancel); }

// The menu items go through the button handlers, so both paths set the same modal result.
void LookupForm::OK1Click(QObject* Sender) { B_OKClick(Sender); }

void LookupForm::Cancela1Click(QObject* Sender) { B_CancelaClick(Sender); }

}  // namespace lookup
