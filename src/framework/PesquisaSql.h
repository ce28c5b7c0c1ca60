#pragma once
// The text of a lookup's query: the caller's statement wrapped so that a WHERE clause can follow it, the
// search line put between the marker lines (a second search replaces the first) and the sort line after
// the ORDER BY marker. The user's text appears only inside one literal with its quotes doubled; the field
// name is quoted with its double quotes doubled.
#include "framework/MarcadoresSql.h"

#include <string>
#include <string_view>

namespace vornu::framework {

// How the search text meets the field: both in upper case, both in lower case (the server's rule for
// accented letters too), or as typed.
enum class CasoPesquisa { Maiuscula, Minuscula, Identico };

// "SELECT * FROM (", the statement, ")", the WHERE marker, the ORDER BY marker and, when a sort field is
// given, "ORDER BY" with it quoted.
LinhasSql EmbrulhaPesquisa(std::string_view sql, std::string_view orderField);

// "WHERE " + the field expression + " " + the predicate of the operator ("Contendo", "Iniciado",
// "Finalizado", or a comparison "=", "<", "<=", ">", ">=", "<>"; anything else compares with "=").
std::string LinhaBusca(std::string_view campo, std::string_view texto, CasoPesquisa caso, std::string_view operador);

// Puts the search line after the last WHERE marker, dropping the previous search line.
void AplicaBusca(LinhasSql& linhas, const std::string& linhaBusca);

// Cuts the sort part and sorts by the field, ascending; the search part stays.
void OrdenaPesquisa(LinhasSql& linhas, std::string_view campo);

// The older lookup's title sort, on the query's whole text: the text is split at the first "where" and the
// first "order by" (any letter case) and put together again with the condition trimmed and an order by the
// quoted field, ascending, or descending when the text already sorts ascending by it; no order is added
// when the old order part is that quoted name alone.
std::string TextoOrdenadoPorTitulo(const std::string& texto, std::string_view campo);

} // namespace vornu::framework
