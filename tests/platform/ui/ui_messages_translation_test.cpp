// The message-box service with its log and scripted answers, and switching the language of forms.
#include "DemoForm.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornu::test {
namespace {

using ::testing::IsEmpty;

// Two questions and two OK boxes share one log, so the order of the calls fixes both which answer
// each question gets and at which index each box is found.
TEST(MessageBoxes, EveryBoxIsLoggedAndQuestionsTakeTheScriptedAnswers) {
    TScriptedUser user;
    // The log belongs to the shared service and can hold boxes of earlier tests, so it is emptied
    // before entries are counted from 0.
    Messages().ClearLog();
    // Answers are used in the order given: mrNo goes to the Confirm below, mrCancel to the
    // three-button question. The two OK boxes return mrOk and leave the queue alone.
    user.Answer(mrNo);
    user.Answer(mrCancel);
    ShowError("O campo Almoxarifado é obrigatório. Por favor, verifique!");   // OK only: takes no answer
    EXPECT_FALSE(Confirm("Deseja excluir registro?"));
    EXPECT_EQ(Messages().MessageDlg("Dados alterados. Deseja gravar o registro?", TMsgDlgType::mtConfirmation,
                                    TMsgButtons::YesNoCancel),
              mrCancel);
    EXPECT_EQ(Messages().MessageBox("Operação não permitida!", ".:: Advertência ::.", TMsgButtons::OK,
                                    TMsgDlgType::mtWarning),
              mrOk);
    const auto& log = Messages().Log();
    // ASSERT stops the test here on a wrong size, since the indexing below would read past the end
    // of a shorter log.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(log[0].caption, "Erro");
    EXPECT_EQ(log[0].result, mrOk);
    EXPECT_EQ(log[1].caption, "Confirmação");
    EXPECT_EQ(log[1].buttons, TMsgButtons::YesNo);
    EXPECT_EQ(log[1].result, mrNo);
    EXPECT_EQ(log[2].result, mrCancel);
    EXPECT_EQ(log[3].caption, ".:: Advertência ::.");
    EXPECT_EQ(log[3].type, TMsgDlgType::mtWarning);
    EXPECT_THAT(user.Faults(), IsEmpty());

    // A question nobody told the user to expect is a fault, answered with the safe choice.
    EXPECT_FALSE(Confirm("Deseja excluir registro?"));
    EXPECT_EQ(user.Faults().size(), 1u);
}

// B_Novo and Sair1 are translated through keys equal to their component names, Sair1 being
// inherited from the demo form. IDS_0 names no control here and is read through GetText.
class TF_Traduzida : public TF_Demo {
public:
    explicit TF_Traduzida(QObject* owner) : TF_Demo(owner) {
        setObjectName("F_Traduzida");
        B_Novo = Make<TSpeedButton>(ToolBar1, "B_Novo", "&Novo");
        B_Grava = Make<TSpeedButton>(ToolBar1, "B_Grava", "&Grava");
        siLang_F_Traduzida = MakeObject<TsiLang>("siLang_F_Traduzida");
        // After the key come the texts in language order: 1 Portuguese, 2 Spanish, 3 English.
        siLang_F_Traduzida->Add("IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?");
        siLang_F_Traduzida->Add("B_Novo", "&Novo", "&Nuevo", "&New");
        siLang_F_Traduzida->Add("Sair1", "&Sair", "&Salir", "E&xit");
        // Only the Portuguese text is given, so the caption stays "&Grava" in languages 2 and 3 as
        // well.
        siLang_F_Traduzida->Add("B_Grava", "&Grava");
    }
    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TsiLang* siLang_F_Traduzida;
};

TEST(Translation, SwitchingTheLanguageRetranslatesLinkedFormsAndFallsBackToPortuguese) {
    TsiLangDispatcher dispatcher;
    // The default is a pointer to a local object, so it has to be reset before the test returns.
    TsiLangDispatcher::SetDefault(&dispatcher);
    auto* f = NewForm<TF_Traduzida>(nullptr);
    struct Case {
        int language;
        const char* novo;
        const char* sair;
        const char* ids0;
        const char* confirmCaption;
    };
    // Language 1 follows 3 to show that the Portuguese texts are put back after a switch. In
    // language 2 the form turns Spanish while the standard confirmation caption stays Portuguese.
    const Case cases[] = {
        {2, "&Nuevo", "&Salir", "Desea borrar el registro?", "Confirmação"},
        {3, "&New", "E&xit", "Do you delete record?", "Confirm"},
        {1, "&Novo", "&Sair", "Deseja excluir registro?", "Confirmação"},
        {7, "&Novo", "&Sair", "Deseja excluir registro?", "Confirmação"},   // unknown: Portuguese
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher.SetActiveLanguage(c.language);
        EXPECT_EQ(f->B_Novo->Caption(), c.novo);
        EXPECT_EQ(f->Sair1->Caption(), c.sair);
        EXPECT_EQ(f->B_Grava->Caption(), "&Grava");   // no translation: as designed
        EXPECT_EQ(f->siLang_F_Traduzida->GetText("IDS_0"), c.ids0);
        EXPECT_EQ(TMessageService::StandardCaption(TMsgDlgType::mtConfirmation), c.confirmCaption);
    }
    // A form created later takes the language that is active.
    dispatcher.SetActiveLanguage(2);
    // This form did not exist when the language was switched, so it has to pick up language 2
    // while it is being created.
    auto* later = NewForm<TF_Traduzida>(nullptr);
    EXPECT_EQ(later->B_Novo->Caption(), "&Nuevo");
    later->Free();
    f->Free();
    TsiLangDispatcher::SetDefault(nullptr);
    // Without a default dispatcher the active language is 1, Portuguese.
    EXPECT_EQ(ActiveLanguage(), 1);
}

TEST(Translation, GridTextsFileIsOptionalAndPicksItsLanguage) {
    // The localizer is a single shared instance, so it is cleared at both ends of the test to keep
    // its texts from reaching other tests.
    auto& loc = TGridLocalizer::Instance();
    loc.Clear();
    QTemporaryDir dir;
    const QString path = dir.filePath("traducaodevexpress.ini");
    // A missing file gives false and leaves no texts, so the lookup returns the default passed in.
    EXPECT_FALSE(loc.LoadFromFile(path));
    EXPECT_EQ(loc.Text("sNoData", "<No data to display>"), "<No data to display>");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Windows-1252 bytes, as the desktops write it: "Não há dados" with 0xE3 and 0xE1.
    f.write("[English]\r\nsNoData=<No data>\r\n[Portugues]\r\nsNoData=<N\xe3o h\xe1 dados>\r\n");
    // Closing flushes the buffered bytes to disk; the loader opens the file by its path and would
    // otherwise find it incomplete.
    f.close();
    ASSERT_TRUE(loc.LoadFromFile(path));
    EXPECT_EQ(loc.LanguageCount(), 2);
    // Index 1 is [Portugues], the second section of the file, as indexes count from 0.
    loc.SetLanguageIndex(1);
    EXPECT_EQ(loc.Text("sNoData", "x"), "x");   // inactive until switched on
    loc.SetActive(true);
    EXPECT_EQ(loc.Text("sNoData", "x"), QString::fromUtf8("<Não há dados>"));
    // A key the file lacks gives the fallback even while the localizer is active.
    EXPECT_EQ(loc.Text("sOther", "fallback"), "fallback");
    loc.Clear();
}

} // namespace
} // namespace vornu::test

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace vornu::test {
namespace {

// Without a scripted user the box is a real window; a queued press of its "&Não" ends it (no timer).
TEST(MessageBoxes, ARealBoxAnswersWithTheButtonPressed) {
    // A scripted user would answer without opening a window, and the queued press would find no
    // modal box.
    ASSERT_EQ(Application().ScriptedUser(), nullptr);
    Messages().ClearLog();
    QStringList buttons;
    // The press is queued before the box opens because MessageDlg blocks until the box closes; the
    // box's own event loop then runs it. Capturing by reference works because the locals are still
    // alive at that point.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The labels are collected in a pass of their own, before the click that ends the box.
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8("&Não")) b->click();
        },
        Qt::QueuedConnection);
    EXPECT_EQ(Messages().MessageDlg("Deseja excluir registro?", TMsgDlgType::mtConfirmation, TMsgButtons::YesNo), mrNo);
    EXPECT_TRUE(buttons.contains("&Sim"));
    ASSERT_EQ(Messages().Log().size(), 1u);
    EXPECT_EQ(Messages().Log()[0].result, mrNo);
    EXPECT_EQ(Messages().Log()[0].caption, QString::fromUtf8("Confirmação"));
}

} // namespace
} // namespace vornu::test
