/*
 * Supplies the SQL that lists, edits, copies, imports and deletes the traced rows of a reception,
 * and fills the lookups used to edit them. The list query joins the descriptions and received
 * totals that the write statements do not store. Inserts take their key from the caller, while
 * update and delete find the row by the key it had when read. The fixed texts are built once and
 * shared by reference; the product lookup is assembled on each call because it depends on an
 * argument.
 */
#include "receiving/SqlRastreabilidade.h"

namespace vornu::receiving {

// Product and reception are inner joins, so a traced row without either is left out, while
// species, age class, breed and disqualification are outer joins and may be null. The seleciona
// column starts at 0 on every row as a selection mark.
const std::string& SqlRastreabilidadeAbate() {
    // The figure qtd_importado counts the whole reception's rows of origin 'I' and so repeats on
    // each row. The received weight is null, not 0, until something is received. For a KG product
    // volume_recebido sums the received quantities; for other units it counts the received items,
    // with none counted as 1: three items give 3, and no items also give 1.
    static const std::string sql =
        "select 0 seleciona,\n"
        "       item.id_recepcao_item_rastreado, item.id_recepcao_produto, item.sequencia_abate, item.banda,\n"
        "       item.dia, item.sequencial_produto, p.codigo_produto, p.descricao descricao_produto, item.sif,\n"
        "       to_date(item.data_abate, 'dd/mm/rrrr') data_abate,\n"
        "       item.id_especie, e.descricao especie_gado_descricao, e.sexo especie_gado_sexo,\n"
        "       decode(e.sexo, 'F', 'FEMEA', 'MACHO') sexo_descricao, item.sexo,\n"
        "       item.id_idade, i.codigo_idade, i.descricao idade_descricao, item.valor_ph,\n"
        "       item.id_raca, r.codigo_raca, r.descricao descricao_raca, item.maturacao_sanitaria,\n"
        "       item.resultado_classificacao, item.motivo_desclassificacao,\n"
        "       m.descricao desclassificacao_descricao, item.id_consistencia_item_recepcao, item.origem,\n"
        "       item.lote, item.tipo, item.documento, item.data_producao, item.data_validade,\n"
        "       item.quantidade, item.peso,\n"
        "       (select count(1)\n"
        "          from vornu_pcp.recepcao_item_rastreado imp\n"
        "         where imp.id_recepcao_produto = item.id_recepcao_produto\n"
        "           and imp.origem = 'I') qtd_importado,\n"
        "       (select sum(ir.peso)\n"
        "          from vornu_ven.item_recepcao_produto ir\n"
        "         where ir.id_recepcao_produto = item.id_recepcao_produto\n"
        "           and ir.id_recepcao_item_rastreado = item.id_recepcao_item_rastreado) peso_recebido,\n"
        "       decode(p.codigo_unidade_medida, 'KG',\n"
        "              (select sum(ir.quantidade)\n"
        "                 from vornu_ven.item_recepcao_produto ir\n"
        "                where ir.id_recepcao_item_rastreado = item.id_recepcao_item_rastreado),\n"
        "              (select decode(count(1), 0, 1, count(1))\n"
        "                 from vornu_ven.item_recepcao_produto ir\n"
        "                where ir.id_recepcao_produto = item.id_recepcao_produto\n"
        "                  and ir.id_recepcao_item_rastreado = item.id_recepcao_item_rastreado)) volume_recebido,\n"
        "       p.peso_liquido, p.codigo_unidade_medida unidade\n"
        "  from vornu_pcp.recepcao_item_rastreado item\n"
        "  join vornu_ven.produto p on p.sequencial_produto = item.sequencial_produto\n"
        "  join vornu_ven.recepcao_produto rec on rec.id_recepcao_produto = item.id_recepcao_produto\n"
        "  left join vornu_pec.especie_gado e on e.id_especie_gado = item.id_especie\n"
        "  left join vornu_pec.idade i on i.id_idade = item.id_idade\n"
        "  left join vornu_pec.raca r on r.id_raca = item.id_raca\n"
        "  left join vornu_pec.motivo_desclassificacao m on m.sigla = item.motivo_desclassificacao\n"
        " where item.id_recepcao_produto = :id_recepcao_produto\n"
        " order by item.sequencia_abate, item.banda, p.codigo_produto";
    return sql;
}

// Columns and values are matched by position, so a new column must be added at the same place in
// both lists. The key is bound too, which means the caller must obtain it before the insert runs.
const std::string& SqlInsereRastreabilidade() {
    static const std::string sql =
        "insert into vornu_pcp.recepcao_item_rastreado\n"
        "  (id_recepcao_item_rastreado, id_recepcao_produto, sif, data_abate, sequencia_abate, id_especie, sexo,\n"
        "   id_idade, resultado_classificacao, maturacao_sanitaria, sequencial_produto, dia, banda, id_raca,\n"
        "   motivo_desclassificacao, valor_ph, origem, lote, data_producao, data_validade, tipo, documento, peso,\n"
        "   quantidade)\n"
        "values\n"
        "  (:id_recepcao_item_rastreado, :id_recepcao_produto, :sif, :data_abate, :sequencia_abate, :id_especie,\n"
        "   :sexo, :id_idade, :resultado_classificacao, :maturacao_sanitaria, :sequencial_produto, :dia, :banda,\n"
        "   :id_raca, :motivo_desclassificacao, :valor_ph, :origem, :lote, :data_producao, :data_validade, :tipo,\n"
        "   :documento, :peso, :quantidade)";
    return sql;
}

// The reception and the origin are not among the columns set: an edited row stays in its
// reception, and an imported one still counts in qtd_importado. The key parameter carries the old_
// prefix because it holds the value read, apart from the edited fields.
const std::string& SqlAlteraRastreabilidade() {
    static const std::string sql =
        "update vornu_pcp.recepcao_item_rastreado\n"
        "   set sif = :sif, data_abate = :data_abate, sequencia_abate = :sequencia_abate, id_especie = :id_especie,\n"
        "       sexo = :sexo, id_idade = :id_idade, resultado_classificacao = :resultado_classificacao,\n"
        "       maturacao_sanitaria = :maturacao_sanitaria, sequencial_produto = :sequencial_produto, dia = :dia,\n"
        "       banda = :banda, id_raca = :id_raca, motivo_desclassificacao = :motivo_desclassificacao,\n"
        "       valor_ph = :valor_ph, lote = :lote, data_producao = :data_producao,\n"
        "       data_validade = :data_validade, tipo = :tipo, documento = :documento, peso = :peso,\n"
        "       quantidade = :quantidade\n"
        " where id_recepcao_item_rastreado = :old_id_recepcao_item_rastreado";
    return sql;
}

// Deleting a row that is already gone affects no rows and raises no error.
const std::string& SqlExcluiRastreabilidade() {
    static const std::string sql =
        "delete from vornu_pcp.recepcao_item_rastreado\n"
        " where id_recepcao_item_rastreado = :old_id_recepcao_item_rastreado";
    return sql;
}

// The classification result is written as null, and the lot, production and expiry dates, type,
// document, weight and quantity are not set here. The origin is bound, so the caller decides
// whether the new row counts as imported: only 'I' does in the list query.
const std::string& SqlImportaItens() {
    static const std::string sql =
        "insert into vornu_pcp.recepcao_item_rastreado\n"
        "  (id_recepcao_item_rastreado, id_recepcao_produto, sif, data_abate, sequencia_abate, id_especie, sexo,\n"
        "   id_idade, resultado_classificacao, maturacao_sanitaria, sequencial_produto, dia, banda, id_raca,\n"
        "   motivo_desclassificacao, valor_ph, origem)\n"
        "values\n"
        "  (:id_recepcao_item_rastreado, :id_recepcao_produto, :sif, :data_abate, :sequencia_abate, :id_especie,\n"
        "   :sexo, :id_idade, null, :maturacao_sanitaria, :sequencial_produto, :dia, :banda, :id_raca,\n"
        "   :motivo_desclassificacao, :valor_ph, :origem)";
    return sql;
}

// Gaps are not filled: sequences 1, 2 and 7 give 8. The query reserves nothing, so the number
// counts as used only once a row with it has been inserted.
const std::string& SqlUltimaSequenciaRastreabilidade() {
    static const std::string sql =
        "SELECT NVL(MAX(SEQUENCIA_ABATE),0)+1 SEQUENCIA_ABATE\n"
        "  FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO\n"
        " WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO";
    return sql;
}

// The ids must be in clausula_in under key 99 before this runs, and an empty list deletes nothing.
// No reception is tested, so whatever ids are left under that key are deleted too, whichever
// reception they belong to.
const std::string& SqlExcluiRastreabilidadeSelecionados() {
    static const std::string sql =
        "delete from vornu_pcp.recepcao_item_rastreado\n"
        " where id_recepcao_item_rastreado in (select c.numero from vornu.clausula_in c where c.chave = 99)";
    return sql;
}

// The optional condition carries its own line break and the order clause its own leading space, so
// the text is valid with or without the filter.
std::string SqlPesquisaProdutoRastreabilidade(bool somenteAbate) {
    return std::string("select p.descricao_faturamento \"Produto\", p.codigo_produto \"Código\"\n"
                       "  from vornu_ven.produto p\n") +
           (somenteAbate ? " where p.tipo_classificacao = 'CCO'\n" : "") + " order by p.descricao_faturamento";
}

// The code shown is the species key itself, the same value a traced row stores in id_especie.
const std::string& SqlPesquisaEspecie() {
    static const std::string sql =
        "select e.descricao \"Descrição\", e.id_especie_gado \"Código\",\n"
        "       decode(e.sexo, 'F', 'FEMEA', 'MACHO') \"Sexo\"\n"
        "  from vornu_pec.especie_gado e\n"
        " order by e.descricao";
    return sql;
}

// The code returned is codigo_idade, whereas a traced row stores id_idade, so a choice has to be
// resolved to the key before saving.
const std::string& SqlPesquisaIdade() {
    static const std::string sql =
        "select i.descricao \"Descrição\", i.codigo_idade \"Código\"\n"
        "  from vornu_pec.idade i\n"
        " order by i.descricao";
    return sql;
}

// As with the age class, codigo_raca is not the id_raca that a traced row stores.
const std::string& SqlPesquisaRaca() {
    static const std::string sql =
        "select r.descricao \"Descrição\", r.codigo_raca \"Código\"\n"
        "  from vornu_pec.raca r\n"
        " order by r.descricao";
    return sql;
}

// A null ativo counts as active. The list query joins the reasons without this filter, so rows
// keep the description of a reason that was deactivated later. The sigla is the value stored in
// the row.
const std::string& SqlPesquisaDesclassificacao() {
    static const std::string sql =
        "select m.sigla || '-' || m.descricao \"Descrição\", m.sigla \"Código\"\n"
        "  from vornu_pec.motivo_desclassificacao m\n"
        " where nvl(m.ativo, 1) = 1\n"
        " order by m.sigla";
    return sql;
}

} // namespace vornu::receiving
