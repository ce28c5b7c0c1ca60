// The stand-alone guide: every value typed into the stand-alone form; a golden page, then the item and
// observation areas' edge cases, and the export's refusal of the regular form.
#include "printing/GoldenHarness.h"
#include "printing/GuideFixture.h"
#include "printing/guides/GuiasTransito.h"

#include "platform/core/Exceptions.h"

#include <string>

using namespace vornu;
using namespace vornu::printing;

// Fills a stand-alone form with typed values and query rows, prints the guide and checks its text
// by page, line and column. SetUp types the fixed fields, and Linhas must open the item query
// before Print, because the routine takes its items from there. Two tests print to a recording
// target; the last calls the export with the address of a variable holding the form and reads what
// was printed through the fixture.
extern "C" void ex_impressao_guia_transito_avulso_grivaplume(void* Form);

namespace vornu::test {
namespace {

class Avulso : public GuideTest {
protected:
    // A separate form of another type than the fixture's own, which lets the export test pass the
    // fixture's as the wrong one.
    TF_CertificadoInspecaoAvulsa avulsa;

    void SetUp() override {
        GuideTest::SetUp();
        avulsa.RDprint1 = &rd;
        OpenWith(avulsa.Q_Empresa, "SELECT 'CHAPECO - SC' DESCRICAO_CIDADE FROM DUAL");
        avulsa.Edit2.Text = "CONSIGNATARIO X";
        avulsa.Edit4.Text = "DESTINO Y";
        avulsa.Edit13.Text = "REMETENTE Z";
        avulsa.Edit15.Text = "EMBARCADOR W";
        avulsa.Edit6.Text = "L-9";
        avulsa.Edit8.Text = "123";
        avulsa.Edit12.Text = "PORTO";
        avulsa.Edit14.Text = "SIF 55";
    }
    // Rows "PECA n", PESO n, VOLUME 2n, "CX".
    void Linhas(int count) {
        std::string sql;
        for (int n = 1; n <= count; ++n) {
            // The totals follow from n: the weights add up to n(n+1)/2 and the volumes to twice
            // that, so 14 rows weigh 105 and 15 rows weigh 120 with a volume of 240.
            sql += (sql.empty() ? "" : " UNION ALL ") + ("SELECT 'PECA " + std::to_string(n) + "' DESCRICAO, " +
                                                          std::to_string(n) + " PESO, " + std::to_string(2 * n) +
                                                          " VOLUME, 'CX' NATUREZA FROM DUAL");
        }
        // With no rows the loop leaves no statement at all; this one keeps the same four columns
        // and returns an empty set.
        if (count == 0) sql = "SELECT 'X' DESCRICAO, 0 PESO, 0 VOLUME, 'X' NATUREZA FROM DUAL WHERE 1 = 0";
        OpenWith(avulsa.Q_Certificado_Avulsa, sql);
    }
    void Print() { guides::ImpressaoGuiaTransitoAvulsoGrivaPlume(avulsa, target); }
};

// A wholly unused observation line, 126 wide from column 5, so counting it gives the number of
// lines the text left free.
const std::string kX126(126, 'X');

// Two items, a short memo: separator, "OBS:" and the memo padded with "X", "X" lines to the fourteenth
// observation line, the fixed frame.
TEST_P(Avulso, Golden) {
    Linhas(2);
    avulsa.Memo1.SetText("  CARGA REFRIGERADA  ");
    Print();
    EXPECT_TRUE(MatchesGolden(target, "guides/avulso_duas_linhas"));
    EXPECT_TRUE(avulsa.Q_Certificado_Avulsa.Eof());
}

TEST_P(Avulso, ItemAndObservationAreas) {
    struct Caso {
        const char* name;
        int items;
        std::string memo;
        std::function<void(Avulso&)> check;
    };
    const Caso casos[] = {
        {"no rows, an empty memo: no separator, 14 lines of X, one frame", 0, "",
         [](Avulso& t) {
             EXPECT_EQ(t.target.PageCount(), 1);
             // The lines crossed out are 12 to 25; the frame's own text only starts further down.
             EXPECT_EQ(t.Count(1, 5, kX126), 14);
             EXPECT_EQ(t.Text(1, 26, 5), "");
             EXPECT_EQ(t.Text(1, 31, 28), "CARIMBO OFICIAL");
         }},
        {"no rows, 130 characters: OBS: and 122 on line 12, the last 8 padded on 13", 0,
         std::string(122, 'a') + std::string(8, 'b'),
         [](Avulso& t) {
             EXPECT_EQ(t.Text(1, 12, 5), "OBS:" + std::string(122, 'a'));
             EXPECT_EQ(t.Text(1, 13, 5), std::string(8, 'b') + std::string(118, 'X'));
             EXPECT_EQ(t.Count(1, 5, kX126), 12);
         }},
        {"a line break prints as a blank", 0, "A\nB",
         [](Avulso& t) { EXPECT_EQ(t.Text(1, 12, 5), "OBS:A B" + std::string(119, 'X')); }},
        {"15 items and a memo: the separator skipped on the new page, the observation from line 12", 15, "M",
         [](Avulso& t) {
             ASSERT_EQ(t.target.PageCount(), 2);
             EXPECT_EQ(t.Text(1, 26, 5), "PECA 15");
             EXPECT_EQ(t.Text(1, 27, 76), "        120,000");
             EXPECT_EQ(t.Text(1, 27, 96), "   240,00");
             EXPECT_EQ(t.Text(2, 12, 5), "OBS:M" + std::string(121, 'X'));
             EXPECT_EQ(t.Count(2, 5, std::string(74, '*')), 0);
             EXPECT_EQ(t.Count(2, 5, kX126), 13);
             EXPECT_EQ(t.Text(2, 27, 76), "          0,000");
         }},
        {"14 items and a memo: the separator on the 15th line; the observation on a new page, not dropped", 14, "M",
         [](Avulso& t) {
             ASSERT_EQ(t.target.PageCount(), 2);
             EXPECT_EQ(t.Text(1, 26, 5), std::string(74, '*'));
             EXPECT_EQ(t.Text(1, 27, 76), "        105,000");
             EXPECT_EQ(t.Text(2, 12, 5), "OBS:M" + std::string(121, 'X'));
             EXPECT_EQ(t.Count(2, 5, kX126), 13);
         }},
        {"14 items and no memo: the separator, nothing after it", 14, "",
         [](Avulso& t) {
             EXPECT_EQ(t.target.PageCount(), 1);
             EXPECT_EQ(t.Text(1, 26, 5), std::string(74, '*'));
             EXPECT_EQ(t.Count(1, 5, kX126), 0);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // A fresh target drops the pages of the case before, so page numbers start at 1 again.
        target = RecordingTarget();
        Linhas(c.items);
        avulsa.Memo1.SetText(c.memo);
        Print();
        c.check(*this);
    }
}

TEST_P(Avulso, TheExportTakesOnlyTheStandAloneForm) {
    void* variable = &form;
    EXPECT_THROW(ex_impressao_guia_transito_avulso_grivaplume(&variable), GeneralError);
    EXPECT_EQ(Printed(), 0);
    Linhas(1);
    // Linhas has just run its own query; clearing the log here lets the empty list below speak for
    // the routine alone.
    session->Log().Clear();
    variable = &avulsa;
    ex_impressao_guia_transito_avulso_grivaplume(&variable);
    EXPECT_EQ(At(12, 5), "PECA 1");
    EXPECT_EQ(At(31, 84), "CONSIGNATARIO X");
    EXPECT_TRUE(Sent().empty()) << "no statement of its own";
}

INSTANTIATE_TEST_SUITE_P(Engines, Avulso, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
