-- The label-reading log the reception's closing writes when the company keeps it: who read which bar code
-- (CODBAR) of which key, on which workstation and in which process.
CREATE TABLE VORNU.LOG_LEITURA_ETIQUETA (
    ID_LOG_LEITURA_ETIQUETA  NUMBER NOT NULL PRIMARY KEY,
    USUARIO                  VARCHAR2(30),
    DATA                     DATE,
    TERMINAL                 VARCHAR2(60),
    CODBAR                   VARCHAR2(200),
    CHAVE                    VARCHAR2(100),
    PROCESSO                 VARCHAR2(60)
);
CREATE SEQUENCE VORNU.SQ_LOG_LEITURA_ETIQUETA START WITH 1;
