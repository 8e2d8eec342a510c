/*
 * Generates a fictitious plant's production data for the accounting and yield reports. Plant
 * writes the master data first, then three days of leftover lots before the period, then each
 * seeded day: slaughter per line, offal and by-product orders built from that day's carcass
 * weights, and reprocessing campaigns. Every row goes through the TableWriters in Writers. Ids
 * comes from per-table counters, and a FIFO of leftover lots links earlier production to later
 * deboning and requisitions. seedDatabase validates the range and runs the Plant inside one BEGIN
 * IMMEDIATE transaction that is committed only after the Plant is destroyed.
 */
#include "erpdb/generator.h"

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string_view>

#include "master_data.h"
#include "rtl/exceptions.h"
#include "sample_rows.h"

namespace erpdb {
namespace {

using namespace sample;

// Used by lots(): for example, 100 kg gives lround(100 / 22) = 5 boxes of about 20 kg each.
constexpr double kPesoCaixa = 22.0;  // kg in a box of offal
// Leftover lots are written for the three days before the first seeded day, so takeLeftovers
// already finds earlier lots on day 0.
constexpr int kDiasSobraAnterior = 3;  // days of leftovers produced before the period

// Each TableWriter is bound to one table and its column list, and every insert passes its values
// in that column order.
struct Writers {
    explicit Writers(sqlite3* db)
        : usuarioEmpresa(db, "vorla.usuario_empresa", {"usuario", "codigo_empresa"}),
          empresa(db, "vorla_fis.empresa", {"codigo_empresa", "razao_social", "nome_fantasia"}),
          parametros(db, "vorla_pcp.parametros", {"codigo_empresa", "metodo_rendimento_ponderado"}),
          linha(db, "vorla_pcp.linha_producao", {"id_linha_producao", "descricao", "tipo_processo", "codigo_empresa"}),
          familia(db, "vorla_pcp.familia", {"id_familia", "descricao"}),
          grupo(db, "vorla_pcp.grupo",
                {"id_grupo", "codigo_grupo", "descricao", "tipo_grupo", "apuracao_rendimento", "rendimento_padrao",
                 "id_familia", "codigo_tipo_movimentacao"}),
          grupoMp(db, "vorla_pcp.grupo_materia_prima", {"sequencial_produto", "id_grupo"}),
          produto(db, "vorla_ven.produto",
                  {"sequencial_produto", "codigo_produto", "descricao", "id_grupo", "rendimento_padrao",
                   "rendimento_reprocesso", "codigo_material", "tipo_classificacao"}),
          especie(db, "vorla_pec.especie_gado", {"id_especie_gado", "descricao", "sexo", "sequencial_produto"}),
          tipificacao(db, "vorla_pec.tipificacao_gado", {"id_tipificacao_gado", "descricao", "graxaria"}),
          parametroLote(db, "vorla_pcp.parametro_lote",
                        {"id_parametro_lote", "descricao", "rendimento", "sobra_producao"}),
          almoxarifado(db, "vorla_mat.almoxarifado", {"codigo_almoxarifado", "descricao", "codigo_empresa"}),
          procedencia(db, "vorla_pcp.procedencia", {"id_procedencia", "descricao"}),
          qualidade(db, "vorla_pec.qualidade_carcaca", {"id_qualidade_carcaca", "descricao"}),
          entidade(db, "vorla_ven.entidade", {"id_entidade", "nome"}),
          propriedade(db, "vorla_pec.propriedade_rural", {"id_propriedade_rural", "descricao", "municipio"}),
          mae(db, "vorla_pcp.tabela_pcp_mae",
              {"id_tabela_pcp_mae", "descricao", "codigo_empresa", "id_linha_producao", "data_programacao"}),
          ordemCompra(db, "vorla_pec.ordem_compra_gado",
                      {"id_ordem_compra_gado", "id_entidade_proprietario", "id_propriedade_rural",
                       "id_linha_producao", "situacao", "data_compra"}),
          loteAbate(db, "vorla_pec.lote_abate", {"id_lote_abate", "id_ordem_compra_gado", "data"}),
          carcaca(db, "vorla_pec.carcaca_pesagem",
                  {"id_carcaca_pesagem", "id_lote_abate", "id_especie_gado", "id_tipificacao_gado", "sequencia",
                   "peso1", "peso2"}),
          tabelaPcp(db, "vorla_pcp.tabela_pcp",
                    {"id_tabela_pcp", "id_linha_producao", "id_familia", "id_tabela_pcp_mae", "codigo_empresa",
                     "data_programacao", "operacao", "origem"}),
          ordemProducao(db, "vorla_pcp.ordem_producao", {"id_ordem_producao", "id_tabela_pcp", "id_procedencia"}),
          lote(db, "vorla_pcp.lote_entrada",
               {"id_lote_entrada", "id_parametro_lote", "sequencial_produto", "id_linha_producao",
                "codigo_almoxarifado", "id_tabela_pcp", "data_producao", "quantidade", "peso", "producao",
                "cancelado", "data_cancelamento"}),
          condenacao(db, "vorla_pcp.movimento_condenacao",
                     {"id_movimento_condenacao", "sequencial_produto", "id_tabela_pcp", "data_movimento",
                      "quantidade", "peso"}),
          pesagemDesossa(db, "vorla_pec.pesagem_desossa",
                         {"id_pesagem_desossa", "sequencial_produto", "id_lote_entrada", "id_parametro_lote",
                          "id_ordem_producao", "id_qualidade_carcaca", "peso"}),
          requisicao(db, "vorla_ven.requisicao_produto",
                     {"id_requisicao_produto", "id_tabela_pcp", "data_requisicao"}),
          requisicaoItem(db, "vorla_ven.requisicao_produto_item", {"id_requisicao_produto", "id_lote_entrada"}),
          contaProduto(db, "vorla_ven.conta_corrente_produto",
                       {"conta_corrente_estoque", "id_tabela_pcp", "sequencial_produto",
                        "codigo_tipo_movimentacao"}),
          estoque(db, "vorla_mat.conta_corrente_estoque",
                  {"sequencial_material", "codigo_material", "codigo_empresa", "operacao", "quantidade",
                   "quantidade2", "data_saldo", "codigo_tipo_movimentacao"}) {}

    TableWriter usuarioEmpresa, empresa, parametros, linha, familia, grupo, grupoMp, produto, especie,
        tipificacao, parametroLote, almoxarifado, procedencia, qualidade, entidade, propriedade, mae,
        ordemCompra, loteAbate, carcaca, tabelaPcp, ordemProducao, lote, condenacao, pesagemDesossa, requisicao,
        requisicaoItem, contaProduto, estoque;

    // Maps each writer's table name to the number of rows it wrote.
    SeedSummary summary() const {
        SeedSummary s;
        for (const TableWriter* w :
             {&usuarioEmpresa, &empresa, &parametros, &linha, &familia, &grupo, &grupoMp, &produto, &especie,
              &tipificacao, &parametroLote, &almoxarifado, &procedencia, &qualidade, &entidade, &propriedade, &mae,
              &ordemCompra, &loteAbate, &carcaca, &tabelaPcp, &ordemProducao, &lote, &condenacao, &pesagemDesossa,
              &requisicao, &requisicaoItem, &contaProduto, &estoque})
            s[w->table()] = w->rows();
        return s;
    }
};

Value text(const char* s) { return std::string(s); }
// A zero id stands for "none" and becomes NULL; for example parentOrder returns 0 for lines
// without a parent order, and the order's tabela_pcp_mae is then NULL.
Value orNull(long long v) { return v ? Value(v) : Value(nullptr); }

class Plant {
public:
    // random_ is seeded from options.seed, and every draw below comes from it, in the order the
    // code makes them.
    Plant(sqlite3* db, const SeedOptions& options) : w_(db), options_(options), random_(options.seed) {}

    SeedSummary run() {
        writeMasterData();
        // floor drops any time of day, so every row of a day carries that day's midnight value.
        const double start = std::floor(options_.start.days);
        // Runs from three days before the start up to one day before it, in increasing date order,
        // so the leftover FIFO stays sorted by day.
        for (int d = kDiasSobraAnterior; d > 0; --d) leftoversBeforePeriod(start - d);
        for (int d = 0; d < options_.days; ++d) day(start + d, d);
        return w_.summary();
    }

private:
    struct LeftoverLot {
        long long id;
        long long produto;
        double dia;
    };

    void writeMasterData() {
        for (const auto& e : empresas()) {
            w_.empresa.insert({e.codigo, text(e.razaoSocial), nullptr});
            // A negative method writes no parameters row for that company.
            if (e.metodo >= 0) w_.parametros.insert({e.codigo, static_cast<long long>(e.metodo)});
            if (e.permitida) w_.usuarioEmpresa.insert({text("VORLA"), e.codigo});
        }
        // The second user is allowed on company 1 only.
        w_.usuarioEmpresa.insert({text("RELATORIO"), 1LL});
        for (const auto& l : linhas()) w_.linha.insert({l.id, text(l.descricao), text(l.tipoProcesso), l.empresa});
        w_.familia.insert({kFamiliaMiudos, text("MIUDOS")});
        w_.familia.insert({kFamiliaSubprodutos, text("SUBPRODUTOS")});
        w_.familia.insert({kFamiliaReprocesso, text("REPROCESSO")});
        for (const auto& g : grupos())
            w_.grupo.insert({g.id, g.codigo, text(g.descricao), text(g.tipo), text(g.apuracao), g.rendimentoPadrao,
                             g.familia, orNull(g.tipoMovimentacao)});
        for (const auto& gm : gruposMateriaPrima()) w_.grupoMp.insert({gm.produto, gm.grupo});
        for (const auto& p : produtos())
            w_.produto.insert({p.sequencial, text(p.codigo), text(p.descricao), orNull(p.grupo), p.rendimentoPadrao,
                               p.rendimentoReprocesso, orNull(p.material), text(p.classificacao)});
        for (const auto& e : especies()) w_.especie.insert({e.id, text(e.descricao), text(e.sexo), e.produto});
        for (const auto& t : tipificacoes())
            w_.tipificacao.insert({t.id, text(t.descricao), static_cast<long long>(t.graxaria)});
        w_.parametroLote.insert({kLoteProducao, text("PRODUCAO"), 1LL, 0LL});
        w_.parametroLote.insert({kLoteSobra, text("SOBRA DE PRODUCAO"), 1LL, 1LL});
        w_.parametroLote.insert({kLoteAmostra, text("AMOSTRA LABORATORIO"), 0LL, 0LL});
        w_.almoxarifado.insert({1LL, text("CAMARA DE MIUDOS"), 1LL});
        w_.almoxarifado.insert({2LL, text("GRAXARIA"), 1LL});
        w_.almoxarifado.insert({3LL, text("CAMARA REPROCESSO"), 1LL});
        w_.procedencia.insert({1LL, text("PRODUCAO PROPRIA")});
        w_.procedencia.insert({2LL, text("COMPRA DE TERCEIROS")});
        w_.qualidade.insert({1LL, text("PADRAO A")});
        w_.qualidade.insert({2LL, text("PADRAO B")});
        for (long long i = 1; i <= kPecuaristas; ++i) {
            w_.entidade.insert({i, "PECUARISTA " + std::to_string(i)});
            w_.propriedade.insert({i, "FAZENDA " + std::to_string(i), text("MUNICIPIO")});
        }
    }

    long long parentOrder(const Linha& linha, double dia, int index) {
        // One parent order a week for the slaughter line and the reprocessing line.
        if (linha.id != 1 && linha.id != 6) return 0;
        const int week = index / 7;
        const long long id = linha.id * 1000 + week + 1;
        if (index % 7 == 0)
            w_.mae.insert({id, "PROGRAMACAO SEMANA " + std::to_string(week + 1) + " - " + linha.descricao,
                           linha.empresa, linha.id, dia});
        return id;
    }

    long long order(const Linha& linha, long long familia, long long mae, double dia, const char* operacao,
                    const char* origem = "M") {
        const long long id = ++ids_.tabelaPcp;
        w_.tabelaPcp.insert({id, linha.id, familia, orNull(mae), linha.empresa, dia, text(operacao), text(origem)});
        return id;
    }

    long long productionOrder(long long tabelaPcp) {
        const long long id = ++ids_.ordemProducao;
        w_.ordemProducao.insert({id, tabelaPcp, static_cast<long long>(random_.chance(0.8) ? 1 : 2)});
        return id;
    }

    // One lot per box of the weight, drawn around the mean box weight.
    void lots(const Produto& p, long long linha, long long almox, long long tabelaPcp, double dia, double peso) {
        // At least one box is written, even for weights under half a box.
        const int caixas = std::max(1, static_cast<int>(std::lround(peso / kPesoCaixa)));
        for (int c = 0; c < caixas; ++c) {
            const double pesoCaixa = rounded((peso / caixas) * random_.between(0.95, 1.05), 3);
            // Products without a piece weight count one piece per box.
            const double pecas = p.pesoPeca > 0 ? std::max(1.0, std::round(pesoCaixa / p.pesoPeca)) : 1.0;
            long long kind = kLoteProducao;
            const double r = random_.uniform();
            // The single draw r chooses the lot kind: below 0.05 a leftover lot, 0.05 to 0.06 a
            // laboratory sample, and otherwise a production lot.
            if (r < 0.05) kind = kLoteSobra;
            else if (r < 0.06) kind = kLoteAmostra;
            // About 0.5% of lots are not marked as production.
            long long producao = random_.chance(0.005) ? 0 : 1;
            long long cancelado = 0;
            Value dataCancelamento = nullptr;
            const double rc = random_.uniform();
            if (rc < 0.01) {  // cancelled the same day: no longer counts
                cancelado = 1;
                dataCancelamento = dia + 0.75;
            } else if (rc < 0.015) {  // cancelled on a later day: still counts
                cancelado = 1;
                dataCancelamento = dia + kSeedDaysAfter + 0.4;
            }
            const long long id = ++ids_.lote;
            w_.lote.insert({id, kind, p.sequencial, linha, almox, tabelaPcp, dia, pecas, pesoCaixa, producao,
                            cancelado, dataCancelamento});
            // Only leftover lots that are produced and not cancelled join the FIFO, so a later day
            // can take them for deboning or requisitions.
            if (kind == kLoteSobra && producao == 1 && cancelado == 0) leftovers_.push_back({id, p.sequencial, dia});
        }
    }

    void leftoversBeforePeriod(double dia) {
        const Linha& linha = linhas()[0];
        const long long t = order(linha, kFamiliaMiudos, 0, dia, "P");
        for (const auto& p : produtos()) {
            // Products 1001 and 1002, and those whose only source is earlier leftovers, get four
            // 18–26 kg leftover lots each in storeroom 1.
            if (p.sequencial != 1001 && p.sequencial != 1002 && p.origem != Origem::SoSobraAnterior) continue;
            for (int i = 0; i < 4; ++i) {
                const long long id = ++ids_.lote;
                const double peso = rounded(random_.between(18.0, 26.0), 3);
                w_.lote.insert({id, kLoteSobra, p.sequencial, linha.id, 1LL, t, dia,
                                std::max(1.0, std::round(peso / p.pesoPeca)), peso, 1LL, 0LL, nullptr});
                leftovers_.push_back({id, p.sequencial, dia});
            }
        }
    }

    // Carcass weight that entered production, per raw material (the species'
    // product).
    using CarcassWeights = std::map<long long, double>;

    // Heads bought for a line on a day, in purchase orders of 30 to 60 heads.
    // Returns the carcass weight that entered production (situation 'CA' left
    // out), per raw material.
    CarcassWeights slaughter(const Linha& linha, double dia) {
        // For example, 200 heads a day on a line with a share of 0.5 gives 100 heads, split into
        // purchase orders of 30 to 60 heads until none remain.
        int heads = static_cast<int>(std::lround(options_.headsPerDay * linha.shareOfHeads));
        CarcassWeights weight;
        for (int lotIndex = 0; heads > 0; ++lotIndex) {
            const int lot = std::min(heads, random_.between(30, 60));
            heads -= lot;
            const long long oc = ++ids_.ordemCompra;
            // Purchase orders cancelled ('CA'): one a day on the main line, a few elsewhere.
            const bool cancelled = (linha.id == 1 && lotIndex == 1) || random_.chance(0.02);
            w_.ordemCompra.insert({oc, static_cast<long long>(random_.between(1, kPecuaristas)),
                                   static_cast<long long>(random_.between(1, kPecuaristas)), linha.id,
                                   text(cancelled ? "CA" : "AB"), dia - random_.between(2, kSeedDaysBefore)});
            const long long la = ++ids_.loteAbate;
            w_.loteAbate.insert({la, oc, dia});
            for (int h = 0; h < lot; ++h) {
                const Especie& e = pick(especies(), [](const Especie& x) { return x.share; });
                const Tipificacao& t = pick(tipificacoes(), [](const Tipificacao& x) { return x.share; });
                const double half = e.pesoMedio / 2;
                const double p1 = rounded(random_.around(half, half * 0.15), 1);
                const double p2 = rounded(p1 * random_.between(0.97, 1.03), 1);
                w_.carcaca.insert({++ids_.carcaca, la, e.id, t.id, static_cast<long long>(h + 1), p1, p2});
                // Carcasses of cancelled orders are still weighed and written, but their weight
                // does not enter production.
                if (!cancelled) weight[e.produto] += p1 + p2;
            }
        }
        return weight;
    }

    template <class T, class Share>
    const T& pick(const std::vector<T>& rows, Share share) {
        double r = random_.uniform();
        for (const auto& row : rows) {
            r -= share(row);
            if (r < 0) return row;
        }
        return rows.back();
    }

    static double total(const CarcassWeights& carcasses) {
        double all = 0;
        for (const auto& [produto, peso] : carcasses) all += peso;
        return all;
    }

    // A group's products come from the carcasses of the raw materials mapped
    // to the group (a heifer line gives no tripe), all carcasses when none is.
    static double carcassesOf(const CarcassWeights& carcasses, long long grupo) {
        double mapped = 0;
        bool anyMapped = false;
        for (const auto& gm : gruposMateriaPrima()) {
            if (gm.grupo != grupo) continue;
            anyMapped = true;
            if (auto it = carcasses.find(gm.produto); it != carcasses.end()) mapped += it->second;
        }
        // For example, a group mapped only to a tripe raw material on a heifer-only line gets 0
        // kg, while an unmapped group gets the whole carcass weight.
        return anyMapped ? mapped : total(carcasses);
    }

    void offalOrder(const Linha& linha, long long familia, long long mae, double dia, const CarcassWeights& carcasses) {
        const long long t = order(linha, familia, mae, dia, "P");
        // Offal goes to storeroom 1 and by-products to storeroom 2.
        const long long almox = familia == kFamiliaMiudos ? 1 : 2;
        for (const auto& p : produtos()) {
            const Grupo* g = groupOf(p);
            if (!g || g->familia != familia) continue;
            // For example, 10,000 kg of carcass at a 2.5% standard yield gives 250 kg, scaled by a
            // factor between 0.9 and 1.1.
            const double peso = carcassesOf(carcasses, g->id) * p.rendimentoPadrao / 100.0 * random_.between(0.9, 1.1);
            switch (p.origem) {
                // The product's origin decides whether the weight becomes boxed lots or stock
                // movements; other origins get no output here.
                case Origem::Lotes: lots(p, linha.id, almox, t, dia, peso); break;
                case Origem::Estoque: productAccount(p, linha.empresa, t, dia, peso); break;
                default: break;
            }
        }
        if (familia != kFamiliaMiudos) return;
        // Condemned livers and feet; a deboning of earlier leftovers and a
        // requisition of leftovers for the order.
        condemn(1001, t, dia, total(carcasses) * 0.0004);
        condemn(1011, t, dia, total(carcasses) * 0.0002);
        if (linha.empresa == 1) {
            // On company 1 each offal order gets a production order, a deboning of up to two older
            // leftover lots and a requisition of up to three more.
            const long long op = productionOrder(t);
            takeLeftovers(dia, 2, [&](const LeftoverLot& l) {
                w_.pesagemDesossa.insert({++ids_.pesagem, l.produto, l.id, kLoteSobra, op, 1LL,
                                          rounded(random_.between(18.0, 26.0), 3)});
            });
            const long long rq = ++ids_.requisicao;
            w_.requisicao.insert({rq, t, dia});
            takeLeftovers(dia, 3, [&](const LeftoverLot& l) { w_.requisicaoItem.insert({rq, l.id}); });
        }
    }

    template <class Use>
    void takeLeftovers(double dia, int count, Use use) {
        // Takes lots only from days before dia, stopping at the first lot of the same day or
        // later; leftovers of the current day wait for the next one.
        for (int i = 0; i < count && !leftovers_.empty() && leftovers_.front().dia < dia; ++i) {
            use(leftovers_.front());
            leftovers_.pop_front();
        }
    }

    void condemn(long long produto, long long t, double dia, double peso) {
        // One to three records share the weight. For example, 4 kg over two records gives about 2
        // kg each, scaled by 0.8–1.2, with one piece per 5 kg and at least one piece.
        const int registros = random_.between(1, 3);
        for (int r = 0; r < registros; ++r) {
            const double kg = rounded(peso / registros * random_.between(0.8, 1.2), 3);
            w_.condenacao.insert({++ids_.condenacao, produto, t, dia, std::max(1.0, std::round(kg / 5.0)), kg});
        }
    }

    // Stock entries of a product measured by movements: booked to the
    // order's product account, plus entries without an account (some of a
    // material shared by two products) and movements the report leaves out.
    void productAccount(const Produto& p, long long empresa, long long t, double dia, double peso) {
        // groupOf is dereferenced without a check, so products sent here must belong to a group.
        const Grupo* g = groupOf(p);
        const double pecas = std::max(1.0, std::round(peso / p.pesoPeca));
        const long long conta = ++ids_.estoque;
        // 85% of the weight is entered on the account that contaProduto ties to the order; the
        // stock counter also serves as that account's number.
        w_.estoque.insert({conta, p.material, empresa, text("E"), rounded(peso * 0.85, 3), pecas, dia,
                           g->tipoMovimentacao});
        w_.contaProduto.insert({conta, t, p.sequencial, g->tipoMovimentacao});
        if (p.sequencial == 1016) return;  // shares the material of 1006
        // An entry of 15% without an account, an exit ('S') of half the weight, and 5% under
        // movement type 99.
        w_.estoque.insert({++ids_.estoque, p.material, empresa, text("E"), rounded(peso * 0.15, 3),
                           std::max(1.0, std::round(pecas * 0.15)), dia, g->tipoMovimentacao});
        w_.estoque.insert({++ids_.estoque, p.material, empresa, text("S"), rounded(peso * 0.5, 3), pecas, dia,
                           g->tipoMovimentacao});
        w_.estoque.insert({++ids_.estoque, p.material, empresa, text("E"), rounded(peso * 0.05, 3), 1.0, dia, 99LL});
    }

    // Reprocessing ('R') and reclassification ('C') run as a campaign on the
    // first day of each calendar month seeded. Each raw material comes in one
    // combo, weighed once at deboning, and what comes out is its weight times
    // each product's reprocessing standard. The report's reprocessing input
    // counts a single weighing per raw material in its period: daily
    // weighings of the same raw material would show a month's output against
    // one of them, thousands of percent.
    struct Combo {
        long long linha;
        const char* operacao;
        long long produto;
        // For example, 200 heads a day at 0.30 kg gives a combo of about 60 kg, scaled by 0.9–1.1.
        double kgPorCabeca;  // combo weight per head slaughtered a day
        bool solto;          // loose trimmings: no input lot
    };
    static constexpr Combo kCombos[] = {
        {6, "R", kDianteiro, 0.30, false},
        {6, "C", kRecorte, 0.20, true},
        {3, "R", kPeito, 0.15, false},
    };

    void reprocessCampaign(const Linha& linha, long long mae, double dia) {
        for (const Combo& combo : kCombos)
            if (combo.linha == linha.id) reprocessOrder(linha, mae, dia, combo);
    }

    // The combo, from an input lot or loose, and on reprocessing a box from a
    // leftover lot, which the report leaves out of the raw material; then the
    // lots of what came out of the combo.
    void reprocessOrder(const Linha& linha, long long mae, double dia, const Combo& combo) {
        const long long t = order(linha, kFamiliaReprocesso, mae, dia, combo.operacao);
        const long long ordem = productionOrder(t);
        const double peso = rounded(options_.headsPerDay * combo.kgPorCabeca * random_.between(0.9, 1.1), 3);
        Value loteEntrada = nullptr;
        if (!combo.solto) {
            const long long id = ++ids_.lote;
            // The input lot is dated the day before, in storeroom 3, with no line or order, and
            // counts one piece per 25 kg.
            w_.lote.insert({id, kLoteProducao, combo.produto, nullptr, 3LL, nullptr, dia - 1,
                            std::max(1.0, std::round(peso / 25.0)), peso, 1LL, 0LL, nullptr});
            loteEntrada = id;
        }
        w_.pesagemDesossa.insert({++ids_.pesagem, combo.produto, loteEntrada, kLoteProducao, ordem,
                                  orNull(random_.between(0, 2)), peso});
        if (std::string_view(combo.operacao) == "R") {
            // Only reprocessing ('R') adds a 20–26 kg leftover box from the day before, weighed
            // under the same production order.
            const long long sobra = ++ids_.lote;
            const double pesoSobra = rounded(random_.between(20.0, 26.0), 3);
            w_.lote.insert({sobra, kLoteSobra, combo.produto, nullptr, 3LL, nullptr, dia - 1, 1.0, pesoSobra, 1LL,
                            0LL, nullptr});
            w_.pesagemDesossa.insert({++ids_.pesagem, combo.produto, sobra, kLoteProducao, ordem,
                                      orNull(random_.between(0, 2)), pesoSobra});
        }
        for (const auto& p : produtos())
            if (p.origem == Origem::Reprocesso)
                lots(p, linha.id, 3, t, dia, peso * p.rendimentoReprocesso / 100.0 * random_.between(0.97, 1.03));
    }

    void day(double dia, int index) {
        // The first seeded day always runs a campaign, so a period that starts mid-month still has
        // one.
        const bool campaignDay = index == 0 || rtl::decodeDateTime(rtl::DateTime(dia)).day == 1;
        for (const auto& linha : linhas()) {
            const long long mae = parentOrder(linha, dia, index);
            // Lines with no share of heads get an empty map, so their orders take no carcass
            // weight and carcassesOf returns 0 for them.
            const CarcassWeights carcasses = linha.shareOfHeads > 0 ? slaughter(linha, dia) : CarcassWeights{};
            if (linha.ordensMiudos) offalOrder(linha, kFamiliaMiudos, mae, dia, carcasses);
            if (linha.ordensSubprodutos) offalOrder(linha, kFamiliaSubprodutos, mae, dia, carcasses);
            if (linha.ordensReprocesso && campaignDay) reprocessCampaign(linha, mae, dia);
        }
        // An order of another origin on the slaughter line: never reported.
        const long long other = order(linhas()[0], kFamiliaMiudos, 0, dia, "P", "A");
        lots(produtos()[3], 1, 1, other, dia, 50.0);
    }

    // Returns null when no group has the product's id, which includes products without a group.
    static const Grupo* groupOf(const Produto& p) {
        for (const auto& g : grupos())
            if (g.id == p.grupo) return &g;
        return nullptr;
    }

    static constexpr int kPecuaristas = 40;

    // One counter per table. Each is pre-incremented, so ids start at 1 and rise in insertion
    // order.
    struct Ids {
        long long tabelaPcp = 0, ordemProducao = 0, lote = 0, ordemCompra = 0, loteAbate = 0, carcaca = 0,
                  condenacao = 0, pesagem = 0, requisicao = 0, estoque = 0;
    };

    Writers w_;
    SeedOptions options_;
    Random random_;
    Ids ids_;
    // A FIFO in day order: lots are appended day by day and taken from the front.
    std::deque<LeftoverLot> leftovers_;
};

class Transaction {
public:
    // IMMEDIATE takes the write lock at once, and a failing BEGIN throws before any row is
    // written.
    explicit Transaction(sqlite3* db) : db_(db) { exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        // Rolls back when commit was not reached, whether through an exception or a failed COMMIT,
        // since done_ is set only after COMMIT succeeds.
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        exec("COMMIT");
        done_ = true;
    }

private:
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw rtl::Exception(std::string(sql) + ": " + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    bool done_ = false;
};

}  // namespace

// The first day must leave kSeedDaysBefore days before it for purchase dates, and the last day
// must leave kSeedDaysAfter days after it for later cancellation dates.
rtl::DateTime earliestSeedStart() { return rtl::DateTime(rtl::encodeDate(1, 1, 1).days + kSeedDaysBefore); }
rtl::DateTime latestSeedDay() { return rtl::DateTime(rtl::encodeDate(9999, 12, 31).days - kSeedDaysAfter); }

SeedSummary seedDatabase(sqlite3* db, const SeedOptions& options) {
    if (options.days < 1 || options.headsPerDay < 1) throw rtl::Exception("Days and heads per day must be positive");
    const double first = std::floor(options.start.days);
    // first + days - 1 is the last seeded day; for example, 30 days from day N end on day N + 29.
    if (first < earliestSeedStart().days || first + options.days - 1 > latestSeedDay().days)
        throw rtl::Exception("The days seeded must lie between 0001-01-11 and 9999-12-29");
    Transaction tx(db);
    SeedSummary summary;
    {
        Plant plant(db, options);  // statements finalized before the commit
        summary = plant.run();
    }
    tx.commit();
    return summary;
}

}  // namespace erpdb
