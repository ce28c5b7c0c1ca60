/*
 * Turns one row of a filter dialog into one line of an SQL condition. MontaLinhaCriterio finds the
 * operator in a fixed table, adds the connector and field name, and has the value written by the
 * field's kind or, for DENTRO, by the list scanner. Values become part of the SQL text rather than
 * binds, so each is validated or quoted before it is appended. Failure is reported through the
 * result, with no exception raised here, and the line is left empty.
 */
#include "framework/CriterioFiltro.h"

#include "framework/MarcadoresSql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"

#include <array>
#include <utility>

namespace vornu::framework {

namespace {

// The result is a view into the caller's text, which must outlive it. Only spaces and tabs are
// cut.
std::string_view Apara(std::string_view texto)
{
    while (!texto.empty() && (texto.front() == ' ' || texto.front() == '\t')) texto.remove_prefix(1);
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\t')) texto.remove_suffix(1);
    return texto;
}

bool Digito(char c)
{
    return c >= '0' && c <= '9';
}

// One row of the operator table: the word in the criterion, the SQL it becomes, and the wildcards
// that LIKE needs.
struct Operador {
    std::string_view palavra;
    std::string_view sql;
    std::string_view antes;   // pattern characters around the value
    std::string_view depois;
};

constexpr std::array<Operador, 12> operadores{{
    {"IGUAL", "=", "", ""},
    {"DIFERENTE", "<>", "", ""},
    {"MAIOR", ">", "", ""},
    {"MAIOR IGUAL", ">=", "", ""},
    {"MENOR", "<", "", ""},
    {"MENOR IGUAL", "<=", "", ""},
    {"INICIADO", "LIKE", "", "%"},
    {"FINALIZADO", "LIKE", "%", ""},
    {"CONTENDO", "LIKE", "%", "%"},
    {"ENTRE", "BETWEEN", "", ""},
    {"NULO", "IS NULL", "", ""},
    {"DENTRO", "IN", "", ""},
}};

// The word must match exactly, capitals included. The pointer leads into the static table, so it
// stays valid; null means unknown.
const Operador* AchaOperador(std::string_view palavra)
{
    for (const Operador& o : operadores)
        if (o.palavra == palavra) return &o;
    return nullptr;
}

// A value written by the field's kind, or the reason it cannot be.
LinhaCriterio ValorPorTipo(const std::string& valor, TipoValorCriterio tipo)
{
    LinhaCriterio r;
    switch (tipo) {
    case TipoValorCriterio::Texto:
        r.linha = TextoEntreAspas(valor);
        break;
    case TipoValorCriterio::Data: {
        const std::optional<DateTime> data = TryStrToDate(valor);
        if (!data) {
            r.resultado = LinhaCriterio::Resultado::DataInvalida;
            break;
        }
        // The typed text is not copied: the parsed date is written afresh with a four-digit year,
        // so a single form reaches the database.
        r.linha = "TO_DATE('" + FormatDateTime("dd/mm/yyyy", *data) + "', 'DD-MM-YYYY')";
        break;
    }
    case TipoValorCriterio::Numero:
        // A number goes into the SQL without quotes, so nothing but sign, digits and point may get
        // through.
        if (!NumeroValido(valor)) r.resultado = LinhaCriterio::Resultado::Recusado;
        else r.linha = valor;
        break;
    }
    return r;
}

} // namespace

std::string OperadorSql(std::string_view palavra)
{
    const Operador* o = AchaOperador(palavra);
    return o ? std::string(o->sql) : std::string();
}

// Accepts an optional sign, at least one digit, and optionally a point with at least one digit
// after it. So "-3.50" passes, while "", "+", ".5", "5." and "1,5" do not.
bool NumeroValido(std::string_view texto)
{
    std::size_t i = 0;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) ++i;
    // Taken after the sign, so that a sign alone counts as having no digits.
    const std::size_t inicio = i;
    while (i < texto.size() && Digito(texto[i])) ++i;
    if (i == inicio) return false;
    if (i < texto.size() && texto[i] == '.') {
        const std::size_t decimais = ++i;
        while (i < texto.size() && Digito(texto[i])) ++i;
        if (i == decimais) return false;
    }
    return i == texto.size();
}

// Reads items separated by commas, each a quoted text or a plain number, and writes them back
// without the blanks between them: "1, 2 ,3" gives "1,2,3". An empty list or a trailing comma
// leaves an empty item, which NumeroValido refuses, and one bad item refuses the whole list.
std::optional<std::string> ListaDentro(std::string_view lista, TipoValorCriterio tipo)
{
    std::string saida;
    std::size_t i = 0;
    auto brancos = [&] {
        while (i < lista.size() && (lista[i] == ' ' || lista[i] == '\t')) ++i;
    };
    for (;;) {
        brancos();
        if (i < lista.size() && lista[i] == '\'') {
            std::string texto;
            ++i;
            bool fechou = false;
            while (i < lista.size()) {
                if (lista[i] == '\'') {
                    // Two quotes in a row stand for one quote inside the text, so both are skipped
                    // and the item goes on; a single quote ends it.
                    if (i + 1 < lista.size() && lista[i + 1] == '\'') {
                        texto += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    fechou = true;
                    break;
                }
                texto += lista[i++];
            }
            if (!fechou) return std::nullopt;
            if (tipo == TipoValorCriterio::Data && !TryStrToDate(texto)) return std::nullopt;
            saida += TextoEntreAspas(texto);
        } else {
            // An unquoted item ends at a comma or blank. In "1 2" the scan then meets 2 where a
            // comma is due, and the list is refused.
            const std::size_t inicio = i;
            while (i < lista.size() && lista[i] != ',' && lista[i] != ' ' && lista[i] != '\t') ++i;
            const std::string_view numero = lista.substr(inicio, i - inicio);
            if (!NumeroValido(numero)) return std::nullopt;
            saida += numero;
        }
        brancos();
        if (i == lista.size()) return saida;
        if (lista[i] != ',') return std::nullopt;
        saida += ',';
        ++i;
    }
}

// With connector "OU", operator "MAIOR", kind Numero and value " 10 ", a later line is OR, two
// spaces, the field name and > 10. The first line has no connector, having nothing before it to
// join.
LinhaCriterio MontaLinhaCriterio(const Criterio& criterio, bool primeira, TipoValorCriterio tipo)
{
    LinhaCriterio r;
    const Operador* op = AchaOperador(Apara(criterio.operador));
    if (!op) {
        r.resultado = LinhaCriterio::Resultado::Recusado;
        return r;
    }
    std::string linha;
    if (!primeira) {
        const std::string_view conector = Apara(criterio.conector);
        linha = conector == "E" ? "AND" : conector == "OU" ? "OR" : "E";
    }
    linha += "  " + NomeEntreAspas(criterio.campo) + " " + std::string(op->sql) + " ";

    const std::string valor1(Apara(criterio.valor1));
    // NULO is settled before the value is looked at, so an empty value is no error for it.
    if (op->palavra == "NULO") {
        // nothing follows the operator
    } else if (op->palavra == "DENTRO") {
        const std::optional<std::string> lista = ListaDentro(valor1, tipo);
        if (!lista) {
            r.resultado = LinhaCriterio::Resultado::Recusado;
            return r;
        }
        linha += "(" + *lista + ")";
    } else {
        // Wildcards are added before the value is written, so they land inside the quotes:
        // CONTENDO with abc is written as the text %abc%. For a number, %12% fails NumeroValido,
        // so the LIKE operators are refused there.
        LinhaCriterio valor =
            ValorPorTipo(std::string(op->antes) + valor1 + std::string(op->depois), tipo);
        if (valor.resultado != LinhaCriterio::Resultado::Ok) return valor;
        linha += valor.linha;
        // Both bounds must be valid, and the second one's failure is returned just like the
        // first's. Their order is not checked; a lower bound above the upper one simply matches no
        // row in SQL.
        if (op->palavra == "ENTRE") {
            LinhaCriterio ate = ValorPorTipo(std::string(Apara(criterio.valor2)), tipo);
            if (ate.resultado != LinhaCriterio::Resultado::Ok) return ate;
            linha += " AND " + ate.linha;
        }
    }
    r.linha = std::move(linha);
    return r;
}

} // namespace vornu::framework
