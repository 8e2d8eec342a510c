-- Shared objects of the product line: session parameters and the IN-clause
-- staging table (both private to each session, so that programs working on
-- one database at once never read or delete each other's rows) and the
-- companies each database user may see.
CREATE GLOBAL TEMPORARY TABLE vorla.vorla_session (
  name    VARCHAR2(100) NOT NULL,
  c_value VARCHAR2(4000),
  n_value NUMBER
) ON COMMIT PRESERVE ROWS;
CREATE INDEX vorla.vorla_session_name ON vorla.vorla_session (name);

CREATE GLOBAL TEMPORARY TABLE vorla.clausula_in (
  chave    NUMBER(10) NOT NULL,
  numero   NUMBER,
  caracter VARCHAR2(4000),
  data     DATE
) ON COMMIT PRESERVE ROWS;
CREATE INDEX vorla.clausula_in_chave ON vorla.clausula_in (chave, numero);

CREATE TABLE vorla.usuario_empresa (
  usuario        VARCHAR2(30) NOT NULL,
  codigo_empresa NUMBER(4) NOT NULL,
  CONSTRAINT usuario_empresa_pk PRIMARY KEY (usuario, codigo_empresa)
);
