// The physical return batch of a "D" reception on the list form: it follows the reception row through the
// editor's saves (also a save that failed and is repeated), takes the reception's header before each save,
// goes with a change of type or a deletion, and a closed batch stops both.
#include "framework/DetailGrid5.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/QueryParams.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/OrdemRecebimento.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"
#include "LinhasLidas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornu::receiving {
namespace {

using namespace vornu::ui;

class ReturnBatch : public ::testing::TestWithParam<test::Engine> {
protected:
    std::unique_ptr<db::Session> session = test::NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    TScriptedUser user;
    TF_OrdemRecebimento* f = nullptr;
    framework::TF_DetailGrid5* editor = nullptr;

    void SetUp() override {
        FormatSettings::ResetToDefaults();
        database.Attach(*session);
        Messages().ClearLog();
        Application().OnException = nullptr;
        fx.Empresa({.codigo = 1})
            .Row("VORNU_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 1}})
            .Row("VORNU_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}})
            .Entidade({.idEntidade = 7, .codigoEntidade = 700})
            .Cliente({.codigo = 700, .razaoSocial = "MERCADO SETE", .extra = {{"NOME_FANTASIA", "SETE"}}})
            .Row("VORNU_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"ID_ENTIDADE", 7}, {"RAZAO_SOCIAL", "RODOFRIO"}})
            .Row("VORNU_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 3}, {"CODIGO_EMPRESA", 1}, {"NOME", "CAMARA 3"}})
            .Row("VORNU_VEN.CATEGORIA_PEDIDO", {{"CODIGO_CATEGORIA", 2}, {"REFATURAMENTO", 1}})
            .Row("VORNU_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 90}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CATEGORIA", 2}})
            .Row("VORNU_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 5}, {"CODIGO_EMPRESA", 1},
                                                     {"CODIGO_CLIENTE", 700}, {"SEQUENCIAL_PEDIDO", 90},
                                                     {"OPERACAO", "I"}, {"GERA_RECEPCAO_FISICA", 1}})
            .Sequence("VORNU_VEN.SQ_RECEPCAO_PRODUTO", 41)
            .Sequence("VORNU_VEN.SQ_LOTE_DEVOLUCAO", 61)
            .CurrentCompany(1);
    }
    void TearDown() override {
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        Application().FreeOwnedForms();
        Application().ProcessMessages();
        FormatSettings::ResetToDefaults();
    }
    void Mostra() {
        f = NewForm<TF_OrdemRecebimento>(nullptr);
        f->Show();
        editor = NewForm<framework::TF_DetailGrid5>(f);
        editor->MainTable = f->MainTable.get();
    }
    // A saved "D" reception 41 with its batch 61 (closed when asked).
    void Devolucao(bool encerrada = false) {
        fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 41}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                              {"DATA_RECEPCAO", Variant(Clock::Today())}, {"TIPO_RECEPCAO", "D"},
                                              {"FORMA_ENTRADA", "L"}, {"LIBERADA_RECEPCAO", 0}, {"IMPRESSO", 0},
                                              {"ORIGEM", "M"}, {"CODIGO_ALMOXARIFADO", 3}});
        server::Columns lote = {{"ID_LOTE_DEVOLUCAO", 61}, {"ID_RECEPCAO_PRODUTO", 41}, {"DATA", Variant(Clock::Today())},
                                {"CODIGO_CLIENTE", 700}, {"ID_BOLETIM_OCORRENCIA_DEV", 5}};
        if (encerrada) lote.push_back({"DATA_ENCERRAMENTO", Variant(Clock::Today())});
        fx.Row("VORNU_VEN.LOTE_DEVOLUCAO", lote);
    }
    // What the editor does when it opens reception 41 for editing: edit the row, open the batch.
    void Altera() {
        f->B_LocalizaClick(nullptr);
        ASSERT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(41)));
        f->MainTable->Edit();
        f->ReabreDevolucaoFisica();
    }
    // The editor's save: post and apply in one transaction, rolled back on failure. True when it saved.
    bool Grava() {
        try {
            editor->Grava();
            return true;
        } catch (const SilentAbort&) {
            return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    db::TField& R(const char* nome) { return f->MainTable->FieldByName(nome); }
    db::TField& L(const char* nome) { return f->Q_DevolucaoFisica->FieldByName(nome); }
};

TEST_P(ReturnBatch, ANewReturnStartsItsBatchAndTakesItsHeaderFromItAtEachSave) {
    Mostra();
    f->MainTable->Append();
    R("TIPO_RECEPCAO").SetAsString("D");
    R("CODIGO_ALMOXARIFADO").SetAsInteger(3);
    f->ReabreDevolucaoFisica();
    ASSERT_EQ(f->Q_DevolucaoFisica->State(), db::dsInsert);
    EXPECT_EQ(L("ID_LOTE_DEVOLUCAO").AsInteger(), 61);
    EXPECT_EQ(L("ID_RECEPCAO_PRODUTO").AsInteger(), 41);
    EXPECT_EQ(L("DATA").AsDateTime().value, Clock::Today().value);
    // Saved before a bulletin was chosen: the header typed in the reception is replaced by the batch's.
    L("CODIGO_CLIENTE").SetAsInteger(700);
    L("SEQUENCIAL_TRANSPORTADORA").SetAsInteger(1);
    L("PLACA_VEICULO").SetAsString("ABC1234");
    L("DATA").SetAsDateTime(DateTime(Clock::Today().value - 2));
    R("PLACA_VEICULO").SetAsString("TYPED00");
    ASSERT_TRUE(Grava());
    EXPECT_EQ(test::LinhasLidas(*session, "SELECT ID_ENTIDADE, SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, DATA_RECEPCAO "
                                          "FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 41",
                                "\n", "", Clock::Today().value),
              "7|1|ABC1234|-2");
    EXPECT_EQ(fx.Count("VORNU_VEN.LOTE_DEVOLUCAO", "ID_LOTE_DEVOLUCAO = 61 AND ID_RECEPCAO_PRODUTO = 41"), 1);
    EXPECT_EQ(f->Q_DevolucaoFisica->State(), db::dsEdit);

    // Opened again (no bulletin yet): the same batch, edited, never a second one.
    Altera();
    EXPECT_EQ(f->Q_DevolucaoFisica->RecordCount(), 1);
    EXPECT_EQ(f->Q_DevolucaoFisica->State(), db::dsEdit);
    L("ID_BOLETIM_OCORRENCIA_DEV").SetAsInteger(5);
    L("PLACA_VEICULO").SetAsString("XYZ9999");
    ASSERT_TRUE(Grava());
    EXPECT_EQ(fx.Count("VORNU_VEN.LOTE_DEVOLUCAO"), 1);
    EXPECT_EQ(fx.Scalar("SELECT PLACA_VEICULO || '/' || ID_BOLETIM_OCORRENCIA_DEV FROM VORNU_VEN.LOTE_DEVOLUCAO").v.ToString(),
              "XYZ9999/5");
    EXPECT_EQ(fx.Scalar("SELECT PLACA_VEICULO FROM VORNU_VEN.RECEPCAO_PRODUTO").v.ToString(), "XYZ9999");
    // The batch query shows what the panel names.
    Altera();
    EXPECT_EQ(L("DESC_BOLETIM_OCORRENCIA").AsString(), "Pedido: 90 - Integral");
    EXPECT_EQ(L("NOME_FANTASIA_CLIENTE").AsString(), "SETE");
    EXPECT_EQ(L("RAZAO_TRANSPORTADORA").AsString(), "RODOFRIO");
    EXPECT_EQ(L("REFATURAMENTO").AsInteger(), 1);
    EXPECT_EQ(L("GERADO_AUTOMATICAMENTE").AsInteger(), 0);
}

TEST_P(ReturnBatch, ASaveThatFailsAfterTheBatchWasWrittenLeavesNothingAndTheNextSaveWritesBoth) {
    Mostra();
    // The reception's own insert fails after the batch was written in the same transaction.
    fx.RefuseWrites("falha_recepcao", "VORNU_VEN.RECEPCAO_PRODUTO", "INSERT", "NEW.OBSERVACAO = 'FALHA'", "recepcao recusada");
    f->MainTable->Append();
    R("TIPO_RECEPCAO").SetAsString("D");
    R("CODIGO_ALMOXARIFADO").SetAsInteger(3);
    R("OBSERVACAO").SetAsString("FALHA");
    f->ReabreDevolucaoFisica();
    L("CODIGO_CLIENTE").SetAsInteger(700);
    L("ID_BOLETIM_OCORRENCIA_DEV").SetAsInteger(5);
    EXPECT_FALSE(Grava());
    EXPECT_EQ(fx.Count("VORNU_VEN.LOTE_DEVOLUCAO"), 0);
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO"), 0);

    R("OBSERVACAO").Clear();
    ASSERT_TRUE(Grava());
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 41"), 1);
    EXPECT_EQ(fx.Count("VORNU_VEN.LOTE_DEVOLUCAO", "ID_LOTE_DEVOLUCAO = 61 AND ID_BOLETIM_OCORRENCIA_DEV = 5"), 1);
    // And a third save changes it in place.
    f->MainTable->Edit();
    L("PLACA_VEICULO").SetAsString("QWE1234");
    ASSERT_TRUE(Grava());
    EXPECT_EQ(fx.Count("VORNU_VEN.LOTE_DEVOLUCAO", "PLACA_VEICULO = 'QWE1234'"), 1);
}

TEST_P(ReturnBatch, ABatchTheServerRefusedStaysInEditAndIsWrittenByTheNextSave) {
    Devolucao();
    Mostra();
    Altera();
    L("PLACA_VEICULO").SetAsString("RECUSA1");
    fx.RefuseWrites("falha_lote", "VORNU_VEN.LOTE_DEVOLUCAO", "UPDATE", "NEW.PLACA_VEICULO = 'RECUSA1'", "lote recusado");
    EXPECT_FALSE(Grava());
    EXPECT_EQ(fx.Count("VORNU_VEN.LOTE_DEVOLUCAO", "PLACA_VEICULO IS NULL"), 1);
    // Both rows stay editable, the batch with what was typed.
    EXPECT_EQ(f->MainTable->State(), db::dsEdit);
    EXPECT_EQ(f->Q_DevolucaoFisica->State(), db::dsEdit);
    EXPECT_EQ(L("PLACA_VEICULO").AsString(), "RECUSA1");

    // Once the server accepts it, the next save writes the batch with the reception, not the reception alone.
    fx.AcceptWrites("falha_lote");
    ASSERT_TRUE(Grava());
    EXPECT_EQ(fx.Count("VORNU_VEN.LOTE_DEVOLUCAO", "ID_LOTE_DEVOLUCAO = 61 AND PLACA_VEICULO = 'RECUSA1'"), 1);
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 41 AND PLACA_VEICULO = 'RECUSA1'"), 1);
}

TEST_P(ReturnBatch, ChangingTheTypeOrDeletingTheReceptionRemovesAnOpenBatchAndAClosedOneStopsBoth) {
    struct Case {
        const char* nome;
        bool encerrada;
        bool exclui;   // delete the reception; else change its type to "C"
    } cases[] = {{"type changed", false, false}, {"deleted", false, true},
                 {"closed, type changed", true, false}, {"closed, deleted", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        fx.Scalar("DELETE FROM VORNU_VEN.LOTE_DEVOLUCAO");
        fx.Scalar("DELETE FROM VORNU_VEN.RECEPCAO_PRODUTO");
        Messages().ClearLog();
        Devolucao(c.encerrada);
        Mostra();
        f->B_LocalizaClick(nullptr);
        ASSERT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(41)));
        bool feito = true;
        if (c.exclui) {
            try {
                editor->ExcluiRegistro(*f->MainTable, false, mrYes);
            } catch (const SilentAbort&) {
                feito = false;
            }
        } else {
            Altera();
            R("TIPO_RECEPCAO").SetAsString("C");
            f->Q_DevolucaoFisica->Close();   // the editor's panel for any type but "D"
            feito = Grava();
        }
        EXPECT_EQ(feito, !c.encerrada);
        EXPECT_EQ(fx.Count("VORNU_VEN.LOTE_DEVOLUCAO"), c.encerrada ? 1 : 0);
        EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "TIPO_RECEPCAO = 'D'"), c.encerrada ? 1 : 0);
        if (c.encerrada) {
            ASSERT_EQ(Messages().Log().size(), 1u);
            EXPECT_EQ(Messages().Log().back().text.toStdString(),
                      "Não é permitido excluir uma Entrada Física de Devolução já encerrada!");
        } else {
            EXPECT_TRUE(Messages().Log().empty());
        }
        Application().FreeOwnedForms();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ReturnBatch, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
