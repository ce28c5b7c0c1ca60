// The check of an NF-e access key against the typed note.
#include "dbutil/DbHelpers.h"
#include "dbutil/TextRoutines.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace vornu::dbutil {
namespace {

// A key of the given parts with its right check digit.
std::string Key(const std::string& uf, const std::string& aamm, const std::string& cnpj, const std::string& modelo,
                const std::string& serie, const std::string& numero) {
    // The parts must arrive padded to full width: 2 + 4 + 14 + 2 + 3 + 9 characters, then one
    // digit and eight more, make 43. The check digit is computed over those and brings the key to
    // 44.
    std::string body = uf + aamm + cnpj + modelo + serie + numero + "1" + "23456789";
    return body + Modulo11(body, 9, false);
}

// Header and footer enclose the list of differences. The messages for a wrong length and a wrong
// check digit are returned without them.
const std::string kHeader = "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n";
const std::string kFooter = "Por Favor Corrija a Informação e Tente Novamente!";

// The rows mostly start from the agreeing one and alter what their label says. The whole text is
// compared, so the order of the messages is fixed too: state, month, year, document, model,
// series, number.
TEST(ConfereChaveAcessoNFe, TableOfKeys) {
    // November 2026 agrees with the 2611 in the key; the key carries no day.
    const DateTime issued = DateTime::EncodeDate(2026, 11, 20);
    const std::string good = Key("41", "2611", "12345678000190", "55", "001", "000012345");
    // The members follow the argument order of the call. An empty expected text means that the key
    // is accepted.
    struct Case {
        const char* what;
        std::string key;
        int uf;
        // Empty ends the comparison early: that row has a wrong state, date, model, series and
        // number and is still accepted. A missing leading zero is tolerated, and the foreign
        // second document in that row shows that the match comes from this number.
        std::string cnpj;
        DateTime date;
        // Series 890 and 899 accept a key whose CNPJ matches neither document, while 900 reports
        // it, which pins the upper end of the range.
        int modelo, serie, numero;
        // Matters when the first document differs from the key: empty accepts the key, a match
        // accepts it, and another number is reported.
        std::string cnpjcpf;
        std::string expected;
    } cases[] = {
        {"agrees", good, 41, "12345678000190", issued, 55, 1, 12345, "", ""},
        {"43 characters", good.substr(0, 43), 41, "12345678000190", issued, 55, 1, 12345, "",
         "Chave de Acesso deve possuir 44 dígitos\r\n"},
        {"wrong check digit", good.substr(0, 43) + (good[43] == '9' ? "0" : std::string(1, char(good[43] + 1))), 41,
         "12345678000190", issued, 55, 1, 12345, "", "Chave de Acesso Inválida!\r\n"},
        {"no CNPJ typed: nothing more is checked", good, 35, "", DateTime::EncodeDate(2020, 1, 1), 1, 2, 3, "", ""},
        {"state", good, 35, "12345678000190", issued, 55, 1, 12345, "",
         kHeader + "   Estado inválido\r\n" + kFooter},
        {"month and year", good, 41, "12345678000190", DateTime::EncodeDate(2025, 10, 20), 55, 1, 12345, "",
         kHeader + "   Mês Inválido\r\n   Ano Inválido\r\n" + kFooter},
        {"CNPJ typed without its leading zero", Key("41", "2611", "01234567000190", "55", "001", "000000001"), 41,
         "1234567000190", issued, 55, 1, 1, "99999999000199", ""},
        {"foreign CNPJ and no second document: accepted", good, 41, "99999999000199", issued, 55, 1, 12345, "", ""},
        {"foreign CNPJ and foreign second document", good, 41, "99999999000199", issued, 55, 1, 12345,
         "88888888000188", kHeader + "   CNPJ/CPF inválido\r\n" + kFooter},
        {"second document matches", good, 41, "99999999000199", issued, 55, 1, 12345, "12345678000190", ""},
        {"series 890 is the tax authority's", Key("41", "2611", "12345678000190", "55", "890", "000012345"), 41,
         "99999999000199", issued, 55, 890, 12345, "88888888000188", ""},
        {"series 899 too", Key("41", "2611", "12345678000190", "55", "899", "000012345"), 41, "99999999000199",
         issued, 55, 899, 12345, "88888888000188", ""},
        {"series 900 is not", Key("41", "2611", "12345678000190", "55", "900", "000012345"), 41, "99999999000199",
         issued, 55, 900, 12345, "88888888000188", kHeader + "   CNPJ/CPF inválido\r\n" + kFooter},
        {"model, series and number", good, 41, "12345678000190", issued, 65, 2, 12346, "",
         kHeader + "   Modelo inválido\r\n   Série inválida\r\n   Número inválido\r\n" + kFooter},
        {"everything", good, 35, "99999999000199", DateTime::EncodeDate(2025, 10, 1), 65, 2, 1, "88888888000188",
         kHeader +
             "   Estado inválido\r\n   Mês Inválido\r\n   Ano Inválido\r\n   CNPJ/CPF inválido\r\n"
             "   Modelo inválido\r\n   Série inválida\r\n   Número inválido\r\n" +
             kFooter},
    };
    for (const auto& c : cases) {
        // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the label
        // tells which row failed.
        EXPECT_EQ(ConfereChaveAcessoNFe(c.key, c.uf, c.cnpj, c.date, c.modelo, c.serie, c.numero, c.cnpjcpf),
                  c.expected)
            << c.what;
    }
}

TEST(ConfereChaveAcessoNFe, LettersInNumericPositionsAreAConversionError) {
    std::string key = Key("41", "2611", "12345678000190", "55", "001", "000012345");
    std::string withLetter = key;
    // Index 5 is the last digit of the month, so 2611 becomes 261A. The length stays right, and
    // the outcome is an exception instead of a message text.
    withLetter[5] = 'A';
    EXPECT_THROW(ConfereChaveAcessoNFe(withLetter, 41, "12345678000190", DateTime::EncodeDate(2026, 11, 1), 55, 1,
                                       12345, ""),
                 ConversionError);
}

} // namespace
} // namespace vornu::dbutil
