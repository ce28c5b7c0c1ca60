// The five shared page frames, read back from the component's call log at their positions.
#include "PrintFormFixture.h"
#include "platform/core/Exceptions.h"
#include "printing/common/PageFrames.h"
#include "printing/common/RecordingTarget.h"

namespace vornu::test {
namespace {

using namespace vornu::printing;

class FramesTest : public PrintFormTest {
protected:
    // The base SetUp runs first because it prepares the form and the component used below. The
    // page totals (1234.5 and 12) differ from the sums (99.125 and 3), so a printed figure shows
    // which pair the frame took.
    void SetUp() override {
        PrintFormTest::SetUp();
        Itens(ItemRow());
        Sifs({"1234", "4321", "5555"});
        OpenWith(form.Q_Empresa, "SELECT 'TOLEDO - PR' CIDADE, 'FRIGORIFICO VALE DO CEDRO LTDA' NOME_EMPRESA FROM DUAL");
        Imprime(0);
        form.TotalPesoPagina = 1234.5;
        form.TotalQuantidadePagina = 12;
        form.SomaPeso = 99.125;
        form.SomaQuantidade = 3;
        form.ConsignatarioReferencia = "CLIENTE REFERENCIA";
        form.edSerie.Text = "1";
        form.edVias.SetValue(3);
        // Time is a fraction of a day: 7.5 / 24 = 0.3125, which prints as 07:30:00.
        form.AdrockDateTimeEdit3.Time = DateTime(7.5 / 24);
    }
    void Imprime(int value) {
        OpenWith(form.Q_Verifica_Imprime_Dados,
                 "SELECT " + std::to_string(value) + " IMPRIME_DADOS_CERTIFICADO, 0 SOMA_FRETE_NOTA FROM DUAL");
    }
    // The alphabet repeats every 26 characters and the slice width of 82 is no multiple of that,
    // so a slice cut at the wrong place shows: position 0 is A, 82 is E (82 % 26 = 4) and 164 is
    // I.
    static std::string Obs200() {
        std::string s;
        for (int i = 0; i < 200; ++i) s += static_cast<char>('A' + i % 26);
        return s;
    }
};

TEST_P(FramesTest, VastroOtherMethodSpreadsTheSifListAndRestoresTheColumn) {
    Method("METODO_A");
    ImprimeCabecalhoGuiaVastro(form);
    EXPECT_EQ(At(23, 25), "5001");
    EXPECT_EQ(At(23, 55), "1");
    EXPECT_EQ(At(23, 71), "      1.234,500");        // the totals as they stand
    EXPECT_EQ(At(23, 92), "    12,00");
    EXPECT_EQ(At(23, 107), "0 GRAUS");
    EXPECT_EQ(At(24, 31), "TOLEDO - PR");
    EXPECT_EQ(At(25, 98), "CLIENTE REFERENCIA");
    EXPECT_EQ(At(26, 39), "ORIGEM VALE");
    EXPECT_EQ(At(26, 52), ",1234");
    EXPECT_EQ(At(26, 57), ",4321");
    EXPECT_EQ(At(26, 62), ",5555");
    EXPECT_EQ(At(26, 97), "FRIGORIFICO EMBARCADOR");   // after the list, at its own column
    // ColunaInicial is an offset added to the frame's columns. A shift left behind by the SIF list
    // would move whatever is printed next, so it has to be back at its starting value.
    EXPECT_EQ(form.ColunaInicial, 0);
    EXPECT_EQ(At(28, 40), "07:30:00");
    EXPECT_EQ(At(29, 75), "03");
    EXPECT_EQ(At(33, 45), "                  TOLEDO");
    EXPECT_EQ(StyleAt(33, 45), 16);
    EXPECT_EQ(At(33, 86), "07");
    EXPECT_EQ(At(33, 96), "Março");
    EXPECT_EQ(At(34, 125), "2024");
    EXPECT_FALSE(At(30, 15).has_value());   // no observation with this method
    EXPECT_EQ(form.TotalPesoPagina, 1234.5);
}

TEST_P(FramesTest, VastroMetodoCTakesThePageSumsAndPrintsTheObservationInTwoSlices) {
    Method("METODO_C");
    Sifs({});
    Itens(ItemRow({{"OBSERVACAO_CERTIFICADO", "'" + Obs200() + "'"}}));
    ImprimeCabecalhoGuiaVastro(form);
    // METODO_C copies SomaPeso and SomaQuantidade into the page totals on the form itself, not
    // only into the print, so a caller finds 99.125 there afterwards. METODO_A leaves 1234.5 in
    // place.
    EXPECT_EQ(form.TotalPesoPagina, 99.125);
    EXPECT_EQ(form.TotalQuantidadePagina, 3);
    EXPECT_EQ(At(23, 71), "         99,125");
    EXPECT_EQ(At(26, 45), "S.I.F.");             // the label even without any SIF
    EXPECT_FALSE(At(26, 50).has_value());
    EXPECT_FALSE(At(26, 39).has_value());        // no origin with this method and CheckBox2 unchecked
    EXPECT_EQ(At(29, 80), "03");
    EXPECT_EQ(At(30, 15), Obs200().substr(0, 82));
    EXPECT_EQ(At(31, 15), Obs200().substr(82, 82));   // the last 36 characters are not printed
    EXPECT_EQ(At(32, 25), "                  TOLEDO");
    EXPECT_EQ(At(32, 126), "2024");
}

TEST_P(FramesTest, MorvaneAtItsOwnPositionsUnderBothMethods) {
    Method("METODO_A");
    form.ColunaInicial = 2;
    ImprimeCabecalhoGuiaMorvane(form);
    EXPECT_EQ(At(23, 51), "1");                  // series at 49, shifted by ColunaInicial
    EXPECT_EQ(At(28, 54), ",1234");
    EXPECT_EQ(At(28, 59), ",4321");
    EXPECT_EQ(At(28, 99), "FRIGORIFICO EMBARCADOR");
    EXPECT_EQ(At(32, 77), "03");
    // The frame must put back the offset it found, here 2, and not simply reset it to 0.
    EXPECT_EQ(form.ColunaInicial, 2);

    // Abrir starts a new call log. Without it At could still find texts of the METODO_A run and
    // hide that METODO_C printed nothing there.
    rd.Abrir();
    form.ColunaInicial = 0;
    Method("METODO_C");
    ImprimeCabecalhoGuiaMorvane(form);
    EXPECT_EQ(At(28, 52), "S.I.F.");
    EXPECT_EQ(At(28, 58), " 1234");
    EXPECT_EQ(At(28, 63), " 4321");
    EXPECT_EQ(At(28, 68), " 5555");
    EXPECT_EQ(At(31, 80), "03");
    EXPECT_EQ(At(34, 45), "                  TOLEDO");
    EXPECT_EQ(At(34, 130), "2024");
}

TEST_P(FramesTest, TransferEditsReplaceTheColumnsEvenWhenEmpty) {
    Method("METODO_A");
    form.CheckBox2.Checked = true;
    ImprimeCabecalhoGuiaVastro(form);
    for (auto [linha, coluna] : {std::pair{24, 31}, {24, 95}, {25, 28}, {26, 39}, {26, 97}}) {
        // An empty text is still a print call: At returns an empty string here, whereas a skipped
        // position has no value and would fail the comparison.
        EXPECT_EQ(At(linha, coluna), "") << linha << "/" << coluna;
    }
    EXPECT_EQ(At(23, 25), "5001");   // invoices, consignee and seal do not change
}

TEST_P(FramesTest, ConsigneeAndDestinationRules) {
    Method("METODO_A");
    // Typed text wins over Diversos, and Diversos wins over the form's reference and the item
    // row's destination. The third case sets both to show the order: Diversos is true, yet TIPADO
    // is printed.
    struct Case {
        std::string consignatario, destino;   // typed
        bool diversos;
        const char* expectedConsignee;
        const char* expectedDestination;
    } cases[] = {
        {"", "", false, "CLIENTE REFERENCIA", "CURITIBA - PR"},
        {"", "", true, "DIVERSOS", "DIVERSOS"},
        {"TIPADO", "DESTINO TIPADO", true, "TIPADO", "DESTINO TIPADO"},
    };
    for (const Case& c : cases) {
        rd.Abrir();
        form.edit_consignatario.Text = c.consignatario;
        form.edit_destino.Text = c.destino;
        form.Diversos = c.diversos;
        ImprimeCabecalhoGuiaVastro(form);
        EXPECT_EQ(At(25, 98), c.expectedConsignee);
        EXPECT_EQ(At(27, 92), c.expectedDestination);
    }
}

TEST_P(FramesTest, AlternativeAndQuelmFramesPrintTheLastTwoDigitsOfTheYear) {
    // Without an origin establishment the two frames differ: the alternative one prints MORVANE
    // before the SIF at 28/31, while Quelm leaves the name empty and prints " - S.I.F 1234".
    Itens(ItemRow({{"ESTABELECIMENTO_ORIGEM", "NULL"}}));
    ImprimeCabecalhoGuiaAlternativo(form);
    EXPECT_EQ(At(22, 71), "      1.234,500");
    EXPECT_EQ(At(26, 31), "MORVANE");
    EXPECT_EQ(At(28, 31), "MORVANE - S.I.F 1234");
    EXPECT_EQ(At(30, 40), "07:30");
    EXPECT_EQ(At(31, 40), "07:30:00");
    EXPECT_EQ(At(31, 96), "LC-1 / S.I.F 1234");
    EXPECT_EQ(At(33, 71), "03");
    EXPECT_EQ(At(36, 92), "07");
    EXPECT_EQ(At(36, 104), "Março");
    EXPECT_EQ(At(36, 134), "24");

    rd.Abrir();
    form.AdrockDateTimeEdit3.Time = DateTime(0);   // midnight: no seal time
    ImprimeCabecalhoGuiaQuelm(form);
    EXPECT_EQ(At(27, 26), "5001");
    EXPECT_EQ(At(31, 40), " - S.I.F 1234");
    EXPECT_EQ(At(33, 49), "07:30");                 // the departure time alone
    EXPECT_EQ(At(33, 105), "LC-1 / S.I.F 1234");
    EXPECT_EQ(At(34, 89), "03");
    EXPECT_EQ(At(40, 143), "24");
    rd.Abrir();
    // 18.25 / 24 is 18:15:00. Departure and seal time share position 33/49 in this frame, and At
    // gives the later of the two calls.
    form.AdrockDateTimeEdit3.Time = DateTime(18.25 / 24);
    ImprimeCabecalhoGuiaQuelm(form);
    EXPECT_EQ(At(33, 49), "18:15:00");              // printed after and over the departure time
}

TEST_P(FramesTest, MorvaneCertificateByMethodAndCompanyParameter) {
    // This date differs from the invoice's 14 December, so the cases below show that a filled
    // issue date takes precedence.
    form.edit_data_emissao.Date = DateTime::EncodeDate(2025, 11, 3);
    struct Case {
        const char* metodo;
        int imprime;
        std::vector<std::pair<std::pair<int, int>, const char*>> expected;
        // Positions that must stay unprinted. They catch a frame that mixes in the layout of
        // another method or parameter: under METODO_A the city at 34/55 belongs to parameter 0 and
        // must be missing for 1.
        std::vector<std::pair<int, int>> absent;
    } cases[] = {
        {"METODO_A", 0,
         {{{23, 77}, "      1.234,500"}, {{23, 97}, "     12,00"}, {{27, 33}, "VALE"}, {{28, 52}, " 1234"},
          {{29, 35}, "CAMINHAO PLACA: ABC1D23"}, {{34, 55}, "TOLEDO - PR"}, {{34, 94}, "03"}, {{34, 106}, "Novembro"},
          {{34, 135}, "2025"}},
         {{26, 37}, {28, 47}, {22, 80}}},
        {"METODO_A", 1,
         {{{26, 37}, "TOLEDO - PR"}, {{26, 103}, "FRIGORIFICO VALE DO CEDRO LTDA"}, {{28, 47}, "S.I.F. 1234"},
          {{28, 103}, "FRIGORIFICO VALE DO CEDRO LTDA"}, {{29, 39}, "Rodoviário - CAMINHAO PLACA: ABC1D23"},
          {{34, 94}, "03"}},
         {{34, 55}, {29, 35}}},
        {"METODO_C", 0,
         {{{22, 80}, "Totais"}, {{22, 88}, "         99,125"}, {{22, 107}, "        3,00"}, {{26, 27}, "MORVANE"},
          {{27, 52}, "S.I.F."}, {{27, 58}, " 1234"}, {{27, 63}, " 4321"}, {{33, 71}, "TOLEDO - PR"},
          {{33, 109}, "03"}, {{33, 150}, "2025"}},
         {{34, 84}}},
        {"METODO_C", 1, {{{34, 84}, "03"}, {{34, 96}, "Novembro"}, {{34, 125}, "2025"}}, {{33, 71}, {33, 109}}},
    };
    // All cases run on one form, so their order matters. The first METODO_A case needs the page
    // totals from SetUp, and METODO_C is shown above to overwrite those fields in the Vastro
    // frame. Moved behind a METODO_C case, it could print 99,125 instead of 1.234,500.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.metodo) + " " + std::to_string(c.imprime));
        rd.Abrir();
        Method(c.metodo);
        Imprime(c.imprime);
        ImprimeCabecalhoCertificadoMorvane(form);
        for (const auto& [pos, text] : c.expected) EXPECT_EQ(At(pos.first, pos.second), text) << pos.first << "/" << pos.second;
        for (const auto& pos : c.absent) EXPECT_FALSE(At(pos.first, pos.second).has_value()) << pos.first << "/" << pos.second;
        EXPECT_EQ(form.ColunaInicial, 0);
    }
    // No copies printed for 0; the issue date falls back to the invoice's.
    rd.Abrir();
    // The last case leaves METODO_C and parameter 1 in force, hence the date positions 34/84 and
    // 34/96 checked below.
    form.edVias.SetValue(0);
    form.edit_data_emissao.Date = DateTime(0);
    ImprimeCabecalhoCertificadoMorvane(form);
    EXPECT_FALSE(At(31, 93).has_value());
    EXPECT_EQ(At(34, 84), "14");
    EXPECT_EQ(At(34, 96), "Dezembro");
}

} // namespace
} // namespace vornu::test

namespace vornu::test {
namespace {

TEST_P(FramesTest, AFrameGivenATargetPrintsThereWhatItPrintsOnTheComponent) {
    Method("METODO_C");
    using Frame = void (*)(TF_CertificadoInspecao&, PrintTarget&);
    using OnForm = void (*)(TF_CertificadoInspecao&);
    // Every frame name stands for two overloads, and the pointer types of the pair pick them: the
    // first prints on the form's RDprint1, the second on the target handed in.
    const std::pair<OnForm, Frame> frames[] = {
        {ImprimeCabecalhoGuiaVastro, ImprimeCabecalhoGuiaVastro},
        {ImprimeCabecalhoGuiaMorvane, ImprimeCabecalhoGuiaMorvane},
        {ImprimeCabecalhoGuiaAlternativo, ImprimeCabecalhoGuiaAlternativo},
        {ImprimeCabecalhoGuiaQuelm, ImprimeCabecalhoGuiaQuelm},
        {ImprimeCabecalhoCertificadoMorvane, ImprimeCabecalhoCertificadoMorvane},
    };
    for (const auto& [onForm, onTarget] : frames) {
        rd.Abrir();
        onForm(form);
        RecordingTarget recorder;
        // The same form is printed twice in a row, so equal logs also mean that the first run left
        // nothing on it that changes the second, such as an altered ColunaInicial.
        onTarget(form, recorder);
        // ASSERT ends the test on unequal sizes, because the loop indexes both logs by the
        // recorder's length and would run past a shorter component log.
        ASSERT_EQ(recorder.Calls().size(), rd.CallLog().size());
        for (std::size_t i = 0; i < recorder.Calls().size(); ++i) {
            EXPECT_EQ(recorder.Calls()[i].line, rd.CallLog()[i].linha);
            EXPECT_EQ(recorder.Calls()[i].column, rd.CallLog()[i].coluna);
            EXPECT_EQ(recorder.Calls()[i].text, rd.CallLog()[i].texto);
        }
    }
    // Without the component the frame names it instead of failing blindly.
    form.RDprint1 = nullptr;
    EXPECT_THROW(ImprimeCabecalhoGuiaQuelm(form), GeneralError);
}

INSTANTIATE_TEST_SUITE_P(Engines, FramesTest, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
