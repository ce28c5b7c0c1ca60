// The store pass seen from the import editor: the editor's side of a read over the real read on the import
// tables, with the file row's or the items' insert refused by the database. The status line reads "done"
// only after the commit; a failed store clears it beside the "Erro" box and leaves nothing of the file.
#include "ImportDbFixture.h"
#include "ReaderFixture.h"
#include "fileimport/ImportFileRead.h"
#include "fileimport/ImportTexts.h"
#include "fileimport/importacao/LeituraArquivo.h"

#include <gmock/gmock.h>

namespace vornu::fileimport::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;
using ::testing::StartsWith;

// Records what the read reports to its editor, in call order, so a case can look at the last
// status line and the number of error boxes after the read returned. Overrides that no assertion
// needs do nothing.
class EditorDeStatus : public importacao::EditorLeitura {
public:
    std::vector<std::string> status;
    std::vector<std::string> erros;
    // Starts at -1 so that the 0 expected after a failed store must come from a Progresso call and
    // not from the initial value.
    long long progresso = -1;
    void Status(const std::string& t) override { status.push_back(t); }
    void Progresso(long long p, long long) override { progresso = p; }
    void MostraPainel() override {}
    void CaixaMensagem(const std::string&) override {}
    void CaixaErro(const std::string& t) override { erros.push_back(t); }
    void AdicionaInconsistencia(const importacao::LinhaInconsistencia&) override {}
    void SelecionaCaminho() override {}
    void HabilitaInconsistencias() override {}
    void ClicaInconsistencias() override {}
    void GravaDivergente() override { ++divergentes; }
    void CursorNormal() override {}
    int divergentes = 0;
};

// Both strings are tested through their first character, so "nothing" has to be an empty literal;
// a null pointer would be dereferenced.
struct StoreFailure {
    const char* name;
    const char* refusedTable;     // empty: nothing refused
    const char* errorStart;       // empty: the read succeeds
};

// The item case leaves the file row's insert allowed, so its zero count of file rows also covers a
// file row that the database had no reason to refuse.
const StoreFailure kStoreFailures[] = {
    {"a clean store", "", ""},
    {"the file row refused", "IMPORTACAO_PRODUTO_ARQUIVO", "Falha ao gravar o arquivo.\rErro: "},
    {"an item row refused", "IMPORTACAO_PRODUTO_ITEM", "Falha ao gravar os itens do arquivo.\rErro: "},
};

class StoreFailureTest : public ImportDbTest {
protected:
    void SetUp() override
    {
        ImportDbTest::SetUp();
        fx->Fornecedor({.codigoFornecedor = 7, .razaoSocial = "FRIGORIFICO FORNECEDOR", .cgc = "12345678000199"});
        fi->ProdutoFornecedor(78, {.codigoMaterial = 41, .codigoFornecedor = 7, .codigoMaterialFornecedor = "000000000941"})
            .FornecedorIntegracao({.id = 1, .cnpj = "12345678000199", .especiesOrigem = {5}, .idadesOrigem = {3}})
            .Importacao({.id = 1, .codigoFornecedor = 7, .status = "P", .layout = 3});
        fx->Sequence("VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO", 5).Sequence("VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ITEM", 20);
        // The registered reader stands between the editor's read and the import tables: it turns
        // the request into a LeituraArquivo with bytes built here and passes on the request's
        // callbacks, through which the store's status and steps get back to the caller. It
        // captures this, so it must not outlive the test.
        importacao::RegistraLeituraImportacao([this](const importacao::PedidoLeitura& p) {
            LeituraArquivo l;
            l.kind = ReaderKind::Interno;
            l.path = p.caminho;
            // Two lines with different codes, which give the two item rows counted after the clean
            // store.
            l.bytes = Join({Line447("000000000012345"), Line447("000000000012346")});
            l.onStatus = p.onStatus;
            l.onStep = p.onStep;
            // The values agree with the import seeded above: id 1, supplier 7, layout 3.
            return LeArquivoImportacao(*db, ArquivoImportacao{1, 7, 3}, l);
        });
    }
    void TearDown() override
    {
        // An empty reader replaces the one that holds this before the base takes the database
        // down.
        importacao::RegistraLeituraImportacao({});
        ImportDbTest::TearDown();
    }
};

TEST_P(StoreFailureTest, TheStatusLineReadsDoneOnlyAfterTheCommit)
{
    for (const StoreFailure& c : kStoreFailures) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the refusal left under this name by the previous case
        // is lifted before the next one is set.
        fx->AcceptWrites("RECUSA_GRAVACAO");
        if (*c.refusedTable)
            fx->RefuseWrites("RECUSA_GRAVACAO", std::string("VORNU_VEN.") + c.refusedTable, "INSERT", "1 = 1", "disco cheio");
        // The clean case leaves two items and a file row behind; without these deletes the zero
        // counts of the refused cases would fail on old rows.
        fx->Scalar("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM");
        fx->Scalar("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO");
        EditorDeStatus editor;
        importacao::PedidoLeitura pedido;
        pedido.caminho = "/tmp/fornecedor/caixas.txt";
        const bool ok = importacao::LeArquivo(pedido, editor);
        // Stops here when no status came, since back() on an empty vector is undefined.
        ASSERT_FALSE(editor.status.empty());
        if (!*c.errorStart) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(editor.status.back(), texts::kStatusDone);
            EXPECT_EQ(fx->Count("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM"), 2);
            continue;
        }
        EXPECT_FALSE(ok);
        // The storing text shows that the read got as far as the store, the missing done text that
        // success was not announced early, and the empty last line that the status was cleared.
        EXPECT_THAT(editor.status, Not(Contains(std::string(texts::kStatusDone))));
        EXPECT_THAT(editor.status, Contains(std::string(texts::kStatusStoring)));
        EXPECT_EQ(editor.status.back(), "");
        EXPECT_EQ(editor.progresso, 0);
        ASSERT_EQ(editor.erros.size(), 1u);
        EXPECT_THAT(editor.erros[0], StartsWith(c.errorStart));
        EXPECT_THAT(editor.erros[0], ::testing::HasSubstr("disco cheio"));
        EXPECT_EQ(editor.divergentes, 1);
        EXPECT_EQ(fx->Count("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO"), 0);
        EXPECT_EQ(fx->Count("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreFailureTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::fileimport::testing
