#pragma once
// The reception editor's tests: a database of the system on the case's engine with company 1, its receiving parameters (the entity
// may be typed without an access key), supplier entity 700, a transport company and warehouse 3; the list
// form shown; a reception row builder; typing as a person does.
#include "EngineSuite.h"
#include "ReceivingFixture.h"
#include "dbutil/TextRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "server/Fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vornu::receiving {

using namespace vornu::ui;

class ReceptionEditorBase : public ::testing::Test {
public:
    explicit ReceptionEditorBase(test::Engine engine) : session(test::NewDatabase(engine)) {}

    std::unique_ptr<db::Session> session;
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    TScriptedUser user;
    TF_OrdemRecebimento* f = nullptr;

    void SetUp() override {
        Prepara();
        fx.Empresa({.codigo = 1})
            .Config({{"TIPO_DOCUMENTO_RECEPCAO", "NFE"}})
            .Row("VORNU_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 1}})
            .Entidade({.idEntidade = 7, .codigoEntidade = 700, .nome = "FORNECEDOR SETE"})
            .Fornecedor({.codigoFornecedor = 700, .cgc = "12.345.678/0001-90"})
            .Row("VORNU_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"ID_ENTIDADE", 7}, {"RAZAO_SOCIAL", "RODOFRIO"}})
            .Row("VORNU_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 3}, {"CODIGO_EMPRESA", 1}, {"NOME", "CAMARA 3"}})
            .Sequence("VORNU_VEN.SQ_RECEPCAO_PRODUTO", 41)
            .CurrentCompany(1);
        Parametros({{"PERMIT_LIBERAR_OR_SEM_CHAVE_NF", 1}});
    }
    // The database attached, no box logged, no error handler.
    void Prepara() {
        FormatSettings::ResetToDefaults();
        database.Attach(*session);
        Messages().ClearLog();
        Application().OnException = nullptr;
    }
    void TearDown() override {
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        Application().FreeOwnedForms();
        Application().ProcessMessages();
        FormatSettings::ResetToDefaults();
    }
    void Parametros(const server::Columns& parametros) {
        fx.Scalar("DELETE FROM VORNU_VEN.PARAMETROS");
        server::Columns p = {{"CODIGO_EMPRESA", 1}};
        p.insert(p.end(), parametros.begin(), parametros.end());
        fx.Row("VORNU_VEN.PARAMETROS", p);
    }
    void Mostra() {
        f = NewForm<TF_OrdemRecebimento>(nullptr);
        f->Show();
    }
    // Types the text into the edit as a person would: enter, type, leave (its exit runs).
    static void Digita(TF_OrdemRecebimentoDetalhe& d, TDBEdit* edit, const QString& texto) {
        d.SetActiveControl(edit);
        edit->SetText(texto);
        d.SetActiveControl(nullptr);
    }
    db::TField& F(const char* name) { return f->MainTable->FieldByName(name); }

    // An open reception of company 1, type "C", entry form "L", entity 7, warehouse 3, today; `extra` adds
    // or replaces columns.
    void Recepcao(double id, const server::Columns& extra = {}) {
        fx.Row("VORNU_VEN.RECEPCAO_PRODUTO",
               test::ComColunas({{"ID_RECEPCAO_PRODUTO", id}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                 {"DATA_RECEPCAO", Variant(Clock::Today())}, {"TIPO_RECEPCAO", "C"}, {"FORMA_ENTRADA", "L"},
                                 {"CODIGO_ALMOXARIFADO", 3}, {"IMPRESSO", 0}, {"LIBERADA_RECEPCAO", 0}, {"ORIGEM", "M"}},
                                extra));
    }
    // Shows the list (when not shown), then "&Altera" on reception `id` with the script run in the editor;
    // the script ends the show itself or the editor is left with "&Sair" (answering No to a save question).
    void Altera(double id, const std::function<void(TF_OrdemRecebimentoDetalhe&)>& script) {
        if (!f) Mostra();
        ASSERT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(id))) << id;
        user.OnModal("F_OrdemRecebimentoDetalhe", [&](TForm& form) {
            auto& d = static_cast<TF_OrdemRecebimentoDetalhe&>(form);
            script(d);
            if (d.Modal() && d.ModalResult() == mrNone) {
                d.MainTable->Cancel();
                d.MainTable->CancelUpdates();
                d.B_Sair->Click();
            }
        });
        f->B_Altera->Click();
    }
    // A 44-digit NF-e access key of that CNPJ, series and number with its modulo-11 check digit.
    static std::string ChaveAcesso(const std::string& cnpj, const std::string& serie, const std::string& numero) {
        const std::string key = "412612" + cnpj + "55" + serie + numero + "1" + "12345678";
        return key + dbutil::Modulo11(key, 9, false);
    }
};

// The editor's suites: TEST_P on both engines.
using ReceptionEditor = test::OnEngine<ReceptionEditorBase>;

} // namespace vornu::receiving
