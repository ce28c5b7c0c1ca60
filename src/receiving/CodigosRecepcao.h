#pragma once
// The one-letter codes of a reception and of its items, with the captions the forms show for them, and the
// supplier's reception rule. The valid reception types themselves are the rows of the server's view
// vornu_ven.v_tipo_ordem_recebimento; the constants below are the codes the forms give a meaning to.
#include "platform/core/Variant.h"

#include <string>
#include <string_view>

namespace vornu::receiving {

// TIPO_RECEPCAO.
namespace TipoRecepcao {
inline constexpr std::string_view Entrada = "E";
inline constexpr std::string_view TransferenciaExportacao = "X";
inline constexpr std::string_view Devolucao = "D";
inline constexpr std::string_view Compra = "C"; // the default of a new reception
inline constexpr std::string_view CancelamentoNFe = "N";
inline constexpr std::string_view NormativaBRC = "I";
inline constexpr std::string_view SemTransporte = "R";
inline constexpr std::string_view SemAlmoxarifado = "M";
} // namespace TipoRecepcao

// FORMA_ENTRADA of a reception and of each item: "L" reader, "B" scale, "P" standard weight, anything
// else manual. Only receptions with one of the four listed codes are listed.
namespace FormaEntrada {
inline constexpr std::string_view Leitor = "L";
inline constexpr std::string_view Balanca = "B";
inline constexpr std::string_view PesoPadrao = "P";
inline constexpr std::string_view Manual = "M";
} // namespace FormaEntrada
// "Leitor", "Balança", "Peso Padrão", else "Manual".
std::string DescricaoFormaEntrada(std::string_view codigo);
// Whether the list shows a reception of this entry form.
bool FormaEntradaListada(std::string_view codigo);

// ORIGEM of a reception: "A" automatic, "M" manual (rows made in these forms).
// "Automático", "Manual", empty for any other code.
std::string DescricaoOrigem(std::string_view codigo);

// TIPO_RASTREABILIDADE: "A" slaughter, "P" finished product (the default).
std::string DescricaoTipoRastreabilidade(std::string_view codigo);

// TIPO_PALLET: "M" build pallets by a model, "E" require reading the pallet label.
namespace TipoPallet {
inline constexpr std::string_view Modelo = "M";
inline constexpr std::string_view LeituraEtiqueta = "E";
} // namespace TipoPallet
std::string DescricaoTipoPallet(std::string_view codigo);

// FORMA_RECEPCAO_PROD_MAT of the supplier (VORNU_MAT.FORNECEDOR): 0 to 4, or null.
enum class FormaRecepcaoFornecedor {
    EtiquetaFornecedorArquivo = 0,
    EtiquetaFornecedorCodbar = 1,
    EtiquetaPropriaCompletar = 2,
    EtiquetaPropriaManual = 3,
    GerarEtiquetasArquivo = 4,
};
// The rule's caption; "Sem Regra Definida" for null or any value outside 0 to 4.
std::string DescricaoFormaRecepcaoFornecedor(const Variant& regra);
// The editor's formaRecepcaoFornecedor: the rule when it is 0, 1 or 4 (the rules that fix the reader
// entry form), else -1.
double FormaRecepcaoEditor(const Variant& regra);

} // namespace vornu::receiving
