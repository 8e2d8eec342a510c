-- Production control: lines, production orders, lots, product groups.
CREATE TABLE vorla_pcp.parametros (
  codigo_empresa              NUMBER(4) NOT NULL,
  metodo_rendimento_ponderado NUMBER(1) DEFAULT 0,
  CONSTRAINT parametros_pk PRIMARY KEY (codigo_empresa)
);

CREATE TABLE vorla_pcp.linha_producao (
  id_linha_producao NUMBER(10) NOT NULL,
  descricao         VARCHAR2(60) NOT NULL,
  tipo_processo     CHAR(1) NOT NULL,
  codigo_empresa    NUMBER(4) NOT NULL,
  CONSTRAINT linha_producao_pk PRIMARY KEY (id_linha_producao)
);

CREATE TABLE vorla_pcp.familia (
  id_familia NUMBER(10) NOT NULL,
  descricao  VARCHAR2(60),
  CONSTRAINT familia_pk PRIMARY KEY (id_familia)
);

CREATE TABLE vorla_pcp.tabela_pcp_mae (
  id_tabela_pcp_mae NUMBER(10) NOT NULL,
  descricao         VARCHAR2(60),
  codigo_empresa    NUMBER(4),
  id_linha_producao NUMBER(10),
  data_programacao  DATE,
  CONSTRAINT tabela_pcp_mae_pk PRIMARY KEY (id_tabela_pcp_mae)
);

CREATE TABLE vorla_pcp.tabela_pcp (
  id_tabela_pcp     NUMBER(10) NOT NULL,
  id_linha_producao NUMBER(10) NOT NULL,
  id_familia        NUMBER(10),
  id_tabela_pcp_mae NUMBER(10),
  codigo_empresa    NUMBER(4),
  data_programacao  DATE NOT NULL,
  operacao          CHAR(1) NOT NULL,
  origem            CHAR(1) DEFAULT 'M',
  CONSTRAINT tabela_pcp_pk PRIMARY KEY (id_tabela_pcp)
);
CREATE INDEX vorla_pcp.tabela_pcp_data ON vorla_pcp.tabela_pcp (data_programacao);
CREATE INDEX vorla_pcp.tabela_pcp_linha ON vorla_pcp.tabela_pcp (id_linha_producao);

CREATE TABLE vorla_pcp.procedencia (
  id_procedencia NUMBER(10) NOT NULL,
  descricao      VARCHAR2(60),
  CONSTRAINT procedencia_pk PRIMARY KEY (id_procedencia)
);

CREATE TABLE vorla_pcp.ordem_producao (
  id_ordem_producao NUMBER(10) NOT NULL,
  id_tabela_pcp     NUMBER(10) NOT NULL,
  id_procedencia    NUMBER(10),
  CONSTRAINT ordem_producao_pk PRIMARY KEY (id_ordem_producao)
);
CREATE INDEX vorla_pcp.ordem_producao_pcp ON vorla_pcp.ordem_producao (id_tabela_pcp);

CREATE TABLE vorla_pcp.parametro_lote (
  id_parametro_lote NUMBER(10) NOT NULL,
  descricao         VARCHAR2(60),
  rendimento        NUMBER(1) DEFAULT 1,
  sobra_producao    NUMBER(1) DEFAULT 0,
  CONSTRAINT parametro_lote_pk PRIMARY KEY (id_parametro_lote)
);

CREATE TABLE vorla_pcp.grupo (
  id_grupo                 NUMBER(10) NOT NULL,
  codigo_grupo             NUMBER(10,3) NOT NULL,
  descricao                VARCHAR2(60),
  tipo_grupo               CHAR(1),
  apuracao_rendimento      CHAR(1),
  rendimento_padrao        NUMBER(7,3),
  id_familia               NUMBER(10),
  codigo_tipo_movimentacao NUMBER(10),
  sequencial_produto       NUMBER(10),
  CONSTRAINT grupo_pk PRIMARY KEY (id_grupo)
);
CREATE INDEX vorla_pcp.grupo_codigo ON vorla_pcp.grupo (codigo_grupo);
CREATE INDEX vorla_pcp.grupo_familia ON vorla_pcp.grupo (id_familia);

CREATE TABLE vorla_pcp.grupo_materia_prima (
  sequencial_produto NUMBER(10) NOT NULL,
  id_grupo           NUMBER(10) NOT NULL,
  CONSTRAINT grupo_materia_prima_pk PRIMARY KEY (sequencial_produto, id_grupo)
);

CREATE TABLE vorla_pcp.lote_entrada (
  id_lote_entrada     NUMBER(12) NOT NULL,
  id_parametro_lote   NUMBER(10) NOT NULL,
  sequencial_produto  NUMBER(10) NOT NULL,
  id_linha_producao   NUMBER(10),
  codigo_almoxarifado NUMBER(10),
  id_tabela_pcp       NUMBER(10),
  data_producao       DATE NOT NULL,
  quantidade          NUMBER(12,3),
  peso                NUMBER(12,3),
  producao            NUMBER(1) DEFAULT 1,
  cancelado           NUMBER(1) DEFAULT 0,
  data_cancelamento   DATE,
  CONSTRAINT lote_entrada_pk PRIMARY KEY (id_lote_entrada)
);
CREATE INDEX vorla_pcp.lote_entrada_pcp ON vorla_pcp.lote_entrada (id_tabela_pcp);
CREATE INDEX vorla_pcp.lote_entrada_data ON vorla_pcp.lote_entrada (data_producao);

CREATE TABLE vorla_pcp.movimento_condenacao (
  id_movimento_condenacao NUMBER(12) NOT NULL,
  sequencial_produto      NUMBER(10) NOT NULL,
  id_tabela_pcp           NUMBER(10) NOT NULL,
  data_movimento          DATE NOT NULL,
  quantidade              NUMBER(12,3),
  peso                    NUMBER(12,3),
  CONSTRAINT movimento_condenacao_pk PRIMARY KEY (id_movimento_condenacao)
);
CREATE INDEX vorla_pcp.movimento_condenacao_pcp ON vorla_pcp.movimento_condenacao (id_tabela_pcp);
