/*
 * Builds and edits the SQL of the lookups as plain text, without touching a database.
 * EmbrulhaPesquisa lays down the marker lines; AplicaBusca and OrdenaPesquisa later find them to
 * replace the search or the sort without parsing SQL. LinhaBusca makes the line that AplicaBusca
 * inserts. TextoOrdenadoPorTitulo works apart from these, on one string with no markers.
 */
#include "framework/PesquisaSql.h"

#include "platform/core/Utf8.h"

namespace vornu::framework {

namespace {

// Trims spaces only; tabs and line breaks stay. A text of nothing but spaces becomes empty.
std::string Apara(std::string_view texto)
{
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string_view::npos) return {};
    const auto fim = texto.find_last_not_of(' ');
    return std::string(texto.substr(inicio, fim - inicio + 1));
}

// Only these operators are copied into the SQL as given; LinhaBusca turns an unknown one into "=".
bool Comparacao(std::string_view operador)
{
    for (std::string_view op : {"=", "<", "<=", ">", ">=", "<>"})
        if (operador == op) return true;
    return false;
}

} // namespace

// As an inner select, the statement may have its own WHERE or GROUP BY, and the search can still
// name its result columns.
LinhasSql EmbrulhaPesquisa(std::string_view sql, std::string_view orderField)
{
    LinhasSql linhas{"SELECT * FROM (", std::string(sql), ")", std::string(MarcadorWhere), std::string(MarcadorOrderBy)};
    const std::string ordem = Apara(orderField);
    if (!ordem.empty()) linhas.push_back("ORDER BY " + NomeEntreAspas(ordem));
    return linhas;
}

// Field and text get the same case change, or they would not meet. NOME, " ana ", Maiuscula and
// "Contendo" give WHERE Upper("NOME") LIKE '%ANA%'.
std::string LinhaBusca(std::string_view campo, std::string_view texto, CasoPesquisa caso, std::string_view operador)
{
    std::string expressao = NomeEntreAspas(campo);
    std::string valor(texto);
    switch (caso) {
    case CasoPesquisa::Maiuscula:
        expressao = "Upper(" + expressao + ")";
        valor = utf8::UpperFull(valor);
        break;
    case CasoPesquisa::Minuscula:
        expressao = "Lower(" + expressao + ")";
        valor = utf8::LowerFull(valor);
        break;
    case CasoPesquisa::Identico:
        break;
    }
    // TextoEntreAspas doubles the quotes: the value can never leave its literal.
    const std::string v = Apara(valor);
    std::string predicado;
    if (operador == "Contendo") predicado = "LIKE " + TextoEntreAspas("%" + v + "%") + " ";
    else if (operador == "Iniciado") predicado = "LIKE " + TextoEntreAspas(v + "%") + " ";
    else if (operador == "Finalizado") predicado = "LIKE " + TextoEntreAspas("%" + v) + " ";
    else predicado = std::string(Comparacao(operador) ? operador : "=") + " " + TextoEntreAspas(v) + " ";
    return "WHERE " + expressao + " " + predicado;
}

void AplicaBusca(LinhasSql& linhas, const std::string& linhaBusca)
{
    int w = LinhaMarcador(linhas, MarcadorWhere);
    const int o = LinhaMarcador(linhas, MarcadorOrderBy);
    if (w > 0) {
        if (o > w) linhas.erase(linhas.begin() + w, linhas.begin() + o);
    } else {
        // A text the lookup did not wrap: the clause goes in front of its sort part, or at its end.
        w = o > 0 ? o : static_cast<int>(linhas.size());
    }
    linhas.insert(linhas.begin() + w, {std::string(MarcadorWhere), linhaBusca});
}

void OrdenaPesquisa(LinhasSql& linhas, std::string_view campo)
{
    // Cutting from the marker to the end removes the earlier sort, so clicks do not pile up ORDER
    // BY lines.
    const int o = UltimaLinhaComMarcador(linhas, MarcadorOrderBy);
    if (o >= 0) linhas.erase(linhas.begin() + o, linhas.end());
    linhas.emplace_back(MarcadorOrderBy);
    linhas.push_back("ORDER BY " + NomeEntreAspas(campo));
}

std::string TextoOrdenadoPorTitulo(const std::string& texto, std::string_view campo)
{
    // Only ASCII letters are lowered, byte for byte, so positions found in this copy are valid in
    // texto.
    std::string minusculo = texto;
    for (char& c : minusculo)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::size_t pw = minusculo.find("where");
    const std::size_t po = minusculo.find("order by");
    auto semQuebraFinal = [](std::string parte) {
        if (!parte.empty() && parte.back() == '\n') parte.pop_back();
        if (!parte.empty() && parte.back() == '\r') parte.pop_back();
        return parte;
    };
    auto apara = [](const std::string& parte) {
        const auto inicio = parte.find_first_not_of(" \t\r\n");
        if (inicio == std::string::npos) return std::string();
        return parte.substr(inicio, parte.find_last_not_of(" \t\r\n") - inicio + 1);
    };
    // npos is the largest value, so the minimum is the keyword that comes first, or npos when
    // neither is there.
    const std::size_t fimAntes = std::min(pw, po);
    std::string antes = texto.substr(0, fimAntes == std::string::npos ? texto.size() : fimAntes);
    std::string condicao;
    if (pw != std::string::npos) {
        const std::size_t inicio = pw + 5;
        const std::size_t fim = po != std::string::npos && po > pw ? po : texto.size();
        condicao = semQuebraFinal(texto.substr(inicio, fim - inicio));
    }
    std::string ordem;
    if (po != std::string::npos) ordem = semQuebraFinal(texto.substr(po + 8));
    const std::string nome = NomeEntreAspas(campo);
    std::string novo = antes;
    if (!apara(condicao).empty()) novo += " where " + apara(condicao);
    // Recognises the exact text this function writes itself, comment included. Clicks on one
    // column thus alternate: ASC, then DESC, then ASC again.
    const std::string direcao = texto.find(" order by " + nome + " ASC /* ORDER ASC */") != std::string::npos
                                    ? " DESC /* ORDER DESC */"
                                    : " ASC /* ORDER ASC */";
    if (apara(ordem) != nome) novo += " order by " + nome + direcao;
    return novo;
}

} // namespace vornu::framework
