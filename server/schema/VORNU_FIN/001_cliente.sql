-- Customers as the invoices and orders name them. A customer's code is the code of its entity
-- (VORNU_VEN.ENTIDADE.CODIGO_ENTIDADE), as a supplier's is.
CREATE TABLE VORNU_FIN.CLIENTE (
    CODIGO_CLIENTE  NUMBER NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL    VARCHAR2(60),
    NOME_FANTASIA   VARCHAR2(60),
    CNPJ            VARCHAR2(18),
    ENDERECO        VARCHAR2(60),
    NUMERO          VARCHAR2(10),
    BAIRRO          VARCHAR2(40),
    CIDADE          VARCHAR2(40),
    UF              VARCHAR2(2),
    CEP             VARCHAR2(9)
);
