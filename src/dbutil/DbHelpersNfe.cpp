// The CNPJ mask and the check of an NF-e access key against the note's typed data.
#include "dbutil/DbHelpers.h"

#include "dbutil/TextRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"

namespace vornu::dbutil {

std::string FormataCNPJ(std::string& CNPJ) {
    // The digits are kept as text: a number of 15 or more digits would lose its last digits in a float.
    std::string digits;
    for (char c : CNPJ) {
        if (c >= '0' && c <= '9') digits += c;
    }
    if (digits.empty()) throw ConversionError("'' is not a valid floating point value");
    std::size_t firstSignificant = digits.find_first_not_of('0');
    digits = firstSignificant == std::string::npos ? std::string() : digits.substr(firstSignificant);
    if (digits.size() < 14) digits.insert(0, 14 - digits.size(), '0');
    CNPJ = digits.substr(0, 2) + "." + digits.substr(2, 3) + "." + digits.substr(5, 3) + "/" + digits.substr(8, 4) +
           "-" + digits.substr(12, 2);
    return CNPJ;
}

namespace {
constexpr const char* kLineBreak = "\r\n";

// Characters from..to of the key, counted from 1 (the key has 44 characters when this is used).
std::string Part(const std::string& key, std::size_t from, std::size_t to) {
    return utf8::Substr(key, from - 1, to - from + 1);
}

int PartAsInteger(const std::string& key, std::size_t from, std::size_t to) {
    return static_cast<int>(StrToInt(Part(key, from, to)));
}
} // namespace

std::string ConfereChaveAcessoNFe(const std::string& Chave, int UF, const std::string& CNPJ, DateTime DataEmissao,
                                  int Modelo, int Serie, int Numero, const std::string& CNPJCPF) {
    if (utf8::Length(Chave) != 44) return std::string("Chave de Acesso deve possuir 44 dígitos") + kLineBreak;
    if (Modulo11(Part(Chave, 1, 43), 9, false) != Part(Chave, 44, 44)) {
        return std::string("Chave de Acesso Inválida!") + kLineBreak;
    }
    if (CNPJ.empty()) return {};

    std::string lines;
    auto add = [&](const char* line) { lines += std::string(line) + kLineBreak; };
    if (PartAsInteger(Chave, 1, 2) != UF) add("   Estado inválido");
    if (Part(Chave, 5, 6) != FormatDateTime("mm", DataEmissao)) add("   Mês Inválido");
    if (Part(Chave, 3, 4) != FormatDateTime("yy", DataEmissao)) add("   Ano Inválido");
    const std::string issuer = Part(Chave, 7, 20);
    if (issuer != ZerosEsquerda(CNPJ, 14) && !CNPJCPF.empty() && issuer != CNPJCPF) {
        // Series 890 to 899 are the tax authority's own notes, issued under its document, not the
        // supplier's.
        auto series = TryStrToInt(Part(Chave, 23, 25));
        bool authoritySeries = series && *series >= 890 && *series <= 899;
        if (!authoritySeries) add("   CNPJ/CPF inválido");
    }
    if (PartAsInteger(Chave, 21, 22) != Modelo) add("   Modelo inválido");
    if (PartAsInteger(Chave, 23, 25) != Serie) add("   Série inválida");
    if (PartAsInteger(Chave, 26, 34) != Numero) add("   Número inválido");

    if (lines.empty()) return {};
    return std::string("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + kLineBreak + lines +
           "Por Favor Corrija a Informação e Tente Novamente!";
}

} // namespace vornu::dbutil
