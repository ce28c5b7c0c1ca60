-- The item import's production parameters: the movement type its consistency rows carry and whether a
-- pallet read from a label is dismantled automatically.
ALTER TABLE VORNU_PCP.PARAMETROS ADD COLUMN RECEPCAO_IMPORTACAO_PRODUTO NUMBER;
ALTER TABLE VORNU_PCP.PARAMETROS ADD COLUMN DESMONTAR_PALLET_LER_ETQ_EXP NUMBER;
