-- Outgoing invoices. An invoice belongs to one order and one load (VORNU_VEN.ROMANEIO); SITUACAO 'G'
-- (generated) and 'I' (printed) are the invoices a transit guide or certificate covers.
CREATE TABLE VORNU_MAT.NOTA_SAIDA (
    SEQUENCIAL_NOTA_SAIDA  NUMBER NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA         NUMBER NOT NULL,
    NOTA_SAIDA             NUMBER NOT NULL,
    SERIE                  VARCHAR2(3),
    CODIGO_CLIENTE         NUMBER,
    SEQUENCIAL_PEDIDO      NUMBER,
    SEQUENCIAL_ROMANEIO    NUMBER,
    SITUACAO               VARCHAR2(1),
    DATA_EMISSAO           DATE,
    MARCA                  VARCHAR2(60),
    NUMERO_VOLUMES         NUMBER
);
CREATE INDEX VORNU_MAT.IX_NOTA_SAIDA_PEDIDO ON NOTA_SAIDA (SEQUENCIAL_PEDIDO);
CREATE SEQUENCE VORNU_MAT.SQ_NOTA_SAIDA START WITH 1;
