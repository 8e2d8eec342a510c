-- Livestock: purchase orders, slaughter lots, carcass and deboning weighings.
CREATE TABLE vorla_pec.especie_gado (
  id_especie_gado    NUMBER(10) NOT NULL,
  descricao          VARCHAR2(60) NOT NULL,
  sexo               CHAR(1),
  sequencial_produto NUMBER(10),
  CONSTRAINT especie_gado_pk PRIMARY KEY (id_especie_gado)
);

CREATE TABLE vorla_pec.tipificacao_gado (
  id_tipificacao_gado NUMBER(10) NOT NULL,
  descricao           VARCHAR2(60) NOT NULL,
  graxaria            NUMBER(1) DEFAULT 0,
  CONSTRAINT tipificacao_gado_pk PRIMARY KEY (id_tipificacao_gado)
);

CREATE TABLE vorla_pec.propriedade_rural (
  id_propriedade_rural NUMBER(10) NOT NULL,
  descricao            VARCHAR2(60),
  municipio            VARCHAR2(60),
  CONSTRAINT propriedade_rural_pk PRIMARY KEY (id_propriedade_rural)
);

CREATE TABLE vorla_pec.ordem_compra_gado (
  id_ordem_compra_gado     NUMBER(10) NOT NULL,
  id_entidade_proprietario NUMBER(10) NOT NULL,
  id_propriedade_rural     NUMBER(10) NOT NULL,
  id_linha_producao        NUMBER(10) NOT NULL,
  situacao                 VARCHAR2(2),
  data_compra              DATE,
  CONSTRAINT ordem_compra_gado_pk PRIMARY KEY (id_ordem_compra_gado)
);

CREATE TABLE vorla_pec.lote_abate (
  id_lote_abate        NUMBER(10) NOT NULL,
  id_ordem_compra_gado NUMBER(10) NOT NULL,
  data                 DATE NOT NULL,
  CONSTRAINT lote_abate_pk PRIMARY KEY (id_lote_abate)
);
CREATE INDEX vorla_pec.lote_abate_data ON vorla_pec.lote_abate (data);

CREATE TABLE vorla_pec.carcaca_pesagem (
  id_carcaca_pesagem  NUMBER(12) NOT NULL,
  id_lote_abate       NUMBER(10) NOT NULL,
  id_especie_gado     NUMBER(10) NOT NULL,
  id_tipificacao_gado NUMBER(10) NOT NULL,
  sequencia           NUMBER(6),
  peso1               NUMBER(9,3),
  peso2               NUMBER(9,3),
  CONSTRAINT carcaca_pesagem_pk PRIMARY KEY (id_carcaca_pesagem)
);
CREATE INDEX vorla_pec.carcaca_pesagem_lote ON vorla_pec.carcaca_pesagem (id_lote_abate);

CREATE TABLE vorla_pec.qualidade_carcaca (
  id_qualidade_carcaca NUMBER(10) NOT NULL,
  descricao            VARCHAR2(60),
  CONSTRAINT qualidade_carcaca_pk PRIMARY KEY (id_qualidade_carcaca)
);

CREATE TABLE vorla_pec.pesagem_desossa (
  id_pesagem_desossa   NUMBER(12) NOT NULL,
  sequencial_produto   NUMBER(10) NOT NULL,
  id_lote_entrada      NUMBER(12),
  id_parametro_lote    NUMBER(10) NOT NULL,
  id_ordem_producao    NUMBER(10) NOT NULL,
  id_qualidade_carcaca NUMBER(10),
  peso                 NUMBER(12,3),
  CONSTRAINT pesagem_desossa_pk PRIMARY KEY (id_pesagem_desossa)
);
CREATE INDEX vorla_pec.pesagem_desossa_ordem ON vorla_pec.pesagem_desossa (id_ordem_producao);
CREATE INDEX vorla_pec.pesagem_desossa_lote ON vorla_pec.pesagem_desossa (id_lote_entrada);
