-- The certificate type of a traced row is the one the row dialog offers ("NF", "CSN", "GT", "DCPOA"), as
-- on the reception: the column takes five letters, keeping what was stored. An engine that enforces the
-- size refused every type but a one-letter one.
ALTER TABLE VORNU_PCP.RECEPCAO_ITEM_RASTREADO RENAME COLUMN TIPO TO TIPO_UMA_LETRA;
ALTER TABLE VORNU_PCP.RECEPCAO_ITEM_RASTREADO ADD COLUMN TIPO VARCHAR2(5);
UPDATE VORNU_PCP.RECEPCAO_ITEM_RASTREADO SET TIPO = TIPO_UMA_LETRA WHERE TIPO_UMA_LETRA IS NOT NULL;
ALTER TABLE VORNU_PCP.RECEPCAO_ITEM_RASTREADO DROP COLUMN TIPO_UMA_LETRA;
