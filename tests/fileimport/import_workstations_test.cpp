// Two workstations pressing the import editor's button on one import at once, on either engine: each a
// process of its own with its own connection, its editor's row read before the start. Whatever the order,
// the import ends whole (status "I", one consistency row and one link per stored item) or absent (status
// "P", no row, no link); never a mix, and never imported twice.
#include "ImportDbFixture.h"
#include "fileimport/ImportStep.h"
#include "platform/core/FormatSettings.h"
#include "receiving/WorkstationRace.h"
#include "server/Fixture.h"
#include "server/FixtureImport.h"
#include "support/EngineDatabase.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <random>

namespace vornu::test {
namespace {

using namespace fileimport;

constexpr int kItens = 40;
constexpr int kRomaneio = 50;

// The import row as an editor opened when the import stood at `status` reads it.
std::map<std::string, Variant> Lidos(const std::string& status) {
    const bool importada = status == "I";
    return {{"ID_IMPORTACAO_PRODUTO", Variant(1)},
            {"CODIGO_EMPRESA", Variant(1)},
            {"STATUS", Variant(status)},
            {"DATA_IMPORTACAO", importada ? Variant(DateTime::Encode(2026, 12, 18, 8, 0, 0)) : Variant::Null()},
            {"USUARIO_PROCESSAMENTO", importada ? Variant("OPERADOR") : Variant::Null()},
            {"SEQUENCIAL_ROMANEIO", Variant(kRomaneio)}};
}

enum class Botao { Importa, Desfaz };

// What a workstation's process reports through its exit status.
enum Desfecho : int { Feito = 0, Recusado = 20, OutroErro = kOutroErro };

class ImportWorkstationsTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { FormatSettings::ResetToDefaults(); }
    void TearDown() override { FormatSettings::ResetToDefaults(); }

    // Import 1 of company 1, pending ("P") under packing list kRomaneio, one file of kItens stored items
    // (undone once: the packing list stays for the next import).
    static void Monta(const SharedDatabase& banco) {
        std::unique_ptr<db::Session> sessao = banco.Open();
        server::Fixture fx(*sessao);
        server::FixtureImport fi(fx);
        sessao->StartTransaction();
        fx.Sequence("VORNU_VEN.SQ_ROMANEIO", 60).Sequence("VORNU_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO", 100);
        fi.TipoMovimentacao(31, "REC")
            .Parametros({.codigoEmpresa = 1, .tipoMovimentacao = 31})
            .Importacao({.id = 1, .codigoEmpresa = 1, .codigoFornecedor = 7, .status = "P", .sequencialRomaneio = kRomaneio})
            .Arquivo({.id = 1, .importacao = 1});
        for (int n = 1; n <= kItens; ++n)
            fi.Item({.id = n, .arquivo = 1, .numeroCaixa = "C" + std::to_string(n), .sequencialProduto = 5,
                     .pesoLiquido = 10, .quantidade = 1});
        sessao->Commit();
    }

    // One workstation: connected, its editor's row read as it stood at `lido`; the step presses the button.
    static std::function<int()> Estacao(const SharedDatabase& banco, Botao botao, const std::string& lido) {
        auto sessao = std::shared_ptr<db::Session>(banco.Open());
        sessao->SetUserName("OPERADOR");
        auto linha = std::make_shared<fileimport::testing::ImportRow>(*sessao, Lidos(lido));
        return [sessao, linha, botao]() -> int {
            const bool feito = botao == Botao::Importa ? GeraConsistenciaItemRecepcao(*sessao, *linha, HeaderDocument{4455, 2}, 1)
                                                       : DesfazImportacao(*sessao, *linha);
            for (const std::string& e : linha->errors) fprintf(stderr, "box: %s\n", e.c_str());
            return feito ? Feito : Recusado;
        };
    }

    struct Estado {
        std::string status;
        long long linhas = 0, ligados = 0, distintos = 0;
    };
    static Estado Le(const SharedDatabase& banco) {
        std::unique_ptr<db::Session> sessao = banco.Open();
        server::Fixture fx(*sessao);
        Estado e;
        e.status = fx.Scalar("SELECT STATUS FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 1").v.ToString();
        e.linhas = fx.Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO");
        e.ligados = fx.Count("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", "ID_CONSISTENCIA_ITEM_RECEPCAO IS NOT NULL");
        e.distintos = static_cast<long long>(
            fx.Scalar("SELECT COUNT(DISTINCT NUMERO_CAIXA) FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO").v.ToDouble());
        return e;
    }
    static void EsperaInteiraOuAusente(const Estado& e) {
        if (e.status == "I") {
            EXPECT_EQ(e.linhas, kItens);
            EXPECT_EQ(e.distintos, kItens);
            EXPECT_EQ(e.ligados, kItens);
        } else {
            EXPECT_EQ(e.status, "P");
            EXPECT_EQ(e.linhas, 0);
            EXPECT_EQ(e.ligados, 0);
        }
    }
};

TEST_P(ImportWorkstationsTest, AnImportAndAnUndoAtOnceLeaveTheImportWholeOrAbsent) {
    // The undo's editor was opened while the import stood imported; another workstation undid it since,
    // and the importing one opened its editor after that.
    for (const double atraso : {0.0, 0.01, 0.05}) {
        for (const bool desfazPrimeiro : {false, true}) {
            SCOPED_TRACE("stagger " + std::to_string(atraso) + " s, undo " + (desfazPrimeiro ? "first" : "second"));
            SharedDatabase banco(GetParam());
            Monta(banco);
            const std::vector<int> d = CorridaDeEstacoes(2, atraso, [&](int i) {
                const bool desfaz = (i == 0) == desfazPrimeiro;
                return desfaz ? Estacao(banco, Botao::Desfaz, "I") : Estacao(banco, Botao::Importa, "P");
            });
            EXPECT_EQ(d[0], Feito);
            EXPECT_EQ(d[1], Feito);
            EsperaInteiraOuAusente(Le(banco));
        }
    }
}

TEST_P(ImportWorkstationsTest, TwoImportsAtOnceImportOnceAndTheSecondIsRefused) {
    for (const double atraso : {0.0, 0.02}) {
        SCOPED_TRACE("stagger " + std::to_string(atraso) + " s");
        SharedDatabase banco(GetParam());
        Monta(banco);
        const std::vector<int> d = CorridaDeEstacoes(2, atraso, [&](int) { return Estacao(banco, Botao::Importa, "P"); });
        EXPECT_TRUE((d[0] == Feito && d[1] == Recusado) || (d[0] == Recusado && d[1] == Feito)) << d[0] << " / " << d[1];
        const Estado e = Le(banco);
        EXPECT_EQ(e.status, "I");
        EsperaInteiraOuAusente(e);
    }
}

// A workstation killed (SIGKILL) in the middle of an import, twenty times at moments spread over an
// import's length: its transaction is undone with it, so the import stays pending with no row and no
// link, or is whole; the next import completes. Each round ends with an undo.
TEST_P(ImportWorkstationsTest, AWorkstationKilledInTheMiddleOfAnImportLeavesItWholeOrAbsentAndTheNextImportCompletes) {
    SharedDatabase banco(GetParam());
    Monta(banco);
    std::mt19937 sorte(20261218);
    double duracao = 0.3;   // of a whole import, connection included; measured each round
    int mortas = 0;
    const auto umaEstacao = [&](Botao botao, const std::string& lido) {
        return CorridaDeEstacoes(1, 0, [&](int) { return Estacao(banco, botao, lido); })[0];
    };
    for (int rodada = 0; rodada < 20; ++rodada) {
        const double atraso = std::uniform_real_distribution<double>(0, duracao)(sorte);
        SCOPED_TRACE("round " + std::to_string(rodada) + ", killed after " + std::to_string(atraso) + " s");
        int desfecho = Feito;
        const bool morta = MataNoMeio(atraso, [&] { return Estacao(banco, Botao::Importa, "P"); }, desfecho);
        mortas += morta ? 1 : 0;
        if (!morta) {
            EXPECT_EQ(desfecho, Feito);
        }
        Estado e = Le(banco);
        EsperaInteiraOuAusente(e);

        const auto inicio = std::chrono::steady_clock::now();
        const int seguinte = umaEstacao(Botao::Importa, "P");
        duracao = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        // After an import that got through before the kill, the next one is refused: it is imported.
        EXPECT_EQ(seguinte, e.status == "I" ? Recusado : Feito);
        e = Le(banco);
        EXPECT_EQ(e.status, "I");
        EsperaInteiraOuAusente(e);

        EXPECT_EQ(umaEstacao(Botao::Desfaz, "I"), Feito);
        e = Le(banco);
        EXPECT_EQ(e.status, "P");
        EsperaInteiraOuAusente(e);
    }
    EXPECT_GT(mortas, 0);
    std::printf("imports killed while running: %d of 20\n", mortas);
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportWorkstationsTest, BothEngines(), EngineName);

} // namespace
} // namespace vornu::test
