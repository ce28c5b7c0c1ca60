/*
 * Turns a SampleBox into text in several box file layouts, working in whole grams throughout. The
 * fixed-position lines start as a row of fill characters and have padded fields written over it,
 * while the CSV, delimited, fixed-width and JSON forms are joined piece by piece. The field tables
 * describe the last three of these, so a table and its writer must change together. Lines come
 * without an ending, which SampleFile adds; SampleJson returns a complete text.
 */
#include "server/ImportSampleFiles.h"

namespace vornu::server {

namespace {

// Keeps the last digits when the number is too wide, so the field never shifts its neighbours:
// with width 6, 42 gives 000042 and 1234567 gives 234567.
std::string Zeros(long long value, std::size_t width)
{
    std::string s = std::to_string(value);
    return s.size() >= width ? s.substr(s.size() - width) : std::string(width - s.size(), '0') + s;
}

// Digits right-aligned with zeros; an empty text stays blank, as a field left unfilled.
std::string ZeroText(const std::string& text, std::size_t width)
{
    if (text.empty())
        return std::string(width, ' ');
    // Too long a text keeps its first characters, unlike Zeros: 1234567 in width 5 gives 12345.
    return text.size() >= width ? text.substr(0, width) : std::string(width - text.size(), '0') + text;
}

std::string Left(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text.substr(0, width) : text + std::string(width - text.size(), ' ');
}

// A line of `length` fill characters with fields put at 1-based positions.
class Positions {
public:
    Positions(std::size_t length, char fill) : line_(length, fill) {}
    Positions& Put(std::size_t position, const std::string& text)
    {
        // Overwrites as many characters as the text has, so the line keeps its length as long as
        // the field ends within it. Where fields overlap, the later Put wins.
        line_.replace(position - 1, text.size(), text);
        return *this;
    }
    const std::string& Str() const { return line_; }

private:
    std::string line_;
};

// Kilograms written with a decimal point and three places.
std::string Kilos(long long grams)
{
    // The remainder is padded to three digits, or 12050 grams would read 12.50 instead of 12.050.
    return std::to_string(grams / 1000) + "." + Zeros(grams % 1000, 3);
}

// 01122026 becomes 01/12/2026; a text under four characters makes substr throw.
std::string Slashed(const std::string& ddmmyyyy)
{
    return ddmmyyyy.substr(0, 2) + "/" + ddmmyyyy.substr(2, 2) + "/" + ddmmyyyy.substr(4);
}

long long Tare(const SampleBox& b) { return b.brutoGramas - b.liquidoGramas; }

} // namespace

std::string SampleLine447(const SampleBox& b, long long sequencia)
{
    const long long tare = Tare(b);
    // The extra position is the last digit of the 14-digit cnpj, which starts at 434.
    Positions p(b.cnpj.empty() ? 446 : 447, '0');
    // The tare is split in two fields, a third and the rest. Subtracting for the second keeps the
    // sum exact: 500 grams give 166 and 334. The quantity is written in thousandths, so six digits
    // hold up to 999 pieces.
    p.Put(4, Zeros(b.serie, 3)).Put(7, Zeros(b.documento, 9)).Put(19, Zeros(sequencia, 6)).Put(37, ZeroText(b.codigo, 12))
        .Put(53, b.producao).Put(61, b.validade).Put(85, Zeros(b.liquidoGramas, 6)).Put(91, Zeros(tare / 3, 6))
        .Put(97, Zeros(tare - tare / 3, 6)).Put(150, Zeros(b.brutoGramas, 6)).Put(175, Zeros(b.quantidade * 1000LL, 6))
        .Put(182, Left(b.caixa, 25)).Put(329, "2468");
    if (!b.cnpj.empty())
        p.Put(377, "1").Put(378, "0042").Put(382, b.producao).Put(390, "000000005").Put(399, "M").Put(400, "000000003")
            .Put(409, "DIA" + Zeros(sequencia, 13)).Put(425, "000000077").Put(434, b.cnpj);
    return p.Str();
}

std::string SampleLine218(const SampleBox& b)
{
    // Filled with blanks, so positions without a field stay empty rather than zero. Five digits
    // hold weights up to 99999 grams.
    Positions p(218, ' ');
    p.Put(5, ZeroText(b.caixa, 10)).Put(48, ZeroText(b.codigo, 5)).Put(158, Zeros(b.liquidoGramas, 5))
        .Put(168, Zeros(b.brutoGramas, 5)).Put(173, b.producao).Put(181, b.validade);
    return p.Str();
}

std::string SampleLine251(const SampleBox& b)
{
    const long long tare = Tare(b);
    Positions p(251, '0');
    // Here the quantity is a plain count of three digits and the box number is padded with zeros
    // on the left, where the 447 line scales the one and left-aligns the other.
    p.Put(4, Zeros(b.serie, 3)).Put(7, Zeros(b.documento, 6)).Put(34, ZeroText(b.codigo, 12)).Put(50, b.producao)
        .Put(58, b.validade).Put(82, Zeros(b.liquidoGramas, 6)).Put(88, Zeros(tare / 3, 6))
        .Put(94, Zeros(tare - tare / 3, 6)).Put(138, Zeros(b.quantidade, 3)).Put(179, ZeroText(b.caixa, 25));
    return p.Str();
}

std::string SampleLineCsv(const SampleBox& b)
{
    auto comma = [](long long grams) {
        std::string k = Kilos(grams);
        // Kilos always writes a point, so find cannot miss; 12500 grams end as 12,500.
        k[k.find('.')] = ',';
        return k;
    };
    const long long tare = Tare(b);
    return b.caixa + ";" + b.codigo + ";" + b.producao + ";" + b.validade + ";" + comma(b.liquidoGramas) + ";" +
           comma(tare / 3) + ";" + comma(tare - tare / 3) + ";" + comma(b.brutoGramas) + ";" +
           std::to_string(b.quantidade) + ";2468";
}

// The order here is the order in which SampleLineDelimited joins its values, with the tare last.
const std::vector<SampleField>& SampleDelimitedFields()
{
    static const std::vector<SampleField> fields = {
        {"NUMERO_CAIXA", "XXXXXXXXXXXXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXXXXXXXXXXXX"},
        {"DATA_PRODUCAO", "DD/MM/YYYY"}, {"DATA_VALIDADE", "DD/MM/YYYY"}, {"PESO", "999999.999"},
        {"PESO_BRUTO", "999999.999"}, {"QTDE_PC_CX", "99999"}, {"TARA_TOTAL", "9999,99"}};
    return fields;
}

// Each mask's width, less the decimal point, is the width SampleLineFixed writes: 15, 6, 8, 8, 7,
// 7 and 3, or 54 characters a line.
const std::vector<SampleField>& SampleFixedFields()
{
    static const std::vector<SampleField> fields = {
        {"NUMERO_CAIXA", "XXXXXXXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXXX"}, {"DATA_PRODUCAO", "DDMMYYYY"},
        {"DATA_VALIDADE", "DDMMYYYY"}, {"PESO", "9999.999"}, {"PESO_BRUTO", "9999.999"}, {"QTDE_PC_CX", "999"}};
    return fields;
}

const std::vector<SampleField>& SampleJsonFields()
{
    static const std::vector<SampleField> fields = {
        {"NUMERO_CAIXA", "XXXXXXXXXXXXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXXXXXXXXXXXX"},
        {"DATA_PRODUCAO", "DD/MM/YYYY"}, {"DATA_VALIDADE", "DD/MM/YYYY"}, {"PESO", "999999.999"},
        {"PESO_BRUTO", "999999.999"}, {"QTDE_PC_CX", "99999"}};
    return fields;
}

std::string SampleLineDelimited(const SampleBox& b, char d)
{
    // A tare of 600 grams is written as 60, which stands for 0,60 kilograms; the division drops
    // single grams, so 605 gives 60 too.
    const std::string s(1, d);
    // The tare is written in hundredths without a mark, as the mask "9999,99" reads it.
    return b.caixa + s + b.codigo + s + Slashed(b.producao) + s + Slashed(b.validade) + s + Kilos(b.liquidoGramas) + s +
           Kilos(b.brutoGramas) + s + std::to_string(b.quantidade) + s + std::to_string(Tare(b) / 10);
}

std::string SampleLineFixed(const SampleBox& b)
{
    // Weights without their mark: the width of the mask less the mark, read in thousandths.
    return ZeroText(b.caixa, 15) + ZeroText(b.codigo, 6) + b.producao + b.validade + Zeros(b.liquidoGramas, 7) +
           Zeros(b.brutoGramas, 7) + Zeros(b.quantidade, 3);
}

// Weights and quantity are written as bare JSON numbers, the other values as strings. The texts
// are inserted unescaped and must hold no quotes or backslashes. An empty list still gives a valid
// empty array.
std::string SampleJson(const std::vector<SampleBox>& boxes)
{
    std::string out = "[\r\n";
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const SampleBox& b = boxes[i];
        out += "  {\"NUMERO_CAIXA\": \"" + b.caixa + "\", \"CODIGO_PRODUTO\": \"" + b.codigo + "\", \"DATA_PRODUCAO\": \"" +
               Slashed(b.producao) + "\", \"DATA_VALIDADE\": \"" + Slashed(b.validade) + "\", \"PESO\": " +
               Kilos(b.liquidoGramas) + ", \"PESO_BRUTO\": " + Kilos(b.brutoGramas) +
               ", \"QTDE_PC_CX\": " + std::to_string(b.quantidade) + "}" + (i + 1 < boxes.size() ? ",\r\n" : "\r\n");
    }
    return out + "]\r\n";
}

// The last line is ended like the others, and no lines give an empty text.
std::string SampleFile(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

} // namespace vornu::server
