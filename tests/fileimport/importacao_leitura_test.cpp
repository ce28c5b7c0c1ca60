// The import editor's side of a read against a recording read and a recording editor: what a clean read,
// an inconsistency stop, a failure and a silent cancel show and save, in order.
#include "fileimport/importacao/LeituraArquivo.h"
#include "platform/core/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornu::fileimport::importacao {
namespace {

using ::testing::ElementsAre;

// Calls of different kinds go into one list, so a test can check their order against each other
// and not just that they happened. Progress and cursor calls leave no entry, which lets their
// number change without breaking the expected sequences.
class EditorGravador : public EditorLeitura {
public:
    std::vector<std::string> passos;
    std::vector<LinhaInconsistencia> linhas;
    bool falhaAoGravar = false;
    void Status(const std::string& t) override { passos.push_back("status:" + t); }
    void Progresso(long long, long long) override {}
    void MostraPainel() override { passos.push_back("painel"); }
    void CaixaMensagem(const std::string& t) override { passos.push_back("mensagem:" + t); }
    void CaixaErro(const std::string& t) override { passos.push_back("Erro:" + t); }
    void AdicionaInconsistencia(const LinhaInconsistencia& l) override
    {
        // The row is kept apart for checks on its fields, while the step list gets only a marker
        // for its place in the order.
        linhas.push_back(l);
        passos.push_back("inconsistencia");
    }
    void SelecionaCaminho() override { passos.push_back("seleciona"); }
    void HabilitaInconsistencias() override { passos.push_back("habilita"); }
    void ClicaInconsistencias() override { passos.push_back("clica"); }
    void GravaDivergente() override
    {
        // The step is recorded before the throw, so a failed save still shows that it was tried.
        passos.push_back("D");
        if (falhaAoGravar) throw DatabaseError("ORA-00001: unique constraint violated");
    }
    void CursorNormal() override {}
};

class ImportEditorRead : public ::testing::Test {
protected:
    EditorGravador ed;
    std::vector<PedidoLeitura> pedidos;
    ReadResult resultado;
    void SetUp() override
    {
        // The registered reader outlives a single call and captures this fixture, so TearDown must
        // replace it before the fixture is destroyed. It returns resultado as it stands at the
        // time of the call, which lets each test fill it in after SetUp and change it between two
        // reads.
        RegistraLeituraImportacao([this](const PedidoLeitura& p) {
            pedidos.push_back(p);
            // Le() sets no onStatus, so the status entry in the expected steps shows that
            // LeArquivo connected the callback to the editor.
            if (p.onStatus) p.onStatus("Verificando integridade da estrutura do arquivo...");
            return resultado;
        });
    }
    void TearDown() override { RegistraLeituraImportacao({}); }
    bool Le()
    {
        PedidoLeitura p;
        p.caminho = "/tmp/CAIXAS.TXT";
        p.tipo = 2;
        p.idLayout = 4;
        p.idImportacao = 12;
        p.documento = {4455, 2};
        return LeArquivo(p, ed);
    }
};

TEST_F(ImportEditorRead, ACleanFileEndsWithTheDoneStatusAndNoSave)
{
    // The outcome is left at its default, which LeArquivo treats as success.
    resultado.lineCount = 3;
    EXPECT_TRUE(Le());
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, 2);
    EXPECT_EQ(pedidos[0].documento.documento, 4455);
    EXPECT_THAT(ed.passos, ElementsAre("painel", "status:Verificando integridade da estrutura do arquivo...",
                                       "status:Importação do Arquivo Concluída!"));
}

TEST_F(ImportEditorRead, TheInconsistencyStopListsTheLinesEnablesTheReportAndSavesDivergent)
{
    resultado.outcome = ReadOutcome::Failed;
    resultado.error = "Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !";
    resultado.inconsistencyStop = true;
    resultado.rows = {{1, "CAIXAS.TXT", "182 a 206", "", "Número da Caixa não informado"},
                      {2, "CAIXAS.TXT", "53 a 60", std::string(40, '9'), "Data Produção não informado"}};
    EXPECT_FALSE(Le());
    // The rows are listed before the report is enabled, and the error box comes before the save,
    // so the user sees the reason first. The click on the inconsistencies comes last, after "D" is
    // saved.
    EXPECT_THAT(ed.passos,
                ElementsAre("painel", "status:Verificando integridade da estrutura do arquivo...", "inconsistencia",
                            "inconsistencia", "seleciona", "status:", "habilita", "Erro:" + resultado.error, "D", "clica"));
    ASSERT_EQ(ed.linhas.size(), 2u);
    // Rows from a read go through the same width limit as the list: 40 nines are cut to 30.
    EXPECT_EQ(ed.linhas[1].conteudo, std::string(30, '9'));
    // A row of the read result holds no file id, so the listed row has 0.
    EXPECT_EQ(ed.linhas[1].idArquivo, 0);
}

// The rows a read only counted end the list as one row of their own, at the line where they start.
TEST_F(ImportEditorRead, RowsTheReadOnlyCountedEndTheListAsOneRow)
{
    resultado.outcome = ReadOutcome::Failed;
    resultado.error = "Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !";
    resultado.inconsistencyStop = true;
    resultado.fileName = "CAIXAS.TXT";
    resultado.rows = {{1, "CAIXAS.TXT", "37 a 48", "X1", "Produto (X1) ..."}};
    // One listed row plus a count of 299999 gives two rows in the editor, the second standing for
    // the whole count.
    resultado.unlistedRows = 299999;
    resultado.firstUnlistedLine = 1001;
    EXPECT_FALSE(Le());
    ASSERT_EQ(ed.linhas.size(), 2u);
    EXPECT_EQ(ed.linhas[1].linha, 1001);
    EXPECT_EQ(ed.linhas[1].arquivo, "CAIXAS.TXT");
    EXPECT_EQ(ed.linhas[1].posicao, "");
    EXPECT_EQ(ed.linhas[1].conteudo, "");
    EXPECT_EQ(ed.linhas[1].erro, "Mais 299999 inconsistências a partir desta linha não foram listadas.");
    // With a count of zero no closing row is added. The recorder accumulates across reads, so its
    // rows are cleared before the second one.
    resultado.unlistedRows = 0;
    ed.linhas.clear();
    EXPECT_FALSE(Le());
    EXPECT_EQ(ed.linhas.size(), 1u);
}

TEST_F(ImportEditorRead, ASilentCancelShowsOnlyTheReadersOwnBox)
{
    resultado.outcome = ReadOutcome::SilentCancel;
    resultado.messageBoxes = {"Extensão de arquivo inválida!"};
    EXPECT_FALSE(Le());
    // The path is not selected, the report is not enabled and no error box appears, yet the import
    // is still saved as divergent and the click still follows.
    EXPECT_THAT(ed.passos, ElementsAre("painel", "status:Verificando integridade da estrutura do arquivo...",
                                       "mensagem:Extensão de arquivo inválida!", "D", "clica"));
}

TEST_F(ImportEditorRead, AnErrorOfTheReadItselfIsShownAndTheImportSavedDivergent)
{
    // This replaces the fixture's reader and throws before reporting a status, so no status step
    // is expected. LeArquivo turns the exception into an error box and returns false.
    RegistraLeituraImportacao([](const PedidoLeitura&) -> ReadResult { throw DatabaseError("ORA-01013: user requested cancel"); });
    EXPECT_FALSE(Le());
    EXPECT_THAT(ed.passos, ElementsAre("painel", "Erro:ORA-01013: user requested cancel", "D", "clica"));
}

TEST_F(ImportEditorRead, OnlyTheFailureOfTheDivergentSaveReachesTheCaller)
{
    resultado.outcome = ReadOutcome::Failed;
    resultado.error = "Falha ao gravar o arquivo.";
    ed.falhaAoGravar = true;
    // A failed read alone gives false. Here the save of "D" throws as well, and that exception
    // passes through LeArquivo, so the closing click is not reached and "D" stays the last step.
    EXPECT_THROW(Le(), DatabaseError);
    EXPECT_EQ(ed.passos.back(), "D");
}

} // namespace
} // namespace vornu::fileimport::importacao
