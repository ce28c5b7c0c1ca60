// The reception editor's spreadsheet buttons: "Importar" reads the chosen workbook into the traced rows
// the page shows and stores the file; "Layout" previews the help report.
#include "platform/spreadsheet/WorkbookFiles.h"
#include "receiving/LayoutPlanilhaRastreados.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"
#include "server/TempFolder.h"

#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornu::receiving {
namespace {

using namespace vornu::ui;
using Editor = TF_OrdemRecebimentoDetalhe;

// The order of the members matters: fx is built from *session, so the session is declared first,
// and being destroyed in reverse order it also outlives the others.
class EditorPlanilha : public ::testing::TestWithParam<test::Engine> {
protected:
    std::unique_ptr<db::Session> session = test::NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    TScriptedUser user;
    test::TempFolder folder;

    void SetUp() override
    {
        FormatSettings::ResetToDefaults();
        database.Attach(*session);
        Messages().ClearLog();
        Application().OnException = nullptr;
        // Seeds what the import looks up. Reception 5 has UTILIZA_SEQUENCIA_PECA_BANDA set,
        // without which the button stops with a box; the supplier's SIF 77 fills empty SIF cells;
        // product 3001 and species BOI are the targets of the workbook's texts. No age or breed is
        // seeded, so the workbook leaves those cells empty.
        fx.Empresa({.codigo = 1})
            .Config({{"TIPO_DOCUMENTO_RECEPCAO", "NFE"}})
            .Row("VORNU_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 1}})
            .Row("VORNU_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}})
            .Entidade({.idEntidade = 7, .codigoEntidade = 700, .nome = "FRIGORIFICO PARCEIRO"})
            .Fornecedor({.codigoFornecedor = 700, .cgc = "12.345.678/0001-90", .extra = {{"SIF", 77}}})
            .Row("VORNU_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 3}, {"CODIGO_EMPRESA", 1}, {"NOME", "CAMARA 3"}})
            .Row("VORNU_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 1}, {"DESCRICAO", "LISTA GERAL"}, {"ATIVO", 1}})
            .Produto({.sequencialProduto = 30, .codigoProduto = "3001", .descricao = "MEIA CARCACA",
                      .extra = {{"TIPO_CLASSIFICACAO", "CCO"}, {"CODIGO_UNIDADE_MEDIDA", "KG"}}})
            .Row("VORNU_PEC.ESPECIE_GADO", {{"ID_ESPECIE_GADO", 1}, {"DESCRICAO", "BOI"}, {"SEXO", "M"}})
            .Row("VORNU_VEN.RECEPCAO_PRODUTO",
                 {{"ID_RECEPCAO_PRODUTO", 5}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                  {"DATA_RECEPCAO", Variant(Clock::Today())}, {"TIPO_RECEPCAO", "C"}, {"FORMA_ENTRADA", "L"},
                  {"CODIGO_ALMOXARIFADO", 3}, {"IMPRESSO", 0}, {"LIBERADA_RECEPCAO", 0}, {"ORIGEM", "M"},
                  {"UTILIZA_RASTREABILIDADE_ABATE", 1}, {"TIPO_RASTREABILIDADE", "A"},
                  {"UTILIZA_SEQUENCIA_PECA_BANDA", 1}, {"ID_DESTINO_ABATE", 1}})
            .CurrentCompany(1);
    }
    // Runs before the members are destroyed, so the forms are freed while the session and the
    // database they use still exist. Checking Faults() here covers each test of the fixture.
    void TearDown() override
    {
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        Application().FreeOwnedForms();
        Application().ProcessMessages();
        FormatSettings::ResetToDefaults();
    }
    // Opens the list, goes to reception 5 and runs the script inside the modal editor. The ASSERT
    // macros return from the enclosing function, so this helper and the scripts must return void,
    // and a failed ASSERT here does not stop the calling test.
    void NoEditor(const std::function<void(Editor&)>& script)
    {
        auto* f = NewForm<TF_OrdemRecebimento>(nullptr);
        f->Show();
        ASSERT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(5)));
        bool rodou = false;
        // Registered before the click, because the editor opens and closes within Click(). The
        // rodou flag proves that the script ran; without it a test whose editor did not open would
        // pass.
        user.OnModal("F_OrdemRecebimentoDetalhe", [&](TForm& form) {
            rodou = true;
            auto& d = static_cast<Editor&>(form);
            d.PageControl1->SetActivePage(d.TbSRastreabilidade);
            // Calls the page's change handler directly, so the step does not depend on
            // SetActivePage triggering it.
            d.PageControl1Change(d.PageControl1);
            script(d);
            // A script may have closed the editor itself; otherwise it is closed here so that
            // Click() can return.
            if (d.isVisible())
                d.Close();
        });
        f->B_Altera->Click();
        EXPECT_TRUE(rodou);
    }
};

TEST_P(EditorPlanilha, ImportarReadsTheChosenWorkbookIntoThePage)
{
    const auto file = folder.path() / "abate.ods";
    test::Grid grid{{}};
    for (const char* titulo : kTitulosRastreados)
        grid[0].emplace_back(std::string(titulo));
    // The SIF cell is empty and the species is in lower case: the row must come out with 77 and
    // BOI.
    grid.push_back({1.0, 1.0, std::string("3001"), test::GridCell{}, test::GridDate{46000}, std::string("boi")});
    // Only three cells, so the species has to come from the line above.
    grid.push_back({2.0, 2.0, std::string("3001")});
    test::WriteGridOds(file, grid);
    NoEditor([&](Editor& d) {
        ASSERT_TRUE(d.Btn_ImportaExcel->isVisible());
        ASSERT_TRUE(d.Btn_ImportaExcel->isEnabled());
        // The answer and the file are queued first, since the click asks for both before it
        // returns. Reception 5 has no traced rows, so no overwrite question follows.
        user.Answer(mrYes);
        user.ChooseFileNext(QString::fromStdString(file.string()));
        d.Btn_ImportaExcel->Click();
        // The page shows the imported rows: both with origin "I", the second with the first's species.
        ASSERT_EQ(d.Q_RastreabilidadeAbate->RecordCount(), 2);
        d.Q_RastreabilidadeAbate->First();
        EXPECT_EQ(d.Q_RastreabilidadeAbate->FieldByName("ORIGEM").AsString(), "I");
        EXPECT_EQ(d.Q_RastreabilidadeAbate->FieldByName("SIF").AsString(), "77");
        d.Q_RastreabilidadeAbate->Next();
        EXPECT_EQ(d.Q_RastreabilidadeAbate->FieldByName("ESPECIE_GADO_DESCRICAO").AsString(), "BOI");
        // Once imported rows are on the page, the button that adds a row must be disabled.
        EXPECT_FALSE(d.Btn_AdicionaRastreabilidade->isEnabled());
    });
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("SELECT ARQUIVO_RASTREADOS FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 5");
    q.Open();
    // Read after the editor has closed, so the file is in the table and not just in the form. Only
    // the length is compared here.
    EXPECT_EQ(q.Fields(0).AsBytes().size(), std::filesystem::file_size(file));
}

TEST_P(EditorPlanilha, LayoutPreviewsTheHelpReport)
{
    NoEditor([&](Editor& d) {
        bool mostrou = false;
        // This handler is queued from inside the editor's own handler, as the preview opens on top
        // of it. It must close the preview, or the click on Btn_Layout would not return.
        user.OnModal("F_Preview", [&](TForm& form) {
            mostrou = true;
            form.Close();
        });
        d.Btn_Layout->Click();
        // Without this check the test would also pass if no preview appeared.
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(d.ppLayout->device, report::OutputDevice::Screen);
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, EditorPlanilha, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
