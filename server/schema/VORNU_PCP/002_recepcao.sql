-- What the receiving orders read and write of production: the entry batches of received items, the
-- company's stock-movement parameters, production orders, pallet models and pallets, and the traced pieces
-- and batches of a reception.

-- An entry batch made for a received item (VORNU_VEN.ITEM_RECEPCAO_PRODUTO), the production order of the
-- box it came from, and whether the batch is released (LIBERADO 1) or still open (0).
ALTER TABLE VORNU_PCP.LOTE_ENTRADA ADD COLUMN ID_ITEM_RECEPCAO_PRODUTO NUMBER;
ALTER TABLE VORNU_PCP.LOTE_ENTRADA ADD COLUMN ID_TABELA_PCP NUMBER;
ALTER TABLE VORNU_PCP.LOTE_ENTRADA ADD COLUMN LIBERADO INTEGER DEFAULT 0;
CREATE INDEX VORNU_PCP.IX_LOTE_ENTRADA_ITEM_RECEPCAO ON LOTE_ENTRADA (ID_ITEM_RECEPCAO_PRODUTO);

-- The stock movement types each reception type posts with; a company without a row lists no reception.
CREATE TABLE VORNU_PCP.PARAMETROS (
    CODIGO_EMPRESA               NUMBER NOT NULL PRIMARY KEY,
    RECEPCAO_ENTRADA             NUMBER,
    RECEPCAO_TRANSFERENCIA_EXP   NUMBER,
    RECEPCAO_DEVOLUCAO           NUMBER,
    RECEPCAO_COMPRA_PRODUTOS     NUMBER,
    RECEPCAO_CANCELAMENTO_NFE    NUMBER
);

-- Stock movement types and their species code ("REC", "DEV", ...).
CREATE TABLE VORNU_PCP.TIPO_MOVIMENTO (
    CODIGO_TIPO_MOVIMENTO  NUMBER NOT NULL PRIMARY KEY,
    DESCRICAO              VARCHAR2(60),
    ESPECIE                VARCHAR2(5)
);

-- Production orders ("OP").
CREATE TABLE VORNU_PCP.TABELA_PCP (
    ID_TABELA_PCP   NUMBER NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA  NUMBER,
    DESCRICAO       VARCHAR2(100),
    SITUACAO        VARCHAR2(1)
);

CREATE TABLE VORNU_PCP.MODELO_PALLET (
    ID_MODELO_PALLET               NUMBER NOT NULL PRIMARY KEY,
    DESCRICAO                      VARCHAR2(60),
    DATA_CRIACAO                   DATE,
    USUARIO_CRIACAO                VARCHAR2(30),
    TIPO                           VARCHAR2(1),
    INFORMAR_CLIENTE               INTEGER DEFAULT 0,
    INFORMAR_ORDEM_VENDA           INTEGER DEFAULT 0,
    INFORMAR_TARA_PALLET           INTEGER DEFAULT 0,
    INFORMAR_TARA_RACK             INTEGER DEFAULT 0,
    INFORMAR_TARA_STRETCH          INTEGER DEFAULT 0,
    INFORMAR_TARA_CANTONEIRA       INTEGER DEFAULT 0,
    DESMONTAR_PALLET               INTEGER DEFAULT 0,
    ID_LAYOUT_PALLET               NUMBER,
    ID_LAYOUT_CAIXA                NUMBER,
    QUANTIDADE_PADRAO              NUMBER,
    QUANTIDADE_MINIMA              NUMBER,
    QUANTIDADE_MAXIMA              NUMBER,
    PERMITE_ALTERAR_CLIENTE        INTEGER DEFAULT 0,
    PERMITE_ALTERAR_TARA_PALLET    INTEGER DEFAULT 0,
    PERMITE_ALTERAR_TARA_RACK      INTEGER DEFAULT 0,
    PERMITE_ALTERAR_STRETCH        INTEGER DEFAULT 0,
    PERMITE_ALTERAR_TARA_CANTONEI  INTEGER DEFAULT 0,
    PERMITE_ALTERAR_ORDEM_VENDA    INTEGER DEFAULT 0,
    CODIGO_CLIENTE                 NUMBER,
    TARA_PALLET                    NUMBER,
    TARA_RACK                      NUMBER,
    TARA_STRETCH                   NUMBER,
    TARA_CANTONEIRA                NUMBER
);

CREATE TABLE VORNU_PCP.PALLET (
    ID_PALLET             NUMBER NOT NULL PRIMARY KEY,
    SEQUENCIAL_PRODUTO    NUMBER,
    DATA_ABERTURA         DATE,
    USUARIO_ABERTURA      VARCHAR2(30),
    SITUACAO              VARCHAR2(1),
    CODIGO_CLIENTE        NUMBER,
    ID_CAMARA             NUMBER,
    DESMONTAR_AUTOMATICO  INTEGER,
    ID_DESTINO_ABATE      NUMBER,
    TIPO                  VARCHAR2(1),
    TARA_PALLET           NUMBER,
    TARA_RACK             NUMBER,
    TARA_STRECH           NUMBER,
    TARA_CANTONEIRA       NUMBER,
    ORIGEM                VARCHAR2(1),
    NOME_TERMINAL         VARCHAR2(60),
    QUANTIDADE_MINIMA     NUMBER,
    QUANTIDADE_MAXIMA     NUMBER,
    QUANTIDADE_PADRAO     NUMBER,
    ID_LAYOUT_EXP_PALLET  NUMBER,
    ID_LAYOUT_EXP_CAIXA   NUMBER,
    CODIGO_ALMOXARIFADO   NUMBER
);
CREATE SEQUENCE VORNU_PCP.SQ_PALLET START WITH 1;

-- Traced pieces (slaughter: SIF, date, sequence and side of the carcass) and traced batches (finished
-- product: lot, dates, document, weight and quantity) of a reception. ORIGEM 'M' typed, 'I' imported.
CREATE TABLE VORNU_PCP.RECEPCAO_ITEM_RASTREADO (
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
    DIA                            NUMBER,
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
CREATE INDEX VORNU_PCP.IX_RECEPCAO_ITEM_RASTREADO_REC ON RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_PRODUTO);
CREATE SEQUENCE VORNU_PCP.SQ_RECEPCAO_ITEM_RASTREADO START WITH 1;
