/*
 * Edits one programmed item of a reception order directly in the editor's Q_RecepcaoItemProgramado
 * row, so the dialog holds no copy of the item. Showing it decides which controls are open, from
 * the reception type, the parameters, the row state and the supplier's rule. Activating it or
 * leaving the product code applies the product's reception form, and leaving the code also
 * validates a changed code and copies the product's data into the row. vCodigoProdutoOLD links
 * these steps: it holds the code last examined, and the exit handler empties it when it refuses a
 * product.
 */
#include "receiving/OrdemRecebimentoDetalheItemProgramado.h"

#include "dbutil/DbHelpers.h"
#include "framework/PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/MessageBox.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/SqlItensRecepcao.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vornu::receiving {

using namespace vornu::ui;

// A QPointer turns null by itself when the dialog is destroyed, so test it before use.
QPointer<TF_OrdemRecebimentoDetalheItemProgramado> F_OrdemRecebimentoDetalheItemProgramado;

namespace {

// Strips spaces only, not tabs or line breaks, and turns an all-blank text into an empty one. For
// "  A1 " the first non-blank is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are kept:
// "A1".
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Null and empty text become the same value here, which lets the product code be compared with
// vCodigoProdutoOLD without a separate null case.
std::string Texto(const db::TField& f) { return f.IsNull() ? std::string() : f.AsString(); }

// Null counts as 0, so a product without PERMITE_PESO_PADRAO is treated as one that does not
// permit it.
double Numero(const db::TField& f) { return f.IsNull() ? 0 : f.AsFloat(); }

const char* const kProdutoNaoLocalizado = "Produto Não Localizado ou não Cadastrado. Por favor, verifique!";

} // namespace

TF_OrdemRecebimentoDetalheItemProgramado::TF_OrdemRecebimentoDetalheItemProgramado(QObject* AOwner)
    : TF_DetailGrid5(AOwner), Editor(qobject_cast<TF_OrdemRecebimentoDetalhe*>(AOwner)) {
    // qobject_cast gives null for an owner of another class. Stopping here matters because the
    // lines below already dereference Editor.
    if (Editor == nullptr) throw GeneralError("O detalhe do item programado precisa do editor da recepção.");
    setObjectName(QStringLiteral("F_OrdemRecebimentoDetalheItemProgramado"));
    SetClassName(this, "TF_OrdemRecebimentoDetalheItemProgramado");
    SetCaption(QStringLiteral("Detalhe Ordem de Recebimento Itens Programados"));
    resize(640, 520);

    // The controls are bound to the editor's own data source, so what is typed here goes into the
    // row the editor shows.
    TDataSource* ds = Editor->DS_RecepcaoItemProgramado;
    Pn_Produto = Make<TPanel>(this, QStringLiteral("Pn_Produto"));
    auto* g = new QGridLayout(Pn_Produto);
    g->setContentsMargins(4, 4, 4, 4);
    g->addWidget(new QLabel(QStringLiteral("Produto"), Pn_Produto), 0, 0);
    DBEdt_CodigoProduto = Make<TDBEdit>(Pn_Produto, QStringLiteral("DBEdt_CodigoProduto"));
    DBEdt_CodigoProduto->SetDataSource(ds);
    DBEdt_CodigoProduto->SetDataField(QStringLiteral("CODIGO_PRODUTO"));
    DBEdt_CodigoProduto->setFixedWidth(90);
    g->addWidget(DBEdt_CodigoProduto, 0, 1);
    Btn_Produto = Make<TSpeedButton>(Pn_Produto, QStringLiteral("Btn_Produto"), QStringLiteral("..."));
    // Without focus on click, pressing the button does not by itself leave the code field and set
    // off its exit handler.
    Btn_Produto->setFocusPolicy(Qt::NoFocus);
    g->addWidget(Btn_Produto, 0, 2);
    DBText_Produto = Make<TDBText>(Pn_Produto, QStringLiteral("DBText_Produto"));
    DBText_Produto->SetDataSource(ds);
    DBText_Produto->SetDataField(QStringLiteral("DESCRICAO_PRODUTO"));
    DBText_Produto->setMinimumWidth(260);
    g->addWidget(DBText_Produto, 0, 3);
    g->addWidget(new QLabel(QString::fromUtf8("Data Recepção"), Pn_Produto), 1, 0);
    DBEdt_DataRecepcao = Make<TDBDateEdit>(Pn_Produto, QStringLiteral("DBEdt_DataRecepcao"));
    DBEdt_DataRecepcao->SetDataSource(ds);
    DBEdt_DataRecepcao->SetDataField(QStringLiteral("DATA_RECEPCAO"));
    DBEdt_DataRecepcao->setFixedWidth(90);
    g->addWidget(DBEdt_DataRecepcao, 1, 1);
    chkIgnorarPesoPadrao = Make<TDBCheckBox>(Pn_Produto, QStringLiteral("chkIgnorarPesoPadrao"),
                                             QString::fromUtf8("Ignorar Peso Padrão do Produto"));
    chkIgnorarPesoPadrao->SetDataSource(ds);
    chkIgnorarPesoPadrao->SetDataField(QStringLiteral("IGNORAR_PESO_PADRAO"));
    g->addWidget(chkIgnorarPesoPadrao, 1, 3);
    g->setColumnStretch(3, 1);
    Corpo->addWidget(Pn_Produto);

    // The remaining item fields come from a shared block, adapted by DiferencasItemProgramado. It
    // must exist before the handlers are wired below, since one of them is set on a control of
    // this block.
    Campos = std::make_unique<TCamposItemRecepcao>(*this, this, *Editor, ds, DiferencasItemProgramado());
    Corpo->addWidget(Campos->Pn_CamposItem);
    Corpo->addStretch(1);
    FirstTabField = DBEdt_CodigoProduto;

    OnShow = [this](QObject* s) { FormShow(s); };
    OnActivate = [this](QObject* s) { FormActivate(s); };
    Btn_Produto->OnClick = [this](QObject* s) { Btn_ProdutoClick(s); };
    DBEdt_CodigoProduto->OnExit = [this](QObject* s) { DBEdt_CodigoProdutoExit(s); };
    DBEdt_CodigoProduto->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBEdt_CodigoProdutoKeyDown(s, k, m); };
    Campos->DBCkBImprimeEtiqueta->OnClick = [this](QObject* s) { DBCkBImprimeEtiquetaClick(s); };
}

// Defined in this source file because unique_ptr needs the complete type of Campos at the point
// where it deletes it.
TF_OrdemRecebimentoDetalheItemProgramado::~TF_OrdemRecebimentoDetalheItemProgramado() = default;

db::TDataSet& TF_OrdemRecebimentoDetalheItemProgramado::Linha() const { return *Editor->Q_RecepcaoItemProgramado; }

// Guards the writes to the row: both inserting and editing count, while browsing means the dialog
// is only consulted.
bool TF_OrdemRecebimentoDetalheItemProgramado::EmEdicao() const {
    return Linha().State() == db::dsInsert || Linha().State() == db::dsEdit;
}

void TF_OrdemRecebimentoDetalheItemProgramado::FocaProduto() { SetActiveControl(DBEdt_CodigoProduto); }

// The order of the steps matters: the browse lock comes after the rules that may open a control,
// and the weight checkbox comes after the lock because it depends on the code field being enabled.
void TF_OrdemRecebimentoDetalheItemProgramado::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    TCamposItemRecepcao& c = *Campos;
    db::TDataSet& r = Linha();
    const std::string tipo = c.TipoRecepcao();
    const bool consulta = r.State() == db::dsBrowse;
    // 1. A normative purchase is received by hand, never weighed.
    if (tipo == "I") {
        // The stored form and the hook checkbox change only while the row is being edited; in
        // browse the controls are merely disabled.
        if (EmEdicao()) r.FieldByName("FORMA_ENTRADA").SetAsString("M");
        c.rgFormaEntrada->setEnabled(false);
        TCamposItemRecepcao::Habilita(c.DBEdt_CategoriaPesagem, false);
        c.Btn_CategoriaPesagem->SetEnabled(false);
        c.DBCkBGancheira->setEnabled(false);
        if (EmEdicao()) c.DBCkBGancheira->SetChecked(false);
        TCamposItemRecepcao::Habilita(c.DBEdt_QuantidadeGancheira, false);
    }
    // 2.
    const bool almoxarifadoPadrao = c.Parametro("UTILIZA_ALMOX_PADRAO_RECEPCAO") == 1;
    // With the parameter at 1 the warehouse cannot be changed here. Any other value opens the
    // field and its button, and the browse step below may still close them.
    TCamposItemRecepcao::Habilita(c.DBEdt_Almoxarifado, !almoxarifadoPadrao);
    c.Btn_Almoxarifado->SetEnabled(!almoxarifadoPadrao);
    // 3.
    if (consulta) {
        // In browse every input of the item is closed, the search button included, which also
        // stops the F3 shortcut.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 DBEdt_CodigoProduto, Btn_Produto, c.DBEdt_Almoxarifado, c.Btn_Almoxarifado, c.DBEdt_Destino, c.Btn_Destino,
                 c.rgFormaEntrada, c.DBEdt_CategoriaPesagem, c.Btn_CategoriaPesagem, c.DBEdt_OrdemProducao, c.Btn_OrdemProducao,
                 c.DBCkBQuantidadeProgramada, c.DBEdt_QuantidadeProgramada, c.DBCkBImprimeEtiqueta, c.DBCkBGancheira,
                 c.DBEdt_QuantidadeGancheira, DBEdt_DataRecepcao, chkIgnorarPesoPadrao})
            TCamposItemRecepcao::Habilita(w, false);
    } else {
        // On an editable row the dependent fields follow the stored values: the production order
        // opens only for stock type "P".
        c.HabilitaOrdemProducao(Texto(r.FieldByName("TIPO_ESTOQUE")) == "P");
        c.HabilitaCamposFormaEntrada(Texto(r.FieldByName("FORMA_ENTRADA")));
    }
    // 4.
    vCodigoProdutoOLD = Texto(r.FieldByName("CODIGO_PRODUTO"));
    // 5.
    chkIgnorarPesoPadrao->setEnabled(Numero(r.FieldByName("PERMITE_PESO_PADRAO")) == 1 && DBEdt_CodigoProduto->isEnabled());
    // Visibility depends on the parameter alone, while enabling depends on the product, so the box
    // can be visible yet disabled.
    chkIgnorarPesoPadrao->setVisible(c.Parametro("PERMITE_REC_PROD_PESO_PADRAO") == 1);
    // 6. The supplier's rule fixes the entry form.
    if (!consulta) {
        // When the supplier's rule applies, the first entry form is selected and locked. Otherwise
        // the choice is open except for type "I", which keeps the lock of step 1. Browse skips
        // this so that nothing is reopened.
        if (Editor->VerificaFormaRecepcaoFornecedor()) {
            c.rgFormaEntrada->SetItemIndex(0);
            c.rgFormaEntrada->setEnabled(false);
        } else {
            c.rgFormaEntrada->setEnabled(tipo != "I");
        }
    }
}

// Applies the product's reception form to a code already in the row, without waiting for the user
// to leave the code field.
void TF_OrdemRecebimentoDetalheItemProgramado::FormActivate(QObject* Sender) {
    TF_DetailGrid5::FormActivate(Sender);
    AplicaFormaRecebimentoProduto(Texto(Linha().FieldByName("CODIGO_PRODUTO")));
}

// Called on activation and on leaving the code. A missing mandatory palletization ends in Abort,
// which also stops the caller, so the exit handler does not go on to look the product up.
void TF_OrdemRecebimentoDetalheItemProgramado::AplicaFormaRecebimentoProduto(const std::string& CodigoProduto) {
    // 1.
    if (Trim(CodigoProduto).empty() || Linha().State() == db::dsBrowse) return;
    TCamposItemRecepcao& c = *Campos;
    // 2.
    std::string etiqueta, paletizacao, forma;
    {
        // A code without a row leaves the three texts empty: no label is ticked and the entry form
        // stays as it was.
        db::TQuery q("Q_FormaRecebimento", "Data_Base");
        q.SQL.Add(SqlFormaRecebimentoProduto());
        q.ParamByName("codigo_produto").SetAsString(CodigoProduto);
        q.Open();
        if (!q.Eof()) {
            etiqueta = Texto(q.FieldByName("imprimir_etiqueta_produto"));
            paletizacao = Texto(q.FieldByName("PALETIZACAO_OBRIGATORIA"));
            forma = Texto(q.FieldByName("FORMA_RECEBIMENTO"));
        }
    }
    // 3.
    if (paletizacao == "1" && !Editor->DBCkBPaletizar->isChecked()) {
        ShowError(QString::fromUtf8("Atenção! O produto selecionado está marcado como \"Paletização Obrigatória\" no cadastro. Por "
                                    "Favor Verifique!"));
        // The refused code is removed from the row, and Reset makes the edit drop its text too, so
        // that neither keeps the product once Abort has ended the step.
        Linha().FieldByName("CODIGO_PRODUTO").Clear();
        DBEdt_CodigoProduto->DataLink().Reset();
        FocaProduto();
        vornu::Abort();
    }
    // 4.
    c.DBCkBImprimeEtiqueta->SetChecked(etiqueta == "1");
    // 5. The dialog's and the order's entry form follow the product's reception form.
    int item = -1;
    // Translates the product's form into a position of the radio group: "EI" gives 0, "BA" gives
    // 1, and "SE", "EL" or "EP" give 2. Anything else, empty included, leaves -1 and no selection
    // is changed.
    if (forma == "EI") item = 0;
    else if (forma == "BA") item = 1;
    else if (forma == "SE" || forma == "EL" || forma == "EP") item = 2;
    if (item >= 0) {
        c.rgFormaEntrada->SetItemIndex(item);
        Editor->rgFormaEntrada->SetItemIndex(item);
    }
    // Has to follow step 4, because "SE" overrides the label tick set there from the product. It
    // also unticks palletizing on the order itself, not just in this dialog.
    if (forma == "SE") {
        c.DBCkBImprimeEtiqueta->SetChecked(false);
        c.DBCkBImprimeEtiqueta->setEnabled(false);
        Editor->DBCkBPaletizar->SetChecked(false);
    } else if (forma == "EP" && !Editor->DBCkBPaletizar->isChecked()) {
        // Unlike the palletization check of step 3, this message does not abort: the code stays
        // and the method goes on.
        ShowError(QString::fromUtf8("O produto está marcado como Forma Entrada \"Etiqueta Pallet\". É obrigatório selecionar "
                                    "\"Paletizar\" na Ordem de Recebimento!"));
    }
    // 6.
    const int escolhido = c.rgFormaEntrada->ItemIndex();
    // An index of -1 means nothing is selected and must not reach Items(). The row stores the
    // caption of the selected entry, for example Items()[2] for a product of form "EL".
    if (escolhido >= 0 && EmEdicao())
        Linha().FieldByName("DESCRICAO_FORMA_ENTRADA").SetAsString(c.rgFormaEntrada->Items()[escolhido].toStdString());
}

// Ends by calling the exit handler itself, so a product picked from the search passes the same
// checks as a typed one.
void TF_OrdemRecebimentoDetalheItemProgramado::Btn_ProdutoClick(QObject* Sender) {
    FocaProduto();
    const db::TQuery& t = *Editor->Lista->MainTable;
    const std::string tipo = Trim(Texto(t.FieldByName("TIPO_RECEPCAO")));
    // Null order or note numbers are handed over as 0; the reception type goes in trimmed.
    const std::string sql = SqlPesquisaProdutoItem(tipo, Numero(t.FieldByName("SEQUENCIAL_NOTA_SAIDA")),
                                                   Numero(t.FieldByName("ANO_ORDEM_COMPRA")), Numero(t.FieldByName("NUMERO_ORDEM_COMPRA")));
    if (!framework::F_PesquisaGlobal5) throw GeneralError("A pesquisa não está disponível.");
    const Variant escolha = framework::F_PesquisaGlobal5->Open(sql, 2, 1, 1, framework::pgWordSearch);
    // A null choice means nothing was picked, and the row is left untouched, not even put into
    // edit.
    if (escolha.IsNull()) return;
    db::TDataSet& r = Linha();
    if (!EmEdicao()) r.Edit();
    r.FieldByName("CODIGO_PRODUTO").SetValue(escolha);
    // The exit handler reads the text of the edit. Without this refresh an edit that was still
    // empty would make it clear the code just chosen.
    DBEdt_CodigoProduto->DataLink().Reset();
    DBEdt_CodigoProdutoExit(Sender);
}

// The shortcut respects the button's state, so F3 does nothing while the item is only being
// consulted.
void TF_OrdemRecebimentoDetalheItemProgramado::DBEdt_CodigoProdutoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3 && Btn_Produto->isEnabled()) Btn_Produto->Click();
}

// Stores the tick as 1 or 0, and only while the row accepts changes.
void TF_OrdemRecebimentoDetalheItemProgramado::DBCkBImprimeEtiquetaClick(QObject*) {
    if (!EmEdicao()) return;
    Linha().FieldByName("IMPRIMIR_ETIQUETA").SetAsInteger(Campos->DBCkBImprimeEtiqueta->isChecked() ? 1 : 0);
}

// Clears what was derived from the product but leaves CODIGO_PRODUTO alone; callers that want the
// code gone clear it themselves. The ignore flag becomes 0, not null.
void TF_OrdemRecebimentoDetalheItemProgramado::LimpaCamposProduto() {
    db::TDataSet& r = Linha();
    for (const char* campo : {"SEQUENCIAL_PRODUTO", "DESCRICAO_PRODUTO", "PERMITE_PESO_PADRAO", "MOVIMENTACAO_PRODUCAO",
                              "FORMA_MOVIMENTACAO", "FORMA_RECEBIMENTO"})
        r.FieldByName(campo).Clear();
    r.FieldByName("IGNORAR_PESO_PADRAO").SetAsInteger(0);
}

// Common end of both product lookups, the register and the exit note. The weight permission must
// be written before the checkbox is decided, since it is read back from the row.
void TF_OrdemRecebimentoDetalheItemProgramado::GravaProduto(const Variant& Descricao, const Variant& Sequencial,
                                                            const Variant& PermitePesoPadrao, const Variant& Movimentacao,
                                                            const Variant& FormaMovimentacao, const Variant& FormaRecebimento) {
    db::TDataSet& r = Linha();
    r.FieldByName("DESCRICAO_PRODUTO").SetValue(Descricao);
    r.FieldByName("SEQUENCIAL_PRODUTO").SetValue(Sequencial);
    r.FieldByName("PERMITE_PESO_PADRAO").SetValue(PermitePesoPadrao);
    r.FieldByName("MOVIMENTACAO_PRODUCAO").SetValue(Movimentacao);
    r.FieldByName("FORMA_MOVIMENTACAO").SetValue(FormaMovimentacao);
    r.FieldByName("FORMA_RECEBIMENTO").SetValue(FormaRecebimento);
    chkIgnorarPesoPadrao->setEnabled(Numero(r.FieldByName("PERMITE_PESO_PADRAO")) == 1 && DBEdt_CodigoProduto->isEnabled());
    // A product that does not permit standard weight must not inherit the flag ticked for the
    // previous one.
    if (!chkIgnorarPesoPadrao->isEnabled()) r.FieldByName("IGNORAR_PESO_PADRAO").SetAsInteger(0);
}

// Applies the reception form first, even to an unchanged code, and then validates only a changed
// one. Type "N" is checked against the exit note, the other types against the product register.
void TF_OrdemRecebimentoDetalheItemProgramado::DBEdt_CodigoProdutoExit(QObject*) {
    if (!EmEdicao()) return;
    db::TDataSet& r = Linha();
    const db::TQuery& t = *Editor->Lista->MainTable;
    // 1.
    if (Trim(DBEdt_CodigoProduto->Text().toStdString()).empty()) {
        // A text of blanks counts as no product: code and derived data go together, and the later
        // steps then find nothing to look up.
        r.FieldByName("CODIGO_PRODUTO").Clear();
        LimpaCamposProduto();
    }
    // 2.
    AplicaFormaRecebimentoProduto(Texto(r.FieldByName("CODIGO_PRODUTO")));
    // 3.
    const std::string codigo = Texto(r.FieldByName("CODIGO_PRODUTO"));
    // With "120" remembered and "120" in the row, nothing is looked up again. After a refusal the
    // remembered code is empty, so leaving the field with the same "120" checks it once more.
    if (codigo == vCodigoProdutoOLD) return;
    vCodigoProdutoOLD = codigo;
    // Stays disabled until GravaProduto accepts the product, so each refusal below leaves it
    // closed.
    chkIgnorarPesoPadrao->setEnabled(false);
    if (r.FieldByName("CODIGO_PRODUTO").IsNull()) return;
    const std::string tipo = Trim(Texto(t.FieldByName("TIPO_RECEPCAO")));
    const std::string forma = Texto(r.FieldByName("FORMA_ENTRADA"));
    // 3.1
    if (forma != "P" && forma != "M" && tipo == "C" && Editor->ValidaProdutoPesoPadraoAutomatico(codigo)) {
        ShowWarning(QString::fromUtf8("Esse produto está configurado como Peso Padrão Automático. Não é permitido fazer a entrada com "
                                      "uma forma diferente de Peso Padrão! Verifique as Informações Complementares do Produto. Por "
                                      "favor, verifique!"));
        FocaProduto();
        // The refused code stays in the row for correction; forgetting it here makes the next exit
        // examine it again.
        vCodigoProdutoOLD.clear();
        LimpaCamposProduto();
        return;
    }
    if (tipo != "N") {
        // 3.2
        if (forma == "P" && Editor->VerificaFormaEntradaPesoPadrao(codigo)) {
            // The reverse of check 3.1: here the form is "P" and the product is not set up for it.
            // It covers the types other than "N", while 3.1 is limited to type "C".
            ShowWarning(QString::fromUtf8("Este Produto não está marcado como Peso Padrão Automático! Verifique as Informações "
                                          "Complementares no Cadastro do Produto. Por favor, verifique!"));
            vCodigoProdutoOLD.clear();
            LimpaCamposProduto();
            FocaProduto();
            return;
        }
        // Only products with movement 'A' can be found. For type "I" the condition also demands
        // that the product belong to the purchase order, so one outside it is reported as not
        // found.
        std::string condicao = "movimentacao_producao = 'A'";
        if (tipo == "I")
            condicao += " AND " + CondicaoProdutoOrdemCompra(Numero(t.FieldByName("ANO_ORDEM_COMPRA")), Numero(t.FieldByName("NUMERO_ORDEM_COMPRA")));
        // The order of the columns is a contract: they are read below by position, 0 for DESCRICAO
        // up to 5 for FORMA_RECEBIMENTO, and passed on to GravaProduto in that order.
        auto achado = dbutil::BuscaRegistro(
            "VORNU_VEN.PRODUTO", "DESCRICAO, SEQUENCIAL_PRODUTO, PERMITE_PESO_PADRAO, MOVIMENTACAO_PRODUCAO, FORMA_MOVIMENTACAO, FORMA_RECEBIMENTO",
            "CODIGO_PRODUTO", condicao, r.FieldByName("CODIGO_PRODUTO").Value());
        if (!achado) {
            ShowWarning(QString::fromUtf8(kProdutoNaoLocalizado));
            vCodigoProdutoOLD.clear();
            // Unlike the other refusals of this handler, an unknown product also loses its code,
            // in the row and in the edit.
            r.FieldByName("CODIGO_PRODUTO").Clear();
            LimpaCamposProduto();
            DBEdt_CodigoProduto->DataLink().Reset();
            FocaProduto();
            return;
        }
        // The row comes back as texts: an empty one is a column without value.
        const db::TParams& p = *achado;
        // Turns empty texts into real nulls before they are stored. It refers to the found row, so
        // it is valid only while achado exists.
        auto valor = [&p](int i) {
            const Variant& v = p[i].Value();
            return v.IsEmptyOrNull() || v.ToString().empty() ? Variant::Null() : v;
        };
        GravaProduto(valor(0), valor(1), valor(2), valor(3), valor(4), valor(5));
        return;
    }
    // 3.3 A cancelled NF-e: only products shipped on its exit note.
    const std::string nota = Texto(t.FieldByName("NOTA_SAIDA"));
    // Without a document number there is no exit note to compare with, so the product is refused
    // before any query.
    if (Trim(nota).empty()) {
        ShowWarning(QString::fromUtf8("ATENÇÃO! É necessário informar o Número do Documento. Por favor, verifique!"));
        vCodigoProdutoOLD.clear();
        LimpaCamposProduto();
        return;
    }
    // The search goes by the note's sequential number; the number the user knows appears only in
    // the message.
    db::TQuery q("Q_ProdutoNotaSaida", "Data_Base");
    q.SQL.Add(SqlProdutoNotaSaida());
    q.ParamByName("codigo_produto").SetAsString(codigo);
    q.ParamByName("sequencial_nota_saida").SetValue(t.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    q.Open();
    // No row means the product was not on that note. The code stays in the row, but its derived
    // data is cleared.
    if (q.Eof()) {
        ShowWarning(QString::fromUtf8("O Produto informado não foi expedido no documento ") + QString::fromStdString(nota) +
                    QString::fromUtf8(". Por favor, verifique!"));
        vCodigoProdutoOLD.clear();
        LimpaCamposProduto();
        return;
    }
    // These values come straight from query fields, so nulls arrive as nulls and need no
    // conversion as in the register lookup.
    GravaProduto(q.FieldByName("DESCRICAO").Value(), q.FieldByName("SEQUENCIAL_PRODUTO").Value(), q.FieldByName("PERMITE_PESO_PADRAO").Value(),
                 q.FieldByName("MOVIMENTACAO_PRODUCAO").Value(), q.FieldByName("FORMA_MOVIMENTACAO").Value(),
                 q.FieldByName("FORMA_RECEBIMENTO").Value());
}

} // namespace vornu::receiving
