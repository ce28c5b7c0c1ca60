// The editor's release and closing buttons on the demo firm: the rule-4 reception closed (its boxes under
// "Leituras" and "Fechamento", situation "Encerrada") and its closing undone; "Não foi importado um
// arquivo!" for both actions; a failed closing keeps its caption and leaves nothing; the rule-0 reception
// released and deactivated; a closed reception's deactivation refused.
#include "ReceptionEditorFixture.h"

#include "platform/db/Field.h"
#include "receiving/GravaSituacaoRecepcao.h"
#include "server/DemoData.h"
#include "server/RawSql.h"

namespace vornu::receiving {
namespace {

using namespace vornu::ui;

// Runs the inherited reception editor fixture on the demo firm. Receptions 31 and 32 come with the
// demo data; reception 40 is inserted by the one test that uses it. A test acts on the open editor
// inside the function given to Altera, then checks the collected errors, the message log and the
// stored rows once Altera has returned.
class ReceptionEditorClosing : public ReceptionEditor {
protected:
    // Texts of the exceptions that reached the application's handler, in order. Most tests expect
    // it to be empty; the failed closing reads its one entry.
    std::vector<std::string> erros;
    // Replaces the inherited set-up, so the preparation has to be called here. The demo data goes
    // into the session before company 1 is made the current one.
    void SetUp() override {
        Prepara();
        server::FillDemoData(*session);
        fx.CurrentCompany(1);
        // The handler writes to the fixture's member, so an exception raised during a click
        // becomes a text that the test can still examine after the editor has closed.
        Application().OnException = [this](QObject*, const std::exception& e) { erros.emplace_back(e.what()); };
    }
    // Counts the stored boxes of one reception straight from the table, independently of what the
    // editor's queries have loaded. Zero means that no closing has left anything behind.
    long long Itens(int recepcao) {
        return fx.Count("VORNU_VEN.ITEM_RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = " + std::to_string(recepcao));
    }
    // Adds up one column of a query the editor has open, so it measures what the pages show and
    // not what the table holds. An empty query gives 0. The query's cursor is left at the end.
    static double Soma(db::TQuery& q, const char* campo) {
        double total = 0;
        // First is needed because the same query is summed several times in a test, and the
        // previous pass left it at Eof.
        for (q.First(); !q.Eof(); q.Next()) total += q.FieldByName(campo).AsFloat();
        return total;
    }
    // Returns the texts of the logged boxes in the order they appeared, questions and refusals
    // alike. Comparing the whole list therefore also proves that no further box came up.
    std::vector<std::string> Caixas() {
        std::vector<std::string> textos;
        for (const auto& m : Messages().Log()) textos.push_back(m.text.toStdString());
        return textos;
    }
};

// Follows six boxes through the cycle: 6 expected and 0 received before the closing, 6 received
// after it, and 0 again once it is undone. The stored rows and the editor's queries are checked at
// both steps, since either could be left out of date.
TEST_P(ReceptionEditorClosing, TheRule4ReceptionClosesWithItsBoxesAndTheClosingIsUndone) {
    Altera(31, [&](TF_OrdemRecebimentoDetalhe& d) {
        // An ASSERT inside this function leaves just the function, not the test, so the checks
        // after Altera still run if the button is hidden.
        ASSERT_TRUE(d.B_EncerrarRecepcao->isVisible());
        // With supplier rule 4 the release is not a step of its own: the button is disabled here,
        // and the closing below performs the release as well.
        EXPECT_FALSE(d.B_LiberarRecepcao->isEnabled());
        EXPECT_EQ(d.B_EncerrarRecepcao->Caption(), QString::fromUtf8("&Encerrar Recepção"));
        EXPECT_EQ(Soma(*d.Q_ConsistenciaLeitura, "QUANTIDADE_CONS"), 6);
        EXPECT_EQ(Soma(*d.Q_ConsistenciaLeitura, "QUANTIDADE_REC"), 0);

        // The answer has to be scripted before the click, because the confirmation is asked and
        // answered while Click is still running.
        user.Answer(mrYes);
        d.B_EncerrarRecepcao->Click();
        EXPECT_EQ(Itens(31), 6);
        EXPECT_EQ(d.B_EncerrarRecepcao->Caption(), QString::fromUtf8("&Desfazer Encerramento"));
        EXPECT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Desativar Recepção"));
        // The closing must leave the table on the same reception; otherwise the F reads that
        // follow would describe another row.
        EXPECT_EQ(F("ID_RECEPCAO_PRODUTO").AsInteger(), 31);
        EXPECT_EQ(F("SITUACAO").AsString(), "Encerrada");
        // The closing also fills in the release, under the same user. That is why the release
        // button has just changed to offer the deactivation.
        EXPECT_EQ(F("USUARIO_ENCERRAMENTO").AsString(), F("USUARIO_LIBERACAO_RECEPCAO").AsString());
        // "Leituras" and "Fechamento" show the boxes.
        EXPECT_EQ(Soma(*d.Q_ConsistenciaLeitura, "QUANTIDADE_REC"), 6);
        d.PageControl1->SetActivePage(d.TbSConsultaFechamento);
        // The change handler is called explicitly, so the check does not depend on whether setting
        // the page from code raises the event.
        d.PageControl1Change(d.PageControl1);
        EXPECT_EQ(Soma(*d.Q_ConferenciaFechamento, "QUANTIDADE"), 6);
        // The weights are fractions added up as doubles, so the total is compared with a small
        // tolerance; the quantities are whole numbers and compare exactly.
        EXPECT_NEAR(Soma(*d.Q_ConferenciaFechamento, "PESO"), 395.65, 1e-9);

        user.Answer(mrYes);
        d.B_EncerrarRecepcao->Click();
        EXPECT_EQ(Itens(31), 0);
        EXPECT_EQ(d.B_EncerrarRecepcao->Caption(), QString::fromUtf8("&Encerrar Recepção"));
        EXPECT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Liberar Recepção"));
        EXPECT_EQ(F("SITUACAO").AsString(), "Aberta");
        EXPECT_EQ(Soma(*d.Q_ConsistenciaLeitura, "QUANTIDADE_REC"), 0);
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
    EXPECT_EQ(Caixas(), (std::vector<std::string>{"Confirma o Encerramento para da Recepção?",
                                                  "Deseja \"desfazer\" o Encerramento da Recepção?"}));
    // The count has no filter on the reception, so a lot left over from the undone closing of 31
    // would raise it above 3, and an undo that removed too much would lower it.
    EXPECT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL"), 3);   // the demo's closed reception 3
}

// Both actions are refused before a confirmation is asked, so no answer is scripted and the log
// holds just the two warnings.
TEST_P(ReceptionEditorClosing, WithoutAnImportedFileBothActionsAreRefused) {
    // A reception with no import row of its own. Its supplier is one for which the closing button
    // is shown, as the ASSERT below requires.
    fx.Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 40}, {"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 9},
                                          {"DATA_RECEPCAO", Variant(Clock::Today())}, {"TIPO_RECEPCAO", "C"},
                                          {"FORMA_ENTRADA", "L"}, {"CODIGO_ALMOXARIFADO", 1}, {"IMPRESSO", 0},
                                          {"LIBERADA_RECEPCAO", 0}, {"ORIGEM", "M"}, {"NUMERO_NOTA_ENTRADA", 1299},
                                          {"SERIE", "1"}, {"SEQUENCIAL_TRANSPORTADORA", 1}, {"PLACA_VEICULO", "ABC1234"}});
    Altera(40, [&](TF_OrdemRecebimentoDetalhe& d) {
        ASSERT_TRUE(d.B_EncerrarRecepcao->isVisible());
        d.B_EncerrarRecepcao->Click();
        // Setting the caption by hand makes the next click take the undo action, although this
        // reception was never closed.
        d.B_EncerrarRecepcao->SetCaption(QString::fromUtf8("&Desfazer Encerramento"));
        d.B_EncerrarRecepcao->Click();
    });
    EXPECT_EQ(Caixas(), (std::vector<std::string>{"Não foi importado um arquivo!", "Não foi importado um arquivo!"}));
    for (const auto& m : Messages().Log()) EXPECT_EQ(m.type, TMsgDlgType::mtWarning);
    EXPECT_THAT(erros, ::testing::IsEmpty());
    EXPECT_EQ(Itens(40), 0);
}

// The closing must be all or nothing: a single refused box takes back the other boxes, the closing
// date, the release and the links in the consistency rows.
TEST_P(ReceptionEditorClosing, AFailedClosingKeepsItsCaptionAndLeavesNothing) {
    // The condition picks out boxes of reception 31 whose number ends in 0003. Other boxes are
    // accepted, so whatever was written ahead of the refused one has to be taken back.
    fx.RefuseWrites("FALHA", "VORNU_VEN.ITEM_RECEPCAO_PRODUTO", "INSERT",
                    "NEW.ID_RECEPCAO_PRODUTO = 31 AND NEW.NUMERO_CAIXA LIKE '%0003'", "caixa recusada");
    Altera(31, [&](TF_OrdemRecebimentoDetalhe& d) {
        user.Answer(mrYes);
        d.B_EncerrarRecepcao->Click();
        EXPECT_EQ(d.B_EncerrarRecepcao->Caption(), QString::fromUtf8("&Encerrar Recepção"));
        EXPECT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Liberar Recepção"));
        // These two reads check the row as the editor holds it; the last count of the test checks
        // the same two columns as stored.
        EXPECT_TRUE(F("DATA_ENCERRAMENTO").IsNull());
        EXPECT_EQ(F("LIBERADA_RECEPCAO").AsInteger(), 0);
    });
    // This has to be an ASSERT, as the next line indexes the first entry. The text is searched for
    // and not compared whole, so that anything an engine adds around it does not matter.
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_NE(erros[0].find("caixa recusada"), std::string::npos);
    EXPECT_EQ(Itens(31), 0);
    // The boxes are gone, so a consistency row of document 1305 that still named one would point
    // at nothing.
    EXPECT_EQ(fx.Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO",
                       "NUMERO_DOCUMENTO = 1305 AND ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL"), 0);
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 31 AND DATA_ENCERRAMENTO IS NULL AND LIBERADA_RECEPCAO = 0"), 1);
}

// With supplier rule 0 the roles are reversed: the closing button is hidden and the release is
// done by its own button, which then serves to deactivate it.
TEST_P(ReceptionEditorClosing, TheRule0ReceptionWithItsFileImportedIsReleasedAndDeactivated) {
    Altera(32, [&](TF_OrdemRecebimentoDetalhe& d) {
        ASSERT_TRUE(d.B_LiberarRecepcao->isEnabled());
        EXPECT_FALSE(d.B_EncerrarRecepcao->isVisible());
        user.Answer(mrYes);
        d.B_LiberarRecepcao->Click();
        EXPECT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Desativar Recepção"));
        // Palletising can be changed while the reception is open; the release locks it and the
        // deactivation below unlocks it.
        EXPECT_FALSE(d.DBCkBPaletizar->isEnabled());
        // The flag, the date and the user are tested in one condition because they must change
        // together; a release without its date or user would give 0 here.
        EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO",
                           "ID_RECEPCAO_PRODUTO = 32 AND LIBERADA_RECEPCAO = 1 AND DATA_LIBERACAO_RECEPCAO IS NOT NULL "
                           "AND USUARIO_LIBERACAO_RECEPCAO IS NOT NULL"),
                  1);
        user.Answer(mrYes);
        d.B_LiberarRecepcao->Click();
        EXPECT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Liberar Recepção"));
        EXPECT_TRUE(d.DBCkBPaletizar->isEnabled());
        // Deactivating must clear the date and the user as well as the flag, leaving no trace of
        // the earlier release.
        EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO",
                           "ID_RECEPCAO_PRODUTO = 32 AND LIBERADA_RECEPCAO = 0 AND DATA_LIBERACAO_RECEPCAO IS NULL "
                           "AND USUARIO_LIBERACAO_RECEPCAO IS NULL"),
                  1);
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
    EXPECT_EQ(Caixas(), (std::vector<std::string>{"Confirma a Liberação para a Recepção?",
                                                  "Confirma o cancelamento da Liberação para Recepção?"}));
}

TEST_P(ReceptionEditorClosing, ThePendingImportOfARule0ReceptionStopsTheRelease) {
    // The import is set back before the editor opens, so that the release meets an import that
    // exists but is still pending.
    server::RawExec(fx.Connection(), "UPDATE VORNU_VEN.IMPORTACAO_PRODUTO SET STATUS = 'P' WHERE ID_IMPORTACAO_PRODUTO = 32");
    Altera(32, [&](TF_OrdemRecebimentoDetalhe& d) {
        user.Answer(mrYes);
        d.B_LiberarRecepcao->Click();
        EXPECT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Liberar Recepção"));
    });
    // The log holds the confirmation first and the error second: the import is checked after the
    // user has said yes. The ASSERT protects the index 1 used below.
    ASSERT_EQ(Messages().Log().size(), 2u);
    EXPECT_EQ(Messages().Log()[1].type, TMsgDlgType::mtError);
    // The comparison is exact, down to the two spaces after "Etiqueta", and includes the
    // supplier's code 1004.
    EXPECT_EQ(Messages().Log()[1].text.toStdString(),
              "O fornecedor 1004 está configurado para Recepcionar Materiais/Produtos pela Etiqueta  do Fornecedor usando "
              "dados do arquivo, e o arquivo não foi importado! Para prosseguir, realize a importação do arquivo");
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 32 AND LIBERADA_RECEPCAO = 0"), 1);
}

TEST_P(ReceptionEditorClosing, DeactivatingAClosedReceptionIsRefused) {
    // Reception 32, released and closed.
    server::RawExec(fx.Connection(), "UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET LIBERADA_RECEPCAO = 1, "
                                       "DATA_LIBERACAO_RECEPCAO = DATA_RECEPCAO, USUARIO_LIBERACAO_RECEPCAO = 'VORNU', "
                                       "DATA_ENCERRAMENTO = DATA_RECEPCAO, USUARIO_ENCERRAMENTO = 'VORNU' "
                                       "WHERE ID_RECEPCAO_PRODUTO = 32");
    Altera(32, [&](TF_OrdemRecebimentoDetalhe& d) {
        // The caption follows the release flag even though the reception is closed, so the
        // deactivation is offered and has to be refused by the click.
        EXPECT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Desativar Recepção"));
        user.Answer(mrYes);
        d.B_LiberarRecepcao->Click();
        EXPECT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Desativar Recepção"));
    });
    // The refusal comes after the confirmation, so the answer scripted above is used up by the
    // question.
    EXPECT_EQ(Caixas(), (std::vector<std::string>{"Confirma o cancelamento da Liberação para Recepção?",
                                                  "Atenção! Recepção encontra-se Encerrada, não é permitido Desativar "
                                                  "Recepção. Por favor, verifique!"}));
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 32 AND LIBERADA_RECEPCAO = 1 AND DATA_ENCERRAMENTO IS NOT NULL"), 1);
}

// The editor was opened before another workstation closed the reception: its save is refused with the
// warning, the row is read again (closed, released) and the closing stays as that workstation left it.
TEST_P(ReceptionEditorClosing, AStaleEditorsSaveIsRefusedAndTheRowReloaded) {
    Altera(31, [&](TF_OrdemRecebimentoDetalhe& d) {
        EXPECT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Liberar Recepção"));
        // The update goes past the open editor, which still holds the row as unreleased. Adding
        // 0.5 puts the closing half a day after the reception date, a value the final count can
        // recognise as the other workstation's.
        server::RawExec(fx.Connection(), "UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET LIBERADA_RECEPCAO = 1, "
                                           "DATA_LIBERACAO_RECEPCAO = DATA_RECEPCAO + 0.5, USUARIO_LIBERACAO_RECEPCAO = 'BIA', "
                                           "DATA_ENCERRAMENTO = DATA_RECEPCAO + 0.5, USUARIO_ENCERRAMENTO = 'BIA' "
                                           "WHERE ID_RECEPCAO_PRODUTO = 31");
        // The field can be written only in an editing state, and Edit is called just when the
        // table is not already in it.
        if (f->MainTable->State() != db::dsEdit) f->MainTable->Edit();
        // Gives the save something to write. The refused text must not reach the table, which the
        // final count checks with OBSERVACAO IS NULL.
        F("OBSERVACAO").SetAsString("conferir");
        d.B_Grava->Click();
        EXPECT_EQ(F("ID_RECEPCAO_PRODUTO").AsInteger(), 31);
        EXPECT_EQ(F("LIBERADA_RECEPCAO").AsInteger(), 1);
        EXPECT_EQ(F("USUARIO_ENCERRAMENTO").AsString(), "BIA");
        EXPECT_EQ(F("SITUACAO").AsString(), "Encerrada");
        // The refused change must be dropped, not kept pending, or a later save could try to write
        // it over the other workstation's closing.
        EXPECT_FALSE(f->MainTable->UpdatesPending());
        EXPECT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Desativar Recepção"));
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
    EXPECT_EQ(Caixas(), (std::vector<std::string>{kRecepcaoAlterada}));
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 31 AND LIBERADA_RECEPCAO = 1 AND "
                                                     "DATA_ENCERRAMENTO = DATA_RECEPCAO + 0.5 AND USUARIO_ENCERRAMENTO = 'BIA' "
                                                     "AND OBSERVACAO IS NULL"),
              1);
}

// Runs these tests once for each engine that BothEngines supplies; without it the TEST_P cases
// would have no parameter to run with.
INSTANTIATE_TEST_SUITE_P(Engines, ReceptionEditorClosing, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
