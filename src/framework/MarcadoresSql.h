#pragma once
// The SQL marker lines: two comment lines in a query text that mark where its filter part and its sort part
// begin. Every operation that filters or sorts a list finds the last line holding a marker, cuts the text
// there and appends its own clause. A marker counts only where it is a comment of the statement: the same
// characters inside a quoted literal or a quoted name (a filter value that spells a marker) are data.
#include <string>
#include <string_view>
#include <vector>

namespace vornu::framework {

inline constexpr std::string_view MarcadorWhere = "/* Clausula WHERE */";
inline constexpr std::string_view MarcadorOrderBy = "/* Clausula ORDER BY */";

using LinhasSql = std::vector<std::string>;

// For each line, whether it holds the marker outside quoted literals and quoted names. Quotes are followed
// across lines, since one literal may span several.
std::vector<bool> LinhasComMarcador(const LinhasSql& linhas, std::string_view marcador);

// The last line that holds the marker; -1 when none does.
int UltimaLinhaComMarcador(const LinhasSql& linhas, std::string_view marcador);

// The same as the dialogs, the editor and the browse form read it: 0 stands for "none", so a marker found
// only in line 0 counts as absent.
int LinhaMarcador(const LinhasSql& linhas, std::string_view marcador);

// A field name as a quoted name: between double quotes, each inner double quote written twice.
std::string NomeEntreAspas(std::string_view campo);
// A text as a literal: between single quotes, each inner single quote written twice.
std::string TextoEntreAspas(std::string_view texto);

// Which rule of the title click: the record editor's adds the WHERE marker whenever no sort part was cut;
// the browse form's only when no line of the text holds it.
enum class VarianteCliqueTitulo { Editor, Browse };

// Rewrites the lines for a click on the title of field `campo`: cuts the old sort part and appends
// "ORDER BY" with the quoted name, followed by one blank and `direcao` ("ASC", "DESC") when one is given
// (the browse form's grid view).
void CliqueTituloSql(LinhasSql& linhas, std::string_view campo, VarianteCliqueTitulo variante,
                     std::string_view direcao = {});

} // namespace vornu::framework
