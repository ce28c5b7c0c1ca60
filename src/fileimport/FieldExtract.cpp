/*
 * Cuts 8-bit lines into fields without copying them: the results are views into the caller's line,
 * which must outlive them. Positions count from 1, so 0 is free to mean "not found". The column
 * functions search from the start of the line on each call, while the two cursor classes remember
 * where the last value ended.
 */
#include "fileimport/FieldExtract.h"
#include "fileimport/LayoutFields.h"
#include "fileimport/TextFile.h"
#include "platform/core/Format.h"

namespace vornu::fileimport {

std::size_t InicioCampo(std::size_t numero, std::string_view linha, char delimitador)
{
    std::size_t soma = 0;
    std::string_view resto = linha;
    for (std::size_t i = 0; i < numero; ++i) {
        const auto p = resto.find(delimitador);
        if (p == std::string_view::npos)
            break;   // the remaining text stays as it is: every later round finds nothing either
        // Each find is relative to the remaining text, so the lengths add up: for "a;bb;c" and 2,
        // soma goes 2, then 5, and the result is 6, the "c".
        soma += p + 1;
        resto = resto.substr(p + 1);
    }
    return soma + 1;
}

std::string_view ExtraiCampo(long long numero, std::string_view linha, char delimitador)
{
    const std::size_t n = numero < 1 ? 1 : static_cast<std::size_t>(numero);
    const std::size_t inicio = n == 1 ? 1 : InicioCampo(n - 1, linha, delimitador);
    const std::size_t fim = InicioCampo(n, linha, delimitador);
    if (inicio > linha.size())
        return {};
    // In "a;bb;c" field 2 starts at 3 and the next at 6, giving 6 - 3 - 1 = 2 characters, "bb".
    if (inicio < fim)
        return linha.substr(inicio - 1, fim - inicio - 1);
    return linha.substr(inicio - 1);
}

std::size_t PosicaoDelimitador(long long quantidade, std::string_view linha, char delimitador)
{
    const long long q = quantidade < 1 ? 1 : quantidade;
    std::string_view resto = linha;
    std::size_t p = 0;
    for (long long i = 0; i < q; ++i) {
        const auto f = resto.find(delimitador);
        if (f == std::string_view::npos)
            return 0;   // every later round finds nothing, so the last position is 0
        // The position counts from the previous delimiter, not from the line's start: "a;bb;c"
        // with 2 gives 3. Use it only as a test against 0.
        p = f + 1;
        resto = resto.substr(f + 1);
    }
    return p;
}

std::string_view ColunaCSV(CsvColumn coluna, std::string_view linha)
{
    return ExtraiCampo(static_cast<long long>(coluna), linha, ';');
}

std::string RemoveZerosEsquerda(const std::string& texto)
{
    const auto p = texto.find_first_not_of('0');
    return p == std::string::npos ? texto : texto.substr(p);
}

ProximoCampo::ProximoCampo(std::string_view linha, char delimitador) : line_(linha), delim_(delimitador)
{
    // Without the unsigned cast, accented bytes could compare as negative and be trimmed too.
    while (!line_.empty() && static_cast<unsigned char>(line_.back()) < 32)
        line_.remove_suffix(1);
}

RawValue ProximoCampo::Next()
{
    ++pos_;
    RawValue v;
    if (pos_ > line_.size()) {
        // Holding the position one past the end makes further calls keep returning empty values.
        pos_ = line_.size() + 1;
        return v;
    }
    std::size_t e = pos_;
    while (e <= line_.size() && line_[e - 1] != delim_) {
        if (v.control < 0 && static_cast<unsigned char>(line_[e - 1]) < 32)
            v.control = static_cast<unsigned char>(line_[e - 1]);
        ++e;
    }
    v.text = line_.substr(pos_ - 1, e - pos_);
    pos_ = e;
    return v;
}

RawValue ProximoCampoFixo::Next(const LayoutField& field)
{
    const std::size_t t = static_cast<std::size_t>(field.tamanho);
    const std::string_view full = Cut(line_, col_, t);
    // A value written with its mark fills the mask's full width, one without it the width less the marks.
    std::size_t w = t;
    if (field.tipo == MaskType::Real && full.find_first_of(",.") == std::string_view::npos)
        w = static_cast<std::size_t>(field.qtdeFixo);
    // The column moves by the layout's width even when the line is too short to fill it.
    col_ += w;
    return RawValue{full.substr(0, w)};
}

std::string FixedRealValue(std::string_view run, const std::string& mask)
{
    std::string digits;
    for (const char c : run)
        if (c != ',' && c != '.')
            digits += c;
    const Scale scale = ScaleFactor(mask);
    // Rounding to the mask's places removes the binary noise the multiplication can leave.
    return NumberText(RoundTo(StrToFloat(ToUtf8(digits)) * scale.factor, scale.places));
}

} // namespace vornu::fileimport
