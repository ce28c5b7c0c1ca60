/*
 * Turns layout codes and flags into display texts, and decides which layout rows and masks are
 * acceptable. One table of kinds drives the position, code and text lookups as well as the
 * generated SQL CASE, so a kind is changed in a single place. The other texts exist as a pair, a
 * C++ function and an SQL expression, which must be edited together. The Recusa functions return
 * the message to show, or nothing when the input is accepted.
 */
#include "fileimport/layoutarquivo/TextosLayout.h"

#include "platform/core/Utf8.h"

#include <algorithm>

namespace vornu::fileimport::layoutarquivo {

namespace {

// Reads a null or empty flag as 0, so the rules below need no null case of their own.
int Flag(const Variant& v)
{
    if (v.IsEmptyOrNull()) return 0;
    return v.ToInt();
}

} // namespace

// The index of an entry is its position in the choices, so inserting or reordering entries shifts
// the positions of those after them. The texts are pasted between single quotes by SqlTextoFormato
// and therefore must not contain an apostrophe.
const std::array<FormatoLayout, 6>& FormatosLayout()
{
    static const std::array<FormatoLayout, 6> formatos{{{"T", "Texto delimitado por vírgula"},
                                                        {"P", "Texto delimitado por ponto e vírgula"},
                                                        {"F", "Texto Fixo"},
                                                        {"J", "JSON"},
                                                        {"E", "Excel"},
                                                        {"I", "Texto delimitado por Pipe (|)"}}};
    return formatos;
}

// The range is checked on the signed value, before the cast: -1 cast to size_t would become a huge
// index.
std::string FormatoDaPosicao(int Posicao)
{
    if (Posicao < 0 || Posicao >= static_cast<int>(FormatosLayout().size())) return {};
    return FormatosLayout()[static_cast<std::size_t>(Posicao)].codigo;
}

// The match is exact and case-sensitive, so "t" gives -1 while "T" gives 0.
int PosicaoDoFormato(const std::string& Codigo)
{
    const auto& f = FormatosLayout();
    for (std::size_t i = 0; i < f.size(); ++i)
        if (Codigo == f[i].codigo) return static_cast<int>(i);
    return -1;
}

std::string TextoFormato(const std::string& Codigo)
{
    const int i = PosicaoDoFormato(Codigo);
    return i < 0 ? std::string() : FormatosLayout()[static_cast<std::size_t>(i)].texto;
}

// For L.FORMATO the result starts with CASE L.FORMATO WHEN 'T' THEN 'Texto delimitado por vírgula'
// and ends with END. Having no ELSE, it yields null for an unknown code. Coluna is pasted in
// unchanged, so it must be a column name from the program, not typed input.
std::string SqlTextoFormato(const std::string& Coluna, bool ComPipe)
{
    std::string sql = "CASE " + Coluna;
    for (const FormatoLayout& f : FormatosLayout()) {
        // The code is wrapped in std::string because comparing two const char* would compare
        // addresses, not characters.
        if (!ComPipe && std::string(f.codigo) == "I") continue;
        sql += std::string(" WHEN '") + f.codigo + "' THEN '" + f.texto + "'";
    }
    return sql + " END";
}

std::string TextoTipo(int Expedicao, int Recepcao)
{
    if (Expedicao == 1 && Recepcao == 1) return "Expedição/Recepção";
    if (Expedicao == 1 && Recepcao == 0) return "Expedição";
    if (Expedicao == 0 && Recepcao == 1) return "Recepção";
    return {};
}

// A null flag matches no branch, so EXPEDICAO 1 with RECEPCAO null yields null rather than
// 'Expedição'.
std::string SqlTextoTipo(const std::string& Expedicao, const std::string& Recepcao)
{
    return "CASE WHEN " + Expedicao + " = 1 AND " + Recepcao + " = 1 THEN 'Expedição/Recepção' WHEN " + Expedicao +
           " = 1 AND " + Recepcao + " = 0 THEN 'Expedição' WHEN " + Expedicao + " = 0 AND " + Recepcao +
           " = 1 THEN 'Recepção' END";
}

std::string TextoSimNao(int Valor) { return Valor == 1 ? "Sim" : "Não"; }

// A null column falls into the ELSE and reads 'Não'.
std::string SqlTextoSimNao(const std::string& Coluna)
{
    return "CASE WHEN " + Coluna + " = 1 THEN 'Sim' ELSE 'Não' END";
}

// Only the first problem found is reported, so a row lacking both direction and description gets
// the direction message.
std::optional<std::string> RecusaLayout(const Variant& Expedicao, const Variant& Recepcao, const Variant& Descricao)
{
    if (Flag(Expedicao) == 0 && Flag(Recepcao) == 0)
        return std::string("Por Favor Informe a Expedição, Recepção ou Ambas Informações");
    // Null is tested first so that ToString runs only on a real value; trimming then makes a
    // description of blanks count as missing.
    if (Descricao.IsEmptyOrNull() || utf8::Trim(Descricao.ToString()).empty())
        return std::string("Por Favor Informe a Descrição");
    return std::nullopt;
}

// The internal flag is tested first because it overrides the other two: an internal layout with
// PermiteEdicao "S" gives false here, yet MostraFormato gives true, so the mask is visible but
// locked.
bool PermiteEditarFormato(const Variant& UsoInterno, const std::string& PermiteEdicao, const std::string& FormatoLayout)
{
    if (Flag(UsoInterno) == 1) return false;
    return PermiteEdicao == "S" || FormatoLayout == "F";
}

// The same condition is written in SQL in SqlCamposSelecionados; change both together.
bool MostraFormato(const Variant& UsoInterno, const std::string& PermiteEdicao, const std::string& FormatoLayout)
{
    return PermiteEdicao == "S" || FormatoLayout == "F" || Flag(UsoInterno) == 1;
}

std::optional<std::string> RecusaFormatoEnchimento(const std::string& Campo, const std::string& Formato)
{
    // True when the mask consists of c alone: "XXX" passes for BRANCOS, "XX0" and "xxx" do not. An
    // empty mask also passes, since all_of is true over an empty range.
    auto so = [&Formato](char c) { return std::all_of(Formato.begin(), Formato.end(), [c](char x) { return x == c; }); };
    if (Campo == "BRANCOS" && !so('X')) return std::string("Campo \"Brancos\" somente podem ser preenchidos com X.");
    if (Campo == "ZEROS" && !so('0')) return std::string("Campo \"Zeros\" somente podem ser preenchidos com 0.");
    return std::nullopt;
}

// The lambda runs on the first call only; later calls return the same string.
const std::string& TextoAjudaFormato()
{
    static const std::string texto = [] {
        const char* linhas[] = {
            "Os campos Numéricos deverão ser preenchidos com Zero (quando se deseja completar com Zeros)",
            "ou com Nove (quando se deseja completar com espaços em branco a esquerda).",
            "Utilizar vírgula para separador de milhar, e ponto para decimal. (Ex: FM999,999.999 ou FM000,000.000)",
            "",
            "Os campos Alfanuméricos deverão ser preenchidos com 'X' simbolizando o tamanho máximo da string.",
            "",
            "Para os campos de data utilizar 'DD' para dia, 'MM' para o mês e 'YYYY' para o Ano,",
            "podendo ou não fazer uso da barra. (Ex: DDMMYYYY, DD/MM/YYYY)",
            "",
            "E para os campos de hora, utilizar 'HH24' para formato 24 horas (padrão do Sistema)  ou 'HH' ",
            "para formato 12 horas. Utilizar 'MI' para Minutos e 'SS' para segundos, podendo ou não fazer",
            "uso de dois pontos. (Ex: HHMISS, HH:MI:SS, HH24MISS, HH24:MI:SS)"};
        std::string t;
        for (std::size_t i = 0; i < std::size(linhas); ++i) {
            // The break goes before each line except the first, so the text does not end in one.
            // The empty entries become the blank lines between paragraphs.
            if (i > 0) t += "\r\n";
            t += linhas[i];
        }
        return t;
    }();
    return texto;
}

} // namespace vornu::fileimport::layoutarquivo
