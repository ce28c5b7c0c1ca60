// The reception editor's returns panel on the demo firm, driven by the scripted user: the return shows its
// batch; the bulletin typed is checked (another batch's, unknown, not arriving physically) and copied; the
// driver, transport company and vehicle exits; the bulletin lookup offers only free bulletins and F3 opens
// it; a save keeps the batch and takes the reception's header from it.
#include "framework/PesquisaGlobal5.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vornu::receiving {
namespace {

using namespace vornu::ui;

// Exercises the returns panel of the reception editor against demo data on a fresh database for
// each test. The batch being edited lives in the Q_DevolucaoFisica query of the list form, not in
// the editor, so the tests act on the editor and read the result through L. Modal forms block the
// click that opens them, which is why handlers and answers are given to the scripted user
// beforehand. Edita opens an existing reception, while the last test starts a new one itself.
class ReturnsPanel : public ::testing::TestWithParam<test::Engine> {
protected:
    // Declared before fx, which dereferences it when it is initialised. Members are destroyed in
    // reverse order, so the session also outlives the fixture and the database object.
    std::unique_ptr<db::Session> session = test::NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    TScriptedUser user;
    // Null until Edita or a test creates the list form. L reads through it and must not be called
    // earlier.
    TF_OrdemRecebimento* f = nullptr;

    void SetUp() override {
        FormatSettings::ResetToDefaults();
        database.Attach(*session);
        Messages().ClearLog();
        // Removes a handler that an earlier test may have left in the shared application object.
        Application().OnException = nullptr;
        // Has to come before the rows below, because bulletin 23, which is updated afterwards, is
        // part of the demo data.
        server::FillDemoData(*session);
        fx.CurrentCompany(1);
        // A bulletin that does not arrive physically, and an inactive vehicle.
        fx.Row("VORNU_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 24}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 2001},
                                                    {"SEQUENCIAL_PEDIDO", 31}, {"GERA_RECEPCAO_FISICA", 0}})
            .Equipamento({.codigo = 9, .descricao = "CAMINHAO VENDIDO", .placa = "OLD0A00", .ativoInativo = "I"})
            // The entry note of the returned goods, named by bulletin 23.
            .Row("VORNU_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 90}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 5501},
                                            {"ESPECIE", "NFE"}, {"SERIE", "2"}});
        // Only bulletin 23 is given the note. Bulletin 22 stays without one, so both outcomes can
        // be checked.
        fx.Scalar("UPDATE VORNU_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = 90 WHERE ID_BOLETIM_OCORRENCIA_DEV = 23");
        framework::F_PesquisaGlobal5 = NewForm<framework::TF_PesquisaGlobal5>(nullptr);
    }
    void TearDown() override {
        // Anything the scripted user recorded as a fault fails the test, even when the checks of
        // the test itself passed.
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        Application().FreeOwnedForms();
        // Handles what is still queued after the forms are freed, while the session, a member of
        // the fixture, still exists.
        Application().ProcessMessages();
        FormatSettings::ResetToDefaults();
    }
    // Opens reception `id` in the editor and runs `passos` on it while it shows.
    void Edita(int id, const std::function<void(TF_OrdemRecebimentoDetalhe&)>& passos) {
        f = NewForm<TF_OrdemRecebimento>(nullptr);
        f->Show();
        // Altera works on the current row, so the list must stand on the reception first. If it is
        // missing, Edita returns here and the steps are not run.
        ASSERT_TRUE(f->MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(id)));
        // Without this flag, an editor that never opened would skip the steps and the test would
        // pass with nothing checked.
        bool mostrado = false;
        // Capturing by reference works because the handler runs during the click below, before
        // Edita returns.
        user.OnModal("F_OrdemRecebimentoDetalhe", [&](TForm& form) {
            mostrado = true;
            passos(static_cast<TF_OrdemRecebimentoDetalhe&>(form));
        });
        f->B_Altera->Click();
        EXPECT_TRUE(mostrado);
    }
    static void Digita(TF_OrdemRecebimentoDetalhe& d, TDBEdit* edit, const QString& texto) {
        // The exit belongs to the loss of focus: the edit is activated, filled and then left.
        // Setting the text alone would not run the check.
        d.SetActiveControl(edit);
        edit->SetText(texto);
        d.SetActiveControl(nullptr);
    }
    // The field belongs to the query of the list form, which the editor shares.
    db::TField& L(const char* nome) { return f->Q_DevolucaoFisica->FieldByName(nome); }
    std::string UltimaMensagem() { return Messages().Log().empty() ? std::string() : Messages().Log().back().text.toStdString(); }
};

// Types five bulletins into the batch of reception 22, one after another, and then saves. The last
// one accepted is 23, so that is the one expected in the database.
TEST_P(ReturnsPanel, TheBulletinTypedIsCheckedAndCopiedIntoTheBatch) {
    // The refused cases carry null in the last two members. That is allowed because the loop
    // continues before reading them.
    struct Case {
        const char* boletim;
        const char* mensagem;   // empty: accepted
        const char* descricao;
        const char* nota;   // the batch's entry note afterwards ("" none)
    } cases[] = {
        {"1", "Recepção Física já cadastrada para este Boletim de Ocorrência!", nullptr, nullptr},
        {"99", "Atenção! Boletim de Ocorrência não encontrado ou não esta marcado que possui Recepção Física. Por favor, verifique!",
         nullptr, nullptr},
        {"24", "Atenção! Boletim de Ocorrência não encontrado ou não esta marcado que possui Recepção Física. Por favor, verifique!",
         nullptr, nullptr},
        {"22", "", "Pedido: 31 - Integral", ""},   // its own bulletin, which names no entry note
        {"23", "", "Pedido: 32 - Parcial", "5501/NFE/2"},
    };
    Edita(22, [&](TF_OrdemRecebimentoDetalhe& d) {
        // The panel is moved into the main panel of the editor when the reception is a return.
        EXPECT_EQ(d.pnlDevolucao->parentWidget(), d.Pn_Principal);
        EXPECT_EQ(f->Q_DevolucaoFisica->State(), db::dsEdit);
        EXPECT_EQ(d.edtDevolucaoBO->Text(), QStringLiteral("22"));
        EXPECT_EQ(d.DBText_DevolucaoCliente->text(), QStringLiteral("BOM PRECO"));
        // The customer comes from the bulletin, so neither its edit nor its lookup can be used
        // here.
        EXPECT_FALSE(d.edtDevolucaoCliente->isEnabled());
        EXPECT_FALSE(d.btnDevolucaoCliente->isEnabled());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.boletim);
            Messages().ClearLog();
            Digita(d, d.edtDevolucaoBO, QString::fromUtf8(c.boletim));
            EXPECT_EQ(UltimaMensagem(), c.mensagem);
            if (*c.mensagem) {
                // A refusal puts the focus back on the edit, although Digita had just taken it
                // away.
                EXPECT_EQ(d.ActiveControl(), d.edtDevolucaoBO);
                continue;
            }
            EXPECT_EQ(L("DESC_BOLETIM_OCORRENCIA").AsString(), c.descricao);
            EXPECT_EQ(L("CODIGO_CLIENTE").AsInteger(), 2001);
            EXPECT_EQ(L("NOME_FANTASIA_CLIENTE").AsString(), "BOM PRECO");
            // Joins the three note fields into one string to compare, such as 5501/NFE/2 for
            // bulletin 23; a null note number gives the empty string expected for 22.
            const std::string nota = L("NOTA_ENTRADA").IsNull()
                                         ? std::string()
                                         : L("NOTA_ENTRADA").AsString() + "/" + L("ESPECIE").AsString() + "/" + L("SERIE").AsString();
            EXPECT_EQ(nota, c.nota);
        }
        // Saved: the batch keeps its new bulletin, the reception its customer as entity.
        Messages().ClearLog();
        d.B_Grava->Click();
    });
    // Read after the editor has closed, so it covers any message raised by the save.
    EXPECT_EQ(UltimaMensagem(), "");
    // Batch 22 now holds bulletin 23 together with note 90, which was taken over from that
    // bulletin.
    EXPECT_EQ(fx.Count("VORNU_VEN.LOTE_DEVOLUCAO",
                       "ID_LOTE_DEVOLUCAO = 22 AND ID_BOLETIM_OCORRENCIA_DEV = 23 AND SEQUENCIAL_NOTA_ENTRADA = 90"),
              1);
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 22 AND ID_ENTIDADE = 6"), 1);
    // The number of batches stays at two, so the save changed the existing one and did not add
    // another.
    EXPECT_EQ(fx.Count("VORNU_VEN.LOTE_DEVOLUCAO"), 2);
}

TEST_P(ReturnsPanel, TheDriverTransportCompanyAndVehicleExitsFillTheirNames) {
    Edita(22, [&](TF_OrdemRecebimentoDetalhe& d) {
        // The edits are on this page, so it has to be active before they can take the focus.
        d.pgDevolucao->SetActivePage(d.tbOutrasInformacoesDevolucao);
        Digita(d, d.edtDevolucaoMotorista, "22");
        EXPECT_EQ(L("NOME_MOTORISTA").AsString(), "MARCOS ANTONIO SOUZA");
        // An unknown driver empties the name, so the one found just before does not stay beside a
        // code it does not belong to.
        Digita(d, d.edtDevolucaoMotorista, "77");
        EXPECT_TRUE(L("NOME_MOTORISTA").IsNull());
        Digita(d, d.edtDevolucaoTranspontadora, "1");
        EXPECT_EQ(L("RAZAO_TRANSPORTADORA").AsString(), "TRANSPORTES RODOFRIO LTDA");

        // The order matters for the last case: an empty code is accepted silently and has to clear
        // the description and the plate.
        struct Case {
            const char* codigo;
            const char* mensagem;
            const char* descricao;
            const char* placa;
        } cases[] = {{"2", "", "CARRETA FRIGORIFICA SCANIA R45", "QWE4R56"},
                     {"77", "Atenção! Veículo não localizado. Verifique!", nullptr, nullptr},
                     {"9", "Atenção! Veículo encontra-se Inativo no sistema. Verifique!", nullptr, nullptr},
                     {"", "", "", ""}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.codigo);
            Messages().ClearLog();
            Digita(d, d.edtDevolucaoVeiculo, QString::fromUtf8(c.codigo));
            EXPECT_EQ(UltimaMensagem(), c.mensagem);
            // The expected texts of a refused code are null and must not be compared.
            if (*c.mensagem) continue;
            EXPECT_EQ(L("Descricao_equipamento").AsString(), c.descricao);
            EXPECT_EQ(L("PLACA_VEICULO").AsString(), c.placa);
        }
        // The answer is given first because the question comes up during the click on B_Sair; No
        // leaves the editor without saving.
        user.Answer(mrNo);   // leaving without saving
        d.B_Sair->Click();
    });
}

TEST_P(ReturnsPanel, TheDriverTransportCompanyAndVehicleLookupsWriteTheChoiceAndRunTheExit) {
    using Botao = TSpeedButton* TF_OrdemRecebimentoDetalhe::*;
    using Edit = TDBEdit* TF_OrdemRecebimentoDetalhe::*;
    // The table is built before an editor exists, so it holds pointers to members, which are
    // applied to the open editor inside the loop.
    struct Case {
        const char* nome;
        Edit edit;
        Botao botao;
        bool f3;   // opened by F3 in the edit, else by the button
        const char* colunas;   // the lookup's headings
        const char* escolha;   // the code chosen
        const char* campo;
        const char* campoNome;
        const char* nomeEsperado;
    } cases[] = {
        {"driver", &TF_OrdemRecebimentoDetalhe::edtDevolucaoMotorista, &TF_OrdemRecebimentoDetalhe::btnDevolucaoMotorista, true,
         "Nome|Código", "22", "CODIGO_MOTORISTA", "NOME_MOTORISTA", "MARCOS ANTONIO SOUZA"},
        {"transport company", &TF_OrdemRecebimentoDetalhe::edtDevolucaoTranspontadora,
         &TF_OrdemRecebimentoDetalhe::btnDevolucaoTransportadora, false, "Razão Social|Código", "1", "SEQUENCIAL_TRANSPORTADORA",
         "RAZAO_TRANSPORTADORA", "TRANSPORTES RODOFRIO LTDA"},
        {"vehicle", &TF_OrdemRecebimentoDetalhe::edtDevolucaoVeiculo, &TF_OrdemRecebimentoDetalhe::btnDevolucaoVeiculo, true,
         "Descrição|Código|Placa|Motorista", "2", "CODIGO_VEICULO", "Descricao_equipamento", "CARRETA FRIGORIFICA SCANIA R45"},
    };
    Edita(22, [&](TF_OrdemRecebimentoDetalhe& d) {
        d.pgDevolucao->SetActivePage(d.tbOutrasInformacoesDevolucao);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.nome);
            // Declared inside the loop so that headings and codes start empty for each lookup; the
            // handler fills them by reference while the form is open.
            std::string colunas;
            std::vector<std::string> codigos;
            user.OnModal("F_PesquisaGlobal5", [&](TForm& p) {
                auto& pesquisa = static_cast<framework::TF_PesquisaGlobal5&>(p);
                db::TQuery& q = *pesquisa.Query;
                // Builds one string with a separator before every heading but the first, for
                // example "Nome|Código" for the driver.
                for (int i = 0; i < q.FieldCount(); ++i) colunas += (i ? "|" : "") + q.Fields(i).FieldName();
                constexpr int codigo = 1;   // "Código" is the second column of all three
                for (q.First(); !q.Eof(); q.Next()) codigos.push_back(q.Fields(codigo).AsString());
                // Reading the codes leaves the query at its end, so the row is located again. The
                // code is converted to a number, "22" to 22, before the search.
                ASSERT_TRUE(q.Locate(q.Fields(codigo).FieldName(), Variant(std::stoi(c.escolha))));
                pesquisa.B_OK->Click();
            });
            if (c.f3) {
                // The key press goes to the edit, which therefore needs the focus first; the
                // button is clicked without it.
                d.SetActiveControl(d.*c.edit);
                QTest::keyClick(d.*c.edit, Qt::Key_F3);
            } else {
                (d.*c.botao)->Click();
            }
            EXPECT_EQ(colunas, c.colunas);
            // Both ways of opening the lookup end with the focus on the edit of the code.
            EXPECT_EQ(d.ActiveControl(), d.*c.edit);
            EXPECT_EQ(L(c.campo).AsString(), c.escolha);
            // The name is not written by the test; it shows that the exit ran after the code was
            // chosen.
            EXPECT_EQ(L(c.campoNome).AsString(), c.nomeEsperado);
            // The vehicles offered are the active ones only.
            if (std::string(c.nome) == "vehicle") {
                // Vehicle 9, added in the set-up with status I, must not be among the codes read
                // from the lookup.
                EXPECT_THAT(codigos, ::testing::Not(::testing::Contains("9")));
            }
        }
        user.Answer(mrNo);
        d.B_Sair->Click();
    });
}

TEST_P(ReturnsPanel, TheBulletinLookupOffersOnlyFreeBulletinsAndF3OpensIt) {
    // A new return: its batch starts with the editor.
    f = NewForm<TF_OrdemRecebimento>(nullptr);
    f->Show();
    std::vector<std::string> oferecidos;
    user.OnModal("F_OrdemRecebimentoDetalhe", [&](TForm& form) {
        auto& d = static_cast<TF_OrdemRecebimentoDetalhe&>(form);
        d.MainTable->FieldByName("TIPO_RECEPCAO").SetAsString("D");
        // Setting the field does not run the combo's close-up event, so it is called by hand. It
        // is what puts the batch query into insert state.
        d.DBLookupComboBox1CloseUp(d.DBLookupComboBox1);
        ASSERT_EQ(f->Q_DevolucaoFisica->State(), db::dsInsert);
        // Registered from within the editor's handler, because this lookup opens while the editor
        // is itself still modal.
        user.OnModal("F_PesquisaGlobal5", [&](TForm& p) {
            auto& pesquisa = static_cast<framework::TF_PesquisaGlobal5&>(p);
            for (pesquisa.Query->First(); !pesquisa.Query->Eof(); pesquisa.Query->Next())
                oferecidos.push_back(pesquisa.Query->Fields(0).AsString());
            // The loop above ended past the last row, so the query goes back to the first before
            // OK takes the current one.
            pesquisa.Query->First();
            pesquisa.B_OK->Click();
        });
        d.SetActiveControl(d.edtDevolucaoBO);
        QTest::keyClick(d.edtDevolucaoBO, Qt::Key_F3);
        EXPECT_EQ(L("ID_BOLETIM_OCORRENCIA_DEV").AsInteger(), 23);
        EXPECT_EQ(L("DESC_BOLETIM_OCORRENCIA").AsString(), "Pedido: 32 - Parcial");
        d.B_Sair->Click();
    });
    // Must be set before the click on B_Novo, which returns only once the editor, with its lookup
    // and its question, has closed.
    user.Answer(mrNo);   // the editor's question on leaving with changes
    f->B_Novo->Click();
    // Bulletins 1 and 22 already belong to batches and 24 has no physical reception, which leaves
    // 23 alone. The check is made out here, after the editor has closed, and would also fail if
    // the lookup had never opened.
    EXPECT_EQ(oferecidos, std::vector<std::string>{"23"});
}

INSTANTIATE_TEST_SUITE_P(Engines, ReturnsPanel, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
