#pragma once
// Cutting a line into values: the built-in CSV's column routines, the configured delimited readers'
// next value and the fixed-width reader's next run. All work on the 8-bit line.
#include <cstddef>
#include <string>
#include <string_view>

namespace vornu::fileimport {

struct LayoutField;

// The position just after the k-th delimiter (after the last one when there are fewer; 1 when none).
std::size_t InicioCampo(std::size_t numero, std::string_view linha, char delimitador);
// The Numero-th field (from 1; below 1 counts as 1); with fewer delimiters, the rest of the line.
std::string_view ExtraiCampo(long long numero, std::string_view linha, char delimitador);
// Greater than 0 exactly when the line holds at least Quantidade delimiters (below 1 counts as 1).
std::size_t PosicaoDelimitador(long long quantidade, std::string_view linha, char delimitador);

// The ten columns of the built-in CSV format.
enum class CsvColumn { NumeroCaixa = 1, CodigoProduto, DataProducao, DataValidade, PesoLiquido, TaraPrimaria,
                       TaraSecundaria, PesoBruto, Quantidade, CodigoSif };
std::string_view ColunaCSV(CsvColumn coluna, std::string_view linha);

// The text without its leading "0" characters; all zeros or empty is returned unchanged.
std::string RemoveZerosEsquerda(const std::string& texto);

// A value taken from a line; `control` is the code of the first control character inside it (or -1).
struct RawValue {
    std::string_view text;
    int control = -1;
};

// The configured delimited readers' cursor over one line. Values split at the delimiter only; control
// characters that end the line are dropped before the line is walked.
class ProximoCampo {
public:
    ProximoCampo(std::string_view linha, char delimitador);
    RawValue Next();
    std::size_t Position() const { return pos_; }   // 0 at the start, on the character that ended a value
private:
    std::string_view line_;
    char delim_;
    std::size_t pos_ = 0;
};

// The fixed-width reader's cursor over one line, the column from 1.
class ProximoCampoFixo {
public:
    explicit ProximoCampoFixo(std::string_view linha) : line_(linha) {}
    // The run of the field at the current column; moves the column past the width it took.
    RawValue Next(const LayoutField& field);
    std::size_t Column() const { return col_; }
private:
    std::string_view line_;
    std::size_t col_ = 1;
};

// A fixed-width "REAL" run as its value: the marks removed, the digits read as a number and scaled by the
// mask's decimal places, as decimal text with "."; throws the conversion error when it holds no number.
std::string FixedRealValue(std::string_view run, const std::string& mask);

} // namespace vornu::fileimport
