#pragma once
// The SQL texts of the reception's traced rows: the rows with their product, species, age class, breed and
// disqualification and the received figures; their update statements; the insert shared by copies and the
// spreadsheet import; the next slaughter sequence; the deletion of the rows listed under IN-list key 99;
// and the lookups of the row dialog and the slaughter grid.
#include <string>

namespace vornu::receiving {

// The traced rows of :id_recepcao_produto whose product exists, by sequence, side and product code.
const std::string& SqlRastreabilidadeAbate();
const std::string& SqlInsereRastreabilidade();
const std::string& SqlAlteraRastreabilidade();
const std::string& SqlExcluiRastreabilidade();
// One traced row from parameters of the column names (no finished-product columns).
const std::string& SqlImportaItens();
// SEQUENCIA_ABATE: the highest sequence of :id_recepcao_produto plus one (1 without rows).
const std::string& SqlUltimaSequenciaRastreabilidade();
// Deletes the traced rows whose id is among the NUMERO values of VORNU.CLAUSULA_IN key 99.
const std::string& SqlExcluiRastreabilidadeSelecionados();

// Lookup lists: products (slaughter receptions: class 'CCO' only), species, age classes, breeds and the
// active disqualification reasons; each with the description first and the code second.
std::string SqlPesquisaProdutoRastreabilidade(bool somenteAbate);
const std::string& SqlPesquisaEspecie();
const std::string& SqlPesquisaIdade();
const std::string& SqlPesquisaRaca();
const std::string& SqlPesquisaDesclassificacao();

} // namespace vornu::receiving
