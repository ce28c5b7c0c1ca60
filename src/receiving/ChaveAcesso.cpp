/*
 * Cuts three fixed fields out of an access key by character position and passes the series through
 * its zero-stripping rule.
 */
#include "receiving/ChaveAcesso.h"

#include "platform/core/Utf8.h"

#include <cctype>

namespace vornu::receiving {

std::string SerieDaChave(const std::string& tresCaracteres) {
    if (tresCaracteres.empty()) return tresCaracteres;
    for (char c : tresCaracteres)
        if (!std::isdigit(static_cast<unsigned char>(c))) return tresCaracteres;
    std::size_t first = tresCaracteres.find_first_not_of('0');
    // All zeros leave nothing to keep, so "000" gives "0", while "010" gives "10".
    return first == std::string::npos ? "0" : tresCaracteres.substr(first);
}

TDadosChaveAcesso LeChaveAcesso(const std::string& chave) {
    if (utf8::Length(chave) < 34) return {};
    return {utf8::Substr(chave, 6, 14), SerieDaChave(utf8::Substr(chave, 22, 3)), utf8::Substr(chave, 25, 9)};
}

} // namespace vornu::receiving
