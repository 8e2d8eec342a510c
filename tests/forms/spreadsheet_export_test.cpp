// The spreadsheet routes of the print form on the real embedded database,
// each workbook read back by an independent reader: the writer route (all
// fields and selected fields), the automation route, opening the result and
// the failures.
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "export_fixture.h"
#include "testsupport/format_settings.h"
#include "testsupport/xlsx_reader.h"
#include "xlsx/worksheet.h"

namespace {

using testsupport::XlsxFile;

const QString kWriterFailure =
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.";
const QString kOpenFailure =
    "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares estão "
    "instalado!";

class SpreadsheetExportTest : public ExportTest {};

// Puts PATH and the working folder back however the test ends.
class ScopedEnvironment {
public:
    ~ScopedEnvironment() {
        qputenv("PATH", path_);
        QDir::setCurrent(cwd_);
    }

private:
    QByteArray path_ = qgetenv("PATH");
    QString cwd_ = QDir::currentPath();
};

TEST_F(SpreadsheetExportTest, WriterRouteWritesEveryFieldByItsType) {
    seed();
    db::Query& q = openAll();
    q.fieldByName("PESO").setDisplayLabel("Peso (kg)");
    q.next();  // the route starts from the first row wherever the query is
    dialogs->queueMessageAnswer(ui::ModalResult::No);
    form->exportar_excel2(q, path("produtos.xlsx"));

    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].title, ".:: Processo Concluído ::.");
    EXPECT_EQ(dialogs->messages()[0].text, "Exportação concluída! \r\nDeseja visualizar a planilha?");
    EXPECT_TRUE(q.eof());

    const XlsxFile file(dir_.file("produtos.xlsx"));
    EXPECT_EQ(file.sheetNames(), QStringList({"Relatório", "Sheet2"}));
    const QStringList header{"CODIGO", "DESCRICAO", "Peso (kg)", "QTD", "DATA_CADASTRO", "OBS"};
    for (int c = 0; c < header.size(); ++c) {
        const QString ref = QString(QChar('A' + c)) + "1";
        EXPECT_EQ(file.cell(0, ref).text, header[c]) << ref.toStdString();
        EXPECT_DOUBLE_EQ(file.columnWidth(0, c + 1), xlsx::kDefaultColumnWidth);
    }
    const struct {
        const char* ref;
        const char* type;
        double number;
        const char* text;
        int format;
    } cells[] = {
        {"A2", "n", 1, "", 0},           {"B2", "s", 0, "FÍGADO", 0},   {"C2", "n", 4.5, "", 0},
        {"D2", "n", 10, "", 0},          // an integer column: numbers come as floating point
        {"E2", "n", 45352, "", 14},      // date only
        {"F2", "s", 0, "a;b;", 0},       {"E3", "n", 45353 + 8.5 / 24, "", 22},  // date and time
        {"F3", "s", 0, "linha 1\nlinha 2", 0},
        {"B4", "", 0, "", 0},            // null text: an empty cell
        {"C4", "n", 0, "", 0},           {"D4", "n", 0, "", 0},  // null numbers: 0
        {"E4", "n", 0.75, "", 20},       // time only
        {"B5", "s", 0, "00123", 0},      // a code in a text field stays text
        {"E5", "n", 0, "", 14},          // null date: the date zero
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.ref);
        const testsupport::XlsxCell cell = file.cell(0, c.ref);
        EXPECT_EQ(cell.type, c.type);
        if (cell.type == "n") {
            EXPECT_NEAR(cell.number, c.number, 1e-9);
        } else {
            EXPECT_EQ(cell.text, QString::fromUtf8(c.text));
        }
        EXPECT_EQ(cell.format, c.format);
    }
    EXPECT_EQ(file.cell(0, "A6").type, "");  // four rows and no more
    EXPECT_EQ(file.cellCount(1), 0);

    // A second export from the same form appends one more worksheet.
    dialogs->queueMessageAnswer(ui::ModalResult::No);
    form->exportar_excel2(openAll("where codigo = 1"), path("segunda.xlsx"));
    const XlsxFile second(dir_.file("segunda.xlsx"));
    EXPECT_EQ(second.sheetNames(), QStringList({"Relatório", "Sheet2", "Sheet3"}));
    EXPECT_EQ(second.cell(0, "B2").text, "FÍGADO");
    EXPECT_EQ(second.cell(0, "B3").type, "");  // the first export's rows are gone
}

TEST_F(SpreadsheetExportTest, AQueryWithNoRowsGivesTheHeaderOnly) {
    dialogs->queueMessageAnswer(ui::ModalResult::No);
    form->exportar_excel2(openAll(), path("vazio.xlsx"));
    const XlsxFile file(dir_.file("vazio.xlsx"));
    EXPECT_EQ(file.sheetNames(), QStringList({"Relatório", "Sheet2"}));
    EXPECT_EQ(file.cellCount(0), 6);
    EXPECT_EQ(file.cell(0, "F1").text, "OBS");
}

TEST_F(SpreadsheetExportTest, FilteredRouteWritesTheListedFieldsInFieldOrder) {
    seed();
    const struct {
        const char* fields;
        QStringList header;
        int cells;  // header and values; a null text leaves its cell empty
    } cases[] = {
        {",DESCRICAO,PESO,", {"DESCRICAO", "PESO"}, 2 + 3 + 4},
        {",PESO,DESCRICAO,", {"DESCRICAO", "PESO"}, 2 + 3 + 4},  // the query's order, not the list's
        {"DESCRICAO,PESO,", {"PESO"}, 1 + 4},  // no leading comma: the first name is not selected
        {",descricao,OBS,", {"OBS"}, 1 + 3},   // names compare with letter case
        {",Peso (kg),CODIGO", {"Peso (kg)"}, 1 + 4},  // display names; no closing comma: CODIGO not selected
        {"", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        db::Query& q = openAll();
        q.fieldByName("PESO").setDisplayLabel(std::string(c.fields).find("Peso") != std::string::npos ? "Peso (kg)"
                                                                                                          : "");
        dialogs->queueMessageAnswer(ui::ModalResult::No);
        form->exportar_excel_filtro_fields(q, c.fields, path("filtro.xlsx"));
        const XlsxFile file(dir_.file("filtro.xlsx"));
        QStringList header;
        for (int col = 0; file.cell(0, QString(QChar('A' + col)) + "1").type == "s"; ++col)
            header << file.cell(0, QString(QChar('A' + col)) + "1").text;
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(file.cellCount(0), c.cells);
    }
    // The values follow their header into consecutive columns.
    dialogs->queueMessageAnswer(ui::ModalResult::No);
    form->exportar_excel_filtro_fields(openAll(), ",OBS,PESO,", path("filtro.xlsx"));
    const XlsxFile last(dir_.file("filtro.xlsx"));
    EXPECT_EQ(last.cell(0, "A2").number, 4.5);
    EXPECT_EQ(last.cell(0, "B2").text, "a;b;");
}

TEST_F(SpreadsheetExportTest, AFailedExportNamesItsCauseAndLosesNothing) {
    seed();
    // A folder that does not exist: the fixed text, then the cause; no file.
    form->exportar_excel2(openAll(), path("nao/existe/produtos.xlsx"));
    ASSERT_EQ(dialogs->messages().size(), 1u);
    const QStringList lines = dialogs->messages()[0].text.split("\r\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], kWriterFailure);
    EXPECT_TRUE(lines[1].contains("No such file or directory")) << lines[1].toStdString();
    EXPECT_EQ(dialogs->messages()[0].type, ui::MsgDlgType::Information);
    EXPECT_FALSE(QFileInfo::exists(path("nao")));
    EXPECT_TRUE(hooked.isEmpty());  // reported, never propagated

    // A workbook the writer refuses half-way (a text longer than a cell holds)
    // over an earlier export: the earlier file stays whole, nothing is left beside it.
    writeFile(path("produtos.xlsx"), "earlier export");
    db::Query update("Data_Base");
    update.setSqlText("update produto set descricao = :texto where codigo = 3");
    update.paramByName("texto").setAsString(std::string(40000, 'x'));
    update.execSql();
    dialogs->clear();
    form->exportar_excel2(openAll(), path("produtos.xlsx"));
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_TRUE(dialogs->messages()[0].text.startsWith(kWriterFailure + "\r\n"));
    EXPECT_EQ(bytesOf(path("produtos.xlsx")), "earlier export");
    EXPECT_EQ(QDir(QString::fromStdString(dir_.path())).entryList(QDir::Files),
              QStringList({"erp.db", "produtos.xlsx"}));
}

TEST_F(SpreadsheetExportTest, AnsweringYesHandsTheFileToADesktopSpreadsheet) {
    // A stand-in spreadsheet program on the PATH that writes down its arguments.
    const ScopedEnvironment restore;
    const QByteArray savedPath = qgetenv("PATH");
    const QString bin = path("bin");
    QDir().mkpath(bin);
    writeFile(bin + "/localc", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
    QFile::setPermissions(bin + "/localc", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin.toUtf8() + ":" + savedPath);
    dialogs->launchForReal = true;

    seed();
    QDir::setCurrent(QString::fromStdString(dir_.path()));
    dialogs->queueMessageAnswer(ui::ModalResult::Yes);
    form->exportar_excel2(openAll(), "-relatorio.xlsx");  // a name a program could take for an option
    ASSERT_EQ(dialogs->launches().size(), 1u);
    EXPECT_EQ(dialogs->launches()[0].program, bin + "/localc");
    const QString document = path("-relatorio.xlsx");
    EXPECT_EQ(dialogs->launches()[0].arguments, QStringList({document}));
    for (int i = 0; i < 200 && !QFileInfo::exists(bin + "/localc.args"); ++i) QTest::qWait(50);
    EXPECT_EQ(bytesOf(bin + "/localc.args"), document.toUtf8() + "\n");
    EXPECT_EQ(dialogs->messages().size(), 1u);  // the question only: no warning

    // No spreadsheet program anywhere: the warning.
    qputenv("PATH", path("empty").toUtf8());
    dialogs->clear();
    dialogs->queueMessageAnswer(ui::ModalResult::Yes);
    form->exportar_excel2(openAll(), path("outro.xlsx"));
    EXPECT_TRUE(dialogs->launches().empty());
    ASSERT_EQ(dialogs->messages().size(), 2u);
    EXPECT_EQ(dialogs->messages()[1].title, ".:: Advertência ::.");
    EXPECT_EQ(dialogs->messages()[1].text, kOpenFailure);
    EXPECT_EQ(dialogs->messages()[1].type, ui::MsgDlgType::Warning);
    EXPECT_TRUE(QFileInfo::exists(path("outro.xlsx")));  // the export stays
}

TEST_F(SpreadsheetExportTest, AutomationRouteTypesCellsFromTheirText) {
    const testsupport::ScopedFormatSettings brazilian;
    seed();
    db::Query& q = openAll();
    q.fieldByName("DESCRICAO").setDisplayLabel("Descrição do produto");
    form->exportar_excel(q, path("auto.xlsx"), 0);
    EXPECT_EQ(messageTexts(), QStringList({"Relatório exportado com sucesso"}));
    EXPECT_EQ(dialogs->messages()[0].type, ui::MsgDlgType::Information);
    EXPECT_TRUE(q.eof());

    const XlsxFile file(dir_.file("auto.xlsx"));
    EXPECT_EQ(file.sheetNames(), QStringList({"Sheet1"}));
    EXPECT_EQ(file.cell(0, "B1").text, "Descrição do produto");
    EXPECT_EQ(file.cell(0, "B5").type, "n");  // "00123" from a text field
    EXPECT_EQ(file.cell(0, "B5").number, 123);
    EXPECT_EQ(file.cell(0, "B2").text, "FÍGADO");
    EXPECT_EQ(file.cell(0, "C2").number, 4.5);
    EXPECT_EQ(file.cell(0, "E2").format, 14);
    EXPECT_EQ(file.cell(0, "E3").format, 22);
    EXPECT_EQ(file.cell(0, "B4").type, "");  // null: empty text
    // Widths: a header longer than the default width gets its length + 3; a
    // value longer than the column its length + 10.
    EXPECT_DOUBLE_EQ(file.columnWidth(0, 2), 20 + 3);                      // "Descrição do produto"
    EXPECT_DOUBLE_EQ(file.columnWidth(0, 5), 19 + 10);  // "DATA_CADASTRO" gave 16, then "02/03/2024 08:30:00"
    EXPECT_DOUBLE_EQ(file.columnWidth(0, 6), 15 + 10);  // "linha 1\nlinha 2"
    EXPECT_DOUBLE_EQ(file.columnWidth(0, 1), -1);       // "CODIGO", "1": no entry, the default width

    // Only the first columns; an existing file is kept when the user says No.
    dialogs->clear();
    dialogs->queueMessageAnswer(ui::ModalResult::No);
    form->exportar_excel(openAll(), path("auto.xlsx"), 2);
    EXPECT_EQ(messageTexts(), QStringList({"O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"}));
    EXPECT_EQ(dialogs->messages()[0].type, ui::MsgDlgType::Warning);
    EXPECT_EQ(XlsxFile(dir_.file("auto.xlsx")).cell(0, "C1").text, "PESO");
    dialogs->queueMessageAnswer(ui::ModalResult::Yes);
    form->exportar_excel(openAll(), path("auto.xlsx"), 2);
    EXPECT_EQ(XlsxFile(dir_.file("auto.xlsx")).cell(0, "C1").type, "");
    EXPECT_EQ(XlsxFile(dir_.file("auto.xlsx")).cell(0, "B1").text, "DESCRICAO");

    // More columns than fields is an error that reaches the caller.
    EXPECT_THROW(form->exportar_excel(openAll(), path("mais.xlsx"), 7), rtl::Exception);
    EXPECT_FALSE(QFileInfo::exists(path("mais.xlsx")));
}

}  // namespace
