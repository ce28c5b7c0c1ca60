// The Ostravi variants built from the Ostravi descriptor: Cambrovo (one set of lines for both layouts,
// the vehicle plate, today's date) and Quelm (always the edible sheet, today's date, the tagged stamp).
#include "CertificateFixture.h"
#include "printing/certificates/CertificadoOstraviCambrovo.h"
#include "printing/certificates/CertificadoOstraviQuelm.h"

using namespace vornu;
using namespace vornu::printing;
using namespace vornu::certificates;

namespace vornu::test {
namespace {

std::string Rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
const std::string kFiller = Rep('x', 120);

class OstraviVariant : public CertificateTest {
protected:
    void Run(const TwoLayoutCertificate& c, int produto, int items, const std::string& memo = "") {
        ClearShipment();
        Shipment(produto);
        Itens(CertRows(items, {{"SEQUENCIAL_PRODUTO", std::to_string(produto)}}));
        form.Memo1.SetText(memo);
        ImprimeCertificadoDuasVias(c, form, target);
    }
    std::vector<int> LinesWith(int page, const std::string& text) const {
        std::vector<int> out;
        for (const auto& c : target.Calls()) {
            if (c.page == page && c.column == 8 && c.text == text) out.push_back(c.line);
        }
        return out;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i) r.push_back(i);
        return r;
    }
};

TEST_F(OstraviVariant, CambrovoPrintsBothLayoutsOnOneSetOfLines) {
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

TEST_F(OstraviVariant, CambrovoObservationAtTheFootOfItsTwelveLines) {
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

TEST_F(OstraviVariant, QuelmAlwaysPrintsTheEdibleSheetAndTagsItsStamp) {
    const TwoLayoutCertificate quelm = OstraviQuelmCertificate();
    Run(quelm, 2, 5);   // COMESTIVEL 0
    ASSERT_EQ(target.PageCount(), 1);
    EXPECT_TRUE(HasAll({{1, 16, 8, "ITEM 1"}, {1, 16, 80, "        100,000"}, {1, 16, 122, "CX"}, {1, 35, 30, "5001"},
                        {1, 50, 64, "                   TOLEDO - PR"}, {1, 50, 101, "07"}, {1, 50, 115, "Março"},
                        {1, 50, 150, "2024"}}));
    EXPECT_EQ(LinesWith(1, kFiller), Range(21, 33));
    EXPECT_TRUE(SentContains("FOR REG IN (SELECT /*PRG# 8274*/ LE.ID_LOTE_ENTRADA"));
    EXPECT_TRUE(SentContains("   UPDATE /*PRG# 8274*/ VORNU_PCP.LOTE_ENTRADA"));
    EXPECT_EQ(Lots(), (std::vector<std::string>{"C/777", "X/1"}));

    Run(quelm, 2, 19);
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 35, 80, "      1.800,000"}, {2, 16, 8, "ITEM 19"}}));
    EXPECT_EQ(LinesWith(2, kFiller), Range(17, 33));

    // A typed date wins.
    form.edit_data_emissao.Date = DateTime::EncodeDate(2025, 2, 9);
    Run(quelm, 1, 1);
    EXPECT_TRUE(HasAll({{1, 50, 101, "09"}, {1, 50, 115, "Fevereiro"}, {1, 50, 150, "2025"}}));
}

} // namespace
} // namespace vornu::test
