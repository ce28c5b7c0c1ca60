// Whole pages of the guides on RDprint2 against hand-written golden pages (tests/printing/golden/rdprint2).
#include "Rdprint2Fixture.h"

#include "GoldenHarness.h"
#include "printing/common/RecordingTarget.h"
#include "printing/guides/GuiasRDprint2.h"

namespace vornu::test {
namespace {

class Rdprint2Golden : public Rdprint2Test {
protected:
    printing::RecordingTarget target;

    void SetUp() override {
        Rdprint2Test::SetUp();
        form.edSerie.Text = "1";
        form.edVias.SetText("3");
        form.AdrockDateTimeEdit3.Time = DateTime(0.3125);   // 07:30:00
    }
};

// Dantex: three items, the certificate observation joined to a memo of four lines; the observation
// overflows the first page's item area (lines 15 to 24) and goes on under a new "OBS:" on page 2.
TEST_F(Rdprint2Golden, DantexObservationOverflowingOntoASecondPage) {
    form.Memo1.SetText("PRODUTO MANTIDO RESFRIADO\nTRANSPORTE EM VEICULO FECHADO\nLACRE CONFERIDO\nSEM AVARIAS");
    std::string sql;
    for (int n = 1; n <= 6; ++n) {
        sql += (n > 1 ? " UNION ALL " : "") +
               Row(n, {{"OBSERVACAO_CERTIFICADO", "'CERTIFICADO DO PEDIDO 10'"}, {"NOTAS", "'5001 a 5002'"}});
    }
    Itens(sql);
    guides::ImpressaoGuiaTransitoDantex(form, target);
    EXPECT_TRUE(MatchesGolden(target, "rdprint2/dantex_observation_next_page"));
    EXPECT_EQ(form.Memo1.Text(),
              "PRODUTO MANTIDO RESFRIADO\nTRANSPORTE EM VEICULO FECHADO\nLACRE CONFERIDO\nSEM AVARIAS");
}

// NixoPardNorte: two items and an empty memo: the asterisks, then eight filler lines, the first under
// "OBS:", the closing block with the origin at column 30.
TEST_F(Rdprint2Golden, NixoPardNorteEmptyMemoFillsEightLines) {
    form.Memo1.SetWrapWidth(40);
    Itens(Row(1) + " UNION ALL " + Row(2));
    guides::ImpressaoGuiaTransitoNixoPardNorte(form, target);
    EXPECT_TRUE(MatchesGolden(target, "rdprint2/nixopardnorte_empty_memo"));
}

} // namespace
} // namespace vornu::test
