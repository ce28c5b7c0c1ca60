#pragma once
// The document lines a reception generates its programmed items from.
#include <string>

namespace vornu::receiving {

// Q_BuscaItens: QUANTIDADE, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL, CODIGO_PRODUTO, SEQUENCIAL_PRODUTO of
// the entry notes of the access key :chave (one line per product of the line's material), then of the
// return bulletin :chave (per product and unit, "KG" lines by their weight, others by their quantity),
// then of the exit notes of the key. Each part answers only for its :tipo ("N" the key, "D" the bulletin);
// both parameters appear in every part.
const std::string& SqlBuscaItens();
// Every column of the product :SEQUENCIAL_PRODUTO (a generated item takes its code and rules).
const std::string& SqlProdutoGerado();

} // namespace vornu::receiving
