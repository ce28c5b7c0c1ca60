#pragma once
// The SQL texts of the reception editor's header: the supplier's reception rule, the sanitary data, the
// entity of a key's CNPJ, the entry notes and the cancelled exit note of a key, and the pre-reception
// report's rows.
#include <string>

namespace vornu::receiving {

// FORMA_RECEPCAO_PROD_MAT, ID_LAYOUT_ARQUIVO_EXP_REC, ID_LAYOUT_ETIQUETA_TERCEIROS of the supplier of the
// entity with :CODIGO_ENTIDADE.
const std::string& SqlFormaRecepcaoFornecedor();
// How many file rows the import :ID_IMPORTACAO_PRODUTO has (column QTDE).
const std::string& SqlArquivosImportacao();
// SIF, ORGAO_SANITARIO ("SIF" for a SIF number without a body) and CNPJ (the supplier's, else the
// customer's, without ".", "/", "-", trimmed) of the entity with :CODIGO_ENTIDADE.
const std::string& SqlDadosSanitarios();
// CODIGO_ENTIDADE of the entities whose CPF_CNPJ reduced to digits is :documento, the first first.
const std::string& SqlEntidadePorDocumento();
// The entry notes :NUMERO_NOTA_ENTRADA of the entity :CODIGO_ENTIDADE's supplier (its customer when it has
// no supplier record) with SERIE, SITUACAO, POSSUI_RECEPCAO_FISICA, RECEPCAO_FISICA, ordered by situation.
const std::string& SqlNotasEntradaDaChave();
// The exit note :NOTA_SAIDA with the reception's :SERIE (both padded to three with "0"), of a company whose
// tax number is the entity's CPF_CNPJ, situation "C" (:exige_autorizada 0) or "I"/"R" (1).
const std::string& SqlNotaSaidaCancelada();
// One row per programmed item of :ID_RECEPCAO_PRODUTO: ID_RECEPCAO_PRODUTO, REMETENTE, DOCUMENTO,
// TRANSPORTADORA, PLACA_VEICULO, CODIGO_PRODUTO, DESCRICAO.
const std::string& SqlRelatorioPreRecebimento();

} // namespace vornu::receiving
