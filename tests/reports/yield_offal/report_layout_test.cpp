// The offal-yield report as printed, on the sample plant and on small changes
// of it: captions per section, every figure of the product table and of the
// raw-material footer against sums worked out here from the query rows, the
// footer lines the band handlers choose, and a product table that goes on
// across a page break. Numbers are written here with Brazilian separators by
// a formatter of the test's own.
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <map>
#include <set>

#include "report_form_fixture.h"
#include "yield_offal/query_texts.h"

namespace offaltest {
namespace {

using yield_offal::TF_RRendimentoMiudos;

using Row = std::map<std::string, rtl::Variant>;

// Checks the printed offal-yield report against figures worked out independently from the report's
// own two queries. SetUp shows the form and sets the period, then each test calls visualiza() and
// compares the text placed at fixed x positions on each line. The expected values come from the
// same queries: relatorio() gives the raw-material rows, and produtos() gives the product rows of
// one process type. produtos() takes as peso_total the weight summed over relatorio(), so its
// percentages rest on the same total as the run. Lines are found by their text at a given x, and
// when several match, the first in print order is used.
class ReportLayout : public ReportFormTest {
protected:
    // Runs before every test, so the form is open and its period set before any query or
    // visualiza(); the day numbers 4 and 10 match the dates the queries below hard-code.
    void SetUp() override {
        ReportFormTest::SetUp();
        showForm();
        setPeriod(4, 10);
    }

    // Q_Relatorio and Q_SubRelatorio opened here as the run opens them, all
    // lines, company 1, the whole week.
    std::vector<Row> rows(db::Query& q) {
        // Copies each record into a Row keyed by field name, in query order; later lookups use
        // at(), which throws std::out_of_range if a field name is not in the query.
        std::vector<Row> out;
        for (q.first(); !q.eof(); q.next()) {
            Row row;
            for (const auto& f : q.fields()) row[f->fieldName()] = f->value();
            out.push_back(row);
        }
        return out;
    }
    // The same parameters must be set here as on the run, or the sums worked out below stop
    // matching the printed figures.
    std::vector<Row> relatorio() {
        db::Query q("Data_Base");
        q.setSqlText(yield_offal::queries::qRelatorio());
        q.paramByName("cabecalho_linha").setAsString("< Todas >");
        q.paramByName("DATA").setAsDate(rtl::encodeDate(2024, 3, 4));
        q.paramByName("data_final").setAsDate(rtl::encodeDate(2024, 3, 10));
        q.paramByName("codigo_empresa").setAsFloat(1);
        q.paramByName("id_tabela_pcp_mae").setAsFloat(0);
        q.paramByName("LINHA").setAsInteger(0);
        q.open();
        return rows(q);
    }
    // The weighting method is read from company 1's parameters row before the sub-query opens, so
    // both use the same METODO_RENDIMENTO_PONDERADO; pesoTotal should be the raw weight from
    // relatorio().
    std::vector<Row> produtos(const std::string& processo, double pesoTotal) {
        db::Query empresa("Data_Base");
        empresa.setSqlText("SELECT METODO_RENDIMENTO_PONDERADO M FROM VORLA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        empresa.open();
        db::Query q("Data_Base");
        q.setSqlText(yield_offal::queries::qSubRelatorio());
        q.paramByName("DATA").setAsDate(rtl::encodeDate(2024, 3, 4));
        q.paramByName("data_fim").setAsDate(rtl::encodeDate(2024, 3, 10));
        q.paramByName("codigo_empresa").setAsFloat(1);
        q.paramByName("id_tabela_pcp_mae").setAsFloat(0);
        q.paramByName("LINHA").setAsInteger(0);
        q.paramByName("TIPO_PROCESSO").setAsString(processo);
        q.paramByName("ordena_por").setAsString("C");
        q.paramByName("peso_total").setAsFloat(pesoTotal);
        q.paramByName("METODO_RENDIMENTO_PONDERADO").setAsFloat(empresa.fieldByName("M").asFloat());
        q.open();
        return rows(q);
    }
    // Null or empty values count as zero; for example, a row whose PESO is null adds nothing to a
    // sum.
    static double num(const Row& row, const std::string& field) {
        const rtl::Variant& v = row.at(field);
        return v.isNullOrEmpty() ? 0.0 : v.toDouble();
    }
    // Sums PESO over every raw-material row, of every process type, with no filter on section.
    static double pesoTotal(const std::vector<Row>& raw) {
        double total = 0;
        for (const Row& r : raw) total += num(r, "PESO");
        return total;
    }

    // Checks a total line: the thirteen sums of rows and the values beside.
    static void expectTotals(const std::vector<PlacedText>& line, const std::vector<Row>& scope) {
        // For each column of kSums, adds up that field over the scope and compares it with the
        // text at the column's x, formatted in the column's own format; the field name is shown on
        // failure.
        for (const Column& c : kSums) {
            double sum = 0;
            for (const Row& r : scope) sum += num(r, c.field);
            EXPECT_EQ(textAt(line, c.x).toStdString(), fmt(sum, c.format)) << c.field;
        }
    }
};

// Rows come from production ("P"); each scope keeps the query's row order, so scope.back() is the
// last row of a group, parent or kind.
TEST_F(ReportLayout, EveryGroupParentKindAndOverallLineOfTheProductionSection) {
    const std::vector<Row> raw = relatorio();
    const std::vector<Row> rows = produtos("P", pesoTotal(raw));
    ASSERT_FALSE(rows.empty());
    const report::Document doc = visualiza();
    ASSERT_FALSE(doc.pages.empty());

    // Group lines: by the group's name at x 11.4, in the production section
    // (the first line of that name in the document).
    std::map<std::string, std::vector<Row>> groups, parents, kinds;
    // Counts distinct groups per parent, because a parent line appears only for two or more
    // groups.
    std::map<std::string, std::set<std::string>> groupsOfParent;
    for (const Row& r : rows) {
        groups[r.at("GRUPO").toString()].push_back(r);
        parents[r.at("DESCRICAO_GRUPO_PAI").toString()].push_back(r);
        groupsOfParent[r.at("DESCRICAO_GRUPO_PAI").toString()].insert(r.at("GRUPO").toString());
        kinds[r.at("TIPO").toString()].push_back(r);
    }
    for (const auto& [name, scope] : groups) {
        SCOPED_TRACE("group " + name);
        const auto lines = linesWith(doc, 11.4, QString::fromStdString(name));
        ASSERT_FALSE(lines.empty());
        expectTotals(lines.front(), scope);
        // The per-box and per-piece averages are not summed; the printed value is compared with
        // the field of the group's last row.
        const Row& last = scope.back();
        EXPECT_EQ(textAt(lines.front(), 74.1).toStdString(), fmt(num(last, "PESO_MEDIO_CX_GRUPO"), Fmt::Kg));
        EXPECT_EQ(textAt(lines.front(), 83.9).toStdString(), fmt(num(last, "PESO_MEDIO_PC_GRUPO"), Fmt::Kg));
        EXPECT_EQ(textAt(lines.front(), 201.3).toStdString(), fmt(num(last, "PESO_MEDIO_PC_GRUPO_ENT"), Fmt::Kg));
    }
    for (const auto& [name, scope] : parents) {
        SCOPED_TRACE("parent group " + name);
        const auto lines = linesWith(doc, 10.1, QString::fromStdString(name));
        if (groupsOfParent[name].size() < 2) {
            EXPECT_TRUE(lines.empty());  // a single group prints no parent line
            continue;
        }
        ASSERT_FALSE(lines.empty());
        expectTotals(lines.front(), scope);
        EXPECT_EQ(textAt(lines.front(), 201.3).toStdString(), fmt(num(scope.back(), "PESO_MEDIO_PC_GRUPO_PAI_ENT"), Fmt::Kg));
    }
    // Kind lines (both kinds are present in production) and the overall line.
    const auto kindLines = linesWith(doc, 15.3, "Total Rendimento:");
    // The first kind line is taken as PRODUTO and the second as SUB-PRODUTO, so this relies on
    // that print order.
    ASSERT_GE(kindLines.size(), 2u);
    expectTotals(kindLines[0], kinds.at("PRODUTO"));
    expectTotals(kindLines[1], kinds.at("SUB-PRODUTO"));
    EXPECT_EQ(textAt(kindLines[0], 83.9).toStdString(), fmt(num(kinds.at("PRODUTO").back(), "PESO_MEDIO_PC_TIPO"), Fmt::Kg));
    const auto totalLines = linesWith(doc, 15.3, "Total:");
    ASSERT_FALSE(totalLines.empty());
    expectTotals(totalLines.front(), rows);
    // The overall weight per piece: all weight over all pieces, whatever the
    // weightless rows of standard and complementary groups that sort last.
    double peso = 0, pecas = 0;
    for (const Row& r : rows) peso += num(r, "PESO"), pecas += num(r, "PECAS");
    // Because the last row weighs nothing, a per-piece figure copied from that row would not match
    // the all-rows average checked next.
    ASSERT_EQ(num(rows.back(), "PESO"), 0.0) << "the sample ends with a weightless row";
    // Zero pieces divide by 1; the ratio is rounded to three decimals, e.g. 2500 kg over 3000
    // pieces gives 0.8333…, then 833 after rounding, and 0.833.
    EXPECT_EQ(textAt(totalLines.front(), 83.9).toStdString(), fmt(std::round(peso / (pecas ? pecas : 1) * 1000) / 1000, Fmt::Kg));
    // Unlike the per-piece figure, the per-box average is taken from the last row's
    // PESO_MEDIO_CX_GERAL.
    EXPECT_EQ(textAt(totalLines.front(), 74.1).toStdString(), fmt(num(rows.back(), "PESO_MEDIO_CX_GERAL"), Fmt::Kg));

    // Raw-material footer of production: sums restart per section; "100 %".
    double heads = 0, male = 0, female = 0, weight = 0;
    // Only raw rows of the "Produção" process count; the heads print with no decimals and the
    // weight with three.
    for (const Row& r : raw)
        if (r.at("TIPO_PROCESSO").toString() == "Produção")
            heads += num(r, "CABECAS"), male += num(r, "TOTAL_CABECA_MACHO"), female += num(r, "TOTAL_CABECA_FEMEA"),
                weight += num(r, "PESO");
    // The first "100 %" line at x 256.9 is taken as the production footer.
    const auto footers = linesWith(doc, 256.9, "100 %");
    ASSERT_FALSE(footers.empty());
    EXPECT_EQ(textAt(footers.front(), 186.5).toStdString(), br(heads, 0));
    EXPECT_EQ(textAt(footers.front(), 165.6).toStdString(), br(male, 0));
    EXPECT_EQ(textAt(footers.front(), 176.5).toStdString(), br(female, 0));
    EXPECT_EQ(textAt(footers.front(), 211.7).toStdString(), br(weight, 3));
}

// Rows with APURACAO_RENDIMENTO "R" or "D" are left out of the expected list; the printed list is
// read across pages until another section begins.
TEST_F(ReportLayout, StandardAndComplementaryRowsAreHiddenAndTheTableGoesOnAcrossPages) {
    const std::vector<Row> rows = produtos("P", pesoTotal(relatorio()));
    const report::Document doc = visualiza();
    ASSERT_GE(doc.pages.size(), 2u);
    // Product rows of the production section, in print order: the rows that
    // are neither standard nor complementary, each once, in the query's order.
    std::vector<QString> expected, printed;
    for (const Row& r : rows) {
        const std::string kind = r.at("APURACAO_RENDIMENTO").toString();
        if (kind != "R" && kind != "D") expected.push_back(QString::fromStdString(r.at("DESCRICAO").toString()));
    }
    int productHeadings = 0, pageOfLastRow = 0;
    std::set<int> pagesWithRows;
    for (const report::Page& page : doc.pages) {
        for (const auto& line : pageLines(page)) {
            if (textAt(line, 1.6) == "Produto") ++productHeadings;
            // The goto leaves both loops at the first Reclassificação or Reprocesso heading, so
            // only production rows are collected.
            if (textAt(line, 5.0) == "Reclassificação" || textAt(line, 5.0) == "Reprocesso") goto done;
            const QString name = textAt(line, 11.4);
            // A line counts as a product row only when its text at x 0.8 is all digits and a name
            // sits at x 11.4.
            if (!textAt(line, 0.8).isEmpty() && !name.isEmpty() && textAt(line, 0.8).contains(QRegularExpression("^\\d+$"))) {
                printed.push_back(name);
                pagesWithRows.insert(page.number);
                pageOfLastRow = page.number;
            }
        }
    }
done:
    EXPECT_EQ(printed, expected);
    // Beyond matching order, the rows must span two pages, with the Produto heading seen at least
    // twice.
    EXPECT_GE(pagesWithRows.size(), 2u) << "the product table must cross a page break";
    EXPECT_GE(productHeadings, 2) << "the headings repeat on the following page";
    EXPECT_GT(pageOfLastRow, 1);
}

TEST_F(ReportLayout, OneGroupPrintsOneTallShadedLineSeveralGroupsLowLinesAndAParentLine) {
    const report::Document doc = visualiza();
    // Returns the height of a #F0F0F0 box whose left edge, divided by 1000, is 13.5 (12.7 + 0.8)
    // within 0.1 and that vertically holds a text equal to name, allowing one unit at the bottom;
    // returns 0 when no such box exists.
    auto shadeAt = [&](const std::vector<PlacedText>& line, const QString& name) -> double {
        for (const report::Page& page : doc.pages)
            for (const auto& l : pageLines(page))
                if (textAt(l, 11.4) == name || textAt(l, 10.1) == name)
                    for (const report::DrawItem& item : page.items)
                        if (const auto* rect = std::get_if<report::RectItem>(&item))
                            if (rect->fill == QColor("#F0F0F0") && std::fabs(rect->box.x / 1000.0 - 12.7 - 0.8) < 0.1) {
                                // the grey box whose band holds this line
                                for (const report::DrawItem& t : page.items)
                                    if (const auto* text = std::get_if<report::TextItem>(&t))
                                        if (text->text == name && text->box.y >= rect->box.y &&
                                            text->box.bottom() <= rect->box.bottom() + 1)
                                            return rect->box.height / 1000.0;
                            }
        (void)line;
        return 0.0;
    };
    // REPROCESSO has one group: a tall shaded group line, no parent line.
    ASSERT_FALSE(linesWith(doc, 11.4, "CORTES DE REPROCESSO").empty());
    // 0.3333 × 25.4 ≈ 8.47, the tall single-group line, in the same unit as the 4.0 of a parent
    // line.
    EXPECT_NEAR(shadeAt({}, "CORTES DE REPROCESSO"), 0.3333 * 25.4, 0.05);
    EXPECT_TRUE(linesWith(doc, 10.1, "REPROCESSO").empty());
    // MIUDOS VERMELHOS has two: low lines without shade, one shaded parent line.
    EXPECT_EQ(shadeAt({}, "FIGADO"), 0.0);
    EXPECT_FALSE(linesWith(doc, 10.1, "MIUDOS VERMELHOS").empty());
    EXPECT_NEAR(shadeAt({}, "MIUDOS VERMELHOS"), 4.0, 0.05);
}

TEST_F(ReportLayout, OnlyProductsPrintNoKindLine) {
    // With every group of type 'P' there are no sub-products, so the kind subtotal disappears
    // while the overall Total: line stays.
    hostExec("UPDATE vorla_pcp.grupo SET tipo_grupo = 'P'");
    const report::Document doc = visualiza();
    ASSERT_FALSE(doc.pages.empty());
    EXPECT_TRUE(linesWith(doc, 15.3, "Total Rendimento:").empty());
    EXPECT_FALSE(linesWith(doc, 15.3, "Total:").empty());
}

TEST_F(ReportLayout, AZeroHeadTotalIsEmptyAndAZeroWeightTotalIsZero) {
    // Both updates touch every row of their tables, so every head is male and every typing counts
    // as graxaria.
    hostExec("UPDATE vorla_pec.especie_gado SET sexo = 'M'");
    hostExec("UPDATE vorla_pec.tipificacao_gado SET graxaria = 1");
    const report::Document doc = visualiza();
    const auto footers = linesWith(doc, 256.9, "100 %");
    ASSERT_FALSE(footers.empty());
    EXPECT_EQ(textAt(footers.front(), 176.5), "");       // no female head
    EXPECT_NE(textAt(footers.front(), 165.6), "");       // male heads
    EXPECT_EQ(textAt(footers.front(), 211.7), "0,000");  // every head went to rendering
}

// The PDF device, read back as text: what each section switches to.
TEST_F(ReportLayout, PdfShowsTheCaptionsOfEachSectionAndThePageFooter) {
    const QString pdf = QString::fromStdString(dir_.file("report.pdf"));
    // GeraPdf returns the page count; pdftotext -layout ends each page with a form feed.
    const int pages = form().GeraPdf(pdf);
    ASSERT_GT(pages, 1);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // SkipEmptyParts drops the empty piece after the last form feed, so the piece count can equal
    // the page count.
    const QStringList pageTexts = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages);
    const QString footnote = " * O peso médio apresentado não considera a quantidade de cabeças GRAXARIA\".";
    std::set<QString> sections;
    for (int i = 0; i < pages; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const QString& page = pageTexts[i];
        // The header and the page number, counted from 1, must appear on every page.
        EXPECT_TRUE(page.contains(QRegularExpression("QUINTARO Software +Usuário: VORLA +Emissão: \\d\\d/\\d\\d/\\d{4} "
                                                     "\\d\\d:\\d\\d +Página +" + QString::number(i + 1))));
        EXPECT_TRUE(page.contains("Período Movimento: 04/03/2024") && page.contains("a 10/03/2024"));
        QString captions;
        // Keeps the last line of the page that holds the column captions, with blanks folded so
        // the captions compare as single-spaced words.
        for (const QString& line : page.split('\n'))
            if (line.contains("Tipificação") || line.contains("Matéria Prima")) captions = line.simplified();
        // A page with a line reading only Produção is a production page, with head captions; any
        // other page must show the raw-material captions, without Cabeças or the GRAXARIA
        // footnote.
        if (page.contains(QRegularExpression("^ *Produção *$", QRegularExpression::MultilineOption))) {
            sections.insert("Produção");
            EXPECT_EQ(captions, "Espécie Tipificação Macho Fêmea Total Peso Peso Médio %");
            EXPECT_TRUE(page.contains("Cabeças"));
        } else {
            for (const char* name : {"Reprocesso", "Reclassificação"})
                if (page.contains(QRegularExpression(QString("^ *%1 *$").arg(name), QRegularExpression::MultilineOption)))
                    sections.insert(name);
            EXPECT_EQ(captions, "Procedência Matéria Prima Caixas Peças Peso Peso Médio %");
            EXPECT_FALSE(page.contains("Cabeças"));
            EXPECT_FALSE(page.contains(footnote));
        }
    }
    // Each of the three sections appears on some page, and the footnote and "100 %" appear
    // somewhere in the whole text.
    EXPECT_EQ(sections, (std::set<QString>{"Produção", "Reprocesso", "Reclassificação"}));
    EXPECT_TRUE(text.contains(footnote));
    EXPECT_TRUE(text.contains("100 %"));
}

}  // namespace
}  // namespace offaltest
