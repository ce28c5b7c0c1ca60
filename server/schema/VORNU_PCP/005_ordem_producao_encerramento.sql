-- A production order is closed on its closing date: the receptions' items offer and accept only open
-- orders.
ALTER TABLE VORNU_PCP.TABELA_PCP ADD COLUMN DATA_ENCERRAMENTO DATE;
