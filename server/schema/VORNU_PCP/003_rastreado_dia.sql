-- The day of a traced piece is free text ("SEG", "1º DIA"), as the row dialog and the spreadsheet import
-- write it. A column's declared type cannot change in place, so the table is built again with its rows.
CREATE TABLE VORNU_PCP.RECEPCAO_ITEM_RASTREADO_DIA (
    ID_RECEPCAO_ITEM_RASTREADO     NUMBER NOT NULL PRIMARY KEY,
    ID_RECEPCAO_PRODUTO            NUMBER NOT NULL,
    SIF                            NUMBER,
    DATA_ABATE                     DATE,
    SEQUENCIA_ABATE                NUMBER,
    ID_ESPECIE                     NUMBER,
    SEXO                           VARCHAR2(1),
    ID_IDADE                       NUMBER,
    RESULTADO_CLASSIFICACAO        VARCHAR2(60),
    MATURACAO_SANITARIA            VARCHAR2(60),
    SEQUENCIAL_PRODUTO             NUMBER,
    DIA                            VARCHAR2(30),
    BANDA                          NUMBER,
    ID_RACA                        NUMBER,
    MOTIVO_DESCLASSIFICACAO        VARCHAR2(10),
    VALOR_PH                       NUMBER,
    ORIGEM                         VARCHAR2(1),
    LOTE                           VARCHAR2(30),
    DATA_PRODUCAO                  DATE,
    DATA_VALIDADE                  DATE,
    TIPO                           VARCHAR2(1),
    DOCUMENTO                      VARCHAR2(30),
    PESO                           NUMBER,
    QUANTIDADE                     NUMBER,
    ID_CONSISTENCIA_ITEM_RECEPCAO  NUMBER
);
INSERT INTO VORNU_PCP.RECEPCAO_ITEM_RASTREADO_DIA SELECT * FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO;
DROP TABLE VORNU_PCP.RECEPCAO_ITEM_RASTREADO;
ALTER TABLE VORNU_PCP.RECEPCAO_ITEM_RASTREADO_DIA RENAME TO RECEPCAO_ITEM_RASTREADO;
CREATE INDEX VORNU_PCP.IX_RECEPCAO_ITEM_RASTREADO_REC ON RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_PRODUTO);
