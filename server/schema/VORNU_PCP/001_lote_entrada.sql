-- Entry lots: each lot belongs to the lot of an order item it was shipped under, comes from the plant
-- whose SIF number it carries, and records the transit guide or sanitary certificate that shipped it.
CREATE TABLE VORNU_PCP.LOTE_ENTRADA (
    ID_LOTE_ENTRADA      NUMBER NOT NULL PRIMARY KEY,
    ID_ITEM_PEDIDO_LOTE  NUMBER,
    CODIGO_SIF           VARCHAR2(10),
    TIPO_DOCUMENTO       VARCHAR2(1),
    NUMERO_DOCUMENTO     NUMBER,
    DATA_ENTRADA         DATE
);
CREATE INDEX VORNU_PCP.IX_LOTE_ENTRADA_ITEM_LOTE ON LOTE_ENTRADA (ID_ITEM_PEDIDO_LOTE);
CREATE SEQUENCE VORNU_PCP.SQ_LOTE_ENTRADA START WITH 1;
