-- The VORNU schema's routines on the shared server. Package state lives in the connection's own settings
-- (vornu.*), so every workstation has its own, as every Oracle session has its package variables.

-- A key argument as PL/SQL converts a text: null stays null, a text that is no number fails.
CREATE OR REPLACE FUNCTION vornu.vornu_valor_numerico(p_valor text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_valor IS NULL OR p_valor = '' THEN
        RETURN NULL;
    END IF;
    RETURN p_valor::numeric;
EXCEPTION WHEN invalid_text_representation THEN
    RAISE EXCEPTION USING ERRCODE = 'P0001',
        MESSAGE = 'ORA-06502: PL/SQL: numeric or value error: character to number conversion error';
END $$;

CREATE OR REPLACE FUNCTION vornu.vornu_estado(p_nome text) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT nullif(current_setting('vornu.' || p_nome, true), '') $$;

CREATE OR REPLACE FUNCTION vornu.pkg_vornu__get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT vornu.vornu_estado('empresa')::numeric $$;

CREATE OR REPLACE FUNCTION vornu.pkg_vornu__set_empresa(p_empresa numeric) RETURNS void
LANGUAGE sql AS $$ SELECT set_config('vornu.empresa', coalesce(p_empresa::text, ''), false) $$;

CREATE OR REPLACE FUNCTION vornu.pkg_vornu__set_empresa(p_empresa text) RETURNS void
LANGUAGE sql AS $$ SELECT vornu.pkg_vornu__set_empresa(vornu.vornu_valor_numerico(p_empresa)) $$;

CREATE OR REPLACE FUNCTION vornu.pkg_vornu__get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT vornu.vornu_estado('no_insert')::numeric $$;

CREATE OR REPLACE FUNCTION vornu.pkg_vornu__get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT vornu.vornu_estado('no_update')::numeric $$;

CREATE OR REPLACE FUNCTION vornu.pkg_vornu__get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT vornu.vornu_estado('no_delete')::numeric $$;

-- The server's language and number settings for the session: Brazilian Portuguese, decimal comma.
CREATE OR REPLACE FUNCTION vornu.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('vornu.nls_language', 'BRAZILIAN PORTUGUESE', false);
    PERFORM set_config('vornu.nls_territory', 'BRAZIL', false);
    PERFORM set_config('vornu.nls_numeric_characters', ',.', false);
    PERFORM set_config('vornu.nls_date_format', 'DD/MM/YYYY', false);
END $$;

-- 1 when the session's user may see the company: a user listed in VORNU.USUARIO_EMPRESA sees only the
-- companies listed for him; a user not listed there sees all of them. 0 otherwise. The user is the one
-- USER gives: the name the workstation gave its session, else the login (or the role set), so that the
-- permission and USER speak of the same person, as on the embedded database.
CREATE OR REPLACE FUNCTION vornu.permissao_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    WITH u AS (SELECT upper(coalesce(nullif(current_setting('vornu.user', true), ''), current_user::text)) AS nome)
    SELECT CASE
             WHEN p_empresa IS NULL THEN 0
             WHEN NOT EXISTS (SELECT 1 FROM vornu.usuario_empresa, u WHERE upper(usuario) = u.nome) THEN 1
             WHEN EXISTS (SELECT 1 FROM vornu.usuario_empresa, u
                           WHERE upper(usuario) = u.nome AND codigo_empresa = p_empresa) THEN 1
             ELSE 0
           END
$$;

CREATE OR REPLACE FUNCTION vornu.permissao_empresa(p_empresa text) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT vornu.permissao_empresa(vornu.vornu_valor_numerico(p_empresa)) $$;

-- The ASCII digits of a text, or everything else; an empty result is null.
CREATE OR REPLACE FUNCTION vornu.so_numero(p_texto text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(regexp_replace(p_texto, '[^0-9]', '', 'g'), '') $$;

CREATE OR REPLACE FUNCTION vornu.so_numero(p_valor numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT vornu.so_numero(p_valor::text) $$;

CREATE OR REPLACE FUNCTION vornu.so_caracter(p_texto text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(regexp_replace(p_texto, '[0-9]', '', 'g'), '') $$;

CREATE OR REPLACE FUNCTION vornu.so_caracter(p_valor numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT vornu.so_caracter(p_valor::text) $$;

-- The message the firm wants the user to read for a technical error text: the longest known fragment
-- found in it (letter case exact); else an application error's own text ("ORA-20xxx: text", up to the
-- server's call stack); else the text itself.
CREATE OR REPLACE FUNCTION vornu.pkg_erro__mensagem_erro(p_tecnico text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    conhecida text;
    resto text;
BEGIN
    IF p_tecnico IS NULL OR p_tecnico = '' THEN
        RETURN NULL;
    END IF;
    SELECT mensagem INTO conhecida
      FROM vornu.mensagem_erro
     WHERE strpos(p_tecnico, trecho) > 0
     ORDER BY length(trecho) DESC, id_mensagem_erro
     LIMIT 1;
    IF conhecida IS NOT NULL THEN
        RETURN conhecida;
    END IF;
    IF p_tecnico ~ '^ORA-2[0-9]{4}: ' THEN
        resto := substr(p_tecnico, 12);
        IF strpos(resto, E'\nORA-') > 0 THEN
            resto := substr(resto, 1, strpos(resto, E'\nORA-') - 1);
        END IF;
        resto := rtrim(resto, E'\r\n');
        IF resto <> '' THEN
            RETURN resto;
        END IF;
    END IF;
    RETURN p_tecnico;
END $$;
