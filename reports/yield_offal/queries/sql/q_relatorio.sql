SELECT x.*, --PRG# 7810
       :cabecalho_linha p_linha_producao,
       :data p_data_movimento,
       :data_final p_data_movimento_final,
       decode(:codigo_empresa, 0, '< Todas >', (select x.codigo_empresa || ' -  ' || x.razao_social from vorla_fis.empresa x where x.codigo_empresa = :codigo_empresa)) p_empresa,
       USER NOME_USUARIO,
       sum(x.peso) over() peso_total,
       decode(:id_tabela_pcp_mae , 0 , '<Todas>' , (select id_tabela_pcp_mae || ' - ' || descricao from vorla_pcp.tabela_pcp_mae t where id_tabela_pcp_mae  = :id_tabela_pcp_mae ) ) p_tabela_mae
  FROM (SELECT t.tipo,
               t.id_linha_producao,
               t.descricao_linha,
               t.descricao_especie,
               t.descricao_destino,
               t.cabecas,
               decode(cabeca_graxaria,0,t.peso,0) peso,
               t.cabeca_graxaria,
               decode(t.cabecas-cabeca_graxaria,0,0, t.peso / (t.cabecas-cabeca_graxaria)) peso_medio,
               decode(SUM(SUM(t.cabecas-cabeca_graxaria)) OVER(PARTITION BY t.tipo_processo,t.tipo),0,0, SUM(SUM(decode(cabeca_graxaria,0,t.peso,0))) OVER(PARTITION BY t.tipo_processo,t.tipo) / SUM(SUM(t.cabecas-cabeca_graxaria)) OVER(PARTITION BY t.tipo_processo,t.tipo)) peso_medio_total,
               SUM(cabecas_macho) total_cabeca_macho,
               SUM(cabecas_femea) total_cabeca_femea,
               decode(sum(SUM(decode(cabeca_graxaria,0,t.peso,0))) over(),0,0,decode(SUM(decode(cabeca_graxaria,0,t.peso,0)),0,0,round((SUM(decode(cabeca_graxaria,0,t.peso,0)) * 100)/ sum(SUM(decode(cabeca_graxaria,0,t.peso,0))) over(),3))) rendimento,
               t.tipo_processo,
               t.procedencia,
               t.materia_prima,
               sum(t.pecas) pecas
          FROM (SELECT 'MATÉRIA-PRIMA' tipo,
                       lp.id_linha_producao,
                       lp.descricao descricao_linha,
                       esp.descricao descricao_especie,
                       tip.descricao descricao_destino,
                       COUNT(1) cabecas,
                       case when tip.graxaria = 1 then count(1) else 0 end cabeca_graxaria,
                       SUM(decode(esp.sexo,'M',1,0)) cabecas_macho,
                       SUM(decode(esp.sexo,'F',1,0)) cabecas_femea,
                       SUM(c.peso1 + c.peso2) peso,
                       'Produção' TIPO_PROCESSO,
                       ''  procedencia,
                       '' materia_prima,
                       1 pecas
                  FROM vorla_pec.carcaca_pesagem c,
                       vorla_pec.TIPIFICACAO_GADO tip,
                       vorla_pec.especie_gado esp,
                       vorla_pec.lote_abate l,
                       vorla_pec.ordem_compra_gado o,
                       vorla_ven.entidade e,
                       vorla_pec.propriedade_rural p,
                       vorla_pcp.linha_producao lp
                 WHERE c.id_especie_gado          = esp.id_especie_gado
                   AND c.id_lote_abate            = l.id_lote_abate
                   AND l.id_ordem_compra_gado     = o.id_ordem_compra_gado
                   AND o.id_entidade_proprietario = e.id_entidade
                   AND o.id_propriedade_rural     = p.id_propriedade_rural
                   AND lp.id_linha_producao       = o.id_linha_producao
                   AND c.id_tipificacao_gado      = tip.id_tipificacao_gado
                   AND l.data                     BETWEEN :DATA AND :data_final
                   AND lp.codigo_empresa = decode(:codigo_empresa, 0, lp.codigo_empresa, :codigo_empresa)
                   AND lp.codigo_empresa          IN (SELECT es.codigo_empresa FROM vorla.empresas_permitidas es)
                   AND o.situacao                 <> 'CA'
                   AND ((o.id_linha_producao IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN
                         WHERE CHAVE = 1
                         AND :LINHA = 1))
                         or ( :LINHA = 0 ))
                 GROUP BY lp.id_linha_producao, lp.descricao, esp.descricao, tip.descricao, tip.graxaria
                UNION ALL
                SELECT 'MATÉRIA-PRIMA' tipo,
                       lp.id_linha_producao,
                       lp.descricao descricao_linha,
                       '' descricao_especie,
                       '' descricao_destino,
                       count(1) cabecas,
                       0 cabeca_graxaria,
                       0 cabecas_macho,
                       0 cabecas_femea,
                       sum(p.peso)  peso,
                       decode(op.operacao , 'R', 'Reprocesso' , 'Reclassificação' ) TIPO_PROCESSO,
                       pr.descricao procedencia,
                       mp.codigo_produto || ' - ' || mp.descricao materia_prima,
                       sum(nvl(le.quantidade,0)) pecas
                  FROM vorla_pcp.lote_entrada      le,
                       vorla_pec.pesagem_desossa   p,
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
                   AND le.id_lote_entrada(+)   = p.id_lote_entrada
                   AND mp.id_grupo = grp.id_grupo(+)
                   AND p.id_parametro_lote = l.id_parametro_lote
                   AND o.id_ordem_producao = p.id_ordem_producao
                   AND o.id_procedencia = pr.id_procedencia
                   AND p.id_qualidade_carcaca = q.id_qualidade_carcaca(+)
                   AND op.id_tabela_pcp = o.id_tabela_pcp
                   AND f.id_familia = op.id_familia
                   AND lp.tipo_processo = 'M'
                   AND lp.id_linha_producao = op.id_linha_producao
                   AND op.data_programacao                   BETWEEN :DATA AND :data_final
                   AND lp.codigo_empresa = decode(:codigo_empresa, 0, lp.codigo_empresa, :codigo_empresa)
                   AND lp.codigo_empresa          IN (SELECT es.codigo_empresa FROM vorla.empresas_permitidas es)
                   AND op.operacao IN ('R', 'C' )
                   AND nvl(op.id_tabela_pcp_mae, 0) = decode(:id_tabela_pcp_mae, 0, nvl(op.id_tabela_pcp_mae, 0), :id_tabela_pcp_mae)
                   AND ((lp.id_linha_producao IN  (SELECT NUMERO FROM VORLA.CLAUSULA_IN
                         WHERE CHAVE = 1
                         AND :LINHA = 1))
                         or ( :LINHA = 0 ))
                   AND NOT EXISTS (SELECT 1
                                     FROM vorla_pcp.lote_entrada   le,
                                          vorla_pcp.parametro_lote l2
                                    WHERE le.id_lote_entrada = p.id_lote_entrada
                                      AND le.id_parametro_lote = l2.id_parametro_lote
                                      AND l2.sobra_producao = 1)
                 GROUP BY lp.id_linha_producao, lp.descricao, op.operacao, pr.descricao, mp.codigo_produto, mp.descricao) t
         GROUP BY t.tipo, t.id_linha_producao, t.descricao_linha, t.descricao_especie, t.descricao_destino, t.cabecas, t.peso, t.cabeca_graxaria, t.tipo_processo, t.procedencia, t.materia_prima
         ORDER BY t.tipo_processo , tipo, id_linha_producao) x
 ORDER BY tipo_processo , descricao_especie, descricao_destino
