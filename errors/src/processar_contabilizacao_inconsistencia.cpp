/*
 * Builds the accounting-inconsistency listing, in which one query feeds both the grid (through
 * DS_Inconsistencia) and the printed report (through the Q_Relatorio pipeline). describe adds the
 * print button, sets the query text, builds the grid and loads the report layout, then opens the
 * query. FormCreate captures the company name and the period text. The page header's before-print
 * hook copies them into the layout's labels each time the report prints. Printing always targets
 * the printer through the presenter's print dialog.
 */
#include "errors/processar_contabilizacao_inconsistencia.h"

#include "data/shared_routines.h"
#include "forms/print_dialog.h"
#include "report/band.h"
#include "report/element.h"
#include "report/layout_loader.h"
#include "report/output.h"
#include "rtl/number_format.h"
#include "ui/application.h"

namespace errors {
namespace {

// One grid column: name is its component name, field the query column it shows, and width its
// starting width.
struct GridColumn {
    const char* name;
    const char* caption;
    const char* field;
    int width;
};

// DESCRICAO here is the 250-character substring the query computes, not the full descricao_erro.
constexpr GridColumn kColumns[] = {
    {"cxGrid1DBTableView1CODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA", 76},
    {"cxGrid1DBTableView1DATA", "Data", "DATA", 74},
    {"cxGrid1DBTableView1CHAVE", "Chave", "CHAVE", 69},
    {"cxGrid1DBTableView1ESPECIE", "Espécie", "ESPECIE", 126},
    {"cxGrid1DBTableView1DOCUMENTO", "Documento", "DOCUMENTO", 146},
    {"cxGrid1DBTableView1DESCRICAO", "Descrição", "DESCRICAO", 300},  // the last column takes the rest
};

}  // namespace

QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

void TF_ProcessarContabilizacaoInconsistencia::describe() {
    // The base describe runs first so that ToolBar1, which the next buttons are added under,
    // already exists.
    TF_Single_Form5::describe();
    setName("F_ProcessarContabilizacaoInconsistencia");
    setCaption("Inconsistências Contábeis");
    setClientSize(885, 560);
    setBorderIcons(ui::SystemMenu | ui::Minimize | ui::Maximize);

    ToolButton1 = add<ui::ToolDivider>("ToolButton1", "ToolBar1");
    ToolButton1->setDividerWidth(8);
    B_Imprime = add<ui::SpeedButton>("B_Imprime", "ToolBar1");
    styleToolButton(B_Imprime, "&Imprime", "Imprimir o relatório");

    // The grid and the printout both follow this order, by date and then by species.
    Q_Inconsistencia.setSql({"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
                             "  from vorla_fis.inconsistencia_contabilizacao i", "order by i.data,",
                             "         i.especie"});
    // The data source must point at the query before describeGrid binds the view to it.
    DS_Inconsistencia.setDataSet(&Q_Inconsistencia);
    describeGrid();
    describeReport();

    bind(B_Imprime->onClick, "B_ImprimeClick");
    // The query is opened as the window is built. The error dialog closes and reopens it after
    // createForm.
    Q_Inconsistencia.open();
}

void TF_ProcessarContabilizacaoInconsistencia::describeGrid() {
    cxGrid1 = add<grid::Grid>("cxGrid1");
    cxGrid1->setLookAndFeel(grid::LookAndFeelKind::Office11);
    cxGrid1DBTableView1 = cxGrid1->createView("cxGrid1DBTableView1");
    cxGrid1DBTableView1->setDataSource(&DS_Inconsistencia);
    for (const GridColumn& c : kColumns) {
        grid::ViewColumn* column = cxGrid1DBTableView1->createColumn(c.name);
        column->setCaption(QString::fromUtf8(c.caption));
        column->setFieldName(c.field);
        column->setWidth(c.width);
        column->setHeaderAlignment(Qt::AlignCenter);
    }
    cxGrid1DBTableView1->setFooterVisible(true);
    // The row count appears in the footer under the first column, Empresa.
    cxGrid1DBTableView1->addFooterSummary(cxGrid1DBTableView1->columns().front(), grid::SummaryKind::Count,
                                          "Total:,0");
    cxGrid1->setActiveView(cxGrid1DBTableView1);
    cxGrid1->setAlign(ui::Align::Client);
}

void TF_ProcessarContabilizacaoInconsistencia::describeReport() {
    Relatorio = report::loadLayoutFile(":/errors/layouts/inconsistencias.json");
    // The report walks the same rows as the grid through the pipeline. The header's before-print
    // hook is set after this so the labels are filled on every print.
    Relatorio->bindPipeline(Q_Relatorio);
    // The labels are filled before anything prints, as the page header comes first.
    Relatorio->pageHeader()->setBeforePrint([this](report::Band&) { RelatorioBeforePrint(this); });
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* sender) {
    TF_Single_Form5::FormCreate(sender);
    // The current company is passed to NomeEmpresa as a number, and its name is kept for the
    // report header.
    sEmpresaContabil = QString::fromStdString(data::NomeEmpresa(data::EmpresaAtual().toDouble()));
    // Both ends of the period come from the server's date and time, not the workstation's, so the
    // period reads as a single day, written twice.
    const QString de = QString::fromStdString(rtl::formatDateTime("dd/mm/yyyy", data::DataHoraServidor()));
    const QString ate = QString::fromStdString(rtl::formatDateTime("dd/mm/yyyy", data::DataHoraServidor()));
    sPeriodoContabil = de + " a " + ate;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* sender) { TF_Single_Form5::FormShow(sender); }

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*) {
    // The labels are looked up by name, so the layout file must define pplbEmpresa and
    // pplbPeriodo.
    Relatorio->get<report::Label>("pplbEmpresa").setCaption(sEmpresaContabil);
    Relatorio->get<report::Label>("pplbPeriodo").setCaption(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    // The device is set to the printer on each click, whatever the loaded layout holds.
    Relatorio->output().deviceType = "Printer";
    report::printToDevice(*Relatorio, this, {}, forms::presenterPrintDialog(application()));
}

}  // namespace errors
