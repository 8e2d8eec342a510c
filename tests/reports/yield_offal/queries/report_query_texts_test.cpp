// Every text the module sends translates, names the parameters the module
// binds, and runs on the engine against the report's objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <tuple>

#include "oracle_fixture.h"
#include "report_objects.h"
#include "report_query_texts.h"

namespace {

using sqltest::Bind;
using sqltest::OracleDb;

// Registered as an SQL function under each routine's name. Every call to it resolves and returns
// NULL, whatever arguments it is given.
void noResult(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

// Each test gets a fresh OracleDb holding the report's schema. The six routines are registered
// twice: in the translator's catalog as procedure or function, and on the SQLite connection under
// their mangled names.
class ReportTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // The schema is created before the routines are registered, one DDL text at a time.
        for (const std::string& ddl : report_texts::reportSchema()) db.run(ddl);
        using sql::RoutineKind;
        // Each tuple holds a name, an argument count and a kind. sqlite3_create_function registers
        // only that exact argument count, so it must match how many arguments the texts pass.
        const std::tuple<const char*, int, RoutineKind> routines[] = {
            {"VORLA.SET_NLS_PARAMETERS", 0, RoutineKind::Procedure},
            {"VORLA.PKG_VORLA.SET_EMPRESA", 1, RoutineKind::Procedure},
            {"VORLA.PKG_VORLA.GET_EMPRESA", 0, RoutineKind::Function},
            {"VORLA.PKG_ERRO.MENSAGEM_ERRO", 1, RoutineKind::Function},
            {"VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, RoutineKind::Procedure},
            {"VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, RoutineKind::Procedure},
        };
        for (const auto& [name, args, kind] : routines) {
            // The catalog entry lets the translator recognise the call. The SQLite function,
            // registered next, lets the translated call actually run.
            db.translator.catalog().addRoutine(name, kind);
            sqlite3_create_function(db.db, sql::mangledRoutineName(name).c_str(), args, SQLITE_UTF8, nullptr,
                                    noResult, nullptr, nullptr);
        }
        // A two-argument function on the connection for the SetRole text. It returns NULL like the
        // routines above.
        sqlite3_create_function(db.db, "oracle_set_role", 2, SQLITE_UTF8, nullptr, noResult, nullptr, nullptr);
    }
    OracleDb db;
};

// Each byte goes through unsigned char before toupper, which keeps bytes of UTF-8 text from
// reaching it as negative values.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// For each text: translate it, compare the parameter names found with the expected ones, then run
// it with every parameter bound. If translation fails, the failure is recorded and the loop moves
// to the next text.
TEST_F(ReportTexts, EveryTextTranslatesBindsItsParametersAndRuns) {
    for (const auto& q : report_texts::allTexts()) {
        SCOPED_TRACE(q.name);
        std::shared_ptr<const sql::Translation> t;
        try {
            t = db.translator.translate(q.text);
        } catch (const sql::TranslationError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        std::set<std::string> expected, named;
        // Both sides are sets, so order and duplicates are ignored. Expected names are upper-cased
        // to match the names the translator reports.
        for (const auto& p : q.params) expected.insert(upper(p));
        // Names from every statement of the translation count, since one text may translate to
        // several statements.
        for (const auto& st : t->statements) named.insert(st.paramNames.begin(), st.paramNames.end());
        EXPECT_EQ(named, expected);
        // Run with every parameter bound (empty tables, so no rows or one).
        sqltest::Binds binds;
        // Every parameter first gets the number 0. The lines below then override the parameters
        // whose type or value matters to the text.
        for (const auto& p : expected) binds[p] = Bind::num(0);
        if (expected.count("DADOS"))  // as the module writes each kind of value
            binds["DADOS"] = Bind::str(q.name == "GravaClausulaInNumero" ? "12,5" : "16/12/2026");
        if (expected.count("TIPO_PROCESSO")) binds["TIPO_PROCESSO"] = Bind::str("P");
        if (expected.count("ORDENA_POR")) binds["ORDENA_POR"] = Bind::str("C");
        // DATA is bound as a date value, 1 December 2026, and not as a number.
        if (expected.count("DATA")) binds["DATA"] = Bind::date(sqltest::day(2026, 12, 1));
        if (expected.count("CABECALHO_LINHA")) binds["CABECALHO_LINHA"] = Bind::str("< Todas >");
        try {
            db.run(q.text, binds);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(ReportTexts, LookupSearchesRunOnEveryColumnWithEveryOperator) {
    db.run("INSERT INTO vorla_pcp.linha_producao VALUES (10, 'Abate', 'M', 1)");
    db.run("INSERT INTO vorla_pcp.tabela_pcp_mae VALUES (5, 'Ordem mãe', 1, '10/12/2026', 10)");
    db.run("INSERT INTO vorla.clausula_in (chave, numero) VALUES (1, 0)");
    const std::string caller =
        yield_offal::queries::pesquisaOpMae(1, rtl::encodeDate(2026, 12, 1), rtl::encodeDate(2026, 12, 16));
    const char* columns[] = {"Código", "Descrição", "Data Programação"};
    const char* values[] = {"5", "Ordem", "10/12/2026"};
    for (int c = 0; c < 3; ++c) {
        const std::string name = std::string("\"") + columns[c] + "\"";
        for (const std::string& expression : {"Upper(" + name + ")", "Lower(" + name + ")", name}) {
            // The predicates are printf formats in which %% becomes a literal %. For the value
            // "5", the first one gives "LIKE '%5%' " and the last gives "<> '5' ".
            for (const char* predicate : {"LIKE '%%%s%%' ", "LIKE '%s%%' ", "LIKE '%%%s' ", "= '%s' ", "< '%s' ",
                                          "<= '%s' ", "> '%s' ", ">= '%s' ", "<> '%s' "}) {
                // 200 bytes easily holds the longest format filled with the longest value, which
                // is "10/12/2026".
                char condition[200];
                std::snprintf(condition, sizeof condition, predicate, values[c]);
                std::string text = report_texts::wrapped(caller, "WHERE " + expression + " " + condition,
                                                         "ORDER BY " + name);
                SCOPED_TRACE(text);
                try {
                    db.run(text);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                }
            }
        }
    }
    // The exact search finds the order, by code, description and date.
    EXPECT_EQ(db.rows(report_texts::wrapped(caller, "WHERE \"Código\" = '5' ")).size(), 1u);
    // This matches only if Upper maps the non-ASCII 'ã' of 'Ordem mãe' to 'Ã'.
    EXPECT_EQ(db.rows(report_texts::wrapped(caller, "WHERE Upper(\"Descrição\") LIKE '%MÃE%' ")).size(), 1u);
    // The date column is compared with a dd/mm/yyyy string, the same form the rows were inserted
    // with.
    EXPECT_EQ(db.rows(report_texts::wrapped(caller, "WHERE \"Data Programação\" = '10/12/2026' ")).size(), 1u);
}

TEST_F(ReportTexts, LineSearchOffersTheUnstagedProcessMLinesOfTheCompany) {
    for (const char* row : {"vorla.empresas_permitidas VALUES (1)", "vorla.empresas_permitidas VALUES (2)",
                            "vorla_pcp.linha_producao VALUES (10, 'Abate', 'M', 1)",
                            "vorla_pcp.linha_producao VALUES (11, 'Bucharia', 'M', 1)",
                            "vorla_pcp.linha_producao VALUES (12, 'Graxaria', 'G', 1)",
                            "vorla_pcp.linha_producao VALUES (20, 'Desossa', 'M', 2)",
                            "vorla_pcp.linha_producao VALUES (30, 'Fora', 'M', 3)",  // company not permitted
                            "vorla.clausula_in (chave, numero) VALUES (1, 11)"})     // already in the memo
        db.run(std::string("INSERT INTO ") + row);
    // Each row comes out as the line id, then "|", then the displayed "id - description".
    const std::vector<std::string> company1 = {"10|10 - Abate"};
    EXPECT_EQ(db.rows(yield_offal::queries::pesquisaLinhaProducao(1)), company1);
    const std::vector<std::string> any = {"10|10 - Abate", "20|20 - Desossa"};
    EXPECT_EQ(db.rows(yield_offal::queries::pesquisaLinhaProducao(0)), any) << "0 adds no company filter";
}

// Orders 5 and 6 are the only ones that pass every filter. Order 7 falls after the period end of
// 16/12, order 8 is on a G line, and order 9 belongs to company 2.
TEST_F(ReportTexts, ParentOrdersFollowTheStagedLinesOrTheZeroMarker) {
    for (const char* row : {"vorla_pcp.linha_producao VALUES (10, 'Abate', 'M', 1)",
                            "vorla_pcp.linha_producao VALUES (11, 'Bucharia', 'M', 1)",
                            "vorla_pcp.linha_producao VALUES (12, 'Graxaria', 'G', 1)",
                            "vorla_pcp.tabela_pcp_mae VALUES (5, 'Mãe A', 1, '10/12/2026', 10)",
                            "vorla_pcp.tabela_pcp_mae VALUES (6, 'Mãe B', 1, '12/12/2026', 11)",
                            "vorla_pcp.tabela_pcp_mae VALUES (7, 'Mãe C', 1, '17/12/2026', 10)",  // after the period
                            "vorla_pcp.tabela_pcp_mae VALUES (8, 'Mãe D', 1, '11/12/2026', 12)",  // line not 'M'
                            "vorla_pcp.tabela_pcp_mae VALUES (9, 'Mãe E', 2, '11/12/2026', 10)"})  // other company
        db.run(std::string("INSERT INTO ") + row);
    const rtl::DateTime inicio = rtl::encodeDate(2026, 12, 1), fim = rtl::encodeDate(2026, 12, 16);
    // Replaces the memo under key 1 with a single number. The number 0 is the marker for no line
    // restriction.
    auto stage = [this](double numero) {
        db.run("DELETE vorla.clausula_in WHERE chave = 1");
        db.run("INSERT INTO vorla.clausula_in (chave, numero) VALUES (1, :n)", {{"n", Bind::num(numero)}});
    };
    auto search = [&] {
        return db.run(yield_offal::queries::pesquisaOpMae(1, inicio, fim)).project({"Código"});
    };
    // Runs the field lookup with the parent-order condition, binding the order id as a string. It
    // returns true when a row comes back.
    auto found = [&](const char* order) {
        const std::string text = report_texts::consultaCampo("VORLA_PCP.TABELA_PCP_MAE T", "DESCRICAO",
                                                             "ID_TABELA_PCP_MAE",
                                                             yield_offal::queries::condicaoOpMae(inicio, fim));
        return !db.rows(text, {{"1", Bind::str(order)}}).empty();
    };

    stage(0);  // an empty memo: every line
    // Order 6, dated 12/12, comes before order 5, dated 10/12.
    EXPECT_EQ(search(), (std::vector<std::string>{"6", "5"})) << "newest first";
    EXPECT_TRUE(found("5"));
    EXPECT_TRUE(found("8")) << "the check does not look at the line's process";
    // Order 7 is dated 17/12, after the period end of 16/12.
    EXPECT_FALSE(found("7"));

    stage(10);
    EXPECT_EQ(search(), std::vector<std::string>{"5"});
    EXPECT_TRUE(found("5"));
    EXPECT_FALSE(found("6"));
}

// Reads the result column names of each text's last statement. columnsKnown must be true, or the
// name list has nothing to be compared against.
TEST_F(ReportTexts, ResultColumnsAreTheOnesTheReportReads) {
    auto columns = [this](const std::string& text) {
        auto t = db.translator.translate(text);
        EXPECT_TRUE(t->statements.back().columnsKnown);
        std::vector<std::string> names;
        for (const auto& c : t->statements.back().columns) names.push_back(c.name);
        return names;
    };
    EXPECT_EQ(columns(report_texts::kQRelatorio),
              (std::vector<std::string>{
                  "TIPO", "ID_LINHA_PRODUCAO", "DESCRICAO_LINHA", "DESCRICAO_ESPECIE", "DESCRICAO_DESTINO", "CABECAS",
                  "PESO", "CABECA_GRAXARIA", "PESO_MEDIO", "PESO_MEDIO_TOTAL", "TOTAL_CABECA_MACHO",
                  "TOTAL_CABECA_FEMEA", "RENDIMENTO", "TIPO_PROCESSO", "PROCEDENCIA", "MATERIA_PRIMA", "PECAS",
                  "P_LINHA_PRODUCAO", "P_DATA_MOVIMENTO", "P_DATA_MOVIMENTO_FINAL", "P_EMPRESA", "NOME_USUARIO",
                  "PESO_TOTAL", "P_TABELA_MAE"}));
    std::vector<std::string> sub = columns(report_texts::kQSubRelatorio);
    const std::vector<std::string> expected = {
        "TIPO", "ORDENA_GRUPO", "GRUPO_PAI", "APURACAO_RENDIMENTO", "CODIGO_GRUPO", "GRUPO", "SEQUENCIAL_PRODUTO",
        "CODIGO_PRODUTO", "DESCRICAO", "RENDIMENTO_PADRAO_PRODUTO", "RENDIMENTO_PADRAO_GRUPO", "CAIXAS", "PECAS",
        "CAIXAS_PRODUZIDAS", "PECAS_PRODUZIDAS", "PESO_PRODUZIDAS", "CAIXAS_SOBRA_PERIODO", "PECAS_SOBRA_PERIODO",
        "PESO_SOBRA_PERIODO", "CAIXAS_SOBRA_ANTERIOR", "PECAS_SOBRA_ANTERIOR", "PESO_SOBRA_ANTERIOR",
        "CAIXAS_CONDENACAO", "PECAS_CONDENACAO", "PESO_CONDENACAO", "PESO", "PESO_TOTAL_ENT", "QUANTIDADE_TOTAL_ENT",
        "PESO_GP_ENT", "QUANTIDADE_GP_ENT", "QUANTIDADE_GP_PAI_ENT", "QUANTIDADE_TIPO_GP_ENT", "PESO_MEDIO_PC",
        "PESO_MEDIO_CX", "RENDIMENTO", "RENDIMENTO_PONDERADO_PRODUTO", "PESO_MEDIO_PC_GRUPO",
        "PESO_MEDIO_PC_GRUPO_ENT", "PESO_MEDIO_PC_GRUPO_PAI", "PESO_MEDIO_PC_GRUPO_PAI_ENT", "PESO_MEDIO_PC_TIPO",
        "REPETICAO_GRUPO_PAI", "PESO_MEDIO_PC_GERAL", "PESO_MEDIO_CX_GRUPO", "PESO_MEDIO_CX_GRUPO_PAI",
        "PESO_MEDIO_CX_TIPO", "PESO_MEDIO_CX_GERAL", "DESCRICAO_GRUPO_PAI", "QTDE_GRUPOS", "QTDE_TIPOS",
        "VARIACAO_PRODUTO_PERCENTUAL", "PESO_MEDIO_PC_TIPO_ENT", "PESO_MEDIO_PC_GERAL_ENT", "VARIACAO_PRODUTO_KG",
        "PESO_PROD_COND", "PECAS_PROD_COND", "CAIXAS_PROD_COND"};
    EXPECT_EQ(sub, expected);
    EXPECT_EQ(columns(report_texts::kQEmpresa),
              (std::vector<std::string>{"CODIGO_EMPRESA", "RAZAO_SOCIAL", "METODO_RENDIMENTO_PONDERADO"}));
    EXPECT_EQ(columns(report_texts::kInconsistencia),
              (std::vector<std::string>{"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO",
                                        "DESCRICAO"}));
    // The quoted alias "Data" keeps its mixed case.
    EXPECT_EQ(columns(report_texts::kDataHoraServidor), std::vector<std::string>{"Data"});
}

// The marked range appears seven times in the original text, and the rewrite turns all seven into
// "= :data\n". One upper-case, differently spaced marked range stays in the rewritten text.
TEST_F(ReportTexts, OneDayRewriteTouchesTheSevenMarkedRanges) {
    const std::string& text = report_texts::kQSubRelatorio;
    std::string oneDay = yield_offal::queries::qSubRelatorioOneDay(text);
    auto count = [](const std::string& s, const std::string& what) {
        size_t n = 0;
        // The search resumes one character after each match, so overlapping occurrences are also
        // counted.
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(text, "/*C1*/ between :data and :data_fim"), 7u);
    EXPECT_EQ(count(oneDay, "= :data\n"), 7u);
    EXPECT_EQ(count(oneDay, "/*C1*/   BETWEEN  :DATA AND :data_fim"), 1u);
}

}  // namespace
