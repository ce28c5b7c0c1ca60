// The criteria rows turned into clause lines: every operator word by field kind, lists, numbers, dates and
// values that try to leave their literal.
#include "framework/CriterioFiltro.h"

#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

namespace vornu::framework {
namespace {

using R = LinhaCriterio::Resultado;
constexpr auto Texto = TipoValorCriterio::Texto;
constexpr auto Data = TipoValorCriterio::Data;
constexpr auto Numero = TipoValorCriterio::Numero;

// One criteria row with what MontaLinhaCriterio must return for it. The five strings of row are,
// in order, the connector, the field name, the operator word, the first value and the second
// value; only the ENTRE rows fill the last one.
struct Case {
    const char* name;
    Criterio row;
    // True for the opening clause, which drops the connector and starts with two blanks. False
    // puts the connector in front, so E gives "AND  " and OU gives "OR  ".
    bool first;
    // Decides how a value is written: a number stays bare, a text goes between single quotes, and
    // a date goes through TO_DATE, except in a DENTRO list, where dates stay plain quoted
    // literals.
    TipoValorCriterio kind;
    R result;
    std::string line;
};

class CriterioTest : public ::testing::Test {
protected:
    // The format settings are shared by the whole process, so each test starts from the defaults
    // and does not depend on what an earlier test left there.
    void SetUp() override { FormatSettings::ResetToDefaults(); }
};

TEST_F(CriterioTest, EachOperatorWordWritesItsClauseByFieldKind)
{
    // The lines are compared to the last blank: two blanks follow the connector, and NULO leaves
    // one after IS NULL. The pattern words place the % themselves, so AN becomes 'AN%' for
    // INICIADO and NA becomes '%NA' for FINALIZADO. Dates keep their slashes under a mask with
    // dashes, which Oracle accepts because punctuation may differ between the two.
    const std::vector<Case> cases{
        {"IGUAL on a number", {"E", "CODIGO", "IGUAL", "10", ""}, true, Numero, R::Ok, "  \"CODIGO\" = 10"},
        {"DIFERENTE with a sign and decimals", {"E", "PESO", "DIFERENTE", "-1.5", ""}, false, Numero, R::Ok,
         "AND  \"PESO\" <> -1.5"},
        {"MAIOR with OU", {"OU", "PESO", "MAIOR", "3", ""}, false, Numero, R::Ok, "OR  \"PESO\" > 3"},
        {"MAIOR IGUAL", {"E", "PESO", "MAIOR IGUAL", "3", ""}, true, Numero, R::Ok, "  \"PESO\" >= 3"},
        {"MENOR on a text", {"E", "NOME", "MENOR", "M", ""}, true, Texto, R::Ok, "  \"NOME\" < 'M'"},
        {"MENOR IGUAL on a date", {"E", "DATA", "MENOR IGUAL", "05/03/2024", ""}, true, Data, R::Ok,
         "  \"DATA\" <= TO_DATE('05/03/2024', 'DD-MM-YYYY')"},
        {"INICIADO", {"E", "NOME", "INICIADO", "AN", ""}, true, Texto, R::Ok, "  \"NOME\" LIKE 'AN%'"},
        {"FINALIZADO", {"E", "NOME", "FINALIZADO", "NA", ""}, true, Texto, R::Ok, "  \"NOME\" LIKE '%NA'"},
        {"CONTENDO with a quote", {"E", "NOME", "CONTENDO", "O'BRIEN", ""}, true, Texto, R::Ok,
         "  \"NOME\" LIKE '%O''BRIEN%'"},
        {"ENTRE on dates", {"E", "DATA", "ENTRE", "01/02/2024", "29/02/2024"}, true, Data, R::Ok,
         "  \"DATA\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND TO_DATE('29/02/2024', 'DD-MM-YYYY')"},
        {"ENTRE on numbers", {"E", "PESO", "ENTRE", "1", "2"}, true, Numero, R::Ok, "  \"PESO\" BETWEEN 1 AND 2"},
        {"NULO writes no value", {"E", "NOME", "NULO", "ignored", ""}, true, Texto, R::Ok, "  \"NOME\" IS NULL "},
        {"DENTRO numbers", {"E", "CODIGO", "DENTRO", "1,2,3", ""}, true, Numero, R::Ok, "  \"CODIGO\" IN (1,2,3)"},
        {"DENTRO texts", {"E", "NOME", "DENTRO", " 'A' , 'B''C' ", ""}, true, Texto, R::Ok,
         "  \"NOME\" IN ('A','B''C')"},
        {"DENTRO dates", {"E", "DATA", "DENTRO", "'01/02/2024','02/02/2024'", ""}, true, Data, R::Ok,
         "  \"DATA\" IN ('01/02/2024','02/02/2024')"},
        {"blank-padded columns are trimmed", {"E ", "CODIGO", "IGUAL          ", "  7   ", ""}, false, Numero, R::Ok,
         "AND  \"CODIGO\" = 7"},
        {"an unknown connector is written E", {"X", "CODIGO", "IGUAL", "1", ""}, false, Numero, R::Ok,
         "E  \"CODIGO\" = 1"},
        {"a field name with a quote stays one name", {"E", "A\"B", "IGUAL", "1", ""}, true, Numero, R::Ok,
         "  \"A\"\"B\" = 1"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the trace tells
    // which row failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LinhaCriterio r = MontaLinhaCriterio(c.row, c.first, c.kind);
        EXPECT_EQ(r.resultado, c.result);
        EXPECT_EQ(r.linha, c.line);
    }
}

TEST_F(CriterioTest, ValuesThatCannotBeWrittenSafelyAreRefusedAndBadDatesAreReported)
{
    // Two results tell the refusals apart. DataInvalida stands for a date that cannot be read, or
    // a pattern word on a date field; the other refusals give Recusado. A bad date inside a DENTRO
    // list counts as a refused list: 31/02/2024 there gives Recusado, while 32/01/2024 with IGUAL
    // gives DataInvalida. The list 'A') OR (1=1 is refused although its quotes are balanced, since
    // otherwise it would close the parenthesis of IN.
    const std::vector<Case> cases{
        {"letters on a number", {"E", "CODIGO", "IGUAL", "10A", ""}, true, Numero, R::Recusado, ""},
        {"a pattern on a number", {"E", "CODIGO", "INICIADO", "1", ""}, true, Numero, R::Recusado, ""},
        {"an empty number", {"E", "CODIGO", "IGUAL", "", ""}, true, Numero, R::Recusado, ""},
        {"a comma decimal", {"E", "PESO", "IGUAL", "1,5", ""}, true, Numero, R::Recusado, ""},
        {"a number that tries to end the statement", {"E", "CODIGO", "IGUAL", "1; DROP TABLE T", ""}, true, Numero,
         R::Recusado, ""},
        {"a number with a comment", {"E", "CODIGO", "IGUAL", "1 -- x", ""}, true, Numero, R::Recusado, ""},
        {"a number that opens a comment", {"E", "CODIGO", "IGUAL", "1/*", ""}, true, Numero, R::Recusado, ""},
        {"a bad upper bound", {"E", "CODIGO", "ENTRE", "1", "X"}, true, Numero, R::Recusado, ""},
        {"DENTRO with an unquoted word", {"E", "NOME", "DENTRO", "'A',B", ""}, true, Texto, R::Recusado, ""},
        {"DENTRO with an open quote", {"E", "NOME", "DENTRO", "'A') OR (1=1", ""}, true, Texto, R::Recusado, ""},
        {"DENTRO with a trailing comma", {"E", "CODIGO", "DENTRO", "1,", ""}, true, Numero, R::Recusado, ""},
        {"DENTRO empty", {"E", "CODIGO", "DENTRO", "", ""}, true, Numero, R::Recusado, ""},
        {"DENTRO with a bad date", {"E", "DATA", "DENTRO", "'01/02/2024','31/02/2024'", ""}, true, Data, R::Recusado,
         ""},
        {"an unknown operator word", {"E", "CODIGO", "PARECIDO", "1", ""}, true, Numero, R::Recusado, ""},
        {"an unreadable date", {"E", "DATA", "IGUAL", "32/01/2024", ""}, true, Data, R::DataInvalida, ""},
        {"a pattern on a date", {"E", "DATA", "INICIADO", "01/02/2024", ""}, true, Data, R::DataInvalida, ""},
        {"a bad second date", {"E", "DATA", "ENTRE", "01/02/2024", "amanhã"}, true, Data, R::DataInvalida, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LinhaCriterio r = MontaLinhaCriterio(c.row, c.first, c.kind);
        // Only the result is compared here; the text in linha is not checked for a refused row.
        EXPECT_EQ(r.resultado, c.result);
    }
}

TEST_F(CriterioTest, HostileTextValuesStayInsideOneLiteral)
{
    // Each value is paired with its full clause. Only the single quote changes, being doubled;
    // semicolons and comment signs pass as typed, because inside a literal they are plain text.
    // The four quotes of x' OR '1'='1 become eight, and the two that enclose the literal make ten.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"x' OR '1'='1", "  \"NOME\" = 'x'' OR ''1''=''1'"},
        {"a -- b", "  \"NOME\" = 'a -- b'"},
        {"a /* b", "  \"NOME\" = 'a /* b'"},
        {"a; DELETE VORNU_VEN.PRODUTO", "  \"NOME\" = 'a; DELETE VORNU_VEN.PRODUTO'"},
        {"/* Clausula WHERE */", "  \"NOME\" = '/* Clausula WHERE */'"},
    };
    for (const auto& [value, line] : cases) {
        SCOPED_TRACE(value);
        const LinhaCriterio r = MontaLinhaCriterio({"E", "NOME", "IGUAL", value, ""}, true, Texto);
        EXPECT_EQ(r.resultado, R::Ok);
        EXPECT_EQ(r.linha, line);
    }
}

TEST_F(CriterioTest, NumbersAndOperatorWords)
{
    // A valid number is an optional sign, digits and, if there is a point, digits on both sides of
    // it.
    for (const char* good : {"0", "10", "+3", "-3", "1.25", "-0.5"}) EXPECT_TRUE(NumeroValido(good)) << good;
    // "1." and ".5" each lack digits on one side of the point. A leading blank fails too, unlike
    // in a criteria row, where padding is trimmed away.
    for (const char* bad : {"", "-", "1.", ".5", "1e3", "1 2", "0x10", "1.2.3", " 1"}) EXPECT_FALSE(NumeroValido(bad)) << bad;
    EXPECT_EQ(OperadorSql("MAIOR IGUAL"), ">=");
    EXPECT_EQ(OperadorSql("DENTRO"), "IN");
    // Operator words match by exact letter case, and a word that is not found gives an empty
    // string.
    EXPECT_EQ(OperadorSql("igual"), "");
}

} // namespace
} // namespace vornu::framework
