/*
 * Builds the consultation window on the single window's tool bar, and reorders a grid's query when
 * a column title is clicked by rewriting the query's SQL and reopening it.
 */
#include "forms/consult_form.h"

#include "db/query.h"
#include "lookup/wrapped_statement.h"
#include "ui/cursor.h"

namespace forms {

void TF_Consult_Form5::describe() {
    // The base describe runs first because it creates B_Sair and ToolBar1, which the lines below
    // change and add to.
    TF_Single_Form5::describe();
    setName("F_Consult_Form5");
    setCaption("F_Consult_Form5");
    setBorderIcons(ui::SystemMenu | ui::Minimize | ui::Maximize);
    B_Sair->setHint("Fechar a janela");

    ToolButton1 = add<ui::ToolDivider>("ToolButton1", "ToolBar1");
    ToolButton1->setDividerWidth(8);
    B_Localiza = add<ui::SpeedButton>("B_Localiza", "ToolBar1");
    styleToolButton(B_Localiza, "&Localizar", "Localiza um registro");
    b_detalhe = add<ui::SpeedButton>("b_detalhe", "ToolBar1");
    styleToolButton(b_detalhe, "&Detalhes", "Exibir detalhes do item selecionado");
    b_imprime = add<ui::SpeedButton>("b_imprime", "ToolBar1");
    styleToolButton(b_imprime, "&Imprime", "Imprimir os dados da consulta");
    b_grafico = add<ui::SpeedButton>("b_grafico", "ToolBar1");
    styleToolButton(b_grafico, "&Gráfico", "Exibir o gráfico da consulta");
    b_grafico->hide();

    PrintDialog1 = new PrintDialog(*this, "PrintDialog1");

    bind(B_Localiza->onClick, "B_LocalizaClick");
}

// Clearing the active control takes the focus from the current control, so its exit handling runs
// before a derived handler that calls this one first.
void TF_Consult_Form5::B_LocalizaClick(QObject*) { setActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(grid::Column* column) {
    db::Query* query = column->grid().dataSet();
    if (!query) return;
    orderQueryByField(*query, column->fieldName());
}

void orderQueryByField(db::Query& query, const std::string& fieldName) {
    const ui::CursorScope hourGlass(ui::Cursor::HourGlass);
    lookup::WrappedStatement statement(query.sql());
    // The statement's ordering is replaced, not appended to, and the new SQL takes effect only
    // when the query is opened again.
    statement.replaceOrdering(lookup::orderByColumn(fieldName));
    query.setSql(statement.entries());
    query.open();
}

}  // namespace forms
