/*
 * Turns an exception into a modal window for the user. Translate is the entry point and picks one
 * of three ways: the application's standard box when this window is already showing, the
 * accounting flow when the text holds the marker, or MostraErro for everything else. MostraErro
 * asks the database for a readable message and falls back to the technical text. sMensagemTecnica
 * links the two halves of the dialog: Translate has to fill it before the modal loop starts,
 * because the copy command reads it while the window is open.
 */
#include "framework/Erro.h"

#include "framework/ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>

// Resources of a static library are registered by hand, from the global namespace.
static void RegistraRecursosFramework()
{
    Q_INIT_RESOURCE(framework);
}

namespace vornu::framework {

using namespace vornu::ui;

// A QPointer goes back to null by itself when the dialog is destroyed, so holders can test it
// before use.
QPointer<TF_Erro> F_Erro;

namespace {

// Searched for as a case-sensitive substring, so it may stand anywhere in the exception text.
const char* const MarcadorContabil = "CTB_ONLINE";
const QColor Marinho(0x00, 0x00, 0x80);

QString Texto(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

TF_Erro::TF_Erro(QObject* AOwner) : TForm(AOwner)
{
    // Has to run before the two QPixmap loads below: a resource path that is not registered yet
    // yields a null pixmap, and no exception tells of it.
    RegistraRecursosFramework();
    setObjectName(QStringLiteral("F_Erro"));
    SetClassName(this, "TF_Erro");
    SetCaption(QStringLiteral("Mensagem"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetPosition(TPosition::poScreenCenter);
    setFixedSize(479, 208);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);
    setAutoFillBackground(true);

    Image1 = Make<TImage>(this, QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setScaledContents(true);
    Image1->SetPicture(QPixmap(QStringLiteral(":/framework/erro_fundo.xpm")));
    Image2 = Make<TImage>(this, QStringLiteral("Image2"));
    Image2->setGeometry(24, 16, 48, 48);
    Image2->SetPicture(QPixmap(QStringLiteral(":/framework/erro_icone.xpm")));

    Memo1 = Make<TMemo>(this, QStringLiteral("Memo1"));
    Memo1->setGeometry(100, 20, 305, 90);
    Memo1->SetReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette texto = Memo1->palette();
    texto.setColor(QPalette::Text, Marinho);
    texto.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(texto);

    SpeedButton1 = Make<TSpeedButton>(this, QStringLiteral("SpeedButton1"), QStringLiteral("&OK"));
    SpeedButton1->SetFlat(true);
    SpeedButton1->setGeometry(200, 150, 80, 30);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont negrito = SpeedButton1->font();
    negrito.setBold(true);
    SpeedButton1->setFont(negrito);
    QPalette botao = SpeedButton1->palette();
    botao.setColor(QPalette::ButtonText, Marinho);
    SpeedButton1->setPalette(botao);

    PopupMenu1 = MakeObject<TPopupMenu>(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->Add(QStringLiteral("Copiarinformaestcnicas1"),
                                              QString::fromUtf8("Copiar informações técnicas"));
    Fechar1 = PopupMenu1->Add(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QStringLiteral("Enter"));
    // The memo gets the menu as well as the form, so a right click on the message text offers the
    // copy command too.
    Memo1->SetPopupMenu(PopupMenu1);
    PopupMenu = PopupMenu1;

    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    // The menu item and the button share one handler, so both close the window with mrOk.
    Fechar1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    Copiarinformaestcnicas1->OnClick = [this](QObject* s) { Copiarinformaestcnicas1Click(s); };
}

void TF_Erro::SpeedButton1Click(QObject*)
{
    SetModalResult(mrOk);
}

// Puts two headed sections on the clipboard: the text now in the memo, then the technical text.
// When the memo fell back to the technical text, both sections hold the same words.
void TF_Erro::Copiarinformaestcnicas1Click(QObject*)
{
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->Text(), QString(),
                             QString::fromUtf8("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString texto;
    for (const QString& linha : linhas) texto += linha + QLatin1Char('\n');
    TClipboard::SetAsText(texto);
}

// The technical text travels as a bound parameter, so quotes inside it cannot break the statement.
// The query lives inside the try block and is gone before the modal window opens.
void TF_Erro::MostraErro(const QString& tecnica)
{
    QString mensagem;
    try {
        db::TQuery q("", "Data_Base");
        q.SQL.Add("select vornu.pkg_erro.mensagem_erro(:1) mensagem from dual");
        q.ParamByName("1").SetAsString(tecnica.toStdString());
        q.Open();
        mensagem = QString::fromStdString(q.FieldByName("mensagem").AsString());
    } catch (...) {
        // Without the firm's message the user still reads the error itself.
        mensagem.clear();
    }
    // Covers a failed query and also a server message made of blanks alone.
    if (mensagem.trimmed().isEmpty()) mensagem = tecnica;
    Memo1->SetText(mensagem);
    ShowModal();
}

// Runs three steps: record the inconsistencies, list them, clear them. A failure in the first
// returns at once, while a failure in the second is kept and the clearing still runs. If the list
// fails with "A" and the clearing with "B", the result is "A", a line break, "B". An empty result
// means that no step failed, also when there was nothing to list. Exceptions not derived from
// std::exception pass through to Translate.
QString TF_Erro::ProcessaContabilizacao()
{
    try {
        db::TQuery grava("", "Data_Base");
        grava.SQL.Add(std::string("BEGIN") + "  VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;");
        grava.ExecSQL();
    } catch (const std::exception& e) {
        return Texto(e);
    }
    QString falha;
    try {
        Application().CreateForm(F_ProcessarContabilizacaoInconsistencia);
        TF_ProcessarContabilizacaoInconsistencia* lista = F_ProcessarContabilizacaoInconsistencia;
        // Closed first so that Open reads the rows again, including those the step above has just
        // recorded.
        lista->Q_Inconsistencia->Close();
        lista->Q_Inconsistencia->Open();
        if (lista->Q_Inconsistencia->RecordCount() > 0) lista->ShowModal();
    } catch (const std::exception& e) {
        falha = Texto(e);
    }
    // Stands outside the try block so that the form is released after a failure as well; the test
    // covers a CreateForm that failed before there was a form.
    if (F_ProcessarContabilizacaoInconsistencia) F_ProcessarContabilizacaoInconsistencia->Release();
    try {
        db::TQuery zera("", "Data_Base");
        zera.SQL.Add(std::string("BEGIN") + "  VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
                     "  DELETE VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
        zera.ExecSQL();
    } catch (const std::exception& e) {
        if (!falha.isEmpty()) falha += QLatin1Char('\n');
        falha += Texto(e);
    }
    return falha;
}

void TF_Erro::Translate(QObject*, const std::exception& E) noexcept
{
    try {
        // A window cannot be shown modally twice: an error raised while this one shows gets the standard box.
        if (Modal() || isVisible()) {
            Application().ShowException(E);
            return;
        }
        const QString tecnica = Texto(E);
        if (tecnica.contains(QLatin1String(MarcadorContabil))) {
            const QString falha = ProcessaContabilizacao();
            // The list has already told the user what is wrong, so this dialog stays closed and
            // sMensagemTecnica keeps its earlier value.
            if (falha.isEmpty()) return;
            // The list could not be shown or reset: the user sees the accounting error itself.
            sMensagemTecnica = tecnica + QLatin1Char('\n') + falha;
            // Goes round MostraErro, so the server is not asked for a message here.
            Memo1->SetText(tecnica);
            ShowModal();
            return;
        }
        sMensagemTecnica = tecnica;
        MostraErro(tecnica);
    } catch (...) {
        Application().ShowException(E);
    }
}

} // namespace vornu::framework
