// Several workstations closing receptions of one database at once, on either engine: each workstation is a
// process of its own with its own connection, made ready (connected, its editor's reading done) one at a
// time and then started together, the later ones a little apart. Whatever the order, every box is received
// once: one item, one entry batch, one stamp and one label-log row each.
#include "ClosingStation.h"

#include "printing/common/LotesDocumento.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace vornu::test {
namespace {

using namespace receiving;

constexpr int kCaixas = 40;

class ClosingWorkstationsTest : public EstacoesTest {
protected:
    static void Monta(const SharedDatabase& banco, int recepcoes) { MontaRecepcoesEstacao(banco, recepcoes, kCaixas); }

    static void EsperaEncerradaUmaVez(const EstadoRecepcao& e) {
        EXPECT_TRUE(e.encerrada);
        EXPECT_EQ(e.itens, kCaixas);
        EXPECT_EQ(e.caixasDistintas, kCaixas);
        EXPECT_EQ(e.lotes, kCaixas);
        EXPECT_EQ(e.carimbos, kCaixas);
        EXPECT_EQ(e.carimbosAlheios, 0);
        EXPECT_EQ(e.logs, kCaixas);
        EXPECT_EQ(e.logsDistintos, kCaixas);
    }
};

TEST_P(ClosingWorkstationsTest, TwoClosingsOfOneReceptionReceiveEveryBoxOnceAndTheSecondFindsItClosed) {
    for (const double atraso : {0.0, 0.02, 0.1}) {
        SCOPED_TRACE("stagger " + std::to_string(atraso) + " s");
        SharedDatabase banco(GetParam());
        Monta(banco, 1);
        const std::vector<int> d = CorridaDeEstacoes(2, atraso, [&](int) { return Estacao(banco, Acao::Encerra, 1, 5001); });
        EXPECT_TRUE((d[0] == Feito && d[1] == RecusadaEncerrada) || (d[0] == RecusadaEncerrada && d[1] == Feito))
            << Nome(d[0]) << " / " << Nome(d[1]);
        EsperaEncerradaUmaVez(LeRecepcao(banco, 1));
    }
}

TEST_P(ClosingWorkstationsTest, ClosingsOfDifferentReceptionsOfOneFileEachTakeOnlyTheirOwnBoxes) {
    constexpr int kRecepcoes = 3;
    SharedDatabase banco(GetParam());
    Monta(banco, kRecepcoes);
    const std::vector<int> d =
        CorridaDeEstacoes(kRecepcoes, 0, [&](int i) { return Estacao(banco, Acao::Encerra, i + 1, 5001 + i); });
    for (int r = 1; r <= kRecepcoes; ++r) {
        SCOPED_TRACE("reception " + std::to_string(r));
        EXPECT_EQ(d[r - 1], Feito) << Nome(d[r - 1]);
        EsperaEncerradaUmaVez(LeRecepcao(banco, r));
    }
    std::unique_ptr<db::Session> sessao = banco.Open();
    server::Fixture fx(*sessao);
    EXPECT_EQ(fx.Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "ID_ITEM_RECEPCAO_PRODUTO IS NULL"), 0);
    EXPECT_EQ(fx.Count("VORNU_VEN.ITEM_RECEPCAO_PRODUTO"), kRecepcoes * kCaixas);
}

TEST_P(ClosingWorkstationsTest, AnUndoRacingAClosingLeavesTheReceptionWhollyClosedOrWhollyOpen) {
    for (const double atraso : {0.0, 0.05}) {
        SCOPED_TRACE("stagger " + std::to_string(atraso) + " s");
        SharedDatabase banco(GetParam());
        Monta(banco, 1);
        // Both editors read the open reception: the closing goes first; the undo finds it open, or after the
        // closing is refused for saving over a row changed since it was read.
        const std::vector<int> d = CorridaDeEstacoes(2, atraso, [&](int i) {
            return Estacao(banco, i == 0 ? Acao::Encerra : Acao::Desfaz, 1, 5001);
        });
        EXPECT_EQ(d[0], Feito) << Nome(d[0]);
        EXPECT_TRUE(d[1] == RecusadaAberta || d[1] == RecusadaAlterada) << Nome(d[1]);
        EsperaEncerradaUmaVez(LeRecepcao(banco, 1));
    }
}

// A closing that takes longer than a statement's usual wait for a lock (5 s on either engine): the second
// workstation waits for it, as Oracle's FOR UPDATE does, and is then told the reception is closed, rather
// than fail on the lock's time limit. Whichever starts first is the slow one.
TEST_P(ClosingWorkstationsTest, ASecondClosingWaitsForAFirstSlowerThanTheUsualLockWaitAndFindsItClosed) {
    SharedDatabase banco(GetParam());
    Monta(banco, 1);
    const auto devagar = [] { std::this_thread::sleep_for(std::chrono::milliseconds(6500)); };
    const std::vector<int> d =
        CorridaDeEstacoes(2, 0.5, [&](int) { return Estacao(banco, Acao::Encerra, 1, 5001, devagar); });
    EXPECT_TRUE((d[0] == Feito && d[1] == RecusadaEncerrada) || (d[0] == RecusadaEncerrada && d[1] == Feito))
        << Nome(d[0]) << " / " << Nome(d[1]);
    EsperaEncerradaUmaVez(LeRecepcao(banco, 1));
}

// A reception held by another workstation past the closing's and the undo's own wait (a setting, short
// here): the closing or undo is refused with its warning and writes nothing, not even its label log.
TEST_P(ClosingWorkstationsTest, AClosingOrUndoNotGrantedTheLockWithinItsWaitIsRefusedAndWritesNothing) {
    for (const Acao acao : {Acao::Encerra, Acao::Desfaz}) {
        SCOPED_TRACE(acao == Acao::Encerra ? "closing" : "undo");
        SharedDatabase banco(GetParam());
        Monta(banco, 1);
        if (acao == Acao::Desfaz) {
            ASSERT_EQ(CorridaDeEstacoes(1, 0, [&](int) { return Estacao(banco, Acao::Encerra, 1, 5001); })[0], Feito);
        }
        const EstadoRecepcao antes = LeRecepcao(banco, 1);
        const std::vector<int> d = CorridaDeEstacoes(2, 0.5, [&](int i) -> std::function<int()> {
            if (i == 1) {
                DefineEsperaTravaRecepcao(1000);
                return Estacao(banco, acao, 1, 5001);
            }
            // Another workstation holds the reception's row for 3 s, then lets it go having changed nothing.
            auto sessao = std::shared_ptr<db::Session>(banco.Open());
            return [sessao]() -> int {
                sessao->StartTransaction();
                sessao->QueryValue("SELECT ID_RECEPCAO_PRODUTO FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 1 "
                                   "FOR UPDATE");
                std::this_thread::sleep_for(std::chrono::seconds(3));
                sessao->Rollback();
                return Feito;
            };
        });
        EXPECT_EQ(d[0], Feito) << Nome(d[0]);
        EXPECT_EQ(d[1], RecusadaEmUso) << Nome(d[1]);
        const EstadoRecepcao depois = LeRecepcao(banco, 1);
        EXPECT_EQ(depois.encerrada, antes.encerrada);
        EXPECT_EQ(depois.aberta, antes.aberta);
        EXPECT_EQ(depois.itens, antes.itens);
        EXPECT_EQ(depois.lotes, antes.lotes);
        EXPECT_EQ(depois.carimbos, antes.carimbos);
        EXPECT_EQ(depois.logs, antes.logs);
    }
}

// A certificate printed on one workstation stamps the entry lots of its orders (in the host's commit
// mode, no transaction of its own) while another closes a reception, whose boxes make entry lots of
// their own. Both complete: the closing receives every box once, and every stamp lands.
TEST_P(ClosingWorkstationsTest, ACertificateStampingLotsWhileAReceptionClosesLosesNoStamp) {
    constexpr int kLotes = 60, kCertificados = 5, kPrimeiro = 777;
    for (const double atraso : {0.0, 0.03}) {
        SCOPED_TRACE("stagger " + std::to_string(atraso) + " s");
        SharedDatabase banco(GetParam());
        Monta(banco, 1);
        {
            // Order 10 of company 1 (plant 1234) shipped kLotes entry lots of that plant; their keys stay
            // clear of the ones the closing takes from the lots' sequence.
            std::unique_ptr<db::Session> sessao = banco.Open();
            server::Fixture fx(*sessao);
            sessao->StartTransaction();
            sessao->Execute("UPDATE VORNU_FIS.EMPRESA SET SIF = '1234' WHERE CODIGO_EMPRESA = 1");
            fx.Pedido({.sequencial = 10, .codigoEmpresa = 1})
                .ItemPedido({.sequencial = 1, .sequencialPedido = 10, .sequencialProduto = 41})
                .ItemPedidoLote({.id = 1, .sequencialItemPedido = 1});
            for (int n = 1; n <= kLotes; ++n)
                fx.LoteEntrada({.id = 100000 + n, .idItemPedidoLote = 1, .codigoSif = "1234", .tipoDocumento = "X",
                                .numeroDocumento = 1});
            fx.ClausulaIn(0, 10);
            sessao->Commit();
        }
        const std::vector<int> d = CorridaDeEstacoes(2, atraso, [&](int i) -> std::function<int()> {
            if (i == 0) return Estacao(banco, Acao::Encerra, 1, 5001);
            auto sessao = std::shared_ptr<db::Session>(banco.Open());
            auto database = std::make_shared<db::TDatabase>("Data_Base");
            database->Attach(*sessao);
            return [sessao, database]() -> int {
                for (int n = 0; n < kCertificados; ++n) printing::EmitirLotesDocumentoPedidos(kPrimeiro + n, "C");
                return Feito;
            };
        });
        EXPECT_EQ(d[0], Feito) << "closing: " << Nome(d[0]);
        EXPECT_EQ(d[1], Feito) << "certificate: " << Nome(d[1]);
        EsperaEncerradaUmaVez(LeRecepcao(banco, 1));
        std::unique_ptr<db::Session> sessao = banco.Open();
        server::Fixture fx(*sessao);
        EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_LOTE_ENTRADA > 100000 AND TIPO_DOCUMENTO = 'C' AND NUMERO_DOCUMENTO = " +
                                                         std::to_string(kPrimeiro + kCertificados - 1)),
                  kLotes);
        // The closing's own lots are no order's: no stamp reaches them.
        EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_LOTE_ENTRADA <= 100000 AND TIPO_DOCUMENTO IS NOT NULL"), 0);
    }
}

// A workstation killed (SIGKILL) in the middle of a closing, twenty times at moments spread over a
// closing's length: its transaction is undone (the server ends it with the connection; a data folder's
// journal rolls it back), so the tables agree afterwards, and the next closing completes. Each round ends
// with an undo, so the next one closes again.
TEST_P(ClosingWorkstationsTest, AWorkstationKilledInTheMiddleOfAClosingLeavesTheTablesAgreeingAndTheNextClosingCompletes) {
    SharedDatabase banco(GetParam());
    Monta(banco, 1);
    std::mt19937 sorte(20261218);
    double duracao = 0.3;   // of a whole closing, connection included; measured each round
    long long logsAntes = 0;
    int mortas = 0;
    const auto umaEstacao = [&](Acao acao) {
        return CorridaDeEstacoes(1, 0, [&](int) { return Estacao(banco, acao, 1, 5001); })[0];
    };
    for (int rodada = 0; rodada < 20; ++rodada) {
        const double atraso = std::uniform_real_distribution<double>(0, duracao)(sorte);
        SCOPED_TRACE("round " + std::to_string(rodada) + ", killed after " + std::to_string(atraso) + " s");
        int desfecho = Feito;
        const bool morta = MataNoMeio(atraso, [&] { return Estacao(banco, Acao::Encerra, 1, 5001); }, desfecho);
        mortas += morta ? 1 : 0;
        if (!morta) {
            EXPECT_EQ(desfecho, Feito) << Nome(desfecho);
        }

        EstadoRecepcao e = LeRecepcao(banco, 1);
        EXPECT_TRUE(e.encerrada || e.aberta);
        const long long esperados = e.encerrada ? kCaixas : 0;
        EXPECT_EQ(e.itens, esperados);
        EXPECT_EQ(e.caixasDistintas, esperados);
        EXPECT_EQ(e.lotes, esperados);
        EXPECT_EQ(e.carimbos, esperados);
        // The label log is written after the closing's commit, in a transaction of its own: each write
        // holds every box once, or is not there.
        EXPECT_EQ(e.logs % kCaixas, 0) << e.logs;
        EXPECT_EQ(e.logs - logsAntes, e.logsDistintos * ((e.logs - logsAntes) / kCaixas)) << e.logs;

        const auto inicio = std::chrono::steady_clock::now();
        const int seguinte = umaEstacao(Acao::Encerra);
        duracao = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        EXPECT_TRUE(seguinte == Feito || (e.encerrada && seguinte == RecusadaEncerrada)) << Nome(seguinte);
        e = LeRecepcao(banco, 1);
        EXPECT_TRUE(e.encerrada);
        EXPECT_EQ(e.itens, kCaixas);
        EXPECT_EQ(e.lotes, kCaixas);
        EXPECT_EQ(e.carimbos, kCaixas);

        EXPECT_EQ(umaEstacao(Acao::Desfaz), Feito);
        e = LeRecepcao(banco, 1);
        EXPECT_TRUE(e.aberta);
        EXPECT_EQ(e.itens, 0);
        EXPECT_EQ(e.lotes, 0);
        EXPECT_EQ(e.carimbos, 0);
        logsAntes = e.logs;
    }
    // Most kills land while the closing runs; a round whose workstation had ended still checks the rest.
    EXPECT_GT(mortas, 0);
    std::printf("closings killed while running: %d of 20\n", mortas);
}

INSTANTIATE_TEST_SUITE_P(Engines, ClosingWorkstationsTest, BothEngines(), EngineName);

} // namespace
} // namespace vornu::test
