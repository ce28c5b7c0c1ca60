// Two workstations closing one reception at once, or one closing while the other undoes: each is a
// process of its own with its own connection to one database (a data folder, or the shared server), started
// a little apart. Whatever the
// order, the reception ends closed with every box received once (one item, one entry batch, one stamp,
// one log row each), or open with none; the one that comes second is refused with its message (the
// reception closed, not closed, or changed since its editor read it).
#include "ClosingFixture.h"

#include "dbutil/DbHelpers.h"
#include "receiving/EncerramentoRecepcao.h"
#include "receiving/RecusaRecepcao.h"
#include "server/Database.h"
#include "support/EngineDatabase.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace vornu::test {
namespace {

using namespace receiving;

constexpr double kDia = 46000;
constexpr int kCaixas = 300;


enum class Acao { Encerra, Desfaz };

// What a workstation's process reports through its exit status.
enum Desfecho : int { Feito = 0, RecusadaEncerrada = 10, RecusadaAberta = 11, RecusadaAlterada = 13, OutroErro = 12 };

const char* Nome(int desfecho) {
    switch (desfecho) {
    case Feito: return "done";
    case RecusadaEncerrada: return "refused: already closed";
    case RecusadaAberta: return "refused: not closed";
    case RecusadaAlterada: return "refused: changed since read";
    default: return "another error";
    }
}

TRecepcaoEncerramento Dados() {
    TRecepcaoEncerramento r;
    r.IdRecepcaoProduto = 1;
    r.CodigoEmpresa = 1;
    r.TipoRecepcao = "C";
    r.FormaEntrada = "L";
    r.DataRecepcao = DateTime(kDia);
    r.CodigoAlmoxarifado = 3;
    r.NumeroNotaEntrada = 5001;
    r.Serie = "1";
    r.AtivaControleLogEtiqueta = true;
    return r;
}

// One workstation: connects and reads the reception as its editor did when it was opened, says it is
// ready, waits for the start (and its delay), then closes or undoes as the editor does after the confirmation, and ends with
// its outcome. Runs in a forked child; never returns.
[[noreturn]] void Estacao(const SharedDatabase& banco, Acao acao, int pronto, int sinal, double atraso) {
    int desfecho = OutroErro;
    bool avisou = false;
    try {
        std::unique_ptr<db::Session> sessao = banco.Open();
        db::TDatabase database{"Data_Base"};
        database.Attach(*sessao);
        TabelaRecepcao tabela(1, kDia);
        TEncerramentoRecepcao e(Dados());
        e.VerificaArquivoImportado();
        char c = 1;
        avisou = true;
        if (write(pronto, &c, 1) != 1 || read(sinal, &c, 1) != 1) _exit(OutroErro);
        if (atraso > 0) std::this_thread::sleep_for(std::chrono::duration<double>(atraso));
        try {
            const auto grava = [&](const TCamposSituacaoRecepcao& campos) { GravaSituacaoRecepcao(tabela.MainTable, campos); };
            if (acao == Acao::Encerra) e.Encerra(grava);
            else e.DesfazEncerramento(grava);
            desfecho = Feito;
        } catch (const TRecusaRecepcao& r) {
            desfecho = std::string(r.what()) == kRecepcaoJaEncerrada   ? RecusadaEncerrada
                       : std::string(r.what()) == kRecepcaoNaoEncerrada ? RecusadaAberta
                                                                          : OutroErro;
            if (desfecho == OutroErro) fprintf(stderr, "refusal: %s\n", r.what());
        } catch (const TRecepcaoAlterada&) {
            desfecho = RecusadaAlterada;
        }
    } catch (const std::exception& e) {
        fprintf(stderr, "workstation error: %s\n", e.what());
        // A workstation that failed before it was ready says so all the same: the test waits for it.
        const char c = 0;
        if (!avisou && write(pronto, &c, 1) != 1) _exit(OutroErro);
    }
    _exit(desfecho);
}

class EncerramentoConcorrenteTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        FormatSettings::ResetToDefaults();
        dbutil::SetComputerNameSource([] { return std::string("doca-01"); });
    }
    void TearDown() override {
        dbutil::SetComputerNameSource({});
        FormatSettings::ResetToDefaults();
    }

    enum class Modelo { Aberta, Encerrada };

    // A database of its own holding the reception open, or closed once by a workstation of its own.
    std::unique_ptr<SharedDatabase> Banco(Modelo modelo) {
        auto banco = std::make_unique<SharedDatabase>(GetParam());
        MontaRecepcao(*banco);
        if (modelo == Modelo::Encerrada) {
            const auto [sozinha, nada] = Corrida(*banco, Acao::Encerra, Acao::Encerra, -1);
            EXPECT_EQ(sozinha, Feito) << Nome(sozinha);
            (void)nada;
        }
        return banco;
    }

    // The reception of ClosingTest, with kCaixas boxes of product 41 in its supplier's file.
    static void MontaRecepcao(const SharedDatabase& banco) {
        std::unique_ptr<db::Session> sessao = banco.Open();
        server::Fixture fx(*sessao);
        sessao->StartTransaction();
        CadastroFornecedorSete(fx)
            .Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 1}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                                 {"DATA_RECEPCAO", Variant(DateTime(kDia))}, {"TIPO_RECEPCAO", "C"},
                                                 {"FORMA_ENTRADA", "L"}, {"LIBERADA_RECEPCAO", 0}, {"IMPRESSO", 0},
                                                 {"ORIGEM", "M"}, {"NUMERO_NOTA_ENTRADA", 5001}, {"SERIE", "1"},
                                                 {"CODIGO_ALMOXARIFADO", 3}, {"ID_IMPORTACAO_PRODUTO", 1}})
            .Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", 1}, {"ID_RECEPCAO_PRODUTO", 1},
                                                         {"SEQUENCIAL_PRODUTO", 41}, {"ID_DESTINO_RECEPCAO_PRODUTO", 1},
                                                         {"FORMA_ENTRADA", "L"}})
            .Row("VORNU_VEN.IMPORTACAO_PRODUTO", {{"ID_IMPORTACAO_PRODUTO", 1}, {"CODIGO_EMPRESA", 1},
                                                  {"CODIGO_FORNECEDOR", 700}, {"STATUS", "I"}})
            .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", 1}, {"ID_IMPORTACAO_PRODUTO", 1}});
        for (int n = 1; n <= kCaixas; ++n) {
            fx.Row("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO",
                   {{"ID_CONSISTENCIA_ITEM_RECEPCAO", n}, {"CODIGO_EMPRESA_ORIGEM", 1}, {"CODIGO_EMPRESA_DESTINO", 1},
                    {"NUMERO_DOCUMENTO", 5001}, {"SERIE", "1"}, {"NUMERO_CAIXA", "B" + std::to_string(1000 + n)},
                    {"SEQUENCIAL_PRODUTO", 41}, {"QUANTIDADE", 1}, {"PESO", 20.0}, {"CODIGO_SIF", "2468"},
                    {"ID_TABELA_PCP", 77}})
                .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", {{"ID_IMPORTACAO_PRODUTO_ITEM", n},
                                                          {"ID_IMPORTACAO_PRODUTO_ARQUIVO", 1},
                                                          {"ID_CONSISTENCIA_ITEM_RECEPCAO", n}});
        }
        sessao->Commit();
    }

    // Two workstations on `banco`: the second starts `atraso` seconds after the first (a negative delay
    // runs the first alone). Returns their outcomes.
    static std::pair<int, int> Corrida(const SharedDatabase& banco, Acao primeira, Acao segunda, double atraso) {
        int canal[2], prontos[2];
        if (pipe(canal) != 0) return {OutroErro, OutroErro};
        if (pipe(prontos) != 0) return {OutroErro, OutroErro};
        const int quantas = atraso < 0 ? 1 : 2;
        pid_t filhos[2] = {-1, -1};
        // One at a time up to ready: what the two do before the start is no part of the race.
        for (int i = 0; i < quantas; ++i) {
            filhos[i] = fork();
            if (filhos[i] == 0) {
                close(canal[1]);
                close(prontos[0]);
                Estacao(banco, i == 0 ? primeira : segunda, prontos[1], canal[0], i == 0 ? 0 : atraso);
            }
            char c = 0;
            if (filhos[i] < 0 || read(prontos[0], &c, 1) != 1) ADD_FAILURE() << "workstation " << i << " not ready";
        }
        close(prontos[0]);
        close(prontos[1]);
        close(canal[0]);
        const char partida[2] = {'1', '1'};
        if (write(canal[1], partida, static_cast<std::size_t>(quantas)) != quantas) ADD_FAILURE() << "start signal";
        close(canal[1]);
        int desfechos[2] = {OutroErro, OutroErro};
        for (int i = 0; i < quantas; ++i) {
            int status = 0;
            if (filhos[i] > 0 && waitpid(filhos[i], &status, 0) == filhos[i] && WIFEXITED(status))
                desfechos[i] = WEXITSTATUS(status);
        }
        return {desfechos[0], desfechos[1]};
    }

    // What the database holds: the reception's situation and every trace of a closing.
    struct Estado {
        bool encerrada = false;     // closing date and release flag set
        bool aberta = false;        // both clear
        long long itens = 0, caixasDistintas = 0, lotes = 0, carimbos = 0, logs = 0;
    };
    static Estado Le(const SharedDatabase& banco) {
        std::unique_ptr<db::Session> sessao = banco.Open();
        server::Fixture fx(*sessao);
        Estado e;
        e.encerrada = fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "DATA_ENCERRAMENTO IS NOT NULL AND LIBERADA_RECEPCAO = 1") == 1;
        e.aberta = fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "DATA_ENCERRAMENTO IS NULL AND COALESCE(LIBERADA_RECEPCAO, 0) = 0") == 1;
        e.itens = fx.Count("VORNU_VEN.ITEM_RECEPCAO_PRODUTO");
        e.caixasDistintas = static_cast<long long>(fx.Scalar("SELECT COUNT(DISTINCT NUMERO_CAIXA) FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO").v.ToDouble());
        e.lotes = fx.Count("VORNU_PCP.LOTE_ENTRADA");
        e.carimbos = fx.Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL");
        e.logs = fx.Count("VORNU.LOG_LEITURA_ETIQUETA");
        return e;
    }

    static void EsperaEncerradaUmaVez(const Estado& e) {
        EXPECT_TRUE(e.encerrada);
        EXPECT_EQ(e.itens, kCaixas);
        EXPECT_EQ(e.caixasDistintas, kCaixas);
        EXPECT_EQ(e.lotes, kCaixas);
        EXPECT_EQ(e.carimbos, kCaixas);
    }
    static void EsperaAbertaSemNada(const Estado& e) {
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
        const Estado e = Le(banco);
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
        EsperaAbertaSemNada(Le(banco));
    });
    // Open at the start: a closing and an undo whose editor read the open reception. The undo finds it
    // open, or, after the closing, is refused for saving over a row changed since it was read.
    Rodadas(Modelo::Aberta, [&](const SharedDatabase& banco, double atraso, int) {
        const auto [encerra, desfaz] = Corrida(banco, Acao::Encerra, Acao::Desfaz, atraso);
        EXPECT_EQ(encerra, Feito) << Nome(encerra);
        EXPECT_TRUE(desfaz == RecusadaAberta || desfaz == RecusadaAlterada) << Nome(desfaz);
        EsperaEncerradaUmaVez(Le(banco));
    });
}

// Twenty rounds of 300 boxes each are what shows the race on the folder, where a closing takes a few
// milliseconds; on the server under the sanitizers one round takes seconds, and the same races run there
// with fewer boxes in closing_workstations_test.cpp.
INSTANTIATE_TEST_SUITE_P(Engines, EncerramentoConcorrenteTest, ::testing::Values(Engine::Folder), EngineName);

} // namespace
} // namespace vornu::test
