-- Employees; the returns page names its driver by CODIGO_FUNCIONARIO.
CREATE TABLE VORNU_RH.FUNCIONARIO (
    CODIGO_FUNCIONARIO  NUMBER NOT NULL PRIMARY KEY,
    NOME                VARCHAR2(60),
    ATIVO               INTEGER DEFAULT 1
);
