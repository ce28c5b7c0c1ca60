#pragma once
// One workstation closing or undoing a reception in a race (WorkstationRace.h): what it reads before the
// start, what it does after, and the outcome it reports through its exit status.
#include "ClosingFixture.h"
#include "WorkstationRace.h"

#include "dbutil/DbHelpers.h"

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

// Receptions 1..`recepcoes` of company 1 from supplier 700, reception r under document 5000 + r, all naming
// the one supplier file (import 1), which holds `caixas` boxes of product 41 for each document.
inline void MontaRecepcoesEstacao(const SharedDatabase& banco, int recepcoes, int caixas) {
    std::unique_ptr<db::Session> sessao = banco.Open();
    server::Fixture fx(*sessao);
    sessao->StartTransaction();
    CadastroFornecedorSete(fx)
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO", {{"ID_IMPORTACAO_PRODUTO", 1}, {"CODIGO_EMPRESA", 1},
                                              {"CODIGO_FORNECEDOR", 700}, {"STATUS", "I"}})
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", 1}, {"ID_IMPORTACAO_PRODUTO", 1}});
    int chave = 0;
    for (int r = 1; r <= recepcoes; ++r) {
        fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", r}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                              {"DATA_RECEPCAO", Variant(DateTime(kDiaEstacao))}, {"TIPO_RECEPCAO", "C"},
                                              {"FORMA_ENTRADA", "L"}, {"LIBERADA_RECEPCAO", 0}, {"IMPRESSO", 0},
                                              {"ORIGEM", "M"}, {"NUMERO_NOTA_ENTRADA", 5000 + r}, {"SERIE", "1"},
                                              {"CODIGO_ALMOXARIFADO", 3}, {"ID_IMPORTACAO_PRODUTO", 1}})
            .Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", r}, {"ID_RECEPCAO_PRODUTO", r},
                                                         {"SEQUENCIAL_PRODUTO", 41}, {"ID_DESTINO_RECEPCAO_PRODUTO", 1},
                                                         {"FORMA_ENTRADA", "L"}});
        for (int n = 1; n <= caixas; ++n) {
            ++chave;
            fx.Row("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO",
                   {{"ID_CONSISTENCIA_ITEM_RECEPCAO", chave}, {"CODIGO_EMPRESA_ORIGEM", 1}, {"CODIGO_EMPRESA_DESTINO", 1},
                    {"NUMERO_DOCUMENTO", 5000 + r}, {"SERIE", "1"},
                    {"NUMERO_CAIXA", "B" + std::to_string(r * 1000 + n)}, {"SEQUENCIAL_PRODUTO", 41},
                    {"QUANTIDADE", 1}, {"PESO", 20.0}, {"CODIGO_SIF", "2468"}, {"ID_TABELA_PCP", 77}})
                .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", {{"ID_IMPORTACAO_PRODUTO_ITEM", chave},
                                                          {"ID_IMPORTACAO_PRODUTO_ARQUIVO", 1},
                                                          {"ID_CONSISTENCIA_ITEM_RECEPCAO", chave}});
        }
    }
    sessao->Commit();
}

// What the database holds of reception `r` of MontaRecepcoesEstacao: its situation and every trace of a
// closing, counted by its own key, document and boxes.
struct EstadoRecepcao {
    bool encerrada = false, aberta = false;
    long long itens = 0, caixasDistintas = 0, lotes = 0, carimbos = 0, carimbosAlheios = 0, logs = 0, logsDistintos = 0;
};
inline EstadoRecepcao LeRecepcao(const SharedDatabase& banco, int r) {
    std::unique_ptr<db::Session> sessao = banco.Open();
    server::Fixture fx(*sessao);
    const std::string id = std::to_string(r), documento = std::to_string(5000 + r);
    const auto numero = [&](const std::string& sql) { return static_cast<long long>(fx.Scalar(sql).v.ToDouble()); };
    EstadoRecepcao e;
    e.encerrada = fx.Count("VORNU_VEN.RECEPCAO_PRODUTO",
                           "ID_RECEPCAO_PRODUTO = " + id + " AND DATA_ENCERRAMENTO IS NOT NULL AND LIBERADA_RECEPCAO = 1") == 1;
    e.aberta = fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = " + id +
                                                          " AND DATA_ENCERRAMENTO IS NULL AND COALESCE(LIBERADA_RECEPCAO, 0) = 0") == 1;
    e.itens = fx.Count("VORNU_VEN.ITEM_RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = " + id);
    e.caixasDistintas = numero("SELECT COUNT(DISTINCT NUMERO_CAIXA) FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " + id);
    e.lotes = numero("SELECT COUNT(*) FROM VORNU_PCP.LOTE_ENTRADA L JOIN VORNU_VEN.ITEM_RECEPCAO_PRODUTO I "
                     "ON I.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO WHERE I.ID_RECEPCAO_PRODUTO = " + id);
    // Stamps of this document's rows naming an item of this reception, and of other rows naming one.
    e.carimbos = numero("SELECT COUNT(*) FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO C JOIN VORNU_VEN.ITEM_RECEPCAO_PRODUTO I "
                        "ON I.ID_ITEM_RECEPCAO_PRODUTO = C.ID_ITEM_RECEPCAO_PRODUTO WHERE I.ID_RECEPCAO_PRODUTO = " + id +
                        " AND C.NUMERO_DOCUMENTO = " + documento + " AND C.NUMERO_CAIXA = I.NUMERO_CAIXA");
    e.carimbosAlheios = numero("SELECT COUNT(*) FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO C JOIN VORNU_VEN.ITEM_RECEPCAO_PRODUTO I "
                               "ON I.ID_ITEM_RECEPCAO_PRODUTO = C.ID_ITEM_RECEPCAO_PRODUTO WHERE I.ID_RECEPCAO_PRODUTO = " + id +
                               " AND C.NUMERO_DOCUMENTO <> " + documento);
    e.logs = numero("SELECT COUNT(*) FROM VORNU.LOG_LEITURA_ETIQUETA WHERE CODBAR LIKE 'B" + id + "%'");
    e.logsDistintos = numero("SELECT COUNT(DISTINCT CODBAR) FROM VORNU.LOG_LEITURA_ETIQUETA WHERE CODBAR LIKE 'B" + id + "%'");
    return e;
}

// A race suite on either engine: the workstations' label-log rows name one terminal, and each case starts
// from the default formats.
class EstacoesTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        FormatSettings::ResetToDefaults();
        dbutil::SetComputerNameSource([] { return std::string("doca-01"); });
    }
    void TearDown() override {
        dbutil::SetComputerNameSource({});
        FormatSettings::ResetToDefaults();
    }
};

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
