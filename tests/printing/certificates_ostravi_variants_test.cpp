// The Ostravi variants built from the Ostravi descriptor: Cambrovo (one set of lines for both layouts,
// the vehicle plate, today's date) and Quelm (always the edible sheet, today's date, the tagged stamp).
#include "CertificateFixture.h"
#include "printing/certificates/CertificadoOstraviCambrovo.h"
#include "printing/certificates/CertificadoOstraviQuelm.h"
#include "printing/certificates/CertificadoOstraviTorquela.h"
#include "printing/certificates/CertificadoVimolse.h"
#include "printing/certificates/CertificadoZerdol.h"
#include "platform/core/Exceptions.h"

using namespace vornu;
using namespace vornu::printing;
using namespace vornu::certificates;

namespace vornu::test {
namespace {

// Runs one shared print routine with five different descriptors and checks where each certificate
// departs from the common pattern: item area, columns, date source, break and closing frames. A
// test takes a descriptor, sets form edits or imprimeDados, and calls Run, which rebuilds the
// shipment and rows before it prints. Edits and imprimeDados outlive a Run, so a test sets them
// before the call and resets them when a later print must not see them. Page counts follow from
// the size of the item area, less the lines the observation takes at its foot.
std::string Rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
const std::string kFiller = Rep('x', 120);

class OstraviVariant : public CertificateTest {
protected:
    // Loads a new shipment for `produto`, which decides the layout where the certificate has two,
    // then prints `items` rows. `values` holds SQL expressions by column and is taken by copy, so
    // adding the product doesn't touch the caller's map. The memo is replaced each time, so
    // leaving it out empties it.
    void Run(const TwoLayoutCertificate& c, int produto, int items, const std::string& memo = "",
             std::map<std::string, std::string> values = {}) {
        ClearShipment();
        Shipment(produto);
        ImprimeDados(imprimeDados);
        values["SEQUENCIAL_PRODUTO"] = std::to_string(produto);
        Itens(CertRows(items, values));
        form.Memo1.SetText(memo);
        ImprimeCertificadoDuasVias(c, form, target);
    }
    int imprimeDados = 0;   // IMPRIME_DADOS_CERTIFICADO of the next Run
    void ImprimeDados(int value) {
        // The query is closed before its text changes and opened again at once, because the print
        // reads the flag from its row. Run calls this before each print.
        form.Q_Verifica_Imprime_Dados.Close();
        form.Q_Verifica_Imprime_Dados.SQL.SetText("SELECT " + std::to_string(value) + " IMPRIME_DADOS_CERTIFICADO FROM DUAL");
        form.Q_Verifica_Imprime_Dados.Open();
    }
    // The column is a parameter because Zerdol prints its items and filler at column 12, not 8.
    std::vector<int> LinesWith(int page, const std::string& text, int column = 8) const {
        std::vector<int> out;
        for (const auto& c : target.Calls()) {
            if (c.page == page && c.column == column && c.text == text) out.push_back(c.line);
        }
        return out;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i) r.push_back(i);
        return r;
    }
};

TEST_P(OstraviVariant, CambrovoPrintsBothLayoutsOnOneSetOfLines) {
    const TwoLayoutCertificate cambrovo = OstraviCambrovoCertificate();
    for (int produto : {1, 2}) {
        SCOPED_TRACE(produto);
        Run(cambrovo, produto, 12);
        ASSERT_EQ(target.PageCount(), 1);
        EXPECT_TRUE(HasAll({{1, 17, 8, "ITEM 1"}, {1, 17, 85, "        100,000"}, {1, 17, 106, "      2,00"},
                            {1, 17, 130, "CX"}, {1, 28, 8, "ITEM 12"}, {1, 29, 30, "5001"},
                            {1, 29, 85, "      1.200,000"}, {1, 29, 106, "     24,00"}, {1, 33, 37, "TOLEDO - PR"},
                            {1, 35, 106, "CLIENTE A"}, {1, 39, 34, "ROD: ABC1D23"}, {1, 41, 106, "LC-1"},
                            // No date typed: today, not DATA_EMISSAO.
                            {1, 47, 101, "07"}, {1, 47, 117, "Março"}, {1, 47, 150, "2024"}}));
        // Only the place moves: 64 on the edible sheet, 62 on the other.
        EXPECT_TRUE(Has(1, 47, produto == 1 ? 64 : 62, "                   TOLEDO - PR")) << Dump();
        EXPECT_TRUE(LinesWith(1, kFiller).empty());
    }
    Run(cambrovo, 1, 13);
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 29, 85, "      1.200,000"}, {2, 17, 8, "ITEM 13"}, {2, 29, 85, "        100,000"}}));
    EXPECT_EQ(LinesWith(2, kFiller), Range(18, 28));
}

TEST_P(OstraviVariant, CambrovoObservationAtTheFootOfItsTwelveLines) {
    const TwoLayoutCertificate cambrovo = OstraviCambrovoCertificate();
    const std::string obs = Rep('O', 130);
    Run(cambrovo, 1, 10, obs);
    ASSERT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(HasAll({{1, 26, 8, "ITEM 10"}, {1, 27, 8, Rep('O', 120)}, {1, 28, 8, Rep('O', 10)}}));

    Run(cambrovo, 1, 3, obs);
    EXPECT_EQ(LinesWith(1, kFiller), Range(20, 26));
    EXPECT_TRUE(HasAll({{1, 27, 8, Rep('O', 120)}, {1, 28, 8, Rep('O', 10)}}));

    Run(cambrovo, 1, 22, obs);
    ASSERT_EQ(target.PageCount(), 3) << Dump();
    EXPECT_TRUE(HasAll({{2, 17, 8, "ITEM 11"}, {2, 28, 8, "ITEM 22"}, {3, 27, 8, Rep('O', 120)},
                        {3, 28, 8, Rep('O', 10)}, {3, 29, 85, "          0,000"}}));
    EXPECT_EQ(LinesWith(3, kFiller), Range(17, 26));
}

TEST_P(OstraviVariant, QuelmAlwaysPrintsTheEdibleSheetAndTagsItsStamp) {
    const TwoLayoutCertificate quelm = OstraviQuelmCertificate();
    Run(quelm, 2, 5);   // COMESTIVEL 0
    ASSERT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(HasAll({{1, 16, 8, "ITEM 1"}, {1, 16, 80, "        100,000"}, {1, 16, 122, "CX"}, {1, 35, 30, "5001"},
                        {1, 50, 64, "                   TOLEDO - PR"}, {1, 50, 101, "07"}, {1, 50, 115, "Março"},
                        {1, 50, 150, "2024"}}));
    EXPECT_EQ(LinesWith(1, kFiller), Range(21, 33));
    // The tag must stand in both the loop's query and its UPDATE, and it differs from the one the
    // plain Ostravi certificate sends.
    EXPECT_TRUE(SentContains("FOR REG IN (SELECT /*PRG# 8274*/ LE.ID_LOTE_ENTRADA"));
    EXPECT_TRUE(SentContains("   UPDATE /*PRG# 8274*/ VORNU_PCP.LOTE_ENTRADA"));
    EXPECT_EQ(Lots(), (std::vector<std::string>{"C/777", "X/1"}));

    // The edible sheet has 18 item lines, so the nineteenth item goes to page 2 for product 2 as
    // well.
    Run(quelm, 2, 19);
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 35, 80, "      1.800,000"}, {2, 16, 8, "ITEM 19"}}));
    EXPECT_EQ(LinesWith(2, kFiller), Range(17, 33));

    // A typed date wins.
    form.edit_data_emissao.Date = DateTime::EncodeDate(2025, 2, 9);
    Run(quelm, 1, 1);
    EXPECT_TRUE(HasAll({{1, 50, 101, "09"}, {1, 50, 115, "Fevereiro"}, {1, 50, 150, "2025"}}));
}

TEST_P(OstraviVariant, TorquelaMovesCellsOnTheClosingFrameAndPerLayout) {
    const TwoLayoutCertificate torquela = OstraviTorquelaCertificate();
    Run(torquela, 1, 5);
    ASSERT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(HasAll({{1, 20, 8, "ITEM 1"}, {1, 20, 77, "        100,000"}, {1, 20, 100, "      2,00"},
                        {1, 20, 130, "CX"}, {1, 38, 30, "5001"}, {1, 40, 110, "FRIGORIFICO VALE"},
                        {1, 42, 112, "CLIENTE A"}, {1, 46, 115, "CURITIBA - PR"}, {1, 48, 115, "LC-1"},
                        // No seal time: the crosses; today's date with a two-digit year.
                        {1, 48, 49, "XXXXXX"}, {1, 53, 64, "                   TOLEDO - PR"}, {1, 53, 101, "07"},
                        {1, 53, 150, "24"}}));
    EXPECT_EQ(LinesWith(1, kFiller), Range(25, 35));

    // Layout 1, 17 items: the page break's frame keeps the seal number and destination at 112.
    Run(torquela, 1, 17);
    ASSERT_EQ(target.PageCount(), 2);
    // Seal number and destination stand at column 112 on page 1 and the seal number at 115 on page
    // 2. The break frame totals 16 x 100 = 1.600,000.
    EXPECT_TRUE(HasAll({{1, 48, 112, "LC-1"}, {1, 46, 112, "CURITIBA - PR"}, {1, 38, 77, "      1.600,000"},
                        {2, 20, 8, "ITEM 17"}, {2, 48, 115, "LC-1"}}));

    // A typed destination stays at 112 on the closing frame too.
    form.edit_destino.Text = "SAO PAULO - SP";
    Run(torquela, 1, 1);
    EXPECT_TRUE(Has(1, 46, 112, "SAO PAULO - SP")) << Dump();
    // Run doesn't empty the edits, so the typed destination is removed here.
    form.edit_destino.Text = "";
}

TEST_P(OstraviVariant, TorquelaLayoutTwoThirtyItemsAndTheConsigneeCut) {
    const TwoLayoutCertificate torquela = OstraviTorquelaCertificate();
    // Fifty characters, longer than the 36 the frame shows, so the cut can be seen.
    const std::string longo = Rep('C', 50);
    form.AdrockDateTimeEdit3.Time = DateTime::EncodeTime(7, 30, 0, 0);
    form.edit_data_emissao.Date = DateTime::EncodeDate(2026, 5, 4);
    form.edGrau1.Text = "5";
    Run(torquela, 2, 30, Rep('O', 130), {{"CONSIGNATARIO", "'" + longo + "'"}});
    ASSERT_EQ(target.PageCount(), 3) << Dump();
    EXPECT_TRUE(HasAll({// Page 1: 14 items, the observation, the page break's frame (layout 2: F15 at 115).
                        {1, 33, 8, "ITEM 14"}, {1, 34, 8, Rep('O', 120)}, {1, 35, 8, Rep('O', 10)},
                        {1, 38, 130, "5 GRAUS"}, {1, 48, 115, "LC-1"}, {1, 42, 112, Rep('C', 36)},
                        {1, 48, 49, "07:30:00"}, {1, 53, 62, "                   TOLEDO - PR"},
                        // Page 2: items 15 to 30; the closing fill's break puts F15 at 112.
                        {2, 20, 8, "ITEM 15"}, {2, 35, 8, "ITEM 30"}, {2, 48, 112, "LC-1"},
                        // Page 3: filler, the observation, the closing frame: F15 at 112, the consignee at 115.
                        {3, 34, 8, Rep('O', 120)}, {3, 35, 8, Rep('O', 10)}, {3, 38, 77, "          0,000"},
                        {3, 48, 112, "LC-1"}, {3, 42, 115, Rep('C', 36)}, {3, 53, 150, "26"}}));
    EXPECT_EQ(LinesWith(3, kFiller), Range(20, 33));

    // A typed consignee of 10 characters prints whole and stays at 112.
    form.edit_consignatario.Text = "DIGITADO 1";
    // The typed consignee replaces the one from the row. It is printed by a closing frame, where
    // the row's consignee stood at 115, so column 112 shows that typed text doesn't move.
    Run(torquela, 2, 1);
    EXPECT_TRUE(Has(1, 42, 112, "DIGITADO 1")) << Dump();
    form.edit_consignatario.Text = "";
}

TEST_P(OstraviVariant, ZerdolShiftsEveryColumnByFourAndDatesByTheCompanysFlag) {
    const TwoLayoutCertificate zerdol = ZerdolCertificate();
    Run(zerdol, 2, 15);   // layout 2; the company prints no data: today's date
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 18, 12, "ITEM 1"}, {1, 18, 82, "        100,000"}, {1, 31, 12, "ITEM 14"},
                        {1, 34, 34, "5001"}, {1, 49, 66, "                   TOLEDO - PR"}, {1, 49, 105, "07"},
                        {1, 49, 119, "Março"}, {1, 49, 154, "2024"}, {2, 18, 12, "ITEM 15"}}));
    EXPECT_EQ(LinesWith(2, Rep('x', 120), 12), Range(19, 31));
    EXPECT_TRUE(SentContains("FOR REG IN (SELECT /*PRG# 8159*/ LE.ID_LOTE_ENTRADA"));

    // Layout 1: place and date on line 49 at their own columns; the flag 1 gives the issue date.
    imprimeDados = 1;
    Run(zerdol, 1, 17);
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 18, 12, "ITEM 1"}, {1, 33, 12, "ITEM 16"}, {1, 49, 57, "                   TOLEDO - PR"},
                        {1, 49, 96, "14"}, {1, 49, 112, "Dezembro"}, {1, 49, 146, "2026"}, {2, 18, 12, "ITEM 17"}}));
    EXPECT_EQ(LinesWith(2, Rep('x', 120), 12), Range(19, 33));
}

TEST_P(OstraviVariant, ZerdolFixedShippersAndTheUntrimmedMemo) {
    const TwoLayoutCertificate zerdol = ZerdolCertificate();
    // Stays typed through all four cases, so a fixed name on the sheet proves that it beats the
    // typed shipper.
    form.edit_embarcador.Text = "DIGITADO";
    struct Case {
        int produto, empresa;
        int line, column;
        std::string shipper;
    };
    // Only layout 2 with company 2 or 6 gives a fixed name. Company 1 on the same layout prints
    // the typed one, and so does company 2 on layout 1, where the shipper stands one line lower,
    // on 41.
    for (const Case& k : {Case{2, 2, 40, 110, "FRIGORIFICO BRELMOTA S/A"}, Case{2, 6, 40, 110, "IND. COM. ALIM. QUELBRAZA LTDA"},
                          Case{2, 1, 40, 110, "DIGITADO"}, Case{1, 2, 41, 110, "DIGITADO"}}) {
        SCOPED_TRACE(k.shipper + " " + std::to_string(k.produto));
        Run(zerdol, k.produto, 1, "", {{"CODIGO_EMPRESA", std::to_string(k.empresa)}});
        EXPECT_TRUE(Has(1, k.line, k.column, k.shipper)) << Dump();
    }
    form.edit_embarcador.Text = "";
    // Blanks at the end of the memo stay before the joining blank.
    Run(zerdol, 1, 3, "ABC   ", {{"OBSERVACAO_CERTIFICADO", "'DEF'"}});
    EXPECT_TRUE(Has(1, 33, 12, "ABC    DEF")) << Dump();
    Run(zerdol, 1, 3, "   ", {{"OBSERVACAO_CERTIFICADO", "'DEF'"}});
    // A memo of blanks alone counts as empty: neither its blanks nor the joining one come before
    // DEF.
    EXPECT_TRUE(Has(1, 33, 12, "DEF")) << Dump();
}

TEST_P(OstraviVariant, VimolseSetsItsSheetAndDatesLayoutOnesBreakFrames) {
    const TwoLayoutCertificate vimolse = VimolseCertificate();
    // Without products: the message, and the component as the host set it.
    ClearShipment();
    // Uses product 0 and calls the print routine directly. The size must still be 66 lines by 200
    // columns after the abort, so the sheet may be set only once products have been found.
    Shipment(0);
    Itens(CertRows(1));
    EXPECT_THROW(ImprimeCertificadoDuasVias(vimolse, form, target), SilentAbort);
    EXPECT_EQ(rd.TamanhoQteLinhas, 66);
    EXPECT_EQ(rd.TamanhoQteColunas, 200);

    Run(vimolse, 1, 17);   // IMPRIME_DADOS_CERTIFICADO 0
    // After a print the component keeps the sheet's own values: 57 lines, 155 columns, and the
    // spacing and font settings below.
    EXPECT_EQ(rd.TamanhoQteLinhas, 57);
    EXPECT_EQ(rd.TamanhoQteColunas, 155);
    EXPECT_EQ(rd.TamanhoQteLPP, 1);
    EXPECT_EQ(rd.FonteTamanhoPadrao, 4);
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 20, 8, "ITEM 1"}, {1, 35, 8, "ITEM 16"}, {1, 37, 30, "5001"},
                        {1, 40, 106, "FRIGORIFICO VIMOLSE LTDA"}, {1, 44, 36, "ROD: ABC1D23"},
                        // The break frame: today; the closing frame: the issue date (DATA_EMISSAO).
                        {1, 53, 101, "07"}, {1, 53, 115, "Março"}, {1, 53, 150, "2024"},
                        {2, 20, 8, "ITEM 17"}, {2, 53, 101, "14"}, {2, 53, 115, "Dezembro"}, {2, 53, 150, "2026"}}));
    // Place, day, month and year make four texts. More would mean that today's date and the issue
    // date were both printed on the break frame.
    EXPECT_EQ(TextsAt(1, 53).size(), 4u) << "one date per frame";
    EXPECT_EQ(LinesWith(2, Rep('x', 120)), Range(21, 35));
    EXPECT_TRUE(SentContains("FOR REG IN (SELECT /*PRG# 8165*/ LE.ID_LOTE_ENTRADA"));

    // With the flag at 1 the break frame takes the issue date too, so both pages show day 14.
    imprimeDados = 1;
    Run(vimolse, 1, 17);
    EXPECT_TRUE(HasAll({{1, 53, 101, "14"}, {2, 53, 101, "14"}}));

    // Layout 2 shows the issue date on every frame; the typed SIF is not read.
    imprimeDados = 0;
    // The row's origin is NULL in this run, so the sheet falls back on a SIF text. It must read
    // 1234, not the 9999 typed here.
    form.EdtSIF.Text = "9999";
    Run(vimolse, 2, 12, "", {{"ESTABELECIMENTO_ORIGEM", "NULL"}});
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 24, 8, "ITEM 1"}, {1, 34, 8, "ITEM 11"}, {1, 39, 106, "FRIGORIFICO VIMOLSE LTDA"},
                        {1, 43, 49, "SIF - 1234"}, {1, 53, 86, "14"}, {1, 53, 140, "2026"}, {2, 24, 8, "ITEM 12"},
                        {2, 53, 86, "14"}}));
    EXPECT_EQ(LinesWith(2, Rep('x', 120)), Range(25, 34));
    form.EdtSIF.Text = "";
}

// Runs each variant test once per parameter from BothEngines(), named by EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, OstraviVariant, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
