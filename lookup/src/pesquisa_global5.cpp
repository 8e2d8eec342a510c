/*
 * A lookup dialog on WrappedQueryLookup with a Localizar toolbar button that is enabled only while
 * the search text is non-empty. Open can append an ORDER BY on a named field, and shows the button
 * only for the pgWordSearch style. After a locate, a result of exactly one row confirms the
 * dialog; a larger result stays open on its first row. Each time the query opens, any ROWID grid
 * column is hidden.
 */
#include "lookup/pesquisa_global5.h"

#include "db/query.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace lookup {

QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

void TF_PesquisaGlobal5::describe() {
    WrappedQueryLookup::describe();
    setName("F_PesquisaGlobal5");
    setPosition(ui::Position::Designed);
    setClientSize(540, 438);

    B_Localiza = addLocateButton();

    ComboBox2->setItems({"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});
    Word_Search->setPopupMenu(PopupMenu2);
    bind(Word_Search->onChange, "Word_SearchChange");
    bind(onShow, "FormShow");
    Query->afterOpen = [this](db::Query& dataSet) { QueryAfterOpen(dataSet); };
}

rtl::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                      int DefaultOperator, pgStyle Style, const std::string& OrderField) {
    WrappedStatement statement = WrappedStatement::wrap(SQL);
    // The initial name comes from the calling code, not from the user; it is
    // trimmed and quoted but, unlike a clicked title, not escaped.
    if (!OrderField.empty()) {
        std::vector<std::string> entries = statement.entries();
        // Example: OrderField " NOME " appends ORDER BY "NOME".
        entries.push_back("ORDER BY \"" + rtl::trim(OrderField) + "\"");
        statement = WrappedStatement(std::move(entries));
    }
    B_Localiza->setVisible(Style == pgWordSearch);
    return runLookup(std::move(statement), ResultField, DefaultField, DefaultOperator, Style, false);
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject* Sender) {
    WrappedQueryLookup::B_LocalizaClick(Sender);
    // The single-row probe reads at most two rows.
    if (Query->isEmpty()) return;
    Query->first();
    Query->next();
    // After first and next, eof means there was only one row, so that row is confirmed.
    if (Query->eof()) {
        B_OKClick(Sender);
        return;
    }
    // Two or more rows: back to the first one, and the handler ends through abortSilently.
    Query->first();
    rtl::abortSilently();
}

void TF_PesquisaGlobal5::Localizar1Click(QObject* Sender) {
    B_LocalizaClick(Sender);
    // Focus moves to the grid only when the locate did not close the dialog.
    if (modalResult() == ui::ModalResult::None) setActiveControl(DBGrid1);
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*) { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

void TF_PesquisaGlobal5::FormShow(QObject*) {
    // Tag 1 starts the dialog in the text field with its text selected for retyping.
    if (tag() == 1) {
        setActiveControl(Word_Search);
        Word_Search->selectAll();
    } else {
        setActiveControl(DBGrid1);
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::Query&) {
    // The name is compared in upper case, so "rowid" is hidden too. This runs after every open.
    for (int i = 0; i < DBGrid1->columnCount(); ++i)
        if (rtl::upperCase(DBGrid1->column(i).fieldName()) == "ROWID") DBGrid1->column(i).setVisible(false);
}

}  // namespace lookup
