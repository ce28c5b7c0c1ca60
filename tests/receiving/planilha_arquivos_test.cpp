// The import button's road over real workbook files: the same traced rows from an .xlsx, an .ods and the
// checked-in .xls; the file stored in the reception after a reading that succeeded and never after one
// that failed; the boxes of the steps before the reading; the help report of the layout.
#include "PlanilhaFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/report/PageModel.h"
#include "platform/spreadsheet/WorkbookFiles.h"
#include "server/DemoData.h"

#include <fstream>

namespace vornu::test {
namespace {

using receiving::ImportacaoPlanilhaRastreados;

// Binary mode keeps the bytes as they are on disk, with no newline translation, so the result can
// be compared with the stored column. A file that can't be opened gives an empty string.
std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of data/rastreados.xls (tests/platform/spreadsheet/data/make_amostra_xls.py).
Grid GradeRastreados()
{
    // Starts with one empty row because the loop below writes the titles into grid[0].
    Grid grid{{}};
    for (const char* titulo : receiving::kTitulosRastreados)
        grid[0].emplace_back(std::string(titulo));
    // A default cell stands for an empty one, in the places where a later column still has a
    // value.
    const GridCell _;
    // Only the fourth cell, the SIF, is empty here, so the row must come out with the reception's
    // 1234. The day number 45355 reads back as 04/03/2024, and "m" is stored as "M".
    grid.push_back({1.0, 1.0, std::string("CX01"), _, GridDate{45355}, std::string("bovino"), std::string("ATÉ 24 MESES"),
                    5.8, std::string("NELORE"), std::string("m"), std::string("SEG"), 3.0, std::string("HEMATOMA")});
    // A row may stop early: the cells after the fourth count as empty. The lower-case code still
    // finds product 501, and the date, species, age, breed, sex, day and reason come from the line
    // above.
    grid.push_back({2.0, 2.0, std::string("cx01"), 4321.0});
    // The fraction of the day number is the time: 6.5 / 24 of a day after 45356 gives 05/03/2024
    // 06:30:00. Side and product stay empty in the result, since those two columns are not
    // inherited.
    grid.push_back({3.0, _, _, _, GridDate{45356 + 6.5 / 24}, std::string("Vaca"), _, 6.25, _, std::string("F"),
                    std::string("TER")});
    return grid;
}

// One expectation serves the three formats. Row 2 shows both rules for empty cells at once: pH and
// maturation stay empty, while the breed 1 and the reason HEM are repeated from row 1.
const std::vector<Rastreado> kEsperados = {
    {"1", "1", "501", "1234", "04/03/2024", "1", "1", "5,8", "1", "M", "SEG", "3", "HEM", "I"},
    {"2", "2", "501", "4321", "04/03/2024", "1", "1", "", "1", "M", "SEG", "", "HEM", "I"},
    {"3", "", "", "1234", "05/03/2024 06:30:00", "2", "1", "6,25", "1", "F", "TER", "", "HEM", "I"},
};

// The parameter pairs an engine with a file extension. WithParamInterface is used instead of
// TestWithParam because PlanilhaBase already brings the test base class, and a second one would
// make it ambiguous.
class ArquivosTest : public ::testing::WithParamInterface<std::tuple<Engine, const char*>>, public PlanilhaBase {
protected:
    // GetParam() is static and its value is set before the fixture is built, so the base class can
    // receive the engine here.
    ArquivosTest() : PlanilhaBase(std::get<0>(GetParam())) {}

    // The .xls comes ready from the data folder, while the other two are written from
    // GradeRastreados() into the temporary folder. A change to that grid therefore needs the same
    // change in the .xls, or the shared kEsperados no longer fits all three.
    std::filesystem::path Arquivo()
    {
        const std::string kind = std::get<1>(GetParam());
        if (kind == "xls")
            return std::filesystem::path(VORNU_SPREADSHEET_DATA) / "rastreados.xls";
        const auto file = folder.path() / ("rastreados." + kind);
        if (kind == "xlsx")
            WriteGridXlsx(file, GradeRastreados());
        else
            WriteGridOds(file, GradeRastreados());
        return file;
    }
};

TEST_P(ArquivosTest, EveryFormatGivesTheSameRowsAndTheFileIsStored)
{
    const auto file = Arquivo();
    ImportacaoPlanilhaRastreados importacao;
    int reaberturas = 0;
    // One Yes is enough: no imported rows exist yet, so the question about replacing them does not
    // come up.
    user.Answer(ui::mrYes);
    importacao.Btn_ImportaExcelClick(recepcao, [&] { return std::optional<std::string>(file.string()); },
                                     [&] { ++reaberturas; });
    EXPECT_EQ(Rastreados(), kEsperados);
    EXPECT_EQ(reaberturas, 1);
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("SELECT ARQUIVO_RASTREADOS, USUARIO_IMPORTACAO_RASTREADOS, DATA_IMPORTACAO_RASTREADOS "
              "FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 10");
    q.Open();
    // The stored file must equal the chosen one byte for byte; for the user and the date only
    // their presence is checked.
    EXPECT_EQ(q.Fields(0).AsBytes(), Bytes(file));
    EXPECT_FALSE(q.Fields(1).IsNull());
    EXPECT_FALSE(q.Fields(2).IsNull());
}

// Runs each engine with each of the three extensions. The name is built from both halves of the
// pair because gtest needs a different name for each instance.
INSTANTIATE_TEST_SUITE_P(Formats, ArquivosTest, ::testing::Combine(BothEngines(), ::testing::Values("xlsx", "ods", "xls")),
                         [](const auto& info) { return WithEngine(std::get<1>(info.param), std::get<0>(info.param)); });

// Three ways to fail go through the same button: a wrong title row, a damaged workbook and a path
// with no file. In each the error must reach the caller, and the reopening callback must still
// run.
TEST_P(PlanilhaTest, AFailedReadingStoresNoFileAndStillReopensTheGrid)
{
    const auto file = folder.path() / "ruim.xlsx";
    WriteGridXlsx(file, {{std::string("SEQUENCIA")}});   // twelve titles missing
    const auto damaged = folder.path() / "quebrado.xlsx";
    // The first four bytes are a ZIP entry's signature, the container of an .xlsx, but no valid
    // archive follows them.
    std::ofstream(damaged, std::ios::binary) << "PK\x03\x04 nada";
    const auto missing = folder.path() / "sumiu.ods";
    // An earlier imported row makes the overwrite question come up, hence the two answers in the
    // loop: one for the import, one for replacing this row.
    Existente(901, 4, "I");
    ImportacaoPlanilhaRastreados importacao;
    int reaberturas = 0;
    for (const auto& f : {file, damaged, missing}) {
        SCOPED_TRACE(f.string());
        user.Answer(ui::mrYes);
        user.Answer(ui::mrYes);
        EXPECT_THROW(importacao.Btn_ImportaExcelClick(recepcao, [&] { return std::optional<std::string>(f.string()); },
                                                      [&] { ++reaberturas; }),
                     VornuError);
    }
    EXPECT_EQ(reaberturas, 3);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ARQUIVO_RASTREADOS IS NOT NULL"), 0);
    // Row 901 is still the only one after three confirmed replacements, so a failed reading costs
    // no earlier data.
    EXPECT_EQ(Rastreados().size(), 1u);
}

TEST_P(PlanilhaTest, TheStepsBeforeTheReading)
{
    // The reader throws a type the test does not expect, so reaching it at any step below would
    // fail the test.
    ImportacaoPlanilhaRastreados importacao([](const std::string&) -> std::unique_ptr<spreadsheet::Sheet> {
        throw std::logic_error("no file is read");
    });
    int reaberturas = 0, dialogos = 0;
    // Counts how often the file dialog is asked for and answers as a cancelled one.
    auto escolhe = [&]() -> std::optional<std::string> { ++dialogos; return std::nullopt; };
    auto reabre = [&] { ++reaberturas; };

    // Seq/Banda identification off (null reads 0): the box and the abort, before anything else.
    for (const Variant& flag : {Variant(0), Variant::Null()}) {
        ui::Messages().ClearLog();
        // Works on a copy, because the later steps need the fixture's reception with its flag
        // still on.
        receiving::RecepcaoRastreados semSequencia = recepcao;
        semSequencia.UtilizaSequenciaPecaBanda = flag;
        EXPECT_THROW(importacao.Btn_ImportaExcelClick(semSequencia, escolhe, reabre), SilentAbort);
        EXPECT_THAT(Caixas(), ::testing::ElementsAre(
            "O campo Identificar peça por Seq/Banda deve estar marcado. Por favor, verifique!"));
    }
    EXPECT_EQ(reaberturas, 0);

    // No to the question; then the dialog cancelled.
    ui::Messages().ClearLog();
    user.Answer(ui::mrNo);
    importacao.Btn_ImportaExcelClick(recepcao, escolhe, reabre);
    EXPECT_EQ(dialogos, 0);
    user.Answer(ui::mrYes);
    importacao.Btn_ImportaExcelClick(recepcao, escolhe, reabre);
    EXPECT_EQ(dialogos, 1);
    // Both the No and the cancelled dialog reopen the grid, one each; the aborts above added none.
    EXPECT_EQ(reaberturas, 2);
    EXPECT_THAT(Caixas(), ::testing::ElementsAre("Deseja fazer a Importação dos Itens de Rastreabilidade de Abate?",
                                                 "Deseja fazer a Importação dos Itens de Rastreabilidade de Abate?"));

    // The reader turned off by the setting: the box of the missing software, nothing read or stored.
    receiving::DefineLeitorPlanilhaDisponivel(false);
    EXPECT_EQ(receiving::SoftwarePlanilha(), "NENHUM");
    ui::Messages().ClearLog();
    user.Answer(ui::mrYes);
    importacao.Btn_ImportaExcelClick(recepcao, [] { return std::optional<std::string>("/x.xls"); }, reabre);
    // Stops here if a box is missing, since the next line indexes the second entry; the first is
    // the import question.
    ASSERT_EQ(ui::Messages().Log().size(), 2u);
    const auto& box = ui::Messages().Log()[1];
    EXPECT_EQ(box.caption.toStdString(), ".:: Advertência ::.");
    EXPECT_EQ(box.type, ui::TMsgDlgType::mtError);
    EXPECT_EQ(box.text.toStdString(), "Não existe nenhum Software necessário para importar a Planilha!\n"
                                      "Verifique a instalação do Microsoft Office ou OpenOffice");
    EXPECT_EQ(reaberturas, 3);
    // The switch outlives the import object, so it is turned on again for the tests that follow in
    // the same process.
    receiving::DefineLeitorPlanilhaDisponivel(true);
    EXPECT_EQ(receiving::SoftwarePlanilha(), "Excel");
}

// Needs no database, so it runs once and not per engine.
TEST(LayoutRastreados, OnePageWithTheTextsAndTheTableOfColumns)
{
    const auto ppLayout = receiving::CriaLayoutRastreados();
    EXPECT_TRUE(ppLayout->allowPrintToFile);
    EXPECT_EQ(ppLayout->defaultFileType, "PDF");
    // A quarter of an inch: 25.4 / 4 = 6.35 mm.
    EXPECT_EQ(ppLayout->page.leftMarginMm, 6.35);
    const report::ReportDocument document = ppLayout->Prepare();
    ASSERT_EQ(document.pages.size(), 1u);
    const std::vector<std::string> texts = document.pages[0].Texts();
    for (const char* text : {"Layout Importação Itens Rastreados", "Informações gerais sobre o arquivo",
                             "organizados conforme tabela abaixo.", "Estrutura", "Coluna", "Restrição", "Obrigatório",
                             "Alfa-Numérico(1)", "Data do Abate (dd/mm/yyyy)", "Campo descritivo"})
        EXPECT_THAT(texts, ::testing::Contains(text)) << text;
}

} // namespace
} // namespace vornu::test

namespace vornu::test {
namespace {

// Has its own small fixture because it runs on the demo data and not on the rows of PlanilhaBase.
class PlanilhaDemo : public ::testing::TestWithParam<Engine> {};

TEST_P(PlanilhaDemo, TheDemoWorkbookFillsTheDemoSlaughterReception)
{
    FormatSettings::ResetToDefaults();
    std::unique_ptr<db::Session> session = NewDatabase(GetParam());
    db::TDatabase database{"Data_Base"};
    database.Attach(*session);
    server::FillDemoData(*session);
    TempFolder folder;
    server::WriteDemoWorkbooks(folder.path());
    const auto file = folder.path() / "planilhas" / "rastreados_abate.xlsx";
    ASSERT_TRUE(std::filesystem::exists(file));

    ui::TScriptedUser user;
    user.Answer(ui::mrYes);   // the reception holds an imported row of an earlier import
    receiving::ImportacaoPlanilhaRastreados importacao;
    // Calling the import directly skips the button's own question, so the single Yes above goes to
    // the overwrite question.
    importacao.ImportaPlanilha(file.string(), {1, Variant(1), Variant(4410)});
    EXPECT_THAT(user.Faults(), ::testing::IsEmpty());

    db::TQuery q({}, "Data_Base");
    // COUNT of a column skips nulls, so comparing it with COUNT(*) tells how many rows have a
    // species or a reason.
    q.SQL.Add("SELECT ORIGEM, COUNT(*) QTD, COUNT(ID_ESPECIE) ESPECIES, COUNT(MOTIVO_DESCLASSIFICACAO) MOTIVOS "
              "FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_PRODUTO = 1 GROUP BY ORIGEM ORDER BY ORIGEM");
    q.Open();
    EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "I");
    EXPECT_EQ(q.FieldByName("QTD").AsInteger(), 6);
    EXPECT_EQ(q.FieldByName("ESPECIES").AsInteger(), 6);
    EXPECT_EQ(q.FieldByName("MOTIVOS").AsInteger(), 4);   // from the third line on
    q.Next();
    EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "M");
    // The typed rows, origin "M", are left alone by the replacement.
    EXPECT_EQ(q.FieldByName("QTD").AsInteger(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanilhaDemo, BothEngines(), EngineName);

} // namespace
} // namespace vornu::test
