// The consignee check, the line-break clean-up and the billing date.
#include "PrintFormFixture.h"
#include "platform/core/Utf8.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::test {
namespace {

using namespace vornu::printing;

TEST(RemoveQuebraLinha, ReplacesTheBreaksWithinTheTrimmedLengthOnly) {
    TF_CertificadoInspecao form;
    TF_CertificadoInspecaoAvulsa avulsa;
    struct Case {
        std::string in, out;
    } cases[] = {
        {"PRIMEIRA\r\nSEGUNDA", "PRIMEIRA  SEGUNDA"},   // CR LF between two words: two blanks
        {"A\nB\rC", "A B C"},
        {"", ""},
        {"SEM QUEBRA", "SEM QUEBRA"},
        {"AÇÃO\nÓTIMA", "AÇÃO ÓTIMA"},                 // positions count characters, not bytes
        {"AB\n", "AB\n"},                               // beyond the trimmed length: kept, not trimmed
        {"\n\nABCD", "  ABCD"},                          // leading breaks fall within the first n positions
        {"X\n\n\n", "X\n\n\n"},                          // trimmed length 1: only position 1 is looked at
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoveQuebraLinha(form, c.in), c.out) << c.in;
        EXPECT_EQ(RemoveQuebraLinhaAvulso(avulsa, c.in), c.out) << c.in;
    }
}

class VerificaDiversosTest : public PrintFormTest {};

TEST_P(VerificaDiversosTest, DecidesOnceFromTheReferencesAndTheCurrentRow) {
    struct Case {
        const char* name;
        const char* metodo;
        std::string refConsignatario, refDestino;       // the host's references
        std::string primeiroConsignatario, primeiroDestino;
        std::string consignatario, destino;             // of the current row
        int quantidadeItens;
        bool expected;
    } cases[] = {
        {"other consignee, same destination", "METODO_A", "A", "CURITIBA", "", "", "B", "CURITIBA", 2, false},
        {"both differ, two items", "METODO_A", "A", "CURITIBA", "", "", "B", "SAO PAULO", 2, true},
        {"both differ, one item", "METODO_A", "A", "CURITIBA", "", "", "B", "SAO PAULO", 1, false},
        {"empty references, first call", "METODO_A", "", "", "", "", "B", "SAO PAULO", 2, true},
        {"comparison is case-sensitive", "METODO_A", "b", "sao paulo", "", "", "B", "SAO PAULO", 3, true},
        {"METODO_C takes the first row's values", "METODO_C", "X", "Y", "B", "SAO PAULO", "B", "SAO PAULO", 2, false},
        {"METODO_C, first row differs", "METODO_C", "B", "SAO PAULO", "A", "CURITIBA", "B", "SAO PAULO", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Method(c.metodo);
        form.Diversos = false;
        form.DiversosVerificado = false;
        form.ConsignatarioReferencia = c.refConsignatario;
        form.DestinoReferencia = c.refDestino;
        form.PrimeiroConsignatario = c.primeiroConsignatario;
        form.PrimeiroDestino = c.primeiroDestino;
        form.QuantidadeItens = c.quantidadeItens;
        Itens(ItemRow({{"CONSIGNATARIO", "'" + c.consignatario + "'"}, {"DESTINO", "'" + c.destino + "'"}}));
        VerificaDiversos(form);
        EXPECT_EQ(form.Diversos, c.expected);
        EXPECT_TRUE(form.DiversosVerificado);
        EXPECT_EQ(form.ConsignatarioAtual, c.consignatario);
        EXPECT_EQ(form.DestinoAtual, c.destino);
        if (std::string(c.metodo) == "METODO_C") {
            EXPECT_EQ(form.ConsignatarioReferencia, c.primeiroConsignatario);
        } else {
            EXPECT_EQ(form.ConsignatarioReferencia, c.refConsignatario);
        }
    }
}

TEST_P(VerificaDiversosTest, KeepsTheFirstDecisionForTheRestOfTheDocument) {
    Method("METODO_A");
    form.QuantidadeItens = 2;
    form.ConsignatarioReferencia = "A";
    form.DestinoReferencia = "CURITIBA";
    Itens(ItemRow({{"CONSIGNATARIO", "'A'"}}) + " UNION ALL " +
          ItemRow({{"CONSIGNATARIO", "'B'"}, {"DESTINO", "'SAO PAULO'"}}));
    VerificaDiversos(form);                 // the first row: same consignee
    EXPECT_FALSE(form.Diversos);
    form.Q_Itens.Next();
    VerificaDiversos(form);                 // the second row would decide otherwise
    EXPECT_FALSE(form.Diversos);
    EXPECT_EQ(form.ConsignatarioAtual, "B");   // the current values still follow the row
    // A form printed again without clearing the latch keeps the first document's decision.
    form.Q_Itens.First();
    form.Diversos = true;
    VerificaDiversos(form);
    EXPECT_TRUE(form.Diversos);
}

TEST_P(VerificaDiversosTest, ReadsTheMethodAtEveryCall) {
    Method("METODO_A");
    Itens(ItemRow());
    form.PrimeiroConsignatario = "PRIMEIRO";
    VerificaDiversos(form);
    EXPECT_EQ(form.ConsignatarioReferencia, "");
    Method("METODO_C");
    VerificaDiversos(form);
    EXPECT_EQ(form.ConsignatarioReferencia, "PRIMEIRO");
}

class DataFaturamentoTest : public PrintFormTest {};

TEST_P(DataFaturamentoTest, TheCompanysDateOrTodayOnNullOrAnyError) {
    const DateTime billing = DateTime::EncodeDate(2026, 12, 14);
    fx.ParametrosFaturamento({.codigoEmpresa = 1, .dataFaturamento = billing})
        .ParametrosFaturamento({.codigoEmpresa = 2});
    ASSERT_TRUE(DataFaturamento(1).has_value());
    EXPECT_EQ(DataFaturamento(1)->value, billing.value);
    EXPECT_EQ(DataFaturamentoOuHoje(1).value, billing.value);
    EXPECT_FALSE(DataFaturamento(2).has_value());       // null answer: no row
    EXPECT_EQ(DataFaturamentoOuHoje(2).value, today.value);
    EXPECT_EQ(DataFaturamentoOuHoje(9).value, today.value);
    // A code the server cannot read is an error, and an error gives today as well.
    EXPECT_EQ(DataFaturamentoOuHoje(Variant("1; DROP")).value, today.value);
    // The code travels bound: the text sent never holds it.
    session->Log().Clear();
    DataFaturamento(1);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], "SELECT Vornu_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento   FROM dual ");
}

INSTANTIATE_TEST_SUITE_P(Engines, VerificaDiversosTest, vornu::test::BothEngines(), vornu::test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, DataFaturamentoTest, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
