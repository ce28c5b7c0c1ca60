/*
 * Builds text for fixed-width printing and returns each result as a new value, so the routines
 * share no state and can be called in any order. The two left-fill functions meet in FillLeft,
 * which trims through TiraBrancos, itself the right trim followed by the left one. Trimming can
 * search bytes because a blank is one byte in UTF-8. Modulo11 and JustificaTexto decode to
 * char32_t first, so that one step of their loops is one character.
 */
#include "dbutil/TextRoutines.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <array>

namespace vornu::dbutil {
namespace {

std::string FillLeft(std::string_view text, int width, char fill)
{
    // The width is compared with the untrimmed text: " 7" at width 4 counts 2 characters, gets 2
    // fill characters and gives "007" with zeros. The signed type lets a text longer than the
    // width come out negative, which means no fill.
    const long long missing = static_cast<long long>(width) - static_cast<long long>(utf8::Length(text));
    std::string out = missing > 0 ? std::string(static_cast<std::size_t>(missing), fill) : std::string();
    out += TiraBrancos(text);
    return out;
}

} // namespace

std::string PreencheEsquerda(std::string_view Texto, int Tamanho)
{
    return FillLeft(Texto, Tamanho, ' ');
}

std::string ZerosEsquerda(std::string_view Texto, int Tamanho)
{
    return FillLeft(Texto, Tamanho, '0');
}

std::string TiraBrancos(std::string_view Texto)
{
    // The right trim returns a temporary string that the left trim only views; it lives until the
    // left trim has copied its part out.
    return TiraBrancosEsquerda(TiraBrancosDireita(Texto));
}

std::string TiraBrancosEsquerda(std::string_view Texto)
{
    const std::size_t first = Texto.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(Texto.substr(first));
}

std::string TiraBrancosDireita(std::string_view Texto)
{
    const std::size_t last = Texto.find_last_not_of(' ');
    // For "ab " the last non-blank is at 1, so 2 bytes are kept. A text of blanks only has no such
    // place and gives empty text.
    return last == std::string_view::npos ? std::string() : std::string(Texto.substr(0, last + 1));
}

std::string ReplicaCaractere(char32_t C, int Quantidade)
{
    return utf8::Repeat(utf8::Encode(C), Quantidade);
}

std::string ReplicaCaractere(std::string_view C, int Quantidade)
{
    // Left counts characters, so an accented letter of two bytes is repeated whole.
    return utf8::Repeat(utf8::Left(C, 1), Quantidade);
}

std::string ReplicaTexto(std::string_view Texto, int Quantidade)
{
    return utf8::Repeat(Texto, Quantidade);
}

std::string NomeMes(int Mes)
{
    static const std::array<const char*, 12> kNames = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                                       "Maio",    "Junho",     "Julho",    "Agosto",
                                                       "Setembro", "Outubro",  "Novembro", "Dezembro"};
    // This has to come before the lookup, since Mes - 1 is used as an unchecked index.
    if (Mes < 1 || Mes > 12)
        return {};
    return kNames[static_cast<std::size_t>(Mes - 1)];
}

TDataHoraDecomposta DecompoeDataHora(DateTime Valor)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    Valor.DecodeDate(year, month, day);
    Valor.DecodeTime(hour, minute, second, ms);
    // The braces fill the struct by position, so this order must match its field order. The casts
    // are required because braces refuse to narrow an int.
    return {static_cast<std::uint16_t>(year),   static_cast<std::uint16_t>(month),
            static_cast<std::uint16_t>(day),    static_cast<std::uint16_t>(hour),
            static_cast<std::uint16_t>(minute), static_cast<std::uint16_t>(second),
            static_cast<std::uint16_t>(ms)};
}

std::string Modulo11(std::string_view Digitos, int Base, bool Resto)
{
    // "1234" with Base 9 runs from the right: 4*2, 3*3, 2*4, 1*5, leaving 8, 6, 3 and 8 after each
    // step. The remainder is 8 and the check digit 11 - 8 = 3.
    const std::u32string digits = utf8::Decode(Digitos);
    long long sum = 0;
    int weight = 2;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it < U'0' || *it > U'9')
            throw ConversionError("'" + utf8::Encode(*it) + "' is not a valid integer value");
        // only the remainder matters, so keep the sum small whatever the length and the base
        sum = (sum + static_cast<long long>(*it - U'0') * weight) % 11;
        // With Base 9 the weights run 2 to 9 and start again at 2; a Base of 2 or less keeps the
        // weight at 2.
        weight = weight < Base ? weight + 1 : 2;
    }
    const long long remainder = sum % 11;
    if (Resto)
        return std::to_string(remainder);
    const long long check = 11 - remainder;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become "0".
    // Empty input has remainder 0 and ends here too.
    return check > 9 ? "0" : std::to_string(check);
}

std::string JustificaTexto(std::string_view Texto, int Tamanho)
{
    std::u32string text = utf8::Decode(Texto);
    const long long length = static_cast<long long>(text.size());
    if (length >= Tamanho)
        return Tamanho <= 0 ? std::string() : utf8::Left(Texto, static_cast<std::size_t>(Tamanho));
    // Without a blank there is no gap to widen, so the text comes back shorter than Tamanho.
    if (text.find(U' ') == std::u32string::npos)
        return std::string(Texto);
    // One extra blank per round: right after the first blank found from p on (looking at most the
    // original length ahead), or at p itself when the gaps have run out, so the surplus piles up in
    // front of the last word.
    std::size_t p = 0;   // 0-based here
    // "a b c" to width 8 needs 3 rounds: the blanks go in at 2, at 5 and, with no gap left, at 6
    // in front of "c", giving gaps of 2 and 3 blanks.
    for (long long extra = Tamanho - length; extra > 0; --extra) {
        std::size_t c = 0;
        if (p < text.size()) {
            const std::size_t window = std::min<std::size_t>(static_cast<std::size_t>(length), text.size() - p);
            const std::size_t found = text.find(U' ', p);
            if (found != std::u32string::npos && found < p + window)
                c = found - p + 1;
        }
        text.insert(std::min(p + c, text.size()), 1, U' ');
        // Steps past the inserted blank, so the next round looks for the following gap and not the
        // one just widened.
        p += c + 1;
    }
    return utf8::Encode(text);
}

} // namespace vornu::dbutil
