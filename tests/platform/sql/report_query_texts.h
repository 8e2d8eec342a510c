#pragma once
// Every SQL text the module sends, exactly as the module builds it, with the
// parameters each one binds. Shared with the database layer's tests, which run
// them against the seeded ERP database.
//
// Texts stored as lists of lines are joined with "\n" here.
#include <string>
#include <vector>

namespace report_texts {

struct QueryText {
    std::string name;
    std::string text;
    std::vector<std::string> params;  // names as the module binds them
};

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
    return "SET ROLE VORLA_USER IDENTIFIED BY " + password;
}
inline const std::string kSetNlsParameters = "BEGIN VORLA.SET_NLS_PARAMETERS; END;";
inline const std::string kSetEmpresa = "BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;";

// ---- shared routines
inline const std::string kNomeEmpresa =
    "select RAZAO_SOCIAL NOME from VORLA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa";
inline std::string consultaCampo(const std::string& table, const std::string& column, const std::string& keyColumn,
                                 const std::string& condition) {
    std::string text = "SELECT " + column + " FROM " + table + " WHERE " + keyColumn + " = :1";
    if (!condition.empty()) text += "\nAND (" + condition + ")";
    return text;
}
inline const std::string kEmpresaAtual = "select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual";
inline const std::string kDataHoraServidor = "SELECT SYSDATE \"Data\" FROM DUAL";
inline const std::string kLimpaClausulaIn = "DELETE VORLA.CLAUSULA_IN WHERE CHAVE = :Chave";
inline std::string gravaClausulaIn(const char* secondLine) {
    return lines({"INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , ", secondLine, "VALUES ( :CHAVE , :DADOS )"});
}
inline const std::string kLeParametrosSessao =
    "select * from vorla.vorla_session where name like '*BDE*%' order by n_value";
inline const std::string kApagaParametrosSessao = "delete vorla.vorla_session where name like '*BDE*%'";

// ---- error dialog and accounting inconsistencies
inline const std::string kMensagemErro = "select vorla.pkg_erro.mensagem_erro(:1) mensagem from dual";
inline const std::string kGravaInconsistencia =
    std::string("BEGIN") + "  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;";
inline const std::string kZeraInconsistencia = std::string("BEGIN") +
                                               "  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
                                               "  DELETE VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;";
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
    std::string text = "SELECT * FROM (\n" + callerSql + "\n)\n/* Clausula WHERE */\n";
    if (!condition.empty()) text += condition + "\n";
    text += "/* Clausula ORDER BY */\n";
    if (!ordering.empty()) text += ordering + "\n";
    return text;
}
inline std::string wrappedReport(const std::string& callerSql) {
    return "SELECT T.*  FROM (\n" + callerSql + "\n) T \n/* Clausula WHERE */\n/* Clausula ORDER BY */\n";
}

// ---- report parameter form: lookups of production lines and parent orders
inline std::string pesquisaLinhas(double empresa) {
    std::string text =
        "Select /*PRG# 7810*/ * from( select l.id_linha_producao \"Código Produção\", "
        "(l.id_linha_producao||' - '||l.descricao) \"Descrição\"   from vorla_pcp.linha_producao l  "
        "where l.tipo_processo = 'M'  and l.id_linha_producao not in (SELECT NUMERO FROM VORLA.CLAUSULA_IN "
        "WHERE CHAVE = 1)";
    if (empresa > 0) text += "  and l.codigo_empresa = " + std::to_string(static_cast<long>(empresa));
    text += "    and l.codigo_empresa IN (SELECT codigo_empresa FROM vorla.empresas_permitidas)  ";
    text += "      )order by 1          ";
    return text;
}
inline std::string quoted(const std::string& date) { return "'" + date + "'"; }
inline std::string linhasDaOrdem(const char* column) {
    std::string pad(8, ' ');
    return std::string("  and ") + column + " in (select cl.numero " + pad + "from vorla.clausula_in cl" + pad +
           "where cl.chave = 1" + pad + "union all" + pad + "select t.id_linha_producao" + pad +
           "from vorla.clausula_in cl" + pad + "where cl.chave = 1" + pad + "and  cl.numero  = 0 )" + pad;
}
inline std::string condicaoOpMae(const std::string& inicio, const std::string& fim) {
    return "DATA_PROGRAMACAO BETWEEN " + quoted(inicio) + "  and " + quoted(fim) + linhasDaOrdem("id_linha_producao");
}
inline std::string pesquisaOpMae(double empresa, const std::string& inicio, const std::string& fim) {
    return "select t.id_tabela_pcp_mae \"Código\", t.descricao \"Descrição\", t.data_programacao "
           "\"Data Programação\"  from vorla_pcp.tabela_pcp_mae t,  vorla_pcp.linha_producao l  "
           "where t.codigo_empresa =  " +
           std::to_string(static_cast<long>(empresa)) + "  and t.data_programacao  between " + quoted(inicio) +
           "  and " + quoted(fim) + "  and l.id_linha_producao = t.id_linha_producao    " +
           "  and l.tipo_processo  = 'M'    " + linhasDaOrdem("t.id_linha_producao") + "        " +
           " order by \"Data Programação\" desc";
}

// ---- report queries
inline const std::string kQEmpresa = lines({
    "SELECT E.CODIGO_EMPRESA,",
    "to_char(e.codigo_empresa,'09')||' - '||e.razao_social \"RAZAO_SOCIAL\",",
    "p.METODO_RENDIMENTO_PONDERADO",
    "FROM VORLA_FIS.EMPRESA  E ,",
    "VORLA_PCP.PARAMETROS P",
    "WHERE  E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
    "AND E.codigo_empresa IN (SELECT ep.codigo_empresa FROM vorla.empresas_permitidas ep)",
});

inline const std::string kQLinha = lines({
    "select /*PRG# 4901*/ 1,",
    "(l.id_linha_producao||' - '||l.descricao) descricao",
    "from vorla_pcp.linha_producao l",
    "where l.tipo_processo = 'M'",
    "and l.codigo_empresa = decode(:empresa,0, l.codigo_empresa, :empresa)",
    "and l.codigo_empresa IN (SELECT codigo_empresa FROM vorla.empresas_permitidas)",
    "and l.id_linha_producao  = :id_linha_producao",
});

inline std::string linhasEscolhidas(const char* column) {
    return std::string("AND ((") + column + " IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN\n" +
           "     WHERE CHAVE = 1\n" + "     AND :LINHA = 1))\n" + "     or ( :LINHA = 0 ))\n";
}
inline std::string empresa(const char* column) {
    return std::string("AND ") + column + " = decode(:codigo_empresa, 0, " + column + ", :codigo_empresa)\n";
}
inline std::string empresaPermitida(const char* column) {
    return std::string("AND ") + column + "          IN (SELECT es.codigo_empresa FROM vorla.empresas_permitidas es)\n";
}
inline std::string ordemMae(const char* alias) {
    std::string a = alias;
    return "AND nvl(" + a + ".id_tabela_pcp_mae, 0) = decode(:id_tabela_pcp_mae, 0, nvl(" + a +
           ".id_tabela_pcp_mae, 0), :id_tabela_pcp_mae)\n";
}
inline const std::string kSemSobraNaEntrada = lines({
    "AND NOT EXISTS (SELECT 1",
    "                FROM vorla_pcp.lote_entrada   le,",
    "                     vorla_pcp.parametro_lote l2",
    "               WHERE le.id_lote_entrada = p.id_lote_entrada",
    "                 AND le.id_parametro_lote = l2.id_parametro_lote",
    "                 AND l2.sobra_producao = 1)",
});

inline const std::string kQRelatorio =
    lines({
        "SELECT x.*, --PRG# 7810",
        "       :cabecalho_linha p_linha_producao,",
        "       :data p_data_movimento,",
        "       :data_final p_data_movimento_final,",
        "       decode(:codigo_empresa, 0, '< Todas >', (select x.codigo_empresa || ' -  ' || x.razao_social "
        "from vorla_fis.empresa x where x.codigo_empresa = :codigo_empresa)) p_empresa,",
        "       USER NOME_USUARIO,",
        "       sum(x.peso) over() peso_total,",
        "       decode(:id_tabela_pcp_mae , 0 , '<Todas>' , (select id_tabela_pcp_mae || ' - ' || descricao "
        "from vorla_pcp.tabela_pcp_mae t where id_tabela_pcp_mae  = :id_tabela_pcp_mae ) ) p_tabela_mae",
        "  FROM (SELECT t.tipo,",
        "               t.id_linha_producao,",
        "               t.descricao_linha,",
        "               t.descricao_especie,",
        "               t.descricao_destino,",
        "               t.cabecas,",
        "               decode(cabeca_graxaria,0,t.peso,0) peso,",
        "               t.cabeca_graxaria,",
        "               decode(t.cabecas-cabeca_graxaria,0,0, t.peso / (t.cabecas-cabeca_graxaria)) peso_medio,",
        "               decode(SUM(SUM(t.cabecas-cabeca_graxaria)) OVER(PARTITION BY t.tipo_processo,t.tipo),0,0, "
        "SUM(SUM(decode(cabeca_graxaria,0,t.peso,0))) OVER(PARTITION BY t.tipo_processo,t.tipo) / "
        "SUM(SUM(t.cabecas-cabeca_graxaria)) OVER(PARTITION BY t.tipo_processo,t.tipo)) peso_medio_total,",
        "               SUM(cabecas_macho) total_cabeca_macho,",
        "               SUM(cabecas_femea) total_cabeca_femea,",
        "               decode(sum(SUM(decode(cabeca_graxaria,0,t.peso,0))) over(),0,0,"
        "decode(SUM(decode(cabeca_graxaria,0,t.peso,0)),0,0,round((SUM(decode(cabeca_graxaria,0,t.peso,0)) * 100)/ "
        "sum(SUM(decode(cabeca_graxaria,0,t.peso,0))) over(),3))) rendimento,",
        "               t.tipo_processo,",
        "               t.procedencia,",
        "               t.materia_prima,",
        "               sum(t.pecas) pecas",
        "          FROM (SELECT 'MATÉRIA-PRIMA' tipo,",
        "                       lp.id_linha_producao,",
        "                       lp.descricao descricao_linha,",
        "                       esp.descricao descricao_especie,",
        "                       tip.descricao descricao_destino,",
        "                       COUNT(1) cabecas,",
        "                       case when tip.graxaria = 1 then count(1) else 0 end cabeca_graxaria,",
        "                       SUM(decode(esp.sexo,'M',1,0)) cabecas_macho,",
        "                       SUM(decode(esp.sexo,'F',1,0)) cabecas_femea,",
        "                       SUM(c.peso1 + c.peso2) peso,",
        "                       'Produção' TIPO_PROCESSO,",
        "                       ''  procedencia,",
        "                       '' materia_prima,",
        "                       1 pecas",
        "                  FROM vorla_pec.carcaca_pesagem c,",
        "                       vorla_pec.TIPIFICACAO_GADO tip,",
        "                       vorla_pec.especie_gado esp,",
        "                       vorla_pec.lote_abate l,",
        "                       vorla_pec.ordem_compra_gado o,",
        "                       vorla_ven.entidade e,",
        "                       vorla_pec.propriedade_rural p,",
        "                       vorla_pcp.linha_producao lp",
        "                 WHERE c.id_especie_gado          = esp.id_especie_gado",
        "                   AND c.id_lote_abate            = l.id_lote_abate",
        "                   AND l.id_ordem_compra_gado     = o.id_ordem_compra_gado",
        "                   AND o.id_entidade_proprietario = e.id_entidade",
        "                   AND o.id_propriedade_rural     = p.id_propriedade_rural",
        "                   AND lp.id_linha_producao       = o.id_linha_producao",
        "                   AND c.id_tipificacao_gado      = tip.id_tipificacao_gado",
        "                   AND l.data                     BETWEEN :DATA AND :data_final",
    }) +
    empresa("lp.codigo_empresa") + empresaPermitida("lp.codigo_empresa") +
    "                   AND o.situacao                 <> 'CA'\n" + linhasEscolhidas("o.id_linha_producao") +
    lines({
        "                 GROUP BY lp.id_linha_producao, lp.descricao, esp.descricao, tip.descricao, tip.graxaria",
        "                UNION ALL",
        "                SELECT 'MATÉRIA-PRIMA' tipo,",
        "                       lp.id_linha_producao,",
        "                       lp.descricao descricao_linha,",
        "                       '' descricao_especie,",
        "                       '' descricao_destino,",
        "                       count(1) cabecas,",
        "                       0 cabeca_graxaria,",
        "                       0 cabecas_macho,",
        "                       0 cabecas_femea,",
        "                       sum(p.peso)  peso,",
        "                       decode(op.operacao , 'R', 'Reprocesso' , 'Reclassificação' ) TIPO_PROCESSO,",
        "                       pr.descricao procedencia,",
        "                       mp.codigo_produto || ' - ' || mp.descricao materia_prima,",
        "                       sum(nvl(le.quantidade,0)) pecas",
        "                  FROM vorla_pcp.lote_entrada      le,",
        "                       vorla_pec.pesagem_desossa   p,",
        "                       vorla_ven.produto           mp,",
        "                       vorla_pcp.grupo             grp,",
        "                       vorla_pcp.parametro_lote    l,",
        "                       vorla_pcp.ordem_producao    o,",
        "                       vorla_pcp.procedencia       pr,",
        "                       vorla_pcp.familia           f,",
        "                       vorla_pec.qualidade_carcaca q,",
        "                       vorla_pcp.linha_producao    lp,",
        "                       vorla_pcp.tabela_pcp        op",
        "                 WHERE p.sequencial_produto = mp.sequencial_produto",
        "                   AND le.id_lote_entrada(+)   = p.id_lote_entrada",
        "                   AND mp.id_grupo = grp.id_grupo(+)",
        "                   AND p.id_parametro_lote = l.id_parametro_lote",
        "                   AND o.id_ordem_producao = p.id_ordem_producao",
        "                   AND o.id_procedencia = pr.id_procedencia",
        "                   AND p.id_qualidade_carcaca = q.id_qualidade_carcaca(+)",
        "                   AND op.id_tabela_pcp = o.id_tabela_pcp",
        "                   AND f.id_familia = op.id_familia",
        "                   AND lp.tipo_processo = 'M'",
        "                   AND lp.id_linha_producao = op.id_linha_producao",
        "                   AND op.data_programacao                   BETWEEN :DATA AND :data_final",
    }) +
    empresa("lp.codigo_empresa") + empresaPermitida("lp.codigo_empresa") +
    "                   AND op.operacao IN ('R', 'C' )\n" + ordemMae("op") + linhasEscolhidas("lp.id_linha_producao") +
    kSemSobraNaEntrada +
    lines({
        "                 GROUP BY lp.id_linha_producao, lp.descricao, op.operacao, pr.descricao, mp.codigo_produto, "
        "mp.descricao) t",
        "         GROUP BY t.tipo, t.id_linha_producao, t.descricao_linha, t.descricao_especie, t.descricao_destino, "
        "t.cabecas, t.peso, t.cabeca_graxaria, t.tipo_processo, t.procedencia, t.materia_prima",
        "         ORDER BY t.tipo_processo , tipo, id_linha_producao) x",
        " ORDER BY tipo_processo , descricao_especie, descricao_destino",
    });

// The lines that branches 1 to 5 of the movements share.
inline const std::string kMovimentoSelect = lines({
    "SELECT DECODE(gr.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo,",
    "       lp.codigo_empresa,",
    "       0 ordena_grupo,",
    "       gr.id_grupo,",
    "       trunc(gr.codigo_grupo) grupo_pai,",
    "       gr.apuracao_rendimento,",
    "       gr.codigo_grupo,",
    "       nvl(gr.descricao, 'SEM GRUPO') grupo,",
    "       pr.sequencial_produto,",
    "       pr.codigo_produto,",
    "       pr.descricao,",
    "       case when t.operacao IN ('R', 'C') then",
    "       nvl(pr.rendimento_reprocesso,0)",
    "       else    nvl(pr.rendimento_padrao,0) end rendimento_padrao_produto,",
    "       nvl(gr.rendimento_padrao,0) rendimento_padrao_grupo,",
    "       1 caixas,",
    "       l.quantidade pecas,",
    "       l.peso,",
});
inline std::string flags(const char* producao, const char* anterior, const char* periodo, const char* condenacao) {
    return std::string("       ") + producao + " producao,\n       " + anterior + " sobra_anterior,\n       " + periodo +
           " sobra_periodo,\n       " + condenacao + " condenacao\n";
}
inline std::string movimentoCondicoes() {
    return lines({
               " WHERE pr.id_grupo            = gr.id_grupo (+)",
               "   AND gr.id_familia          = f.id_familia (+)",
               "   AND lp.id_linha_producao   = t.id_linha_producao",
           }) +
           ordemMae("t") + empresa("lp.codigo_empresa") + linhasEscolhidas("t.id_linha_producao") +
           lines({
               "   AND t.origem               = 'M'",
               "   AND lp.tipo_processo       = 'M'",
               "   AND gr.apuracao_rendimento = 'P'",
               "   AND  ( ( (T.operacao IN ('R', 'C' ) ) AND (:TIPO_PROCESSO = 'R') ) OR",
               "        ( (T.operacao = 'P' )  AND (:TIPO_PROCESSO = 'P') ) )",
           });
}
inline const std::string kLoteCondicoes = lines({
    "   AND l.id_parametro_lote    = pl.id_parametro_lote",
    "   AND l.sequencial_produto+0 = pr.sequencial_produto",
    "   AND l.id_linha_producao    = lp.id_linha_producao",
    "   AND l.codigo_almoxarifado = a.codigo_almoxarifado",
    "   AND pl.rendimento          = 1",
    "   AND l.producao             = 1",
});
inline const std::string kLoteFontes = lines({
    "  FROM vorla_pcp.lote_entrada l,",
    "       vorla_ven.produto pr,",
    "       vorla_pcp.grupo gr,",
    "       vorla_pcp.familia f,",
    "       vorla_mat.almoxarifado a,",
    "       vorla_pcp.tabela_pcp t,",
    "       vorla_pcp.linha_producao lp,",
    "       vorla_pcp.parametro_lote pl",
});

inline std::string contaCorrente(bool comConta) {
    std::string rendimento = comConta ? lines({
                                            "       case when tp.operacao IN ('R', 'C') then",
                                            "       nvl(pr.rendimento_reprocesso,0)",
                                            "       else    nvl(pr.rendimento_padrao,0) end rendimento_padrao_produto,",
                                        })
                                      : "       nvl(pr.rendimento_padrao,0) rendimento_padrao_produto,\n";
    std::string head = lines({
                           "SELECT DECODE(gr.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo,",
                           "       gr.id_grupo,",
                           "       trunc(gr.codigo_grupo) grupo_pai,",
                           "       gr.apuracao_rendimento,",
                           "       gr.codigo_grupo,",
                           "       nvl(gr.descricao, 'SEM GRUPO') grupo,",
                           "       pr.sequencial_produto,",
                           "       pr.codigo_produto,",
                           "       pr.descricao,",
                       }) +
                       rendimento +
                       lines({
                           "       nvl(gr.rendimento_padrao,0) rendimento_padrao_grupo,",
                           "       cc.quantidade2,",
                           "       cc.quantidade,",
                           "       row_number() over(PARTITION BY cc.SEQUENCIAL_MATERIAL ORDER BY "
                           "cc.SEQUENCIAL_MATERIAL) repeticao_produto",
                       });
    if (comConta)
        return head + lines({
                          "  FROM vorla_mat.v_conta_corrente_estoque cc,",
                          "       vorla_ven.conta_corrente_produto cp,",
                          "       vorla_pcp.tabela_pcp tp,",
                          "       vorla_ven.produto pr,",
                          "       vorla_pcp.grupo gr,",
                          "       vorla_pcp.familia f",
                          " WHERE cc.codigo_material+0        = pr.codigo_material",
                          "   AND pr.id_grupo                 = gr.id_grupo (+)",
                          "   AND tp.id_familia               = f.id_familia (+)",
                          "   AND cc.codigo_empresa           = decode(:codigo_empresa, 0, cc.codigo_empresa, "
                          ":codigo_empresa)",
                          "   AND cc.operacao = 'E'",
                          "   AND cp.conta_corrente_estoque = cc.sequencial_material",
                          "   AND cp.id_tabela_pcp = tp.id_tabela_pcp",
                          "   AND pr.sequencial_produto = cp.sequencial_produto",
                      }) +
               ordemMae("tp") +
               lines({
                   "   AND tp.data_programacao     BETWEEN :DATA and :DATA_FIM",
                   "   AND tp.origem = 'M'",
                   "   AND tp.id_linha_producao    IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN",
                   "                                     WHERE CHAVE = 1",
                   "                                     AND :LINHA = 1",
                   "                                     UNION ALL",
                   "                                     SELECT tp.id_linha_producao FROM DUAL",
                   "                                     WHERE :LINHA = 0)",
                   "   AND gr.apuracao_rendimento      = 'M'",
                   "   AND gr.codigo_tipo_movimentacao = cp.codigo_tipo_movimentacao",
               });
    return head + lines({
                      "  FROM vorla_mat.v_conta_corrente_estoque cc,",
                      "       vorla_ven.produto pr,",
                      "       vorla_pcp.grupo gr,",
                      "       vorla_pcp.familia f",
                      " WHERE cc.codigo_material+0        = pr.codigo_material",
                      "   AND pr.id_grupo                 = gr.id_grupo (+)",
                      "   AND gr.id_familia               = f.id_familia (+)",
                      "   AND cc.data_saldo               /*C1*/ between :data and :data_fim",
                  }) +
           empresa("cc.codigo_empresa") +
           lines({
               "   AND cc.operacao                 = 'E'",
               "   AND pr.tipo_classificacao       in ('MIU','SUB')",
               "   AND not exists (select 1 from vorla_ven.conta_corrente_produto cp",
               "                   where cc.sequencial_material      = cp.conta_corrente_estoque )",
               "   AND EXISTS(SELECT p2.codigo_produto, p2.descricao, g2.codigo_tipo_movimentacao",
               "                FROM vorla_ven.produto p2,",
               "                     vorla_pcp.grupo g2",
               "               WHERE p2.id_grupo                 = g2.id_grupo",
               "                 AND p2.sequencial_produto       = pr.sequencial_produto",
               "                 AND g2.codigo_tipo_movimentacao = cc.codigo_tipo_movimentacao",
               "                 AND g2.apuracao_rendimento      = 'M')",
           });
}

inline std::string movimentos() {
    return "--produção do período que não é sobra\n" + kMovimentoSelect + flags("1", "0", "0", "0") + kLoteFontes +
           movimentoCondicoes() + kLoteCondicoes +
           lines({
               "   AND l.id_tabela_pcp        = t.id_tabela_pcp",
               "   AND l.data_producao        /*C1*/ between :data and :data_fim",
               "   AND pl.sobra_producao      = 0",
               "   and ((l.cancelado = 0) or ((l.cancelado = 1) and (trunc(l.data_cancelamento) - "
               "trunc(l.data_producao) >0)))",
               "UNION ALL",
               "--condenacao",
           }) +
           kMovimentoSelect + flags("0", "0", "0", "1") +
           lines({
               "  FROM vorla_pcp.movimento_condenacao l,",
               "       vorla_ven.produto pr,",
               "       vorla_pcp.grupo gr,",
               "       vorla_pcp.familia f,",
               "       vorla_pcp.tabela_pcp t,",
               "       vorla_pcp.linha_producao lp",
           }) +
           movimentoCondicoes() +
           lines({
               "   AND l.id_tabela_pcp        = t.id_tabela_pcp",
               "   AND l.sequencial_produto   = pr.sequencial_produto",
               "   AND l.data_movimento        /*C1*/ between :data and :data_fim",
               "UNION ALL",
               "--produção do período que é sobra",
           }) +
           kMovimentoSelect + flags("0", "0", "1", "0") + kLoteFontes + movimentoCondicoes() + kLoteCondicoes +
           lines({
               "   AND l.id_tabela_pcp        = t.id_tabela_pcp",
               "   AND l.data_producao        /*C1*/ between :data and :data_fim",
               "   AND pl.sobra_producao      = 1",
               "UNION ALL",
               "--produção anterior do período que é sobra",
           }) +
           kMovimentoSelect + flags("0", "1", "0", "0") + kLoteFontes +
           lines({
               "      ,vorla_ven.requisicao_produto_item rpi,",
               "       vorla_ven.requisicao_produto rp",
           }) +
           movimentoCondicoes() + kLoteCondicoes +
           lines({
               "   AND l.id_lote_entrada = rpi.id_lote_entrada",
               "   AND rpi.id_requisicao_produto = rp.id_requisicao_produto",
               "   AND rp.id_tabela_pcp       = t.id_tabela_pcp",
               "   AND t.data_programacao     /*C1*/ between :data and :data_fim",
               "   AND pl.sobra_producao      = 1",
               "UNION ALL",
               "--produção anterior do período que é sobra",
           }) +
           kMovimentoSelect + flags("0", "1", "0", "0") + kLoteFontes +
           lines({
               "      ,vorla_pec.pesagem_desossa pd,",
               "       vorla_pcp.ordem_producao o",
           }) +
           movimentoCondicoes() + kLoteCondicoes +
           lines({
               "   AND l.id_lote_entrada      = pd.id_lote_entrada",
               "   AND o.id_ordem_producao    = pd.id_ordem_producao",
               "   AND t.id_tabela_pcp        = o.id_tabela_pcp",
               "   AND t.data_programacao     /*C1*/ between :data and :data_fim",
               "   AND pl.sobra_producao      = 1",
               "UNION ALL",
               "--conta corrente produto",
               "SELECT tipo,",
               "       :codigo_empresa codigo_empresa,",
               "       0 ordena_grupo,",
               "       id_grupo,",
               "       grupo_pai,",
               "       apuracao_rendimento,",
               "       codigo_grupo,",
               "       grupo,",
               "       sequencial_produto,",
               "       codigo_produto,",
               "       descricao,",
               "       rendimento_padrao_produto,",
               "       rendimento_padrao_grupo,",
               "       1 caixas,",
               "       quantidade2,",
               "       quantidade,",
               "       1 producao,",
               "       0 sobra_anterior,",
               "       0 sobra_periodo,",
               "       0 condenacao",
               "  FROM (",
           }) +
           contaCorrente(true) + "        UNION ALL\n" + contaCorrente(false) +
           lines({
               "       )",
               " WHERE repeticao_produto <= 1 -- Um material pode ter vários produtos, porém não pode duplicar valor aqui",
               "UNION ALL",
               "--Grupos de Rendimento Padrão e Complementar",
               "SELECT DECODE(gr.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo,",
               "       :codigo_empresa codigo_empresa,",
               "       1 ordena_grupo,",
               "       gr.id_grupo,",
               "       trunc(gr.codigo_grupo) grupo_pai,",
               "       gr.apuracao_rendimento,",
               "       gr.codigo_grupo,",
               "       nvl(gr.descricao, 'SEM GRUPO') grupo,",
               "       NULL codigo_produto,",
               "       NULL sequencial_produto,",
               "       NULL descricao,",
               "       0 rendimento_padrao_produto,",
               "       nvl(gr.rendimento_padrao,0) rendimento_padrao_grupo,",
               "       0 caixas,",
               "       0 pecas,",
               "       0 peso,",
               "       1 producao,",
               "       0 sobra_anterior,",
               "       0 sobra_periodo,",
               "       0 condenacao",
               "  FROM vorla_pcp.grupo gr,",
               "       vorla_pcp.familia f,",
               "       vorla_pcp.tabela_pcp t,",
               "       vorla_pcp.linha_producao lp",
               " WHERE t.id_familia           = f.id_familia",
               "   AND gr.id_familia          = f.id_familia(+)",
               "   AND lp.id_linha_producao   = t.id_linha_producao",
           }) +
           empresa("lp.codigo_empresa") + linhasEscolhidas("t.id_linha_producao") +
           lines({
               "   AND gr.apuracao_rendimento IN ('R','D')",
               "   AND lp.tipo_processo       = 'M'",
           });
}

inline std::string entradas() {
    return lines({
               "SELECT sequencial_produto,--quebrar a repetição causada pela vorla_pcp.grupo_materia_prima",
               "       tipo_grupo,",
               "       id_grupo,",
               "       codigo_grupo,",
               "       trunc(codigo_grupo) codigo_grupo_pai,",
               "       SUM(decode(repeticao_gp,1,peso_grp,0)) peso_gp,",
               "       SUM(SUM(decode(repeticao_gp_pai,1,peso_grp,0))) over(PARTITION BY trunc(codigo_grupo)) "
               "peso_gp_pai,",
               "       SUM(SUM(decode(repeticao_tipo,1,peso_grp,0))) over(PARTITION BY tipo_grupo) peso_tipo_gp,",
               "       SUM(SUM(decode(repeticao_mp,1,peso_grp,0))) over() peso_total,",
               "       SUM(SUM(decode(repeticao_mp,1,quantidade,0))) over() quantidade_total,",
               "       SUM(decode(repeticao_gp,1,quantidade,0)) quantidade_gp,",
               "       SUM(SUM(decode(repeticao_gp_pai,1,quantidade,0))) over(PARTITION BY trunc(codigo_grupo)) "
               "quantidade_gp_pai,",
               "       SUM(SUM(decode(repeticao_tipo,1,quantidade,0))) over(PARTITION BY tipo_grupo) "
               "quantidade_tipo_gp",
               "  FROM (SELECT esp.sequencial_produto,",
               "               DECODE(g.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo_grupo,",
               "               g.id_grupo,",
               "               g.codigo_grupo,",
               "               COUNT(DISTINCT c.id_carcaca_pesagem) quantidade,",
               "               SUM(c.peso1 + c.peso2) peso_grp,",
               "               row_number() over(PARTITION BY esp.sequencial_produto ORDER BY esp.sequencial_produto) "
               "repeticao_mp,",
               "               row_number() over(PARTITION BY esp.sequencial_produto, g.id_grupo ORDER BY "
               "esp.sequencial_produto, g.id_grupo) repeticao_gp,",
               "               row_number() over(PARTITION BY esp.sequencial_produto, trunc(codigo_grupo)  ORDER BY "
               "esp.sequencial_produto, trunc(codigo_grupo)) repeticao_gp_pai,",
               "               row_number() over(PARTITION BY esp.sequencial_produto, "
               "DECODE(g.tipo_grupo,'P','PRODUTO','SUB-PRODUTO')  ORDER BY esp.sequencial_produto, "
               "DECODE(g.tipo_grupo,'P','PRODUTO','SUB-PRODUTO')) repeticao_tipo",
               "          FROM vorla_pec.carcaca_pesagem c,",
               "               vorla_pec.especie_gado esp,",
               "               vorla_pec.lote_abate l,",
               "               vorla_pcp.linha_producao lp,",
               "               vorla_pec.ordem_compra_gado o,",
               "               vorla_pcp.grupo_materia_prima gm,",
               "               vorla_pcp.grupo g",
               "         WHERE c.id_lote_abate                   = l.id_lote_abate",
               "           AND l.id_ordem_compra_gado            = o.id_ordem_compra_gado",
               "           AND lp.id_linha_producao              = o.id_linha_producao",
               "           AND esp.id_especie_gado               = c.id_especie_gado",
               "           AND esp.sequencial_produto            = gm.sequencial_produto(+)",
               "           AND gm.id_grupo                       = g.id_grupo(+)",
               "           AND l.data                            /*C1*/ between :data and :data_fim",
               "           AND lp.codigo_empresa                 = decode(:codigo_empresa,    0,lp.codigo_empresa,  "
               ":codigo_empresa)",
               "           AND :TIPO_PROCESSO = 'P'",
           }) +
           linhasEscolhidas("o.id_linha_producao") +
           lines({
               "         GROUP BY esp.sequencial_produto, g.tipo_grupo, g.id_grupo, g.codigo_grupo",
               "        union all",
               "        SELECT p.sequencial_produto,",
               "               DECODE(grp.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo_grupo,",
               "               grp.id_grupo,",
               "               grp.codigo_grupo,",
               "               1 quantidade,",
               "               p.peso peso_grp,",
               "               row_number() over(PARTITION BY p.sequencial_produto ORDER BY p.sequencial_produto) "
               "repeticao_mp,",
               "               row_number() over(PARTITION BY p.sequencial_produto, grp.id_grupo ORDER BY "
               "p.sequencial_produto, grp.id_grupo) repeticao_gp,",
               "               row_number() over(PARTITION BY p.sequencial_produto, trunc(grp.codigo_grupo)  ORDER BY "
               "p.sequencial_produto, trunc(grp.codigo_grupo)) repeticao_gp_pai,",
               "               row_number() over(PARTITION BY p.sequencial_produto, "
               "DECODE(grp.tipo_grupo,'P','PRODUTO','SUB-PRODUTO')  ORDER BY grp.sequencial_produto, "
               "DECODE(grp.tipo_grupo,'P','PRODUTO','SUB-PRODUTO')) repeticao_tipo",
               "          FROM vorla_pec.pesagem_desossa   p,",
               "               vorla_ven.produto           mp,",
               "               vorla_pcp.grupo             grp,",
               "               vorla_pcp.parametro_lote    l,",
               "               vorla_pcp.ordem_producao    o,",
               "               vorla_pcp.procedencia       pr,",
               "               vorla_pcp.familia           f,",
               "               vorla_pec.qualidade_carcaca q,",
               "               vorla_pcp.linha_producao    lp,",
               "               vorla_pcp.tabela_pcp        op",
               "         WHERE p.sequencial_produto = mp.sequencial_produto",
               "           AND mp.id_grupo = grp.id_grupo(+)",
               "           AND p.id_parametro_lote = l.id_parametro_lote",
               "           AND o.id_ordem_producao = p.id_ordem_producao",
               "           AND o.id_procedencia = pr.id_procedencia",
               "           AND p.id_qualidade_carcaca = q.id_qualidade_carcaca(+)",
               "           AND op.id_tabela_pcp = o.id_tabela_pcp",
               "           AND f.id_familia = op.id_familia",
               "           AND lp.id_linha_producao = op.id_linha_producao",
               "           AND op.data_programacao                /*C1*/   BETWEEN  :DATA AND :data_fim",
           }) +
           empresa("lp.codigo_empresa") + empresaPermitida("lp.codigo_empresa") + ordemMae("op") +
           "           AND :TIPO_PROCESSO = 'R'\n           AND op.operacao IN ('R', 'C' )\n" +
           linhasEscolhidas("lp.id_linha_producao") + kSemSobraNaEntrada +
           "       )\n GROUP BY sequencial_produto, tipo_grupo, id_grupo, codigo_grupo\n";
}

inline const char* const kColunasW[] = {
    "tipo", "codigo_empresa", "ordena_grupo", "id_grupo", "grupo_pai", "apuracao_rendimento", "codigo_grupo", "grupo",
    "sequencial_produto", "codigo_produto", "descricao", "rendimento_padrao_produto", "rendimento_padrao_grupo",
    "caixas", "pecas", "peso", "caixas_produzidas", "pecas_produzidas", "peso_produzidas", "caixas_sobra_periodo",
    "pecas_sobra_periodo", "peso_sobra_periodo", "caixas_sobra_anterior", "pecas_sobra_anterior",
    "peso_sobra_anterior", "caixas_condenacao", "pecas_condenacao", "peso_condenacao"};

inline std::string somaPorFlag(const char* flag, const char* sufixo) {
    std::string out;
    for (const char* medida : {"caixas", "pecas", "peso"})
        out += std::string("       SUM(decode(") + flag + ",1,y." + medida + ",0)) " + medida + "_" + sufixo + ",\n";
    return out;
}

inline std::string porProduto() {
    std::string liquido;
    for (const char* medida : {"caixas", "pecas", "peso"})
        liquido += std::string("       SUM(CASE WHEN((producao = 1)OR(sobra_periodo = 1)) THEN y.") + medida +
                   " WHEN(sobra_anterior = 1) THEN -y." + medida + " ELSE 0 END) " + medida + ",\n";
    std::string condenacao = somaPorFlag("condenacao", "condenacao");
    condenacao.erase(condenacao.size() - 2);  // no comma after the last item
    return lines({
               "SELECT y.tipo,",
               "       max(y.codigo_empresa) codigo_empresa,",
               "       y.ordena_grupo,",
               "       y.id_grupo,",
               "       y.grupo_pai,",
               "       y.apuracao_rendimento,",
               "       y.codigo_grupo,",
               "       y.grupo,",
               "       y.sequencial_produto,",
               "       y.codigo_produto,",
               "       y.descricao,",
               "       y.rendimento_padrao_produto,",
               "       y.rendimento_padrao_grupo,",
           }) +
           liquido + somaPorFlag("producao", "produzidas") + somaPorFlag("sobra_periodo", "sobra_periodo") +
           somaPorFlag("sobra_anterior", "sobra_anterior") + condenacao + "\n  FROM (" + movimentos() + ") y\n" +
           " GROUP BY y.tipo, y.ordena_grupo, y.id_grupo, y.grupo_pai, y.apuracao_rendimento, y.sequencial_produto, "
           "y.codigo_grupo, y.grupo, y.codigo_produto, y.descricao, y.rendimento_padrao_produto, "
           "y.rendimento_padrao_grupo\n";
}

inline std::string comEntradas() {
    std::string groupBy;
    for (const char* c : kColunasW) groupBy += std::string("w.") + c + ", ";
    return lines({
               "SELECT w.*,",
               "       (SELECT COUNT(1) FROM vorla_pcp.grupo WHERE apuracao_rendimento = 'R') qtde_grupo_padrao,",
               "       (SELECT COUNT(1) FROM vorla_pcp.grupo WHERE apuracao_rendimento = 'D') qtde_grupo_complt,",
               "       MAX(MAX(Entradas.peso_total)) over() peso_total_ent,",
               "       MAX(MAX(Entradas.quantidade_total)) over() quantidade_total_ent,",
               "       SUM(Entradas.quantidade_gp) quantidade_gp_ent,",
               "       MAX(Entradas.quantidade_gp_pai) quantidade_gp_pai_ent,",
               "       MAX(Entradas.quantidade_tipo_gp) quantidade_tipo_gp_ent,",
               "       SUM(Entradas.peso_gp) peso_gp_ent",
           }) +
           "  FROM(" + entradas() + ") Entradas,\n      (" + porProduto() + ") w\n" +
           " WHERE w.id_grupo = Entradas.id_grupo(+)\n GROUP BY " + groupBy +
           "Entradas.peso_total, Entradas.quantidade_total\n";
}

inline std::string medidasPorLinha() {
    std::string groupBy = "t.tipo";
    for (const char* c : kColunasW) {
        std::string col = c;
        if (col != "tipo" && col != "codigo_empresa") groupBy += ",\n          t." + col;
    }
    for (const char* c : {"qtde_grupo_padrao", "qtde_grupo_complt", "peso_total_ent", "quantidade_total_ent",
                          "peso_gp_ent", "quantidade_gp_ent", "quantidade_gp_pai_ent", "quantidade_tipo_gp_ent"})
        groupBy += std::string(",\n          t.") + c;
    return lines({
               "SELECT t.tipo,",
               "       t.ordena_grupo,",
               "       t.grupo_pai,",
               "       t.apuracao_rendimento,",
               "       t.codigo_grupo,",
               "       t.grupo,",
               "       t.sequencial_produto,",
               "       t.codigo_produto,",
               "       t.descricao,",
               "       t.rendimento_padrao_produto,",
               "       t.rendimento_padrao_grupo,",
               "       t.caixas,",
               "       case when (t.peso_produzidas > 0) then",
               "       t.pecas",
               "       else 0 end pecas,",
               "       t.caixas_produzidas,",
               "       t.pecas_produzidas,",
               "       t.peso_produzidas,",
               "       t.caixas_sobra_periodo,",
               "       case when (t.peso_produzidas > 0) then",
               "       t.pecas_sobra_periodo",
               "       else 0 end pecas_sobra_periodo,",
               "       case when (t.peso_produzidas > 0) then",
               "       t.peso_sobra_periodo",
               "       else 0 end peso_sobra_periodo,",
               "       t.caixas_sobra_anterior,",
               "       t.pecas_sobra_anterior,",
               "       t.peso_sobra_anterior,",
               "       t.caixas_condenacao,",
               "       t.pecas_condenacao,",
               "       t.peso_condenacao,",
               "       case when (t.peso_produzidas > 0) then",
               "       decode(t.apuracao_rendimento,'R',((rendimento_padrao_grupo/100) * t.peso_total_ent) /  "
               "qtde_grupo_padrao--rendimento padrão",
               "       ,'D',(t.peso_total_ent - SUM(decode(t.apuracao_rendimento,'R',(rendimento_padrao_grupo/100) * "
               "t.peso_total_ent,t.peso,0)) over()) / qtde_grupo_complt--rendimento complementar",
               "       ,t.peso) else 0 end peso,",
               "       t.peso_total_ent,",
               "       t.quantidade_total_ent,",
               "       t.peso_gp_ent,",
               "       t.quantidade_gp_ent,",
               "       t.quantidade_gp_pai_ent,",
               "       t.quantidade_tipo_gp_ent,",
               "       case when (t.peso_produzidas > 0) then",
               "       decode(t.apuracao_rendimento,'R',((rendimento_padrao_grupo/100) * t.peso_gp_ent) / "
               "decode(qtde_grupo_padrao,0,1,qtde_grupo_padrao) --rendimento padrão",
               "       ,'D',(t.peso_total_ent - SUM(decode(t.apuracao_rendimento,'R',(rendimento_padrao_grupo/100) * "
               "t.peso_total_ent,t.peso,0)) over())  / decode(qtde_grupo_complt,0,1,qtde_grupo_complt) "
               "--rendimento complementar",
               "       , t.peso / decode(t.pecas_produzidas,0,1,t.pecas_produzidas)",
               "       ) else 0 end peso_medio_pc,",
               "       case when (t.peso_produzidas > 0) then",
               "       decode(t.apuracao_rendimento,'R',((rendimento_padrao_grupo/100) * t.peso_gp_ent) / "
               "decode(qtde_grupo_padrao,0,1,qtde_grupo_padrao) --rendimento padrão",
               "       ,'D',(t.peso_total_ent - SUM(decode(t.apuracao_rendimento,'R',(rendimento_padrao_grupo/100) * "
               "t.peso_total_ent,t.peso,0)) over())  / decode(qtde_grupo_complt,0,1,qtde_grupo_complt) "
               "--rendimento complementar",
               "       ,decode(t.caixas,0,0, t.peso / t.caixas)",
               "       ) else 0 end peso_medio_cx,",
               "       case when (t.peso_produzidas > 0) then",
               "       round(decode( t.apuracao_rendimento,'R',round(rendimento_padrao_grupo/100,3) / "
               "decode(qtde_grupo_padrao,0,1,qtde_grupo_padrao) --rendimento padrão",
               "       ,'D',round(decode(t.peso_total_ent,0,0,(((t.peso_total_ent - "
               "sum(decode(t.apuracao_rendimento,'R',(rendimento_padrao_grupo/100) * t.peso_total_ent,t.peso)) "
               "over())  / decode(qtde_grupo_complt,0,1,qtde_grupo_complt) ) / t.peso_total_ent)),3)--rendimento "
               "complementar",
               "       ,decode(nvl(t.peso_gp_ent,t.peso_total_ent),0,0,(t.peso)/ nvl(t.peso_gp_ent,t.peso_total_ent))",
               "       )*100,3) else 0 end rendimento",
           }) +
           "  FROM (" + comEntradas() + ") t\n GROUP BY " + groupBy + "\n";
}

inline std::string medidasAnaliticas() {
    return lines({
               "SELECT x.*,",
               "       case when (x.peso_produzidas > 0) then",
               "       CASE WHEN :METODO_RENDIMENTO_PONDERADO = 0 THEN",
               "       x.rendimento_padrao_produto * decode(x.peso,0,0,(x.peso / sum(x.peso) over(PARTITION BY tipo, "
               "codigo_grupo ORDER BY tipo, codigo_grupo)))",
               "       ELSE",
               "       x.rendimento_padrao_produto * decode(x.peso,0,0,(x.peso / sum(x.peso) over(PARTITION BY tipo, "
               "grupo_pai    ORDER BY tipo, grupo_pai) ) )",
               "       END",
               "       else 0 end rendimento_ponderado_produto,",
               "       round(decode(sum(x.pecas) over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo),0,0, "
               "sum(x.peso) over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo) / sum(x.pecas) "
               "over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo)),3) peso_medio_pc_grupo,",
               "       round(decode(nvl(x.quantidade_gp_ent,quantidade_total_ent),0,0, sum(x.peso) over(PARTITION BY "
               "tipo, codigo_grupo ORDER BY tipo, codigo_grupo) / nvl(x.quantidade_gp_ent,quantidade_total_ent)),3) "
               "peso_medio_pc_grupo_ent,",
               "       round(decode(sum(x.pecas) over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai)   ,0,0, "
               "sum(x.peso) over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai)    / sum(x.pecas) "
               "over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai   )),3) peso_medio_pc_grupo_pai,",
               "       round(decode(nvl(x.quantidade_gp_pai_ent,quantidade_total_ent),0,0, sum(x.peso) "
               "over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai)    / "
               "nvl(x.quantidade_gp_pai_ent,quantidade_total_ent)),3) peso_medio_pc_grupo_pai_ent,",
               "       round(decode(sum(x.pecas) over(PARTITION BY tipo               ORDER BY tipo        )      ,0,0, "
               "sum(x.peso) over(PARTITION BY tipo               ORDER BY tipo, grupo_pai)    / sum(x.pecas) "
               "over(PARTITION BY tipo               ORDER BY tipo              )),3) peso_medio_pc_tipo,",
               "       row_number() over(PARTITION BY tipo, grupo_pai ORDER BY tipo, grupo_pai) repeticao_grupo_pai,",
               "       round(decode(x.peso,0,0,(sum(x.peso) over()/ decode(sum(x.pecas) over(),0,1,sum(x.pecas) "
               "over()) )),3) peso_medio_pc_geral,",
               "       round(decode(sum(x.caixas) over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo),0,0, "
               "sum(x.peso) over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo) / sum(x.caixas) "
               "over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo )),3) peso_medio_cx_grupo,",
               "       round(decode(sum(x.caixas) over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai   ),0,0, "
               "sum(x.peso) over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai   ) / sum(x.caixas) "
               "over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai    )),3) peso_medio_cx_grupo_pai,",
               "       round(decode(sum(x.caixas) over(PARTITION BY tipo               ORDER BY tipo              ),0,0, "
               "sum(x.peso) over(PARTITION BY tipo               ORDER BY tipo              ) / sum(x.caixas) "
               "over(PARTITION BY tipo               ORDER BY tipo               )),3) peso_medio_cx_tipo,",
               "       round(decode(sum(x.caixas) over(),0,0, sum(x.peso) over() / sum(x.caixas) over()),3) "
               "peso_medio_cx_geral,",
               "       (SELECT g.descricao FROM vorla_pcp.grupo g WHERE g.codigo_grupo = x.grupo_pai) "
               "descricao_grupo_pai,",
               "       COUNT(DISTINCT x.codigo_grupo) over(PARTITION BY x.grupo_pai) qtde_grupos,",
               "       COUNT(DISTINCT x.tipo) over() qtde_tipos",
           }) +
           "  FROM (" + medidasPorLinha() + ") x\n";
}

inline const std::string kQSubRelatorio =
    lines({
        "SELECT x3.*, --PRG# 7810",
        "       case when (x3.peso_produzidas > 0) then",
        "       ( (x3.variacao_produto_percentual / 100) * :peso_total )",
        "       else 0 end variacao_produto_kg,",
        "       case when (x3.peso_produzidas > 0) then",
        "       nvl(x3.peso, 0) +  nvl(x3.peso_condenacao, 0)",
        "       else 0 end peso_prod_cond,",
        "       case when (x3.peso_produzidas > 0) then",
        "       nvl(x3.pecas, 0) +  nvl(x3.pecas_condenacao, 0)",
        "       else 0 end pecas_prod_cond,",
        "       case when (x3.peso_produzidas > 0) then",
        "       nvl(x3.caixas, 0) +  nvl(x3.caixas_condenacao, 0)",
        "       else 0 end caixas_prod_cond",
        "  FROM (SELECT x2.*,",
        "               case when (x2.peso_produzidas > 0) then",
        "               round(decode(rendimento_ponderado_produto, 0, null, rendimento - rendimento_ponderado_produto),3)",
        "               else 0 end variacao_produto_percentual,",
        "               sum(decode(repeticao_grupo_pai,1,peso_medio_pc_grupo_pai_ent,0)) over(PARTITION BY tipo) "
        "peso_medio_pc_tipo_ent,",
        "               sum(decode(repeticao_grupo_pai,1,peso_medio_pc_grupo_pai_ent,0)) over() peso_medio_pc_geral_ent",
        "          FROM (",
    }) +
    medidasAnaliticas() +
    lines({
        "               ) x2",
        "       ) x3",
        " ORDER BY tipo, ordena_grupo, codigo_grupo, grupo_pai, decode(:ordena_por,'C',codigo_produto,descricao), "
        "descricao",
    });

// The one-day rewrite of the parameter form (every exact occurrence).
inline std::string umDia(std::string text) {
    const std::string from = "/*C1*/ between :data and :data_fim";
    for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), "= :data");
    return text;
}

inline std::vector<QueryText> allTexts() {
    return {
        {"SetRole", setRole("SENHA_DE_TESTE"), {}},
        {"SetNlsParameters", kSetNlsParameters, {}},
        {"SetEmpresa", kSetEmpresa, {"empresa"}},
        {"NomeEmpresa", kNomeEmpresa, {"empresa"}},
        {"ConsultaCampo", consultaCampo("VORLA_PCP.TABELA_PCP_MAE T", "DESCRICAO", "ID_TABELA_PCP_MAE", ""), {"1"}},
        {"ConsultaCampoOpMae",
         consultaCampo("VORLA_PCP.TABELA_PCP_MAE T", "DESCRICAO", "ID_TABELA_PCP_MAE",
                       condicaoOpMae("01/12/2026", "16/12/2026")),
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
         wrapped(pesquisaLinhas(1), "WHERE Upper(\"Descrição\") LIKE '%BOV%' ", "ORDER BY \"Código Produção\""),
         {}},
        {"PesquisaOpMae", wrapped(pesquisaOpMae(1, "01/12/2026", "16/12/2026"), "WHERE \"Código\" >= '1' "), {}},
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
        {"QSubRelatorioUmDia", umDia(kQSubRelatorio),
         {"DATA", "data_fim", "codigo_empresa", "id_tabela_pcp_mae", "LINHA", "TIPO_PROCESSO", "ordena_por",
          "peso_total", "METODO_RENDIMENTO_PONDERADO"}},
    };
}

}  // namespace report_texts
