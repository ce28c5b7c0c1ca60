#pragma once
// Small text routines of the printed documents: right-alignment in a column, zero fill, blank trimming,
// repeated characters for rules, Portuguese month names, a date split into its parts, a text stretched
// to a width and the modulo-11 check digit. Lengths count characters, never bytes, because they decide
// printed columns; a blank is the space character only.
#include "platform/core/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vornu::dbutil {

struct TDataHoraDecomposta {
    std::uint16_t Ano = 0;
    std::uint16_t Mes = 0;
    std::uint16_t Dia = 0;
    std::uint16_t Hora = 0;
    std::uint16_t Minuto = 0;
    std::uint16_t Segundo = 0;
    std::uint16_t Milissegundo = 0;

    friend bool operator==(const TDataHoraDecomposta&, const TDataHoraDecomposta&) = default;
};

// Texto without its outer blanks, preceded by (Tamanho - length of Texto before trimming) blanks; the
// text is never cut.
std::string PreencheEsquerda(std::string_view Texto, int Tamanho);
// As PreencheEsquerda, filling with "0".
std::string ZerosEsquerda(std::string_view Texto, int Tamanho);
std::string TiraBrancos(std::string_view Texto);
std::string TiraBrancosEsquerda(std::string_view Texto);
std::string TiraBrancosDireita(std::string_view Texto);
// C repeated Quantidade times (empty when Quantidade <= 0).
std::string ReplicaCaractere(char32_t C, int Quantidade);
// The same with the character given as UTF-8 text; only its first character counts.
std::string ReplicaCaractere(std::string_view C, int Quantidade);
std::string ReplicaTexto(std::string_view Texto, int Quantidade);
// "Janeiro" ... "Dezembro"; empty text outside 1 to 12.
std::string NomeMes(int Mes);
TDataHoraDecomposta DecompoeDataHora(DateTime Valor);
// Check digit with the weights 2..Base from the right; Resto gives the remainder itself. A character
// that is not a decimal digit raises ConversionError.
std::string Modulo11(std::string_view Digitos, int Base, bool Resto);
// Texto cut to Tamanho characters, or stretched to it by doubling its gaps from the left.
std::string JustificaTexto(std::string_view Texto, int Tamanho);

} // namespace vornu::dbutil
