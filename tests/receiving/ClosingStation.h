#pragma once
// One workstation closing or undoing a reception in a race (WorkstationRace.h): what it reads before the
// start, what it does after, and the outcome it reports through its exit status.
#include "ClosingFixture.h"
#include "WorkstationRace.h"

#include "receiving/EncerramentoRecepcao.h"
#include "receiving/RecusaRecepcao.h"
#include "support/EngineDatabase.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace vornu::test {

// What a workstation's process reports through its exit status.
enum Desfecho : int {
    Feito = 0,
    RecusadaEncerrada = 10,
    RecusadaAberta = 11,
    OutroErro = kOutroErro,
    RecusadaAlterada = 13,
    RecusadaEmUso = 14
};

inline const char* Nome(int desfecho) {
    switch (desfecho) {
    case Feito: return "done";
    case RecusadaEncerrada: return "refused: already closed";
    case RecusadaAberta: return "refused: not closed";
    case RecusadaAlterada: return "refused: changed since read";
    case RecusadaEmUso: return "refused: reception held by another workstation";
    default: return "another error";
    }
}

enum class Acao { Encerra, Desfaz };

// The day of the races' receptions.
constexpr double kDiaEstacao = 46000;

// Reception `recepcao` of company 1 under document `documento` series "1", warehouse 3, label log on.
inline receiving::TRecepcaoEncerramento DadosEstacao(int recepcao, int documento) {
    receiving::TRecepcaoEncerramento r;
    r.IdRecepcaoProduto = recepcao;
    r.CodigoEmpresa = 1;
    r.TipoRecepcao = "C";
    r.FormaEntrada = "L";
    r.DataRecepcao = DateTime(kDiaEstacao);
    r.CodigoAlmoxarifado = 3;
    r.NumeroNotaEntrada = documento;
    r.Serie = "1";
    r.AtivaControleLogEtiqueta = true;
    return r;
}

// One workstation's closing or undo of `recepcao`: it connects and reads the reception as its editor did
// when it was opened; the step returned does what the editor does after the confirmation. `aposGravar`
// runs after the reception's columns are saved, before the commit (a workstation slow to finish).
inline std::function<int()> Estacao(const SharedDatabase& banco, Acao acao, int recepcao, int documento,
                                    std::function<void()> aposGravar = {}) {
    using namespace receiving;
    auto sessao = std::shared_ptr<db::Session>(banco.Open());
    auto database = std::make_shared<db::TDatabase>("Data_Base");
    database->Attach(*sessao);
    auto tabela = std::make_shared<TabelaRecepcao>(recepcao, kDiaEstacao);
    auto e = std::make_shared<TEncerramentoRecepcao>(DadosEstacao(recepcao, documento));
    e->VerificaArquivoImportado();
    return [sessao, database, tabela, e, acao, aposGravar]() -> int {
        try {
            const auto grava = [&](const TCamposSituacaoRecepcao& campos) {
                GravaSituacaoRecepcao(tabela->MainTable, campos);
                if (aposGravar) aposGravar();
            };
            if (acao == Acao::Encerra) e->Encerra(grava);
            else e->DesfazEncerramento(grava);
            return Feito;
        } catch (const TRecusaRecepcao& r) {
            if (std::string(r.what()) == kRecepcaoJaEncerrada) return RecusadaEncerrada;
            if (std::string(r.what()) == kRecepcaoNaoEncerrada) return RecusadaAberta;
            if (std::string(r.what()) == kRecepcaoEmUso) return RecusadaEmUso;
            fprintf(stderr, "refusal: %s\n", r.what());
            return OutroErro;
        } catch (const TRecepcaoAlterada&) {
            return RecusadaAlterada;
        }
    };
}

} // namespace vornu::test
