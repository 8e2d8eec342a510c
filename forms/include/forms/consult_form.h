#pragma once
// TF_Consult_Form5: the base of consultation windows, a single window
// (forms/single_form.h) with a search button and the ordering of a data
// grid's rows by a click on a column title.
//
// B_Localiza, b_detalhe, b_imprime and b_grafico (hidden) follow B_Sair on
// the tool bar; only B_Localiza has a handler, the others are for derived
// forms to bind, hide or rename. B_LocalizaClick takes the focus away from
// the current control so its exit handling commits a typed value; a derived
// form calls it first from its own search handler.
//
// CliqueTitulo is meant for a data grid's title click (bind it to the grid's
// onTitleClick). The grid's query text follows the wrapped statement's marker
// convention (lookup/wrapped_statement.h): everything from the last line
// holding the ORDER BY marker is replaced by that marker and an ORDER BY on
// the clicked column's field name, quoted as it is; a text without the
// marker first gets the WHERE marker. The order is always ascending, so a
// second click writes the same text. The query is opened again; an error
// there reaches the caller with the new text in place and the query closed.
#include "forms/print_dialog.h"
#include "forms/single_form.h"
#include "grid/db_grid.h"
#include "ui/tool_bar.h"

namespace db {
class Query;
}

namespace forms {

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    ui::ToolDivider* ToolButton1 = nullptr;
    ui::SpeedButton* B_Localiza = nullptr;
    ui::SpeedButton* b_detalhe = nullptr;
    ui::SpeedButton* b_imprime = nullptr;
    ui::SpeedButton* b_grafico = nullptr;
    PrintDialog* PrintDialog1 = nullptr;

    void describe();

    Q_INVOKABLE void B_LocalizaClick(QObject* sender);
    Q_INVOKABLE void CliqueTitulo(grid::Column* column);
};

// The title-click ordering on a query: its text rewritten for fieldName and
// the query opened again.
void orderQueryByField(db::Query& query, const std::string& fieldName);

}  // namespace forms
