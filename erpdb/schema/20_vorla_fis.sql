-- Companies and the accounting inconsistencies the online accounting records.
CREATE TABLE vorla_fis.empresa (
  codigo_empresa NUMBER(4) NOT NULL,
  razao_social   VARCHAR2(60) NOT NULL,
  nome_fantasia  VARCHAR2(40),
  cnpj           VARCHAR2(18),
  CONSTRAINT empresa_pk PRIMARY KEY (codigo_empresa)
);

CREATE TABLE vorla_fis.inconsistencia_contabilizacao (
  codigo_empresa NUMBER(4),
  data           DATE,
  chave          NUMBER,
  especie        VARCHAR2(40),
  documento      VARCHAR2(40),
  descricao_erro VARCHAR2(4000)
);
