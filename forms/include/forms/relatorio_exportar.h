#pragma once
// TF_RelatorioExportar: the export dialog a report form opens through
// TF_Print_Form5::exportar_relatorio. The user picks the format ("Excel" or
// "PDF") and the path and presses Salvar (B_Localiza, renamed); the dialog
// stays open for another export until B_Sair or Esc closes it.
//
// The exports run on a hidden print form the dialog creates with itself and
// releases with itself, so two spreadsheets saved from one dialog share its
// writer: the second holds "Relatório", "Sheet2" and "Sheet3". The spreadsheet
// goes to the path exactly as typed; the PDF to the path followed by ".pdf",
// appended even when the path ends in ".pdf" already (stored paths of the
// product line were written that way).
#include <QPointer>

#include "forms/consult_form.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

namespace db {
class Query;
}
namespace report {
class Report;
}

namespace forms {

class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    // Set by the caller before the dialog is shown.
    db::Query* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;  // carried along; no route of the dialog reads it

    ui::Label* Label1 = nullptr;
    ui::ComboBox* cxComboFormaExportar = nullptr;
    ui::Label* Label11 = nullptr;
    ui::Edit* caminho = nullptr;
    ui::SpeedButton* b_arquivo = nullptr;
    ui::SaveRequest SaveDialog1;  // the save dialog's settings: default extension "xlsx"

    void describe();

    Q_INVOKABLE void FormCreate(QObject* sender);
    Q_INVOKABLE void FormShow(QObject* sender);
    Q_INVOKABLE void FormDestroy(QObject* sender);
    Q_INVOKABLE void b_arquivoClick(QObject* sender);
    Q_INVOKABLE void B_LocalizaClick(QObject* sender);

    TF_Print_Form5* printForm() const { return F_Print_Form5; }

private:
    QPointer<TF_Print_Form5> F_Print_Form5;  // hidden; runs the exports
};

extern QPointer<TF_RelatorioExportar> F_RelatorioExportar;

}  // namespace forms
