#pragma once
// The SQL texts of a reception's items: the programmed items (RECEPCAO_ITEM_PROGRAMADO) and the
// unprogrammed rows by entry form (RECEPCAO_FORMA_ENTRADA) with their update statements, the lookups and
// checks of the item dialogs' fields, and the product reads of the programmed-item dialog and its check.
#include "platform/db/Query.h"

#include <string>

namespace vornu::receiving {

// Q_RecepcaoItemProgramado: every stored column of the items of :id_recepcao_produto with the product,
// warehouse, entry form, category, destination, chamber, address, location text, production order, the
// item's date (else the reception's) and the product's rules; ordered by the product's description.
const std::string& SqlRecepcaoItemProgramado();
// Upd_RecepcaoItemProgramado: the 18 columns; modify and delete by :OLD_ID_RECEPCAO_ITEM_PROGRAMADO.
const std::string& SqlInsereItemProgramado();
const std::string& SqlAlteraItemProgramado();
const std::string& SqlExcluiItemProgramado();

// Q_RecepcaoFormaEntrada: the 13 stored columns of the rows of :id_recepcao_produto with the same derived
// fields as the programmed items (no product); ordered by the destination's description.
const std::string& SqlRecepcaoFormaEntrada();
// Upd_RecepcaoFormaEntrada: the 13 columns; modify and delete by :OLD_ID_RECEPCAO_FORMA_ENTRADA.
const std::string& SqlInsereFormaEntrada();
const std::string& SqlAlteraFormaEntrada();
const std::string& SqlExcluiFormaEntrada();

// The definitions of the item queries' computed columns (entry-form caption, chamber, address, location
// text, and the item's date when ComData), so that a new row of an empty result has them typed.
void DefineCamposDerivadosItem(db::TQuery& Query, bool ComData);

// The destination :codigo_destino, active, and for an order of type :tipo_recepcao "N" (null read as "C")
// only one that does not update stock: ID_DESTINO_RECEPCAO_PRODUTO, CODIGO_DESTINO, DESCRICAO, ID_CAMARA,
// DESCRICAO_CAMARA, ID_ENDERECO_ALMOXARIFADO, DESCRICAO_ENDERECO, TIPO_ESTOQUE and the warehouse of its
// address (CODIGO_ALMOXARIFADO). Visao: from the view of the destinations a type "I" reception may use.
std::string SqlDestinoItem(bool Visao);

// The lookups of the item dialogs' fields; numbers are pasted as digits ("NULL" when there is none).
std::string SqlPesquisaAlmoxarifadoItem(double Empresa);
std::string SqlPesquisaDestinoItem(const std::string& TipoRecepcao, bool Visao);
std::string SqlPesquisaCategoriaItem();
std::string SqlPesquisaOrdemProducaoItem(double Empresa);

// The product lookup of the programmed-item dialog by the order's type: any receivable product; for "N"
// those of the sales order of the exit note; for "I" those whose material is in the purchase order.
std::string SqlPesquisaProdutoItem(const std::string& TipoRecepcao, double SequencialNotaSaida, double AnoOrdemCompra,
                                   double NumeroOrdemCompra);
// The condition that keeps a product to the materials of the purchase order (type "I").
std::string CondicaoProdutoOrdemCompra(double AnoOrdemCompra, double NumeroOrdemCompra);
// DESCRICAO, SEQUENCIAL_PRODUTO, PERMITE_PESO_PADRAO, MOVIMENTACAO_PRODUCAO, FORMA_MOVIMENTACAO and
// FORMA_RECEBIMENTO of :codigo_produto among the products of the exit note :sequencial_nota_saida.
const std::string& SqlProdutoNotaSaida();
// IMPRIMIR_ETIQUETA_PRODUTO, PALETIZACAO_OBRIGATORIA and FORMA_RECEBIMENTO of :codigo_produto.
const std::string& SqlFormaRecebimentoProduto();
// The product :codigo_produto when it is of automatic standard weight, with its tare and net weight.
const std::string& SqlProdutoPesoPadraoAutomatico();
// IMPRIMIR_ETIQUETA_PRODUTO of the product :sequencial_produto.
const std::string& SqlEtiquetaProduto();

} // namespace vornu::receiving
