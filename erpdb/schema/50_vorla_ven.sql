-- Sales side: parties, products, requisitions and product accounts.
CREATE TABLE vorla_ven.entidade (
  id_entidade NUMBER(10) NOT NULL,
  nome        VARCHAR2(60) NOT NULL,
  CONSTRAINT entidade_pk PRIMARY KEY (id_entidade)
);

CREATE TABLE vorla_ven.produto (
  sequencial_produto    NUMBER(10) NOT NULL,
  codigo_produto        VARCHAR2(20) NOT NULL,
  descricao             VARCHAR2(60) NOT NULL,
  id_grupo              NUMBER(10),
  rendimento_padrao     NUMBER(7,3),
  rendimento_reprocesso NUMBER(7,3),
  codigo_material       NUMBER(10),
  tipo_classificacao    VARCHAR2(3),
  CONSTRAINT produto_pk PRIMARY KEY (sequencial_produto)
);
CREATE INDEX vorla_ven.produto_grupo ON vorla_ven.produto (id_grupo);
CREATE INDEX vorla_ven.produto_material ON vorla_ven.produto (codigo_material);

CREATE TABLE vorla_ven.requisicao_produto (
  id_requisicao_produto NUMBER(10) NOT NULL,
  id_tabela_pcp         NUMBER(10) NOT NULL,
  data_requisicao       DATE,
  CONSTRAINT requisicao_produto_pk PRIMARY KEY (id_requisicao_produto)
);
CREATE INDEX vorla_ven.requisicao_produto_pcp ON vorla_ven.requisicao_produto (id_tabela_pcp);

CREATE TABLE vorla_ven.requisicao_produto_item (
  id_requisicao_produto NUMBER(10) NOT NULL,
  id_lote_entrada       NUMBER(12) NOT NULL,
  CONSTRAINT requisicao_produto_item_pk PRIMARY KEY (id_requisicao_produto, id_lote_entrada)
);
CREATE INDEX vorla_ven.requisicao_item_lote ON vorla_ven.requisicao_produto_item (id_lote_entrada);

CREATE TABLE vorla_ven.conta_corrente_produto (
  conta_corrente_estoque   NUMBER(12) NOT NULL,
  id_tabela_pcp            NUMBER(10) NOT NULL,
  sequencial_produto       NUMBER(10) NOT NULL,
  codigo_tipo_movimentacao NUMBER(10),
  CONSTRAINT conta_corrente_produto_pk PRIMARY KEY (conta_corrente_estoque)
);
CREATE INDEX vorla_ven.conta_corrente_produto_pcp ON vorla_ven.conta_corrente_produto (id_tabela_pcp);
