#pragma once
// The SQL texts of the release, the closing and the undo of a reception. The consistency rows of a
// reception are the rows of VORNU_VEN.V_CONSISTENCIA_RECEPCAO: its document, its company as destination
// and an import of its supplier; another supplier's boxes under the same document number never count.
#include <string>
#include <vector>

namespace vornu::receiving {

// Q_Item_Recepcao of the closing and the undo (:ID_RECEPCAO_PRODUTO, :numero_documento, :serie): every
// consistency row of the reception with its product (CODIGO_PRODUTO, DESCRICAO_FATURAMENTO), ordered by
// product and box. ID_ITEM_RECEBIDO is this reception's received item of the row (the one its stamp
// names, else the one with its box and product); RECEBIDA is 1 when the box needs no receiving (its stamp
// names an existing received item, or the reception holds an item with its box and product).
const std::string& SqlItensEncerramento();
// EXISTE: 1 when the reception has a row of SqlItensEncerramento (same parameters), else 0; the editor's
// check before the confirmation, which needs no box of the file.
const std::string& SqlExisteItemEncerramento();
// Q_DestinoRecepcao (:id_recepcao_produto, :forma_entrada, :data_recepcao, :sequencial_produto, 0 any):
// the destinations of the reception's programmed items and unprogrammed entry-form rows for that entry
// form and day, ordered by DESCRICAO_ESTOQUE, with QUANTIDADE_DESTINOS.
const std::string& SqlDestinoRecepcao();
// Q_Transacao: reaches the database component whose transaction the closing uses.
const std::string& SqlTransacao();
// The reception's row locked for the closing's or the undo's transaction (ID_RECEPCAO_PRODUTO): one writer
// at a time decides whether the reception is closed.
const std::string& SqlTravaRecepcao();
// One received item (every column of the closing's table; the key from VORNU_VEN.SQ_ITEM_RECEPCAO_PRODUTO).
// The server's insert block without its COMMIT, as one statement: the closing commits all its boxes at
// once, and a statement prepared once costs a third less per box than a block run step by step.
const std::string& SqlInsereItemRecepcao();
// `caixas` received items in one statement, the same columns and key as SqlInsereItemRecepcao, the keys
// taken in the order of the boxes: the reception's values once (:ID_RECEPCAO_PRODUTO, :CODIGO_ALMOXARIFADO,
// :FORMA_ENTRADA, :USUARIO, :NUMERO_NOTA_ENTRADA, :NOME_TERMINAL, :DATA_RECEPCIONADA), each box's as
// :<column>_<n>, n from 1 (ColunasCaixaRecepcao). A statement per box cost more than the box's own rows:
// the server's batch and stamp are set up and torn down for every statement.
std::string SqlInsereItensRecepcao(int caixas);
// The columns each box brings to the group insert, in the order of its parameters.
const std::vector<std::string>& ColunasCaixaRecepcao();
// One row of the label-reading log (:TERMINAL, :CODBAR, :CHAVE, :PROCESSO), the trimmed user and the
// server's clock; its caller commits.
const std::string& SqlGravaLogLeituraEtiqueta();
// `caixas` log rows in one statement, as SqlGravaLogLeituraEtiqueta, each box's code as :CODBAR_<n> (n
// from 1), the keys taken in that order.
std::string SqlGravaLogsLeituraEtiqueta(int caixas);
// The reversal of a received item (:IdItem) and its deletion under the company (:Empresa).
const std::string& SqlEstornaConsumoItem();
const std::string& SqlExcluiItemRecepcao();

// The release's checks. ITENS_PROGRAMADOS and ITENS_NAO_PROGRAMADOS of :ID_RECEPCAO_PRODUTO.
const std::string& SqlContaItensRecepcao();
// STATUS of the reception's import ("P" when it has none or no status).
const std::string& SqlStatusImportacaoRecepcao();
// ID_RECEPCAO_ITEM_PROGRAMADO of the first programmed item, and ID_RECEPCAO_FORMA_ENTRADA of the first
// unprogrammed row, whose entry form is "L" (:ID_RECEPCAO_PRODUTO).
const std::string& SqlItemProgramadoLeitor();
const std::string& SqlItemNaoProgramadoLeitor();
// QTDE: the reception's consistency rows not yet received.
const std::string& SqlConsistenciaNaoRecebida();
// QTDE: the label layout :ID_LAYOUT_ETIQUETA_TERCEIROS maps NUMERO_CAIXA.
const std::string& SqlLayoutEtiquetaNumeroCaixa();
// QTDE: the reception's programmed items of the product (:ID_RECEPCAO_PRODUTO, :SEQUENCIAL_PRODUTO).
const std::string& SqlItemProgramadoProduto();

} // namespace vornu::receiving
