SELECT x3.*, --PRG# 7810
       case when (x3.peso_produzidas > 0) then
       ( (x3.variacao_produto_percentual / 100) * :peso_total )
       else 0 end variacao_produto_kg,
       case when (x3.peso_produzidas > 0) then
       nvl(x3.peso, 0) +  nvl(x3.peso_condenacao, 0)
       else 0 end peso_prod_cond,
       case when (x3.peso_produzidas > 0) then
       nvl(x3.pecas, 0) +  nvl(x3.pecas_condenacao, 0)
       else 0 end pecas_prod_cond,
       case when (x3.peso_produzidas > 0) then
       nvl(x3.caixas, 0) +  nvl(x3.caixas_condenacao, 0)
       else 0 end caixas_prod_cond
  FROM (SELECT x2.*,
       case when (x2.peso_produzidas > 0) then
       round(decode(rendimento_ponderado_produto, 0, null, rendimento - rendimento_ponderado_produto),3)
       else 0 end variacao_produto_percentual,
       sum(decode(repeticao_grupo_pai,1,peso_medio_pc_grupo_pai_ent,0)) over(PARTITION BY tipo) peso_medio_pc_tipo_ent,
       sum(decode(repeticao_grupo_pai,1,peso_medio_pc_grupo_pai_ent,0)) over() peso_medio_pc_geral_ent
  FROM (SELECT x.*,
       case when (x.peso_produzidas > 0) then
       CASE WHEN :METODO_RENDIMENTO_PONDERADO = 0 THEN
       x.rendimento_padrao_produto * decode(x.peso,0,0,(x.peso / sum(x.peso) over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo)))
       ELSE
       x.rendimento_padrao_produto * decode(x.peso,0,0,(x.peso / sum(x.peso) over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai) ) )
       END
       else 0 end rendimento_ponderado_produto,
       round(decode(sum(x.pecas) over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo),0,0, sum(x.peso) over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo) / sum(x.pecas) over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo)),3) peso_medio_pc_grupo,
       round(decode(nvl(x.quantidade_gp_ent,quantidade_total_ent),0,0, sum(x.peso) over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo) / nvl(x.quantidade_gp_ent,quantidade_total_ent)),3) peso_medio_pc_grupo_ent,
       round(decode(sum(x.pecas) over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai)   ,0,0, sum(x.peso) over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai)    / sum(x.pecas) over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai   )),3) peso_medio_pc_grupo_pai,
       round(decode(nvl(x.quantidade_gp_pai_ent,quantidade_total_ent),0,0, sum(x.peso) over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai)    / nvl(x.quantidade_gp_pai_ent,quantidade_total_ent)),3) peso_medio_pc_grupo_pai_ent,
       round(decode(sum(x.pecas) over(PARTITION BY tipo               ORDER BY tipo        )      ,0,0, sum(x.peso) over(PARTITION BY tipo               ORDER BY tipo, grupo_pai)    / sum(x.pecas) over(PARTITION BY tipo               ORDER BY tipo              )),3) peso_medio_pc_tipo,
       row_number() over(PARTITION BY tipo, grupo_pai ORDER BY tipo, grupo_pai) repeticao_grupo_pai,
       round(decode(x.peso,0,0,(sum(x.peso) over()/ decode(sum(x.pecas) over(),0,1,sum(x.pecas) over()) )),3) peso_medio_pc_geral,
       round(decode(sum(x.caixas) over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo),0,0, sum(x.peso) over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo) / sum(x.caixas) over(PARTITION BY tipo, codigo_grupo ORDER BY tipo, codigo_grupo )),3) peso_medio_cx_grupo,
       round(decode(sum(x.caixas) over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai   ),0,0, sum(x.peso) over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai   ) / sum(x.caixas) over(PARTITION BY tipo, grupo_pai    ORDER BY tipo, grupo_pai    )),3) peso_medio_cx_grupo_pai,
       round(decode(sum(x.caixas) over(PARTITION BY tipo               ORDER BY tipo              ),0,0, sum(x.peso) over(PARTITION BY tipo               ORDER BY tipo              ) / sum(x.caixas) over(PARTITION BY tipo               ORDER BY tipo               )),3) peso_medio_cx_tipo,
       round(decode(sum(x.caixas) over(),0,0, sum(x.peso) over() / sum(x.caixas) over()),3) peso_medio_cx_geral,
       (SELECT g.descricao FROM vorla_pcp.grupo g WHERE g.codigo_grupo = x.grupo_pai) descricao_grupo_pai,
       COUNT(DISTINCT x.codigo_grupo) over(PARTITION BY x.grupo_pai) qtde_grupos,
       COUNT(DISTINCT x.tipo) over() qtde_tipos
  FROM (SELECT t.tipo,
       t.ordena_grupo,
       t.grupo_pai,
       t.apuracao_rendimento,
       t.codigo_grupo,
       t.grupo,
       t.sequencial_produto,
       t.codigo_produto,
       t.descricao,
       t.rendimento_padrao_produto,
       t.rendimento_padrao_grupo,
       t.caixas,
       case when (t.peso_produzidas > 0) then
       t.pecas
       else 0 end pecas,
       t.caixas_produzidas,
       t.pecas_produzidas,
       t.peso_produzidas,
       t.caixas_sobra_periodo,
       case when (t.peso_produzidas > 0) then
       t.pecas_sobra_periodo
       else 0 end pecas_sobra_periodo,
       case when (t.peso_produzidas > 0) then
       t.peso_sobra_periodo
       else 0 end peso_sobra_periodo,
       t.caixas_sobra_anterior,
       t.pecas_sobra_anterior,
       t.peso_sobra_anterior,
       t.caixas_condenacao,
       t.pecas_condenacao,
       t.peso_condenacao,
       case when (t.peso_produzidas > 0) then
       decode(t.apuracao_rendimento,'R',((rendimento_padrao_grupo/100) * t.peso_total_ent) /  qtde_grupo_padrao--rendimento padrão
       ,'D',(t.peso_total_ent - SUM(decode(t.apuracao_rendimento,'R',(rendimento_padrao_grupo/100) * t.peso_total_ent,t.peso,0)) over()) / qtde_grupo_complt--rendimento complementar
       ,t.peso) else 0 end peso,
       t.peso_total_ent,
       t.quantidade_total_ent,
       t.peso_gp_ent,
       t.quantidade_gp_ent,
       t.quantidade_gp_pai_ent,
       t.quantidade_tipo_gp_ent,
       case when (t.peso_produzidas > 0) then
       decode(t.apuracao_rendimento,'R',((rendimento_padrao_grupo/100) * t.peso_gp_ent) / decode(qtde_grupo_padrao,0,1,qtde_grupo_padrao) --rendimento padrão
       ,'D',(t.peso_total_ent - SUM(decode(t.apuracao_rendimento,'R',(rendimento_padrao_grupo/100) * t.peso_total_ent,t.peso,0)) over())  / decode(qtde_grupo_complt,0,1,qtde_grupo_complt) --rendimento complementar
       , t.peso / decode(t.pecas_produzidas,0,1,t.pecas_produzidas)
       ) else 0 end peso_medio_pc,
       case when (t.peso_produzidas > 0) then
       decode(t.apuracao_rendimento,'R',((rendimento_padrao_grupo/100) * t.peso_gp_ent) / decode(qtde_grupo_padrao,0,1,qtde_grupo_padrao) --rendimento padrão
       ,'D',(t.peso_total_ent - SUM(decode(t.apuracao_rendimento,'R',(rendimento_padrao_grupo/100) * t.peso_total_ent,t.peso,0)) over())  / decode(qtde_grupo_complt,0,1,qtde_grupo_complt) --rendimento complementar
       ,decode(t.caixas,0,0, t.peso / t.caixas)
       ) else 0 end peso_medio_cx,
       case when (t.peso_produzidas > 0) then
       round(decode( t.apuracao_rendimento,'R',round(rendimento_padrao_grupo/100,3) / decode(qtde_grupo_padrao,0,1,qtde_grupo_padrao) --rendimento padrão
       ,'D',round(decode(t.peso_total_ent,0,0,(((t.peso_total_ent - sum(decode(t.apuracao_rendimento,'R',(rendimento_padrao_grupo/100) * t.peso_total_ent,t.peso)) over())  / decode(qtde_grupo_complt,0,1,qtde_grupo_complt) ) / t.peso_total_ent)),3)--rendimento complementar
       ,decode(nvl(t.peso_gp_ent,t.peso_total_ent),0,0,(t.peso)/ nvl(t.peso_gp_ent,t.peso_total_ent))
       )*100,3) else 0 end rendimento
  FROM (SELECT w.*,
       (SELECT COUNT(1) FROM vorla_pcp.grupo WHERE apuracao_rendimento = 'R') qtde_grupo_padrao,
       (SELECT COUNT(1) FROM vorla_pcp.grupo WHERE apuracao_rendimento = 'D') qtde_grupo_complt,
       MAX(MAX(Entradas.peso_total)) over() peso_total_ent,
       MAX(MAX(Entradas.quantidade_total)) over() quantidade_total_ent,
       SUM(Entradas.quantidade_gp) quantidade_gp_ent,
       MAX(Entradas.quantidade_gp_pai) quantidade_gp_pai_ent,
       MAX(Entradas.quantidade_tipo_gp) quantidade_tipo_gp_ent,
       SUM(Entradas.peso_gp) peso_gp_ent
  FROM(SELECT sequencial_produto,--quebrar a repetição causada pela vorla_pcp.grupo_materia_prima
               tipo_grupo,
               id_grupo,
               codigo_grupo,
               trunc(codigo_grupo) codigo_grupo_pai,
               SUM(decode(repeticao_gp,1,peso_grp,0)) peso_gp,
               SUM(SUM(decode(repeticao_gp_pai,1,peso_grp,0))) over(PARTITION BY trunc(codigo_grupo)) peso_gp_pai,
               SUM(SUM(decode(repeticao_tipo,1,peso_grp,0))) over(PARTITION BY tipo_grupo) peso_tipo_gp,
               SUM(SUM(decode(repeticao_mp,1,peso_grp,0))) over() peso_total,
               SUM(SUM(decode(repeticao_mp,1,quantidade,0))) over() quantidade_total,
               SUM(decode(repeticao_gp,1,quantidade,0)) quantidade_gp,
               SUM(SUM(decode(repeticao_gp_pai,1,quantidade,0))) over(PARTITION BY trunc(codigo_grupo)) quantidade_gp_pai,
               SUM(SUM(decode(repeticao_tipo,1,quantidade,0))) over(PARTITION BY tipo_grupo) quantidade_tipo_gp
          FROM (SELECT esp.sequencial_produto,
                       DECODE(g.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo_grupo,
                       g.id_grupo,
                       g.codigo_grupo,
                       COUNT(DISTINCT c.id_carcaca_pesagem) quantidade,
                       SUM(c.peso1 + c.peso2) peso_grp,
                       row_number() over(PARTITION BY esp.sequencial_produto ORDER BY esp.sequencial_produto) repeticao_mp,
                       row_number() over(PARTITION BY esp.sequencial_produto, g.id_grupo ORDER BY esp.sequencial_produto, g.id_grupo) repeticao_gp,
                       row_number() over(PARTITION BY esp.sequencial_produto, trunc(codigo_grupo)  ORDER BY esp.sequencial_produto, trunc(codigo_grupo)) repeticao_gp_pai,
                       row_number() over(PARTITION BY esp.sequencial_produto, DECODE(g.tipo_grupo,'P','PRODUTO','SUB-PRODUTO')  ORDER BY esp.sequencial_produto, DECODE(g.tipo_grupo,'P','PRODUTO','SUB-PRODUTO')) repeticao_tipo
                  FROM vorla_pec.carcaca_pesagem c,
                       vorla_pec.especie_gado esp,
                       vorla_pec.lote_abate l,
                       vorla_pcp.linha_producao lp,
                       vorla_pec.ordem_compra_gado o,
                       vorla_pcp.grupo_materia_prima gm,
                       vorla_pcp.grupo g
                 WHERE c.id_lote_abate                   = l.id_lote_abate
                   AND l.id_ordem_compra_gado            = o.id_ordem_compra_gado
                   AND lp.id_linha_producao              = o.id_linha_producao
                   AND esp.id_especie_gado               = c.id_especie_gado
                   AND esp.sequencial_produto            = gm.sequencial_produto(+)
                   AND gm.id_grupo                       = g.id_grupo(+)
                   AND l.data                            /*C1*/ between :data and :data_fim
                   AND lp.codigo_empresa                 = decode(:codigo_empresa,    0,lp.codigo_empresa,  :codigo_empresa)
                   AND :TIPO_PROCESSO = 'P'
                   AND ((o.id_linha_producao IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN
             WHERE CHAVE = 1
             AND :LINHA = 1))
             or ( :LINHA = 0 ))
                 GROUP BY esp.sequencial_produto, g.tipo_grupo, g.id_grupo, g.codigo_grupo
                union all
                SELECT p.sequencial_produto,
                       DECODE(grp.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo_grupo,
                       grp.id_grupo,
                       grp.codigo_grupo,
                       1 quantidade,
                       p.peso peso_grp,
                       row_number() over(PARTITION BY p.sequencial_produto ORDER BY p.sequencial_produto) repeticao_mp,
                       row_number() over(PARTITION BY p.sequencial_produto, grp.id_grupo ORDER BY p.sequencial_produto, grp.id_grupo) repeticao_gp,
                       row_number() over(PARTITION BY p.sequencial_produto, trunc(grp.codigo_grupo)  ORDER BY p.sequencial_produto, trunc(grp.codigo_grupo)) repeticao_gp_pai,
                       row_number() over(PARTITION BY p.sequencial_produto, DECODE(grp.tipo_grupo,'P','PRODUTO','SUB-PRODUTO')  ORDER BY grp.sequencial_produto, DECODE(grp.tipo_grupo,'P','PRODUTO','SUB-PRODUTO')) repeticao_tipo
                  FROM vorla_pec.pesagem_desossa   p,
                       vorla_ven.produto           mp,
                       vorla_pcp.grupo             grp,
                       vorla_pcp.parametro_lote    l,
                       vorla_pcp.ordem_producao    o,
                       vorla_pcp.procedencia       pr,
                       vorla_pcp.familia           f,
                       vorla_pec.qualidade_carcaca q,
                       vorla_pcp.linha_producao    lp,
                       vorla_pcp.tabela_pcp        op
                 WHERE p.sequencial_produto = mp.sequencial_produto
                   AND mp.id_grupo = grp.id_grupo(+)
                   AND p.id_parametro_lote = l.id_parametro_lote
                   AND o.id_ordem_producao = p.id_ordem_producao
                   AND o.id_procedencia = pr.id_procedencia
                   AND p.id_qualidade_carcaca = q.id_qualidade_carcaca(+)
                   AND op.id_tabela_pcp = o.id_tabela_pcp
                   AND f.id_familia = op.id_familia
                   AND lp.id_linha_producao = op.id_linha_producao
                   AND op.data_programacao                /*C1*/   BETWEEN  :DATA AND :data_fim
                   AND lp.codigo_empresa = decode(:codigo_empresa, 0, lp.codigo_empresa, :codigo_empresa)
                   AND lp.codigo_empresa          IN (SELECT es.codigo_empresa FROM vorla.empresas_permitidas es)
                   AND nvl(op.id_tabela_pcp_mae, 0) = decode(:id_tabela_pcp_mae, 0, nvl(op.id_tabela_pcp_mae, 0), :id_tabela_pcp_mae)
                   AND :TIPO_PROCESSO = 'R'
                   AND op.operacao IN ('R', 'C' )
                   AND ((lp.id_linha_producao IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN
             WHERE CHAVE = 1
             AND :LINHA = 1))
             or ( :LINHA = 0 ))
                   AND NOT EXISTS (SELECT 1
                                     FROM vorla_pcp.lote_entrada   le,
                                          vorla_pcp.parametro_lote l2
                                    WHERE le.id_lote_entrada = p.id_lote_entrada
                                      AND le.id_parametro_lote = l2.id_parametro_lote
                                      AND l2.sobra_producao = 1))
         GROUP BY sequencial_produto, tipo_grupo, id_grupo, codigo_grupo) Entradas,
      (SELECT y.tipo,
               max(y.codigo_empresa) codigo_empresa,
               y.ordena_grupo,
               y.id_grupo,
               y.grupo_pai,
               y.apuracao_rendimento,
               y.codigo_grupo,
               y.grupo,
               y.sequencial_produto,
               y.codigo_produto,
               y.descricao,
               y.rendimento_padrao_produto,
               y.rendimento_padrao_grupo,
               SUM(CASE WHEN((producao = 1)OR(sobra_periodo = 1)) THEN y.caixas WHEN(sobra_anterior = 1) THEN -y.caixas ELSE 0 END) caixas,
               SUM(CASE WHEN((producao = 1)OR(sobra_periodo = 1)) THEN y.pecas WHEN(sobra_anterior = 1) THEN -y.pecas ELSE 0 END) pecas,
               SUM(CASE WHEN((producao = 1)OR(sobra_periodo = 1)) THEN y.peso WHEN(sobra_anterior = 1) THEN -y.peso ELSE 0 END) peso,
               SUM(decode(producao,1,y.caixas,0)) caixas_produzidas,
               SUM(decode(producao,1,y.pecas,0)) pecas_produzidas,
               SUM(decode(producao,1,y.peso,0)) peso_produzidas,
               SUM(decode(sobra_periodo,1,y.caixas,0)) caixas_sobra_periodo,
               SUM(decode(sobra_periodo,1,y.pecas,0)) pecas_sobra_periodo,
               SUM(decode(sobra_periodo,1,y.peso,0)) peso_sobra_periodo,
               SUM(decode(sobra_anterior,1,y.caixas,0)) caixas_sobra_anterior,
               SUM(decode(sobra_anterior,1,y.pecas,0)) pecas_sobra_anterior,
               SUM(decode(sobra_anterior,1,y.peso,0)) peso_sobra_anterior,
               SUM(decode(condenacao,1,y.caixas,0)) caixas_condenacao,
               SUM(decode(condenacao,1,y.pecas,0)) pecas_condenacao,
               SUM(decode(condenacao,1,y.peso,0)) peso_condenacao
          FROM (--produção do período que não é sobra
SELECT DECODE(gr.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo,
       lp.codigo_empresa,
       0 ordena_grupo,
       gr.id_grupo,
       trunc(gr.codigo_grupo) grupo_pai,
       gr.apuracao_rendimento,
       gr.codigo_grupo,
       nvl(gr.descricao, 'SEM GRUPO') grupo,
       pr.sequencial_produto,
       pr.codigo_produto,
       pr.descricao,
       case when t.operacao IN ('R', 'C') then
       nvl(pr.rendimento_reprocesso,0)
       else    nvl(pr.rendimento_padrao,0) end rendimento_padrao_produto,
       nvl(gr.rendimento_padrao,0) rendimento_padrao_grupo,
       1 caixas,
       l.quantidade pecas,
       l.peso,
       1 producao,
       0 sobra_anterior,
       0 sobra_periodo,
       0 condenacao
  FROM vorla_pcp.lote_entrada l,
       vorla_ven.produto pr,
       vorla_pcp.grupo gr,
       vorla_pcp.familia f,
       vorla_mat.almoxarifado a,
       vorla_pcp.tabela_pcp t,
       vorla_pcp.linha_producao lp,
       vorla_pcp.parametro_lote pl
 WHERE pr.id_grupo            = gr.id_grupo (+)
   AND gr.id_familia          = f.id_familia (+)
   AND lp.id_linha_producao   = t.id_linha_producao
   AND nvl(t.id_tabela_pcp_mae, 0) = decode(:id_tabela_pcp_mae, 0, nvl(t.id_tabela_pcp_mae, 0), :id_tabela_pcp_mae)
   AND lp.codigo_empresa = decode(:codigo_empresa, 0, lp.codigo_empresa, :codigo_empresa)
   AND ((t.id_linha_producao IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN
             WHERE CHAVE = 1
             AND :LINHA = 1))
             or ( :LINHA = 0 ))
   AND t.origem               = 'M'
   AND lp.tipo_processo       = 'M'
   AND gr.apuracao_rendimento = 'P'
   AND ( ( (T.operacao IN ('R', 'C' ) ) AND (:TIPO_PROCESSO = 'R') ) OR
             ( (T.operacao = 'P' )  AND (:TIPO_PROCESSO = 'P') ) )
   AND l.id_parametro_lote    = pl.id_parametro_lote
   AND l.sequencial_produto+0 = pr.sequencial_produto
   AND l.id_linha_producao    = lp.id_linha_producao
   AND l.codigo_almoxarifado = a.codigo_almoxarifado
   AND pl.rendimento          = 1
   AND l.producao             = 1
   AND l.id_tabela_pcp        = t.id_tabela_pcp
   AND l.data_producao        /*C1*/ between :data and :data_fim
   AND pl.sobra_producao      = 0
   and ((l.cancelado = 0) or ((l.cancelado = 1) and (trunc(l.data_cancelamento) - trunc(l.data_producao) >0)))
UNION ALL
--condenacao
SELECT DECODE(gr.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo,
       lp.codigo_empresa,
       0 ordena_grupo,
       gr.id_grupo,
       trunc(gr.codigo_grupo) grupo_pai,
       gr.apuracao_rendimento,
       gr.codigo_grupo,
       nvl(gr.descricao, 'SEM GRUPO') grupo,
       pr.sequencial_produto,
       pr.codigo_produto,
       pr.descricao,
       case when t.operacao IN ('R', 'C') then
       nvl(pr.rendimento_reprocesso,0)
       else    nvl(pr.rendimento_padrao,0) end rendimento_padrao_produto,
       nvl(gr.rendimento_padrao,0) rendimento_padrao_grupo,
       1 caixas,
       l.quantidade pecas,
       l.peso,
       0 producao,
       0 sobra_anterior,
       0 sobra_periodo,
       1 condenacao
  FROM vorla_pcp.movimento_condenacao l,
       vorla_ven.produto pr,
       vorla_pcp.grupo gr,
       vorla_pcp.familia f,
       vorla_pcp.tabela_pcp t,
       vorla_pcp.linha_producao lp
 WHERE pr.id_grupo            = gr.id_grupo (+)
   AND gr.id_familia          = f.id_familia (+)
   AND lp.id_linha_producao   = t.id_linha_producao
   AND nvl(t.id_tabela_pcp_mae, 0) = decode(:id_tabela_pcp_mae, 0, nvl(t.id_tabela_pcp_mae, 0), :id_tabela_pcp_mae)
   AND lp.codigo_empresa = decode(:codigo_empresa, 0, lp.codigo_empresa, :codigo_empresa)
   AND ((t.id_linha_producao IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN
             WHERE CHAVE = 1
             AND :LINHA = 1))
             or ( :LINHA = 0 ))
   AND t.origem               = 'M'
   AND lp.tipo_processo       = 'M'
   AND gr.apuracao_rendimento = 'P'
   AND ( ( (T.operacao IN ('R', 'C' ) ) AND (:TIPO_PROCESSO = 'R') ) OR
             ( (T.operacao = 'P' )  AND (:TIPO_PROCESSO = 'P') ) )
   AND l.id_tabela_pcp        = t.id_tabela_pcp
   AND l.sequencial_produto   = pr.sequencial_produto
   AND l.data_movimento        /*C1*/ between :data and :data_fim
UNION ALL
--produção do período que é sobra
SELECT DECODE(gr.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo,
       lp.codigo_empresa,
       0 ordena_grupo,
       gr.id_grupo,
       trunc(gr.codigo_grupo) grupo_pai,
       gr.apuracao_rendimento,
       gr.codigo_grupo,
       nvl(gr.descricao, 'SEM GRUPO') grupo,
       pr.sequencial_produto,
       pr.codigo_produto,
       pr.descricao,
       case when t.operacao IN ('R', 'C') then
       nvl(pr.rendimento_reprocesso,0)
       else    nvl(pr.rendimento_padrao,0) end rendimento_padrao_produto,
       nvl(gr.rendimento_padrao,0) rendimento_padrao_grupo,
       1 caixas,
       l.quantidade pecas,
       l.peso,
       0 producao,
       0 sobra_anterior,
       1 sobra_periodo,
       0 condenacao
  FROM vorla_pcp.lote_entrada l,
       vorla_ven.produto pr,
       vorla_pcp.grupo gr,
       vorla_pcp.familia f,
       vorla_mat.almoxarifado a,
       vorla_pcp.tabela_pcp t,
       vorla_pcp.linha_producao lp,
       vorla_pcp.parametro_lote pl
 WHERE pr.id_grupo            = gr.id_grupo (+)
   AND gr.id_familia          = f.id_familia (+)
   AND lp.id_linha_producao   = t.id_linha_producao
   AND nvl(t.id_tabela_pcp_mae, 0) = decode(:id_tabela_pcp_mae, 0, nvl(t.id_tabela_pcp_mae, 0), :id_tabela_pcp_mae)
   AND lp.codigo_empresa = decode(:codigo_empresa, 0, lp.codigo_empresa, :codigo_empresa)
   AND ((t.id_linha_producao IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN
             WHERE CHAVE = 1
             AND :LINHA = 1))
             or ( :LINHA = 0 ))
   AND t.origem               = 'M'
   AND lp.tipo_processo       = 'M'
   AND gr.apuracao_rendimento = 'P'
   AND ( ( (T.operacao IN ('R', 'C' ) ) AND (:TIPO_PROCESSO = 'R') ) OR
             ( (T.operacao = 'P' )  AND (:TIPO_PROCESSO = 'P') ) )
   AND l.id_parametro_lote    = pl.id_parametro_lote
   AND l.sequencial_produto+0 = pr.sequencial_produto
   AND l.id_linha_producao    = lp.id_linha_producao
   AND l.codigo_almoxarifado = a.codigo_almoxarifado
   AND pl.rendimento          = 1
   AND l.producao             = 1
   AND l.id_tabela_pcp        = t.id_tabela_pcp
   AND l.data_producao        /*C1*/ between :data and :data_fim
   AND pl.sobra_producao      = 1
UNION ALL
--produção anterior do período que é sobra
SELECT DECODE(gr.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo,
       lp.codigo_empresa,
       0 ordena_grupo,
       gr.id_grupo,
       trunc(gr.codigo_grupo) grupo_pai,
       gr.apuracao_rendimento,
       gr.codigo_grupo,
       nvl(gr.descricao, 'SEM GRUPO') grupo,
       pr.sequencial_produto,
       pr.codigo_produto,
       pr.descricao,
       case when t.operacao IN ('R', 'C') then
       nvl(pr.rendimento_reprocesso,0)
       else    nvl(pr.rendimento_padrao,0) end rendimento_padrao_produto,
       nvl(gr.rendimento_padrao,0) rendimento_padrao_grupo,
       1 caixas,
       l.quantidade pecas,
       l.peso,
       0 producao,
       1 sobra_anterior,
       0 sobra_periodo,
       0 condenacao
  FROM vorla_pcp.lote_entrada l,
       vorla_ven.produto pr,
       vorla_pcp.grupo gr,
       vorla_pcp.familia f,
       vorla_mat.almoxarifado a,
       vorla_pcp.tabela_pcp t,
       vorla_pcp.linha_producao lp,
       vorla_pcp.parametro_lote pl,
       vorla_ven.requisicao_produto_item rpi,
       vorla_ven.requisicao_produto rp
 WHERE pr.id_grupo            = gr.id_grupo (+)
   AND gr.id_familia          = f.id_familia (+)
   AND lp.id_linha_producao   = t.id_linha_producao
   AND nvl(t.id_tabela_pcp_mae, 0) = decode(:id_tabela_pcp_mae, 0, nvl(t.id_tabela_pcp_mae, 0), :id_tabela_pcp_mae)
   AND lp.codigo_empresa = decode(:codigo_empresa, 0, lp.codigo_empresa, :codigo_empresa)
   AND ((t.id_linha_producao IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN
             WHERE CHAVE = 1
             AND :LINHA = 1))
             or ( :LINHA = 0 ))
   AND t.origem               = 'M'
   AND lp.tipo_processo       = 'M'
   AND gr.apuracao_rendimento = 'P'
   AND ( ( (T.operacao IN ('R', 'C' ) ) AND (:TIPO_PROCESSO = 'R') ) OR
             ( (T.operacao = 'P' )  AND (:TIPO_PROCESSO = 'P') ) )
   AND l.id_parametro_lote    = pl.id_parametro_lote
   AND l.sequencial_produto+0 = pr.sequencial_produto
   AND l.id_linha_producao    = lp.id_linha_producao
   AND l.codigo_almoxarifado = a.codigo_almoxarifado
   AND pl.rendimento          = 1
   AND l.producao             = 1
   AND l.id_lote_entrada = rpi.id_lote_entrada
   AND rpi.id_requisicao_produto = rp.id_requisicao_produto
   AND rp.id_tabela_pcp       = t.id_tabela_pcp
   AND t.data_programacao     /*C1*/ between :data and :data_fim
   AND pl.sobra_producao      = 1
UNION ALL
--produção anterior do período que é sobra
SELECT DECODE(gr.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo,
       lp.codigo_empresa,
       0 ordena_grupo,
       gr.id_grupo,
       trunc(gr.codigo_grupo) grupo_pai,
       gr.apuracao_rendimento,
       gr.codigo_grupo,
       nvl(gr.descricao, 'SEM GRUPO') grupo,
       pr.sequencial_produto,
       pr.codigo_produto,
       pr.descricao,
       case when t.operacao IN ('R', 'C') then
       nvl(pr.rendimento_reprocesso,0)
       else    nvl(pr.rendimento_padrao,0) end rendimento_padrao_produto,
       nvl(gr.rendimento_padrao,0) rendimento_padrao_grupo,
       1 caixas,
       l.quantidade pecas,
       l.peso,
       0 producao,
       1 sobra_anterior,
       0 sobra_periodo,
       0 condenacao
  FROM vorla_pcp.lote_entrada l,
       vorla_ven.produto pr,
       vorla_pcp.grupo gr,
       vorla_pcp.familia f,
       vorla_mat.almoxarifado a,
       vorla_pcp.tabela_pcp t,
       vorla_pcp.linha_producao lp,
       vorla_pcp.parametro_lote pl,
       vorla_pec.pesagem_desossa pd,
       vorla_pcp.ordem_producao o
 WHERE pr.id_grupo            = gr.id_grupo (+)
   AND gr.id_familia          = f.id_familia (+)
   AND lp.id_linha_producao   = t.id_linha_producao
   AND nvl(t.id_tabela_pcp_mae, 0) = decode(:id_tabela_pcp_mae, 0, nvl(t.id_tabela_pcp_mae, 0), :id_tabela_pcp_mae)
   AND lp.codigo_empresa = decode(:codigo_empresa, 0, lp.codigo_empresa, :codigo_empresa)
   AND ((t.id_linha_producao IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN
             WHERE CHAVE = 1
             AND :LINHA = 1))
             or ( :LINHA = 0 ))
   AND t.origem               = 'M'
   AND lp.tipo_processo       = 'M'
   AND gr.apuracao_rendimento = 'P'
   AND ( ( (T.operacao IN ('R', 'C' ) ) AND (:TIPO_PROCESSO = 'R') ) OR
             ( (T.operacao = 'P' )  AND (:TIPO_PROCESSO = 'P') ) )
   AND l.id_parametro_lote    = pl.id_parametro_lote
   AND l.sequencial_produto+0 = pr.sequencial_produto
   AND l.id_linha_producao    = lp.id_linha_producao
   AND l.codigo_almoxarifado = a.codigo_almoxarifado
   AND pl.rendimento          = 1
   AND l.producao             = 1
   AND l.id_lote_entrada      = pd.id_lote_entrada
   AND o.id_ordem_producao    = pd.id_ordem_producao
   AND t.id_tabela_pcp        = o.id_tabela_pcp
   AND t.data_programacao     /*C1*/ between :data and :data_fim
   AND pl.sobra_producao      = 1
UNION ALL
--conta corrente produto
SELECT tipo,
       :codigo_empresa codigo_empresa,
       0 ordena_grupo,
       id_grupo,
       grupo_pai,
       apuracao_rendimento,
       codigo_grupo,
       grupo,
       sequencial_produto,
       codigo_produto,
       descricao,
       rendimento_padrao_produto,
       rendimento_padrao_grupo,
       1 caixas,
       quantidade2,
       quantidade,
       1 producao,
       0 sobra_anterior,
       0 sobra_periodo,
       0 condenacao
  FROM (SELECT DECODE(gr.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo,
               gr.id_grupo,
               trunc(gr.codigo_grupo) grupo_pai,
               gr.apuracao_rendimento,
               gr.codigo_grupo,
               nvl(gr.descricao, 'SEM GRUPO') grupo,
               pr.sequencial_produto,
               pr.codigo_produto,
               pr.descricao,
               case when tp.operacao IN ('R', 'C') then
               nvl(pr.rendimento_reprocesso,0)
               else    nvl(pr.rendimento_padrao,0) end rendimento_padrao_produto,
               nvl(gr.rendimento_padrao,0) rendimento_padrao_grupo,
               cc.quantidade2,
               cc.quantidade,
               row_number() over(PARTITION BY cc.SEQUENCIAL_MATERIAL ORDER BY cc.SEQUENCIAL_MATERIAL) repeticao_produto
          FROM vorla_mat.v_conta_corrente_estoque cc,
               vorla_ven.conta_corrente_produto cp,
               vorla_pcp.tabela_pcp tp,
               vorla_ven.produto pr,
               vorla_pcp.grupo gr,
               vorla_pcp.familia f
         WHERE cc.codigo_material+0        = pr.codigo_material
           AND pr.id_grupo                 = gr.id_grupo (+)
           AND tp.id_familia               = f.id_familia (+)
           AND cc.codigo_empresa           = decode(:codigo_empresa, 0, cc.codigo_empresa, :codigo_empresa)
           AND cc.operacao = 'E'
           AND cp.conta_corrente_estoque = cc.sequencial_material
           AND cp.id_tabela_pcp = tp.id_tabela_pcp
           AND pr.sequencial_produto = cp.sequencial_produto
           AND nvl(tp.id_tabela_pcp_mae, 0) = decode(:id_tabela_pcp_mae, 0, nvl(tp.id_tabela_pcp_mae, 0), :id_tabela_pcp_mae)
           AND tp.data_programacao     BETWEEN :DATA and :DATA_FIM
           AND tp.origem = 'M'
           AND tp.id_linha_producao    IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN
                                            WHERE CHAVE = 1
                                            AND :LINHA = 1
                                            UNION ALL
                                            SELECT tp.id_linha_producao FROM DUAL
                                            WHERE :LINHA = 0)
           AND gr.apuracao_rendimento      = 'M'
           AND gr.codigo_tipo_movimentacao = cp.codigo_tipo_movimentacao
        UNION ALL
        SELECT DECODE(gr.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo,
               gr.id_grupo,
               trunc(gr.codigo_grupo) grupo_pai,
               gr.apuracao_rendimento,
               gr.codigo_grupo,
               nvl(gr.descricao, 'SEM GRUPO') grupo,
               pr.sequencial_produto,
               pr.codigo_produto,
               pr.descricao,
               nvl(pr.rendimento_padrao,0) rendimento_padrao_produto,
               nvl(gr.rendimento_padrao,0) rendimento_padrao_grupo,
               cc.quantidade2,
               cc.quantidade,
               row_number() over(PARTITION BY cc.SEQUENCIAL_MATERIAL ORDER BY cc.SEQUENCIAL_MATERIAL) repeticao_produto
          FROM vorla_mat.v_conta_corrente_estoque cc,
               vorla_ven.produto pr,
               vorla_pcp.grupo gr,
               vorla_pcp.familia f
         WHERE cc.codigo_material+0        = pr.codigo_material
           AND pr.id_grupo                 = gr.id_grupo (+)
           AND gr.id_familia               = f.id_familia (+)
           AND cc.data_saldo               /*C1*/ between :data and :data_fim
           AND cc.codigo_empresa           = decode(:codigo_empresa, 0, cc.codigo_empresa, :codigo_empresa)
           AND cc.operacao                 = 'E'
           AND pr.tipo_classificacao       in ('MIU','SUB')
           AND not exists (select 1 from vorla_ven.conta_corrente_produto cp
                           where cc.sequencial_material      = cp.conta_corrente_estoque )
           AND EXISTS(SELECT p2.codigo_produto, p2.descricao, g2.codigo_tipo_movimentacao
                        FROM vorla_ven.produto p2,
                             vorla_pcp.grupo g2
                       WHERE p2.id_grupo                 = g2.id_grupo
                         AND p2.sequencial_produto       = pr.sequencial_produto
                         AND g2.codigo_tipo_movimentacao = cc.codigo_tipo_movimentacao
                         AND g2.apuracao_rendimento      = 'M'))
 WHERE repeticao_produto <= 1 -- Um material pode ter vários produtos, porém não pode duplicar valor aqui
UNION ALL
--Grupos de Rendimento Padrão e Complementar
SELECT DECODE(gr.tipo_grupo,'P','PRODUTO','SUB-PRODUTO') tipo,
       :codigo_empresa codigo_empresa,
       1 ordena_grupo,
       gr.id_grupo,
       trunc(gr.codigo_grupo) grupo_pai,
       gr.apuracao_rendimento,
       gr.codigo_grupo,
       nvl(gr.descricao, 'SEM GRUPO') grupo,
       NULL codigo_produto,
       NULL sequencial_produto,
       NULL descricao,
       0 rendimento_padrao_produto,
       nvl(gr.rendimento_padrao,0) rendimento_padrao_grupo,
       0 caixas,
       0 pecas,
       0 peso,
       1 producao,
       0 sobra_anterior,
       0 sobra_periodo,
       0 condenacao
  FROM vorla_pcp.grupo gr,
       vorla_pcp.familia f,
       vorla_pcp.tabela_pcp t,
       vorla_pcp.linha_producao lp
 WHERE t.id_familia           = f.id_familia
   AND gr.id_familia          = f.id_familia(+)
   AND lp.id_linha_producao   = t.id_linha_producao
   AND lp.codigo_empresa = decode(:codigo_empresa, 0, lp.codigo_empresa, :codigo_empresa)
   AND ((t.id_linha_producao IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN
             WHERE CHAVE = 1
             AND :LINHA = 1))
             or ( :LINHA = 0 ))
   AND gr.apuracao_rendimento IN ('R','D')
   AND lp.tipo_processo       = 'M') y
         GROUP BY y.tipo, y.ordena_grupo, y.id_grupo, y.grupo_pai, y.apuracao_rendimento, y.sequencial_produto, y.codigo_grupo, y.grupo, y.codigo_produto, y.descricao, y.rendimento_padrao_produto, y.rendimento_padrao_grupo) w
 WHERE w.id_grupo = Entradas.id_grupo(+)
 GROUP BY w.tipo, w.codigo_empresa, w.ordena_grupo, w.id_grupo, w.grupo_pai, w.apuracao_rendimento, w.codigo_grupo, w.grupo, w.sequencial_produto, w.codigo_produto, w.descricao, w.rendimento_padrao_produto, w.rendimento_padrao_grupo, w.caixas, w.pecas, w.peso, w.caixas_produzidas, w.pecas_produzidas, w.peso_produzidas, w.caixas_sobra_periodo, w.pecas_sobra_periodo, w.peso_sobra_periodo, w.caixas_sobra_anterior, w.pecas_sobra_anterior, w.peso_sobra_anterior, w.caixas_condenacao, w.pecas_condenacao, w.peso_condenacao, Entradas.peso_total, Entradas.quantidade_total) t
 GROUP BY t.tipo,
          t.ordena_grupo,
          t.id_grupo,
          t.grupo_pai,
          t.apuracao_rendimento,
          t.codigo_grupo,
          t.grupo,
          t.sequencial_produto,
          t.codigo_produto,
          t.descricao,
          t.rendimento_padrao_produto,
          t.rendimento_padrao_grupo,
          t.caixas,
          t.pecas,
          t.peso,
          t.caixas_produzidas,
          t.pecas_produzidas,
          t.peso_produzidas,
          t.caixas_sobra_periodo,
          t.pecas_sobra_periodo,
          t.peso_sobra_periodo,
          t.caixas_sobra_anterior,
          t.pecas_sobra_anterior,
          t.peso_sobra_anterior,
          t.caixas_condenacao,
          t.pecas_condenacao,
          t.peso_condenacao,
          t.qtde_grupo_padrao,
          t.qtde_grupo_complt,
          t.peso_total_ent,
          t.quantidade_total_ent,
          t.peso_gp_ent,
          t.quantidade_gp_ent,
          t.quantidade_gp_pai_ent,
          t.quantidade_tipo_gp_ent) x) x2) x3
 ORDER BY tipo, ordena_grupo, codigo_grupo, grupo_pai, decode(:ordena_por,'C',codigo_produto,descricao), descricao
