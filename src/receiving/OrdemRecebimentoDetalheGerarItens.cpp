/*
 * Collects one template item from the user and hands it to TGeracaoItens, which creates the
 * programmed items from it. On show, a fresh row is inserted into the editor's programmed items
 * and the shared fields are enabled to suit its defaults. The generate button confirms with the
 * user, passes the field checks as callbacks along with the editor's queries and the database, and
 * closes the form when generation ends without an exception.
 */
#include "receiving/OrdemRecebimentoDetalheGerarItens.h"

#include "framework/BarraFerramentas.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "receiving/CodigosRecepcao.h"
#include "receiving/GeracaoItens.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"

#include <QVBoxLayout>

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

// Called from the constructor's initializer list, so a wrong owner throws before any field is
// bound to the editor.
TF_OrdemRecebimentoDetalhe* EditorDoDono(QObject* AOwner) {
    auto* editor = qobject_cast<TF_OrdemRecebimentoDetalhe*>(AOwner);
    if (!editor) throw GeneralError("A geração de itens precisa do editor da recepção.");
    return editor;
}

// A null field reads as empty text, so comparing it with a code such as P simply fails.
std::string Texto(const db::TField& f) { return f.IsNull() ? std::string() : f.AsString(); }

// Asks the shared fields for the type, so Campos must already exist.
bool EhDevolucao(const TCamposItemRecepcao& c) { return c.TipoRecepcao() == TipoRecepcao::Devolucao; }

} // namespace

TF_OrdemRecebimentoDetalheGerarItens::TF_OrdemRecebimentoDetalheGerarItens(QObject* AOwner)
    : TF_Single_Form5(AOwner), Editor(EditorDoDono(AOwner)) {
    setObjectName(QStringLiteral("F_OrdemRecebimentoDetalheGerarItens"));
    SetClassName(this, "TF_OrdemRecebimentoDetalheGerarItens");
    SetCaption(QStringLiteral("Detalhe Ordem Recebimento - Gerar Itens"));
    resize(640, 420);

    btnGerar = framework::CriaBotaoBarra(*this, ToolBar1, QStringLiteral("btnGerar"), QStringLiteral("&Gerar"), QStringLiteral("Gerar"));
    Campos = std::make_unique<TCamposItemRecepcao>(*this, this, *Editor, Editor->DS_RecepcaoItemProgramado, DiferencasGeracaoItens());
    Corpo->addWidget(Campos->Pn_CamposItem);
    Corpo->addStretch(1);

    Q_Transacao = std::make_unique<db::TQuery>("Q_Transacao", "Data_Base");
    Q_Transacao->SQL.Add("select 1 from dual");

    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    btnGerar->OnClick = [this](QObject* s) { btnGerarClick(s); };
}

TF_OrdemRecebimentoDetalheGerarItens::~TF_OrdemRecebimentoDetalheGerarItens() = default;

// Runs from OnCreate, which the constructor sets after Campos is built. The choices are replaced
// before the inherited FormCreate runs.
void TF_OrdemRecebimentoDetalheGerarItens::FormCreate(QObject* Sender) {
    // A return's goods are read or weighed, never entered by hand.
    if (EhDevolucao(*Campos)) {
        TDBRadioGroup& forma = *Campos->rgFormaEntrada;
        forma.SetItems({QStringLiteral("Leitor"), QString::fromUtf8("Balança")});
        // Values pairs with the items by position: the first choice stands for L, the second for
        // B. Change both lists together.
        forma.Values = {QStringLiteral("L"), QStringLiteral("B")};
    }
    TF_Single_Form5::FormCreate(Sender);
}

// The order matters: the insert comes before the enabling rules, because these read the stock type
// and entry form that the new row starts with.
void TF_OrdemRecebimentoDetalheGerarItens::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    TCamposItemRecepcao& c = *Campos;
    db::TDataSet& itens = c.Linha();
    // 1. The template: a new item with the programmed items' defaults.
    if (c.EmEdicao()) itens.Cancel();
    itens.Insert();
    // 2.
    const bool almoxarifadoPadrao = c.Parametro("UTILIZA_ALMOX_PADRAO_RECEPCAO") == 1;
    TCamposItemRecepcao::Habilita(c.DBEdt_Almoxarifado, !almoxarifadoPadrao);
    c.Btn_Almoxarifado->SetEnabled(!almoxarifadoPadrao);
    // 3.
    c.HabilitaOrdemProducao(Texto(itens.FieldByName("TIPO_ESTOQUE")) == "P");
    // Gets empty text when the new row has no entry form yet.
    c.HabilitaCamposFormaEntrada(Texto(itens.FieldByName("FORMA_ENTRADA")));
}

// Generates from the template now in the fields. A refused confirmation returns with the form open
// and the template untouched.
void TF_OrdemRecebimentoDetalheGerarItens::btnGerarClick(QObject*) {
    TCamposItemRecepcao& c = *Campos;
    // The button takes no focus: a code typed and not yet left is written into the template, and checked,
    // as leaving its edit does, so every line gets what the user sees (a failed check stops here).
    SetActiveControl(nullptr);
    // 1.
    Q_Transacao->Close();
    // Closed and opened again on each click, so a second try doesn't reuse the earlier result.
    Q_Transacao->Open();
    // 2.
    const char* pergunta = EhDevolucao(c) ? "Deseja gerar os itens programados conforme o Boletim de Ocorrência?"
                                          : "Deseja gerar os itens programados conforme a Nota?";
    if (!Confirm(QString::fromUtf8(pergunta))) return;
    // 3, 4. Each later line runs the field checks the user's typing would have run on the template.
    TGeracaoItens geracao;
    // The callbacks hold a reference to the form's own fields, so they are valid only while the
    // form lives; geracao is local and ends with this click.
    geracao.VerificaAlmoxarifado = [&c] { c.DBEdt_AlmoxarifadoExit(c.DBEdt_Almoxarifado); };
    geracao.VerificaDestino = [&c] { c.DBEdt_DestinoExit(c.DBEdt_Destino); };
    geracao.VerificaCategoria = [&c] { c.DBEdt_CategoriaPesagemExit(c.DBEdt_CategoriaPesagem); };
    geracao.VerificaOrdemProducao = [&c] { c.DBEdt_OrdemProducaoExit(c.DBEdt_OrdemProducao); };
    geracao.MostraErro = [](const std::string& texto) { ShowError(QString::fromUtf8(texto.c_str())); };
    db::TDatabase* banco = Q_Transacao->Database();
    // Checked here because the next call dereferences the pointer.
    if (!banco) throw GeneralError("Banco de dados não encontrado.");
    geracao.Gera(c.Linha(), *Editor->Q_BuscaItens, *Editor->Lista->MainTable, *banco);
    // Reached only when Gera returns normally; an exception skips it and leaves the form open.
    Close();
}

} // namespace vornu::receiving
