-- The reception's server behaviour: a received item makes its entry batch and stamps its box's
-- consistency row; a deleted item clears the stamp; the reversal removes the item's batches. The triggers
-- run inside the statement that inserts or deletes the item, so the caller's rollback takes them back.

-- The box row of an item is the unstamped consistency row of the item's box and product among the rows of
-- its reception (VORNU_VEN.V_CONSISTENCIA_RECEPCAO), lowest key first; the rows are locked, so two
-- workstations reading the same box never stamp one row twice. The items of one statement are matched
-- together: per box, product and reception the n-th item (in key order) takes the n-th free row, which is
-- what one item after another would take. Once per statement, not per item: the closing inserts its boxes
-- 32 to a statement, and a lookup per item cost twice what writing the items did.
CREATE OR REPLACE FUNCTION vornu_ven.vornu_trg_item_recepcao_lote() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    WITH livres AS (
        SELECT c.id_consistencia_item_recepcao, c.id_tabela_pcp, c.numero_caixa, c.sequencial_produto, b.id_recepcao_produto
          FROM (SELECT DISTINCT n.numero_caixa, n.sequencial_produto, n.id_recepcao_produto FROM novos n) n
         -- Each box looked up by its own index; joined as a whole, the server read the view's rows whole.
         CROSS JOIN LATERAL (
               SELECT k.id_consistencia_item_recepcao, n.id_recepcao_produto
                 FROM vornu_ven.consistencia_item_recepcao k
                WHERE k.numero_caixa = n.numero_caixa
                  AND k.sequencial_produto = n.sequencial_produto
                  -- Never through the stamps' index: statistics taken while every row was stamped (just
                  -- after a closing) make it look like the way to the few free rows, and each box then
                  -- walked all of them (minutes per statement for a file of 10,000 boxes).
                  AND (k.id_item_recepcao_produto + 0) IS NULL
                  AND EXISTS (SELECT 1 FROM vornu_ven.v_consistencia_recepcao v
                               WHERE v.id_consistencia_item_recepcao = k.id_consistencia_item_recepcao
                                 AND v.id_recepcao_produto = n.id_recepcao_produto)) b
          JOIN vornu_ven.consistencia_item_recepcao c ON c.id_consistencia_item_recepcao = b.id_consistencia_item_recepcao
         -- Checked again on the row's latest version once its lock is had: a row another workstation
         -- stamped meanwhile drops out.
         WHERE (c.id_item_recepcao_produto + 0) IS NULL
         ORDER BY c.id_consistencia_item_recepcao
           FOR UPDATE OF c),
    caixas AS (
        SELECT l.id_consistencia_item_recepcao, l.id_tabela_pcp, l.numero_caixa, l.sequencial_produto, l.id_recepcao_produto,
               row_number() OVER (PARTITION BY l.numero_caixa, l.sequencial_produto, l.id_recepcao_produto
                                  ORDER BY l.id_consistencia_item_recepcao) AS ordem
          FROM livres l),
    itens AS (
        SELECT n.id_item_recepcao_produto, n.numero_caixa, n.sequencial_produto, n.id_recepcao_produto, n.data_recepcionada,
               row_number() OVER (PARTITION BY n.numero_caixa, n.sequencial_produto, n.id_recepcao_produto
                                  ORDER BY n.id_item_recepcao_produto) AS ordem
          FROM novos n),
    pares AS (
        SELECT i.id_item_recepcao_produto, i.data_recepcionada, c.id_consistencia_item_recepcao, c.id_tabela_pcp
          FROM itens i
          LEFT JOIN caixas c ON c.numero_caixa = i.numero_caixa AND c.sequencial_produto = i.sequencial_produto
                            AND c.id_recepcao_produto = i.id_recepcao_produto AND c.ordem = i.ordem),
    carimbos AS (
        UPDATE vornu_ven.consistencia_item_recepcao c
           SET id_item_recepcao_produto = p.id_item_recepcao_produto
          FROM pares p
         WHERE c.id_consistencia_item_recepcao = p.id_consistencia_item_recepcao
           -- By the key's index: the join alone read the whole table for each statement.
           AND c.id_consistencia_item_recepcao = ANY (ARRAY(SELECT q.id_consistencia_item_recepcao FROM pares q)))
    INSERT INTO vornu_pcp.lote_entrada (id_lote_entrada, id_item_recepcao_produto, id_tabela_pcp, liberado, data_entrada)
    SELECT nextval('vornu_pcp.sq_lote_entrada'), p.id_item_recepcao_produto, p.id_tabela_pcp, 0, p.data_recepcionada
      FROM pares p
     ORDER BY p.id_item_recepcao_produto;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS vornu_trg_item_recepcao_lote ON vornu_ven.item_recepcao_produto;
CREATE TRIGGER vornu_trg_item_recepcao_lote
    AFTER INSERT ON vornu_ven.item_recepcao_produto
    REFERENCING NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION vornu_ven.vornu_trg_item_recepcao_lote();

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
