-- Shipping: orders with their items and the lots the items were served from, loads (packing lists), the
-- items of the outgoing invoices, how a product is described and counted on a sanitary certificate, the
-- company's invoicing parameters read by the print routines, and the lines of a stand-alone certificate.

-- What the certificates print of a product: its certificate description, the kind of its packages, its
-- packaging and the SIF number of the plant that makes it.
ALTER TABLE VORNU_VEN.PRODUTO ADD COLUMN DESCRICAO_CERTIFICADO VARCHAR2(120);
ALTER TABLE VORNU_VEN.PRODUTO ADD COLUMN ESPECIE_VOLUME VARCHAR2(30);
ALTER TABLE VORNU_VEN.PRODUTO ADD COLUMN EMBALAGEM VARCHAR2(30);
ALTER TABLE VORNU_VEN.PRODUTO ADD COLUMN SIF VARCHAR2(10);

-- A load: the vehicle (VORNU_FRO.EQUIPAMENTO), its plate, the seal and the departure date and time.
CREATE TABLE VORNU_VEN.ROMANEIO (
    SEQUENCIAL_ROMANEIO  NUMBER NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA       NUMBER,
    DATA                 DATE,
    DATA_SAIDA           DATE,
    CODIGO_VEICULO       NUMBER,
    PLACA_VEICULO        VARCHAR2(8),
    NUMERO_LACRE         VARCHAR2(60)
);
CREATE SEQUENCE VORNU_VEN.SQ_ROMANEIO START WITH 1;

CREATE TABLE VORNU_VEN.PEDIDO (
    SEQUENCIAL_PEDIDO       NUMBER NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA          NUMBER NOT NULL,
    CODIGO_CLIENTE          NUMBER,
    SEQUENCIAL_ROMANEIO     NUMBER,
    DATA_PEDIDO             DATE,
    OBSERVACAO_CERTIFICADO  VARCHAR2(4000)
);
CREATE INDEX VORNU_VEN.IX_PEDIDO_ROMANEIO ON PEDIDO (SEQUENCIAL_ROMANEIO);
CREATE SEQUENCE VORNU_VEN.SQ_PEDIDO START WITH 1;

CREATE TABLE VORNU_VEN.ITEM_PEDIDO (
    SEQUENCIAL_ITEM_PEDIDO  NUMBER NOT NULL PRIMARY KEY,
    SEQUENCIAL_PEDIDO       NUMBER NOT NULL,
    SEQUENCIAL_PRODUTO      NUMBER NOT NULL,
    QUANTIDADE              NUMBER,
    PESO                    NUMBER
);
CREATE INDEX VORNU_VEN.IX_ITEM_PEDIDO_PEDIDO ON ITEM_PEDIDO (SEQUENCIAL_PEDIDO);
CREATE SEQUENCE VORNU_VEN.SQ_ITEM_PEDIDO START WITH 1;

-- The lots an order item was served from; the entry lots (VORNU_PCP.LOTE_ENTRADA) hang under them.
CREATE TABLE VORNU_VEN.ITEM_PEDIDO_LOTE (
    ID_ITEM_PEDIDO_LOTE     NUMBER NOT NULL PRIMARY KEY,
    SEQUENCIAL_ITEM_PEDIDO  NUMBER NOT NULL,
    QUANTIDADE              NUMBER,
    PESO                    NUMBER
);
CREATE INDEX VORNU_VEN.IX_ITEM_PEDIDO_LOTE_ITEM ON ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO);
CREATE SEQUENCE VORNU_VEN.SQ_ITEM_PEDIDO_LOTE START WITH 1;

-- One line of an outgoing invoice: packages (QUANTIDADE) and net weight of one product.
CREATE TABLE VORNU_VEN.ITEM_SAIDA_PRODUTO (
    SEQUENCIAL_ITEM_SAIDA_PRODUTO  NUMBER NOT NULL PRIMARY KEY,
    SEQUENCIAL_NOTA_SAIDA          NUMBER NOT NULL,
    SEQUENCIAL_PRODUTO             NUMBER NOT NULL,
    SEQUENCIAL_ITEM_PEDIDO         NUMBER,
    QUANTIDADE                     NUMBER,
    PESO                           NUMBER,
    DATA_PRODUCAO                  DATE,
    DATA_VALIDADE                  DATE
);
CREATE INDEX VORNU_VEN.IX_ITEM_SAIDA_PRODUTO_NOTA ON ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA);
CREATE SEQUENCE VORNU_VEN.SQ_ITEM_SAIDA_PRODUTO START WITH 1;

-- How a product appears on a certificate: its own description, a factor for the package count and the
-- percentage of the weight certified. At most one row per product.
CREATE TABLE VORNU_VEN.COMPOSICAO_CERTIFICADO (
    SEQUENCIAL_PRODUTO  NUMBER NOT NULL PRIMARY KEY,
    DESCRICAO           VARCHAR2(120),
    QUANTIDADE          NUMBER,
    PERCENTUAL          NUMBER
);

-- The company's invoicing parameters the print routines read: whether the certificate data are printed
-- (IMPRIME_DADOS_CERTIFICADO, 1 = yes), whether the freight is added to the invoice (SOMA_FRETE_NOTA,
-- 0 = no), and the billing date currently in force (VORNU_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO).
CREATE TABLE VORNU_VEN.PARAMETROS_FATURAMENTO (
    CODIGO_EMPRESA             NUMBER NOT NULL PRIMARY KEY,
    IMPRIME_DADOS_CERTIFICADO  NUMBER DEFAULT 0,
    SOMA_FRETE_NOTA            NUMBER DEFAULT 0,
    DATA_FATURAMENTO           DATE
);

-- The lines the user types on the stand-alone certificate form, with the product's certificate
-- description when a product is named.
CREATE TABLE VORNU_VEN.TEMP_CERTIFICADO_AVULSA (
    SEQUENCIA           NUMBER NOT NULL PRIMARY KEY,
    SEQUENCIAL_PRODUTO  NUMBER,
    DESCRICAO           VARCHAR2(120),
    PESO                NUMBER,
    VOLUME              NUMBER,
    NATUREZA            VARCHAR2(30)
);
