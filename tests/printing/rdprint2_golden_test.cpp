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

// Lumacorte: six items, the certificate observation joined to a memo of four lines; the observation
// overflows the first page's item area (lines 14 to 23) and goes on under a new "OBS:" on page 2.
TEST_P(Rdprint2Golden, LumacorteObservationOverflowingOntoASecondPage) {
    const std::string memo = "PRODUTO MANTIDO RESFRIADO\nTRANSPORTE EM VEICULO FECHADO\nLACRE CONFERIDO\nSEM AVARIAS";
    form.Memo1.SetText(memo);
    std::string sql;
    for (int n = 1; n <= 6; ++n) {
        sql += (n > 1 ? " UNION ALL " : "") +
               Row(n, {{"OBSERVACAO_CERTIFICADO", "'CERTIFICADO DO PEDIDO 10'"}, {"NOTAS", "'5001 a 5002'"}});
    }
    Itens(sql);
    guides::ImpressaoGuiaTransitoLumacorte(form, target);
    EXPECT_TRUE(MatchesGolden(target, "rdprint2/lumacorte_observation_next_page"));
    EXPECT_EQ(form.Memo1.Text(), memo);
}

// Vultimera: two items, no memo and no certificate observation: the asterisks, then the block in its
// wider style on the longer page.
TEST_P(Rdprint2Golden, VultimeraItemsAndBlock) {
    Itens(Row(1) + " UNION ALL " + Row(2));
    guides::ImpressaoGuiaTransitoVultimera(form, target);
    EXPECT_TRUE(MatchesGolden(target, "rdprint2/vultimera_items_and_block"));
    EXPECT_EQ(rd.TamanhoQteLinhas, 68);
}

INSTANTIATE_TEST_SUITE_P(Engines, Rdprint2Golden, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
