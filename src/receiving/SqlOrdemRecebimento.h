#pragma once
// The SQL texts of the reception that the list form, the editor and the checks share: the list query with
// every stored and derived column, and the closing state of a reception.
#include <string>

namespace vornu::receiving {

// The list form's reception query (MainTable). Parameters: codigo_empresa, data_inicial, data_final and
// the situation switches abertos, encerrados, liberadas, finalizados (1 keeps the situation's rows).
// Only receptions whose type is in vornu_ven.v_tipo_ordem_recebimento, whose entry form is "L", "B", "P"
// or "M", whose ID_ENTIDADE names an entity and whose company has VORNU_PCP.PARAMETROS are listed.
const std::string& SqlListaRecepcoes();

// The closing state of a reception: one row, column SITUACAO_ENCERRAMENTO, "D" when an entry batch refers
// to one of the reception's received items (the closing can be undone), else "E". Parameter
// id_recepcao_produto.
const std::string& SqlSituacaoEncerramento();

// UPD_MainTable: the insert writes the 52 columns of a new reception (HORA_INICIO the server's clock,
// ID_ENTIDADE the key of the entity with the edited CODIGO_ENTIDADE, SEQUENCIAL_PEDIDO the order with the
// shown NUMERO_PEDIDO, DATA_ENCERRAMENTO read back from the list's text, dd/mm/yyyy or with the time the
// closing wrote); the modify writes 51 (not the start time and user, but IMPRESSO as read) for the row's
// old key, keeps the stored closing date (and its time) when the text did not change, and finds no row
// when the release flag, the release date or the closing day stored are no longer the ones the row read
// (another workstation released, closed or undid it since); the delete removes it.
const std::string& SqlInsereRecepcao();
const std::string& SqlAlteraRecepcao();
const std::string& SqlExcluiRecepcao();
// The release and closing state stored for :ID_RECEPCAO_PRODUTO, as the list reads it.
const std::string& SqlSituacaoGravadaRecepcao();

// The list's other queries: the companies the user may see (CODIGO_EMPRESA, RAZAO_SOCIAL as "(01) NAME"),
// the company's receiving parameters (:CODIGO_EMPRESA), its materials parameters and its entry-note
// parameters (:CODIGO_EMPRESA), and the reception types of the editor's type combo.
const std::string& SqlEmpresas();
const std::string& SqlParametros();
const std::string& SqlParametroMateriais();
const std::string& SqlNotaEntradaParametro();
const std::string& SqlTiposOrdemRecebimento();

// The save checks' queries (parameters named after the reception's fields).
// ValidarNotaEntrada: SITUACAO, DATA_ENTRADA of the physically received entry notes with the number,
// series and supplier (customer when none) code.
const std::string& SqlValidarNotaEntrada();
// ValidarConsistenciaEntrada: one row per unreceived consistency row of the document whose origin company
// has the tax number of the customer with the entity's code.
const std::string& SqlValidarConsistenciaEntrada();
// ValidarOrdemProducao: the open entry batches shipped under the cancelled exit note, with the entry-note
// number of the reception that received each (NUMERO_NOTA_ENTRADA, null when none).
const std::string& SqlValidarOrdemProducao();
// Check 16: the supplier of the entity is homologated under the BRC normative on :data.
const std::string& SqlHomologacaoBRC();

} // namespace vornu::receiving
