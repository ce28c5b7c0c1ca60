-- What the transit guides and certificates print of the issuing company: the number of its address and
-- the establishment of origin named on the documents.
ALTER TABLE VORNU_FIS.EMPRESA ADD COLUMN NUMERO VARCHAR2(10);
ALTER TABLE VORNU_FIS.EMPRESA ADD COLUMN ESTABELECIMENTO_ORIGEM VARCHAR2(60);
