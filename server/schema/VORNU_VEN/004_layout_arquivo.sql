-- File layouts: whether a layout is active and whether it is one of the built-in internal layouts (those
-- are kept by the firm's own scripts; the layout list never writes the flag), the ordered field map of a
-- layout, and the fields a layout may use.
ALTER TABLE VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC ADD COLUMN ATIVO INTEGER DEFAULT 1;
ALTER TABLE VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC ADD COLUMN USO_INTERNO INTEGER DEFAULT 0;

-- One field of a layout's line: CAMPO is a name of V_EXP_EXPEDICAO_CAMPOS_DISP (a name may stand twice),
-- FORMATO its mask, ORDEM its place in the line (1 to n without gaps).
CREATE TABLE VORNU_VEN.LAYOUT_EXP_REC_CAMPOS (
    ID_LAYOUT_EXP_REC_CAMPOS   NUMBER NOT NULL PRIMARY KEY,
    ID_LAYOUT_ARQUIVO_EXP_REC  NUMBER NOT NULL,
    CAMPO                      VARCHAR2(60) NOT NULL,
    FORMATO                    VARCHAR2(100),
    ORDEM                      INTEGER
);
CREATE INDEX VORNU_VEN.IX_LAYOUT_EXP_REC_CAMPOS_LAY ON LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_ARQUIVO_EXP_REC, ORDEM);
CREATE SEQUENCE VORNU_VEN.SQ_LAYOUT_EXP_REC_CAMPOS START WITH 1;

-- The fields a file layout may use: the name stored in a field row, what the forms show, the default mask
-- and whether the user may change the mask ('S') on the delimited and JSON kinds.
CREATE TABLE VORNU_VEN.EXP_EXPEDICAO_CAMPOS (
    CAMPO           VARCHAR2(60) NOT NULL PRIMARY KEY,
    DESCRICAO       VARCHAR2(100) NOT NULL,
    FORMATO_PADRAO  VARCHAR2(100),
    PERMITE_EDICAO  VARCHAR2(1) DEFAULT 'N'
);

INSERT INTO VORNU_VEN.EXP_EXPEDICAO_CAMPOS (CAMPO, DESCRICAO, FORMATO_PADRAO, PERMITE_EDICAO) VALUES
    ('NUMERO_CAIXA', 'Número Caixa', 'XXXXXXXXXXXXXXXXXXXX', 'N'),
    ('PESO_BRUTO', 'Peso Bruto', '999999.999', 'S'),
    ('TARA_TOTAL', 'Tara Total', '9999.999', 'S'),
    ('DATA_PRODUCAO', 'Data Produção', 'DD/MM/YYYY', 'S'),
    ('DATA_VALIDADE', 'Data Validade', 'DD/MM/YYYY', 'S'),
    ('CODIGO_SIF', 'Código SIF', 'XXXXXX', 'N'),
    ('ID_PALLET', 'Identificador Pallet', '9999999999', 'N'),
    ('DATA_ABATE', 'Data Abate', 'DD/MM/YYYY', 'S'),
    ('NUMERO_DOCUMENTO', 'Número Documento', '999999999', 'N'),
    ('SEXO', 'Sexo', 'X', 'N'),
    ('TARA_PALLET', 'Tara Pallet', '9999.999', 'S'),
    ('TARA_RACK', 'Tara Rack', '9999.999', 'S'),
    ('TARA_STRECH', 'Tara Strech', '9999.999', 'S'),
    ('TARA_CANTONEIRA', 'Tara Cantoneira', '9999.999', 'S'),
    ('BANDA', 'Banda', '9', 'N'),
    ('SEQUENCIA_ABATE', 'Sequência Abate', '99999', 'N'),
    ('DIA', 'Dia', 'XX', 'N'),
    ('ID_REGISTRO_ABATE', 'Identificador Registro Abate', '9999999999', 'N'),
    ('CNPJ_FORNECEDOR', 'CNPJ Fornecedor', 'XXXXXXXXXXXXXX', 'N'),
    ('TARA_INTERNA', 'Tara Interna', '9999.999', 'S'),
    ('TARA_EXTERNA', 'Tara Externa', '9999.999', 'S'),
    ('CODIGO_PRODUTO', 'Código Produto', 'XXXXXXXXXXXXXXX', 'N'),
    ('PESO', 'Peso Líquido', '999999.999', 'S'),
    ('TARA_CAIXA', 'Tara Caixa', '9999.999', 'S'),
    ('TARA_EMBALAGEM', 'Tara Embalagem', '9999.999', 'S'),
    ('SERIE_DOCUMENTO', 'Série Documento', '999', 'N'),
    ('QTDE_PC_CX', 'Quantidade Peças Caixa', '99999', 'N'),
    ('ID_ESPECIE_ANIMAL', 'Espécie Animal', '9999', 'N'),
    ('ID_IDADE_ANIMAL', 'Idade Animal', '9999', 'N'),
    ('SEQUENCIAL_PEDIDO', 'Sequencial Pedido', '9999999999', 'N'),
    ('DESCRICAO', 'Descrição Produto', 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX', 'N'),
    ('CODIGO_RASTREABILIDADE', 'Código Rastreabilidade', 'XXXXXXXXXXXXXXXXXXXX', 'N'),
    ('CODIGO_FILIAL', 'Código Filial', '9999', 'N'),
    ('NUMERO_ITEM_DOCUMENTO', 'Número Item Documento', '9999', 'N'),
    ('REFERENCIA_PRODUTO', 'Referência Produto', 'XXXXXXXXXXXXXXXXXXXX', 'N'),
    ('DATA_CONGELAMENTO', 'Data Congelamento', 'DD/MM/YYYY', 'S'),
    ('BRANCOS', 'Brancos', 'X', 'S'),
    ('QUANTIDADE_DENTRO_EMBALAGEM', 'Quantidade Dentro Embalagem', '99999', 'N'),
    ('QUANTIDADE_INTERNA_VOLUME', 'Quantidade Interna Volume', '99999', 'N'),
    ('TMV', 'TMV', 'XXXXXXXXXX', 'N'),
    ('HORA_GERACAO_VOLUME', 'Hora Geração Volume', 'HH24:MI:SS', 'S'),
    ('FILIAL_SERIE_NUMERO_VOLUME', 'Filial/Série/Número Volume', 'XXXXXXXXXXXXXXXXXXXX', 'N'),
    ('UNIDADE_PRODUCAO', 'Unidade Produção', 'XXXXXXXXXX', 'N'),
    ('DATA_EMBALAGEM', 'Data Embalagem', 'DD/MM/YYYY', 'S'),
    ('ASTERISCOS', 'Asteriscos', 'X', 'S'),
    ('CODIGO_BARRAS_REDUZIDO', 'Código Barras Reduzido', 'XXXXXXXXXXXXXX', 'N'),
    ('CODIGO_BARRAS_NORMAL', 'Código Barras Normal', 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX', 'N'),
    ('SEQUENCIAL', 'Sequencial', '9999999999', 'N'),
    ('SITUACAO', 'Situação', 'X', 'N'),
    ('ZEROS', 'Zeros', '0', 'S'),
    ('TEXTO_FIXO', 'Texto Fixo', 'X', 'S');

CREATE VIEW VORNU_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP AS
    SELECT DESCRICAO, CAMPO, FORMATO_PADRAO, PERMITE_EDICAO FROM EXP_EXPEDICAO_CAMPOS;
