// The demo firm's receptions as the list shows them: every situation and the types a newcomer meets, dated
// within the list's default period, with valid access keys and a closed reception whose boxes were
// batched and stamped by the server.
#include "dbutil/DbHelpers.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "receiving/SituacaoEncerramento.h"
#include "receiving/SqlOrdemRecebimento.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"

#include <gtest/gtest.h>

#include <set>

namespace vornu::test {
namespace {

class ReceivingDemo : public ::testing::TestWithParam<Engine> {};

TEST_P(ReceivingDemo, TheListShowsEverySituationAndTypeOfBothCompanies) {
    FormatSettings::ResetToDefaults();
    auto session = NewDatabase(GetParam());
    server::FillDemoData(*session);
    server::Fixture fx(*session);
    db::TDatabase database("Data_Base");
    database.Attach(*session);

    auto list = [&](int empresa) {
        db::TQuery q({}, "Data_Base");
        q.SQL.Add(receiving::SqlListaRecepcoes());
        q.ParamByName("codigo_empresa").SetAsInteger(empresa);
        q.ParamByName("data_inicial").SetAsDate(Clock::Today() - 30);
        q.ParamByName("data_final").SetAsDate(Clock::Today());
        for (const char* p : {"abertos", "encerrados", "liberadas", "finalizados"}) q.ParamByName(p).SetAsInteger(1);
        q.Open();
        std::set<std::string> situacoes, tipos;
        int rows = 0;
        // Receptions 31 and 32 wait for their closing and release (DemoReceivingClosing.cpp).
        for (; !q.Eof(); q.Next()) {
            const int id = q.FieldByName("ID_RECEPCAO_PRODUTO").AsInteger();
            if (id != 31 && id != 32) ++rows;
            situacoes.insert(q.FieldByName("SITUACAO").AsString());
            tipos.insert(q.FieldByName("TIPO_RECEPCAO").AsString());
        }
        return std::tuple(rows, situacoes, tipos);
    };
    const auto [rows1, situacoes1, tipos1] = list(1);
    // The eighth reception of the receiving demo is older than the default period; ten open ones are the
    // import suppliers', two the returns demo's (a purchase to generate items from and a return).
    EXPECT_EQ(rows1, 19);
    EXPECT_EQ(situacoes1, (std::set<std::string>{"Aberta", "Liberada", "Encerrada", "Finalizada"}));
    for (const char* tipo : {"C", "D", "N", "I", "E"}) EXPECT_TRUE(tipos1.count(tipo)) << tipo;
    const auto [rows2, situacoes2, tipos2] = list(2);
    EXPECT_EQ(rows2, 2);
    EXPECT_EQ(situacoes2, (std::set<std::string>{"Aberta", "Liberada"}));

    // The closed reception can be undone: its three boxes were received, batched and stamped.
    EXPECT_EQ(receiving::SituacaoEncerramento(3), "D");
    EXPECT_EQ(receiving::SituacaoEncerramento(1), "E");
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL"), 3);
    EXPECT_EQ(fx.Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL"), 3);

    // Every access key of the demo passes the length and check-digit test and names its issuer's CNPJ.
    db::TQuery keys({}, "Data_Base");
    keys.SQL.Add("SELECT R.CHAVE_ACESSO_NFE, E.CPF_CNPJ FROM VORNU_VEN.RECEPCAO_PRODUTO R, VORNU_VEN.ENTIDADE E "
                 "WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND R.CHAVE_ACESSO_NFE IS NOT NULL");
    keys.Open();
    int checked = 0;
    for (; !keys.Eof(); keys.Next(), ++checked) {
        const std::string key = keys.FieldByName("CHAVE_ACESSO_NFE").AsString();
        EXPECT_EQ(dbutil::ConfereChaveAcessoNFe(key, 0, "", Clock::Today(), 55, 0, 0, ""), "") << key;
        std::string cnpj;
        for (char c : keys.FieldByName("CPF_CNPJ").AsString())
            if (c >= '0' && c <= '9') cnpj += c;
        EXPECT_EQ(key.substr(6, 14), cnpj);
    }
    EXPECT_GE(checked, 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivingDemo, BothEngines(), EngineName);

} // namespace
} // namespace vornu::test
