/*
 * Keeps the report's tables as one-line specs and turns each into Oracle DDL; test fixtures run
 * reportSchema's texts in SetUp before inserting any row, so every query finds every table it
 * reads, empty unless the test fills it. createTable parses a spec by splitting once on the colon
 * and then on commas, and reportSchema appends the staging table that chosen lines are written to.
 */
#pragma once
// The objects the report's texts read, with the columns they use, as compact
// descriptions ("schema.table: column [TYPE], ..."; NUMBER when no type is
// given) and their CREATE TABLE texts in Oracle syntax.
#include <sstream>
#include <string>
#include <vector>

namespace report_texts {

// The report's objects with the columns its texts use (empty tables).
inline const char* const kObjects[] = {
    "vorla.empresas_permitidas: codigo_empresa",
    "vorla.vorla_session: name VARCHAR2(100), c_value VARCHAR2(4000), n_value",
    "vorla_fis.empresa: codigo_empresa, razao_social VARCHAR2(60)",
    "vorla_fis.inconsistencia_contabilizacao: codigo_empresa, data DATE, chave, especie VARCHAR2(20), "
    "documento VARCHAR2(20), descricao_erro VARCHAR2(4000)",
    "vorla_pcp.parametros: codigo_empresa, metodo_rendimento_ponderado",
    "vorla_pcp.linha_producao: id_linha_producao, descricao VARCHAR2(60), tipo_processo CHAR(1), codigo_empresa",
    "vorla_pcp.tabela_pcp: id_tabela_pcp, id_linha_producao, id_familia, id_tabela_pcp_mae, data_programacao DATE, "
    "operacao CHAR(1), origem CHAR(1)",
    "vorla_pcp.tabela_pcp_mae: id_tabela_pcp_mae, descricao VARCHAR2(60), codigo_empresa, data_programacao DATE, "
    "id_linha_producao",
    "vorla_pcp.ordem_producao: id_ordem_producao, id_tabela_pcp, id_procedencia",
    "vorla_pcp.procedencia: id_procedencia, descricao VARCHAR2(60)",
    "vorla_pcp.lote_entrada: id_lote_entrada, id_parametro_lote, sequencial_produto, id_linha_producao, "
    "codigo_almoxarifado, id_tabela_pcp, data_producao DATE, quantidade, peso, producao, cancelado, "
    "data_cancelamento DATE",
    "vorla_pcp.parametro_lote: id_parametro_lote, rendimento, sobra_producao",
    "vorla_pcp.movimento_condenacao: sequencial_produto, id_tabela_pcp, data_movimento DATE, quantidade, peso",
    "vorla_pcp.familia: id_familia",
    "vorla_pcp.grupo: id_grupo, codigo_grupo, descricao VARCHAR2(60), tipo_grupo CHAR(1), apuracao_rendimento CHAR(1), "
    "rendimento_padrao, id_familia, codigo_tipo_movimentacao, sequencial_produto",
    "vorla_pcp.grupo_materia_prima: sequencial_produto, id_grupo",
    "vorla_pec.carcaca_pesagem: id_carcaca_pesagem, id_especie_gado, id_lote_abate, id_tipificacao_gado, peso1, peso2",
    "vorla_pec.tipificacao_gado: id_tipificacao_gado, descricao VARCHAR2(60), graxaria",
    "vorla_pec.especie_gado: id_especie_gado, descricao VARCHAR2(60), sexo CHAR(1), sequencial_produto",
    "vorla_pec.lote_abate: id_lote_abate, id_ordem_compra_gado, data DATE",
    "vorla_pec.ordem_compra_gado: id_ordem_compra_gado, id_entidade_proprietario, id_propriedade_rural, "
    "id_linha_producao, situacao VARCHAR2(2)",
    "vorla_pec.propriedade_rural: id_propriedade_rural",
    "vorla_pec.pesagem_desossa: sequencial_produto, id_lote_entrada, id_parametro_lote, id_ordem_producao, "
    "id_qualidade_carcaca, peso",
    "vorla_pec.qualidade_carcaca: id_qualidade_carcaca",
    "vorla_ven.entidade: id_entidade",
    "vorla_ven.produto: sequencial_produto, codigo_produto VARCHAR2(20), descricao VARCHAR2(60), id_grupo, rendimento_padrao, "
    "rendimento_reprocesso, codigo_material, tipo_classificacao VARCHAR2(3)",
    "vorla_ven.requisicao_produto: id_requisicao_produto, id_tabela_pcp",
    "vorla_ven.requisicao_produto_item: id_requisicao_produto, id_lote_entrada",
    "vorla_ven.conta_corrente_produto: conta_corrente_estoque, id_tabela_pcp, sequencial_produto, "
    "codigo_tipo_movimentacao",
    "vorla_mat.almoxarifado: codigo_almoxarifado",
    "vorla_mat.v_conta_corrente_estoque: codigo_material, codigo_empresa, operacao CHAR(1), sequencial_material, "
    "quantidade, quantidade2, data_saldo DATE, codigo_tipo_movimentacao",
};

// "name: col [TYPE], ..." -> CREATE TABLE, NUMBER where no type is given.
inline std::string createTable(const std::string& spec) {
    // With no colon, find gives npos, so the whole spec becomes both the table name and its single
    // column: "foo" gives "CREATE TABLE foo (foo NUMBER)".
    size_t colon = spec.find(':');
    std::string ddl = "CREATE TABLE " + spec.substr(0, colon) + " (";
    std::stringstream cols(spec.substr(colon + 1));
    std::string col;
    bool first = true;
    // Columns split on every comma, so a type with a comma inside its parentheses would be split
    // apart; no spec here has one.
    while (std::getline(cols, col, ',')) {
        // Leading spaces are stripped; a piece of only spaces becomes empty, and an empty piece
        // then gets just " NUMBER".
        col.erase(0, col.find_first_not_of(' '));
        // A bare name, with no space and no parenthesis, gets NUMBER: "peso1" becomes "peso1
        // NUMBER", while "data DATE" and "razao_social VARCHAR2(60)" stay as written.
        if (col.find(' ') == std::string::npos && col.find('(') == std::string::npos) col += " NUMBER";
        // For "vorla_pcp.procedencia: id_procedencia, descricao VARCHAR2(60)" the result is
        // "CREATE TABLE vorla_pcp.procedencia (id_procedencia NUMBER, descricao VARCHAR2(60))".
        ddl += (first ? "" : ", ") + col;
        first = false;
    }
    return ddl + ")";
}

// Every object the report reads, with the session-private staging table.
inline std::vector<std::string> reportSchema() {
    std::vector<std::string> ddl;
    // One CREATE TABLE per spec, in kObjects order.
    for (const char* spec : kObjects) ddl.push_back(createTable(spec));
    // A global temporary table shows each session only its own rows, and ON COMMIT PRESERVE ROWS
    // keeps them across commits, so rows staged under a key stay until deleted by key or the
    // session ends.
    ddl.push_back("CREATE GLOBAL TEMPORARY TABLE vorla.clausula_in (chave NUMBER(10) NOT NULL, numero NUMBER, "
                  "caracter VARCHAR2(4000), data DATE) ON COMMIT PRESERVE ROWS");
    return ddl;
}

}  // namespace report_texts
