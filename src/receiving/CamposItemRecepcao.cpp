/*
 * Builds the controls that a reception's item dialogs share, binds them to the current item row
 * and keeps row and controls in step. The constructor creates the controls and then wires their
 * events; from there a lookup button or F3 writes a choice into the row and runs the same exit
 * check as typed input, and that check fills the description fields or clears a refused code. The
 * destination decides whether a production order can be entered, and the entry form decides about
 * category, hook and palletizing. State lives in the dataset behind the data source, so most
 * handlers first ask whether the row is in insert or edit state. What differs between dialogs
 * comes from one TDiferencasCamposItem held by reference.
 */
#include "receiving/CamposItemRecepcao.h"

#include "dbutil/DbHelpers.h"
#include "framework/PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/MessageBox.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/SqlItensRecepcao.h"

#include <QGridLayout>
#include <QLabel>

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

// The two edit backgrounds: white for an edit open to typing, grey for a closed one.
const QColor clWindow(Qt::white);
const QColor clBtnFace(0xF0, 0xF0, 0xF0);

// Strips spaces only; tabs and line breaks stay. A text of nothing but spaces gives an empty
// string, which the exit checks treat as a blank edit. For "  C " the first kept position is 2 and
// so is the last, so the length is 2 - 2 + 1 = 1 and the result is "C".
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A null field counts as 0, so tests such as "> 0" or "== 1" need no null check of their own, but
// a caller cannot tell null from a stored zero.
double Numero(const db::TField& f) { return f.IsNull() ? 0 : f.AsFloat(); }

double NumeroDe(const Variant& v) { return v.IsEmptyOrNull() ? 0 : v.ToDouble(); }

// Every lookup button goes through here. The global search form must already exist; without it the
// user gets an error instead of a null pointer access. The result is handed to Escolhe, which
// treats a null as no choice.
Variant Pesquisa(const std::string& sql, int resultado, int campo, int operador) {
    if (!framework::F_PesquisaGlobal5) throw GeneralError("A pesquisa não está disponível.");
    return framework::F_PesquisaGlobal5->Open(sql, resultado, campo, operador, framework::pgWordSearch);
}

constexpr int kIniciado = 1;
constexpr int kContendo = 3;

} // namespace

// The values are positional and must follow the field order of TDiferencasCamposItem; several
// neighbours are bool, so a swap would still compile. The object is a function static because the
// group keeps only a reference to it, which must stay valid as long as the group lives.
const TDiferencasCamposItem& DiferencasItemProgramado() {
    static const TDiferencasCamposItem d{true, false, true, TRegraFormaEntrada::ItemProgramado, true, true,
                                         "Imprimir Etiqueta do Produto"};
    return d;
}

// The one set with the unprogrammed rule, hence the one whose group gets a "Paletizar" box. Its
// entry-form click writes the caption field and does not put the row into edit.
const TDiferencasCamposItem& DiferencasItemNaoProgramado() {
    static const TDiferencasCamposItem d{false, false, false, TRegraFormaEntrada::ItemNaoProgramado, false, true, "Imprime Etiqueta"};
    return d;
}

// Shares the programmed items' enabling rule, but the entry-form click writes only the caption and
// F3 is not wired on the production-order edit.
const TDiferencasCamposItem& DiferencasGeracaoItens() {
    static const TDiferencasCamposItem d{false, true, true, TRegraFormaEntrada::ItemProgramado, false, false, "Imprime Etiqueta"};
    return d;
}

// The control pointers have no value until Constroi assigns them, and LigaEventos dereferences
// them, so the two calls cannot be swapped. Diferencas and fonte_ are set in the initialiser list
// because Constroi already reads both.
TCamposItemRecepcao::TCamposItemRecepcao(TForm& Form, QWidget* Pai, TF_OrdemRecebimentoDetalhe& Editor_, TDataSource* Fonte,
                                         const TDiferencasCamposItem& Diferencas_)
    : Diferencas(Diferencas_), Editor(Editor_), form_(Form), fonte_(Fonte) {
    Constroi(Pai);
    LigaEventos();
}

void TCamposItemRecepcao::Constroi(QWidget* Pai) {
    auto edit = [&](const char* nome, const char* campo, int largura) {
        auto* e = form_.Make<TDBEdit>(Pn_CamposItem, QString::fromUtf8(nome));
        e->SetDataSource(fonte_);
        e->SetDataField(QString::fromUtf8(campo));
        e->setFixedWidth(largura);
        return e;
    };
    auto texto = [&](const char* nome, const char* campo) {
        auto* t = form_.Make<TDBText>(Pn_CamposItem, QString::fromUtf8(nome));
        t->SetDataSource(fonte_);
        t->SetDataField(QString::fromUtf8(campo));
        t->setMinimumWidth(180);
        return t;
    };
    // A button that takes no focus leaves it where it was when clicked; the click handlers move it
    // to the matching edit themselves through Foca.
    auto botao = [&](const char* nome) {
        auto* b = form_.Make<TSpeedButton>(Pn_CamposItem, QString::fromUtf8(nome), QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto caixa = [&](const char* nome, const char* legenda, const char* campo) {
        auto* c = form_.Make<TDBCheckBox>(Pn_CamposItem, QString::fromUtf8(nome), QString::fromUtf8(legenda));
        c->SetDataSource(fonte_);
        c->SetDataField(QString::fromUtf8(campo));
        return c;
    };
    auto rotulo = [&](const char* t) { return new QLabel(QString::fromUtf8(t), Pn_CamposItem); };

    // The helpers above read Pn_CamposItem when they are called, not when they are defined, so the
    // panel has to be made before the first of those calls.
    Pn_CamposItem = form_.Make<TPanel>(Pai, QStringLiteral("Pn_CamposItem"));
    auto* g = new QGridLayout(Pn_CamposItem);
    g->setContentsMargins(4, 4, 4, 4);
    // The current grid row. It advances with the last widget placed on a row: the radio group
    // fills row 0 across four columns, then the warehouse label, edit, button and name take
    // columns 0 to 3 of row 1. A widget added to a row must come before that increment.
    int linha = 0;

    rgFormaEntrada = form_.Make<TDBRadioGroup>(Pn_CamposItem, QStringLiteral("rgFormaEntrada"));
    rgFormaEntrada->SetCaption(QStringLiteral("Forma Entrada"));
    rgFormaEntrada->SetItems({QStringLiteral("Leitor"), QString::fromUtf8("Balança"), QStringLiteral("Manual")});
    // Runs parallel to the captions above: index 1 shows "Balança" and stands for "B". Reordering
    // one list without the other would store the wrong code, and the enabling rules compare these
    // letters.
    rgFormaEntrada->Values = {QStringLiteral("L"), QStringLiteral("B"), QStringLiteral("M")};
    rgFormaEntrada->SetColumns(3);
    rgFormaEntrada->SetDataSource(fonte_);
    rgFormaEntrada->SetDataField(QStringLiteral("FORMA_ENTRADA"));
    g->addWidget(rgFormaEntrada, linha++, 0, 1, 4);

    g->addWidget(rotulo("Almoxarifado"), linha, 0);
    DBEdt_Almoxarifado = edit("DBEdt_Almoxarifado", "CODIGO_ALMOXARIFADO", 80);
    g->addWidget(DBEdt_Almoxarifado, linha, 1);
    Btn_Almoxarifado = botao("Btn_Almoxarifado");
    g->addWidget(Btn_Almoxarifado, linha, 2);
    DBText_NomeAlmoxarifado = texto("DBText_NomeAlmoxarifado", "NOME_ALMOXARIFADO");
    g->addWidget(DBText_NomeAlmoxarifado, linha++, 3);

    g->addWidget(rotulo("Destino"), linha, 0);
    DBEdt_Destino = edit("DBEdt_Destino", "CODIGO_DESTINO", 80);
    g->addWidget(DBEdt_Destino, linha, 1);
    Btn_Destino = botao("Btn_Destino");
    g->addWidget(Btn_Destino, linha, 2);
    DBText_Destino = texto("DBText_Destino", "DESCRICAO_DESTINO");
    g->addWidget(DBText_Destino, linha++, 3);
    g->addWidget(rotulo("Câmara"), linha, 0);
    DBText_Camara = texto("DBText_Camara", "DESCRICAO_CAMARA");
    g->addWidget(DBText_Camara, linha++, 1, 1, 3);
    g->addWidget(rotulo("Endereço"), linha, 0);
    DBText_Endereco = texto("DBText_Endereco", "DESCRICAO_ENDERECO");
    g->addWidget(DBText_Endereco, linha++, 1, 1, 3);

    g->addWidget(rotulo("Categoria Pesagem"), linha, 0);
    DBEdt_CategoriaPesagem = edit("DBEdt_CategoriaPesagem", "CODIGO_CATEGORIA", 80);
    g->addWidget(DBEdt_CategoriaPesagem, linha, 1);
    Btn_CategoriaPesagem = botao("Btn_CategoriaPesagem");
    g->addWidget(Btn_CategoriaPesagem, linha, 2);
    DBText_CategoriaPesagem = texto("DBText_CategoriaPesagem", "DESCRICAO_CATEGORIA");
    g->addWidget(DBText_CategoriaPesagem, linha++, 3);

    g->addWidget(rotulo("Ordem Produção"), linha, 0);
    DBEdt_OrdemProducao = edit("DBEdt_OrdemProducao", "ID_TABELA_PCP", 80);
    g->addWidget(DBEdt_OrdemProducao, linha, 1);
    Btn_OrdemProducao = botao("Btn_OrdemProducao");
    // Starts closed; HabilitaOrdemProducao opens it once the row's destination has TIPO_ESTOQUE
    // "P".
    Btn_OrdemProducao->SetEnabled(false);
    g->addWidget(Btn_OrdemProducao, linha, 2);
    DBText_OrdemProducao = texto("DBText_OrdemProducao", "DESCRICAO_TABELA_PCP");
    g->addWidget(DBText_OrdemProducao, linha++, 3);

    DBCkBQuantidadeProgramada = caixa("DBCkBQuantidadeProgramada", "Quantidade Programada", "PROGRAMA_QUANTIDADE");
    DBCkBQuantidadeProgramada->setEnabled(false);
    g->addWidget(DBCkBQuantidadeProgramada, linha, 0);
    DBEdt_QuantidadeProgramada = edit("DBEdt_QuantidadeProgramada", "QUANTIDADE_PROGRAMADA", 100);
    Habilita(DBEdt_QuantidadeProgramada, false);
    g->addWidget(DBEdt_QuantidadeProgramada, linha++, 1, 1, 2);

    DBCkBGancheira = caixa("DBCkBGancheira", "Gancheira", "GANCHEIRA");
    g->addWidget(DBCkBGancheira, linha, 0);
    DBEdt_QuantidadeGancheira = edit("DBEdt_QuantidadeGancheira", "QUANTIDADE_GANCHEIRA", 100);
    g->addWidget(DBEdt_QuantidadeGancheira, linha++, 1, 1, 2);

    DBCkBImprimeEtiqueta = caixa("DBCkBImprimeEtiqueta", Diferencas.LegendaImprimeEtiqueta, "IMPRIMIR_ETIQUETA");
    g->addWidget(DBCkBImprimeEtiqueta, linha++, 0, 1, 4);
    // Under the other rule the pointer keeps its nullptr, so code that touches this box must test
    // it first, as HabilitaCamposFormaEntrada does.
    if (Diferencas.Regra == TRegraFormaEntrada::ItemNaoProgramado) {
        DBCkBPaletizar = caixa("DBCkBPaletizar", "Paletizar", "PALETIZAR");
        g->addWidget(DBCkBPaletizar, linha++, 0, 1, 4);
    }
    g->setColumnStretch(3, 1);
    // These boxes store 1 and 0, which is what the numeric tests on PROGRAMA_QUANTIDADE and
    // GANCHEIRA in the handlers rely on.
    for (TDBCheckBox* c : {DBCkBQuantidadeProgramada, DBCkBGancheira, DBCkBImprimeEtiqueta}) {
        c->ValueChecked = QStringLiteral("1");
        c->ValueUnchecked = QStringLiteral("0");
    }
}

// The lambdas capture this, so the group must stay alive, at the same address, for as long as its
// controls can raise events.
void TCamposItemRecepcao::LigaEventos() {
    Btn_Almoxarifado->OnClick = [this](QObject* s) { Btn_AlmoxarifadoClick(s); };
    Btn_Destino->OnClick = [this](QObject* s) { Btn_DestinoClick(s); };
    Btn_CategoriaPesagem->OnClick = [this](QObject* s) { Btn_CategoriaPesagemClick(s); };
    Btn_OrdemProducao->OnClick = [this](QObject* s) { Btn_OrdemProducaoClick(s); };
    DBEdt_Almoxarifado->OnExit = [this](QObject* s) { DBEdt_AlmoxarifadoExit(s); };
    DBEdt_Destino->OnExit = [this](QObject* s) { DBEdt_DestinoExit(s); };
    DBEdt_CategoriaPesagem->OnExit = [this](QObject* s) { DBEdt_CategoriaPesagemExit(s); };
    DBEdt_OrdemProducao->OnExit = [this](QObject* s) { DBEdt_OrdemProducaoExit(s); };
    DBEdt_Almoxarifado->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBEdt_AlmoxarifadoKeyDown(s, k, m); };
    DBEdt_Destino->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBEdt_DestinoKeyDown(s, k, m); };
    DBEdt_CategoriaPesagem->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) {
        DBEdt_CategoriaPesagemKeyDown(s, k, m);
    };
    // Where F3 is not wired, the lookup can still be opened with its button.
    if (Diferencas.F3OrdemProducao)
        DBEdt_OrdemProducao->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBEdt_OrdemProducaoKeyDown(s, k, m); };
    DBCkBQuantidadeProgramada->OnClick = [this](QObject* s) { DBCkBQuantidadeProgramadaClick(s); };
    DBCkBGancheira->OnClick = [this](QObject* s) { DBCkBGancheiraClick(s); };
    rgFormaEntrada->OnClick = [this](QObject* s) { rgFormaEntradaClick(s); };
}

// Fetches the dataset from the data source on each call, so a dataset exchanged there is picked
// up. Throws when the source has none, which also applies to EmEdicao and to handlers that use
// either.
db::TDataSet& TCamposItemRecepcao::Linha() const {
    db::TDataSet* d = fonte_->DataSet();
    if (!d) throw GeneralError("Os campos do item não têm consulta.");
    return *d;
}

// The exit checks start with this test, so leaving an edit while the row is only being browsed
// runs no query and changes nothing.
bool TCamposItemRecepcao::EmEdicao() const {
    const db::TDataSet& d = Linha();
    return d.State() == db::dsInsert || d.State() == db::dsEdit;
}

// A type of nothing but spaces also ends as "C", not just a null one, so callers never get an
// empty string.
std::string TCamposItemRecepcao::TipoRecepcao() const {
    const db::TField& tipo = Editor.Lista->MainTable->FieldByName("TIPO_RECEPCAO");
    const std::string t = tipo.IsNull() ? std::string() : Trim(tipo.AsString());
    return t.empty() ? std::string("C") : t;
}

// Also gives 0 when the parameter query is closed or has no current row, so 0 can mean missing,
// null or a real zero.
double TCamposItemRecepcao::Parametro(const char* Nome) const {
    const db::TQuery& p = *Editor.Lista->Q_Parametros;
    if (!p.Active() || p.Eof()) return 0;
    return Numero(p.FieldByName(Nome));
}

// Only a TDBEdit is recoloured; for another kind of widget the cast gives null and just the
// enabled state changes.
void TCamposItemRecepcao::Habilita(QWidget* Controle, bool Habilitado) {
    Controle->setEnabled(Habilitado);
    if (auto* e = qobject_cast<TDBEdit*>(Controle)) e->SetColor(Habilitado ? clWindow : clBtnFace);
}

void TCamposItemRecepcao::Foca(QWidget* Edit) {
    if (Diferencas.FocoSomenteQuandoPossivel && !CanFocus(Edit)) return;
    form_.SetActiveControl(Edit);
}

// Both the destination lookup and the exit check ask this, so the list offered and the codes
// accepted come from the same source.
bool TCamposItemRecepcao::DestinoPelaVisao() const { return Diferencas.DestinoVisaoTipoI && TipoRecepcao() == "I"; }

// Writes to the current row, so callers make sure beforehand that it is in insert or edit state.
void TCamposItemRecepcao::Limpa(std::initializer_list<const char*> Campos) {
    db::TDataSet& r = Linha();
    for (const char* c : Campos) r.FieldByName(c).Clear();
}

// ---- Lookups ----

void TCamposItemRecepcao::Escolhe(const Variant& Escolha, const char* Campo, TDBEdit* Edit, void (TCamposItemRecepcao::*Saida)(QObject*),
                                  QObject* Sender) {
    // Without a choice the row is left as it was: it is not put into edit and the exit check does
    // not run.
    if (Escolha.IsNull()) return;
    db::TDataSet& r = Linha();
    if (!EmEdicao()) r.Edit();
    r.FieldByName(Campo).SetValue(Escolha);
    // The exit handler looks at the edit's text before it looks at the field, so the edit has to
    // show the new value first; with an old blank text the exit would take its branch for an empty
    // edit.
    Edit->DataLink().Reset();
    (this->*Saida)(Sender);
}

// Offers the warehouses of the company chosen in the list, with a null company passed as 0. The
// exit check that follows filters by the same company.
void TCamposItemRecepcao::Btn_AlmoxarifadoClick(QObject* Sender) {
    Foca(DBEdt_Almoxarifado);
    Escolhe(Pesquisa(SqlPesquisaAlmoxarifadoItem(NumeroDe(Editor.Lista->EmpresaSelecionada())), 2, 1, kIniciado), "CODIGO_ALMOXARIFADO",
            DBEdt_Almoxarifado, &TCamposItemRecepcao::DBEdt_AlmoxarifadoExit, Sender);
}

void TCamposItemRecepcao::Btn_DestinoClick(QObject* Sender) {
    Foca(DBEdt_Destino);
    Escolhe(Pesquisa(SqlPesquisaDestinoItem(TipoRecepcao(), DestinoPelaVisao()), 2, 1, kIniciado), "CODIGO_DESTINO", DBEdt_Destino,
            &TCamposItemRecepcao::DBEdt_DestinoExit, Sender);
}

void TCamposItemRecepcao::Btn_CategoriaPesagemClick(QObject* Sender) {
    Foca(DBEdt_CategoriaPesagem);
    Escolhe(Pesquisa(SqlPesquisaCategoriaItem(), 1, 2, kIniciado), "CODIGO_CATEGORIA", DBEdt_CategoriaPesagem,
            &TCamposItemRecepcao::DBEdt_CategoriaPesagemExit, Sender);
}

// Reached only while the button is enabled, that is, after a destination that takes production
// orders.
void TCamposItemRecepcao::Btn_OrdemProducaoClick(QObject* Sender) {
    Foca(DBEdt_OrdemProducao);
    Escolhe(Pesquisa(SqlPesquisaOrdemProducaoItem(NumeroDe(Editor.Lista->EmpresaSelecionada())), 1, 2, kContendo), "ID_TABELA_PCP",
            DBEdt_OrdemProducao, &TCamposItemRecepcao::DBEdt_OrdemProducaoExit, Sender);
}

// F3 acts as a click on the button and respects its enabled state, so the key cannot open a lookup
// that the mouse could not. The three handlers below work the same way.
void TCamposItemRecepcao::DBEdt_AlmoxarifadoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3 && Btn_Almoxarifado->isEnabled()) Btn_Almoxarifado->Click();
}
void TCamposItemRecepcao::DBEdt_DestinoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3 && Btn_Destino->isEnabled()) Btn_Destino->Click();
}
void TCamposItemRecepcao::DBEdt_CategoriaPesagemKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3 && Btn_CategoriaPesagem->isEnabled()) Btn_CategoriaPesagem->Click();
}
void TCamposItemRecepcao::DBEdt_OrdemProducaoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3 && Btn_OrdemProducao->isEnabled()) Btn_OrdemProducao->Click();
}

// ---- Exit checks ----

void TCamposItemRecepcao::DBEdt_AlmoxarifadoExit(QObject*) {
    if (!EmEdicao()) return;
    db::TDataSet& r = Linha();
    // A blank warehouse is accepted: its name is removed and no lookup runs.
    if (Trim(DBEdt_Almoxarifado->Text().toStdString()).empty()) {
        r.FieldByName("NOME_ALMOXARIFADO").Clear();
        return;
    }
    // The company goes into the condition as a whole number without decimals, so company 3 gives
    // "CODIGO_EMPRESA = 3".
    const Variant nome = dbutil::BuscaCampo("VORNU_MAT.V_ALMOXARIFADO", "Nome", "Codigo_Almoxarifado",
                                            "CODIGO_EMPRESA = " + FormatFloat("0", NumeroDe(Editor.Lista->EmpresaSelecionada())),
                                            r.FieldByName("CODIGO_ALMOXARIFADO").Value());
    if (nome.IsEmptyOrNull()) {
        ShowError(QString::fromUtf8("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "));
        // Cleared before Abort ends the handler, so a refused code does not stay in the row.
        // Unlike the destination check, this one does not call Foca.
        Limpa({"CODIGO_ALMOXARIFADO", "NOME_ALMOXARIFADO"});
        vornu::Abort();
    }
    r.FieldByName("NOME_ALMOXARIFADO").SetValue(nome);
}

// Runs on leaving the edit and after a lookup. A blank edit clears the destination and skips the
// query, a known code fills the descriptions, and both end in the rule for production orders. An
// unknown code is refused with an error and leaves through Abort.
void TCamposItemRecepcao::DBEdt_DestinoExit(QObject*) {
    if (!EmEdicao()) return;
    db::TDataSet& r = Linha();
    if (Trim(DBEdt_Destino->Text().toStdString()).empty())
        Limpa({"CODIGO_DESTINO", "DESCRICAO_DESTINO", "DESCRICAO_CAMARA", "DESCRICAO_ENDERECO", "DESCRICAO_CAMARA_ENDERECO", "TIPO_ESTOQUE"});
    // Tests the field rather than the text, because the blank branch above may just have cleared
    // it.
    if (!r.FieldByName("CODIGO_DESTINO").IsNull()) {
        db::TQuery q("Q_Destino", "Data_Base");
        q.SQL.Add(SqlDestinoItem(DestinoPelaVisao()));
        q.ParamByName("codigo_destino").SetValue(r.FieldByName("CODIGO_DESTINO").Value());
        q.ParamByName("tipo_recepcao").SetValue(Editor.Lista->MainTable->FieldByName("TIPO_RECEPCAO").Value());
        q.Open();
        if (q.Eof()) {
            ShowError(QString::fromUtf8("Destino Inválido !"));
            // The whole clean-up has to happen before Abort, since the closing
            // HabilitaOrdemProducao call at the end of the method is not reached from here.
            Limpa({"CODIGO_DESTINO", "DESCRICAO_DESTINO", "DESCRICAO_CAMARA", "DESCRICAO_ENDERECO", "DESCRICAO_CAMARA_ENDERECO",
                   "TIPO_ESTOQUE"});
            DBEdt_Destino->DataLink().Reset();
            Foca(DBEdt_Destino);
            // Without a destination no production order can be asked for.
            HabilitaOrdemProducao(false);
            vornu::Abort();
        }
        r.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").SetValue(q.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").Value());
        r.FieldByName("TIPO_ESTOQUE").SetValue(q.FieldByName("TIPO_ESTOQUE").Value());
        r.FieldByName("DESCRICAO_DESTINO").SetValue(q.FieldByName("DESCRICAO").Value());
        // Type "E" destinations bring a chamber and an address and exclude a production order, so
        // an order entered earlier is removed. For other types the chamber and address are cleared
        // instead.
        if (q.FieldByName("TIPO_ESTOQUE").AsString() == "E") {
            r.FieldByName("DESCRICAO_CAMARA").SetValue(q.FieldByName("DESCRICAO_CAMARA").Value());
            r.FieldByName("DESCRICAO_ENDERECO").SetValue(q.FieldByName("DESCRICAO_ENDERECO").Value());
            // This field is shared: here it holds the address, while DBEdt_OrdemProducaoExit puts
            // "OP" and the order number into it.
            r.FieldByName("DESCRICAO_CAMARA_ENDERECO").SetValue(q.FieldByName("DESCRICAO_ENDERECO").Value());
            Limpa({"ID_TABELA_PCP", "DESCRICAO_TABELA_PCP"});
        } else {
            Limpa({"DESCRICAO_CAMARA", "DESCRICAO_ENDERECO", "DESCRICAO_CAMARA_ENDERECO"});
        }
    }
    // Only a "P" destination opens the production order. A destination just blanked has had
    // TIPO_ESTOQUE cleared, so it closes the order fields too.
    HabilitaOrdemProducao(r.FieldByName("TIPO_ESTOQUE").AsString() == "P");
}

void TCamposItemRecepcao::DBEdt_CategoriaPesagemExit(QObject*) {
    if (!EmEdicao()) return;
    db::TDataSet& r = Linha();
    if (Trim(DBEdt_CategoriaPesagem->Text().toStdString()).empty())
        Limpa({"CODIGO_CATEGORIA", "ID_CATEGORIA_RECEPCAO_PRODUTO", "DESCRICAO_CATEGORIA"});
    const db::TField& codigo = r.FieldByName("CODIGO_CATEGORIA");
    if (codigo.IsNull()) return;
    // The id doubles as the existence test; the description is read with a second lookup only once
    // the code is known to exist.
    const Variant id =
        dbutil::BuscaCampo("VORNU_VEN.CATEGORIA_RECEPCAO_PRODUTO", "ID_CATEGORIA_RECEPCAO_PRODUTO", "CODIGO_CATEGORIA", "", codigo.Value());
    if (!id.IsEmptyOrNull()) {
        r.FieldByName("ID_CATEGORIA_RECEPCAO_PRODUTO").SetValue(id);
        r.FieldByName("DESCRICAO_CATEGORIA")
            .SetValue(dbutil::BuscaCampo("VORNU_VEN.CATEGORIA_RECEPCAO_PRODUTO", "DESCRICAO_CATEGORIA", "CODIGO_CATEGORIA", "", codigo.Value()));
        return;
    }
    // An unknown category gives a warning and a return to the edit, not an Abort, so whatever
    // called the exit carries on.
    ShowWarning(QString::fromUtf8(Diferencas.AvisosComVerifique ? "Categoria não localizada ou não Cadastrado. Por favor, verifique!"
                                                                : "Categoria não localizada ou não Cadastrado!"));
    Limpa({"CODIGO_CATEGORIA", "ID_CATEGORIA_RECEPCAO_PRODUTO", "DESCRICAO_CATEGORIA"});
    DBEdt_CategoriaPesagem->DataLink().Reset();
    Foca(DBEdt_CategoriaPesagem);
}

void TCamposItemRecepcao::DBEdt_OrdemProducaoExit(QObject*) {
    if (!EmEdicao()) return;
    db::TDataSet& r = Linha();
    // Clearing the field here makes the null test below end the method, so a blank order gives no
    // warning.
    if (Trim(DBEdt_OrdemProducao->Text().toStdString()).empty()) Limpa({"ID_TABELA_PCP", "DESCRICAO_TABELA_PCP", "DESCRICAO_CAMARA_ENDERECO"});
    const db::TField& id = r.FieldByName("ID_TABELA_PCP");
    if (id.IsNull()) return;
    // Any open order passes, also one of another company.
    const Variant descricao = dbutil::BuscaCampo("VORNU_PCP.TABELA_PCP", "DESCRICAO", "ID_TABELA_PCP", "data_encerramento is null", id.Value());
    if (!descricao.IsNull()) {
        r.FieldByName("DESCRICAO_TABELA_PCP").SetValue(descricao);
        // Order 125 gives "OP 125"; the "0" format keeps decimals out of the number.
        r.FieldByName("DESCRICAO_CAMARA_ENDERECO").SetAsString("OP " + FormatFloat("0", id.AsFloat()));
        return;
    }
    ShowWarning(QString::fromUtf8(Diferencas.AvisosComVerifique ? "Ordem Produção não localizada ou não Cadastrado. Por favor, verifique!"
                                                                : "Ordem Produção não localizada ou não Cadastrado!"));
    Limpa({"ID_TABELA_PCP", "DESCRICAO_TABELA_PCP", "DESCRICAO_CAMARA_ENDERECO"});
    DBEdt_OrdemProducao->DataLink().Reset();
    Foca(DBEdt_OrdemProducao);
}

// ---- Enabling rules ----

void TCamposItemRecepcao::HabilitaOrdemProducao(bool Habilita_) {
    // Edit, button and quantity box open and close together, so a closed edit cannot be filled
    // through its button.
    Habilita(DBEdt_OrdemProducao, Habilita_);
    Btn_OrdemProducao->SetEnabled(Habilita_);
    DBCkBQuantidadeProgramada->setEnabled(Habilita_);
    // Closing the order also drops a programmed quantity, but only on a row being edited; a
    // browsed row keeps its values. The test reads the box and not the argument, and in Qt a
    // widget inside a disabled parent also reports itself as disabled. This must precede the last
    // line, which reads the box's tick.
    if (!DBCkBQuantidadeProgramada->isEnabled() && EmEdicao() && Numero(Linha().FieldByName("PROGRAMA_QUANTIDADE")) == 1) {
        Linha().FieldByName("PROGRAMA_QUANTIDADE").SetAsInteger(0);
        Linha().FieldByName("QUANTIDADE_PROGRAMADA").Clear();
    }
    // The quantity edit follows the box as it ends: a quantity can be typed only while it is programmed.
    HabilitaQuantidadeProgramada(DBCkBQuantidadeProgramada->isChecked());
}

void TCamposItemRecepcao::HabilitaQuantidadeProgramada(bool Habilita_) { Habilita(DBEdt_QuantidadeProgramada, Habilita_); }

void TCamposItemRecepcao::HabilitaQuantidadeGancheira(bool Habilita_) { Habilita(DBEdt_QuantidadeGancheira, Habilita_); }

// Applies the entry form to the dependent fields. Under the programmed rule "B" opens category and
// hook, while "L", "M" and "P" close both. Under the unprogrammed rule "B" and "M" open the
// category and the hook stays closed. On a row being edited, values belonging to closed fields are
// removed.
void TCamposItemRecepcao::HabilitaCamposFormaEntrada(const std::string& FormaEntrada) {
    // The weighing category goes with the scale; the hook only on programmed items.
    bool categoria = false;
    bool gancheira = false;
    if (Diferencas.Regra == TRegraFormaEntrada::ItemProgramado) {
        // The test works by exclusion, so an empty entry form opens the category and hook just as
        // "B" does.
        categoria = FormaEntrada != "L" && FormaEntrada != "M" && FormaEntrada != "P";
        gancheira = categoria;
    } else {
        // Manual entry keeps the category here, unlike under the programmed rule.
        categoria = FormaEntrada != "L" && FormaEntrada != "P";
    }
    Habilita(DBEdt_CategoriaPesagem, categoria);
    Btn_CategoriaPesagem->SetEnabled(categoria);
    DBCkBGancheira->setEnabled(gancheira);
    // Unticking runs DBCkBGancheiraClick, which on a row being edited also resets the hook field
    // and its quantity.
    if (!gancheira) DBCkBGancheira->SetChecked(false);
    // Habilita is not used because it ties colour to the enabled state; here the state follows the
    // entry form and the colour follows the tick.
    DBEdt_QuantidadeGancheira->setEnabled(gancheira);
    DBEdt_QuantidadeGancheira->SetColor(DBCkBGancheira->isChecked() ? clWindow : clBtnFace);
    if (!categoria && EmEdicao()) {
        db::TDataSet& r = Linha();
        // The "> 0" tests leave fields alone that are null or zero, so a row without these values
        // is not written to.
        if (Numero(r.FieldByName("CODIGO_CATEGORIA")) > 0) Limpa({"CODIGO_CATEGORIA", "ID_CATEGORIA_RECEPCAO_PRODUTO", "DESCRICAO_CATEGORIA"});
        if (Numero(r.FieldByName("QUANTIDADE_GANCHEIRA")) > 0) r.FieldByName("QUANTIDADE_GANCHEIRA").Clear();
    }
    if (!DBCkBPaletizar) return;
    // Only "P" closes the box. Where the category is open, "B" or "M", the box is unticked but can
    // be ticked again; with "L" an existing tick stays.
    DBCkBPaletizar->setEnabled(FormaEntrada != "P");
    if (categoria) DBCkBPaletizar->SetChecked(false);
}

// ---- Boxes and the entry form ----

void TCamposItemRecepcao::DBCkBQuantidadeProgramadaClick(QObject*) {
    const bool marcado = DBCkBQuantidadeProgramada->isChecked();
    HabilitaQuantidadeProgramada(marcado);
    // A tick only opens the edit. The clean-up below is for an unticked box on a row being edited,
    // and it compares before writing, so a second run finds nothing left to change.
    if (marcado || !EmEdicao()) return;
    db::TDataSet& r = Linha();
    // The box has already written its own field: an unticked box leaves no quantity behind.
    if (Numero(r.FieldByName("PROGRAMA_QUANTIDADE")) != 0) r.FieldByName("PROGRAMA_QUANTIDADE").SetAsInteger(0);
    if (!r.FieldByName("QUANTIDADE_PROGRAMADA").IsNull()) r.FieldByName("QUANTIDADE_PROGRAMADA").Clear();
}

// Follows the pattern of the programmed quantity. It also runs when HabilitaCamposFormaEntrada
// unticks the box, not just on a user's click.
void TCamposItemRecepcao::DBCkBGancheiraClick(QObject*) {
    const bool marcado = DBCkBGancheira->isChecked();
    HabilitaQuantidadeGancheira(marcado);
    if (marcado || !EmEdicao()) return;
    db::TDataSet& r = Linha();
    if (Numero(r.FieldByName("GANCHEIRA")) != 0) r.FieldByName("GANCHEIRA").SetAsInteger(0);
    if (!r.FieldByName("QUANTIDADE_GANCHEIRA").IsNull()) r.FieldByName("QUANTIDADE_GANCHEIRA").Clear();
}

void TCamposItemRecepcao::rgFormaEntradaClick(QObject*) {
    const int escolha = rgFormaEntrada->ItemIndex();
    // With nothing chosen there is no code to apply, and the index could not be used on Items()
    // further down.
    if (escolha < 0) return;
    const std::string valor = rgFormaEntrada->Value().toStdString();
    HabilitaCamposFormaEntrada(valor);
    db::TDataSet& r = Linha();
    // With this setting the click itself opens the row for editing, and it writes the code only
    // when it differs from the stored one.
    if (Diferencas.CliqueGravaFormaEntrada) {
        if (!EmEdicao()) r.Edit();
        if (r.FieldByName("FORMA_ENTRADA").AsString() != valor) r.FieldByName("FORMA_ENTRADA").SetAsString(valor);
    } else if (EmEdicao()) {
        // Stores the caption, not the code: index 1 writes "Balança". A row that is only being
        // browsed is left alone.
        r.FieldByName("DESCRICAO_FORMA_ENTRADA").SetAsString(rgFormaEntrada->Items()[escolha].toStdString());
    }
}

} // namespace vornu::receiving
