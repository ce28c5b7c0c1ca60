-- An import a reception opened and whose hand-over has not come back yet: written with the import row's
-- first save (in the same transaction as the reception's link to it), deleted when the import editor
-- returns to the reception. A row left behind means the program was killed or crashed in between; the
-- reception's next hand-over then empties that import before reading the file again, so an interrupted
-- import never blocks the next one.
CREATE TABLE VORNU_VEN.IMPORTACAO_PRODUTO_ABERTA (
    ID_IMPORTACAO_PRODUTO  NUMBER NOT NULL PRIMARY KEY,
    ID_RECEPCAO_PRODUTO    NUMBER NOT NULL
);
-- The readers' stored-box check asks whether a reception names the import of a box it found.
CREATE INDEX VORNU_VEN.IX_RECEPCAO_PRODUTO_IMPORTACAO ON RECEPCAO_PRODUTO (ID_IMPORTACAO_PRODUTO);
