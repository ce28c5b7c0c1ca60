-- The shared objects of the VORNU schema that every module reads: the host's session hand-over rows, the
-- IN-list scratch table, the firm-wide configuration row, the known server messages and the companies each
-- database user may see.

CREATE TABLE VORNU.VORNU_SESSION (
    NAME     VARCHAR2(100) NOT NULL,
    C_VALUE  VARCHAR2(4000),
    N_VALUE  NUMBER
);

-- One list per CHAVE; the value sits in the column of its kind.
CREATE TABLE VORNU.CLAUSULA_IN (
    CHAVE     INTEGER NOT NULL,
    NUMERO    NUMBER,
    DATA      DATE,
    CARACTER  VARCHAR2(4000)
);
CREATE INDEX VORNU.IX_CLAUSULA_IN_CHAVE ON CLAUSULA_IN (CHAVE);

-- One row; each setting is a column. A module adds its columns with a script of its own.
CREATE TABLE VORNU.CONFIG_VORNU (
    CODIGO_PAIS_EMPRESA      NUMBER,
    TIPO_DOCUMENTO_RECEPCAO  VARCHAR2(3),
    CALCULO_FATURAMENTO      VARCHAR2(20)
);

-- Known technical texts (a fragment sought in the error, letter case exact) and what the user reads instead.
CREATE TABLE VORNU.MENSAGEM_ERRO (
    ID_MENSAGEM_ERRO  INTEGER PRIMARY KEY,
    TRECHO            VARCHAR2(200) NOT NULL UNIQUE,
    MENSAGEM          VARCHAR2(4000) NOT NULL
);

INSERT INTO VORNU.MENSAGEM_ERRO (TRECHO, MENSAGEM) VALUES
    ('ORA-00001', 'Registro já cadastrado. Verifique os dados informados!'),
    ('UNIQUE constraint failed', 'Registro já cadastrado. Verifique os dados informados!'),
    ('ORA-01400', 'Campo obrigatório não informado. Verifique os dados informados!'),
    ('NOT NULL constraint failed', 'Campo obrigatório não informado. Verifique os dados informados!'),
    ('ORA-02291', 'Registro relacionado não encontrado. Verifique os dados informados!'),
    ('ORA-02292', 'Registro possui movimentação e não pode ser excluído!'),
    ('FOREIGN KEY constraint failed', 'Registro possui movimentação ou referência inexistente. Verifique!'),
    ('ORA-01438', 'Valor maior que o permitido para o campo. Verifique os dados informados!'),
    ('ORA-12899', 'Texto maior que o permitido para o campo. Verifique os dados informados!'),
    ('ORA-00054', 'Registro em uso por outro usuário. Tente novamente em instantes!'),
    ('database is locked', 'Registro em uso por outro usuário. Tente novamente em instantes!');

-- A user with rows here sees only those companies; a user without any row sees every company.
CREATE TABLE VORNU.USUARIO_EMPRESA (
    USUARIO         VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA  NUMBER NOT NULL,
    PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);
