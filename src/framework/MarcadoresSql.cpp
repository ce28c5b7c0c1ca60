/*
 * Scans a query text for marker lines and rewrites its sort part. One character scanner,
 * LinhasComMarcador, tells the statement from quoted data, and the two line finders reduce its
 * result to a line index. CliqueTituloSql uses them to cut the text at the ORDER BY marker and
 * append a new clause, quoting the field name through the same helper as TextoEntreAspas.
 */
#include "framework/MarcadoresSql.h"

namespace vornu::framework {

namespace {

enum class Estado { Normal, Literal, NomeAspas, ComentarioBloco, ComentarioLinha };

} // namespace

// The state outlives each line, so a literal or block comment opened in one line still holds in
// the next. marcador must not be empty: the scan advances by its size after a match.
std::vector<bool> LinhasComMarcador(const LinhasSql& linhas, std::string_view marcador)
{
    std::vector<bool> achou(linhas.size(), false);
    Estado estado = Estado::Normal;
    for (std::size_t n = 0; n < linhas.size(); ++n) {
        const std::string_view linha = linhas[n];
        for (std::size_t i = 0; i < linha.size();) {
            const char c = linha[i];
            // Outside quotes the marker counts wherever it stands, comments included: only data is exempt.
            if (estado != Estado::Literal && estado != Estado::NomeAspas && linha.substr(i).starts_with(marcador)) {
                achou[n] = true;
                i += marcador.size();
                // The marker ends with "*/", which closes a block comment it stood in.
                if (estado == Estado::ComentarioBloco) estado = Estado::Normal;
                continue;
            }
            switch (estado) {
            case Estado::Normal:
                if (c == '\'') estado = Estado::Literal;
                else if (c == '"') estado = Estado::NomeAspas;
                else if (c == '/' && i + 1 < linha.size() && linha[i + 1] == '*') {
                    estado = Estado::ComentarioBloco;
                    ++i;
                } else if (c == '-' && i + 1 < linha.size() && linha[i + 1] == '-') {
                    estado = Estado::ComentarioLinha;
                    ++i;
                }
                break;
            // A doubled quote inside closes and opens again: the state comes out right either way.
            case Estado::Literal:
                if (c == '\'') estado = Estado::Normal;
                break;
            case Estado::NomeAspas:
                if (c == '"') estado = Estado::Normal;
                break;
            case Estado::ComentarioBloco:
                if (c == '*' && i + 1 < linha.size() && linha[i + 1] == '/') {
                    estado = Estado::Normal;
                    ++i;
                }
                break;
            case Estado::ComentarioLinha:
                if (c == '\n') estado = Estado::Normal;
                break;
            }
            ++i;
        }
        // The lines of a query text are joined by line breaks.
        if (estado == Estado::ComentarioLinha) estado = Estado::Normal;
    }
    return achou;
}

int UltimaLinhaComMarcador(const LinhasSql& linhas, std::string_view marcador)
{
    const std::vector<bool> achou = LinhasComMarcador(linhas, marcador);
    for (std::size_t n = achou.size(); n-- > 0;)
        if (achou[n]) return static_cast<int>(n);
    return -1;
}

int LinhaMarcador(const LinhasSql& linhas, std::string_view marcador)
{
    const int n = UltimaLinhaComMarcador(linhas, marcador);
    return n < 0 ? 0 : n;
}

namespace {
// Doubling the inner quote keeps it from ending the quoted text early: with a double quote as
// aspa, a"b becomes "a""b".
std::string EntreAspas(std::string_view texto, char aspa)
{
    std::string saida(1, aspa);
    for (char c : texto) {
        saida += c;
        if (c == aspa) saida += c;
    }
    saida += aspa;
    return saida;
}
} // namespace

std::string NomeEntreAspas(std::string_view campo)
{
    return EntreAspas(campo, '"');
}

std::string TextoEntreAspas(std::string_view texto)
{
    return EntreAspas(texto, '\'');
}

void CliqueTituloSql(LinhasSql& linhas, std::string_view campo, VarianteCliqueTitulo variante,
                     std::string_view direcao)
{
    const int o = LinhaMarcador(linhas, MarcadorOrderBy);
    if (o != 0) linhas.erase(linhas.begin() + o, linhas.end());
    const bool poeWhere = variante == VarianteCliqueTitulo::Editor
                              ? o == 0
                              : UltimaLinhaComMarcador(linhas, MarcadorWhere) < 0;
    if (poeWhere) linhas.emplace_back(MarcadorWhere);
    linhas.emplace_back(MarcadorOrderBy);
    std::string ordem = "ORDER BY " + NomeEntreAspas(campo);
    if (!direcao.empty()) {
        ordem += ' ';
        ordem += direcao;
    }
    linhas.push_back(std::move(ordem));
}

} // namespace vornu::framework
