// Two workstations closing one reception at once, or one closing while the other undoes: each is a
// process of its own with its own connection to one database (a data folder, or the shared server), started
// a little apart. Whatever the
// order, the reception ends closed with every box received once (one item, one entry batch, one stamp,
// one log row each), or open with none; the one that comes second is refused with its message (the
// reception closed, not closed, or changed since its editor read it).
#include "ClosingStation.h"

#include "server/Database.h"

#include <string>

namespace vornu::test {
namespace {

using namespace receiving;

constexpr int kCaixas = 300;

class EncerramentoConcorrenteTest : public EstacoesTest {
protected:
    enum class Modelo { Aberta, Encerrada };

    // A database of its own holding the reception open, or closed once by a workstation of its own.
    std::unique_ptr<SharedDatabase> Banco(Modelo modelo) {
        auto banco = std::make_unique<SharedDatabase>(GetParam());
        MontaRecepcoesEstacao(*banco, 1, kCaixas);
        if (modelo == Modelo::Encerrada) {
            const auto [sozinha, nada] = Corrida(*banco, Acao::Encerra, Acao::Encerra, -1);
            EXPECT_EQ(sozinha, Feito) << Nome(sozinha);
            (void)nada;
        }
        return banco;
    }

    // Two workstations closing or undoing reception 1 on `banco`: the second starts `atraso` seconds after
    // the first (a negative delay runs the first alone). Returns their outcomes.
    static std::pair<int, int> Corrida(const SharedDatabase& banco, Acao primeira, Acao segunda, double atraso) {
        const std::vector<int> d = CorridaDeEstacoes(atraso < 0 ? 1 : 2, std::max(atraso, 0.0), [&](int i) {
            return Estacao(banco, i == 0 ? primeira : segunda, 1, 5001);
        });
        return {d[0], d.size() > 1 ? d[1] : OutroErro};
    }

    static void EsperaEncerradaUmaVez(const EstadoRecepcao& e) {
        EXPECT_TRUE(e.encerrada);
        EXPECT_EQ(e.itens, kCaixas);
        EXPECT_EQ(e.caixasDistintas, kCaixas);
        EXPECT_EQ(e.lotes, kCaixas);
        EXPECT_EQ(e.carimbos, kCaixas);
    }
    static void EsperaAbertaSemNada(const EstadoRecepcao& e) {
        EXPECT_TRUE(e.aberta);
        EXPECT_EQ(e.itens, 0);
        EXPECT_EQ(e.lotes, 0);
        EXPECT_EQ(e.carimbos, 0);
    }

    // Twenty starts from together to 0.3 s apart; a database of its own made from `modelo` each time.
    template <class F> void Rodadas(Modelo modelo, F&& verifica) {
        for (int rodada = 0; rodada < 20; ++rodada) {
            const double atraso = 0.3 * rodada / 19;
            SCOPED_TRACE("stagger " + std::to_string(atraso) + " s");
            const std::unique_ptr<SharedDatabase> banco = Banco(modelo);
            verifica(*banco, atraso, rodada);
        }
    }
};

TEST_P(EncerramentoConcorrenteTest, TwoClosingsReceiveEveryBoxOnceAndTheSecondIsToldTheReceptionIsClosed) {
    Rodadas(Modelo::Aberta, [&](const SharedDatabase& banco, double atraso, int) {
        const auto [a, b] = Corrida(banco, Acao::Encerra, Acao::Encerra, atraso);
        EXPECT_TRUE((a == Feito && b == RecusadaEncerrada) || (a == RecusadaEncerrada && b == Feito))
            << Nome(a) << " / " << Nome(b);
        const EstadoRecepcao e = LeRecepcao(banco, 1);
        EsperaEncerradaUmaVez(e);
        EXPECT_EQ(e.logs, kCaixas);
    });
}

TEST_P(EncerramentoConcorrenteTest, AnUndoRacingAClosingLeavesTheReceptionWhollyClosedOrWhollyOpen) {
    // Closed at the start: an undo and a closing whose editor read the closed reception. The closing
    // finds it closed, or, after the undo, is refused for saving over a row changed since it was read.
    Rodadas(Modelo::Encerrada, [&](const SharedDatabase& banco, double atraso, int rodada) {
        const bool desfazPrimeiro = rodada % 2 == 0;
        const auto [a, b] = desfazPrimeiro ? Corrida(banco, Acao::Desfaz, Acao::Encerra, atraso)
                                           : Corrida(banco, Acao::Encerra, Acao::Desfaz, atraso);
        const int desfaz = desfazPrimeiro ? a : b, encerra = desfazPrimeiro ? b : a;
        EXPECT_EQ(desfaz, Feito) << Nome(desfaz);
        EXPECT_TRUE(encerra == RecusadaEncerrada || encerra == RecusadaAlterada) << Nome(encerra);
        EsperaAbertaSemNada(LeRecepcao(banco, 1));
    });
    // Open at the start: a closing and an undo whose editor read the open reception. The undo finds it
    // open, or, after the closing, is refused for saving over a row changed since it was read.
    Rodadas(Modelo::Aberta, [&](const SharedDatabase& banco, double atraso, int) {
        const auto [encerra, desfaz] = Corrida(banco, Acao::Encerra, Acao::Desfaz, atraso);
        EXPECT_EQ(encerra, Feito) << Nome(encerra);
        EXPECT_TRUE(desfaz == RecusadaAberta || desfaz == RecusadaAlterada) << Nome(desfaz);
        EsperaEncerradaUmaVez(LeRecepcao(banco, 1));
    });
}

// Twenty rounds of 300 boxes each are what shows the race on the folder, where a closing takes a few
// milliseconds. On the server under the sanitizers, with the suite running beside it, each round (a
// database of its own, 300 boxes, two workstations) took about 9 s: the two closings' rounds 185 s and
// the undo's forty rounds past the 300 s limit. The same races run there with fewer boxes in
// closing_workstations_test.cpp.
INSTANTIATE_TEST_SUITE_P(Engines, EncerramentoConcorrenteTest, ::testing::Values(Engine::Folder), EngineName);

} // namespace
} // namespace vornu::test
