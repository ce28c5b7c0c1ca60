// vornu-host print as a user runs it: on a demo folder, against the real add-on (composing, rulers,
// refusals) and against a stand-in add-on that exports print routines under real names (a print that is
// kept, one that fails, one that is cancelled, the stand-alone form).
#include "PrintProgram.h"

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vornu::test::print;

TEST_F(PrintProgram, ShowFormComposesTheDemoLoadAndKeepsNothing) {
    const HostResult r = Print({"ex_impressao_guia_transito_ostravi", "--orders", "2,3", "--show-form", "--set",
                                "Memo1=UM\\nDOIS", "--document", "31"},
                               false);
    ASSERT_EQ(r.status, 0) << r.err;
    // Orders 2 and 3 carry invoices 5002 and 5003, so the form shows a range of numbers and the
    // collective consignee DIVERSOS. Order 1 alone, further down, shows its own client and 3 items
    // instead of 25.
    for (const char* part : {"TF_CertificadoInspecao\n", "QuantidadeItens = 25", "NumeroDocumento = 31",
                             "ConsignatarioReferencia = \"DIVERSOS\"", "5002 a 5003", "DBGrid2 = 2 row(s) selected",
                             "Memo1 = 2 line(s) at width 72", "| DOIS", "Q_SIF", "4321",
                             "FRIGORIFICO VALE DO CEDRO LTDA"}) {
        EXPECT_TRUE(Has(r.out, part)) << part << "\n" << r.out;
    }
    // The line breaks on both sides tie the match to a whole row of the result, so a count of 10
    // or 20 cannot pass for 0. The other count checks in these tests rely on the same trick.
    EXPECT_TRUE(Has(Sql("SELECT COUNT(*) N FROM VORNU.CLAUSULA_IN"), "\n0\n"));
    // One order: its own client and invoice, no "DIVERSOS".
    const HostResult one = Print({"ex_impressao_guia_transito_ostravi", "--orders", "1", "--show-form"}, false);
    EXPECT_TRUE(Has(one.out, "QuantidadeItens = 3")) << one.out;
    EXPECT_TRUE(Has(one.out, "ConsignatarioReferencia = \"SUPERMERCADOS BOM PRECO LTDA\"")) << one.out;
}

TEST_F(PrintProgram, RulerGoesToTheTerminalAPdfAndARawFile) {
    const HostResult text = Host({"print", "--ruler"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(text.out.starts_with("1234567890123")) << text.out;
    // Two consecutive rows are matched together, so the line numbers must follow each other with
    // nothing printed between or beside them.
    EXPECT_TRUE(Has(text.out, "\n003\n004\n")) << text.out;
    const std::string pdf = dir + "/ruler.pdf";
    // Naming an export gives the ruler that form's page. This one is listed as RDprint2, 50 x 140,
    // which is where the 049 looked for below comes from.
    ASSERT_EQ(Host({"print", "ex_impressao_guia_transito_nixopard", "--ruler", "--pdf", pdf}).status, 0);
    // A PDF begins with the signature %PDF. That only proves the kind of file, so the text itself
    // is extracted and checked next.
    EXPECT_TRUE(Slurp(pdf).starts_with("%PDF"));
    std::string fromPdf;
    // The closing dash sends pdftotext's text to standard output, where the pipe reads it, and
    // -layout keeps the rows as they stand on the page. The test needs that tool installed: if it
    // cannot run, fromPdf stays empty and the check for 049 fails instead of being skipped.
    if (FILE* p = popen(("pdftotext -layout " + Quote(pdf) + " - 2>/dev/null").c_str(), "r")) {
        // fread returns how many bytes it read and append takes exactly that many, so the buffer
        // needs no terminating null. A count of 0 at the end of the output stops the loop.
        std::array<char, 4096> b{};
        while (std::size_t n = std::fread(b.data(), 1, b.size(), p)) fromPdf.append(b.data(), n);
        pclose(p);
    }
    EXPECT_TRUE(Has(fromPdf, "049")) << fromPdf;   // RDprint2's 50 lines: the last numbered line
    const std::string raw = dir + "/ruler.raw";
    ASSERT_EQ(Host({"print", "--ruler", "--raw", raw}).status, 0);
    const std::string bytes = Slurp(raw);
    EXPECT_TRUE(bytes.starts_with("1234567890")) << bytes.substr(0, 20);
    // Raw rows end in carriage return and line feed, while the terminal text above has bare line
    // feeds.
    EXPECT_TRUE(Has(bytes, "003\r\n"));
    // The last byte is a form feed, which makes a printer fed with raw bytes eject the page.
    EXPECT_EQ(bytes.back(), '\f');
}

// A stamp is the document number and type written to the rows of LOTE_ENTRADA. Each test that
// counts stamps uses document numbers of its own (4711, 5000, 6000, 8100), so a count can only
// come from the print it is about.
TEST_F(PrintProgram, APrintKeepsItsStampsOnceItsOutputIsWritten) {
    const std::string out = dir + "/guia.txt";
    // AdrockRadioGroup1 goes with the document type read back at the end: 0 gives G here, while
    // the certificate test sets 2 and finds C. The date is day first, so 07/03 is 7 March and the
    // page says Março. Read month first, it would be July.
    const HostResult r = Print({"ex_ImpressaoGuiaTransitoTesVand", "--orders", "2,3", "--document", "4711", "--set",
                                "AdrockRadioGroup1=0", "--today", "07/03/2024", "--out", out});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = Slurp(out);
    EXPECT_TRUE(Has(text, "    CONTRA FILE BOVINO CONGELADO")) << text;
    EXPECT_TRUE(Has(text, "Março")) << text;   // the frame's date is --today's
    // A text the component refuses is reported on the error output with its page, line and column,
    // but does not fail the print: the status checked above is still 0 and the stamps are kept.
    EXPECT_TRUE(Has(r.err, "page 1: Erro #09 - (POSIÇÃO INVÁLIDA) Linha 40, Coluna 999")) << r.err;
    // Only the lots of the company's own plant (1234) carry the guide.
    EXPECT_TRUE(Has(Stamped(4711), "\n25\n")) << Stamped(4711);
    // This query has no order filter, so the 7 covers the whole table: all lots of plant 4321 that
    // carry no document after the print.
    EXPECT_TRUE(Has(Sql("SELECT COUNT(*) N FROM VORNU_PCP.LOTE_ENTRADA WHERE CODIGO_SIF = '4321' AND NUMERO_DOCUMENTO IS NULL"),
                    "\n7\n"));
    EXPECT_TRUE(Has(Sql("SELECT DISTINCT TIPO_DOCUMENTO FROM VORNU_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO = 4711"), "\nG\n"));
    // The same print to the folder printer: one job.
    ASSERT_EQ(Print({"ex_ImpressaoGuiaTransitoTesVand", "--orders", "1", "--document", "4712", "--printer", "teste"}).status, 0);
    // A default-constructed directory_iterator is the end, so the distance is the number of
    // entries in the folder. The earlier print went to a file and must have left nothing here, or
    // this would be 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(printers), fs::directory_iterator()), 1);
}

TEST_F(PrintProgram, AFailedOrCancelledExportLeavesNoFileNoJobAndNoStamp) {
    const std::string out = dir + "/falha.txt";
    const HostResult failed = Print({"ex_impressao_guia_transito_nixopard", "--orders", "2,3", "--document", "5000", "--out", out});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(Has(failed.err, "ORA-20001: falha no meio da impressao")) << failed.err;
    EXPECT_TRUE(NoFilesBeside(out));
    EXPECT_TRUE(Has(Stamped(5000), "\n0\n"));
    EXPECT_TRUE(Has(Sql("SELECT COUNT(*) N FROM VORNU.CLAUSULA_IN"), "\n0\n"));

    const HostResult toPrinter = Print({"ex_impressao_guia_transito_nixopard", "--orders", "2", "--printer", "teste"});
    EXPECT_EQ(toPrinter.status, 1);
    // The export fails after printing has begun, so a job handed to the printer folder page by
    // page would leave something here.
    EXPECT_EQ(std::distance(fs::directory_iterator(printers), fs::directory_iterator()), 0);

    // Order 4 holds no product: the add-on's box, answered OK, and a cancelled print.
    const HostResult cancelled = Print({"ex_ImpressaoGuiaTransitoTesVand", "--orders", "4", "--out", out});
    // Status 3 means cancelled and 1 means failed, so a caller can tell an order with nothing to
    // print from an error. The message box does not block the run: the host answers it and writes
    // its text and the answer to the error output.
    EXPECT_EQ(cancelled.status, 3);
    EXPECT_TRUE(Has(cancelled.err, "Não há produtos para imprimir! (answered OK)")) << cancelled.err;
    EXPECT_TRUE(NoFilesBeside(out));
}

TEST_F(PrintProgram, BadInputIsRefusedBeforeTheExportRuns) {
    const std::string out = dir + "/recusa.txt";
    // Each message is a piece of the expected error text. An unknown export and one that the host
    // knows but the loaded library lacks get different messages. The dates and the time have the
    // right shape but impossible values, such as 31 February or 25:00. A selection must lie within
    // the loaded orders, so --select 2 is refused when --orders is 1. The stand-alone option is
    // refused for a regular form.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"ex_nao_existe", "--orders", "1"}, "unknown print export ex_nao_existe"},
        {{"ex_impressao_guia_transito_ostravi", "--orders", "1"}, "does not export ex_impressao_guia_transito_ostravi"},
        {{"ex_ImpressaoGuiaTransitoTesVand", "--orders", "1", "--set", "Inexistente=1"}, "has no member Inexistente"},
        {{"ex_ImpressaoGuiaTransitoTesVand", "--orders", "1", "--set", "edVias=abc"}, "member edVias needs a number"},
        {{"ex_ImpressaoGuiaTransitoTesVand", "--orders", "1", "--set", "edit_data_emissao=31/02/2024"}, "needs a date"},
        {{"ex_ImpressaoGuiaTransitoTesVand", "--orders", "1", "--set", "AdrockDateTimeEdit3=25:00"}, "needs a time"},
        {{"ex_ImpressaoGuiaTransitoTesVand", "--orders", "1", "--today", "32/13/2024"}, "option --today needs a date"},
        {{"ex_ImpressaoGuiaTransitoTesVand", "--orders", "1,x"}, "option --orders needs a whole number"},
        {{"ex_ImpressaoGuiaTransitoTesVand", "--orders", "99"}, "order 99 does not exist"},
        {{"ex_ImpressaoGuiaTransitoTesVand", "--orders", "1", "--select", "2"}, "--select names order 2"},
        {{"ex_ImpressaoGuiaTransitoTesVand", "--orders", "1", "--printer", "nenhuma"}, "printer 'nenhuma' not found"},
        {{"ex_ImpressaoGuiaTransitoTesVand", "--orders", "1", "--out", dir + "/falta/x.txt"}, "cannot write"},
        {{"ex_ImpressaoGuiaTransitoTesVand", "--avulso", "--item", "A;1;1;CX"}, "takes the regular form"},
        {{"ex_impressao_guia_transito_avulso_grivaplume", "--avulso", "--item", "A;um;1;CX"}, "'um' is not a number"},
    };
    // All cases except the unwritable path also ask for document 6000, so one count after the loop
    // shows whether any of them stamped a lot. The exception is recognised by its message text, so
    // rewording that message in the table also changes which arguments the case runs with.
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        if (c.message != "cannot write") {
            args.push_back("--document");
            args.push_back("6000");
        }
        const HostResult r = Print(args);
        EXPECT_EQ(r.status, 1) << c.message << "\n" << r.err;
        EXPECT_TRUE(Has(r.err, c.message)) << c.message << "\n" << r.err;
        // Without --out or --printer the pages go to standard output, so an empty one shows that
        // nothing was printed before the refusal.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_TRUE(Has(Stamped(6000), "\n0\n"));
    EXPECT_TRUE(NoFilesBeside(out));
    EXPECT_EQ(std::distance(fs::directory_iterator(printers), fs::directory_iterator()), 0);
}

TEST_F(PrintProgram, StandAloneFormTakesTypedLinesThatLastOnlyForThePrint) {
    // An item is text, two numbers and a packing, separated by semicolons. When a comma is present
    // it is the decimal sign and dots group thousands, so 1.250,5 becomes 1250,5. Without a comma
    // the dot is the decimal sign, so 30.5 becomes 30,5. Both forms must keep working.
    const HostResult r = Print({"ex_impressao_guia_transito_avulso_grivaplume", "--avulso", "--item",
                                "CARNE BOVINA;1.250,5;10;CAIXA", "--item", "MIUDOS;30.5;2;CAIXA", "--set",
                                "Edit2=CLIENTE TIPADO"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "    CARNE BOVINA / 1250,5 / CAIXA")) << r.out;
    EXPECT_TRUE(Has(r.out, "    MIUDOS / 30,5 / CAIXA")) << r.out;
    // Only the name was set through Edit2; the town and state reach the line without being typed.
    EXPECT_TRUE(Has(r.out, "    CLIENTE TIPADO - TOLEDO - PR")) << r.out;
    EXPECT_TRUE(Has(Sql("SELECT COUNT(*) N FROM VORNU_VEN.TEMP_CERTIFICADO_AVULSA"), "\n0\n"));
}

TEST_F(PrintProgram, ListNamesThePrintExportsTheAddonHas) {
    const HostResult standIn = Print({"--list"});
    ASSERT_EQ(standIn.status, 0) << standIn.err;
    for (const char* name : {"ex_ImpressaoGuiaTransitoTesVand", "ex_impressao_guia_transito_nixopard",
                             "ex_impressao_guia_transito_avulso_grivaplume"}) {
        EXPECT_TRUE(Has(standIn.out, name)) << standIn.out;
    }
    // A row gives the export, two spaces, then the form class, the component and the page as lines
    // x columns. The sweep tests parse this row to find the exports and their page lengths, so a
    // change of format has to be made there too.
    EXPECT_TRUE(Has(standIn.out, "ex_impressao_guia_transito_nixopard  (TF_CertificadoInspecao, RDprint2, 50 x 140)"));
    EXPECT_FALSE(Has(standIn.out, "ex_impressao_guia_transito_ostravi"));
}

// The add-on's own transit guides, as a clerk prints them from the demo load.
TEST_F(PrintProgram, TheAddonsGuidesPrintFromTheDemoLoad) {
    const std::string pdf = dir + "/ostravi.pdf";
    const HostResult r = Print({"ex_impressao_guia_transito_ostravi", "--orders", "2", "--set", "Memo1=MANTER REFRIGERADO",
                                "--set", "edVias=3", "--today", "07/03/2024"},
                               false);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "\n       CONTRA FILE BOVINO CONGELADO ")) << r.out;      // items at column 8
    // Seven blanks and 120 fillers take up columns 8 to 127, and the line break straight after
    // them means that nothing follows on the row.
    EXPECT_TRUE(Has(r.out, "\n       " + std::string(120, 'x') + "\n")) << r.out;  // fillers
    EXPECT_TRUE(Has(r.out, "\n       MANTER REFRIGERADO ")) << r.out;               // the observation
    EXPECT_TRUE(Has(r.out, "ROD: ")) << r.out;                                       // the data block
    EXPECT_TRUE(Has(r.out, "Março")) << r.out;
    EXPECT_FALSE(Has(r.err, "Erro #09")) << r.err;                                   // every text placed
    ASSERT_EQ(Print({"ex_impressao_guia_transito_ostravi", "--orders", "2", "--pdf", pdf}, false).status, 0);
    EXPECT_TRUE(Slurp(pdf).starts_with("%PDF"));

    // The widest form, to a folder printer: one job.
    const HostResult wide = Print({"ex_impressao_guia_transito_pirandel", "--orders", "2", "--printer", "teste"}, false);
    ASSERT_EQ(wide.status, 0) << wide.err;
    EXPECT_FALSE(Has(wide.err, "Erro #09")) << wide.err;
    // The two ostravi prints went to the terminal and to a PDF, so the single entry is the job of
    // this wide form.
    EXPECT_EQ(std::distance(fs::directory_iterator(printers), fs::directory_iterator()), 1);

    const HostResult avulso = Print({"ex_impressao_guia_transito_avulso_grivaplume", "--avulso", "--item",
                                     "CARNE BOVINA;1.250,5;10;CAIXA", "--set", "Memo1=CARGA"},
                                    false);
    ASSERT_EQ(avulso.status, 0) << avulso.err;
    EXPECT_TRUE(Has(avulso.out, "\n    CARNE BOVINA ")) << avulso.out;
    // The fillers start directly after the typed CARGA, with no blank between.
    EXPECT_TRUE(Has(avulso.out, "\n    OBS:CARGAXXX")) << avulso.out;
    EXPECT_TRUE(Has(avulso.out, "CARIMBO OFICIAL")) << avulso.out;

    // An order without products: the box, nothing written, the cancelled status.
    const std::string none = dir + "/nada.txt";
    const HostResult cancelled = Print({"ex_impressao_guia_transito_ostravi", "--orders", "4", "--out", none}, false);
    EXPECT_EQ(cancelled.status, 3) << cancelled.err;
    EXPECT_TRUE(Has(cancelled.err, "Não há produtos para imprimir!")) << cancelled.err;
    EXPECT_TRUE(NoFilesBeside(none));
}

} // namespace

// This test stands outside the unnamed namespace and still finds PrintProgram and its helpers,
// because using-directives inside an unnamed namespace also reach the scope around it.
TEST_F(PrintProgram, TheAddOnsCertificatesPrintTheDemoLoadsInsideTheirSheets) {
    struct Case {
        std::vector<std::string> args;
        std::string shows;   // a text the certificate prints
    };
    // Each certificate is recognised by a text of its own, and some need a form member set to show
    // it. The last case checks number formatting too: the typed 1.250,5 is printed as 1.250,500,
    // with three decimals and the thousands dot.
    const std::vector<Case> cases = {
        {{"ex_impressao_certificado_sanitario_tesvand", "--orders", "2,3"}, "OBS: PRODUTO DESTINADO"},
        {{"ex_impressao_certificado_sanitario_pirandel", "--orders", "2,3", "--set", "CheckBox1=1"}, "FAB: 01/12/2026"},
        {{"ex_impressao_certificado_sanitario_wqzbeef", "--orders", "2,3"}, "RODOVIARIO - QWE4R56"},
        {{"ex_impressao_certificado_sanitario_zqh_alimentos", "--orders", "2,3"}, "CONTINUA..."},
        {{"ex_impressao_certificado_sanitario_morvane", "--orders", "2,3", "--set", "Memo1=CORPO"}, "FINALIZADO"},
        {{"ex_impressao_certificado_sanitario_dantex", "--orders", "2,3", "--set", "Q_Pedidos=3"},
         "ENTREGAR NO CENTRO DE DISTRIBUICAO."},
        {{"ex_impressao_certificado_sanitario_dantex_ulno", "--orders", "2,3"}, "Temp.: 0 GRAUS"},
        {{"ex_impressao_certificado_sanitario_ostravi", "--orders", "2,3"}, "ROD: QWE4R56"},
        {{"ex_impressao_certificado_sanitario_avulso_grivaplume", "--avulso", "--item", "CARNE;1.250,5;50;CAIXA"},
         "     1.250,500"},
    };
    for (const Case& c : cases) {
        // The trace adds the export's name to any failure below. A failed ASSERT in this loop ends
        // the whole test, so the certificates after it are not tried.
        SCOPED_TRACE(c.args[0]);
        const std::string out = dir + "/" + c.args[0] + ".txt";
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--today", "14/12/2026", "--out", out});
        const HostResult r = Print(args, false);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(Has(Slurp(out), c.shows)) << Slurp(out);
        // The host sizes each sheet so that no text falls outside it.
        EXPECT_FALSE(Has(r.err, "Erro #")) << r.err;
    }
    // The stamps of a kept certificate; orders without products: the box, a cancelled print, no file.
    ASSERT_EQ(Print({"ex_impressao_certificado_sanitario_ostravi", "--orders", "1", "--document", "8100",
                     "--set", "AdrockRadioGroup1=2", "--out", dir + "/o.txt"},
                    false).status, 0);
    // Order 1 has 3 items on the form in the first test, and the same number of lots is stamped
    // here.
    EXPECT_TRUE(Has(Stamped(8100), "\n3\n")) << Stamped(8100);
    EXPECT_TRUE(Has(Sql("SELECT DISTINCT TIPO_DOCUMENTO FROM VORNU_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO = 8100"), "\nC\n"));
    for (const char* e : {"ex_impressao_certificado_sanitario_tesvand", "ex_impressao_certificado_sanitario_wqzbeef",
                          "ex_impressao_certificado_sanitario_zqh_alimentos", "ex_impressao_certificado_sanitario_ostravi"}) {
        const std::string out = dir + "/vazio.txt";
        const HostResult r = Print({e, "--orders", "4", "--out", out}, false);
        // The checks here do not stop the loop, so one certificate that handles the empty order
        // wrongly does not hide the others.
        EXPECT_EQ(r.status, 3) << e << r.err;
        EXPECT_TRUE(Has(r.err, "Não há produtos para imprimir! (answered OK)")) << r.err;
        EXPECT_TRUE(NoFilesBeside(out));
    }
}
