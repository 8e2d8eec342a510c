#pragma once
// TF_Print_Form5: the base of every report form, where the user enters a
// report's parameters and then previews or prints it.
//
// A derived form binds its own OnClick handlers to B_Visualiza and B_Imprime
// in its describe() (one handler may serve both: Sender tells them apart).
// FormCreate wraps them in a guard: each click first takes the focus away
// from the current control, so its exit check runs (a rejection ends the
// click), and a report click that arrives while either handler runs (the
// report engine lets window messages through) is ignored silently. A derived
// form that binds OnCreate or OnShow itself calls FormCreate / FormShow first.
//
// Enter moves to the next control in tab order (data grids move a column,
// memos receive it). Esc has no binding. Captions and hints follow the
// application's language dispatcher (Portuguese, Spanish, English).
//
// B_Exportar and B_Envia are hidden and unbound: a report form that exports
// shows B_Exportar and binds it to a handler of its own, which calls one of
// the export operations below.
//
// Export operations read the query as the caller left it (open; for the CSV
// route, positioned) and leave it after its last row. The spreadsheet writer
// XLS keeps its worksheets between two exports of one form: each export
// clears the first, renamed "Relatório", and appends one more, so a second
// export holds "Relatório", "Sheet2" and "Sheet3" (files others read rely on
// this). Writer failures end in a message that names their cause; the
// workbook is written beside the target and put in place only when complete,
// so a failed export never damages an existing file.
#include <QPointer>
#include <QString>
#include <memory>

#include "forms/framed_form.h"
#include "forms/print_dialog.h"
#include "ui/event.h"
#include "ui/speed_button.h"
#include "xlsx/excel_application.h"
#include "xlsx/workbook.h"

namespace db {
class Query;
}
namespace i18n {
class Translator;
}
namespace report {
class Report;
}

namespace forms {

class TF_Print_Form5 : public FramedForm {
    Q_OBJECT
public:
    ui::SpeedButton* B_Visualiza = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* B_Exportar = nullptr;
    ui::SpeedButton* B_Envia = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::ToolDivider* ToolButton1 = nullptr;
    PrintDialog* PrintDialog1 = nullptr;
    i18n::Translator* siLang_F_Print_Form5 = nullptr;
    xlsx::Workbook XLS;  // the writer routes' spreadsheet writer
    std::unique_ptr<xlsx::ExcelApplication> ExcelApp;  // the automation route's and AbreExcel's instance

    void describe();

    Q_INVOKABLE void FormCreate(QObject* sender);
    Q_INVOKABLE void FormKeyPress(QObject* sender, QChar& key);
    Q_INVOKABLE void FormShow(QObject* sender);
    Q_INVOKABLE void B_VisualizaClick(QObject* sender);
    Q_INVOKABLE void B_ImprimeClick(QObject* sender);
    Q_INVOKABLE void B_SairClick(QObject* sender);
    Q_INVOKABLE void B_ConfiguraClick(QObject* sender);
    Q_INVOKABLE void ToolButton6Click(QObject* sender);

    // Shows a finished report in a new preview window and releases the window
    // when it closes, also when showing fails.
    void Preview(QObject* sender, report::Report& report);

    // Opens the export dialog (forms/relatorio_exportar.h) modally on the
    // query and the report, and releases it when it closes.
    void exportar_relatorio(db::Query& Q_Registro, report::Report& ppRelatorio, int NumeroTotalColunas);
    // Spreadsheet through the automation server: the first NumeroTotalColunas
    // fields (0: all), cell types decided from the text. Asks before
    // replacing a file; errors propagate.
    void exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // Spreadsheet through the writer, all fields / the fields whose display
    // names pFields lists as ",name,". Errors end in a message, never propagate.
    void exportar_excel2(db::Query& Q_Registro, const QString& caminho);
    void exportar_excel_filtro_fields(db::Query& Q_Registro, const QString& pFields, const QString& caminho);
    // CSV of the fields a JSON list names (csv_export.h), from the current
    // row on. Errors propagate as "Erro ao Gerar Arquivo!" CR and their text.
    void exportar_csv_filtro_fields(db::Query& DataSet, const QString& caminho, const QString& pJsonArrayStr);
    // The report printed to a PDF file. Asks before replacing a file; errors
    // propagate.
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);

private:
    Q_INVOKABLE void ClickVisualiza(QObject* sender);
    Q_INVOKABLE void ClickImprime(QObject* sender);
    void runGuarded(const ui::NotifyEvent& handler, QObject* sender);

    void writeWorkbook(db::Query& query, const QString& caminho, const QString* fieldList);
    bool overwriteConfirmed(const QString& caminho);
    // Opens a written spreadsheet for the user: in the automation server, else
    // in a desktop spreadsheet program, else a warning.
    void AbrePlanilha(const QString& caminho);
    void AbreExcel(const QString& caminho);
    void AbreOpenOffice(const QString& caminho);

    bool BotaoClicado = false;             // a wrapped report handler is running
    ui::NotifyEvent EventoVisualizaFilho;  // B_Visualiza's handler as the derived form bound it
    ui::NotifyEvent EventoImprimeFilho;    // B_Imprime's handler as the derived form bound it
};

}  // namespace forms
