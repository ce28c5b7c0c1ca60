-- Companies of the firm and the accounting inconsistencies the on-line accounting check records.

CREATE TABLE VORNU_FIS.EMPRESA (
    CODIGO_EMPRESA      NUMBER NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL        VARCHAR2(60),
    NOME_FANTASIA       VARCHAR2(60),
    CNPJ                VARCHAR2(18),
    INSCRICAO_ESTADUAL  VARCHAR2(20),
    ENDERECO            VARCHAR2(60),
    BAIRRO              VARCHAR2(40),
    CIDADE              VARCHAR2(40),
    UF                  VARCHAR2(2),
    CEP                 VARCHAR2(9),
    SIF                 VARCHAR2(10),
    LOGOTIPO            BLOB
);

CREATE TABLE VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA  NUMBER,
    DATA            DATE,
    CHAVE           VARCHAR2(60),
    ESPECIE         VARCHAR2(10),
    DOCUMENTO       VARCHAR2(30),
    DESCRICAO_ERRO  VARCHAR2(4000)
);
