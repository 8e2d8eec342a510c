/*
 * Extends WrappedQueryLookup's layout with a search button on Panel1, its own operator list, menu
 * captions, and key and show handlers. Open wraps the caller's SQL with WrappedStatement::wrap and
 * hands it to runLookup, passing true as the last argument.
 */
#include "lookup/pesquisa_global2.h"

namespace lookup {

QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

void TF_PesquisaGlobal2::describe() {
    WrappedQueryLookup::describe();
    setName("F_PesquisaGlobal2");
    setPosition(ui::Position::ScreenCenter);
    setClientSize(705, 440);

    B_Pesquisa = add<ui::SpeedButton>("B_Pesquisa", "Panel1");
    B_Pesquisa->setGeometry(460, 18, 80, 26);
    B_Pesquisa->setCaption("&Pesquisar");
    B_Pesquisa->setFlat(false);
    // The button runs the same B_LocalizaClick as the Enter menu item's Localizar1Click.
    bind(B_Pesquisa->onClick, "B_LocalizaClick");

    // Contendo comes first here. The other dialogs list Iniciado first.
    ComboBox2->setItems({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
    Pesquisar1->setCaption("&Pesquisar");
    Localizar1->setCaption("&Localizar");
    Panel1->setPopupMenu(PopupMenu2);
    bind(DBGrid1->onKeyDown, "DBGrid1KeyDown");
    bind(onShow, "FormShow");
}

rtl::Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                      int DefaultOperator, pgStyle Style) {
    return runLookup(WrappedStatement::wrap(SQL), ResultField, DefaultField, DefaultOperator, Style, true);
}

void TF_PesquisaGlobal2::Localizar1Click(QObject* Sender) {
    B_LocalizaClick(Sender);
    setActiveControl(DBGrid1);
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    // Both Return and keypad Enter confirm the current row.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) B_OKClick(Sender);
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
    // The text field gets focus only when it can take input. Otherwise the grid does.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) {
        setActiveControl(Word_Search);
        Word_Search->deselect();
    } else {
        setActiveControl(DBGrid1);
    }
}

}  // namespace lookup
