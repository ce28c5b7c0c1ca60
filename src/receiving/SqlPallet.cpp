/*
 * Supplies the Oracle SQL for turning a reception's programmed items into pallets. A chosen model
 * gives the product query its standard quantity, from which the suggested pallet counts are worked
 * out; the insert block then stores each pallet, and the layout query fetches what its label
 * needs. Each text is a function-local static, built on the first call and returned by reference,
 * so callers share one unchanging string.
 */
#include "receiving/SqlPallet.h"

namespace vornu::receiving {

const std::string& SqlModelosPallet() {
    static const std::string sql =
        "select m.id_modelo_pallet, m.descricao, m.data_criacao, m.usuario_criacao, m.tipo,\n"
        "       m.informar_cliente, m.informar_ordem_venda, m.informar_tara_pallet, m.informar_tara_rack,\n"
        "       m.informar_tara_stretch, m.informar_tara_cantoneira, m.desmontar_pallet,\n"
        "       m.id_layout_pallet, m.id_layout_caixa, m.quantidade_padrao, m.quantidade_minima,\n"
        "       m.quantidade_maxima, m.permite_alterar_cliente, m.permite_alterar_tara_pallet,\n"
        "       m.permite_alterar_tara_rack, m.permite_alterar_stretch, m.permite_alterar_tara_cantonei,\n"
        "       m.permite_alterar_ordem_venda, m.codigo_cliente, m.tara_pallet, m.tara_rack,\n"
        "       m.tara_stretch, m.tara_cantoneira\n"
        "  from vornu_pcp.modelo_pallet m\n"
        " where m.tipo = 'P'\n"
        " order by m.id_modelo_pallet";
    return sql;
}

// The inner query finds the volumes per item and the outer one divides them by the model's
// standard quantity. The access key is tested inside the ie subquery, so an item whose material is
// not in the note still gets a row, with null figures. Several note lines of one material give
// several rows for the same item.
const std::string& SqlProdutosPallet() {
    // Adding 0.499 before round takes a fraction up to the next whole number but leaves whole
    // results alone. For 1000 KG at 15 net, 66.67 becomes 67.17 and rounds to 67 volumes; with a
    // standard quantity of 20, 3.35 becomes 3.849 and rounds to 4 pallets. Units other than KG use
    // the note's quantity as the volumes directly.
    static const std::string sql =
        "select x.gerar, x.codigo_produto, x.descricao_produto, x.sequencial_produto, x.peso_liquido,\n"
        "       x.quantidade, x.codigo_unidade_medida, x.codigo_almoxarifado, x.quantidade_padrao,\n"
        "       x.volumes_calculados,\n"
        "       round(x.volumes_calculados / decode(x.quantidade_padrao, 0, null, x.quantidade_padrao) + 0.499)\n"
        "         pallets_sugeridos,\n"
        "       round(x.volumes_calculados / decode(x.quantidade_padrao, 0, null, x.quantidade_padrao) + 0.499)\n"
        "         quantidade_impressao\n"
        "  from (select 0 gerar, p.codigo_produto, p.descricao descricao_produto, p.sequencial_produto,\n"
        "               p.peso_liquido, ie.quantidade, ie.codigo_unidade_medida, rip.codigo_almoxarifado,\n"
        "               mp.quantidade_padrao,\n"
        "               decode(ie.codigo_unidade_medida, 'KG',\n"
        "                      round(ie.quantidade / decode(p.peso_liquido, 0, null, p.peso_liquido) + 0.499),\n"
        "                      ie.quantidade) volumes_calculados\n"
        "          from vornu_ven.recepcao_item_programado rip\n"
        "          join vornu_ven.produto p on p.sequencial_produto = rip.sequencial_produto\n"
        "          left join (select i.codigo_material, i.quantidade, i.codigo_unidade_medida\n"
        "                       from vornu_mat.nota_entrada n\n"
        "                       join vornu_mat.item_entrada i on i.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
        "                      where n.chave_acesso_nfe = :chave_acesso) ie\n"
        "            on ie.codigo_material = p.codigo_material\n"
        "          left join vornu_pcp.modelo_pallet mp on mp.id_modelo_pallet = :id_modelo_pallet\n"
        "         where rip.id_recepcao_produto = :id_recepcao_produto) x\n"
        " order by x.codigo_produto";
    return sql;
}

// The commit inside the block also ends the session's current transaction, so earlier uncommitted
// work is made permanent with the pallet. If the insert fails, the commit is not reached. The
// opening time and user come from the database session, not from the caller.
const std::string& SqlInserePallet() {
    static const std::string sql =
        "BEGIN\n"
        "  insert /*PRG# 7637*/ into vornu_pcp.pallet\n"
        "    (id_pallet, sequencial_produto, data_abertura, usuario_abertura, situacao, codigo_cliente,\n"
        "     id_camara, desmontar_automatico, id_destino_abate, tipo, tara_pallet, tara_rack, tara_strech,\n"
        "     tara_cantoneira, origem, nome_terminal, quantidade_minima, quantidade_maxima,\n"
        "     quantidade_padrao, id_layout_exp_pallet, id_layout_exp_caixa, codigo_almoxarifado)\n"
        "  values\n"
        "    (:id_pallet, :sequencial_produto, sysdate, trim(user), 'I', :cliente,\n"
        "     null, :desmontar_automatico, :id_destino_abate, 'N', :tara_pallet, :tara_rack, :tara_strech,\n"
        "     :tara_cantoneira, 'E', :nome_terminal, :quantidade_minima, :quantidade_maxima,\n"
        "     :quantidade_padrao, :id_layout_exp_pallet, :id_layout_exp_caixa, :codigo_almoxarifado);\n"
        "  commit;\n"
        "end;";
    return sql;
}

// A layout whose novo_layout is null or other than 1 returns no row, so the caller must expect an
// empty result.
const std::string& SqlLayoutEtiqueta() {
    static const std::string sql =
        "select l.sql, nvl(l.layout_etiqueta, l.layout_etiqueta_300dpi) layout_etiqueta, l.id_idioma\n"
        "  from vornu_ven.layout_exp l\n"
        " where l.id_layout_exp = :id_layout_exp\n"
        "   and l.novo_layout = 1";
    return sql;
}

} // namespace vornu::receiving
