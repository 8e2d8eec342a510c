-- Views over the tables above.
CREATE VIEW vorla.empresas_permitidas AS
SELECT ue.codigo_empresa
  FROM vorla.usuario_empresa ue
 WHERE ue.usuario = USER;

CREATE VIEW vorla_mat.v_conta_corrente_estoque AS
SELECT cc.sequencial_material, cc.codigo_material, cc.codigo_empresa, cc.operacao,
       cc.quantidade, cc.quantidade2, cc.data_saldo, cc.codigo_tipo_movimentacao
  FROM vorla_mat.conta_corrente_estoque cc;
