-- The reception's server behaviour: a received item makes its entry batch and stamps its box's
-- consistency row; a deleted item clears the stamp; the reversal removes the item's batches. The triggers
-- run inside the statement that inserts or deletes the item, so the caller's rollback takes them back.

-- The box row is the unstamped consistency row of the item's box and product among the rows of its
-- reception (VORNU_VEN.V_CONSISTENCIA_RECEPCAO), lowest key first; it is locked, so two workstations
-- reading the same box never stamp one row twice.
CREATE OR REPLACE FUNCTION vornu_ven.vornu_trg_item_recepcao_lote() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    caixa numeric;
    ordem numeric;
BEGIN
    SELECT c.id_consistencia_item_recepcao, c.id_tabela_pcp INTO caixa, ordem
      FROM vornu_ven.consistencia_item_recepcao c
     WHERE c.numero_caixa = NEW.numero_caixa
       AND c.sequencial_produto = NEW.sequencial_produto
       AND c.id_item_recepcao_produto IS NULL
       AND EXISTS (SELECT 1 FROM vornu_ven.v_consistencia_recepcao v
                    WHERE v.id_consistencia_item_recepcao = c.id_consistencia_item_recepcao
                      AND v.id_recepcao_produto = NEW.id_recepcao_produto)
     ORDER BY c.id_consistencia_item_recepcao
     LIMIT 1
       FOR UPDATE OF c;
    IF caixa IS NOT NULL THEN
        UPDATE vornu_ven.consistencia_item_recepcao
           SET id_item_recepcao_produto = NEW.id_item_recepcao_produto
         WHERE id_consistencia_item_recepcao = caixa;
    END IF;
    INSERT INTO vornu_pcp.lote_entrada (id_lote_entrada, id_item_recepcao_produto, id_tabela_pcp, liberado, data_entrada)
    VALUES (nextval('vornu_pcp.sq_lote_entrada'), NEW.id_item_recepcao_produto, ordem, 0, NEW.data_recepcionada);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER vornu_trg_item_recepcao_lote
    AFTER INSERT ON vornu_ven.item_recepcao_produto
    FOR EACH ROW EXECUTE FUNCTION vornu_ven.vornu_trg_item_recepcao_lote();

CREATE OR REPLACE FUNCTION vornu_ven.vornu_trg_item_recepcao_estorno() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE vornu_ven.consistencia_item_recepcao
       SET id_item_recepcao_produto = NULL
     WHERE id_item_recepcao_produto = OLD.id_item_recepcao_produto;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER vornu_trg_item_recepcao_estorno
    AFTER DELETE ON vornu_ven.item_recepcao_produto
    FOR EACH ROW EXECUTE FUNCTION vornu_ven.vornu_trg_item_recepcao_estorno();

-- The stand-in keeps no consumption, so what is left to reverse is the item's entry batches.
CREATE OR REPLACE FUNCTION vornu_pcp.pkg_lote_entrada__estorna_consumo_oordem_cargmto(p_item numeric) RETURNS void
LANGUAGE sql AS $$
    DELETE FROM vornu_pcp.lote_entrada WHERE p_item IS NOT NULL AND id_item_recepcao_produto = p_item
$$;

CREATE OR REPLACE FUNCTION vornu_pcp.pkg_lote_entrada__estorna_consumo_oordem_cargmto(p_item text) RETURNS void
LANGUAGE sql AS $$
    SELECT vornu_pcp.pkg_lote_entrada__estorna_consumo_oordem_cargmto(vornu.vornu_valor_numerico(p_item))
$$;
