// The CSV route on the real embedded database: byte-exact files, the field
// list's cases, the data set's position, and the errors of the field list.
#include <QFileInfo>

#include "export_fixture.h"
#include "forms/csv_export.h"
#include "rtl/exceptions.h"
#include "testsupport/format_settings.h"

namespace {

// The UTF-8 byte order mark; each file the route writes in these tests starts with it.
const QByteArray kBom = "\xEF\xBB\xBF";

class CsvExportTest : public ExportTest {
protected:
    // Every call writes over the same out.csv and returns its bytes as written.
    QByteArray exportCsv(db::Query& q, const QString& json) {
        form->exportar_csv_filtro_fields(q, path("out.csv"), json);
        return bytesOf(path("out.csv"));
    }
};

// Each cell, titles included, is followed by a semicolon, and each line ends in CR LF. The first
// line holds the titles and each row follows in query order.
TEST_F(CsvExportTest, FieldListsGiveTheirColumnsByteForByte) {
    // Brazilian settings give 4,5 for decimals and day-first dates.
    const testsupport::ScopedFormatSettings brazilian;
    seed();
    const struct {
        const char* what;
        const char* json;
        QByteArray expected;
    } cases[] = {
        {"names and titles in list order",
         R"([{"campo":"DESCRICAO","descricao":"Produto"},{"campo":"PESO","descricao":"Peso"},{"campo":"CODIGO","descricao":"Cód."}])",
         "Produto;Peso;Cód.;\r\nFÍGADO;4,5;1;\r\nCORAÇÃO;1,25;2;\r\n;;3;\r\n00123;0;4;\r\n"},
        {"semicolons vanish, line breaks stay, dates in the short format",
         R"([{"campo":"OBS","descricao":"Obs;ervação"},{"campo":"DATA_CADASTRO","descricao":"Data"}])",
         "Obs;ervação;Data;\r\nab;01/03/2024;\r\nlinha 1\nlinha 2;02/03/2024 08:30:00;\r\n;30/12/1899 18:00:00;\r\nfim;;\r\n"},
        {"a name that matches no field is left out, letter case counts",
         R"([{"campo":"NADA","descricao":"X"},{"campo":"codigo","descricao":"Y"},{"campo":"QTD","descricao":"Qtd"}])",
         "Qtd;\r\n10;\r\n3;\r\n;\r\n0;\r\n"},
        {"a field named twice is written twice; other members are ignored",
         R"([{"campo":"CODIGO","descricao":"A","largura":10},{"campo":"CODIGO","descricao":"B"}])",
         "A;B;\r\n1;1;\r\n2;2;\r\n3;3;\r\n4;4;\r\n"},
        {"an element naming no field needs no title", R"([{"campo":"NADA"},{"campo":"CODIGO","descricao":"C"}])",
         "C;\r\n1;\r\n2;\r\n3;\r\n4;\r\n"},
        {"an empty list", "[]", "\r\n\r\n\r\n\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::Query& q = openAll();
        // openAll reopens the query on its first row for each case. The export then reads to the
        // end, which is why eof holds afterwards.
        EXPECT_EQ(exportCsv(q, QString::fromUtf8(c.json)), kBom + c.expected);
        EXPECT_TRUE(q.eof());
    }
}

TEST_F(CsvExportTest, StartsAtTheDataSetsCurrentRow) {
    seed();
    const QString json = R"([{"campo":"CODIGO","descricao":"C"}])";
    db::Query& q = openAll();
    q.next();
    q.next();
    // After two calls to next, the export starts at the row with code 3, so only rows 3 and 4
    // follow the header.
    EXPECT_EQ(exportCsv(q, json), kBom + "C;\r\n3;\r\n4;\r\n");
    // At its end: the header line only.
    EXPECT_EQ(exportCsv(q, json), kBom + "C;\r\n");
    // A query with no rows: the header line only.
    EXPECT_EQ(exportCsv(openAll("where codigo > 10"), json), kBom + "C;\r\n");
}

// After each bad field list, out.csv still holds "earlier", so nothing has been written over it.
// Errors about members are wrapped with "Erro ao Gerar Arquivo!\r"; errors about the JSON itself
// are not, and parse errors give their position.
TEST_F(CsvExportTest, FieldListErrorsAndWriteFailures) {
    seed();
    writeFile(path("out.csv"), "earlier");
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([{"descricao":"Sem campo"}])", "Erro ao Gerar Arquivo!\rValue 'campo' not found"},
        {R"([{"campo":"CODIGO"}])", "Erro ao Gerar Arquivo!\rValue 'descricao' not found"},
        {R"([{"campo":1,"descricao":"C"}])", "Erro ao Gerar Arquivo!\rValue 'campo' is not a text"},
        {R"([{"campo":"CODIGO","descricao":"C"},)", "Lista de campos JSON inválida na posição 36: unterminated array"},
        {R"({"campo":"CODIGO","descricao":"C"})", "Lista de campos JSON não é um array"},
        {R"([{"campo":"CODIGO","descricao":"C"},"PESO"])", "Lista de campos JSON: o elemento 1 não é um objeto"},
        {"", "Lista de campos JSON inválida na posição 0: illegal value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            form->exportar_csv_filtro_fields(openAll(), path("out.csv"), QString::fromUtf8(c.json));
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(bytesOf(path("out.csv")), "earlier");  // nothing written over the file
    }

    // Blank space inside brackets is an empty list as JSON. At the limit plus two bytes, it is
    // refused for its size alone.
    const std::string huge = "[" + std::string(forms::kMaxCsvFieldListBytes, ' ') + "]";
    EXPECT_THROW(form->exportar_csv_filtro_fields(openAll(), path("out.csv"), QString::fromStdString(huge)),
                 rtl::Exception);

    // A folder that does not exist: the wrapped error with its cause, no file.
    try {
        // The target sits in a folder that does not exist. The wrapped error carries the system's
        // cause, and the folder is not created.
        form->exportar_csv_filtro_fields(openAll(), path("nao/out.csv"), R"([{"campo":"CODIGO","descricao":"C"}])");
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Erro ao Gerar Arquivo!\r")) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("No such file or directory")) << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(path("nao")));
}

}  // namespace
