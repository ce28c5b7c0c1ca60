// The error dialog as the exception handler: the firm's message for a known fragment, the technical text
// when the message function fails or answers nothing, the accounting check's list and reset, the
// clipboard, the list's report, and an error raised while the dialog shows.
#include "FormsDbFixture.h"

#include "../platform/report/PdfText.h"
#include "framework/Erro.h"
#include "framework/ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "server/FixtureRoutines.h"

#include <QPrinter>

namespace vornu::framework {
namespace {

using namespace vornu::ui;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class ErroTest : public test::FormsDbFixture {
protected:
    void SetUp() override
    {
        FormsDbFixture::SetUp();
        Application().CreateForm(F_Erro);
    }
    void TearDown() override
    {
        // Freed before the fixture goes down, since the dialog asks for its messages through the
        // fixture's database.
        if (F_Erro) F_Erro->Free();
        FormsDbFixture::TearDown();
    }
    // The dialog's memo as the user saw it, closing it with OK.
    void ExpectDialog(QString* memo)
    {
        // The capture keeps the pointer, so memo must still exist when the dialog runs during the
        // next Translate. The tests register again before each further dialog.
        user.OnModal("F_Erro", [memo](TForm& f) {
            auto& d = static_cast<TF_Erro&>(f);
            *memo = d.Memo1->Text();
            d.SpeedButton1->Click();
        });
    }
    // The key goes into the document and the description too, so a listed or printed text can be
    // traced back to its row: Row("A1", 2) is DOC-A1 on 02/03/2026.
    server::AccountingInconsistency Row(const char* chave, int dia)
    {
        server::AccountingInconsistency r;
        r.codigoEmpresa = 1;
        r.data = Variant(DateTime::Encode(2026, 3, dia, 0, 0, 0));
        r.chave = chave;
        r.especie = "NFE";
        r.documento = std::string("DOC-") + chave;
        r.descricaoErro = std::string("Conta contábil não encontrada para ") + chave;
        return r;
    }
    std::vector<std::string> Grava() const
    {
        return {"BEGIN  VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"};
    }
    // Contains(zera) compares a whole statement, so the blanks must be those that are sent, the
    // two after BEGIN included.
    const std::string zera = "BEGIN  VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                             "VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";
};

TEST_P(ErroTest, TheFirmsMessageIsShownAndTheTechnicalTextKept)
{
    struct Case {
        const char* name;
        std::string technical;
        QString shown;
    };
    // The second case drops the ORA-20010 prefix and the ORA-06512 line below it. The last one
    // takes the same route: ctb_online in lower case is not the marker CTB_ONLINE, so no
    // accounting check starts.
    const std::vector<Case> cases{
        {"a known fragment", "ORA-00001: unique constraint (VORNU.PK_X) violated",
         QString::fromUtf8("Registro já cadastrado. Verifique os dados informados!")},
        {"an application error", "ORA-20010: Produto sem unidade.\nORA-06512: at line 1", "Produto sem unidade."},
        {"anything else is its own text", "Falha inesperada", "Falha inesperada"},
        {"the marker in lower case is a normal error", "ORA-20999: ctb_online falhou", "ctb_online falhou"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString memo;
        ExpectDialog(&memo);
        F_Erro->Translate(nullptr, GeneralError(c.technical));
        EXPECT_EQ(memo, c.shown);
        EXPECT_EQ(F_Erro->MensagemTecnica(), QString::fromStdString(c.technical));
    }
    // The error text travels as the bind value :1 and is not written into the statement.
    EXPECT_THAT(Sent(), Contains("select vornu.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    EXPECT_THAT(Sent(), Not(Contains(HasSubstr("INCONSISTENCIA"))));
}

TEST_P(ErroTest, WhenTheMessageFunctionFailsOrAnswersNothingTheTechnicalTextIsTheMessage)
{
    // A message of one blank counts as no answer, so Translate falls back to the text it was
    // given.
    fx.Row("VORNU.MENSAGEM_ERRO", {{"TRECHO", "VAZIA"}, {"MENSAGEM", " "}});
    QString memo;
    ExpectDialog(&memo);
    F_Erro->Translate(nullptr, GeneralError("Mensagem VAZIA do servidor"));
    EXPECT_EQ(memo, "Mensagem VAZIA do servidor");

    database.Detach();   // the message query cannot run at all
    ExpectDialog(&memo);
    F_Erro->Translate(nullptr, GeneralError("Sem banco"));
    EXPECT_EQ(memo, "Sem banco");
    // A failing message query must not raise a box of its own, as that would distract from the
    // error being reported.
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_P(ErroTest, CopyingPutsTheShownAndTheTechnicalMessageOnTheClipboard)
{
    user.OnModal("F_Erro", [](TForm& f) {
        auto& d = static_cast<TF_Erro&>(f);
        d.Copiarinformaestcnicas1->Click();
        d.Fechar1->Click();
    });
    F_Erro->Translate(nullptr, GeneralError("ORA-20010: Produto sem unidade."));
    EXPECT_EQ(TClipboard::AsText(), QString::fromUtf8("****** Mensagem Exibida ******\nProduto sem unidade.\n\n"
                                                      "****** Mensagem Técnica ******\nORA-20010: Produto sem unidade.\n"));
}

TEST_P(ErroTest, AnErrorWhileTheDialogShowsGoesToTheStandardBoxAndASilentAbortToNoBoxAtAll)
{
    // Guard hands a caught exception to OnException, so this line makes F_Erro the handler for the
    // errors raised below, inside the dialog and outside it.
    Application().OnException = [](QObject* s, const std::exception& e) { F_Erro->Translate(s, e); };
    QString memo;
    user.OnModal("F_Erro", [&memo](TForm& f) {
        auto& d = static_cast<TF_Erro&>(f);
        memo = d.Memo1->Text();
        // This error reaches Translate while its first call is still waiting on the modal dialog.
        // It goes to the message box, since the dialog is already in use; Abort on the next line
        // throws as well but leaves no box.
        Guard(&d, [] { throw GeneralError("Segundo erro"); });
        Guard(&d, [] { Abort(); });
        d.SpeedButton1->Click();
    });
    Guard(nullptr, [] { throw GeneralError("Primeiro erro"); });
    EXPECT_EQ(memo, "Primeiro erro");
    EXPECT_THAT(Boxes(), ElementsAre("Segundo erro"));
    EXPECT_THAT(user.ModalForms(), ElementsAre("F_Erro"));
}

TEST_P(ErroTest, TheAccountingCheckShowsTheRecordedListAndResetsIt)
{
    fx.Empresa({.codigo = 1, .razaoSocial = "FRIGORIFICO MODELO LTDA"}).CurrentCompany(1);
    // A1 is dated the 2nd and B2 the 1st, so the order of insertion differs from the order by date
    // that the list must show.
    fx.PendingInconsistency(Row("A1", 2)).PendingInconsistency(Row("B2", 1));
    user.OnModal("F_ProcessarContabilizacaoInconsistencia", [](TForm& f) {
        auto& d = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
        EXPECT_EQ(d.Caption(), QString::fromUtf8("Inconsistências Contábeis"));
        EXPECT_EQ(d.Q_Inconsistencia->RecordCount(), 2);
        EXPECT_EQ(d.Q_Inconsistencia->FieldByName("CHAVE").AsString(), "B2");   // ordered by date
        EXPECT_EQ(d.cxGrid1DBTableView1->Columns(0)->SummaryText(), "Total:2");
        EXPECT_EQ(d.sEmpresaContabil, "FRIGORIFICO MODELO LTDA");
        // MatchesRegex needs the whole text to match, but a dot takes any character, so this
        // checks the shape dd/mm/yyyy a dd/mm/yyyy and not the dates themselves.
        EXPECT_THAT(d.sPeriodoContabil.toStdString(), ::testing::MatchesRegex("../../.... a ../../...."));
        d.B_Sair->Click();
    });
    F_Erro->Translate(nullptr, server::AccountingCheckError());
    EXPECT_THAT(user.ModalForms(), ElementsAre("F_ProcessarContabilizacaoInconsistencia"));
    EXPECT_EQ(fx.Count("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_THAT(Sent(), Contains(Grava()[0]));
    EXPECT_THAT(Sent(), Contains(zera));
    // The list window is released later, from the event queue; the global pointer turns null once
    // the queue has been worked off.
    Application().ProcessMessages();
    EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull());
    EXPECT_TRUE(F_Erro->MensagemTecnica().isEmpty());
}

TEST_P(ErroTest, WithNothingRecordedNoWindowShowsAndTheResetStillRuns)
{
    // No row is set up, so recording leaves the list empty. Translate then skips the window but
    // goes on to the reset.
    F_Erro->Translate(nullptr, server::AccountingCheckError());
    EXPECT_THAT(user.ModalForms(), IsEmpty());
    EXPECT_THAT(Sent(), Contains(zera));
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_P(ErroTest, AFailedRecordingShowsTheAccountingErrorWithTheFailureForCopyingAndNoReset)
{
    fx.PendingInconsistency(Row("A1", 2));
    // With the table renamed, recording fails on the missing name. The reset would delete recorded
    // rows, so it must not run after a recording that failed.
    fx.Scalar("ALTER TABLE VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO RENAME TO INCONSISTENCIA_GUARDADA");
    const db::ServerError erro = server::AccountingCheckError();
    QString memo;
    ExpectDialog(&memo);
    F_Erro->Translate(nullptr, erro);
    EXPECT_EQ(memo, QString::fromUtf8(erro.what()));
    // The user reads just the accounting error; the text for copying carries it together with the
    // failure.
    EXPECT_THAT(F_Erro->MensagemTecnica().toStdString(), HasSubstr(erro.what()));
    EXPECT_THAT(F_Erro->MensagemTecnica().toStdString(), HasSubstr("INCONSISTENCIA_CONTABILIZACAO"));
    EXPECT_THAT(Sent(), Not(Contains(zera)));
    EXPECT_THAT(user.ModalForms(), ElementsAre("F_Erro"));
}

TEST_P(ErroTest, AFailureOnceTheListExistsStillReleasesItAndResets)
{
    // Recording succeeds, but takes the table away from the list (and from the reset).
    server::StandInRoutine(fx, "VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
                           {.runs = {"ALTER TABLE VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO RENAME TO INCONSISTENCIA_GUARDADA"}});
    QString memo;
    ExpectDialog(&memo);
    // Three failures come in turn: the accounting error, the list's query and the reset, the last
    // two on the renamed table. The reset is tried although the list failed.
    F_Erro->Translate(nullptr, server::AccountingCheckError());
    EXPECT_THAT(memo.toStdString(), HasSubstr("CTB_ONLINE"));
    // The list's failure and the reset's, each on its line after the accounting error.
    const QStringList tecnica = F_Erro->MensagemTecnica().split('\n');
    ASSERT_GE(tecnica.size(), 3) << F_Erro->MensagemTecnica().toStdString();
    // HasSubstr heeds case: the list's query has the table name in lower case and the reset has it
    // in capitals, which tells the two lines apart.
    EXPECT_THAT(tecnica[tecnica.size() - 2].toStdString(), HasSubstr("inconsistencia_contabilizacao"));
    EXPECT_THAT(tecnica.back().toStdString(), HasSubstr("INCONSISTENCIA_CONTABILIZACAO"));
    Application().ProcessMessages();
    EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull());
    EXPECT_THAT(user.ModalForms(), ElementsAre("F_Erro"));
}

TEST_P(ErroTest, TheListPrintsItsReportOnThePrinter)
{
    fx.Empresa({.codigo = 1, .razaoSocial = "FRIGORIFICO MODELO LTDA"}).CurrentCompany(1);
    fx.PendingInconsistency(Row("A1", 2)).PendingInconsistency(Row("B2", 1));
    const auto pdf = test::TestOutputDir() / "inconsistencias_contabeis.pdf";
    // A file left from an earlier run could pass the checks below even if nothing were printed.
    std::filesystem::remove(pdf);
    // The setup is global and refers to the local pdf, so it must be taken off after the print,
    // which the empty setup below does.
    report::SetDefaultPrinterSetup([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
    });
    user.OnModal("F_ProcessarContabilizacaoInconsistencia", [](TForm& f) {
        auto& d = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
        // The report is printed while the list is open. B_Sair must follow, or Translate would not
        // return.
        d.B_Imprime->Click();
        d.B_Sair->Click();
    });
    F_Erro->Translate(nullptr, server::AccountingCheckError());
    report::SetDefaultPrinterSetup({});
    ASSERT_EQ(test::PdfPageCount(pdf), 1);
    const std::string text = test::PdfText(pdf);
    for (const char* expected : {"Relação Inconsistências Contabilização", "FRIGORIFICO MODELO LTDA", "Período:",
                                 "Conta contábil não encontrada para A1", "DOC-B2",
                                 "Vornu - Sistemas Corporativos - RB", "Emissão:", "Pag.:"})
        EXPECT_THAT(text, HasSubstr(expected));
}

INSTANTIATE_TEST_SUITE_P(Engines, ErroTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::framework
