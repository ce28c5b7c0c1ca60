-- The NF-e access key of an exit note: a reception generates its items from the notes of its key.
ALTER TABLE VORNU_MAT.NOTA_SAIDA ADD COLUMN CHAVE_ACESSO_NFE VARCHAR2(44);
CREATE INDEX VORNU_MAT.IX_NOTA_SAIDA_CHAVE ON NOTA_SAIDA (CHAVE_ACESSO_NFE);
