-- The firm's assets; a vehicle of the fleet names its asset, whose description the returns page shows.
CREATE TABLE VORNU_FIS.BEM (
    CODIGO_BEM  NUMBER NOT NULL PRIMARY KEY,
    DESCRICAO   VARCHAR2(100)
);
