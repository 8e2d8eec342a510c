#pragma once
// Lookup dialog for report filters: a caller's SELECT wrapped as the view T
// with the marker comments (lookup/wrapped_statement.h), searched by one
// column, an operator and a case mode as in TF_PesquisaGlobal5, and two
// additions:
//   - multi-select mode: the caller's first column SEL gives each row's
//     initial mark; a check-box column, mark all, unmark all and invert let
//     the user mark any number of rows, and the dialog returns their keys
//     (field ResultField after SEL);
//   - a situation filter ("Ativos", "Inativos") over a 0/1 column, found by
//     the name ATIVO anywhere in the statement unless the caller names it.
//
//   F_PesquisaGlobal5Report->parametrosPesquisa.Sql = "SELECT 0 SEL, codigo, nome, ativo FROM ...";
//   F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
//   std::unique_ptr<std::vector<std::string>> keys = F_PesquisaGlobal5Report->Open();
//   if (keys) ...   // no list when cancelled or when the call failed
//
// Each row has its own mark (rows with equal keys too), kept in the dialog
// only (never written back). Marks belong to one run of the statement: every
// search (Enter, F3, the search button, a click on a situation check box)
// reads the rows anew and each row starts again from its SEL; a search
// refused for want of a situation keeps them. Rows are read as the grid shows
// them. ResultField is read only when the list of keys is built, at a marked
// row. The call parameters go back to their defaults after every call.
#include <QPointer>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "db/data_source.h"
#include "lookup/column_search_lookup.h"
#include "lookup/pg_style.h"
#include "lookup/wrapped_statement.h"
#include "rtl/variant.h"
#include "ui/control.h"
#include "ui/controls.h"
#include "ui/event.h"
#include "ui/popup_menu.h"
#include "ui/speed_button.h"

namespace db {
class Query;
}

namespace lookup {

class MarkedRowsModel;

// The table view of the multi-select lookup: a plain table with the control
// part of the form's components (keys, context menu, focus rules). A click
// on the check-box cell turns the row's mark round; onRowDblClick fires once
// the double-clicked row is current (the generic onDblClick fires before the
// view has moved to it).
class TableView : public QTableView, public ui::Control {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent) : QTableView(parent), ui::Control(this) {}
    // Rows that fit the view's height (at least one).
    int rowsPerPage() const;
    ui::NotifyEvent onRowDblClick;
    ui::NotifyEvent onCheckClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

struct TParametrosPesquisa {
    std::string Sql;
    rtl::Variant ResultField = rtl::Variant(1);
    rtl::Variant DefaultField = rtl::Variant(2);
    rtl::Variant DefaultOperator = rtl::Variant(3);
    std::string nomeCampoAtivo;
    pgStyle Style = pgWordSearch;  // not consulted: the search panel is always offered
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

class TF_PesquisaGlobal5Report : public ColumnSearchLookup {
    Q_OBJECT
public:
    TF_PesquisaGlobal5Report();
    ~TF_PesquisaGlobal5Report() override;
    void describe();

    TParametrosPesquisa parametrosPesquisa;

    // One call with parametrosPesquisa: the list of texts (the keys of the
    // marked rows, or every field of the chosen row), or null when the user
    // cancels. A failure outside the shown dialog is swallowed: no list (or
    // the part already built). The parameters are reset in every case.
    std::unique_ptr<std::vector<std::string>> Open();

    void LimpaParametros();
    const WrappedStatement& statement() const { return statement_; }
    MarkedRowsModel& marks() const { return *model_; }

    db::Query* Query = nullptr;
    ui::SpeedButton* B_Localiza = nullptr;
    ui::Panel* pnlAtivo = nullptr;
    ui::CheckBox* chkAtivos = nullptr;
    ui::CheckBox* chkInativos = nullptr;
    TableView* cxGrid1DBTableView1 = nullptr;
    ui::Panel* pnlMultiplasSelecao = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_InverterSelecao = nullptr;

    Q_INVOKABLE void B_LocalizaClick(QObject* Sender);
    Q_INVOKABLE void Pesquisar1Click(QObject* Sender);
    Q_INVOKABLE void Localizar1Click(QObject* Sender);
    Q_INVOKABLE void Word_SearchChange(QObject* Sender);
    Q_INVOKABLE void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void chkAtivosClick(QObject* Sender);
    Q_INVOKABLE void chkInativosClick(QObject* Sender);
    Q_INVOKABLE void b_SelecionarTodosClick(QObject* Sender);
    Q_INVOKABLE void b_DesmarcarTodosClick(QObject* Sender);
    Q_INVOKABLE void b_InverterSelecaoClick(QObject* Sender);
    Q_INVOKABLE void cxGrid1DBTableView1DblClick(QObject* Sender);
    // A click on the check-box cell of the current row.
    Q_INVOKABLE void grdColunSelecionadoClick(QObject* Sender);
    // Space marks or unmarks the current row.
    Q_INVOKABLE void cxGrid1DBTableView1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void FormShow(QObject* Sender);
    Q_INVOKABLE void FormCloseQuery(QObject* Sender, bool& CanClose);

private:
    void MontaConsulta();
    // The search; the single-row probe only when the user asked for it.
    void search(bool probe);
    void runStatement();
    void bindColumns();
    void toggleCurrentMark();
    int currentRow() const;
    int selField() const;
    // The texts the confirmed call returns, added to list one by one.
    void addChosenTexts(std::vector<std::string>& list) const;

    std::unique_ptr<db::Query> query_;
    db::DataSource DS_Query;
    std::unique_ptr<MarkedRowsModel> model_;
    WrappedStatement statement_;
    bool resettingSituation_ = false;
};

// The module-wide instance.
extern QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

}  // namespace lookup
