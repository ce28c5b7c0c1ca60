// The Dantex, Dantex_Ulno, Lumacorte and Vultimera guides: the memo joined with the certificate
// observation for the call and given back after it (also after an error), the component settings, the
// item area, the block, and each layout's own rules.
#include "Rdprint2Fixture.h"

#include "printing/guides/GuiasRDprint2.h"

#include <functional>

namespace vornu::test {
namespace {

using printing::TF_CertificadoInspecao;
using Routine = void (*)(TF_CertificadoInspecao*&);

// What one guide is expected to print and where, so that the shared tests can run the same checks
// over the four layouts. Lines and columns are page positions as At takes them.
struct Layout {
    const char* name;
    Routine routine;
    int linhaInicial;
    int linhas;
    int lpp;                 // RDprint2's line spacing after the call
    int paginaLinhas;        // RDprint2's page length after the call
    int descricao;           // column of the item description
    const char* segunda;     // the second item's second numeric text (quantity or volumes)
    int segundaColuna;
    int separador;           // column of the asterisks
    // Length of the separator, compared as a whole text and not only by its start.
    std::size_t asteriscos;
    int obs;                 // column of "OBS:"
    int linhaObs;            // column of the observation line
    int blocoLinha, notasColuna;
    int diaLinha, diaColuna; // the day of the issue date
    const char* devolvido;   // the memo after the call, found as "  NOTA INTERNA  "
    const char* faltante;    // an item column whose absence ends the call
};

// The single-layout tests take their row by index, 0 for Dantex up to 3 for Vultimera, so a new
// layout belongs at the end. Dantex and Lumacorte give the memo back with its outer blanks, the
// other two trimmed.
const Layout kLayouts[] = {
    {"Dantex", guides::ImpressaoGuiaTransitoDantex, 15, 10, 0, 66, 6, "     2,00", 90, 6, 74, 6, 12, 25, 22, 35, 91,
     "  NOTA INTERNA  ", "NATUREZA_VOLUME"},
    {"Dantex_Ulno", guides::ImpressaoGuiaTransitoDantexUlno, 15, 14, 0, 66, 4, "     2,00", 85, 4, 74, 4, 10, 30, 23,
     40, 75, "NOTA INTERNA", "NATUREZA_VOLUME"},
    {"Lumacorte", guides::ImpressaoGuiaTransitoLumacorte, 14, 10, 0, 66, 6, "     2,00", 90, 6, 74, 6, 12, 24, 25, 35,
     88, "  NOTA INTERNA  ", "NATUREZA_VOLUME"},
    {"Vultimera", guides::ImpressaoGuiaTransitoVultimera, 19, 19, 1, 68, 4, "     4,00", 95, 2, 78, 4, 8, 39, 19, 54,
     97, "NOTA INTERNA", "EMBALAGEM"},
};

// Runs the four guides over item rows made by the base fixture; the tests that loop over the
// layouts call Reset before each one.
class ObservacaoCertificado : public Rdprint2Test {
protected:
    // The routine takes the pointer by reference, hence the local variable.
    void Run(const Layout& l) {
        TF_CertificadoInspecao* variable = &form;
        l.routine(variable);
    }
    // Gives the next guide a fresh report, an empty memo and cleared DIVERSOS flags. Typed dates,
    // names and check boxes are left alone, so a value set before Reset still applies after it.
    void Reset() {
        rd.Abrir();
        form.Memo1.SetText("");
        form.Diversos = form.DiversosVerificado = false;
    }
};

TEST_P(ObservacaoCertificado, EachLayoutSetsItsComponentPrintsItsItemsSeparatorAndBlock) {
    // The billing date is set to the 14th, the day of the rows' invoice date too, so one expected
    // day serves the layouts that print either of them.
    fx.ParametrosFaturamento({.codigoEmpresa = 1, .dataFaturamento = DateTime::EncodeDate(2026, 12, 14)});
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        Reset();
        Items(2);
        Run(l);
        EXPECT_EQ(rd.FonteTamanhoPadrao, 3);
        EXPECT_EQ(rd.TamanhoQteLPP, l.lpp);
        EXPECT_EQ(rd.TamanhoQteLinhas, l.paginaLinhas);
        EXPECT_EQ(Pages(), 1);
        EXPECT_EQ(Refused(), 0);
        EXPECT_EQ(At(1, l.linhaInicial, l.descricao), "ITEM 1");
        EXPECT_EQ(At(1, l.linhaInicial + 1, l.descricao), "ITEM 2");
        EXPECT_EQ(At(1, l.linhaInicial + 1, l.segundaColuna), l.segunda);
        // The separator directly follows the last item, here two lines below the start of the
        // area.
        EXPECT_EQ(At(1, l.linhaInicial + 2, l.separador), std::string(l.asteriscos, '*'));
        EXPECT_EQ(Count(1, l.obs, "OBS:"), 0) << "no memo and no certificate observation: no OBS line";
        EXPECT_EQ(At(1, l.blocoLinha, l.notasColuna), "5001");
        EXPECT_EQ(At(1, l.diaLinha, l.diaColuna), "14") << "the invoice's or the billing date's day";
        EXPECT_EQ(form.Memo1.Text(), "");
    }
}

// One item and the separator take the first two lines, so the joined observation starts on the
// third. The certificate's text must reach the page but not stay in the memo, or each further
// print would add it again.
TEST_P(ObservacaoCertificado, TheCertificateObservationIsJoinedForTheCallAndGoneAfterIt) {
    fx.ParametrosFaturamento({.codigoEmpresa = 1, .dataFaturamento = DateTime::EncodeDate(2026, 12, 14)});
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        Reset();
        form.Memo1.SetText("  NOTA INTERNA  ");
        Items(1, {{"OBSERVACAO_CERTIFICADO", "'CERTIFICADO DO PEDIDO'"}});
        Run(l);
        EXPECT_EQ(At(1, l.linhaInicial + 2, l.obs), "OBS:");
        const auto line = At(1, l.linhaInicial + 2, l.linhaObs);
        // Stops here when nothing was printed, as the checks below dereference the value.
        ASSERT_TRUE(line.has_value());
        // Justified or cut, the line holds the memo's words, then the certificate observation's.
        EXPECT_LT(line->find("NOTA"), line->find("CERTIFICADO")) << *line;
        // find returns npos, the largest value, for a missing word, so the order check alone would
        // pass without CERTIFICADO. Finding PEDIDO, the last word, shows that the joined text is
        // there up to its end.
        EXPECT_NE(line->find("PEDIDO"), std::string::npos) << *line;
        EXPECT_EQ(form.Memo1.Text(), l.devolvido);
        // A second print finds the memo as the host left it: the certificate observation once.
        Reset();
        // Reset has emptied the memo, so the text that the first call gave back is put in again;
        // the item query is still the one opened above.
        form.Memo1.SetText(l.devolvido);
        Run(l);
        int certificado = 0;
        for (const std::string& t : OnPage(1)) certificado += t.find("CERTIFICADO") != std::string::npos;
        EXPECT_EQ(certificado, 1);
    }
}

TEST_P(ObservacaoCertificado, AMissingItemColumnEndsTheCallWithTheMemoGivenBackInEveryLayout) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        Reset();
        form.Memo1.SetText("  NOTA INTERNA  ");
        // The "-" leaves the column out of the query, so the guide fails when it reads the field,
        // after the memo has been joined.
        Items(2, {{"OBSERVACAO_CERTIFICADO", "'CERTIFICADO'"}, {l.faltante, "-"}});
        EXPECT_ANY_THROW(Run(l));
        // The error reaches the caller, and the memo is given back in the same form as after a
        // normal print.
        EXPECT_EQ(form.Memo1.Text(), l.devolvido);
    }
}

// Without items no separator is printed, and the observation moves up to the first line of the
// area.
TEST_P(ObservacaoCertificado, AnEmptyItemQueryPrintsTheObservationAndOneBlock) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        Reset();
        form.Memo1.SetText("SEM ITENS");
        Items(0);
        Run(l);
        EXPECT_EQ(Pages(), 1);
        EXPECT_EQ(Count(1, l.descricao, "ITEM"), 0);
        EXPECT_EQ(Count(1, l.separador, "***"), 0) << "no separator on the area's first line";
        EXPECT_EQ(At(1, l.linhaInicial, l.obs), "OBS:");
        // An empty text and not an absent one: the block is printed, with nothing in the invoice
        // field.
        EXPECT_EQ(At(1, l.blocoLinha, l.notasColuna), "") << "the block of the empty row";
        EXPECT_EQ(Refused(), 0);
    }
}

TEST_P(ObservacaoCertificado, AMemoOverflowingThePageGoesOnUnderANewObsOnTheNextPage) {
    std::string memo;
    for (int i = 0; i < 6; ++i) memo += "LINHA " + std::to_string(i) + " DA OBSERVACAO\n";
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        Reset();
        form.Memo1.SetText(memo);
        Items(l.linhas - 3);   // the separator and two memo lines fit; four go on
        Run(l);
        ASSERT_EQ(Pages(), 2);
        EXPECT_EQ(Count(1, l.obs, "OBS:"), 1);
        EXPECT_EQ(At(2, l.linhaInicial, l.obs), "OBS:");
        // Memo lines are printed with one blank in front, which is part of the text searched for.
        EXPECT_EQ(Count(2, l.linhaObs, " LINHA"), 4);
        EXPECT_EQ(At(2, l.blocoLinha, l.notasColuna), "5001");
    }
}

TEST_P(ObservacaoCertificado, DantexUlnoMovesInvoicesAndSeriesOnAPageClosedDuringTheObservation) {
    const Layout& l = kLayouts[1];
    form.edSerie.Text = "1";
    form.Memo1.SetText("UM\nDOIS\nTRES");
    // Thirteen items and the separator use up the fourteen lines, so the whole memo goes to page
    // 2. The page closed on the way has the invoices at column 27 and the series at 50; the final
    // page has them at 23 and 53.
    Items(13);
    Run(l);
    ASSERT_EQ(Pages(), 2);
    EXPECT_EQ(At(1, 30, 27), "5001");
    EXPECT_EQ(At(1, 30, 50), "1");
    EXPECT_FALSE(At(1, 30, 23).has_value());
    EXPECT_EQ(At(2, 30, 23), "5001");
    EXPECT_EQ(At(2, 30, 53), "1");
}

// The typed date wins, then the billing date of the item's company, then today, which is a 7th in
// 2024 in these tests. The first case keeps company 1, whose billing date is the 20th, to show
// that the typed one goes first.
TEST_P(ObservacaoCertificado, VultimeraIssueDateTypedBilledOrToday) {
    const Layout& l = kLayouts[3];
    fx.ParametrosFaturamento({.codigoEmpresa = 1, .dataFaturamento = DateTime::EncodeDate(2026, 11, 20)})
        .ParametrosFaturamento({.codigoEmpresa = 2});
    struct Case {
        const char* what;
        DateTime typed;
        // Put into the item query as SQL, so a text value carries its own quotes and NULL gives a
        // real null. "'1; X'" is a company code that makes the billing date function fail, and the
        // guide then falls back to today.
        const char* empresa;
        const char* day;
        const char* year;
    } cases[] = {
        {"typed date", DateTime::EncodeDate(2025, 1, 5), "1", "05", "2025"},
        {"billing date", DateTime(), "1", "20", "2026"},
        {"null billing date", DateTime(), "2", "07", "2024"},
        {"failing function", DateTime(), "'1; X'", "07", "2024"},
        {"no company", DateTime(), "NULL", "07", "2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        form.edit_data_emissao.Date = c.typed;
        Items(1, {{"CODIGO_EMPRESA", c.empresa}});
        Run(l);
        EXPECT_EQ(At(1, 54, 97), c.day);
        EXPECT_EQ(At(1, 54, 127), c.year);
    }
}

// The billing date only decides whether the invoice date is used: the page shows the 14th, neither
// the billing date's 20th nor the typed 5th. Company 2 has no billing date, so today is printed.
TEST_P(ObservacaoCertificado, LumacortePrintsTheInvoiceDateOnlyWhenTheCompanyHasABillingDate) {
    const Layout& l = kLayouts[2];
    fx.ParametrosFaturamento({.codigoEmpresa = 1, .dataFaturamento = DateTime::EncodeDate(2026, 11, 20)});
    form.edit_data_emissao.Date = DateTime::EncodeDate(2025, 1, 5);   // not read by this layout
    Items(1);
    Run(l);
    EXPECT_EQ(At(1, 35, 88), "14");
    EXPECT_EQ(At(1, 35, 126), "26");
    Reset();
    Items(1, {{"CODIGO_EMPRESA", "2"}});
    Run(l);
    EXPECT_EQ(At(1, 35, 88), "07");
    EXPECT_EQ(At(1, 35, 126), "24");
}

TEST_P(ObservacaoCertificado, VultimeraPrintsDiversosByTheFormsFlagAndClearsItForTheNextGuide) {
    const Layout& l = kLayouts[3];
    // The form holds the first row's client and destination as the references; the second row
    // differs in both, which makes the guide print DIVERSOS.
    form.QuantidadeItens = 2;
    form.ConsignatarioReferencia = "CLIENTE A";
    form.DestinoReferencia = "CURITIBA - PR";
    Itens(Row(1) + " UNION ALL " + Row(2, {{"CONSIGNATARIO", "'CLIENTE B'"}, {"DESTINO", "'LONDRINA - PR'"}}));
    Run(l);
    EXPECT_EQ(At(1, 44, 88), "DIVERSOS");
    EXPECT_EQ(At(1, 48, 84), "DIVERSOS");
    // Checked before Reset, which clears the same flags, so it is the guide itself that has to
    // clear them.
    EXPECT_FALSE(form.Diversos);
    EXPECT_FALSE(form.DiversosVerificado);
    // The seal line only with a seal number.
    EXPECT_EQ(At(1, 50, 84), "LC-1 / S.I.F 1234");
    Reset();
    Items(1, {{"NUMERO_LACRE", "NULL"}});
    Run(l);
    EXPECT_FALSE(At(1, 50, 84).has_value());
    EXPECT_EQ(At(1, 44, 88), "CLIENTE A");
}

// The box turns the typed alternatives on, but each counts only if filled: the sender is replaced,
// while the empty brand keeps the layout's fixed text. NixoPard treats an empty shipper the other
// way and prints it empty.
TEST_P(ObservacaoCertificado, LumacorteTypedAlternativesCountOnlyWhenTheyHoldText) {
    const Layout& l = kLayouts[2];
    form.CheckBox2.Checked = true;
    form.edtRemetente.Text = "REMETENTE DIGITADO";
    form.edtMarca.Text = "";
    form.edVias.SetText("3");
    Items(1);
    Run(l);
    EXPECT_EQ(At(1, 27, 90), "REMETENTE DIGITADO");
    EXPECT_EQ(At(1, 28, 25), "LUMACORTE - S.I.F.: 5317");
    EXPECT_EQ(At(1, 29, 90), "FRIGORIFICO EMBARCADOR");
    // No padding to two digits here, unlike NixoPard, which prints 2 as "02".
    EXPECT_EQ(At(1, 32, 80), "3") << "the copies as typed";
}

TEST_P(ObservacaoCertificado, DantexPrefixesTheCompanysSifAndCutsTheLoadingPoint) {
    const Layout& l = kLayouts[0];
    form.edit_remetente.Text = "  ";
    form.edit_embarcador.Text = "EMBARCADOR DIGITADO";
    Items(1, {{"PONTO_EMBARQUE", "'UM PONTO DE EMBARQUE MUITO LONGO'"}});
    Run(l);
    EXPECT_EQ(At(1, 27, 90), "4321 - FRIGORIFICO VALE") << "blanks typed count as no sender";
    EXPECT_EQ(At(1, 28, 25), "VALE - S.I.F.: 4321");
    EXPECT_EQ(At(1, 29, 90), "4321 - EMBARCADOR DIGITADO");
    // The text is cut after 21 characters, the last of them the blank before MUITO.
    EXPECT_EQ(At(1, 35, 54), "UM PONTO DE EMBARQUE ");
    // The seal line keeps 1234, while the sender, origin and shipper lines carry the company's
    // 4321.
    EXPECT_EQ(At(1, 31, 90), "LC-1 / S.I.F 1234");
}

INSTANTIATE_TEST_SUITE_P(Engines, ObservacaoCertificado, vornu::test::BothEngines(), vornu::test::EngineName);

} // namespace
} // namespace vornu::test
