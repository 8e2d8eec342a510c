#pragma once
// The accounting-inconsistency listing: a single window with a grid of the
// inconsistencies the online accounting recorded and a printed listing of
// the same rows (A4 portrait; the whole description, wrapped over as many
// lines and pages as it needs). The error dialog creates it, shows it
// modally when there are rows and releases it.
//
// The query opens as the window is built; the grid shows the first 250
// characters of each description and counts the rows in its footer. The
// printed header names the session's company ("<Todas>" for company 0) and,
// as period, the day of printing.
#include <QPointer>
#include <memory>

#include "db/data_source.h"
#include "db/query.h"
#include "forms/query_pipeline.h"
#include "forms/single_form.h"
#include "grid/grid.h"
#include "report/report.h"
#include "ui/tool_bar.h"

namespace errors {

class TF_ProcessarContabilizacaoInconsistencia : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    ui::ToolDivider* ToolButton1 = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    grid::Grid* cxGrid1 = nullptr;
    grid::DBTableView* cxGrid1DBTableView1 = nullptr;
    db::Query Q_Inconsistencia{"Data_Base"};
    db::DataSource DS_Inconsistencia;
    forms::QueryPipeline Q_Relatorio{"Q_Relatorio", Q_Inconsistencia};
    std::unique_ptr<report::Report> Relatorio;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void describe();

    Q_INVOKABLE void FormCreate(QObject* sender);
    Q_INVOKABLE void FormShow(QObject* sender);
    Q_INVOKABLE void B_ImprimeClick(QObject* sender);
    Q_INVOKABLE void RelatorioBeforePrint(QObject* sender);

private:
    void describeGrid();
    void describeReport();
};

// The module-wide instance.
extern QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

}  // namespace errors
