/*
 * Holds the user-facing messages of the readers as compile-time strings: progress lines, reasons
 * that end a read, and inconsistency rows for single lines. ImportStep.h opens the same texts
 * namespace, so a name added here must not repeat one of its names, or a source that includes both
 * stops compiling. The entries are plain char pointers, so joining them with + needs a std::string
 * on one side, as in kJsonNotObject + std::to_string(n).
 */
#pragma once
// The readers' own texts, shared by every file kind.
namespace vornu::fileimport::texts {

inline constexpr const char* kBadExtension = "Extensão de arquivo inválida!";
inline constexpr const char* kEmptyFile = "ERRO! O arquivo está vazio. Por favor verifique.";
inline constexpr const char* kStatusStructure = "Verificando integridade da estrutura do arquivo...";
inline constexpr const char* kStatusContent = "Verificando integridade do conteúdo do arquivo...";
inline constexpr const char* kStatusStoring = "Importando Arquivo...";
inline constexpr const char* kStatusDone = "Importação do Arquivo Concluída!";
inline constexpr const char* kCancelled = "Processamento Cancelado !";
// The internal reader stops with this text and the JSON reader with the next one.
inline constexpr const char* kInconsistenciesBuiltIn = "Existem inconsistências no arquivo. Por favor verifique.";
inline constexpr const char* kInconsistenciesConfigured = "Existem inconsistências no arquivo.";
inline constexpr const char* kStoreFileFailed = "Falha ao gravar o arquivo.";
inline constexpr const char* kStoreItemsFailed = "Falha ao gravar os itens do arquivo.";
inline constexpr const char* kLineGuard = "Falha ao importar o arquivo. Verifique se o arquivo possui cabeçalho!";
// Serves as both the row and the box when a line of the internal format has fewer than 191
// characters.
inline constexpr const char* kTooShort = "Não possui a quantidade mínima de caracteres necessários.";
inline constexpr const char* kTooLong447 = "Não possui a quantidade máxima de caracteres permitidos.";
inline constexpr const char* kTooLong251 = "Excedeu a quantidade máxima de caracteres permitidos.";
// The product code goes between prefix and suffix. The suffix ends in an open bracket, so the line
// number and the closing bracket must follow it.
inline constexpr const char* kProductPrefix = "Produto (";
inline constexpr const char* kProductSuffix =
    ") não configurado para o fornecedor (Cadastro de Materiais -> Aba Compra -> Grupo Fornecedores)!  Linha (";
inline constexpr const char* kTareZero = "Soma de Tara Embalagem com Tara Total ficando zerada";
// Also given for a box number that holds a control character, not just for an empty one.
inline constexpr const char* kBoxMissing = "Número da Caixa não informado";
inline constexpr const char* kProductMissing = "Código do Produto não informado";
inline constexpr const char* kProductionMissing = "Data Produção não informado";
inline constexpr const char* kExpiryMissing = "Data Validade não informada";
inline constexpr const char* kNetMissing = "Peso Líquido não informado";
inline constexpr const char* kGrossMissing = "Peso Bruto não informado";
inline constexpr const char* kQuantityMissing = "Quantidade não informada ou deve ser maior do que ZERO";
inline constexpr const char* kDocumentMissing = "Número Documento não informado";
inline constexpr const char* kSeriesMissing = "Série Nota não informado";
inline constexpr const char* kPadrao = "Padrão";
// The row after the listed ones: "Mais N inconsistências a partir desta linha não foram listadas."
inline constexpr const char* kUnlistedPrefix = "Mais ";
inline constexpr const char* kUnlistedSuffix = " inconsistências a partir desta linha não foram listadas.";
inline constexpr const char* kFieldsOutOfLayoutRow = " Layout fora do Padrão. Quantidade de Campos Fora do Layout ";
inline constexpr const char* kFieldsOutOfLayoutBox = "Layout fora do Padrão. Quantidade de Campos Fora do Layout.";
inline constexpr const char* kInvalidJson = "O arquivo não é um documento JSON válido.";
inline constexpr const char* kJsonNotArray = "O documento JSON deve ser uma lista de objetos.";
// The caller appends the item's number, counted from 1, and the end of the sentence.
inline constexpr const char* kJsonNotObject = "O documento JSON deve ser uma lista de objetos: o item ";

} // namespace vornu::fileimport::texts
