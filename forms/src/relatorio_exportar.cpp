/*
 * An export dialog built on the consult form: the user picks Excel or PDF and a path, and Save
 * hands the query or report stored by the caller to a hidden F_Print_Form5. That form is created
 * with the dialog and released when the dialog is destroyed. Q_Registro and ppRelatorio must be
 * set before Save is pressed.
 */
#include "forms/relatorio_exportar.h"

#include <QApplication>
#include <QStyle>

#include "forms/print_form.h"
#include "ui/application.h"

namespace forms {

QPointer<TF_RelatorioExportar> F_RelatorioExportar;

void TF_RelatorioExportar::describe() {
    TF_Consult_Form5::describe();
    setName("F_RelatorioExportar");
    setCaption("Exportar");
    setClientSize(489, 168);

    B_Localiza->setCaption("&Salvar");
    B_Localiza->setHint("Salvar");
    b_detalhe->hide();
    b_imprime->hide();

    Label1 = add<ui::Label>("Label1");
    Label1->setCaption("Formato");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setGeometry(8, 60, 57, 21);
    cxComboFormaExportar = add<ui::ComboBox>("cxComboFormaExportar");
    cxComboFormaExportar->setItems({"Excel", "PDF"});
    cxComboFormaExportar->setGeometry(72, 60, 219, 21);
    Label11 = add<ui::Label>("Label11");
    Label11->setCaption("Caminho");
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label11->setGeometry(8, 100, 57, 21);
    caminho = add<ui::Edit>("caminho");
    caminho->setGeometry(72, 100, 331, 21);
    b_arquivo = add<ui::SpeedButton>("b_arquivo");
    b_arquivo->setGeometry(406, 99, 20, 22);
    b_arquivo->setFlat(true);
    b_arquivo->setGlyph(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    setTabOrder({"cxComboFormaExportar", "caminho"});

    // The save dialog adds xlsx to a name typed without an extension, whatever format is chosen.
    SaveDialog1.defaultSuffix = "xlsx";

    bind(b_arquivo->onClick, "b_arquivoClick");
}

void TF_RelatorioExportar::FormCreate(QObject* sender) {
    TF_Consult_Form5::FormCreate(sender);
    application().createForm(F_Print_Form5);  // never shown
}

void TF_RelatorioExportar::FormShow(QObject* sender) {
    TF_Consult_Form5::FormShow(sender);
    // Excel is selected again each time the form is shown.
    cxComboFormaExportar->setItemIndex(0);
}

void TF_RelatorioExportar::FormDestroy(QObject* sender) {
    TF_Consult_Form5::FormDestroy(sender);
    if (F_Print_Form5) F_Print_Form5->release();
}

void TF_RelatorioExportar::b_arquivoClick(QObject*) {
    // A cancelled save dialog leaves the path as it was.
    if (const auto chosen = application().saveDialog(SaveDialog1)) caminho->setText(*chosen);
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* sender) {
    TF_Consult_Form5::B_LocalizaClick(sender);
    // An empty path stops the export and puts the focus back on the path field.
    if (caminho->text().isEmpty()) {
        application().messageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!",
                                 ui::MsgDlgType::Information, ui::mbOK);
        setActiveControl(caminho);
        return;
    }
    // Index 0 is Excel; any other index writes PDF with ".pdf" appended, so "out" becomes
    // "out.pdf" and "out.pdf" becomes "out.pdf.pdf".
    if (cxComboFormaExportar->itemIndex() == 0)
        F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    else
        F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + ".pdf");
}

}  // namespace forms
