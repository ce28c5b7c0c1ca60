// The demo's documents to generate items from and its open return: the purchase's access key gives three
// lines, the return's bulletin two (the carcass by weight), and the return's batch shows its bulletin,
// customer, driver and vehicle.
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "receiving/SqlDevolucaoFisica.h"
#include "receiving/SqlGeracaoItens.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vornu::test {
namespace {

// Fills a new database with the demo data and checks what two library queries find in it. The
// query for item generation is run through a helper that takes a key and a type and adds up
// quantities by product; the return query is opened for one reception, then again for an older
// one. The queries name Data_Base, so the database object of that name has to be attached to the
// session before they run.
class ReceivingDemoReturns : public ::testing::TestWithParam<Engine> {};

TEST_P(ReceivingDemoReturns, ThePurchaseAndTheReturnHaveTheirLinesAndTheReturnItsBatch) {
    FormatSettings::ResetToDefaults();
    auto session = NewDatabase(GetParam());
    server::FillDemoData(*session);
    server::Fixture fx(*session);
    db::TDatabase database("Data_Base");
    database.Attach(*session);

    auto linhas = [](const std::string& chave, const char* tipo) {
        db::TQuery q({}, "Data_Base");
        q.SQL.Add(receiving::SqlBuscaItens());
        q.ParamByName("chave").SetAsString(chave);
        q.ParamByName("tipo").SetAsString(tipo);
        q.Open();
        std::map<std::string, double> porProduto;
        // A product on several lines adds up to one entry, since operator[] starts a new key at
        // zero.
        for (; !q.Eof(); q.Next()) porProduto[q.FieldByName("CODIGO_PRODUTO").AsString()] += q.FieldByName("QUANTIDADE").AsFloat();
        return porProduto;
    };
    const std::string chave =
        fx.Scalar("SELECT CHAVE_ACESSO_NFE FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 21").v.ToString();
    EXPECT_EQ(linhas(chave, "N"), (std::map<std::string, double>{{"1010", 1200}, {"1011", 1150}, {"9002", 40}}));
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", "ID_RECEPCAO_PRODUTO = 21"), 0);
    // 260.5 has an exact binary form, so comparing the doubles for equality holds.
    EXPECT_EQ(linhas("22", "D"), (std::map<std::string, double>{{"1001", 260.5}, {"9002", 12}}));

    db::TQuery lote({}, "Data_Base");
    lote.SQL.Add(receiving::SqlDevolucaoFisica());
    lote.ParamByName("id_recepcao_produto").SetAsInteger(22);
    lote.Open();
    // Fatal on a mismatch, because the fields read below belong to this one row.
    ASSERT_EQ(lote.RecordCount(), 1);
    EXPECT_EQ(lote.FieldByName("DESC_BOLETIM_OCORRENCIA").AsString(), "Pedido: 31 - Integral");
    EXPECT_EQ(lote.FieldByName("NOME_FANTASIA_CLIENTE").AsString(), "BOM PRECO");
    EXPECT_EQ(lote.FieldByName("NOME_MOTORISTA").AsString(), "JOAO PEREIRA DA SILVA");
    EXPECT_EQ(lote.FieldByName("Descricao_equipamento").AsString(), "CAMINHAO BAU FRIGORIFICO VOLVO");
    // The older return's batch (reception 5) shows its bulletin too; a free bulletin waits for a new return.
    lote.Close();
    // The SQL text stays; only the parameter changes between the two openings.
    lote.ParamByName("id_recepcao_produto").SetAsInteger(5);
    lote.Open();
    EXPECT_EQ(lote.FieldByName("DESC_BOLETIM_OCORRENCIA").AsString(), "Pedido: 32 - Parcial");
    // NOT IN keeps no row once its subquery yields a null, so the count of 1 also needs a bulletin
    // in every batch.
    EXPECT_EQ(fx.Count("VORNU_VEN.BOLETIM_OCORRENCIA_DEV",
                       "GERA_RECEPCAO_FISICA = 1 AND ID_BOLETIM_OCORRENCIA_DEV NOT IN "
                       "(SELECT ID_BOLETIM_OCORRENCIA_DEV FROM VORNU_VEN.LOTE_DEVOLUCAO)"),
              1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivingDemoReturns, BothEngines(), EngineName);

} // namespace
} // namespace vornu::test
