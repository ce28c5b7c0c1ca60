// The demo's receptions that wait for their release or closing: the rule-4 reception closes (every box of
// its imported file becomes a received item with its destination) and its closing is undone; the rule-0
// reception passes the release's checks because its import is imported.
#include "dbutil/DbHelpers.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "receiving/EncerramentoRecepcao.h"
#include "receiving/LiberacaoRecepcao.h"
#include "receiving/SituacaoEncerramento.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"

#include <gtest/gtest.h>

namespace vornu::test {
namespace {

using namespace receiving;

class ReceivingDemoClosing : public ::testing::TestWithParam<Engine> {};

TEST_P(ReceivingDemoClosing, TheRule4ReceptionClosesAndUndoesAndTheRule0OnePassesTheReleaseChecks) {
    FormatSettings::ResetToDefaults();
    auto session = NewDatabase(GetParam());
    server::FillDemoData(*session);
    server::Fixture fx(*session);
    db::TDatabase database("Data_Base");
    database.Attach(*session);

    TRecepcaoEncerramento r;
    r.IdRecepcaoProduto = 31;
    r.CodigoEmpresa = 1;
    r.TipoRecepcao = "C";
    r.FormaEntrada = "L";
    r.DataRecepcao = DateTime(fx.Scalar("SELECT DATA_RECEPCAO FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 31").v.ToDouble());
    r.CodigoAlmoxarifado = 1;
    r.NumeroNotaEntrada = 1305;
    r.Serie = "1";
    auto grava = [](const TCamposSituacaoRecepcao&) {};
    EXPECT_EQ(SituacaoEncerramento(31), "E");
    {
        TEncerramentoRecepcao e(r);
        e.VerificaArquivoImportado();
        EXPECT_EQ(e.Encerra(grava).Recebidas, 6);
    }
    EXPECT_EQ(SituacaoEncerramento(31), "D");
    EXPECT_EQ(fx.Count("VORNU_VEN.ITEM_RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 31 AND ID_DESTINO_RECEPCAO_PRODUTO = 1"), 6);
    {
        TEncerramentoRecepcao e(r);
        e.VerificaArquivoImportado();
        EXPECT_EQ(e.DesfazEncerramento(grava).Recebidas, 6);
    }
    EXPECT_EQ(SituacaoEncerramento(31), "E");

    TRecepcaoLiberacao l;
    l.IdRecepcaoProduto = 32;
    l.CodigoEntidade = 1004;
    l.TipoRecepcao = "C";
    l.NumeroNotaEntrada = 1306;
    l.Serie = "1";
    l.formaRecepcaoFornecedor = 0;
    EXPECT_NO_THROW(VerificaDadosLiberacao(l));
    EXPECT_NO_THROW(VerificaImportacaoArquivo(32, 1004));
    EXPECT_TRUE(ValidarConsistenciaEntradaCompra(l).Encontrado());
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivingDemoClosing, BothEngines(), EngineName);

} // namespace
} // namespace vornu::test
