// The GrivaPlume certificate (own item query over key 0, one certificate per invoice, the observation
// block closing each invoice's and each full page's item area) and the Presvoka certificate (the narrow
// sheet, texts without a style, the billing date, three 86-character slices).
#include "InvoiceFixture.h"
#include "dbutil/DbHelpers.h"
#include "platform/core/Format.h"
#include "printing/certificates/CertificadoGrivaPlume.h"
#include "printing/certificates/CertificadoPresvoka.h"

using namespace vornu;
using namespace vornu::printing;
using namespace vornu::certificates;

namespace vornu::test {
namespace {

// Prints two certificates into a recorder and checks texts by page, line and column. The
// GrivaPlume cases load invoices, name the wanted orders under key 0 and print, because that
// certificate queries its own items; the Presvoka cases give the form literal item rows instead.
// Most expectations follow from line arithmetic: how many items, separators and observation lines
// fit in the item area before a page breaks. The form and the database live through a whole test,
// so a second print in the same test has to reset what the first one left.
std::string Rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
// Digits run 1 to 9, then 0, and start over, so Numbered(12) is "123456789012". A character lost
// or printed twice at a line break shifts the rest and fails the comparison, which a repeated
// letter would hide.
std::string Numbered(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += static_cast<char>('0' + i % 10);
    return s;
}

// --- GrivaPlume -----------------------------------------------------------------------------------------

class GrivaPlume : public InvoiceCertificateTest {
protected:
    void Print() { ImprimeCertificadoGrivaPlume(form, target); }
    // Key 0 as the host fills it.
    void Orders(std::initializer_list<int> pedidos) {
        // Call after Invoices, which leaves order 99 under key 0; the delete makes key 0 hold just
        // the given orders.
        session->Execute("DELETE FROM VORNU.CLAUSULA_IN");
        for (int p : pedidos) fx.ClausulaIn(0, p);
    }
    // The texts printed at column 9 on a page's lines 11 to 22, joined.
    std::string Area(int page) const {
        // Descriptions, separator and observation lines share column 9, so this is the item area
        // in reading order. The bar after each text lets a caller split them again, which works as
        // long as no text contains a bar.
        std::string all;
        for (int line = 11; line <= 22; ++line) {
            for (const auto& c : target.Calls()) {
                if (c.page == page && c.line == line && c.column == 9) all += c.text + "|";
            }
        }
        return all;
    }
};

TEST_P(GrivaPlume, WithoutObservationTheItemsEndWithTheSeparatorAndTheServerDate) {
    Invoices(3, 0, "", "");
    Orders({10});
    Print();
    ASSERT_EQ(target.PageCount(), 1);
    // The date comes from the database server, while the fixture's local clock stands at 7 March
    // 2024; the expected day and year are therefore read from the server too.
    const DateTime servidor = dbutil::DataHoraServidor();
    EXPECT_TRUE(HasAll({{1, 11, 9, "COMPOSTO"}, {1, 13, 9, "FAT 3"}, {1, 14, 9, Rep('*', 126)},
                        {1, 24, 22, "5001"}, {1, 24, 97, "     12,00"}, {1, 26, 86, "FRIGORIFICO NORTE"},
                        {1, 27, 86, "CLIENTE UM"}, {1, 28, 86, "FRIGORIFICO NORTE"}, {1, 30, 30, "00:00:00"},
                        {1, 34, 76, FormatDateTime("DD", servidor)},
                        {1, 34, 126, FormatDateTime("YY", servidor)}}));
    EXPECT_TRUE(TextsAt(1, 15).empty());
    EXPECT_TRUE(SentContains("COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA"));
    EXPECT_TRUE(SentContains("SELECT SYSDATE"));

    // A typed date wins, and typed consignee, sender and shipper; blanks count as none.
    ClearInvoices();
    // Loads the same keys again, which is why ClearInvoices has to run first; key 0 must then be
    // filled anew.
    Invoices(3, 0, "", "");
    Orders({10});
    form.edit_data_emissao.Date = DateTime::EncodeDate(2025, 11, 3);
    form.edit_consignatario.Text = "   ";
    form.edit_remetente.Text = "REMETENTE DIGITADO";
    form.edit_embarcador.Text = "EMBARCADOR DIGITADO";
    Print();
    EXPECT_TRUE(HasAll({{1, 27, 86, "CLIENTE UM"}, {1, 26, 86, "REMETENTE DIGITADO"},
                        {1, 28, 86, "EMBARCADOR DIGITADO"}, {1, 34, 76, "03"}, {1, 34, 86, "Novembro"},
                        {1, 34, 126, "25"}}));
}

TEST_P(GrivaPlume, AHundredCharacterObservationClosesTheInvoicesItemArea) {
    const std::string memo = Rep('M', 50);
    const std::string pedido = Rep('P', 49);
    Invoices(3, 0, pedido, "");
    Orders({10});
    form.Memo1.SetText(memo);
    Print();
    ASSERT_EQ(target.PageCount(), 1);
    const std::string obs = "Obs:" + memo + " " + pedido;
    EXPECT_TRUE(HasAll({{1, 13, 9, "FAT 3"}, {1, 14, 9, Rep('*', 126)},
                        {1, 15, 9, obs + Rep('X', 126 - static_cast<int>(obs.size()))}, {1, 16, 9, Rep('X', 126)},
                        {1, 22, 9, Rep('X', 126)}}));
    EXPECT_TRUE(TextsAt(1, 23).empty());
    EXPECT_EQ(CountOf(Rep('*', 126)), 1) << "no separator after a block";
}

TEST_P(GrivaPlume, FourteenItemsTakeTheBlockAtTheFootOfEachPage) {
    Invoices(14, 0, "PEDIDO", "");
    Orders({10});
    Print();
    ASSERT_EQ(target.PageCount(), 2) << Dump();
    EXPECT_TRUE(HasAll({{1, 20, 9, "FAT 10"}, {1, 21, 9, Rep('*', 126)}, {1, 22, 9, "Obs:PEDIDO" + Rep('X', 116)},
                        {1, 23, 124, "CONTINUA..."}, {2, 11, 9, "FAT 11"}, {2, 14, 9, "FAT 14"},
                        {2, 15, 9, Rep('*', 126)}, {2, 16, 9, "Obs:PEDIDO" + Rep('X', 116)}, {2, 22, 9, Rep('X', 126)},
                        {2, 24, 22, "5001"}}));
}

TEST_P(GrivaPlume, TwoInvoicesEachCloseWithTheirOwnBlockAndFrame) {
    Invoices(3, 2, "PRIMEIRO", "SEGUNDO");
    Orders({10, 11});
    Print();
    ASSERT_EQ(target.PageCount(), 2) << Dump();
    // A new invoice starts a new page, but that is not a continuation, so the mark must not
    // appear.
    EXPECT_EQ(CountOf("CONTINUA..."), 0);
    // The second block is built from the first invoice's last row: the order observation it printed.
    EXPECT_TRUE(HasAll({{1, 15, 9, "Obs:PRIMEIRO" + Rep('X', 114)}, {1, 24, 22, "5001"}, {1, 29, 86, "PALMAS - TO"},
                        {1, 30, 86, "L-9"}, {2, 12, 9, "FAT 2"}, {2, 13, 9, Rep('*', 126)},
                        {2, 14, 9, "Obs:PRIMEIRO" + Rep('X', 114)}, {2, 24, 22, "5002"},
                        {2, 29, 86, "BELEM - PA"}}));
}

TEST_P(GrivaPlume, AnObservationLongerThanTheAreaGoesOnToANewPage) {
    // 126 '*' + "Obs:" + 1500 characters: 13 lines, more than the 12 of the area.
    const std::string longo = Numbered(1500);
    // One item line and the 13 block lines make 14, so the first page takes the item and 11 block
    // lines and the rest moves to the second.
    Invoices(1, 0, longo, "");
    Orders({10});
    Print();
    ASSERT_EQ(target.PageCount(), 2) << Dump();
    for (const auto& c : target.Calls()) {
        if (c.column == 9) {
            EXPECT_LE(c.line, 22) << c.text;
        }
    }
    EXPECT_TRUE(Has(1, 23, 124, "CONTINUA..."));
    // Every character printed once, in order; the last line filled up with 'X' and the page after it.
    std::string printed = Area(1) + Area(2);
    std::string joined;
    // Cuts the bars out again: "AB|CD|" becomes "ABCD". Each text ends with a bar, so the search
    // finds one on every pass.
    for (std::size_t i = 0, j = 0; i < printed.size(); i = j + 1) {
        j = printed.find('|', i);
        joined += printed.substr(i, j - i);
    }
    const std::string expected = "COMPOSTO" + Rep('*', 126) + "Obs:" + longo;
    // Has to stop the test here, because the last substr throws when its start lies beyond the end
    // of the string.
    ASSERT_GE(joined.size(), expected.size());
    EXPECT_EQ(joined.substr(0, expected.size()), expected);
    EXPECT_EQ(joined.substr(expected.size()).find_first_not_of('X'), std::string::npos);
}

TEST_P(GrivaPlume, SavronelaIgnoresTheTypedSenderAndAFailingQueryPrintsNothing) {
    Invoices(2, 0, "", "");
    session->Execute("UPDATE VORNU_FIS.EMPRESA SET RAZAO_SOCIAL = 'SAVRONELA' WHERE CODIGO_EMPRESA = 1");
    fx.Empresa({.codigo = 3, .razaoSocial = "NIXOPARD ALIMENTOS S/A"});
    Orders({10});
    form.edit_remetente.Text = "REMETENTE DIGITADO";
    Print();
    EXPECT_TRUE(HasAll({{1, 26, 86, "NIXOPARD ALIMENTOS S/A"}, {1, 28, 86, "FRIGORIFICO NIXOPARD LTDA"}}));

    // Without the load's tables the item query fails before anything is printed.
    target = RecordingTarget();
    session->Execute("DROP TABLE VORNU_VEN.COMPOSICAO_CERTIFICADO");
    EXPECT_ANY_THROW(Print());
    EXPECT_EQ(target.Calls().size(), 0u);
}

// --- Presvoka -------------------------------------------------------------------------------------------

class Presvoka : public CertificateTest {
protected:
    void Print() {
        form.edSerie.Text = "SERIE 1";
        ImprimeCertificadoPresvoka(form, target);
    }
    // Prints a new certificate on the same form with new rows, memo and recorder. Other members,
    // such as the issue date, QuantidadeItens and Q_Pedidos, keep what the test set before, so the
    // order of the cases in a test matters.
    void Again(int items, const std::string& memo, const std::map<std::string, std::string>& values = {}) {
        form.Q_Itens.Close();
        form.DiversosVerificado = false;
        target = RecordingTarget();
        Itens(CertRows(items, values));
        form.Memo1.SetText(memo);
        Print();
    }
};

TEST_P(Presvoka, TenItemsFillThePageAndTheEleventhBreaksBelowTheLastItem) {
    Shipment(1);
    Again(10, "");
    ASSERT_EQ(target.PageCount(), 1);
    EXPECT_EQ(CountOf("CONTINUA..."), 0);
    EXPECT_EQ(CountOf(Rep('*', 90)), 0);
    EXPECT_TRUE(HasAll({{1, 12, 4, "ITEM 1"}, {1, 12, 55, "   100,000"}, {1, 12, 66, "   2,00"}, {1, 12, 78, "CX"},
                        {1, 21, 4, "ITEM 10"}, {1, 24, 12, "5001"}, {1, 24, 45, "SERIE 1"}, {1, 24, 75, "0 GRAUS"},
                        {1, 26, 18, "FRIGORIFICO VALE"}, {1, 26, 56, "CLIENTE A"}, {1, 27, 17, "PRESVOKA - SIF 1234"},
                        {1, 28, 23, "PRESVOKA"}, {1, 28, 56, "FRIGORIFICO VALE"}, {1, 29, 18, "ABC1D23"},
                        {1, 29, 53, "CURITIBA - PR"}, {1, 31, 13, "LC-1"}, {1, 34, 47, "TOLEDO - PR"},
                        {1, 34, 66, "07"}, {1, 34, 71, "Março"}, {1, 34, 89, "24"}}));
    // No seal time, no copies at 0; no page totals.
    EXPECT_TRUE(TextsAt(1, 30).empty());
    EXPECT_TRUE(TextsAt(1, 32).empty());
    for (const auto& c : target.Calls()) {
        // Just the item descriptions and the city carry a style; rfind from position 0 is a
        // "starts with" test.
        const bool styled = (c.line < 24 && c.column == 4 && c.text.rfind("ITEM", 0) == 0) || (c.line == 34 && c.column == 47);
        EXPECT_EQ(c.style.has_value(), styled) << c.line << ":" << c.column << " " << c.text;
    }

    Again(11, "");
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 22, 4, "CONTINUA..."}, {2, 12, 4, "ITEM 11"}, {2, 13, 3, Rep('*', 90)}}));

    // The ten items already fill the page, so the memo alone forces a second one and starts on its
    // first item line, without a separator.
    Again(10, "OBSERVA");
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_TRUE(HasAll({{1, 22, 4, "CONTINUA..."}, {2, 12, 4, "OBSERVA"}}));
    EXPECT_EQ(CountOf(Rep('*', 90)), 0);
}

TEST_P(Presvoka, SlicesDescriptionsAndConsigneeCheck) {
    Shipment(1);
    const std::string t = Numbered(174);
    struct Case {
        int length;
        int lines;
    };
    // 173 characters print on three lines: character 173 is not lost.
    for (const Case& c : {Case{1, 0}, Case{86, 1}, Case{172, 2}, Case{173, 3}, Case{174, 3}}) {
        Again(2, t.substr(0, static_cast<std::size_t>(c.length)));
        SCOPED_TRACE(c.length);
        EXPECT_TRUE(Has(1, 14, 3, Rep('*', 90)));
        std::string joined;
        for (int i = 0; i < c.lines; ++i) {
            ASSERT_EQ(TextsAt(1, 15 + i).size(), 1u) << Dump();
            joined += TextsAt(1, 15 + i)[0];
        }
        EXPECT_TRUE(TextsAt(1, 15 + c.lines).empty());
        // At length 1 nothing is printed, so there is no joined text to compare.
        if (c.lines > 0) {
            EXPECT_EQ(joined, t.substr(0, static_cast<std::size_t>(c.length)));
        }
    }
    // The order observation joins the memo as typed with one blank; only the whole is trimmed.
    form.Q_Pedidos.Close();
    form.Q_Pedidos.SQL.SetText("SELECT 10 SEQUENCIAL_PEDIDO, 'DO PEDIDO' OBSERVACAO_CERTIFICADO FROM DUAL");
    form.Q_Pedidos.Open();
    Again(1, "  MEMO  ", {{"DESCRICAO", "'" + Rep('D', 60) + "'"}});
    // The memo's two trailing blanks and the joining one give three in the middle, while its
    // leading blanks go. The description of 60 characters is cut to 50.
    EXPECT_TRUE(HasAll({{1, 12, 4, Rep('D', 50)}, {1, 14, 4, "MEMO   DO PEDIDO"}}));

    // Several consignees: "DIVERSOS" in both places.
    form.QuantidadeItens = 2;
    Again(2, "", {{"CONSIGNATARIO", "'OUTRO'"}});
    EXPECT_TRUE(HasAll({{1, 26, 56, "DIVERSOS"}, {1, 29, 53, "DIVERSOS"}}));
}

TEST_P(Presvoka, TheIssueDateFallsBackToTheBillingDateThenToday) {
    Shipment(1);
    fx.ParametrosFaturamento({.codigoEmpresa = 1, .dataFaturamento = DateTime::EncodeDate(2025, 6, 15)});
    Again(1, "");
    // The billing date of company 1 wins over the local clock, which would give 07 and 24.
    EXPECT_TRUE(HasAll({{1, 34, 66, "15"}, {1, 34, 71, "Junho"}, {1, 34, 89, "25"}}));
    EXPECT_TRUE(SentContains("data_faturamento(:CODIGO_EMPRESA)"));

    Again(1, "", {{"CODIGO_EMPRESA", "2"}});   // no billing row: today
    EXPECT_TRUE(HasAll({{1, 34, 66, "07"}, {1, 34, 89, "24"}}));

    form.edit_data_emissao.Date = DateTime::EncodeDate(2026, 1, 2);
    // The calls above already sent the billing date query; without clearing the log the last check
    // would find theirs.
    session->Log().Clear();
    Again(1, "");
    EXPECT_TRUE(HasAll({{1, 34, 66, "02"}, {1, 34, 71, "Janeiro"}, {1, 34, 89, "26"}}));
    EXPECT_FALSE(SentContains("data_faturamento"));
}

TEST_P(Presvoka, TheExportSetsTheNarrowSheetOnTheFirstComponent) {
    Shipment(1);
    Itens(CertRows(1));
    TF_CertificadoInspecao* variavel = &form;
    ImpressaoCertificadoSanitarioPresvoka(variavel);
    // SetUp opened the component with 66 lines and 200 columns, so 44 and 94 can only come from
    // the export.
    EXPECT_EQ(rd.TamanhoQteLinhas, 44);
    EXPECT_EQ(rd.TamanhoQteColunas, 94);
    EXPECT_EQ(static_cast<int>(rd.FonteTamanhoPadrao), 1);
    // The export prints on the form's component, so the texts are read from its call log and not
    // from the recorder.
    EXPECT_EQ(At(12, 4), std::optional<std::string>("ITEM 1"));
    EXPECT_EQ(StyleAt(12, 4), std::optional<int>(64));
    EXPECT_EQ(StyleAt(12, 55), std::nullopt);
    EXPECT_EQ(At(34, 89), std::optional<std::string>("24"));
}

// GetParam picks the database in the fixture, so every test of the suite runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, GrivaPlume, vornu::test::BothEngines(), vornu::test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, Presvoka, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
