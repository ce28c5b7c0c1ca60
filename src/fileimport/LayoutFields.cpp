/*
 * Turns the field rows of a configured layout into typed fields and converts the values read for
 * them. CamposLayout looks up the column for a row's name and derives type and widths from its
 * mask; the same MaskType then selects the branch in ConverteValor. Typing works on the text of
 * the mask: what remains once the digits are gone decides. ScaleFactor makes a multiplier out of a
 * numeric mask, and StoreTypeOf sorts columns by how they are stored. Nothing is kept between
 * calls except two lists built on first use, but dates and decimals depend on the current
 * FormatSettings.
 */
#include "fileimport/LayoutFields.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "fileimport/TextFile.h"
#include "platform/db/OracleFormats_p.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace vornu::fileimport {

namespace {

// (layout field name, item column); "" = read and ignored.
const std::vector<std::pair<std::string, std::string>>& FieldMap()
{
    // Built on first use and shared from then on, so the reference handed out stays valid. Names
    // are compared exactly, case included.
    static const std::vector<std::pair<std::string, std::string>> map = [] {
        std::vector<std::pair<std::string, std::string>> m;
        for (const char* same : {"NUMERO_CAIXA", "PESO_BRUTO", "TARA_TOTAL", "DATA_PRODUCAO", "DATA_VALIDADE",
                                 "CODIGO_SIF", "ID_PALLET", "DATA_ABATE", "NUMERO_DOCUMENTO", "SEXO", "TARA_PALLET",
                                 "TARA_RACK", "TARA_STRECH", "TARA_CANTONEIRA", "BANDA", "SEQUENCIA_ABATE", "DIA",
                                 "ID_REGISTRO_ABATE", "CNPJ_FORNECEDOR", "TARA_INTERNA", "TARA_EXTERNA"})
            m.emplace_back(same, same);
        // Names that differ from their column. Two names may fill one column: TARA_CAIXA and
        // TARA_EXTERNA both go to TARA_EXTERNA, TARA_EMBALAGEM and TARA_INTERNA both to
        // TARA_INTERNA.
        m.insert(m.end(), {{"CODIGO_PRODUTO", "CODIGO_PRODUTO_ARQUIVO"}, {"PESO", "PESO_LIQUIDO"},
                           {"TARA_CAIXA", "TARA_EXTERNA"}, {"TARA_EMBALAGEM", "TARA_INTERNA"},
                           {"SERIE_DOCUMENTO", "SERIE"}, {"QTDE_PC_CX", "QUANTIDADE"},
                           {"ID_ESPECIE_ANIMAL", "ID_ESPECIE"}, {"ID_IDADE_ANIMAL", "ID_IDADE"}});
        // An ignored name still has to be listed: with its empty column CamposLayout keeps the
        // field, whereas a name the map lacks is dropped there.
        for (const char* ignored : {"SEQUENCIAL_PEDIDO", "DESCRICAO", "CODIGO_RASTREABILIDADE", "CODIGO_FILIAL",
                                    "NUMERO_ITEM_DOCUMENTO", "REFERENCIA_PRODUTO", "DATA_CONGELAMENTO", "BRANCOS",
                                    "QUANTIDADE_DENTRO_EMBALAGEM", "QUANTIDADE_INTERNA_VOLUME", "TMV",
                                    "HORA_GERACAO_VOLUME", "FILIAL_SERIE_NUMERO_VOLUME", "UNIDADE_PRODUCAO",
                                    "DATA_EMBALAGEM", "ASTERISCOS", "CODIGO_BARRAS_REDUZIDO", "CODIGO_BARRAS_NORMAL",
                                    "SEQUENCIAL", "SITUACAO", "ZEROS", "TEXTO_FIXO"})
            m.emplace_back(ignored, "");
        return m;
    }();
    return map;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

} // namespace

const char* MaskTypeName(MaskType type)
{
    switch (type) {
    case MaskType::Real: return "REAL";
    case MaskType::Data: return "DATA";
    case MaskType::String: break;
    }
    return "STRING";
}

std::optional<std::string> MappedColumn(std::string_view campo)
{
    for (const auto& [name, column] : FieldMap())
        if (name == campo)
            return column;
    return std::nullopt;
}

const std::vector<std::string>& KnownFieldNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& entry : FieldMap())
            n.push_back(entry.first);
        return n;
    }();
    return names;
}

std::string SoCaracter(std::string_view mask)
{
    std::string out;
    for (const char c : mask)
        if (c < '0' || c > '9')
            out += c;
    // "999,99" leaves ",", while "99999" leaves nothing and gives "0".
    return out.empty() ? "0" : out;
}

MaskType TipoFormato(std::string_view mask)
{
    const std::string rest = SoCaracter(mask);
    // A single separator must be all that is left: "999,99" is Real, but "9.999,99" leaves ".,"
    // and ends up as String, as does a plain "99999".
    if (rest == "." || rest == ",")
        return MaskType::Real;
    // A capital Y marks a date, so "DD/MM/YYYY" is Data while a pure time such as "HH24:MI:SS"
    // stays String.
    if (Contains(rest, "Y"))
        return MaskType::Data;
    return MaskType::String;
}

namespace {
long long CharCount(std::string_view text)
{
    long long n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts characters, so "ç"
    // counts once although it takes two bytes.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}
} // namespace

long long Tamanho(std::string_view mask)
{
    // "HH24" takes four characters in the mask but two in the value, so the mask's length would be
    // too large: "HH24:MI:SS" has ten characters for a value of eight, "HH24MISS" eight for a
    // value of six.
    if (Contains(mask, "HH24"))
        return Contains(mask, ":") ? 8 : 6;
    return CharCount(mask);
}

long long QtdeFixo(std::string_view mask)
{
    if (Contains(mask, "HH24"))
        return Contains(mask, ":") ? 8 : 6;
    // Separators are left out of the count: "000,00" gives 5 here and 6 in Tamanho.
    return CharCount(mask) - static_cast<long long>(std::count_if(mask.begin(), mask.end(),
                                                                  [](char c) { return c == ',' || c == '.'; }));
}

std::vector<LayoutField> CamposLayout(const std::vector<LayoutFieldRow>& rows, const std::string& formatoLayout)
{
    std::vector<LayoutField> out;
    for (const auto& row : rows) {
        const auto column = MappedColumn(row.campo);
        if (!column)
            continue;
        LayoutField f;
        f.campoLayout = row.campo;
        f.campoTabela = *column;
        f.ordem = row.ordem;
        f.formato = row.formato;
        f.qtdeFixo = QtdeFixo(row.formato);
        f.tamanho = Tamanho(row.formato);
        f.tipo = TipoFormato(row.formato);
        // Counted over the rows as passed in, so a name that stands on three rows gets 3 in all
        // three fields.
        f.qtdCampo = std::count_if(rows.begin(), rows.end(), [&](const LayoutFieldRow& r) { return r.campo == row.campo; });
        f.formatoLayout = formatoLayout;
        out.push_back(std::move(f));
    }
    // Stable, so that rows with the same ORDEM keep the order they came in.
    std::stable_sort(out.begin(), out.end(), [](const LayoutField& a, const LayoutField& b) { return a.ordem < b.ordem; });
    return out;
}

Scale ScaleFactor(std::string_view mask)
{
    // The mask becomes the value of its last place: "999,99" turns into "000,00", then "000,01",
    // giving factor 0.01 and 2 places. "99999" turns into "00001", giving factor 1 and 0 places.
    std::string m(mask);
    std::replace(m.begin(), m.end(), '.', ',');
    std::replace(m.begin(), m.end(), '9', '0');
    // Has to come before back(), which is undefined on an empty string.
    if (m.empty())
        throw DatabaseError("ORA-01722: invalid number", 1722);
    m.back() = '1';
    // The cast reads the text with the session's decimal comma: digits with at most one comma.
    const auto comma = m.find(',');
    const bool digitsOnly = std::all_of(m.begin(), m.end(), [](char c) { return (c >= '0' && c <= '9') || c == ','; });
    if (!digitsOnly || std::count(m.begin(), m.end(), ',') > 1)
        throw DatabaseError("ORA-01722: invalid number", 1722);
    Scale s;
    s.places = comma == std::string::npos ? 0 : static_cast<int>(m.size() - comma - 1);
    // from_chars takes "." as the decimal mark whatever the locale, so the comma is swapped in a
    // copy.
    std::string dotted = m;
    if (comma != std::string::npos)
        dotted[comma] = '.';
    double v = 0;
    std::from_chars(dotted.data(), dotted.data() + dotted.size(), v);
    s.factor = v;
    return s;
}

double RoundTo(double value, int places)
{
    return db::oracle::RoundDecimal(value, places);
}

std::string NumberText(double value)
{
    // Catches negative zero too, which to_chars would write as "-0".
    if (value == 0)
        return "0";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

double ToDateValue(const std::string& valor, const std::string& mascara)
{
    // An empty text is null to the database: TO_DATE gives null, whose text does not read back as a date.
    if (valor.empty() || mascara.empty())
        return StrToDate(std::string()).value;
    const double d = db::oracle::ParseDate(valor, mascara, Clock::Now().value);
    // The whole part is the day and the fraction the time of day: 45000.5 is noon and is refused.
    if (d != std::floor(d))
        throw ConversionError("'" + DateTimeToStr(DateTime(d)) + "' is not a valid date");
    return d;
}

namespace {

// A valid "DD/MM/YYYY" value under that mask, the common case of a file's dates: its text as FormatDateTime
// writes the date, made without parsing the mask or formatting. nullopt for anything else.
std::optional<std::string> PlainDate(const std::string& valor, const std::string& formato)
{
    if (formato != "DD/MM/YYYY" || valor.size() != 10 || valor[2] != '/' || valor[5] != '/')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 3, 6}, widths[3] = {2, 2, 4};
    for (int k = 0; k < 3; ++k)
        for (std::size_t i = starts[k]; i < starts[k] + widths[k]; ++i) {
            if (valor[i] < '0' || valor[i] > '9')
                return std::nullopt;
            parts[k] = parts[k] * 10 + (valor[i] - '0');
        }
    // Ten well-placed characters are not yet a date: 31/02/2024 fails here and takes the long way
    // through ToDateValue.
    DateTime date;
    if (!DateTime::TryEncodeDate(parts[2], parts[1], parts[0], date))
        return std::nullopt;
    const char sep = FormatSettings::Current().DateSeparator;
    // Day, month and year already stand in output order, so the separators alone change: with '-'
    // as separator "05/03/2024" becomes "05-03-2024".
    std::string out = valor;
    out[2] = out[5] = sep;
    return out;
}

} // namespace

std::string ConverteValor(const std::string& valor, MaskType tipo, const std::string& formato)
{
    switch (tipo) {
    case MaskType::Data:
        if (auto text = PlainDate(valor, formato))
            return std::move(*text);
        return FormatDateTime("dd/mm/yyyy", DateTime(ToDateValue(valor, formato)));
    case MaskType::Real:
        if (formato.find('.') == std::string::npos) {
            const std::string t = TrimText(valor);
            // Written with the decimal separator: read as written; written as an integer: hundredths.
            if (t.find(FormatSettings::Current().DecimalSeparator) != std::string::npos)
                return NumberText(StrToFloat(t));
            // "1234" becomes 12.34; the rounding removes the binary residue of multiplying by
            // 0.01.
            return NumberText(RoundTo(StrToFloat(t) * 0.01, 2));
        } else {
            // With a point in the mask the text is kept as read, neither trimmed nor checked as a
            // number; "12,5" becomes "12.5".
            std::string out = valor;
            std::replace(out.begin(), out.end(), ',', '.');
            return out;
        }
    case MaskType::String: break;
    }
    return valor;
}

StoreType StoreTypeOf(std::string_view column)
{
    for (const char* text : {"CODIGO_PRODUTO_ARQUIVO", "NUMERO_CAIXA", "CODIGO_SIF", "SEXO", "DIA", "CNPJ_FORNECEDOR"})
        if (column == text)
            return StoreType::Text;
    for (const char* date : {"DATA_PRODUCAO", "DATA_VALIDADE", "DATA_ABATE"})
        if (column == date)
            return StoreType::Date;
    // Number is the fallback, so a new text or date column has to be added to the lists above or
    // it is handled as a number.
    return StoreType::Number;
}

} // namespace vornu::fileimport
