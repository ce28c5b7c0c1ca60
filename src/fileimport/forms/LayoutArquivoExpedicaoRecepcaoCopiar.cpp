/*
 * Collects what a layout copy needs and starts it: an origin number, a target description and a
 * format. The caller fills the dialog from the list's current row before showing it, and the user
 * may then type another origin or pick one in the lookup. Both ways end in the same exit handler,
 * which fetches the origin's description or rejects the number. Saving checks the entries once
 * more, runs the copy and closes the dialog.
 */
#include "fileimport/forms/LayoutArquivoExpedicaoRecepcaoCopiar.h"

#include "fileimport/layoutarquivo/CopiaLayout.h"
#include "fileimport/layoutarquivo/SqlLayoutArquivo.h"
#include "fileimport/layoutarquivo/TextosLayout.h"
#include "framework/PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vornu::fileimport::forms {

using namespace vornu::ui;
using namespace vornu::fileimport::layoutarquivo;

TF_LayoutArquivoExpedicaoRecepcaoCopiar::TF_LayoutArquivoExpedicaoRecepcaoCopiar(QObject* AOwner) : TF_DetailGrid5(AOwner)
{
    setObjectName(QStringLiteral("F_LayoutArquivoExpedicaoRecepcaoCopiar"));
    SetClassName(this, "TF_LayoutArquivoExpedicaoRecepcaoCopiar");
    SetCaption(QString::fromUtf8("Layout Arquivo Expedição/Recepção Copiar"));
    resize(560, 180);

    // The base editor's "new" action has no meaning for a copy, so both the button and its menu
    // item are hidden.
    B_Novo->setVisible(false);
    Novo1->SetVisible(false);
    B_Grava->SetCaption(QStringLiteral("&Copiar"));
    siLang_F_DetailGrid5->Add("B_Grava", "&Copiar");
    siLang_F_DetailGrid5->Add("Grava1", "&Copiar");
    B_Grava->SetHint(QString::fromUtf8("Copiar Layout Arquivo Expedição/Recepção Origem/Destino"));

    auto* painel = Make<TPanel>(this, QStringLiteral("pnlCopia"));
    auto* grade = new QGridLayout;
    painel->Column()->addLayout(grade);
    grade->addWidget(new QLabel(QStringLiteral("Layout Origem"), painel), 0, 0);
    edtLayoutOrigem = Make<framework::TNumEdit>(painel, QStringLiteral("edtLayoutOrigem"));
    edtLayoutOrigem->SetDecimals(0);
    grade->addWidget(edtLayoutOrigem, 0, 1);
    b_Agente = Make<TSpeedButton>(painel, QStringLiteral("b_Agente"), QStringLiteral("..."));
    grade->addWidget(b_Agente, 0, 2);
    edtDescricaoOrigem = Make<TEdit>(painel, QStringLiteral("edtDescricaoOrigem"));
    // The origin's description is filled by code from the number, so the box can be neither typed
    // in nor reached by focus.
    edtDescricaoOrigem->SetReadOnly(true);
    edtDescricaoOrigem->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(edtDescricaoOrigem, 0, 3);
    grade->addWidget(new QLabel(QString::fromUtf8("Descrição Layout Destino"), painel), 1, 0);
    edtDescricaoDestino = Make<TEdit>(painel, QStringLiteral("edtDescricaoDestino"));
    grade->addWidget(edtDescricaoDestino, 1, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Formato"), painel), 2, 0);
    cbxFormato = Make<TComboBox>(painel, QStringLiteral("cbxFormato"));
    QStringList formatos;
    // The items keep the order of FormatosLayout, and the save turns the chosen position back into
    // a format. Sorting or filtering the texts here would make a position stand for the wrong
    // format.
    for (const FormatoLayout& f : FormatosLayout()) formatos << QString::fromUtf8(f.texto);
    cbxFormato->SetItems(formatos);
    cbxFormato->SetStyle(TComboBoxStyle::csDropDownList);
    grade->addWidget(cbxFormato, 2, 1, 1, 3);
    grade->setColumnStretch(3, 1);
    Corpo->addWidget(painel, 1);

    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    b_Agente->OnClick = [this](QObject* s) { b_AgenteClick(s); };
    edtLayoutOrigem->OnExit = [this](QObject* s) { edtLayoutOrigemExit(s); };
    SetActiveControl(edtLayoutOrigem);
}

// With the table closed or empty the dialog starts blank: origin 0, empty texts and item index -1,
// which is no format chosen. Otherwise the target description starts equal to the origin's, ready
// to be changed.
void TF_LayoutArquivoExpedicaoRecepcaoCopiar::Preenche(const db::TDataSet& Layout)
{
    const bool linha = Layout.Active() && !Layout.IsEmpty();
    edtLayoutOrigem->SetValue(linha ? Layout.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsFloat() : 0);
    const QString descricao = linha ? QString::fromStdString(Layout.FieldByName("DESCRICAO").AsString()) : QString();
    edtDescricaoOrigem->SetText(descricao);
    edtDescricaoDestino->SetText(descricao);
    cbxFormato->SetItemIndex(linha ? PosicaoDoFormato(Layout.FieldByName("FORMATO").AsString()) : -1);
}

void TF_LayoutArquivoExpedicaoRecepcaoCopiar::b_AgenteClick(QObject* Sender)
{
    SetActiveControl(edtLayoutOrigem);
    framework::TF_PesquisaGlobal5* pesquisa = framework::F_PesquisaGlobal5;
    if (!pesquisa) throw GeneralError("the lookup dialog was not made at start-up");
    const Variant escolhido = pesquisa->Open(SqlPesquisaLayouts(), 1, 2, 1, framework::pgWordSearch, "");
    // An empty result means nothing was picked, and the origin entered before stays as it is.
    if (escolhido.IsEmptyOrNull()) return;
    edtLayoutOrigem->SetValue(escolhido.ToDouble());
    // Setting the number does not bring its description along, so the exit handler is called
    // directly to fetch it.
    edtLayoutOrigemExit(Sender);
}

void TF_LayoutArquivoExpedicaoRecepcaoCopiar::edtLayoutOrigemExit(QObject*)
{
    const double origem = edtLayoutOrigem->Value();
    // Zero stands for no origin, so there is nothing to look up and no message.
    if (origem == 0) return;
    const std::optional<std::string> descricao = DescricaoLayout(origem);
    if (descricao) {
        edtDescricaoOrigem->SetText(QString::fromStdString(*descricao));
        return;
    }
    // An unknown number is reported, then number and description are cleared together so that no
    // old description stays beside it. Abort ends the action that led here.
    ShowInformation(QString::fromStdString(TextoOrigemInexistente(origem)));
    edtLayoutOrigem->SetValue(0);
    edtDescricaoOrigem->SetText({});
    Abort();
}

// Replaces the base save, as there is no record to post. A refusal carries its text, whether the
// origin must be cleared and which box gets the focus; Abort then leaves the dialog open for a
// correction.
void TF_LayoutArquivoExpedicaoRecepcaoCopiar::B_GravaClick(QObject*)
{
    const double origem = edtLayoutOrigem->Value();
    const std::string destino = edtDescricaoDestino->Text().toStdString();
    if (const std::optional<RecusaCopia> recusa = ConfereCopia(origem, destino)) {
        ShowInformation(QString::fromStdString(recusa->texto));
        if (recusa->limpaOrigem) {
            edtLayoutOrigem->SetValue(0);
            edtDescricaoOrigem->SetText({});
        }
        // The two boxes are of different classes, so both are cast to QWidget for the conditional
        // expression to have one type.
        QWidget* foco = recusa->foco == RecusaCopia::Campo::Origem ? static_cast<QWidget*>(edtLayoutOrigem)
                                                                  : static_cast<QWidget*>(edtDescricaoDestino);
        if (CanFocus(foco)) SetActiveControl(foco);
        Abort();
    }
    // An exception from the copy skips the message and Close, so success is reported only after
    // the call has returned.
    CopiaLayout(origem, destino, FormatoDaPosicao(cbxFormato->ItemIndex()));
    ShowInformation(QString::fromStdString(TextoCopiaConcluida(origem)));
    Close();
}

} // namespace vornu::fileimport::forms
