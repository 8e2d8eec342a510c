/*
 * Gathers every SQL text the module sends into named records, each with the bind-parameter names
 * it is expected to use. Fixed texts are constants. Texts that depend on an argument are built by
 * helper functions: the role password, the field lookup, the CLAUSULA_IN insert and the lookup
 * wrapper. The report form's four texts are copied from yield_offal::queries once, when the
 * program starts. allTexts fills every helper with fixed sample arguments and returns the whole
 * list, so a test can translate, check and run each text in turn.
 */
#pragma once
// Every SQL text the module sends, with the parameters each one binds. The
// report form's texts come from the library that sends them
// (offal_yield_queries); the others are written here as the module builds them.
//
// Texts stored as lists of lines are joined with "\n" here.
#include <string>
#include <vector>

#include "rtl/datetime.h"
#include "yield_offal/query_texts.h"

namespace report_texts {

// One entry per text. The name labels test failures. The param names are written without the
// colon, and the test compares them upper-cased and as a set, so their case and order do not
// matter.
struct QueryText {
    std::string name;
    std::string text;
    std::vector<std::string> params;  // names as the module binds them
};

// Appends "\n" after every part, the last one included, so the result always ends with a newline
// and an empty list gives "". For example, lines({"a", "b"}) returns "a\nb\n".
inline std::string lines(std::initializer_list<const char*> parts) {
    std::string out;
    for (const char* p : parts) {
        out += p;
        out += "\n";
    }
    return out;
}

// ---- session start-up (connect handler)
inline std::string setRole(const std::string& password) {
    // The password is appended exactly as given, with no quoting and no bind marker. That is why
    // the SetRole entry in allTexts lists no parameters.
    return "SET ROLE VORLA_USER IDENTIFIED BY " + password;
}
inline const std::string kSetNlsParameters = "BEGIN VORLA.SET_NLS_PARAMETERS; END;";
inline const std::string kSetEmpresa = "BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;";

// ---- shared routines
inline const std::string kNomeEmpresa =
    "select RAZAO_SOCIAL NOME from VORLA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa";
// Binds the key as the positional parameter :1, which the test records as the name "1". For
// example, consultaCampo("T", "D", "K", "") gives "SELECT D FROM T WHERE K = :1".
inline std::string consultaCampo(const std::string& table, const std::string& column, const std::string& keyColumn,
                                 const std::string& condition) {
    std::string text = "SELECT " + column + " FROM " + table + " WHERE " + keyColumn + " = :1";
    // The extra condition goes inside parentheses, so an OR within it cannot loosen the key match
    // that comes before the AND.
    if (!condition.empty()) text += "\nAND (" + condition + ")";
    return text;
}
inline const std::string kEmpresaAtual = "select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual";
inline const std::string kDataHoraServidor = "SELECT SYSDATE \"Data\" FROM DUAL";
inline const std::string kLimpaClausulaIn = "DELETE VORLA.CLAUSULA_IN WHERE CHAVE = :Chave";
// secondLine names the value column and must itself close the column list. For example,
// gravaClausulaIn("DATA )") yields "INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES (
// :CHAVE , :DADOS )\n".
inline std::string gravaClausulaIn(const char* secondLine) {
    return lines({"INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , ", secondLine, "VALUES ( :CHAVE , :DADOS )"});
}
// In LIKE, '*' is an ordinary character, so this matches only names that begin with the five
// characters *BDE*. The delete below uses the same pattern.
inline const std::string kLeParametrosSessao =
    "select * from vorla.vorla_session where name like '*BDE*%' order by n_value";
inline const std::string kApagaParametrosSessao = "delete vorla.vorla_session where name like '*BDE*%'";

// ---- error dialog and accounting inconsistencies
inline const std::string kMensagemErro = "select vorla.pkg_erro.mensagem_erro(:1) mensagem from dual";
// The pieces are joined with no separator. The two leading spaces of the call keep it apart from
// BEGIN, and END; follows the semicolon directly.
inline const std::string kGravaInconsistencia =
    std::string("BEGIN") + "  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;";
// The procedure call and the DELETE run inside one anonymous block, in that order.
inline const std::string kZeraInconsistencia = std::string("BEGIN") +
                                               "  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
                                               "  DELETE VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;";
// The descricao column holds the first 250 characters of descricao_erro. Rows come out by date,
// then by especie.
inline const std::string kInconsistencia = lines({
    "select i.*,",
    "       substr(i.descricao_erro, 1, 250) descricao",
    "  from vorla_fis.inconsistencia_contabilizacao i",
    "order by i.data,",
    "         i.especie",
});

// ---- lookup dialogs: the wrapped statement and its search and ordering entries
inline std::string wrapped(const std::string& callerSql, const std::string& condition = "",
                           const std::string& ordering = "") {
    // The caller's statement becomes a subquery, so the search condition and the ordering can use
    // its quoted column aliases. Both marker comments are written even when their clause is empty.
    // The condition must bring its own WHERE keyword and the ordering its own ORDER BY.
    std::string text = "SELECT * FROM (\n" + callerSql + "\n)\n/* Clausula WHERE */\n";
    if (!condition.empty()) text += condition + "\n";
    text += "/* Clausula ORDER BY */\n";
    if (!ordering.empty()) text += ordering + "\n";
    return text;
}
// The subquery is aliased as T and both marker sections are left empty, so this text carries no
// condition and no ordering.
inline std::string wrappedReport(const std::string& callerSql) {
    return "SELECT T.*  FROM (\n" + callerSql + "\n) T \n/* Clausula WHERE */\n/* Clausula ORDER BY */\n";
}

// ---- the report form's queries, from the library that sends them
inline const std::string kQEmpresa{yield_offal::queries::qEmpresa()};
inline const std::string kQLinha{yield_offal::queries::qLinha()};
inline const std::string kQRelatorio{yield_offal::queries::qRelatorio()};
inline const std::string kQSubRelatorio{yield_offal::queries::qSubRelatorio()};

// Builds a new list on each call. The period from 1 to 16 December 2026 feeds both the
// parent-order condition and the parent-order lookup.
inline std::vector<QueryText> allTexts() {
    namespace form = yield_offal::queries;
    const rtl::DateTime inicio = rtl::encodeDate(2026, 12, 1), fim = rtl::encodeDate(2026, 12, 16);
    // GravaClausulaIn's three entries differ only in the value column. QSubRelatorioUmDia is the
    // one-day rewrite of QSubRelatorio, and it binds the same nine names.
    return {
        {"SetRole", setRole("SENHA_DE_TESTE"), {}},
        {"SetNlsParameters", kSetNlsParameters, {}},
        {"SetEmpresa", kSetEmpresa, {"empresa"}},
        {"NomeEmpresa", kNomeEmpresa, {"empresa"}},
        {"ConsultaCampo", consultaCampo("VORLA_PCP.TABELA_PCP_MAE T", "DESCRICAO", "ID_TABELA_PCP_MAE", ""), {"1"}},
        {"ConsultaCampoOpMae",
         consultaCampo("VORLA_PCP.TABELA_PCP_MAE T", "DESCRICAO", "ID_TABELA_PCP_MAE",
                       form::condicaoOpMae(inicio, fim)),
         {"1"}},
        {"EmpresaAtual", kEmpresaAtual, {}},
        {"DataHoraServidor", kDataHoraServidor, {}},
        {"LimpaClausulaIn", kLimpaClausulaIn, {"Chave"}},
        {"GravaClausulaInNumero", gravaClausulaIn("NUMERO ) "), {"CHAVE", "DADOS"}},
        {"GravaClausulaInData", gravaClausulaIn("DATA )"), {"CHAVE", "DADOS"}},
        {"GravaClausulaInCaracter", gravaClausulaIn("CARACTER ) "), {"CHAVE", "DADOS"}},
        {"LeParametrosSessao", kLeParametrosSessao, {}},
        {"ApagaParametrosSessao", kApagaParametrosSessao, {}},
        {"MensagemErro", kMensagemErro, {"1"}},
        {"GravaInconsistencia", kGravaInconsistencia, {}},
        {"ZeraInconsistencia", kZeraInconsistencia, {}},
        {"Inconsistencia", kInconsistencia, {}},
        {"PesquisaLinhas",
         wrapped(form::pesquisaLinhaProducao(1), "WHERE Upper(\"Descrição\") LIKE '%BOV%' ",
                 "ORDER BY \"Código Produção\""),
         {}},
        {"PesquisaOpMae", wrapped(form::pesquisaOpMae(1, inicio, fim), "WHERE \"Código\" >= '1' "), {}},
        {"PesquisaRelatorio", wrappedReport("SELECT 0 SEL, l.id_linha_producao, l.descricao FROM "
                                            "vorla_pcp.linha_producao l"),
         {}},
        {"QEmpresa", kQEmpresa, {}},
        {"QLinha", kQLinha, {"empresa", "id_linha_producao"}},
        {"QRelatorio", kQRelatorio,
         {"cabecalho_linha", "DATA", "data_final", "codigo_empresa", "id_tabela_pcp_mae", "LINHA"}},
        {"QSubRelatorio", kQSubRelatorio,
         {"DATA", "data_fim", "codigo_empresa", "id_tabela_pcp_mae", "LINHA", "TIPO_PROCESSO", "ordena_por",
          "peso_total", "METODO_RENDIMENTO_PONDERADO"}},
        {"QSubRelatorioUmDia", form::qSubRelatorioOneDay(kQSubRelatorio),
         {"DATA", "data_fim", "codigo_empresa", "id_tabela_pcp_mae", "LINHA", "TIPO_PROCESSO", "ordena_por",
          "peso_total", "METODO_RENDIMENTO_PONDERADO"}},
    };
}

}  // namespace report_texts
