// The import's status rules as tables: the list's row colours, the editor's control states, the reader a
// layout row selects, the inconsistency list's widths, and the inconsistency report's rows and pages.
#include "fileimport/importacao/EstadoImportacao.h"
#include "fileimport/importacao/RelatorioInconsistencias.h"
#include "platform/core/FormatSettings.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PageModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vornu::fileimport::importacao {
namespace {

TEST(ImportRules, RowColoursFollowTheStatusUnlessTheRowIsSelected)
{
    const Rgb branco{255, 255, 255}, marinho{10, 36, 106};
    // Selection wins over status: a selected "I" and a selected "X" give the same white on navy
    // pair. Unselected, a known status sets only the first colour and leaves the second empty, and
    // an unknown or empty status gives a default CoresLinha, with no colour chosen by the rule.
    struct Caso {
        const char* status;
        bool selecionada;
        CoresLinha cores;
    } casos[] = {
        {"P", false, {Rgb{0, 0, 0}, std::nullopt}},   {"D", false, {Rgb{128, 0, 128}, std::nullopt}},
        {"I", false, {Rgb{0, 0, 255}, std::nullopt}}, {"C", false, {Rgb{255, 0, 0}, std::nullopt}},
        {"X", false, {}},                             {"", false, {}},
        {"I", true, {branco, marinho}},               {"X", true, {branco, marinho}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.status) + (c.selecionada ? " selected" : ""));
        EXPECT_EQ(CorLinhaImportacao(c.status, c.selecionada), c.cores);
    }
}

TEST(ImportRules, ControlStatesByStatus)
{
    // "D" has the same controls as "P", so a divergent import can be read and imported again. "I"
    // locks the path and the save but keeps the button enabled, because its caption and hint turn
    // it into the undo. "C" keeps the import caption with the button disabled.
    struct Caso {
        char status;
        bool caminho, grava, importar;
        const char* caption;
        const char* hint;
        bool arquivos, janela;
    } casos[] = {
        {'P', true, true, true, "&Importar", "Importar produtos para a Ordem de Recebimento", true, true},
        {'D', true, true, true, "&Importar", "Importar produtos para a Ordem de Recebimento", true, true},
        {'I', false, false, true, "&Desfaz Importação", "Desfazer Importação produtos da Ordem de Recebimento", false, false},
        {'C', false, false, false, "&Importar", "Importar produtos para a Ordem de Recebimento", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        const auto e = ControlesPorStatus(c.status);
        // The result is optional and is dereferenced below, so a missing value has to end the test
        // here instead of being counted as one more failure.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->caminhoEditavel, c.caminho);
        EXPECT_EQ(e->grava, c.grava);
        EXPECT_EQ(e->importar, c.importar);
        EXPECT_EQ(e->captionImportar, c.caption);
        EXPECT_EQ(e->hintImportar, c.hint);
        EXPECT_EQ(e->arquivos, c.arquivos);
        EXPECT_EQ(e->corJanela, c.janela);
    }
    // A status outside the four, a blank included, gives an empty result and not a default set of
    // controls, so callers must test it before use.
    EXPECT_FALSE(ControlesPorStatus('X'));
    EXPECT_FALSE(ControlesPorStatus(' '));
}

TEST(ImportRules, TheLayoutRowSelectsTheReaderAndEverythingElseReadsAsTheOwnFormat)
{
    // A built-in name selects its own reader only when the second value is 1: "CSV" with 1 gives
    // 1, although its format is "P". With 0 or no value the name is ignored and the format letter
    // decides, so "CSV" with no value and "P" gives 5, the same as "E".
    struct Caso {
        std::optional<LinhaLayout> layout;
        int tipo;
    } casos[] = {
        {LinhaLayout{"Velcurio ERP", 1, ""}, 0},
        {LinhaLayout{"CSV", 1, "P"}, 1},
        {LinhaLayout{"TXT - 218 Posições", 1, "F"}, 2},
        {LinhaLayout{"TXT - 251 Posições", 1, "F"}, 3},
        {LinhaLayout{"CSV", 0, "J"}, 4},                 // a user's layout named like a built-in one
        {LinhaLayout{"CSV", std::nullopt, "P"}, 5},
        {LinhaLayout{"Fornecedor", 0, "E"}, 5},
        {LinhaLayout{"Fornecedor", 0, "T"}, 6},
        {LinhaLayout{"Fornecedor", 0, "F"}, 7},
        {LinhaLayout{"Fornecedor", 0, "I"}, 0},          // the pipe kind has no reader of its own
        {LinhaLayout{"Fornecedor", 0, ""}, 0},
        {std::nullopt, 0},                                // no layout row
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout ? c.layout->descricao + "/" + c.layout->formato : "no row");
        EXPECT_EQ(TipoLayout(c.layout), c.tipo);
    }
}

TEST(ImportRules, InconsistencyTextsAreCutToTheirWidthsInCharacters)
{
    const std::string longo = std::string(70, 'a');
    const std::string acentos = "ÇÃÕÉÍ" + std::string(40, 'x');
    const LinhaInconsistencia l = NovaInconsistencia(0, 7, longo, "123 a 45678", acentos, std::string(600, 'e'));
    EXPECT_EQ(l.arquivo, std::string(60, 'a'));
    // Eleven characters go in and the width is ten, so the final 8 is lost.
    EXPECT_EQ(l.posicao, "123 a 4567");
    // The width is 30 characters, not bytes: five accented letters plus 25 of the 40 x's. In UTF-8
    // each accented letter takes two bytes, so a cut at 30 bytes would leave only 20 x's.
    EXPECT_EQ(l.conteudo, "ÇÃÕÉÍ" + std::string(25, 'x'));
    EXPECT_EQ(l.erro.size(), 500u);
    EXPECT_EQ(l.linha, 7);
}

TEST(ImportRules, InconsistencyReportListsTheLinesOnNumberedA4Pages)
{
    // Format settings are shared by the process, so they are reset in case an earlier test changed
    // them.
    FormatSettings::ResetToDefaults();
    // Eighty rows are enough to run past one page, which the page count below relies on.
    std::vector<LinhaInconsistencia> linhas;
    for (int i = 1; i <= 80; ++i)
        linhas.push_back(NovaInconsistencia(0, i, "CAIXAS.TXT", "182 a 206", "0000000000", "Número da Caixa não informado"));
    auto r = RelatorioInconsistencias(linhas);
    EXPECT_EQ(r->page.paper, report::Paper::A4);
    EXPECT_EQ(r->page.orientation, report::Orientation::Portrait);
    // The margins are whole quarters of an inch in millimetres: 6.35 is 0.25 inch and 19.05 is
    // 0.75 inch.
    EXPECT_DOUBLE_EQ(r->page.leftMarginMm, 6.35);
    EXPECT_DOUBLE_EQ(r->page.bottomMarginMm, 19.05);
    EXPECT_EQ(r->defaultFileType, "PDF");
    const report::ReportDocument doc = r->Prepare();
    // This stops the test before pages[0] is read from a document with too few pages.
    ASSERT_GE(doc.PageCount(), 2);
    std::string primeira;
    // The newline after each text keeps a search from matching across two neighbouring texts.
    for (const std::string& t : doc.pages[0].Texts()) primeira += t + "\n";
    EXPECT_NE(primeira.find("Importação de Produtos"), std::string::npos);
    EXPECT_NE(primeira.find("Arquivo: "), std::string::npos);
    EXPECT_NE(primeira.find("CAIXAS.TXT"), std::string::npos);
    EXPECT_NE(primeira.find("Número da Caixa não informado"), std::string::npos);
    EXPECT_NE(primeira.find("Velcurio - Sistemas Corporativos"), std::string::npos);
    // The total comes from the finished document, so page one must already show the final count,
    // for example "1 de 2" when there are two pages.
    EXPECT_NE(primeira.find("1 de " + std::to_string(doc.PageCount())), std::string::npos);
}

TEST(ImportRules, LetterPaperIsSmallerThanA4)
{
    // Landscape swaps the sides, so the width is Letter's long side, 279.4 mm, and the height its
    // short one, 215.9 mm. The second setup is left untouched to show that the defaults give the
    // 210 mm width of upright A4.
    report::PageSetup carta;
    carta.paper = report::Paper::Letter;
    carta.orientation = report::Orientation::Landscape;
    EXPECT_DOUBLE_EQ(carta.PaperWidthMm(), 279.4);
    EXPECT_DOUBLE_EQ(carta.PaperHeightMm(), 215.9);
    report::PageSetup a4;
    EXPECT_DOUBLE_EQ(a4.PaperWidthMm(), 210.0);
}

} // namespace
} // namespace vornu::fileimport::importacao
