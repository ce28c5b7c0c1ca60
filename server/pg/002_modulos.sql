-- The accounting inconsistencies, the shipping helpers and the file layout copy on the shared server.

-- The inconsistencies the on-line accounting check found wait in a temporary table of the connection;
-- grava_inconsistencia writes them once, zera_inconsistencia drops them.
CREATE OR REPLACE FUNCTION vornu_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF to_regclass('pg_temp.vornu_inconsistencia_pendente') IS NULL THEN
        RETURN;
    END IF;
    EXECUTE 'INSERT INTO vornu_fis.inconsistencia_contabilizacao '
            '(codigo_empresa, data, chave, especie, documento, descricao_erro) '
            'SELECT codigo_empresa, data, chave, especie, documento, descricao_erro '
            'FROM pg_temp.vornu_inconsistencia_pendente ORDER BY ordem';
    EXECUTE 'DELETE FROM pg_temp.vornu_inconsistencia_pendente';
END $$;

CREATE OR REPLACE FUNCTION vornu_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF to_regclass('pg_temp.vornu_inconsistencia_pendente') IS NOT NULL THEN
        EXECUTE 'DELETE FROM pg_temp.vornu_inconsistencia_pendente';
    END IF;
END $$;

-- The vehicle's description; null for an unknown vehicle or a null code.
CREATE OR REPLACE FUNCTION vornu_fro.descricao_equipamento(p_codigo numeric) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT descricao::text FROM vornu_fro.equipamento WHERE codigo_equipamento = p_codigo
$$;

CREATE OR REPLACE FUNCTION vornu_fro.descricao_equipamento(p_codigo text) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT vornu_fro.descricao_equipamento(vornu.vornu_valor_numerico(p_codigo)) $$;

-- The billing date in force for the company, or null when it has none.
CREATE OR REPLACE FUNCTION vornu_ven.pkg_nota_saida__data_faturamento(p_empresa numeric) RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
    SELECT data_faturamento FROM vornu_ven.parametros_faturamento WHERE codigo_empresa = p_empresa
$$;

CREATE OR REPLACE FUNCTION vornu_ven.pkg_nota_saida__data_faturamento(p_empresa text) RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$ SELECT vornu_ven.pkg_nota_saida__data_faturamento(vornu.vornu_valor_numerico(p_empresa)) $$;

-- A copy of a file layout with the given description and kind (a null kind keeps the origin's), the
-- origin's directions and active flag, and every field row of the origin in its order. A function is
-- one statement on the server: when it fails, none of its rows stay.
CREATE OR REPLACE FUNCTION vornu_ven.pkg_layout_arquivo_exp_rec__copiarlayoutarquivo(
    p_origem numeric, p_descricao text, p_formato text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    novo numeric;
BEGIN
    IF p_origem IS NULL OR NOT EXISTS (SELECT 1 FROM vornu_ven.layout_arquivo_exp_rec
                                      WHERE id_layout_arquivo_exp_rec = p_origem) THEN
        RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = 'ORA-20001: Layout de origem não encontrado.';
    END IF;
    IF p_descricao IS NULL OR p_descricao = '' THEN
        RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = 'ORA-20002: Descrição do layout de destino não informada.';
    END IF;
    novo := nextval('vornu_ven.sq_layout_arquivo_exp_rec');
    INSERT INTO vornu_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, descricao, expedicao, recepcao, formato,
                                                  ativo, uso_interno)
    SELECT novo, p_descricao, l.expedicao, l.recepcao, coalesce(nullif(p_formato, ''), l.formato), coalesce(l.ativo, 1), 0
      FROM vornu_ven.layout_arquivo_exp_rec l
     WHERE l.id_layout_arquivo_exp_rec = p_origem;
    INSERT INTO vornu_ven.layout_exp_rec_campos (id_layout_exp_rec_campos, id_layout_arquivo_exp_rec, campo, formato, ordem)
    SELECT nextval('vornu_ven.sq_layout_exp_rec_campos'), novo, c.campo, c.formato, c.ordem
      FROM (SELECT campo, formato, ordem FROM vornu_ven.layout_exp_rec_campos
             WHERE id_layout_arquivo_exp_rec = p_origem
             ORDER BY ordem, id_layout_exp_rec_campos) c;
END $$;

CREATE OR REPLACE FUNCTION vornu_ven.pkg_layout_arquivo_exp_rec__copiarlayoutarquivo(
    p_origem text, p_descricao text, p_formato text) RETURNS void
LANGUAGE sql AS $$
    SELECT vornu_ven.pkg_layout_arquivo_exp_rec__copiarlayoutarquivo(vornu.vornu_valor_numerico(p_origem), p_descricao,
                                                                     p_formato)
$$;
