#pragma once
// The SQL texts of the import list and the import editor, one place for each statement.
#include <string>

namespace vornu::fileimport::importacao {

// The list of imports: the twelve columns of VORNU_VEN.IMPORTACAO_PRODUTO, NUMERO_DOCUMENTO and SERIE of
// the distinct document pairs of its items (outer), RAZAO_SOCIAL_EMPRESA, RAZAO_SOCIAL_FORNECEDOR; by
// :CODIGO_EMPRESA (0: every company), the user's company permission, the optional block
// "CRITERIO-IMPORTADO" (:ID_IMPORTACAO_PRODUTO) and the four status switches :PENDENTES, :IMPORTADOS,
// :DIVERGENTES, :CANCELADOS.
const std::string& SqlListaImportacoes();
// The list's insert, modify and delete (modify and delete by the old id); insert and modify carry all
// twelve columns.
const std::string& SqlInsereImportacao();
const std::string& SqlAlteraImportacao();
const std::string& SqlExcluiImportacao();
// The cancel's delete of the packing list (:SEQUENCIAL_ROMANEIO).
const std::string& SqlExcluiRomaneio();
// The items of every file of :ID_IMPORTACAO_PRODUTO with NOME_ARQUIVO, CODIGO_PRODUTO and
// DESCRICAO_PRODUTO (outer).
const std::string& SqlItensImportados();
// DESCRICAO, USO_INTERNO and FORMATO of the layout :ID_LAYOUT_ARQUIVO_EXP_REC.
const std::string& SqlTipoLayout();
// The field rows (CAMPO, ORDEM, FORMATO) of the layout :ID_LAYOUT_ARQUIVO_EXP_REC in ORDEM order.
const std::string& SqlCamposLayout();
// The header's three lookups, each by :CODIGO (column TEXTO).
const std::string& SqlCabecalhoEmpresa();
const std::string& SqlCabecalhoFornecedor();
const std::string& SqlCabecalhoLayout();
// The stored files of an import for the lookup dialog ("Código", "Arquivo"); the id is written by the
// program (a number), never typed.
std::string SqlArquivosImportacao(long long IdImportacaoProduto);
// The remove-file block: every item of :ID_IMPORTACAO_PRODUTO_ARQUIVO, then the file row.
const std::string& SqlRemoveArquivo();
// The close stamp (AtualizaDadosRecepcao): :USUARIO_CRIACAO and :DATA_CRIACAO of :ID_IMPORTACAO_PRODUTO.
const std::string& SqlAtualizaDadosRecepcao();
// The supplier's current layout (:CODIGO_FORNECEDOR).
const std::string& SqlLayoutFornecedor();
// The file row insert of a read; ARQUIVO bound as a large object.
const std::string& SqlInsereArquivo();

} // namespace vornu::fileimport::importacao
