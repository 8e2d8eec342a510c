// The print form's export operations: spreadsheets through the writer and
// through the automation server, CSV, PDF, and opening a written spreadsheet.
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "db/query.h"
#include "forms/csv_export.h"
#include "forms/export_cells.h"
#include "forms/print_form.h"
#include "forms/relatorio_exportar.h"
#include "report/output.h"
#include "report/report.h"
#include "rtl/exceptions.h"
#include "rtl/file_replacement.h"
#include "ui/application.h"
#include "ui/cursor.h"

namespace forms {
namespace {

const QString kWriterFailure =
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.";
const QString kExported = "Relatório exportado com sucesso";
const QString kWorksheetName = "Relatório";

// Desktop spreadsheet programs a written workbook can be handed to, in the
// order they are looked for on the PATH.
const char* const kDesktopSpreadsheets[] = {"localc", "libreoffice", "soffice"};

// The automation server's widest column.
constexpr double kMaxColumnWidth = 255;

// Counts UTF-16 units after converting from UTF-8, so an accented letter such as "ó" counts as one
// character, not as its two bytes.
int lengthOf(const std::string& text) { return static_cast<int>(QString::fromStdString(text).size()); }

// Widens column to length + extra when it is narrower than length.
void widenColumn(xlsx::Worksheet& sheet, int column, int length, int extra) {
    using X = xlsx::ExcelApplication;
    // Example: a column 8 wide with a value of length 12 and extra 10 becomes 22 wide; a column
    // already 20 wide stays as it is; a length of 300 is held to 255.
    if (X::columnWidth(sheet, column) < length)
        X::setColumnWidth(sheet, column, std::min<double>(length + extra, kMaxColumnWidth));
}

}  // namespace

// ---- the export dialog ------------------------------------------------------------

void TF_Print_Form5::exportar_relatorio(db::Query& Q_Registro, report::Report& ppRelatorio,
                                        int NumeroTotalColunas) {
    // createForm sets the global F_RelatorioExportar; the QPointer copy becomes null if the dialog
    // is destroyed while modal, so release is only called on a live dialog.
    application().createForm(F_RelatorioExportar);
    const QPointer<TF_RelatorioExportar> dialog = F_RelatorioExportar;
    // The dialog keeps pointers to the caller's query and report, so both must outlive showModal;
    // its Save button exports from them.
    dialog->Q_Registro = &Q_Registro;
    dialog->ppRelatorio = &ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    try {
        dialog->showModal();
    } catch (...) {
        if (dialog) dialog->release();
        throw;
    }
    if (dialog) dialog->release();
}

// ---- spreadsheet through the writer ----------------------------------------------

void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const QString& caminho) {
    // With no field list, every field of the query becomes a column.
    writeWorkbook(Q_Registro, caminho, nullptr);
}

void TF_Print_Form5::exportar_excel_filtro_fields(db::Query& Q_Registro, const QString& pFields,
                                                  const QString& caminho) {
    // Only fields whose display label fieldSelected finds in pFields become columns, in the
    // query's field order.
    writeWorkbook(Q_Registro, caminho, &pFields);
}

void TF_Print_Form5::writeWorkbook(db::Query& query, const QString& caminho, const QString* fieldList) {
    try {
        xlsx::Worksheet& sheet = XLS.sheet(0);
        // The first sheet of the member XLS is cleared before the new file name is set, so cells
        // from an earlier export are not carried into this file.
        sheet.clear();
        XLS.setFileName(caminho.toStdString());
        XLS.addSheet();
        XLS.renameSheet(0, kWorksheetName.toStdString());
        // The query is rewound, so the export starts at the first record wherever the cursor was,
        // and it is left at eof afterwards.
        query.first();

        std::vector<db::Field*> fields;
        const std::string selection = fieldList ? fieldList->toStdString() : std::string();
        for (const auto& field : query.fields())
            if (!fieldList || fieldSelected(selection, field->displayLabel())) fields.push_back(field.get());
        // Row 0 holds the display labels and data starts at row 1, so header column c lines up
        // with fields[c].
        for (size_t c = 0; c < fields.size(); ++c) {
            sheet.setText(0, static_cast<int>(c), fields[c]->displayLabel());
            sheet.addColumn(static_cast<int>(c));
        }
        for (int row = 1; !query.eof(); query.next(), ++row) {
            for (size_t c = 0; c < fields.size(); ++c) {
                const db::Field& field = *fields[c];
                const rtl::Variant value = field.value();
                // Only string fields pass their display text; for any other type writerCellFor
                // gets an empty text and works from the value and its type.
                const std::string text = field.dataType() == db::FieldType::String ? field.displayText() : "";
                putCell(sheet, row, static_cast<int>(c), writerCellFor(field.dataType(), value, text));
            }
        }
        XLS.save();

        // The question comes only after save returned; Yes opens the file under the name XLS
        // reports.
        if (application().messageBox("Exportação concluída! \r\nDeseja visualizar a planilha?",
                                     ".:: Processo Concluído ::.", ui::MsgDlgType::Confirmation,
                                     ui::mbYesNo) == ui::ModalResult::Yes)
            AbrePlanilha(QString::fromStdString(XLS.fileName()));
    } catch (const std::exception& error) {
        // The fixed text first, as every caller knows it; the cause after it.
        application().messageDlg(kWriterFailure + "\r\n" + QString::fromUtf8(error.what()),
                                 ui::MsgDlgType::Information, ui::mbOK);
    } catch (...) {
        application().messageDlg(kWriterFailure, ui::MsgDlgType::Information, ui::mbOK);
    }
}

// ---- spreadsheet through the automation server ----------------------------------

void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas) {
    // The path is checked before the overwrite question, so a path that check refuses raises
    // before the user is asked anything.
    rtl::checkReplaceable(QFile::encodeName(caminho).toStdString());  // before asking to replace it
    if (QFileInfo::exists(caminho) && !overwriteConfirmed(caminho)) return;
    // A new automation server is created on each export and kept in ExcelApp, replacing any one
    // held before; AbreExcel uses what is held there.
    ExcelApp = std::make_unique<xlsx::ExcelApplication>();
    xlsx::Worksheet& sheet = ExcelApp->addWorkbook(xlsx::kTemplateWorksheet).worksheet(1);
    using X = xlsx::ExcelApplication;
    // A count of 0 means every field; a count larger than fieldCount throws inside the loop on the
    // first record.
    const int columns = NumeroTotalColunas == 0 ? Q_Registro.fieldCount() : NumeroTotalColunas;

    Q_Registro.first();
    {
        const ui::CursorScope wait(ui::Cursor::DatabaseWait);
        // Sheet rows and columns count from 1 here; row 1 holds the labels, so record j lands on
        // row j + 1.
        for (int j = 1; !Q_Registro.eof(); Q_Registro.next(), ++j) {
            for (int i = 1; i <= columns; ++i) {
                // Example: with 5 fields and NumeroTotalColunas 7, column 6 throws "List index out
                // of bounds (5)" on the first record, before anything is saved.
                if (i > Q_Registro.fieldCount())
                    throw rtl::Exception("List index out of bounds (" + std::to_string(i - 1) + ")");
                const db::Field& field = Q_Registro.field(i - 1);
                // Labels are written, and columns first widened to fit them, only while on the
                // first record.
                if (j == 1) {
                    widenColumn(sheet, i, lengthOf(field.displayLabel()), 3);
                    X::setText(sheet, 1, i, field.displayLabel());
                }
                const std::string text = field.asString();
                // Null values never widen a column; labels get 3 characters of margin, values 10.
                if (!field.isNull()) widenColumn(sheet, i, lengthOf(text), 10);
                // automationCellFor decides from the text alone whether the cell is stored as a
                // number, a date or text.
                const AutomationCell cell = automationCellFor(text);
                switch (cell.kind) {
                    case AutomationCell::Kind::Number: X::setNumber(sheet, j + 1, i, cell.value); break;
                    case AutomationCell::Kind::Date: X::setDate(sheet, j + 1, i, cell.value); break;
                    case AutomationCell::Kind::Text: X::setText(sheet, j + 1, i, text); break;
                }
            }
        }
    }
    // Saving, quitting and the success message are reached only when no exception left the loop;
    // the wait cursor is already restored by then.
    ExcelApp->workbook(1).saveAs(caminho.toStdString());
    ExcelApp->quit();
    application().messageDlg(kExported, ui::MsgDlgType::Information, ui::mbOK);
}

// ---- CSV and PDF -------------------------------------------------------------------

void TF_Print_Form5::exportar_csv_filtro_fields(db::Query& DataSet, const QString& caminho,
                                                const QString& pJsonArrayStr) {
    // The field list is parsed outside the try, so its errors reach the caller unwrapped; only
    // errors from csvColumnsOf and writeCsv get the "Erro ao Gerar Arquivo!" prefix.
    const QJsonArray fieldList = parseCsvFieldList(pJsonArrayStr.toStdString());
    try {
        writeCsv(DataSet, csvColumnsOf(fieldList, DataSet), caminho);
    } catch (const std::exception& error) {
        // Only std::exception types are wrapped; any other exception passes through unchanged.
        throw rtl::Exception(std::string("Erro ao Gerar Arquivo!\r") + error.what());
    }
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho) {
    // The question is about the file the PDF device writes: the typed name
    // with its backslashes and "($MyDocuments)" expanded.
    const QString target = report::expandFileName(caminho.toStdString());
    rtl::checkReplaceable(QFile::encodeName(target).toStdString());  // before asking to replace it
    if (QFileInfo::exists(target) && !overwriteConfirmed(target)) return;
    report::OutputSettings& output = ppRelatorio.output();
    // The PDF device is given the name as typed, and expands it itself; the expansion above only
    // serves the existence check and the overwrite question.
    output.deviceType = report::kPdfFileDevice;
    output.textFileName = caminho.toStdString();
    // No print dialog is shown, so printing goes straight to the file.
    output.showPrintDialog = false;
    report::printToDevice(ppRelatorio, this);
    application().messageDlg(kExported, ui::MsgDlgType::Information, ui::mbOK);
}

// The path argument is not used: the message names no file. Only Yes confirms; any other answer
// cancels the export.
bool TF_Print_Form5::overwriteConfirmed(const QString&) {
    return application().messageDlg("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?",
                                    ui::MsgDlgType::Warning, ui::mbYesNo) == ui::ModalResult::Yes;
}

// ---- opening a written spreadsheet ----------------------------------------------

void TF_Print_Form5::AbrePlanilha(const QString& caminho) {
    // The automation server is tried first, then a desktop spreadsheet program; a std::exception
    // from either moves on to the next, and the warning is shown only when both fail.
    try {
        AbreExcel(caminho);
        return;
    } catch (const std::exception&) {
    }
    try {
        AbreOpenOffice(caminho);
        return;
    } catch (const std::exception&) {
    }
    application().messageBox(
        "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares estão "
        "instalado!",
        ".:: Advertência ::.", ui::MsgDlgType::Warning, ui::mbOK);
}

void TF_Print_Form5::AbreExcel(const QString& caminho) {
    // Uses the server left in ExcelApp by an earlier export, or creates one when none is held.
    if (!ExcelApp) ExcelApp = std::make_unique<xlsx::ExcelApplication>();
    ExcelApp->openWorkbook(caminho.toStdString());
    ExcelApp->setVisible(true);
}

void TF_Print_Form5::AbreOpenOffice(const QString& caminho) {
    QString program;
    // The first name found on the PATH wins, in the order of kDesktopSpreadsheets.
    for (const char* name : kDesktopSpreadsheets) {
        program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty()) break;
    }
    if (program.isEmpty()) throw rtl::Exception("No desktop spreadsheet program on the PATH");
    // An absolute path never starts with "-", so the program cannot take it
    // for an option.
    const QString document = QFileInfo(caminho).absoluteFilePath();
    // A false return from startProgram is turned into an exception, so that AbrePlanilha shows its
    // warning.
    if (!application().presenter().startProgram({program, {document}}))
        throw rtl::Exception("Could not start " + program.toStdString());
}

}  // namespace forms
