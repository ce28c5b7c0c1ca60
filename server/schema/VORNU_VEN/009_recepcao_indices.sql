-- Every received box is checked against the rows of its reception (V_CONSISTENCIA_RECEPCAO), once by the
-- closing's list and once more by the stamp of the received item: the import link of a box row and the
-- company and supplier of its import are read from their indexes alone, without the tables' rows.
DROP INDEX VORNU_VEN.IX_IMPORTACAO_PRODUTO_ITEM_CONS;
CREATE INDEX VORNU_VEN.IX_IMPORTACAO_PRODUTO_ITEM_CONS ON IMPORTACAO_PRODUTO_ITEM (ID_CONSISTENCIA_ITEM_RECEPCAO, ID_IMPORTACAO_PRODUTO_ARQUIVO);
CREATE INDEX VORNU_VEN.IX_IMPORTACAO_PRODUTO_EMP_FORN ON IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, CODIGO_EMPRESA, CODIGO_FORNECEDOR);
