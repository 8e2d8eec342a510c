/*
 * Holds the sample's fixed reference tables. Each is a function-local static vector, built on
 * first call and then returned by const reference. Rows refer to one another by id: lines to
 * companies, products to groups, species to products, and raw-material pairs link products to
 * groups. An id changed in one table must change wherever it is used.
 */
#include "master_data.h"

namespace erpdb::sample {

const std::vector<Empresa>& empresas() {
    static const std::vector<Empresa> rows{
        {1, "FRIGORIFICO VALE DO BOI LTDA", 0, true},
        {2, "Frigorífico São João S.A.", 1, true},
        {3, "CURTUME E GRAXARIA NORTE LTDA", -1, true},
        {4, "FRIGORIFICO SERRA AZUL LTDA", 0, false},
    };
    return rows;
}

const std::vector<Linha>& linhas() {
    static const std::vector<Linha> rows{
        {1, "ABATE E MIUDOS BOVINOS", "M", 1, 0.60, true, true, false},
        {2, "MIUDOS 2o TURNO", "M", 1, 0.15, true, true, false},
        {3, "DESOSSA", "D", 1, 0.05, false, false, true},
        {4, "ABATE FILIAL", "M", 2, 0.15, true, false, false},
        {5, "ABATE SERRA AZUL", "M", 4, 0.05, true, false, false},
        {6, "REPROCESSO", "M", 1, 0.0, false, false, true},
    };
    return rows;
}

const std::vector<Grupo>& grupos() {
    // A child's code has its parent's code as its integer part (2.002 sits under 2.0), and every
    // parent has standard yield 0. Rows are not in parent-first order: 4.001 comes before 4.0.
    // Only the two 'M' groups carry a movement type.
    static const std::vector<Grupo> rows{
        {1, 1.0, "MIUDOS VERMELHOS", "P", "P", 0, kFamiliaMiudos, 0},
        {2, 1.001, "FIGADO", "P", "P", 1.5, kFamiliaMiudos, 0},
        {3, 1.002, "CORACAO, LINGUA E RABO", "P", "P", 1.1, kFamiliaMiudos, 0},
        {4, 2.0, "MIUDOS BRANCOS", "P", "P", 0, kFamiliaMiudos, 0},
        {5, 2.001, "BUCHO E MOCOTO", "P", "P", 2.5, kFamiliaMiudos, 0},
        {6, 2.002, "TRIPAS", "P", "M", 1.4, kFamiliaMiudos, 51},
        {7, 3.0, "SUBPRODUTOS", "S", "P", 0, kFamiliaSubprodutos, 0},
        {8, 3.001, "SEBO E FARINHA", "S", "P", 5.5, kFamiliaSubprodutos, 0},
        {9, 3.002, "COURO", "S", "M", 7.5, kFamiliaSubprodutos, 52},
        {10, 9.001, "OSSOS (RENDIMENTO PADRAO)", "S", "R", 12.5, kFamiliaMiudos, 0},
        {11, 9.002, "PERDAS (RENDIMENTO COMPLEMENTAR)", "S", "D", 0, kFamiliaMiudos, 0},
        {12, 4.001, "CORTES DE REPROCESSO", "P", "P", 95, kFamiliaReprocesso, 0},
        {13, 4.0, "REPROCESSO", "P", "P", 0, kFamiliaReprocesso, 0},
        {14, 9.0, "RENDIMENTOS DE REFERENCIA", "S", "P", 0, kFamiliaMiudos, 0},
    };
    return rows;
}

const std::vector<Produto>& produtos() {
    // Products 1006 and 1016 share material 5006. Only the two reprocessing products fill
    // rendimentoReprocesso (92 + 6 = 98). Species products and deboning inputs are raw material,
    // with no yield and no piece weight.
    static const std::vector<Produto> rows{
        {100, "100", "BOI GORDO", 0, 0, 0, 0, "MPR", Origem::MateriaPrima, 0},
        {101, "101", "VACA GORDA", 0, 0, 0, 0, "MPR", Origem::MateriaPrima, 0},
        {102, "102", "NOVILHA", 0, 0, 0, 0, "MPR", Origem::MateriaPrima, 0},
        {1001, "10010", "FIGADO BOVINO", 2, 1.45, 0, 5001, "MIU", Origem::Lotes, 5.5},
        {1015, "10015", "FIGADO BOVINO CONGELADO", 2, 0.10, 0, 5015, "MIU", Origem::Lotes, 5.5},
        {1002, "10020", "CORACAO BOVINO", 3, 0.42, 0, 5002, "MIU", Origem::Lotes, 2.0},
        {1003, "10030", "LINGUA BOVINA", 3, 0.35, 0, 5003, "MIU", Origem::Lotes, 1.6},
        {1004, "10040", "RABO BOVINO", 3, 0.25, 0, 5004, "MIU", Origem::Lotes, 1.2},
        {1012, "10120", "MIOLO BOVINO", 3, 0.10, 0, 5012, "MIU", Origem::SoSobraAnterior, 0.4},
        {1005, "10050", "BUCHO BOVINO", 5, 1.90, 0, 5005, "MIU", Origem::Lotes, 9.0},
        {1011, "10110", "MOCOTO BOVINO", 5, 0.60, 0, 5011, "MIU", Origem::SoCondenacao, 1.0},
        {1006, "10060", "TRIPA GROSSA", 6, 0.80, 0, 5006, "MIU", Origem::Estoque, 3.0},
        {1016, "10160", "TRIPA GROSSA SALGADA", 6, 0.80, 0, 5006, "MIU", Origem::Estoque, 3.0},
        {1007, "10070", "TRIPA FINA", 6, 0.60, 0, 5007, "MIU", Origem::Estoque, 2.0},
        {1008, "10080", "SEBO INDUSTRIAL", 8, 3.50, 0, 5008, "SUB", Origem::Lotes, 25.0},
        {1009, "10090", "FARINHA DE CARNE E OSSOS", 8, 2.00, 0, 5009, "SUB", Origem::Lotes, 25.0},
        {1010, "10100", "COURO VERDE", 9, 7.50, 0, 5010, "SUB", Origem::Estoque, 30.0},
        {1013, "10130", "CARNE INDUSTRIAL", 12, 0, 92.0, 5013, "CAR", Origem::Reprocesso, 0},
        {1014, "10140", "APARA DE REPROCESSO", 12, 0, 6.0, 5014, "CAR", Origem::Reprocesso, 0},
        {2001, "20010", "DIANTEIRO BOVINO", 12, 0, 0, 6001, "MPR", Origem::MateriaPrima, 0},
        {2002, "20020", "RECORTE BOVINO", 12, 0, 0, 6002, "MPR", Origem::MateriaPrima, 0},
        {2003, "20030", "PEITO BOVINO", 0, 0, 0, 6003, "MPR", Origem::MateriaPrima, 0},
    };
    return rows;
}

const std::vector<Especie>& especies() {
    // Shares add up to 1.00 (0.50 + 0.30 + 0.15 + 0.05), and both male species point at product
    // 100.
    static const std::vector<Especie> rows{
        {1, "BOI", "M", 100, 0.50, 270},
        {2, "VACA", "F", 101, 0.30, 230},
        {3, "NOVILHA", "F", 102, 0.15, 210},
        {4, "TOURO", "M", 100, 0.05, 310},
    };
    return rows;
}

const std::vector<Tipificacao>& tipificacoes() {
    // Shares add up to 1.00, and only the third row has graxaria 1.
    static const std::vector<Tipificacao> rows{
        {1, "NORMAL", 0, 0.90},
        {2, "CARNE ESCURA (DFD)", 0, 0.08},
        {3, "CONDENADO - GRAXARIA", 1, 0.02},
    };
    return rows;
}

const std::vector<GrupoMateriaPrima>& gruposMateriaPrima() {
    // Product 100 feeds eight groups, 101 the first six of those, and 102 only groups 2 and 3.
    // Product 100 alone also feeds standard group 10 and complementary group 11.
    static const std::vector<GrupoMateriaPrima> rows{
        {100, 2}, {100, 3}, {100, 5}, {100, 6}, {100, 8}, {100, 9}, {100, 10}, {100, 11},
        {101, 2}, {101, 3}, {101, 5}, {101, 6}, {101, 8}, {101, 9},
        {102, 2}, {102, 3},
    };
    return rows;
}

}  // namespace erpdb::sample
