// The reception list on the in-memory database: the show on the demo firm, the defaults of a new reception,
// the save checks as a table of cases, check 13 run only when its fields changed, the period messages and
// the situation boxes.
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/QueryParams.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/OrdemRecebimento.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace vornu::receiving {
namespace {

using namespace vornu::ui;

// The fixture and the database object both work on the session, so the session is declared first:
// members are built in this order and destroyed in reverse.
class ReceivingListForm : public ::testing::TestWithParam<test::Engine> {
protected:
    std::unique_ptr<db::Session> session = test::NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    TScriptedUser user;
    // Holds one form at a time. Tests that open several in a loop free each one and reset the
    // pointer; a form still open at the end is left to TearDown.
    TF_OrdemRecebimento* f = nullptr;

    // Format settings, the message log and the exception handler are shared by the whole process.
    // They are reset here so that a test does not depend on the one before it.
    void SetUp() override {
        FormatSettings::ResetToDefaults();
        database.Attach(*session);
        Messages().ClearLog();
        Application().OnException = nullptr;
    }
    void TearDown() override {
        // Whatever the scripted user recorded as a fault fails the test, even if all its own
        // checks passed.
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        // The forms go before the fixture's members are destroyed, so the session still exists
        // while they close and while the remaining events are processed.
        Application().FreeOwnedForms();
        Application().ProcessMessages();
        FormatSettings::ResetToDefaults();
    }
    // Company 1 with default parameters, entity 700 (id 7, active), 800 (inactive), a transport company
    // and two warehouses.
    void Empresa() {
        // The numbers typed and stored differ: entity code 700 is saved as id 7. The sequence
        // gives 41 to the first reception appended, which is the key the tests look for.
        fx.Empresa({.codigo = 1})
            .Config({{"TIPO_DOCUMENTO_RECEPCAO", "NFE"}})
            .Row("VORNU_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 1}})
            .Row("VORNU_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}})
            .Entidade({.idEntidade = 7, .codigoEntidade = 700})
            .Entidade({.idEntidade = 8, .codigoEntidade = 800, .ativa = 0})
            .Row("VORNU_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"ID_ENTIDADE", 7}, {"RAZAO_SOCIAL", "RODOFRIO"}})
            .Row("VORNU_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 3}, {"CODIGO_EMPRESA", 1}, {"NOME", "CAMARA 3"}})
            .Row("VORNU_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 4}, {"CODIGO_EMPRESA", 1}, {"NOME", "CAMARA 4"}})
            .Sequence("VORNU_VEN.SQ_RECEPCAO_PRODUTO", 41)
            .CurrentCompany(1);
    }
    // The company's receiving parameters back to their defaults, then the given ones; the materials
    // parameters replaced when given.
    void Parametros(const server::Columns& parametros, const server::Columns& materiais = {}) {
        // The old row is deleted and not updated, so a parameter set by one case cannot reach the
        // next. Columns that are not given fall back to the defaults of the table.
        fx.Scalar("DELETE FROM VORNU_VEN.PARAMETROS");
        server::Columns p = {{"CODIGO_EMPRESA", 1}};
        p.insert(p.end(), parametros.begin(), parametros.end());
        fx.Row("VORNU_VEN.PARAMETROS", p);
        fx.Scalar("DELETE FROM VORNU_MAT.PARAMETRO_MATERIAIS");
        // Without given values the materials table stays empty, so the form meets a company with
        // no such row, which is not the same as a row full of zeros.
        if (!materiais.empty()) {
            server::Columns m = {{"CODIGO_EMPRESA", 1}};
            m.insert(m.end(), materiais.begin(), materiais.end());
            fx.Row("VORNU_MAT.PARAMETRO_MATERIAIS", m);
        }
    }
    // Parameters and company data have to be stored before this call, since the tests expect the
    // form to apply them from its opening.
    void Mostra() {
        f = NewForm<TF_OrdemRecebimento>(nullptr);
        f->Show();
    }
public:
    // Public because the case lambdas call it through a ReceivingListForm reference. A test body
    // is a member of a derived class, and C++ does not let it reach protected members through a
    // reference to the base.
    db::TField& F(const char* name) { return f->MainTable->FieldByName(name); }
    // A new reception that passes every check of a company with default parameters.
    void NovaValida() {
        // The record is left in insert and unposted, so that a case can spoil a single field
        // before it posts.
        f->MainTable->Append();
        F("CODIGO_ENTIDADE").SetAsInteger(700);
        F("CODIGO_ALMOXARIFADO").SetAsInteger(3);
    }
};

TEST_P(ReceivingListForm, ShowsTheDemoReceptionsOfTheCurrentCompanyInTheLastThirtyDays) {
    server::FillDemoData(*session);
    fx.CurrentCompany(1);
    Mostra();
    EXPECT_EQ(f->EmpresaSelecionada().ToInt(), 1);
    EXPECT_EQ(f->EdtDataFinal->Date()->value, Clock::Today().value);
    // Both ends of the period are checked against today, so the list spans today and the 30 days
    // before it.
    EXPECT_EQ(f->EdtDataInicio->Date()->value, Clock::Today().value - 30);
    // Seven of the receiving demo, ten open ones of the import's suppliers, two of the returns'; 31 and 32
    // wait for their closing and release (DemoReceivingClosing.cpp).
    int rows = 0;
    for (f->MainTable->First(); !f->MainTable->Eof(); f->MainTable->Next())
        if (F("ID_RECEPCAO_PRODUTO").AsInteger() != 31 && F("ID_RECEPCAO_PRODUTO").AsInteger() != 32) ++rows;
    EXPECT_EQ(rows, 19);
    EXPECT_TRUE(f->Q_Parametros->Active());
    EXPECT_FALSE(f->B_Print->isVisible());
    // The four boxes: only closed ones.
    f->CbAbertos->SetChecked(false);
    f->cbLiberadas->SetChecked(false);
    f->CbFinalizada->SetChecked(false);
    // Three boxes are cleared first and the list is refreshed once, with the last box as the
    // sender.
    f->AtualizaSituacao(f->CbFinalizada);
    rows = 0;
    for (f->MainTable->First(); !f->MainTable->Eof(); f->MainTable->Next(), ++rows)
        EXPECT_EQ(F("SITUACAO").AsString(), "Encerrada");
    // The loop above would also pass on an empty list, so the count proves that a closed reception
    // was really seen.
    EXPECT_EQ(rows, 1);
    f->CbEncerrada->SetChecked(false);
    f->AtualizaSituacao(f->CbEncerrada);
    // With no situation chosen the list is empty; it does not fall back to showing everything.
    EXPECT_TRUE(f->MainTable->Eof());
}

TEST_P(ReceivingListForm, ANewReceptionGetsItsDefaultsAndTheWarehouseByTheRules) {
    // Each row gives the two switches with their warehouses and the one expected. In the third the
    // normative is off, so its warehouse 4 is ignored and the default 3 applies. In the last both
    // switches are off, and the field stays null although both warehouses are filled in.
    struct Case {
        Variant normativa, almoxNormativa, usaPadrao, padrao;
        Variant esperado;
    } cases[] = {
        {1, 4, 1, 3, 4},          // the normative's warehouse wins
        {1, 0, 1, 3, 3},          // normative with warehouse 0: the receiving default
        {0, 4, 1, 3, 3},
        {0, 4, 0, 3, Variant()},  // neither
    };
    Empresa();
    double chave = 41;
    for (const auto& c : cases) {
        Parametros({{"UTILIZA_ALMOX_PADRAO_RECEPCAO", c.usaPadrao}, {"ALMOXARIFADO_PADRAO_RECEPCAO", c.padrao}},
                   {{"UTILIZA_NORMATIVA_BRC", c.normativa}, {"ALMOXARIFADO_RECEP_MATERIAL", c.almoxNormativa}});
        Mostra();
        f->MainTable->Append();
        // Append itself takes the number from the sequence, and the Cancel below does not give it
        // back. The four cases therefore get 41, 42, 43 and 44.
        EXPECT_EQ(F("ID_RECEPCAO_PRODUTO").AsFloat(), chave++);
        EXPECT_EQ(F("CODIGO_EMPRESA").AsFloat(), 1);
        EXPECT_EQ(F("TIPO_RECEPCAO").AsString(), "C");
        EXPECT_EQ(F("FORMA_ENTRADA").AsString(), "L");
        EXPECT_EQ(F("TIPO_DOCUMENTO").AsString(), "NFE");
        EXPECT_EQ(F("SITUACAO").AsString(), "Aberta");
        EXPECT_EQ(F("UTILIZA_SEQUENCIA_PECA_BANDA").AsInteger(), 1);
        EXPECT_EQ(F("ORGAO_SANITARIO").AsString(), "SIF");
        // Cutting off the fraction must not change the value, which means that the default is a
        // date without a time: 100.75 would be cut to 100 and fail, while 100 stays equal.
        EXPECT_EQ(F("DATA_RECEPCAO").AsDateTime().value, static_cast<double>(static_cast<long long>(F("DATA_RECEPCAO").AsDateTime().value)));
        if (c.esperado.IsEmptyOrNull()) {
            EXPECT_TRUE(F("CODIGO_ALMOXARIFADO").IsNull());
        } else {
            EXPECT_EQ(F("CODIGO_ALMOXARIFADO").AsFloat(), c.esperado.ToDouble());
            // The name has to arrive with the default code, for example "CAMARA 4" for warehouse
            // 4, although no user left the field.
            EXPECT_EQ(F("NOME_ALMOXARIFADO").AsString(), "CAMARA " + c.esperado.ToString());
        }
        // The unposted record is dropped before the form is freed, so the next case starts with a
        // new form and no pending insert.
        f->MainTable->Cancel();
        f->Free();
        f = nullptr;
    }
}

TEST_P(ReceivingListForm, EachSaveCheckShowsItsMessageAndSavesNothing) {
    // A case breaks the valid reception in one way, through the company's parameters, through the
    // record, or through both. Where prepara does nothing, the parameter alone turns a good
    // reception into a refused one.
    struct Case {
        const char* caso;
        server::Columns parametros;
        std::function<void(ReceivingListForm&)> prepara;
        const char* mensagem;
    } cases[] = {
        {"no date", {}, [](ReceivingListForm& t) { t.F("DATA_RECEPCAO").Clear(); },
         "O campo Data Recepção é obrigatório. Por favor, verifique!"},
        {"no entity", {}, [](ReceivingListForm& t) { t.F("CODIGO_ENTIDADE").Clear(); },
         "O campo entidade é obrigatório. Por favor, verifique!"},
        {"entity 0", {}, [](ReceivingListForm& t) { t.F("CODIGO_ENTIDADE").SetAsInteger(0); },
         "O campo entidade é obrigatório. Por favor, verifique!"},
        {"key required", {{"PERMIT_LIBERAR_OR_SEM_CHAVE_NF", 0}}, [](ReceivingListForm&) {},
         "É necessário informar o número da Chave de Acesso NFe. Por favor, verifique!"},
        {"purchase order required", {{"OBRIGATORIO_ORDEM_COMPRA", 1}}, [](ReceivingListForm&) {},
         "A ordem de compra é campo obrigatório. Por favor, verifique!"},
        {"warehouse required", {}, [](ReceivingListForm& t) { t.F("CODIGO_ALMOXARIFADO").Clear(); },
         "O campo Almoxarifado é obrigatório. Por favor, verifique!"},
        {"carrier required", {{"OBRIG_INF_TRANSP_RECEPCAO", 1}}, [](ReceivingListForm&) {},
         "ATENÇÃO. É Obrigatório informar a Transportadora. Por favor, verifique!"},
        {"unknown carrier", {{"OBRIG_INF_TRANSP_RECEPCAO", 1}},
         [](ReceivingListForm& t) { t.F("SEQUENCIAL_TRANSPORTADORA").SetAsInteger(9); },
         "ATENÇÃO! Transportadora inválida. Por favor, verifique!"},
        {"plate required", {{"SOLICITA_PLACA_RECEPCAO", 1}}, [](ReceivingListForm&) {},
         "É necessário informar a Placa Veículo. Por favor, verifique!"},
        {"inactive entity", {}, [](ReceivingListForm& t) { t.F("CODIGO_ENTIDADE").SetAsInteger(800); },
         "Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"BRC without the normative", {}, [](ReceivingListForm& t) { t.F("TIPO_RECEPCAO").SetAsString("I"); },
         "Atenção! É necessário informar o campo nos Parâmetros Materiais / Normativa BRC campo Utiliza Normativa BRC!"},
        {"pallet model required", {},
         [](ReceivingListForm& t) {
             // The model is asked for only by the two fields together: pallets switched on and
             // pallet type "M", with no model given.
             t.F("PALETIZAR").SetAsInteger(1);
             t.F("TIPO_PALLET").SetAsString("M");
         },
         "É necessário informar o Modelo do Pallet!"},
    };
    Empresa();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        Parametros(c.parametros);
        Mostra();
        // Cleared after the form has opened, so the single message counted below can only come
        // from filling in and posting the record.
        Messages().ClearLog();
        NovaValida();
        c.prepara(*this);
        EXPECT_THROW(f->MainTable->Post(), SilentAbort);
        // The count has to be exactly one, as the first failed check ends the post and no later
        // one adds its message. It is an ASSERT because the next line reads the first entry.
        ASSERT_EQ(Messages().Log().size(), 1u);
        EXPECT_EQ(Messages().Log()[0].text.toStdString(), c.mensagem);
        EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO"), 0);
        // A refused post leaves the record in insert, so it has to be cancelled before the form
        // goes.
        f->MainTable->Cancel();
        f->Free();
        f = nullptr;
    }
}

TEST_P(ReceivingListForm, AValidReceptionIsSavedAndListed) {
    Empresa();
    Mostra();
    NovaValida();
    f->MainTable->Post();
    // Post keeps the record in the dataset's cache; ApplyUpdates sends it to the database and
    // CommitUpdates then clears the cache.
    f->MainTable->ApplyUpdates();
    f->MainTable->CommitUpdates();
    // ID_ENTIDADE shows that code 700 was resolved to id 7, and ORIGEM that the form filled in a
    // field the test did not set.
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 41 AND ID_ENTIDADE = 7 AND CODIGO_ALMOXARIFADO = 3 "
                                                    "AND TIPO_RECEPCAO = 'C' AND ORIGEM = 'M'"),
              1);
    // Searching again reopens the list, so the row located next comes from the database and falls
    // within the default period.
    f->B_Localiza->Click();
    EXPECT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(41)));
    EXPECT_TRUE(Messages().Log().empty());
}

TEST_P(ReceivingListForm, TheConsistencyCheckRunsOnEditOnlyWhenItsFieldsChanged) {
    Empresa();
    // The note has a number and a series but no matching consistency row, so the check would
    // refuse this reception whenever it ran.
    fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 5}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 7},
                                          {"DATA_RECEPCAO", Variant(Clock::Today())}, {"TIPO_RECEPCAO", "E"},
                                          {"FORMA_ENTRADA", "L"}, {"NUMERO_NOTA_ENTRADA", 900}, {"SERIE", "1"},
                                          {"CODIGO_ALMOXARIFADO", 3}, {"IMPRESSO", 0}, {"LIBERADA_RECEPCAO", 0}});
    Mostra();
    ASSERT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(5)));
    f->MainTable->Edit();
    F("OBSERVACAO").SetAsString("sem mudar o documento");
    f->MainTable->Post();   // no consistency row exists, yet nothing was asked
    EXPECT_TRUE(Messages().Log().empty());
    // Discards the posted but unapplied remark, so the second edit starts from the stored row and
    // differs from it by the series alone.
    f->MainTable->CancelUpdates();
    f->MainTable->Edit();
    // The series is one of the fields that the check depends on. Changing it from 1 to 2 is enough
    // to make the same post fail.
    F("SERIE").SetAsString("2");
    EXPECT_THROW(f->MainTable->Post(), SilentAbort);
    ASSERT_EQ(Messages().Log().size(), 1u);
    EXPECT_EQ(Messages().Log()[0].text.toStdString(),
              "Documento Inválido! Nota de Entrada não localizada na Consistência de Entrada para a Entidade Informada. "
              "Por favor, verifique!");
}

TEST_P(ReceivingListForm, ThePeriodIsCheckedBeforeTheListReopens) {
    Empresa();
    Mostra();
    // The third start is later than its end whether the day or the month is read first, so the
    // case does not depend on the date order.
    struct Case {
        QString inicio, fim;
        const char* mensagem;
    } cases[] = {
        {"", "10/12/2026", "Data Início do Período deve ser informada. Por favor, verifique!"},
        {"10/12/2026", "", "Data Final do Período deve ser informada. Por favor, verifique!"},
        {"11/12/2026", "10/12/2026", "Data Início do Período deverá ser menor ou igual a Data Final. Por favor, verifique!"},
    };
    for (const auto& c : cases) {
        Messages().ClearLog();
        // The texts are set in both fields for each case, because the same form stays open and
        // would otherwise keep the values of the case before.
        f->EdtDataInicio->SetText(c.inicio);
        f->EdtDataFinal->SetText(c.fim);
        f->B_Localiza->Click();
        ASSERT_EQ(Messages().Log().size(), 1u);
        EXPECT_EQ(Messages().Log()[0].text.toStdString(), c.mensagem);
    }
}

} // namespace
} // namespace vornu::receiving

namespace vornu::receiving {
namespace {

TEST_P(ReceivingListForm, TheMasksFollowTheCompanysCountryFromTheFirstOpening) {
    // The two countries are opposites: 1058 puts a mask on the access key and none on the document
    // number, 5860 the other way round.
    struct Case {
        Variant pais;
        const char* chave;       // CHAVE_ACESSO_NFE's edit mask
        const char* documento;   // display format of NUMERO_NOTA_ENTRADA and DOCUMENTO, edit mask of the number
    } cases[] = {
        {1058, "99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_", ""},
        {5860, "", "000-000-000000000"},
    };
    Empresa();
    // The document mask is stored for both cases. With 1058 the fields must stay without it, so
    // the country decides and not the mere presence of the parameter.
    fx.Row("VORNU_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"MASCARA_NUMERO_DOCUMENTO", "000-000-000000000"}});
    for (const auto& c : cases) {
        // The country is changed while no form is open, so each case tests a form that meets it
        // for the first time.
        fx.Config({{"CODIGO_PAIS_EMPRESA", c.pais}});
        Mostra();   // the first opening already has the country
        EXPECT_EQ(F("CHAVE_ACESSO_NFE").EditMask(), c.chave);
        EXPECT_EQ(F("NUMERO_NOTA_ENTRADA").EditMask(), c.documento);
        EXPECT_EQ(F("NUMERO_NOTA_ENTRADA").DisplayFormat(), c.documento);
        EXPECT_EQ(F("DOCUMENTO").DisplayFormat(), c.documento);
        f->Free();
        f = nullptr;
    }
}

// Runs all the tests of this fixture once on each of the two database engines.
INSTANTIATE_TEST_SUITE_P(Engines, ReceivingListForm, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
