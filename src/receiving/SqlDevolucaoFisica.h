#pragma once
// The SQL texts of a return reception's physical return batch: the batch query with its update
// statements (list form), the bulletin query and the four lookups of the returns panel (editor), and the
// reads of the panel's exits.
#include <string>

namespace vornu::receiving {

// Q_DevolucaoFisica: the batch rows of :id_recepcao_produto with their stored columns and the names the
// panel shows (bulletin text, customer, entry note, driver, transport company, vehicle, order, refaturamento).
const std::string& SqlDevolucaoFisica();
// UPD_DevolucaoFisica: the 14 stored columns inserted and updated; deleted by ID_LOTE_DEVOLUCAO.
const std::string& SqlInsereDevolucaoFisica();
const std::string& SqlAlteraDevolucaoFisica();
const std::string& SqlExcluiDevolucaoFisica();
// How many batch rows have :ID_LOTE_DEVOLUCAO (column QTDE).
const std::string& SqlExisteDevolucaoFisica();

// Q_Boletim: the bulletin :ID_BOLETIM_OCORRENCIA_DEV of :CODIGO_EMPRESA marked to generate a physical
// reception, with its order and the order's category, and the batch it already has (ID_LOTE_DEVOLUCAO).
const std::string& SqlBoletim();
// The entry note :SEQUENCIAL_NOTA_ENTRADA: NOTA_ENTRADA, ESPECIE, SERIE.
const std::string& SqlNotaEntradaDevolucao();
// The customer :CODIGO_CLIENTE's trade name (NOME_FANTASIA).
const std::string& SqlNomeFantasiaCliente();
// The vehicle :CODIGO_EQUIPAMENTO: DESCRICAO (first 30 characters), NUMERO_PLACA, ATIVO_INATIVO.
const std::string& SqlVeiculo();

// The lookups of the returns panel. The bulletins' lookup is the company's bulletins that generate a
// physical reception and have no batch yet; the company is a number the caller writes into the text.
std::string SqlPesquisaBoletim(double CodigoEmpresa);
const std::string& SqlPesquisaMotorista();
const std::string& SqlPesquisaTransportadora();
const std::string& SqlPesquisaVeiculo();

} // namespace vornu::receiving
