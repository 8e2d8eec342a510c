#pragma once
// The fixed part of the sample plant: companies, lines, groups, products,
// species and the other reference rows, with the figures the daily
// production is drawn from.
#include <vector>

namespace erpdb::sample {

struct Empresa {
    long long codigo;
    const char* razaoSocial;
    int metodo;            // METODO_RENDIMENTO_PONDERADO; -1: no parameters row
    bool permitida;        // listed for the default database user
};

struct Linha {
    long long id;
    const char* descricao;
    const char* tipoProcesso;
    long long empresa;
    double shareOfHeads;   // share of the plant's daily heads bought for this line
    bool ordensMiudos;     // daily production orders of offal ('P', family 1)
    bool ordensSubprodutos;  // daily production orders of by-products ('P', family 2)
    bool ordensReprocesso;   // monthly reprocessing campaign orders (family 3)
};

struct Grupo {
    long long id;
    double codigo;         // integer part: the parent group's code
    const char* descricao;
    const char* tipo;      // 'P' product, 'S' by-product
    const char* apuracao;  // 'P' lots, 'M' stock movements, 'R' standard, 'D' complementary
    double rendimentoPadrao;
    long long familia;
    long long tipoMovimentacao;  // 0: none
};

// How a product is made in the sample.
enum class Origem {
    Lotes,           // lots of the daily production orders
    SoCondenacao,    // only condemnations in the period
    SoSobraAnterior, // only leftovers produced before the period and used in it
    Estoque,         // stock movements of the product current account
    Reprocesso,      // lots of reprocessing orders
    MateriaPrima,    // raw material (species product or deboning input)
};

struct Produto {
    long long sequencial;
    const char* codigo;
    const char* descricao;
    long long grupo;             // 0: none
    double rendimentoPadrao;     // percent of the carcass weight
    double rendimentoReprocesso;
    long long material;          // 0: none
    const char* classificacao;
    Origem origem;
    double pesoPeca;             // kg per piece
};

struct Especie {
    long long id;
    const char* descricao;
    const char* sexo;
    long long produto;
    double share;
    double pesoMedio;  // kg of the whole carcass
};

struct Tipificacao {
    long long id;
    const char* descricao;
    int graxaria;
    double share;
};

const std::vector<Empresa>& empresas();
const std::vector<Linha>& linhas();
const std::vector<Grupo>& grupos();
const std::vector<Produto>& produtos();
const std::vector<Especie>& especies();
const std::vector<Tipificacao>& tipificacoes();

// Raw-material products (species products) and the groups they feed.
struct GrupoMateriaPrima {
    long long produto;
    long long grupo;
};
const std::vector<GrupoMateriaPrima>& gruposMateriaPrima();

// Lot kinds.
inline constexpr long long kLoteProducao = 1, kLoteSobra = 2, kLoteAmostra = 3;
// Families.
inline constexpr long long kFamiliaMiudos = 1, kFamiliaSubprodutos = 2, kFamiliaReprocesso = 3;
// Deboning raw materials: reprocessed, reclassified, and reprocessed on the
// deboning line (whose orders the report leaves out).
inline constexpr long long kDianteiro = 2001, kRecorte = 2002, kPeito = 2003;

}  // namespace erpdb::sample
