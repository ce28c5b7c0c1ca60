// The server behaviour behind the receiving orders: a received item gets its entry batch and stamps its
// box's consistency row inside the caller's transaction, a deleted item clears the stamp, and the
// reversal routine removes the item's batches. Rows of another company or supplier that carry the same
// document are never touched. The cases run on both engines: the folder's connection triggers and the
// shared server's triggers.
#include "EngineFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "server/Fixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace vornu::server {
namespace {

class ReceivingBehaviourTest : public ::testing::TestWithParam<Engine> {
protected:
    EngineDatabase db{GetParam()};
    Fixture& fx = db.fx();

    void SetUp() override {
        // Reception 1 of company 1 from supplier 700 (entity id 7) for document 900 series "1".
        fx.Entidade({.idEntidade = 7, .codigoEntidade = 700})
            .Entidade({.idEntidade = 8, .codigoEntidade = 800})
            .Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 1}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                                {"NUMERO_NOTA_ENTRADA", 900}, {"SERIE", "1"}, {"TIPO_RECEPCAO", "C"}});
        Importacao(1, 1, 700);   // the reception's own import
        Importacao(2, 2, 700);   // the same supplier's file for another company
        Importacao(3, 1, 800);   // another supplier's file for the same company
        // The same box and product in each import; only box 11 of import 1 belongs to the reception.
        Consistencia(11, 1, 1, "0001", 33);
        Consistencia(12, 2, 2, "0001", 33);
        Consistencia(13, 3, 1, "0001", 33);
        Consistencia(14, 1, 1, "0002", 33, 77);
    }

    void Importacao(double id, double empresa, double fornecedor) {
        fx.Row("VORNU_VEN.IMPORTACAO_PRODUTO", {{"ID_IMPORTACAO_PRODUTO", id}, {"CODIGO_EMPRESA", empresa},
                                                {"CODIGO_FORNECEDOR", fornecedor}, {"STATUS", "I"}})
            .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO", {{"ID_IMPORTACAO_PRODUTO_ARQUIVO", id}, {"ID_IMPORTACAO_PRODUTO", id}});
    }
    void Consistencia(double id, double importacao, double empresaDestino, const char* caixa, double produto,
                      const Variant& op = Variant()) {
        fx.Row("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO",
               {{"ID_CONSISTENCIA_ITEM_RECEPCAO", id}, {"CODIGO_EMPRESA_DESTINO", empresaDestino},
                {"NUMERO_DOCUMENTO", 900}, {"SERIE", "1"}, {"NUMERO_CAIXA", caixa}, {"SEQUENCIAL_PRODUTO", produto},
                {"ID_TABELA_PCP", op}})
            .Row("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", {{"ID_IMPORTACAO_PRODUTO_ITEM", id},
                                                     {"ID_IMPORTACAO_PRODUTO_ARQUIVO", importacao},
                                                     {"ID_CONSISTENCIA_ITEM_RECEPCAO", id}});
    }
    void InsereItem(double id, const char* caixa, double produto = 33) {
        db.Execute("INSERT INTO VORNU_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                   "SEQUENCIAL_PRODUTO, NUMERO_CAIXA) VALUES (:id, 1, :produto, :caixa)",
                   {{"id", db::Value(Variant(id))}, {"produto", db::Value(Variant(produto))},
                    {"caixa", db::Value(Variant(std::string(caixa)))}});
    }
    std::string Stamp(double consistencia) {
        db::Value v = fx.Scalar("SELECT ID_ITEM_RECEPCAO_PRODUTO FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                                "WHERE ID_CONSISTENCIA_ITEM_RECEPCAO = ?1", {db::Value(Variant(consistencia))});
        return v.v.IsEmptyOrNull() ? "-" : v.v.ToString();
    }
};

TEST_P(ReceivingBehaviourTest, AnInsertedItemGetsOneOpenBatchAndStampsOnlyItsReceptionsBox) {
    InsereItem(50, "0001");
    InsereItem(51, "0002");
    InsereItem(52, "0009");   // a box the file never held: a batch, no stamp
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA"), 3);
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_ITEM_RECEPCAO_PRODUTO = 50 AND LIBERADO = 0 AND ID_TABELA_PCP IS NULL"), 1);
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_ITEM_RECEPCAO_PRODUTO = 51 AND ID_TABELA_PCP = 77"), 1);
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_ITEM_RECEPCAO_PRODUTO = 52 AND ID_TABELA_PCP IS NULL"), 1);
    EXPECT_EQ(Stamp(11), "50");
    EXPECT_EQ(Stamp(14), "51");
    EXPECT_EQ(Stamp(12), "-");   // another company's file
    EXPECT_EQ(Stamp(13), "-");   // another supplier's file
    // Keys come from the batch sequence, so the shipping side's batches never collide.
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_LOTE_ENTRADA IS NULL"), 0);
}

TEST_P(ReceivingBehaviourTest, ABoxReadTwiceStampsTheSecondRowOrNone) {
    Consistencia(15, 1, 1, "0001", 33);   // the file held box 0001 twice
    InsereItem(50, "0001");
    InsereItem(51, "0001");
    InsereItem(52, "0001");
    EXPECT_EQ(Stamp(11), "50");
    EXPECT_EQ(Stamp(15), "51");
    EXPECT_EQ(fx.Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "ID_ITEM_RECEPCAO_PRODUTO = 52"), 0);
    // Another product in the same box number is another box.
    InsereItem(53, "0002", 34);
    EXPECT_EQ(Stamp(14), "-");
}

TEST_P(ReceivingBehaviourTest, ItemsInsertedByOneStatementStampTheirBoxesAsOneAfterAnotherWould) {
    Consistencia(15, 1, 1, "0001", 33);   // the file held box 0001 twice
    db.Execute("INSERT INTO VORNU_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
               "SEQUENCIAL_PRODUTO, NUMERO_CAIXA) "
               "SELECT 60, 1, 33, '0001' FROM DUAL UNION ALL SELECT 61, 1, 33, '0001' FROM DUAL "
               "UNION ALL SELECT 62, 1, 33, '0002' FROM DUAL UNION ALL SELECT 63, 1, 33, '0001' FROM DUAL "
               "UNION ALL SELECT 64, 1, 33, '0009' FROM DUAL");
    EXPECT_EQ(Stamp(11), "60");   // lowest key first
    EXPECT_EQ(Stamp(15), "61");
    EXPECT_EQ(Stamp(14), "62");
    EXPECT_EQ(Stamp(12), "-");    // another company's file
    EXPECT_EQ(Stamp(13), "-");    // another supplier's file
    EXPECT_EQ(fx.Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "ID_ITEM_RECEPCAO_PRODUTO IN (63, 64)"), 0);
    // One batch per item, the box's order carried to it.
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA"), 5);
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_ITEM_RECEPCAO_PRODUTO = 62 AND ID_TABELA_PCP = 77"), 1);
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_TABELA_PCP IS NULL AND ID_ITEM_RECEPCAO_PRODUTO IN (60, 61, 63, 64)"), 4);
}

TEST_P(ReceivingBehaviourTest, ARollbackTakesBackTheBatchAndTheStamp) {
    db.Begin();
    InsereItem(50, "0001");
    EXPECT_EQ(Stamp(11), "50");
    db.Rollback();
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA"), 0);
    EXPECT_EQ(fx.Count("VORNU_VEN.ITEM_RECEPCAO_PRODUTO"), 0);
    EXPECT_EQ(Stamp(11), "-");
}

TEST_P(ReceivingBehaviourTest, DeletingAnItemClearsItsStampAndTheReversalRemovesItsBatches) {
    InsereItem(50, "0001");
    InsereItem(51, "0002");
    db.Run("VORNU_PCP.PKG_LOTE_ENTRADA.ESTORNA_CONSUMO_OORDEM_CARGMTO", {db::Value(Variant(50))});
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_ITEM_RECEPCAO_PRODUTO = 50"), 0);
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_ITEM_RECEPCAO_PRODUTO = 51"), 1);
    EXPECT_EQ(Stamp(11), "50");   // the reversal leaves the item and its stamp
    db.Execute("DELETE VORNU_VEN.ITEM_RECEPCAO_PRODUTO WHERE ID_ITEM_RECEPCAO_PRODUTO = 50");
    EXPECT_EQ(Stamp(11), "-");
    EXPECT_EQ(Stamp(14), "51");
    // A null key reverses nothing; a text that is no number fails as the server's conversion does.
    db.Execute("BEGIN VORNU_PCP.PKG_LOTE_ENTRADA.ESTORNA_CONSUMO_OORDEM_CARGMTO(NULL); END;");
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA"), 1);
    EXPECT_THROW(db.Execute("BEGIN VORNU_PCP.PKG_LOTE_ENTRADA.ESTORNA_CONSUMO_OORDEM_CARGMTO('x'); END;"), DatabaseError);
}

TEST_P(ReceivingBehaviourTest, TheRowsOfAReceptionViewHoldOnlyItsCompanyAndSupplier) {
    EXPECT_EQ(fx.Count("VORNU_VEN.V_CONSISTENCIA_RECEPCAO", "ID_RECEPCAO_PRODUTO = 1"), 2);
    EXPECT_EQ(fx.Count("VORNU_VEN.V_CONSISTENCIA_RECEPCAO",
                       "ID_RECEPCAO_PRODUTO = 1 AND ID_CONSISTENCIA_ITEM_RECEPCAO IN (11, 14)"), 2);
    EXPECT_EQ(fx.Count("VORNU_VEN.V_TIPO_ORDEM_RECEBIMENTO"), 8);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivingBehaviourTest, ::testing::Values(Engine::Folder, Engine::Server), EngineName);

// Several workstations on one server database.
class ReceivingOnTheServerTest : public ReceivingBehaviourTest {};

TEST_P(ReceivingOnTheServerTest, TwoWorkstationsReadingTheSameBoxAtOnceStampTwoRows) {
    Consistencia(15, 1, 1, "0001", 33);   // the file held box 0001 twice
    ServerConnection other(db.Conninfo());
    RawExec(db.Raw(), "BEGIN");
    InsereItem(50, "0001");
    // The other workstation reads the same box while the first has not committed: it waits for the row.
    std::string failure;
    std::thread second([&] {
        try {
            RawExec(other.get(), "BEGIN");
            RawExec(other.get(), "INSERT INTO vornu_ven.item_recepcao_produto (id_item_recepcao_produto, "
                                 "id_recepcao_produto, sequencial_produto, numero_caixa) VALUES (51, 1, 33, '0001')");
            RawExec(other.get(), "COMMIT");
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    while (RawScalar(db.Raw(), "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                               "AND wait_event_type = 'Lock'").v.ToInt() == 0) {
        std::this_thread::yield();
    }
    RawExec(db.Raw(), "COMMIT");
    second.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Stamp(11), "50");
    EXPECT_EQ(Stamp(15), "51");
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA"), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivingOnTheServerTest, ::testing::Values(Engine::Server), EngineName);

} // namespace
} // namespace vornu::server

namespace vornu::server {
namespace {

// Columns whose texts the library writes whole: an engine that enforces the declared size must take them.
class ReceivingColumnsTest : public ::testing::TestWithParam<Engine> {};

TEST_P(ReceivingColumnsTest, ATracedRowKeepsEveryCertificateTypeTheDialogOffers) {
    EngineDatabase db{GetParam()};
    int id = 0;
    for (const char* tipo : {"NF", "CSN", "GT", "DCPOA"}) {
        db.fx().Row("VORNU_PCP.RECEPCAO_ITEM_RASTREADO",
                    {{"ID_RECEPCAO_ITEM_RASTREADO", ++id}, {"ID_RECEPCAO_PRODUTO", 1}, {"TIPO", tipo}});
        EXPECT_EQ(db.fx().Scalar("SELECT TIPO FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_ITEM_RASTREADO = ?1",
                                 {db::Value(Variant(id))}).v.ToString(), tipo);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivingColumnsTest, ::testing::Values(Engine::Folder, Engine::Server), EngineName);

} // namespace
} // namespace vornu::server
