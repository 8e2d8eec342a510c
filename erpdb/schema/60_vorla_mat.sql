-- Materials: stores and the stock current account.
CREATE TABLE vorla_mat.almoxarifado (
  codigo_almoxarifado NUMBER(10) NOT NULL,
  descricao           VARCHAR2(60),
  codigo_empresa      NUMBER(4),
  CONSTRAINT almoxarifado_pk PRIMARY KEY (codigo_almoxarifado)
);

CREATE TABLE vorla_mat.conta_corrente_estoque (
  sequencial_material      NUMBER(12) NOT NULL,
  codigo_material          NUMBER(10) NOT NULL,
  codigo_empresa           NUMBER(4) NOT NULL,
  operacao                 CHAR(1) NOT NULL,
  quantidade               NUMBER(12,3),
  quantidade2              NUMBER(12,3),
  data_saldo               DATE NOT NULL,
  codigo_tipo_movimentacao NUMBER(10),
  CONSTRAINT conta_corrente_estoque_pk PRIMARY KEY (sequencial_material)
);
CREATE INDEX vorla_mat.conta_corrente_estoque_data ON vorla_mat.conta_corrente_estoque (data_saldo);
CREATE INDEX vorla_mat.conta_corrente_estoque_mat ON vorla_mat.conta_corrente_estoque (codigo_material);
