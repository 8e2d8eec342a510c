// A parent group with three groups, on a small plant built here: one day of
// slaughter (four carcasses feeding every group) and the offal lots of one
// production order. Each group prints one low line without the grey shade,
// and the parent group one shaded line; every figure is worked out below from
// the rows inserted, with the report's rules, not read back from the query.
#include <QColor>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "erpdb/database_file.h"
#include "report_form_fixture.h"
#include "rtl/c_number.h"

namespace offaltest {
namespace {

// A number in the form SQL texts hold it.
std::string sqlNumber(double v) { return rtl::cNumberText(v, std::chars_format::general, 15); }

struct Lot {
    double pieces, kg;
};
struct Product {
    int key;
    const char* code;
    const char* name;
    int group;            // id_grupo
    double standardYield;  // the product's "Meta", in percent
    std::vector<Lot> lots;
};
struct Group {
    int id;
    const char* code;
    const char* name;
};

const Group kGroups[] = {{1, "1.01", "VERMELHOS"}, {2, "1.02", "BRANCOS"}, {3, "1.03", "TRIPAS"}};
const char* const kParentName = "MIUDOS";
const double kCarcassKg[] = {200, 250, 300, 250};  // peso1 + peso2 of each carcass, split in halves below
const Product kProducts[] = {
    {400, "4001", "CORACAO", 1, 2.0, {{10, 20}, {5, 12}}},
    {401, "4002", "FIGADO", 1, 5.0, {{8, 40}}},
    {402, "4003", "BUCHO", 2, 4.0, {{6, 30}}},
    {403, "4004", "TRIPA", 3, 1.0, {{4, 9}, {3, 6}}},
};

// One group's or the parent's line: the thirteen sums and the value beside.
struct Totals {
    std::map<std::string, double> sums;
    double boxes = 0;
};

class ThreeGroups : public ReportFormTest {
protected:
    void buildDatabase(const std::string& path) override { erpdb::createSchema(*erpdb::openDatabase(path, true)); }

    void SetUp() override {
        ReportFormTest::SetUp();
        for (const char* row : {
                 "vorla.usuario_empresa VALUES ('VORLA', 1)",
                 "vorla_fis.empresa VALUES (1, 'FRIGORIFICO TRES GRUPOS', NULL, NULL)",
                 "vorla_pcp.parametros VALUES (1, 0)",
                 "vorla_pcp.linha_producao VALUES (10, 'ABATE', 'M', 1)",
                 "vorla_ven.entidade VALUES (1, 'PRODUTOR')",
                 "vorla_pec.propriedade_rural VALUES (1, 'FAZENDA', NULL)",
                 "vorla_pec.tipificacao_gado VALUES (1, 'NORMAL', 0)",
                 "vorla_pec.especie_gado VALUES (1, 'BOVINO', 'M', 100)",
                 "vorla_pec.ordem_compra_gado VALUES (1, 1, 1, 10, 'OK', NULL)",
                 "vorla_pec.lote_abate VALUES (1, 1, TO_DATE('05/03/2024', 'DD/MM/YYYY'))",
                 "vorla_pcp.familia VALUES (1, NULL)",
                 "vorla_pcp.grupo VALUES (9, 1, 'MIUDOS', 'P', 'X', 0, NULL, NULL, NULL)",
                 "vorla_pcp.tabela_pcp VALUES (800, 10, 1, NULL, 1, TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'P', 'M')",
                 "vorla_mat.almoxarifado VALUES (1, NULL, 1)",
                 "vorla_pcp.parametro_lote VALUES (1, 'PRODUCAO', 1, 0)",
             })
            hostExec(std::string("INSERT INTO ") + row);
        int carcass = 0;
        for (double kg : kCarcassKg) {
            ++carcass;
            hostExec("INSERT INTO vorla_pec.carcaca_pesagem VALUES (" + std::to_string(carcass) + ", 1, 1, 1, " +
                     std::to_string(carcass) + ", " + sqlNumber(kg / 2) + ", " + sqlNumber(kg / 2) + ")");
        }
        for (const Group& g : kGroups) {
            hostExec("INSERT INTO vorla_pcp.grupo VALUES (" + std::to_string(g.id) + ", " + g.code + ", '" + g.name +
                     "', 'P', 'P', 0, 1, NULL, NULL)");
            hostExec("INSERT INTO vorla_pcp.grupo_materia_prima VALUES (100, " + std::to_string(g.id) + ")");
        }
        int lot = 0;
        for (const Product& p : kProducts) {
            hostExec("INSERT INTO vorla_ven.produto VALUES (" + std::to_string(p.key) + ", '" + p.code + "', '" +
                     p.name + "', " + std::to_string(p.group) + ", " + sqlNumber(p.standardYield) + ", 0, " +
                     std::to_string(p.key) + ", 'MIU')");
            for (const Lot& l : p.lots)
                hostExec("INSERT INTO vorla_pcp.lote_entrada VALUES (" + std::to_string(++lot) + ", 1, " +
                         std::to_string(p.key) + ", 10, 1, 800, TO_DATE('05/03/2024', 'DD/MM/YYYY'), " +
                         sqlNumber(l.pieces) + ", " + sqlNumber(l.kg) + ", 1, 0, NULL)");
        }
        showForm();
        setPeriod(4, 10);
    }

    static double round3(double v) { return std::round(v * 1000) / 1000; }

    // The figures of the products of `groups`, summed as the report sums them.
    // Input: every carcass feeds every group, so each group's input weight is
    // all the carcass weight. Method 0: a product's weighted yield is its
    // standard yield times its share of its group's weight. The variation in
    // kilograms applies the variation to the whole raw-material weight.
    static Totals expectedTotals(const std::vector<int>& groups) {
        double input = 0;
        for (double kg : kCarcassKg) input += kg;
        std::map<int, double> groupKg;
        for (const Product& p : kProducts)
            for (const Lot& l : p.lots) groupKg[p.group] += l.kg;
        Totals t;
        for (const Product& p : kProducts) {
            if (std::find(groups.begin(), groups.end(), p.group) == groups.end()) continue;
            double pieces = 0, kg = 0;
            for (const Lot& l : p.lots) pieces += l.pieces, kg += l.kg;
            const double yield = round3(kg / input * 100);
            const double weighted = p.standardYield * kg / groupKg[p.group];
            const double variation = round3(yield - weighted);
            for (const auto& [field, value] :
                 std::initializer_list<std::pair<const char*, double>>{
                     {"CAIXAS_PRODUZIDAS", double(p.lots.size())}, {"PECAS_PRODUZIDAS", pieces},
                     {"PESO_PRODUZIDAS", kg}, {"PECAS", pieces}, {"PESO", kg}, {"PECAS_CONDENACAO", 0},
                     {"PESO_CONDENACAO", 0}, {"PECAS_PROD_COND", pieces}, {"PESO_PROD_COND", kg},
                     {"RENDIMENTO", yield}, {"RENDIMENTO_PONDERADO_PRODUTO", weighted},
                     {"VARIACAO_PRODUTO_PERCENTUAL", variation}, {"VARIACAO_PRODUTO_KG", variation / 100 * input}})
                t.sums[field] += value;
            t.boxes += double(p.lots.size());
        }
        return t;
    }

    static void expectLine(const std::vector<PlacedText>& line, const Totals& expected) {
        for (const Column& c : kSums)
            EXPECT_EQ(textAt(line, c.x).toStdString(), fmt(expected.sums.at(c.field), c.format)) << c.field;
    }

    // Grey boxes (#F0F0F0) at x 0.8 of the product table: one per shaded line.
    static std::vector<double> greyBoxHeights(const report::Document& doc) {
        std::vector<double> heights;
        for (const report::Page& page : doc.pages)
            for (const report::DrawItem& item : page.items)
                if (const auto* rect = std::get_if<report::RectItem>(&item))
                    if (rect->fill == QColor("#F0F0F0") && std::fabs(rect->box.x / 1000.0 - 12.7 - 0.8) < 0.1)
                        heights.push_back(rect->box.height / 1000.0);
        return heights;
    }
};

TEST_F(ThreeGroups, ThreeLowGroupLinesAndOneShadedParentLine) {
    const report::Document doc = visualiza();
    ASSERT_FALSE(doc.pages.empty()) << lastMessage().toStdString();
    const double carcasses = std::size(kCarcassKg);

    for (const Group& g : kGroups) {
        SCOPED_TRACE(g.name);
        const auto lines = linesWith(doc, 11.4, g.name);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(textAt(lines[0], 0.8), QString(g.code).replace('.', ','));
        const Totals t = expectedTotals({g.id});
        expectLine(lines[0], t);
        const double kg = t.sums.at("PESO"), pieces = t.sums.at("PECAS");
        EXPECT_EQ(textAt(lines[0], 74.1).toStdString(), fmt(round3(kg / t.boxes), Fmt::Kg));
        EXPECT_EQ(textAt(lines[0], 83.9).toStdString(), fmt(round3(kg / pieces), Fmt::Kg));
        EXPECT_EQ(textAt(lines[0], 201.3).toStdString(), fmt(round3(kg / carcasses), Fmt::Kg));
    }

    const auto parent = linesWith(doc, 10.1, kParentName);
    ASSERT_EQ(parent.size(), 1u);
    EXPECT_EQ(textAt(parent[0], 1.3), "1");
    const Totals all = expectedTotals({1, 2, 3});
    expectLine(parent[0], all);
    EXPECT_EQ(textAt(parent[0], 201.3).toStdString(), fmt(round3(all.sums.at("PESO") / carcasses), Fmt::Kg));

    // Only the parent line is shaded, at the footer's design height: the
    // group lines of a parent with several groups go without.
    const std::vector<double> shaded = greyBoxHeights(doc);
    ASSERT_EQ(shaded.size(), 1u);
    EXPECT_NEAR(shaded[0], 4.0, 0.05);

    // One kind only: no kind line; the overall line repeats the parent's sums.
    EXPECT_TRUE(linesWith(doc, 15.3, "Total Rendimento:").empty());
    const auto overall = linesWith(doc, 15.3, "Total:");
    ASSERT_EQ(overall.size(), 1u);
    expectLine(overall[0], all);
}

}  // namespace
}  // namespace offaltest
