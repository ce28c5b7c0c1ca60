/*
 * Builds and runs the form that edits one traceability row of a receiving order, working straight
 * on the dataset held by the TF_OrdemRecebimentoDetalhe that owns it. The constructor binds the
 * controls to that row; FormShow then reads the order's settings to choose between the slaughter
 * and product panels and to turn sequence numbering on or off. Codes typed by hand are checked
 * when the edit is left, and codes picked in a search are written to the row and sent through the
 * same check, which also fills the related descriptions and ids. Saving runs the base form's
 * handler first and then executes one query per requested copy, reading the values from the same
 * row.
 */
#include "receiving/OrdemRecebimentoDetalheRastreabilidadeAbate.h"

#include "dbutil/DbHelpers.h"
#include "framework/PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/MessageBox.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/SqlRastreabilidade.h"

#include <QGridLayout>
#include <QLabel>

#include <cmath>

namespace vornu::receiving {

using namespace vornu::ui;

// A QPointer turns null by itself when the form is destroyed, so test it before use instead of
// keeping a raw pointer.
QPointer<TF_OrdemRecebimentoDetalheRastreabilidadeAbate> F_OrdemRecebimentoDetalheRastreabilidadeAbate;

namespace {

// Background pair for FormShow: clWindow marks a field open for typing, clBtnFace one that is
// closed.
const QColor clWindow(Qt::white);
const QColor clBtnFace(0xF0, 0xF0, 0xF0);

// True in both writing states. The callers test it first so that Edit() is not called on a row
// already being edited or inserted.
bool Editando(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

// Null becomes an empty string, so a comparison such as == "A" is simply false for a null field.
std::string Texto(const db::TField& f) { return f.IsNull() ? std::string() : f.AsString(); }

// Text made of blanks alone counts as empty.
bool TextoVazio(const QString& t) { return t.trimmed().isEmpty(); }

// A value copied when it is above zero; a text that is no number is copied as it is.
void CopiaPositivo(db::TParam& p, const db::TField& f, db::FieldType tipo) {
    // The null keeps the type given by the caller, so the parameter is typed even when it carries
    // no value.
    if (f.IsNull()) return p.SetNull(tipo);
    if (tipo == db::FieldType::String) {
        const std::string t = f.AsString();
        try {
            // stod reads the leading number and ignores the rest: "21 dias" gives 21 and is copied
            // whole, "0" or "-3" becomes null. Text with no leading number, such as "abc", throws,
            // and the empty handler lets it fall through to the plain copy below.
            if (std::stod(t) <= 0) return p.SetNull(tipo);
        } catch (const std::exception&) {
        }
        return p.SetAsString(t);
    }
    // Zero and negative numbers are stored as null, so a copied row carries either a positive
    // value or none.
    if (f.AsFloat() > 0) p.SetAsFloat(f.AsFloat());
    else p.SetNull(tipo);
}

} // namespace

TF_OrdemRecebimentoDetalheRastreabilidadeAbate::TF_OrdemRecebimentoDetalheRastreabilidadeAbate(QObject* AOwner)
    : TF_DetailGrid5(AOwner), Editor(qobject_cast<TF_OrdemRecebimentoDetalhe*>(AOwner)) {
    // qobject_cast gives null when the owner is of another class. The test must come before the
    // first use of Editor, since the bindings below and Linha() dereference it without checking.
    if (Editor == nullptr) throw GeneralError("O detalhe da rastreabilidade precisa do editor da recepção.");
    setObjectName(QStringLiteral("F_OrdemRecebimentoDetalheRastreabilidadeAbate"));
    SetClassName(this, "TF_OrdemRecebimentoDetalheRastreabilidadeAbate");
    SetCaption(QStringLiteral("Detalhe Ordem de Recebimento Rastreabilidade de Abate"));
    resize(620, 592);

    TDataSource* ds = Editor->DS_RastreabilidadeAbate;
    // Builds an edit bound to one field. Without a fifth argument it binds to the traceability
    // row; passing a source binds it to another dataset, as the sanitary body type below does with
    // the order's own table.
    auto edit = [&](QWidget* pai, const char* nome, const char* campo, int largura, TDataSource* fonte = nullptr) {
        auto* e = Make<TDBEdit>(pai, QString::fromUtf8(nome));
        e->SetDataSource(fonte ? fonte : ds);
        e->SetDataField(QString::fromUtf8(campo));
        e->setFixedWidth(largura);
        return e;
    };
    auto data = [&](QWidget* pai, const char* nome, const char* campo) {
        auto* e = Make<TDBDateEdit>(pai, QString::fromUtf8(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromUtf8(campo));
        e->setFixedWidth(90);
        return e;
    };
    auto texto = [&](QWidget* pai, const char* nome, const char* campo) {
        auto* t = Make<TDBText>(pai, QString::fromUtf8(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromUtf8(campo));
        t->setMinimumWidth(200);
        return t;
    };
    auto botao = [&](QWidget* pai, const char* nome) {
        auto* b = Make<TSpeedButton>(pai, QString::fromUtf8(nome), QStringLiteral("..."));
        return b;
    };
    auto rotulo = [](const char* t, QWidget* pai) { return new QLabel(QString::fromUtf8(t), pai); };

    pnlTop = Make<TPanel>(this, QStringLiteral("pnlTop"));
    auto* topo = pnlTop->Row();
    topo->addWidget(rotulo("Sequencia", pnlTop));
    DBEdt_Sequencial = edit(pnlTop, "DBEdt_Sequencial", "SEQUENCIA_ABATE", 70);
    topo->addWidget(DBEdt_Sequencial);
    topo->addWidget(rotulo("Banda", pnlTop));
    DBEdt_Banda = edit(pnlTop, "DBEdt_Banda", "BANDA", 40);
    topo->addWidget(DBEdt_Banda);
    topo->addStretch(1);
    Corpo->addWidget(pnlTop);

    // Unlike the panels around it, this one is never hidden by FormShow, so the product can be
    // entered for either traceability type.
    auto* geral = Make<TPanel>(this, QStringLiteral("pnlGeral"));
    auto* g = new QGridLayout(geral);
    g->addWidget(rotulo("Produto", geral), 0, 0);
    DBEdt_CodigoProduto = edit(geral, "DBEdt_CodigoProduto", "CODIGO_PRODUTO", 90);
    g->addWidget(DBEdt_CodigoProduto, 0, 1);
    Btn_Produto = botao(geral, "Btn_Produto");
    g->addWidget(Btn_Produto, 0, 2);
    DBText_Produto = texto(geral, "DBText_Produto", "DESCRICAO_PRODUTO");
    g->addWidget(DBText_Produto, 0, 3);
    g->addWidget(rotulo("Órgão Sanitário", geral), 1, 0);
    // This value belongs to the order and not to the row, hence the explicit source. It is
    // disabled because it is shown here for reference.
    DBEdt_TipoOrgaoSanitario = edit(geral, "DBEdt_TipoOrgaoSanitario", "ORGAO_SANITARIO", 60, Editor->Lista->DS_MainTable);
    DBEdt_TipoOrgaoSanitario->setEnabled(false);
    g->addWidget(DBEdt_TipoOrgaoSanitario, 1, 1);
    // Shows the same SIF field that edtSif edits in the product panel, but disabled.
    DBEdt_OrgaoSanitario = edit(geral, "DBEdt_OrgaoSanitario", "SIF", 80);
    DBEdt_OrgaoSanitario->setEnabled(false);
    g->addWidget(DBEdt_OrgaoSanitario, 1, 3, Qt::AlignLeft);
    g->setColumnStretch(4, 1);
    Corpo->addWidget(geral);

    pnlRastreabAbate = Make<TPanel>(this, QStringLiteral("pnlRastreabAbate"));
    auto* a = new QGridLayout(pnlRastreabAbate);
    lblDataAbate = Make<TLabel>(pnlRastreabAbate, QStringLiteral("lblDataAbate"));
    lblDataAbate->setText(QStringLiteral("Data Abate"));
    a->addWidget(lblDataAbate, 0, 0);
    DBEdt_DataRecepcao = data(pnlRastreabAbate, "DBEdt_DataRecepcao", "DATA_ABATE");
    a->addWidget(DBEdt_DataRecepcao, 0, 1);
    // One entry per code line of the slaughter panel: edit, search button and description. The
    // last three columns hold the addresses of the form's member pointers, so the loop below can
    // create each control and store it in its member.
    const struct {
        const char* titulo;
        const char* nome;
        const char* campo;
        const char* botao;
        const char* texto;
        const char* campoTexto;
        TDBEdit** edit;
        TSpeedButton** btn;
        TDBText** desc;
    } codigos[] = {
        {"Espécie", "DBEdt_Especie", "ID_ESPECIE", "Btn_Especie", "DBText_Especie", "ESPECIE_GADO_DESCRICAO", &DBEdt_Especie,
         &Btn_Especie, &DBText_Especie},
        {"Idade", "DBEdt_Idade", "CODIGO_IDADE", "Btn_Idade", "DBText_Idade", "IDADE_DESCRICAO", &DBEdt_Idade, &Btn_Idade,
         &DBText_Idade},
        {"Raça", "DBEdt_Raca", "CODIGO_RACA", "Btn_Raca", "DBText_Raca", "DESCRICAO_RACA", &DBEdt_Raca, &Btn_Raca, &DBText_Raca},
    };
    // Row 0 already holds the date. The three codes take rows 1 to 3, so the loop leaves linha at
    // 4 for the sex line, and the fields after it follow on 5, 6 and 7. A new table entry shifts
    // them down without further changes.
    int linha = 1;
    for (const auto& c : codigos) {
        a->addWidget(rotulo(c.titulo, pnlRastreabAbate), linha, 0);
        *c.edit = edit(pnlRastreabAbate, c.nome, c.campo, 70);
        a->addWidget(*c.edit, linha, 1);
        *c.btn = botao(pnlRastreabAbate, c.botao);
        a->addWidget(*c.btn, linha, 2);
        *c.desc = texto(pnlRastreabAbate, c.texto, c.campoTexto);
        a->addWidget(*c.desc, linha, 3);
        ++linha;
    }
    a->addWidget(rotulo("Sexo", pnlRastreabAbate), linha, 0);
    DBText_Sexo = texto(pnlRastreabAbate, "DBText_Sexo", "SEXO_DESCRICAO");
    a->addWidget(DBText_Sexo, linha++, 1, 1, 3);
    a->addWidget(rotulo("DIA", pnlRastreabAbate), linha, 0);
    DBEdt_Dia = edit(pnlRastreabAbate, "DBEdt_Dia", "DIA", 70);
    a->addWidget(DBEdt_Dia, linha++, 1);
    a->addWidget(rotulo("pH", pnlRastreabAbate), linha, 0);
    DBEdt_PH = edit(pnlRastreabAbate, "DBEdt_PH", "VALOR_PH", 70);
    a->addWidget(DBEdt_PH, linha++, 1);
    a->addWidget(rotulo("Maturação", pnlRastreabAbate), linha, 0);
    DBEdt_Maturacao = edit(pnlRastreabAbate, "DBEdt_Maturacao", "MATURACAO_SANITARIA", 160);
    a->addWidget(DBEdt_Maturacao, linha++, 1, 1, 3);
    a->setColumnStretch(4, 1);
    Corpo->addWidget(pnlRastreabAbate);

    pnlRastreabProduto = Make<TPanel>(this, QStringLiteral("pnlRastreabProduto"));
    auto* p = new QGridLayout(pnlRastreabProduto);
    p->addWidget(rotulo("Documento", pnlRastreabProduto), 0, 0);
    cmbTipoCertificado = Make<TDBComboBox>(pnlRastreabProduto, QStringLiteral("cmbTipoCertificado"));
    cmbTipoCertificado->SetStyle(TComboBoxStyle::csDropDownList);
    cmbTipoCertificado->SetItems({QStringLiteral("NF"), QStringLiteral("CSN"), QStringLiteral("GT"), QStringLiteral("DCPOA")});
    cmbTipoCertificado->SetDataSource(ds);
    cmbTipoCertificado->SetDataField(QStringLiteral("TIPO"));
    p->addWidget(cmbTipoCertificado, 0, 1);
    edtDocumento = edit(pnlRastreabProduto, "edtDocumento", "DOCUMENTO", 120);
    p->addWidget(edtDocumento, 0, 2);
    p->addWidget(rotulo("SIF", pnlRastreabProduto), 1, 0);
    edtSif = edit(pnlRastreabProduto, "edtSif", "SIF", 80);
    p->addWidget(edtSif, 1, 1);
    p->addWidget(rotulo("Data Produção", pnlRastreabProduto), 2, 0);
    edtDataProducao = data(pnlRastreabProduto, "edtDataProducao", "DATA_PRODUCAO");
    p->addWidget(edtDataProducao, 2, 1);
    p->addWidget(rotulo("Data Validade", pnlRastreabProduto), 3, 0);
    edtDataValidade = data(pnlRastreabProduto, "edtDataValidade", "DATA_VALIDADE");
    p->addWidget(edtDataValidade, 3, 1);
    p->addWidget(rotulo("Lote", pnlRastreabProduto), 4, 0);
    edtLote = edit(pnlRastreabProduto, "edtLote", "LOTE", 120);
    p->addWidget(edtLote, 4, 1);
    // Captions and field names do not match here: "Volumes" edits QUANTIDADE, while "Quantidade"
    // on the next row edits PESO, with UNIDADE beside it.
    p->addWidget(rotulo("Volumes", pnlRastreabProduto), 5, 0);
    edtQuantidade = edit(pnlRastreabProduto, "edtQuantidade", "QUANTIDADE", 90);
    p->addWidget(edtQuantidade, 5, 1);
    p->addWidget(rotulo("Quantidade", pnlRastreabProduto), 6, 0);
    edtPeso = edit(pnlRastreabProduto, "edtPeso", "PESO", 90);
    p->addWidget(edtPeso, 6, 1);
    DBText_Unidade = texto(pnlRastreabProduto, "DBText_Unidade", "UNIDADE");
    p->addWidget(DBText_Unidade, 6, 2);
    p->setColumnStretch(3, 1);
    Corpo->addWidget(pnlRastreabProduto);

    Pnl_GeraCopias = Make<TPanel>(this, QStringLiteral("Pnl_GeraCopias"));
    auto* copias = Pnl_GeraCopias->Row();
    copias->addWidget(rotulo("Gerar", Pnl_GeraCopias));
    // Not bound to a field. The number lives in the control alone, and CopiasPedidas reads it when
    // the row is saved.
    DBEdt_GerarCopia = Make<framework::TNumEdit>(Pnl_GeraCopias, QStringLiteral("DBEdt_GerarCopia"));
    DBEdt_GerarCopia->SetDecimals(0);
    DBEdt_GerarCopia->setFixedWidth(60);
    copias->addWidget(DBEdt_GerarCopia);
    copias->addWidget(rotulo("cópias deste registro", Pnl_GeraCopias));
    copias->addStretch(1);
    Corpo->addWidget(Pnl_GeraCopias);
    Corpo->addStretch(1);
    FirstTabField = DBEdt_CodigoProduto;

    OnShow = [this](QObject* s) { FormShow(s); };
    // The handler calls the base class's B_GravaClick itself, so the normal save still takes place
    // before the copies.
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    // Leaving one of these four edits runs its lookup. Escolhe calls the same handlers directly
    // after a search, so a change to one of them affects both ways of entering a code.
    DBEdt_CodigoProduto->OnExit = [this](QObject* s) { DBEdt_CodigoProdutoExit(s); };
    DBEdt_Especie->OnExit = [this](QObject* s) { DBEdt_EspecieExit(s); };
    DBEdt_Idade->OnExit = [this](QObject* s) { DBEdt_IdadeExit(s); };
    DBEdt_Raca->OnExit = [this](QObject* s) { DBEdt_RacaExit(s); };
    Btn_Produto->OnClick = [this](QObject* s) { Btn_ProdutoClick(s); };
    Btn_Especie->OnClick = [this](QObject* s) { Btn_EspecieClick(s); };
    Btn_Idade->OnClick = [this](QObject* s) { Btn_IdadeClick(s); };
    Btn_Raca->OnClick = [this](QObject* s) { Btn_RacaClick(s); };
    // Pairs each code edit with its search button so that F3 in the edit acts as a click on the
    // button.
    const std::pair<TDBEdit*, TSpeedButton*> f3[] = {
        {DBEdt_CodigoProduto, Btn_Produto}, {DBEdt_Especie, Btn_Especie}, {DBEdt_Idade, Btn_Idade}, {DBEdt_Raca, Btn_Raca}};
    for (const auto& [e, b] : f3)
        e->OnKeyDown = [b](QObject*, int& Key, Qt::KeyboardModifiers) {
            // The enabled test keeps F3 from opening a search whose button is switched off.
            if (Key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
}

TF_OrdemRecebimentoDetalheRastreabilidadeAbate::~TF_OrdemRecebimentoDetalheRastreabilidadeAbate() = default;

// The row being edited. The dataset belongs to the editor, so changes made through this reference
// are changes to the editor's data, even though the method is const.
db::TDataSet& TF_OrdemRecebimentoDetalheRastreabilidadeAbate::Linha() const { return *Editor->Q_RastreabilidadeAbate; }

// A blank box means no copies and is tested before Value() is read. Otherwise the number is
// rounded to the nearest integer; a negative one passes through and is dropped by the caller's
// test for more than zero.
int TF_OrdemRecebimentoDetalheRastreabilidadeAbate::CopiasPedidas() const {
    return DBEdt_GerarCopia->text().trimmed().isEmpty() ? 0 : static_cast<int>(std::lround(DBEdt_GerarCopia->Value()));
}

// Adapts the form to the order each time it is shown, in two independent steps: the sequence
// setting opens or closes fields, then the traceability type chooses the panels.
void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::FormShow(QObject* Sender) {
    const db::TQuery& recepcao = *Editor->Lista->MainTable;
    const db::TField& seqBanda = recepcao.FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA");
    // Null counts as no, and so does a value other than exactly 1.
    const bool porSequencia = !seqBanda.IsNull() && seqBanda.AsFloat() == 1;
    for (TDBEdit* e : {DBEdt_Sequencial, DBEdt_Banda, DBEdt_Dia}) {
        e->setEnabled(porSequencia);
        e->SetColor(porSequencia ? clWindow : clBtnFace);
    }
    // The copies box is coloured through its palette, while the bound edits above use SetColor.
    // Both follow the same rule.
    QPalette cor = DBEdt_GerarCopia->palette();
    cor.setColor(QPalette::Base, porSequencia ? clWindow : clBtnFace);
    DBEdt_GerarCopia->setPalette(cor);
    if (!porSequencia) {
        FirstTabField = DBEdt_CodigoProduto;
        // An empty box makes CopiasPedidas return 0, so a number left from an earlier showing
        // cannot produce copies for an order without sequences.
        DBEdt_GerarCopia->clear();
    } else {
        DBEdt_GerarCopia->SetValue(0);
        // The sequence is proposed for a new row alone; a row opened for editing keeps the number
        // it has. The editor works it out from the row's ID_RECEPCAO_PRODUTO, which must therefore
        // be filled before the form is shown.
        if (Linha().State() == db::dsInsert)
            Linha().FieldByName("SEQUENCIA_ABATE")
                .SetAsFloat(Editor->RetornaUltimoSequenciaRastreabilidade(Linha().FieldByName("ID_RECEPCAO_PRODUTO").AsFloat()));
    }
    // Relies on the enabled state set in the loop above, so this line has to stay after it.
    Pnl_GeraCopias->setVisible(DBEdt_Sequencial->isEnabled());

    // "A" shows the top and slaughter panels, "P" the product panel. With another value or null
    // all three stay hidden, and the sizing takes the else branch.
    const std::string tipo = Texto(recepcao.FieldByName("TIPO_RASTREABILIDADE"));
    pnlTop->setVisible(tipo == "A");
    pnlRastreabAbate->setVisible(tipo == "A");
    pnlRastreabProduto->setVisible(tipo == "P");
    if (tipo == "P") {
        // The full height of 592 is reduced by the preferred height of the panel that is hidden.
        // If that panel asks for 200, the form becomes 392 high; the width is kept.
        resize(width(), 592 - pnlRastreabAbate->sizeHint().height());
        lblDataAbate->setText(QString::fromUtf8("Data Produção"));
    } else {
        resize(width(), 592 - pnlRastreabProduto->sizeHint().height());
        lblDataAbate->setText(QStringLiteral("Data Abate"));
    }
    // The base handler runs last, when field states, panels and FirstTabField are already settled.
    TF_DetailGrid5::FormShow(Sender);
}

// The order matters: an exception in the base save leaves this method before copies are made. The
// requested number is read after that save has run.
void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::B_GravaClick(QObject* Sender) {
    TF_DetailGrid5::B_GravaClick(Sender);
    if (const int copias = CopiasPedidas(); copias > 0) GeraCopias(copias);
}

// Runs the editor's Q_ImportaItens once per copy, with values taken from the current row, which is
// itself left unchanged. The query is reused, so each pass assigns every parameter listed here, a
// value or an explicit null, and nothing carries over from the pass before.
void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::GeraCopias(int Quantidade) {
    const db::TDataSet& r = Linha();
    db::TQuery& q = *Editor->Q_ImportaItens;
    using db::FieldType;
    // Null is treated as 0, which the loop reads as a row without a sequence.
    double sequencia = r.FieldByName("SEQUENCIA_ABATE").IsNull() ? 0 : r.FieldByName("SEQUENCIA_ABATE").AsFloat();
    for (int i = 1; i <= Quantidade; ++i) {
        // Taken inside the loop because each copy needs an id of its own.
        q.ParamByName("id_recepcao_item_rastreado").SetAsFloat(dbutil::ProximoSequencial("VORNU_PCP.SQ_RECEPCAO_ITEM_RASTREADO"));
        // These are copied exactly as they stand, nulls included, unlike the ones below that go
        // through CopiaPositivo.
        for (const char* campo : {"id_recepcao_produto", "sequencial_produto", "data_abate", "id_especie", "sexo", "id_idade"})
            q.ParamByName(campo).SetValue(r.FieldByName(campo).Value());
        // Incremented before use, so copies continue after the source row: from sequence 10, three
        // copies get 11, 12 and 13. With no sequence the counter stays at 0 and each copy gets
        // null.
        if (sequencia > 0) q.ParamByName("sequencia_abate").SetAsFloat(++sequencia);
        else q.ParamByName("sequencia_abate").SetNull(FieldType::Float);
        CopiaPositivo(q.ParamByName("banda"), r.FieldByName("BANDA"), FieldType::Float);
        CopiaPositivo(q.ParamByName("sif"), r.FieldByName("SIF"), FieldType::Float);
        CopiaPositivo(q.ParamByName("id_raca"), r.FieldByName("ID_RACA"), FieldType::Float);
        CopiaPositivo(q.ParamByName("valor_ph"), r.FieldByName("VALOR_PH"), FieldType::Float);
        // Goes as text, so a value such as "21 dias" is kept whole, while "0" is stored as null.
        CopiaPositivo(q.ParamByName("maturacao_sanitaria"), r.FieldByName("MATURACAO_SANITARIA"), FieldType::String);
        // The day and the downgrade reason are not taken over from the source row; copies start
        // without them.
        q.ParamByName("dia").SetNull(FieldType::String);
        q.ParamByName("motivo_desclassificacao").SetNull(FieldType::String);
        q.ParamByName("origem").SetAsString("M");
        q.ExecSQL();
    }
}

// Shared check behind the four code edits. It returns the record found, or null when the edit is
// blank or the code does not exist, so a caller can go on to derive more fields only after a
// match. In each case the row ends up in an editing state, because fields are written or cleared.
std::unique_ptr<db::TParams> TF_OrdemRecebimentoDetalheRastreabilidadeAbate::ConfereCodigo(const TConferencia& c) {
    db::TDataSet& r = Linha();
    if (!Editando(r)) r.Edit();
    // Blankness is judged by the text in the control, but the lookup below uses the value in the
    // field. The two must agree when this is called, which is why Escolhe refreshes the edit
    // first.
    if (TextoVazio(c.edit->Text())) {
        for (const char* campo : c.limpaVazio) r.FieldByName(campo).Clear();
        return nullptr;
    }
    // Looks for the record whose chaveTabela matches the field's value, narrowed by condicao when
    // one is given, and brings back the columns in colunas.
    auto achado = dbutil::BuscaRegistro(c.tabela, c.colunas, c.chaveTabela, c.condicao, r.FieldByName(c.campo).Value());
    if (!achado) {
        ShowWarning(QString::fromUtf8(c.mensagem));
        // The state is tested again after the message, so the clearing below does not depend on
        // the row still being in edit mode.
        if (!Editando(r)) r.Edit();
        for (const char* campo : c.limpaAusente) r.FieldByName(campo).Clear();
        // The field was just cleared in code, so the control is reset to stop showing the rejected
        // text.
        c.edit->DataLink().Reset();
        // Sends the user back to the wrong code. The guard skips this when the edit sits in a
        // hidden panel or is disabled.
        if (c.edit->isVisible() && c.edit->isEnabled()) c.edit->setFocus();
        return nullptr;
    }
    // Targets pair with columns by position: the first entry of destinos receives the first column
    // of colunas, and so on. A null entry skips its column. Reordering one list without the other
    // puts values in the wrong fields, and destinos must not be longer than the column list.
    for (std::size_t i = 0; i < c.destinos.size(); ++i)
        if (c.destinos[i]) r.FieldByName(c.destinos[i]).SetValue((*achado)[static_cast<int>(i)].Value());
    return achado;
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_CodigoProdutoExit(QObject*) {
    const bool abate = Texto(Editor->Lista->MainTable->FieldByName("TIPO_RASTREABILIDADE")) == "A";
    // Slaughter orders accept just products classified 'CCO'; for the others the condition is
    // empty. DESCRICAO, SEQUENCIAL_PRODUTO and CODIGO_UNIDADE_MEDIDA land in DESCRICAO_PRODUTO,
    // SEQUENCIAL_PRODUTO and UNIDADE, in that order.
    ConfereCodigo({DBEdt_CodigoProduto, "CODIGO_PRODUTO", "VORNU_VEN.PRODUTO", "DESCRICAO, SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA",
                   "CODIGO_PRODUTO", abate ? "TIPO_CLASSIFICACAO = 'CCO'" : "",
                   {"CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "DESCRICAO_PRODUTO"},
                   {"CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "DESCRICAO_PRODUTO", "UNIDADE"},
                   {"DESCRICAO_PRODUTO", "SEQUENCIAL_PRODUTO", "UNIDADE"}, "Produto Não Localizado ou não Cadastrado!"});
}

// The species also decides the sex, so a blank or unknown code clears both sex fields along with
// the description.
void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_EspecieExit(QObject*) {
    const std::vector<const char*> campos = {"ID_ESPECIE", "ESPECIE_GADO_DESCRICAO", "SEXO_DESCRICAO", "SEXO"};
    auto especie = ConfereCodigo({DBEdt_Especie, "ID_ESPECIE", "VORNU_PEC.ESPECIE_GADO", "DESCRICAO, SEXO", "ID_ESPECIE_GADO", "",
                                  campos, campos, {"ESPECIE_GADO_DESCRICAO", "SEXO"},
                                  "Espécie Não Localizado ou não Cadastrado!"});
    // Index 1 is SEXO in the column list above. "F" gives FEMEA; null or another letter gives
    // MACHO. Without a match this is skipped and the description stays cleared.
    if (especie)
        Linha().FieldByName("SEXO_DESCRICAO").SetAsString((*especie)[1].IsNull() || (*especie)[1].AsString() != "F" ? "MACHO" : "FEMEA");
}

// The user types CODIGO_IDADE, but the lookup also fills ID_IDADE, the value GeraCopias passes on.
// The code, the id and the description are cleared together so that they never describe different
// ages.
void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_IdadeExit(QObject*) {
    const std::vector<const char*> campos = {"ID_IDADE", "CODIGO_IDADE", "IDADE_DESCRICAO"};
    ConfereCodigo({DBEdt_Idade, "CODIGO_IDADE", "VORNU_PEC.IDADE", "DESCRICAO, ID_IDADE", "CODIGO_IDADE", "", campos, campos,
                   {"IDADE_DESCRICAO", "ID_IDADE"}, "Idade Não Localizado ou não Cadastrado!"});
}

// Works like the age: the typed CODIGO_RACA brings in ID_RACA, which is the field copied to new
// rows, and the three fields are cleared as a group.
void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_RacaExit(QObject*) {
    const std::vector<const char*> campos = {"CODIGO_RACA", "ID_RACA", "DESCRICAO_RACA"};
    ConfereCodigo({DBEdt_Raca, "CODIGO_RACA", "VORNU_PEC.RACA", "DESCRICAO, ID_RACA", "CODIGO_RACA", "", campos, campos,
                   {"DESCRICAO_RACA", "ID_RACA"}, "Raça Não Localizado ou não Cadastrado!"});
}

// Puts a value picked in a search into the row, then calls the edit's exit handler so it gets the
// same check and the same filled fields as a typed code.
void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::Escolhe(const Variant& escolha, const char* campo, TDBEdit* edit,
                                                             void (TF_OrdemRecebimentoDetalheRastreabilidadeAbate::*saida)(QObject*)) {
    // An empty choice leaves before Edit(), so the row keeps both its values and its state.
    if (escolha.IsEmptyOrNull()) return;
    db::TDataSet& r = Linha();
    if (!Editando(r)) r.Edit();
    r.FieldByName(campo).SetValue(escolha);
    // Must come before the handler: ConfereCodigo reads the edit's text, and a stale blank there
    // would clear the value just chosen.
    edit->DataLink().Reset();
    (this->*saida)(edit);
}

namespace {

// Opens the global search with the given SQL and returns the choice. The search form is a shared
// global that may not exist yet, so its absence becomes an error message instead of a null
// dereference.
Variant Pesquisa(const std::string& sql) {
    if (!framework::F_PesquisaGlobal5) throw GeneralError("A pesquisa não está disponível.");
    return framework::F_PesquisaGlobal5->Open(sql, 2, 1, 1, framework::pgWordSearch);
}

} // namespace

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::Btn_ProdutoClick(QObject*) {
    if (DBEdt_CodigoProduto->isVisible() && DBEdt_CodigoProduto->isEnabled()) DBEdt_CodigoProduto->setFocus();
    // Takes the same flag from the order as DBEdt_CodigoProdutoExit, which will check the chosen
    // code. Keep the two tests alike, or the search could offer products that the check then
    // rejects.
    const bool abate = Texto(Editor->Lista->MainTable->FieldByName("TIPO_RASTREABILIDADE")) == "A";
    Escolhe(Pesquisa(SqlPesquisaProdutoRastreabilidade(abate)), "CODIGO_PRODUTO", DBEdt_CodigoProduto,
            &TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_CodigoProdutoExit);
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::Btn_EspecieClick(QObject*) {
    if (DBEdt_Especie->isVisible() && DBEdt_Especie->isEnabled()) DBEdt_Especie->setFocus();
    // The choice goes into ID_ESPECIE, the field this edit is bound to and the exit handler
    // searches by.
    Escolhe(Pesquisa(SqlPesquisaEspecie()), "ID_ESPECIE", DBEdt_Especie, &TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_EspecieExit);
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::Btn_IdadeClick(QObject*) {
    if (DBEdt_Idade->isVisible() && DBEdt_Idade->isEnabled()) DBEdt_Idade->setFocus();
    // The search must yield the age code and not its id, because the exit handler looks the value
    // up as CODIGO_IDADE and fills ID_IDADE from the record.
    Escolhe(Pesquisa(SqlPesquisaIdade()), "CODIGO_IDADE", DBEdt_Idade, &TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_IdadeExit);
}

void TF_OrdemRecebimentoDetalheRastreabilidadeAbate::Btn_RacaClick(QObject*) {
    if (DBEdt_Raca->isVisible() && DBEdt_Raca->isEnabled()) DBEdt_Raca->setFocus();
    // As with the age, the value expected is CODIGO_RACA; ID_RACA follows from the lookup in the
    // exit handler.
    Escolhe(Pesquisa(SqlPesquisaRaca()), "CODIGO_RACA", DBEdt_Raca, &TF_OrdemRecebimentoDetalheRastreabilidadeAbate::DBEdt_RacaExit);
}

} // namespace vornu::receiving
