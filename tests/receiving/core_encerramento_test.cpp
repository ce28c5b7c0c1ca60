// The closing of a reception and its undo on fixtures, reading the tables after each step: the received
// items as the closing writes them, a failure at the third box or at the reception's save, a repeated
// closing, the undo and a closing again, and the rows of another company or supplier under the same
// document.
#include "ClosingFixture.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/Format.h"
#include "receiving/EncerramentoRecepcao.h"
#include "receiving/GravaSituacaoRecepcao.h"
#include "receiving/RecusaRecepcao.h"
#include "receiving/SqlEncerramentoRecepcao.h"

namespace vornu::test {
namespace {

using namespace receiving;

class EncerramentoTest : public ClosingTest {
protected:
    void SetUp() override {
        ClosingTest::SetUp();
        dbutil::SetComputerNameSource([] { return std::string("doca-01"); });
    }
    void TearDown() override {
        dbutil::SetComputerNameSource({});
        ClosingTest::TearDown();
    }

    TRecepcaoEncerramento Dados(double id = 1, bool log = false) {
        TRecepcaoEncerramento r;
        r.IdRecepcaoProduto = id;
        r.CodigoEmpresa = 1;
        r.TipoRecepcao = "C";
        r.FormaEntrada = "L";
        r.DataRecepcao = DateTime(kDia);
        r.CodigoAlmoxarifado = 3;
        r.NumeroNotaEntrada = 5001;
        r.Serie = "1";
        r.AtivaControleLogEtiqueta = log;
        return r;
    }

    TResultadoEncerramento Encerra(bool log = false, double id = 1) {
        TabelaRecepcao tabela(id, kDia);
        TEncerramentoRecepcao e(Dados(id, log));
        e.VerificaArquivoImportado();
        return e.Encerra([&](const TCamposSituacaoRecepcao& c) { GravaSituacaoRecepcao(tabela.MainTable, c); });
    }
    TResultadoEncerramento Desfaz(double id = 1) {
        TabelaRecepcao tabela(id, kDia);
        TEncerramentoRecepcao e(Dados(id));
        e.VerificaArquivoImportado();
        return e.DesfazEncerramento([&](const TCamposSituacaoRecepcao& c) { GravaSituacaoRecepcao(tabela.MainTable, c); });
    }

    // The reception's release and closing columns as one line.
    std::string Situacao(int id = 1) {
        return Linhas("SELECT LIBERADA_RECEPCAO, DATA_LIBERACAO_RECEPCAO, USUARIO_LIBERACAO_RECEPCAO, DATA_ENCERRAMENTO, "
                      "USUARIO_ENCERRAMENTO FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " +
                      std::to_string(id));
    }
    // Every trace a closing leaves: received items, entry batches, stamped consistency rows.
    std::string Rastros() {
        return std::to_string(Quantos("VORNU_VEN.ITEM_RECEPCAO_PRODUTO")) + " itens, " +
               std::to_string(Quantos("VORNU_PCP.LOTE_ENTRADA")) + " lotes, " +
               std::to_string(Quantos("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL")) +
               " carimbos";
    }
};

TEST_P(EncerramentoTest, ReceivesEveryBoxWithTheColumnsOfTheTableAndClosesTheReception) {
    const TResultadoEncerramento r = Encerra();
    EXPECT_EQ(r.Recebidas, 5);
    EXPECT_EQ(r.JaRecebidas, 0);
    EXPECT_EQ(r.LogsGravados, 0);

    // Product 41 is programmed to destination 1 with the reader; product 42 has no destination: 0.
    EXPECT_EQ(Linhas("SELECT ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, CODIGO_ALMOXARIFADO, QUANTIDADE, PESO, "
                     "FORMA_ENTRADA, USUARIO, DATA_PRODUCAO, ID_DESTINO_RECEPCAO_PRODUTO, TARA_TOTAL, TARA_EMBALAGEM, "
                     "TARA_CAIXA, DATA_ABATE, DATA_VALIDADE, SIF, NUMERO_NOTA_ENTRADA, NOME_TERMINAL, DATA_RECEPCIONADA "
                     "FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO ORDER BY NUMERO_CAIXA", "\n", "-"),
              "1|41|C1|3|1|20.5|L|ANA|-3|1|1.5|0.5|1|-4|90|2468|5001|DOCA-01|0\n"
              "1|41|C2|3|2|21|L|ANA|-3|1|1.5|0.5|1|-4|90|2468|5001|DOCA-01|0\n"
              "1|41|C3|3|-|19.5|L|ANA|-3|1|1.5|0.5|1|-4|90|2468|5001|DOCA-01|0\n"
              "1|42|C4|3|1|-|L|ANA|-3|0|1.5|0.5|1|-4|90|2468|5001|DOCA-01|0\n"
              "1|42|C5|3|1|18.25|L|ANA|-3|0|1.5|0.5|1|-4|90|2468|5001|DOCA-01|0");
    // Each box got its entry batch and its row the stamp of its item; the other supplier's and the other
    // company's boxes under the same document stay untouched.
    EXPECT_EQ(Rastros(), "5 itens, 5 lotes, 5 carimbos");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO c JOIN VORNU_VEN.ITEM_RECEPCAO_PRODUTO i "
                    "ON i.ID_ITEM_RECEPCAO_PRODUTO = c.ID_ITEM_RECEPCAO_PRODUTO WHERE i.NUMERO_CAIXA = c.NUMERO_CAIXA "
                    "AND c.ID_CONSISTENCIA_ITEM_RECEPCAO BETWEEN 101 AND 105"),
              "5");
    EXPECT_EQ(Quantos("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO",
                      "ID_CONSISTENCIA_ITEM_RECEPCAO IN (201, 301) AND ID_ITEM_RECEPCAO_PRODUTO IS NULL"),
              2);
    EXPECT_EQ(Situacao(), "1|0.5|ANA|0.5|ANA");
}

TEST_P(EncerramentoTest, FailureLeavesNothingAndTheLogOfTheBoxesReached) {
    struct Caso {
        const char* nome;
        bool falhaNaTerceiraCaixa;
        const char* erro;
        int logs;
    };
    for (const Caso& caso : {Caso{"a failure at the third of five boxes", true, "caixa C3 recusada", 3},
                             Caso{"a failure at the reception's save", false, "gravacao recusada", 5}}) {
        SCOPED_TRACE(caso.nome);
        fx.AcceptWrites("FALHA_C3");
        RawExec(fx.Connection(), "DELETE FROM VORNU.LOG_LEITURA_ETIQUETA");
        if (caso.falhaNaTerceiraCaixa)
            fx.RefuseWrites("FALHA_C3", "VORNU_VEN.ITEM_RECEPCAO_PRODUTO", "INSERT", "NEW.NUMERO_CAIXA = 'C3'",
                            "caixa C3 recusada");
        TabelaRecepcao tabela(1, kDia);
        TEncerramentoRecepcao e(Dados(1, true));
        e.VerificaArquivoImportado();
        try {
            e.Encerra([&](const TCamposSituacaoRecepcao& c) {
                if (!caso.falhaNaTerceiraCaixa) throw GeneralError("gravacao recusada");
                GravaSituacaoRecepcao(tabela.MainTable, c);
            });
            ADD_FAILURE() << "the closing succeeded";
        } catch (const VornuError& erro) {
            EXPECT_NE(std::string(erro.what()).find(caso.erro), std::string::npos) << erro.what();
        }
        EXPECT_FALSE(session->InTransaction());
        EXPECT_EQ(Rastros(), "0 itens, 0 lotes, 0 carimbos");
        EXPECT_EQ(Situacao(), "0||||");
        // The log keeps the boxes the closing reached, in a transaction of its own.
        EXPECT_EQ(Quantos("VORNU.LOG_LEITURA_ETIQUETA"), caso.logs);
        EXPECT_EQ(Linhas("SELECT MIN(CODBAR), MAX(CODBAR), MIN(CHAVE), MIN(PROCESSO), MIN(TERMINAL), MIN(USUARIO) "
                         "FROM VORNU.LOG_LEITURA_ETIQUETA"),
                  std::string("C1|") + (caso.falhaNaTerceiraCaixa ? "C3" : "C5") + "|1|RECEPCAO|DOCA-01|ANA");
    }
}

// A file of 75 boxes of product 41, L01 to L74 with L10 announced twice: the boxes go to the server in
// groups, and whatever the grouping, the closing must leave what one box at a time leaves.
class EncerramentoLongoTest : public EncerramentoTest {
protected:
    EncerramentoLongoTest() {
        caixas.clear();
        for (int n = 1; n <= 74; ++n) {
            const std::string numero = (n < 10 ? "L0" : "L") + std::to_string(n);
            caixas.push_back({numero, 41, 1, 20.0 + n});
            if (n == 10) caixas.push_back({numero, 41, 2, 40.0});
        }
    }
    // The boxes in the order the closing reads them (product, box, key).
    std::string Leitura(int ate) {
        std::string r;
        for (int i = 0; i < ate; ++i) r += (i ? "," : "") + caixas[static_cast<std::size_t>(i)].numero;
        return r;
    }
};

TEST_P(EncerramentoLongoTest, EveryBoxIsReceivedInReadingOrderWithItsOwnStamp) {
    const TResultadoEncerramento r = Encerra(true);
    EXPECT_EQ(r.Recebidas, 75);
    EXPECT_EQ(r.LogsGravados, 75);
    EXPECT_EQ(Rastros(), "75 itens, 75 lotes, 75 carimbos");
    // The keys follow the reading order, as they would box by box; so does the log.
    EXPECT_EQ(Linhas("SELECT NUMERO_CAIXA FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO ORDER BY ID_ITEM_RECEPCAO_PRODUTO", ","),
              Leitura(75));
    EXPECT_EQ(Linhas("SELECT CODBAR FROM VORNU.LOG_LEITURA_ETIQUETA ORDER BY ID_LOG_LEITURA_ETIQUETA", ","), Leitura(75));
    // Each row's stamp names an item of its own box with its own weight; the box announced twice got two
    // items, the first one on the row of the lower key; each item has its batch with the row's order.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO c JOIN VORNU_VEN.ITEM_RECEPCAO_PRODUTO i "
                    "ON i.ID_ITEM_RECEPCAO_PRODUTO = c.ID_ITEM_RECEPCAO_PRODUTO WHERE i.NUMERO_CAIXA = c.NUMERO_CAIXA "
                    "AND i.PESO = c.PESO AND i.QUANTIDADE = c.QUANTIDADE AND c.ID_CONSISTENCIA_ITEM_RECEPCAO BETWEEN 101 AND 175"),
              "75");
    // The reception's values and the row's dates and tares on every item, as the single statement writes them.
    EXPECT_EQ(Linhas("SELECT COUNT(*), MIN(DATA_RECEPCIONADA), MAX(DATA_RECEPCIONADA), MIN(DATA_PRODUCAO), "
                     "MAX(DATA_PRODUCAO), MIN(DATA_ABATE), MAX(DATA_ABATE), MIN(DATA_VALIDADE), MAX(DATA_VALIDADE), "
                     "MIN(SIF), MAX(SIF) FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 1 AND "
                     "CODIGO_ALMOXARIFADO = 3 AND FORMA_ENTRADA = 'L' AND USUARIO = 'ANA' AND NUMERO_NOTA_ENTRADA = 5001 "
                     "AND NOME_TERMINAL = 'DOCA-01' AND TARA_TOTAL = 1.5 AND TARA_EMBALAGEM = 0.5 AND TARA_CAIXA = 1"),
              "75|0|0|-3|-3|-4|-4|90|90|2468|2468");
    EXPECT_EQ(Linhas("SELECT i.PESO FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO c "
                     "JOIN VORNU_VEN.ITEM_RECEPCAO_PRODUTO i ON i.ID_ITEM_RECEPCAO_PRODUTO = c.ID_ITEM_RECEPCAO_PRODUTO "
                     "WHERE c.NUMERO_CAIXA = 'L10' ORDER BY c.ID_CONSISTENCIA_ITEM_RECEPCAO", ","),
              "30,40");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VORNU_PCP.LOTE_ENTRADA l JOIN VORNU_VEN.ITEM_RECEPCAO_PRODUTO i "
                    "ON i.ID_ITEM_RECEPCAO_PRODUTO = l.ID_ITEM_RECEPCAO_PRODUTO WHERE l.ID_TABELA_PCP = 77 "
                    "AND i.ID_DESTINO_RECEPCAO_PRODUTO = 1 AND i.SIF = '2468'"),
              "75");
    EXPECT_THROW(Encerra(), TRecusaRecepcao);
    EXPECT_EQ(Rastros(), "75 itens, 75 lotes, 75 carimbos");
}

TEST_P(EncerramentoLongoTest, AFailingBoxLeavesNothingAndLogsTheBoxesUpToIt) {
    for (int falha : {3, 40, 71}) {
        SCOPED_TRACE(falha);
        RawExec(fx.Connection(), "DELETE FROM VORNU.LOG_LEITURA_ETIQUETA");
        const std::string caixa = caixas[static_cast<std::size_t>(falha - 1)].numero;
        fx.RefuseWrites("FALHA_CAIXA", "VORNU_VEN.ITEM_RECEPCAO_PRODUTO", "INSERT", "NEW.NUMERO_CAIXA = '" + caixa + "'",
                        "caixa " + caixa + " recusada");
        try {
            Encerra(true);
            ADD_FAILURE() << "the closing succeeded";
        } catch (const VornuError& erro) {
            EXPECT_NE(std::string(erro.what()).find("caixa " + caixa + " recusada"), std::string::npos) << erro.what();
        }
        EXPECT_FALSE(session->InTransaction());
        EXPECT_EQ(Rastros(), "0 itens, 0 lotes, 0 carimbos");
        EXPECT_EQ(Situacao(), "0||||");
        EXPECT_EQ(Linhas("SELECT CODBAR FROM VORNU.LOG_LEITURA_ETIQUETA ORDER BY ID_LOG_LEITURA_ETIQUETA", ","),
                  Leitura(falha));
    }
}

// The reception's state is read again under its lock: a closing of a closed reception and an undo of an
// open one are refused with their warning and change nothing.
TEST_P(EncerramentoTest, AClosingOfAClosedReceptionAndAnUndoOfAnOpenOneAreRefused) {
    const auto recusa = [&](auto&& passo, const char* texto) {
        try {
            passo();
            ADD_FAILURE() << "no refusal";
        } catch (const TRecusaRecepcao& r) {
            EXPECT_STREQ(r.what(), texto);
            EXPECT_EQ(r.Caixa, TRecusaRecepcao::TCaixa::Aviso);
        }
        EXPECT_FALSE(session->InTransaction());
    };
    recusa([&] { Desfaz(); }, kRecepcaoNaoEncerrada);
    EXPECT_EQ(Situacao(), "0||||");
    Encerra(true);
    recusa([&] { Encerra(true); }, kRecepcaoJaEncerrada);
    EXPECT_EQ(Rastros(), "5 itens, 5 lotes, 5 carimbos");
    EXPECT_EQ(Quantos("VORNU.LOG_LEITURA_ETIQUETA"), 5);
    EXPECT_EQ(Situacao(), "1|0.5|ANA|0.5|ANA");
}

// A list row read before another workstation closed the reception: its save is refused, whatever it
// changed, and the closing stays whole; a row read after the closing saves and keeps the closing's time
// to the second, while the list shows the day.
TEST_P(EncerramentoTest, ASaveOverAClosingMadeSinceTheRowWasReadIsRefusedAndTheClosingKeepsItsTime) {
    session->SetServerClock([] { return DateTime(kDia + (10 * 3600 + 17 * 60 + 42) / 86400.0); });
    TabelaRecepcao antiga(1, kDia);
    Encerra();
    const std::string fechada = Situacao();
    EXPECT_NE(fechada.find("|ANA|0.4289"), std::string::npos) << fechada;   // 10:17:42

    struct Caso {
        const char* nome;
        std::function<void(db::TQuery&)> muda;
    };
    for (const Caso& caso : {Caso{"a remark", [](db::TQuery& t) { t.FieldByName("OBSERVACAO").SetAsString("conferir"); }},
                             Caso{"the release columns", [](db::TQuery& t) { t.FieldByName("LIBERADA_RECEPCAO").SetAsInteger(0); }}}) {
        SCOPED_TRACE(caso.nome);
        antiga.MainTable.Edit();
        caso.muda(antiga.MainTable);
        try {
            antiga.MainTable.Post();
            ADD_FAILURE() << "the stale row was posted";
        } catch (const TRecepcaoAlterada& e) {
            EXPECT_STREQ(e.what(), kRecepcaoAlterada);
        }
        // Even past the check (a change between it and the update), the update finds no row in the state
        // it read.
        const db::TDataSet::Event verifica = std::exchange(antiga.MainTable.BeforePost, nullptr);
        antiga.MainTable.Post();
        EXPECT_THROW(antiga.MainTable.ApplyUpdates(), VornuError);
        antiga.MainTable.CancelUpdates();
        antiga.MainTable.BeforePost = verifica;
        EXPECT_EQ(Situacao(), fechada);
        EXPECT_EQ(Rastros(), "5 itens, 5 lotes, 5 carimbos");
    }

    TabelaRecepcao nova(1, kDia);
    EXPECT_EQ(nova.MainTable.FieldByName("DATA_ENCERRAMENTO").AsString(), FormatDateTime("dd/mm/yyyy", DateTime(kDia)));
    nova.MainTable.Edit();
    nova.MainTable.FieldByName("OBSERVACAO").SetAsString("conferida");
    nova.MainTable.Post();
    nova.MainTable.ApplyUpdates();
    nova.MainTable.CommitUpdates();
    EXPECT_EQ(Situacao(), fechada);
    EXPECT_EQ(Texto("SELECT OBSERVACAO FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 1"), "conferida");
}

TEST_P(EncerramentoTest, UndoRemovesWhatTheClosingMadeAndTheReceptionClosesAgain) {
    // Another reception of the other supplier under the same document holds its own box X1.
    Recepcao(2, {{"ID_ENTIDADE", 8}, {"NUMERO_NOTA_ENTRADA", 5001}, {"SERIE", "1"}});
    Encerra(false, 2);
    Encerra();
    ASSERT_EQ(Rastros(), "6 itens, 6 lotes, 6 carimbos");

    const TResultadoEncerramento desfeito = Desfaz();
    EXPECT_EQ(desfeito.Recebidas, 5);
    EXPECT_EQ(Rastros(), "1 itens, 1 lotes, 1 carimbos");
    EXPECT_EQ(Linhas("SELECT NUMERO_CAIXA, ID_RECEPCAO_PRODUTO FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO"), "X1|2");
    EXPECT_EQ(Situacao(), "0||||");

    const TResultadoEncerramento novamente = Encerra();
    EXPECT_EQ(novamente.Recebidas, 5);
    EXPECT_EQ(Rastros(), "6 itens, 6 lotes, 6 carimbos");
    // The stamps name the new items.
    EXPECT_EQ(Quantos("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO",
                      "ID_CONSISTENCIA_ITEM_RECEPCAO BETWEEN 101 AND 105 AND ID_ITEM_RECEPCAO_PRODUTO > 6"),
              5);
}

TEST_P(EncerramentoTest, UndoOfAReturnDeletesTheReceivedItemsNeverAReturnedItem) {
    RawExec(fx.Connection(), "UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET TIPO_RECEPCAO = 'D' WHERE ID_RECEPCAO_PRODUTO = 1");
    Encerra();
    fx.Row("VORNU_VEN.LOTE_DEVOLUCAO", {{"ID_LOTE_DEVOLUCAO", 1}, {"ID_RECEPCAO_PRODUTO", 1}})
        .Row("VORNU_VEN.ITEM_LOTE_DEVOLUCAO", {{"ID_ITEM_LOTE_DEVOLUCAO", 1}, {"ID_LOTE_DEVOLUCAO", 1}});
    TabelaRecepcao tabela(1, kDia);
    TRecepcaoEncerramento dados = Dados();
    dados.TipoRecepcao = "D";
    TEncerramentoRecepcao e(dados);
    e.DesfazEncerramento([&](const TCamposSituacaoRecepcao& c) { GravaSituacaoRecepcao(tabela.MainTable, c); });
    EXPECT_EQ(Rastros(), "0 itens, 0 lotes, 0 carimbos");
    EXPECT_EQ(Quantos("VORNU_VEN.ITEM_LOTE_DEVOLUCAO"), 1);
}

TEST_P(EncerramentoTest, UndoSkipsRowsWithoutAnItemAndLeavesAnUnreceivedBoxAlone) {
    Encerra();
    // Box C2 was taken back elsewhere: its row has no item any more.
    EstornaItemRecepcao("C", fx.Scalar("SELECT ID_ITEM_RECEPCAO_PRODUTO FROM VORNU_VEN.ITEM_RECEPCAO_PRODUTO "
                                       "WHERE NUMERO_CAIXA = 'C2'").v.ToDouble(), 1);
    ASSERT_EQ(Rastros(), "4 itens, 4 lotes, 4 carimbos");
    EXPECT_EQ(Desfaz().Recebidas, 4);
    EXPECT_EQ(Rastros(), "0 itens, 0 lotes, 0 carimbos");
}

TEST_P(EncerramentoTest, ATransactionTheCallerOpenedIsUsedAndCommitted) {
    session->StartTransaction();
    Encerra();
    EXPECT_FALSE(session->InTransaction());
    session->StartTransaction();
    session->Rollback();
    EXPECT_EQ(Rastros(), "5 itens, 5 lotes, 5 carimbos");
}

// The closing's read spells out the rule of V_CONSISTENCIA_RECEPCAO in its own SQL: it must keep the
// view's rows, each once, also when a box row is named by several items of the supplier's imports (a file
// sent twice, a second import of the same supplier) and beside the other supplier's and company's rows.
TEST_P(EncerramentoTest, TheClosingsReadHoldsTheViewsRowsOnceEach) {
    fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", 11}, {"ID_IMPORTACAO_PRODUTO", 1}})
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", {{"ID_IMPORTACAO_PRODUTO_ITEM", 1101},
                                                   {"ID_IMPORTACAO_PRODUTO_ARQUIVO", 11},
                                                   {"ID_CONSISTENCIA_ITEM_RECEPCAO", 101}})
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO", {{"ID_IMPORTACAO_PRODUTO", 9}, {"CODIGO_EMPRESA", 1},
                                              {"CODIGO_FORNECEDOR", 700}, {"STATUS", "I"}})
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", 9}, {"ID_IMPORTACAO_PRODUTO", 9}})
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", {{"ID_IMPORTACAO_PRODUTO_ITEM", 901},
                                                   {"ID_IMPORTACAO_PRODUTO_ARQUIVO", 9},
                                                   {"ID_CONSISTENCIA_ITEM_RECEPCAO", 102}})
        // The other supplier's import names one of this supplier's boxes too: still one row for it.
        .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", {{"ID_IMPORTACAO_PRODUTO_ITEM", 902},
                                                   {"ID_IMPORTACAO_PRODUTO_ARQUIVO", 2},
                                                   {"ID_CONSISTENCIA_ITEM_RECEPCAO", 103}});

    std::string leitura = SqlItensEncerramento();
    const std::pair<std::string, std::string> parametros[] = {
        {":ID_RECEPCAO_PRODUTO", "1"}, {":numero_documento", "5001"}, {":serie", "'1'"}};
    for (const auto& [nome, valor] : parametros)
        for (auto p = leitura.find(nome); p != std::string::npos; p = leitura.find(nome, p + valor.size()))
            leitura.replace(p, nome.size(), valor);
    const std::string lidas = Linhas("SELECT ID_CONSISTENCIA_ITEM_RECEPCAO FROM (" + leitura + ") L ORDER BY ID_CONSISTENCIA_ITEM_RECEPCAO", " ");

    EXPECT_EQ(lidas, "101 102 103 104 105");
    EXPECT_EQ(lidas, Linhas("SELECT ID_CONSISTENCIA_ITEM_RECEPCAO FROM VORNU_VEN.V_CONSISTENCIA_RECEPCAO "
                            "WHERE ID_RECEPCAO_PRODUTO = 1 ORDER BY ID_CONSISTENCIA_ITEM_RECEPCAO",
                            " "));
}

TEST_P(EncerramentoTest, AReceptionWithoutRowsOfItsOwnIsRefusedWithItsWarning) {
    // Document 5002 holds only another supplier's boxes.
    Recepcao(5, {{"NUMERO_NOTA_ENTRADA", 5002}, {"SERIE", "1"}});
    Arquivo(4, 1, 800, {{"Z1", 41}}, 5002);
    TEncerramentoRecepcao e(Dados(5));
    try {
        e.VerificaArquivoImportado();
        ADD_FAILURE() << "no refusal";
    } catch (const TRecusaRecepcao& r) {
        EXPECT_STREQ(r.what(), "Não foi importado um arquivo!");
        EXPECT_EQ(r.Caixa, TRecusaRecepcao::TCaixa::Aviso);
    }
}

// The file's rows are judged again under the reception's lock: the file another workstation removed
// between the editor's check and the confirmation leaves no reception closed without boxes, and no undo
// that reverses nothing.
TEST_P(EncerramentoTest, AFileRemovedAfterTheCheckIsRefusedUnderTheLockAndNothingIsWritten) {
    struct Caso {
        const char* nome;
        bool encerrada;   // closed before the check (the undo's case)
    };
    for (const Caso& caso : {Caso{"closing", false}, Caso{"undo", true}}) {
        SCOPED_TRACE(caso.nome);
        if (caso.encerrada) Encerra(true);
        const std::string situacao = Situacao(), rastros = Rastros();
        const long long logs = Quantos("VORNU.LOG_LEITURA_ETIQUETA");
        TabelaRecepcao tabela(1, kDia);
        TEncerramentoRecepcao e(Dados(1, true));
        e.VerificaArquivoImportado();
        // Another workstation takes the file's rows off the supplier's import after the check.
        RawExec(fx.Connection(), "DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = 1");
        const auto grava = [&](const TCamposSituacaoRecepcao& c) { GravaSituacaoRecepcao(tabela.MainTable, c); };
        try {
            if (caso.encerrada) e.DesfazEncerramento(grava);
            else e.Encerra(grava);
            ADD_FAILURE() << "no refusal";
        } catch (const TRecusaRecepcao& r) {
            EXPECT_STREQ(r.what(), "Não foi importado um arquivo!");
            EXPECT_EQ(r.Caixa, TRecusaRecepcao::TCaixa::Aviso);
        }
        EXPECT_FALSE(session->InTransaction());
        EXPECT_EQ(Situacao(), situacao);
        EXPECT_EQ(Rastros(), rastros);
        EXPECT_EQ(Quantos("VORNU.LOG_LEITURA_ETIQUETA"), logs);
        // The rows back as they were, for the next case.
        for (int n = 1; n <= static_cast<int>(caixas.size()); ++n)
            fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", {{"ID_IMPORTACAO_PRODUTO_ITEM", 100 + n},
                                                        {"ID_IMPORTACAO_PRODUTO_ARQUIVO", 1},
                                                        {"ID_CONSISTENCIA_ITEM_RECEPCAO", 100 + n}});
    }
}

TEST_P(EncerramentoTest, TheLabelLogRoutineWritesOneRowAndCommits) {
    GravaLogLeituraEtiqueta("9", "C9", "DOCA-02", "RECEPCAO");
    EXPECT_FALSE(session->InTransaction());
    EXPECT_EQ(Linhas("SELECT CHAVE, CODBAR, TERMINAL, PROCESSO, USUARIO, DATA FROM VORNU.LOG_LEITURA_ETIQUETA"),
              "9|C9|DOCA-02|RECEPCAO|ANA|0.5");
}

INSTANTIATE_TEST_SUITE_P(Engines, EncerramentoTest, test::BothEngines(), test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, EncerramentoLongoTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::test
