/*
 * Maps stored codes to Portuguese captions by exact, case-sensitive comparison. An unknown entry
 * form still gets a caption, while the other letter lookups return an empty string. Both rule
 * functions read their value through one helper, so they agree on what counts as no rule.
 */
#include "receiving/CodigosRecepcao.h"

namespace vornu::receiving {

std::string DescricaoFormaEntrada(std::string_view codigo) {
    if (codigo == FormaEntrada::Leitor) return "Leitor";
    if (codigo == FormaEntrada::Balanca) return "Balança";
    if (codigo == FormaEntrada::PesoPadrao) return "Peso Padrão";
    return "Manual";
}

// Stricter than the caption: "Z" is captioned Manual yet is not listed.
bool FormaEntradaListada(std::string_view codigo) {
    return codigo == FormaEntrada::Leitor || codigo == FormaEntrada::Balanca || codigo == FormaEntrada::PesoPadrao ||
           codigo == FormaEntrada::Manual;
}

std::string DescricaoOrigem(std::string_view codigo) {
    if (codigo == "A") return "Automático";
    if (codigo == "M") return "Manual";
    return {};
}

std::string DescricaoTipoRastreabilidade(std::string_view codigo) {
    if (codigo == "A") return "Abate";
    if (codigo == "P") return "Produto Acabado";
    return {};
}

std::string DescricaoTipoPallet(std::string_view codigo) {
    if (codigo == TipoPallet::Modelo) return "Gerar Pallet conforme Modelo";
    if (codigo == TipoPallet::LeituraEtiqueta) return "Exigir Leitura de Etiqueta Pallet";
    return {};
}

namespace {
// The rule as an integer 0..4, or -1 for null, a fraction or anything outside.
int Regra(const Variant& regra) {
    if (regra.IsEmptyOrNull()) return -1;
    double v = 0;
    try {
        v = regra.ToDouble();
    } catch (...) {
        return -1;
    }
    // The range test comes first because casting a double beyond int's range is undefined; 2.5
    // truncates to 2, differs and gives -1.
    if (v < 0 || v > 4 || v != static_cast<double>(static_cast<int>(v))) return -1;
    return static_cast<int>(v);
}
} // namespace

std::string DescricaoFormaRecepcaoFornecedor(const Variant& regra) {
    switch (Regra(regra)) {
    case 0: return "Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo";
    case 1: return "Recepcionar pela Etiqueta do Fornecedor usando dados do codbar";
    case 2: return "Recepcionar com Etiqueta Própria e completar dados";
    case 3: return "Recepcionar com Etiqueta Própria manualmente";
    case 4: return "Gerar Etiquetas Automaticamente usando dados do arquivo";
    default: return "Sem Regra Definida";
    }
}

double FormaRecepcaoEditor(const Variant& regra) {
    const int r = Regra(regra);
    // Rules 2 and 3 give the same -1 as no rule, so a caller cannot tell them apart from this
    // result.
    return (r == 0 || r == 1 || r == 4) ? r : -1;
}

} // namespace vornu::receiving
