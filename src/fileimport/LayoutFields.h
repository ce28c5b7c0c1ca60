#pragma once
// The configured layouts' field map, the typing of a field by its mask, and the conversion of one read
// value into the text the reading table holds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornu::fileimport {

enum class MaskType { String, Real, Data };
const char* MaskTypeName(MaskType type);   // "STRING", "REAL", "DATA"

// A field row of the layout as the layout tables hold it.
struct LayoutFieldRow {
    std::string campo;     // CAMPO
    long long ordem = 0;   // ORDEM
    std::string formato;   // FORMATO, the mask
};

// One row of Q_CamposLayout: a layout field whose name the map knows.
struct LayoutField {
    std::string campoLayout;   // CAMPO_LAYOUT
    std::string campoTabela;   // CAMPO_TABELA; empty for a field read and ignored
    long long ordem = 0;
    std::string formato;
    long long qtdeFixo = 0;
    long long tamanho = 0;
    MaskType tipo = MaskType::String;
    long long qtdCampo = 0;        // fields of the layout with the same name
    std::string formatoLayout;     // the layout's own FORMATO
    bool Ignored() const { return campoTabela.empty(); }
};

// The item column a layout field name fills: nullopt when the map does not know the name, "" when the
// field is read and ignored.
std::optional<std::string> MappedColumn(std::string_view campo);
const std::vector<std::string>& KnownFieldNames();   // the 51 names

// The mask without its digits ("0" when nothing is left), and the typing and widths derived from it.
std::string SoCaracter(std::string_view mask);
MaskType TipoFormato(std::string_view mask);
long long Tamanho(std::string_view mask);
long long QtdeFixo(std::string_view mask);

// Q_CamposLayout over the layout's field rows, in ORDEM order.
std::vector<LayoutField> CamposLayout(const std::vector<LayoutFieldRow>& rows, const std::string& formatoLayout);

// The fixed-width reader's scale of a "REAL" mask: its factor and the decimal places it keeps.
struct Scale {
    double factor = 1;
    int places = 0;
};
Scale ScaleFactor(std::string_view mask);   // throws DatabaseError "ORA-01722: invalid number" as the cast does

double RoundTo(double value, int places);
// A number as the reading table holds it: decimal text with "." as the mark, shortest form.
std::string NumberText(double value);

// TO_DATE(:VALOR, :MASCARA) as the dialect bridge computes it, read back as a date: the day number.
// Throws the bridge's error for a text that does not fit, the core's conversion error for an empty text
// (the database gives null) and for a time of day other than midnight.
double ToDateValue(const std::string& valor, const std::string& mascara);
// The converted value as the reading table holds it.
std::string ConverteValor(const std::string& valor, MaskType tipo, const std::string& formato);

// How a reading-table column goes to the item row.
enum class StoreType { Text, Number, Date };
StoreType StoreTypeOf(std::string_view column);

} // namespace vornu::fileimport
