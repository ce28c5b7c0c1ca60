/*
 * Runs the list of receptions: the filters above the grid become the parameters of one query, and
 * the editor works on the rows of that same dataset. Opening the list fills its parameters in
 * BeforeOpen and rereads the company's parameter queries in AfterOpen; the defaults of a new row
 * and the checks before a post then read those queries. The checks refuse through one helper that
 * shows a box, moves the editor to the field and aborts. The Editor pointer is set just while an
 * action runs, and the helpers do nothing to the screen without it.
 */
#include "receiving/OrdemRecebimento.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/MessageBox.h"
#include "receiving/CodigosRecepcao.h"
#include "receiving/GravaSituacaoRecepcao.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/SqlOrdemRecebimento.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace vornu::receiving {

using namespace vornu::ui;

// A QPointer turns null by itself when the form is destroyed, so a test for null is enough before
// use.
QPointer<TF_OrdemRecebimento> F_OrdemRecebimento;

namespace {

// Strips blanks from both ends, not tabs or line breaks. For "  D " the first character kept is at
// 2 and the last at 2, so the length is 1; a text of blanks gives an empty one.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A text of blanks counts as missing, just like null.
bool Vazio(const db::TField& f) { return f.IsNull() || Trim(f.AsString()).empty(); }

// Null reads as 0, so a switch that was never set counts as off and a missing code as code 0.
double Numero(const db::TField& f) { return f.IsNull() ? 0 : f.AsFloat(); }

} // namespace

QColor TF_OrdemRecebimento::CorBandaOrdemRecebimento() { return QColor(0xD6, 0xE4, 0xF5); }
QColor TF_OrdemRecebimento::CorBandaEncerramento() { return QColor(0xC0, 0x50, 0x50); }
QColor TF_OrdemRecebimento::CorBandaFinalizacao() { return QColor(0x40, 0x80, 0x40); }

// Builds the controls and queries and attaches the handlers last. Nothing is opened here: the
// filters have no values until FormShow sets them.
TF_OrdemRecebimento::TF_OrdemRecebimento(QObject* AOwner) : TF_EntryGrid5(AOwner) {
    setObjectName(QStringLiteral("F_OrdemRecebimento"));
    SetClassName(this, "TF_OrdemRecebimento");
    SetCaption(QStringLiteral("Ordem de Recebimento"));
    resize(1100, 600);

    MainTable->SQL.Add(SqlListaRecepcoes());
    // The list query is also the dataset the editor changes; its changes are written through the
    // insert, modify and delete statements of UPD_MainTable below.
    MainTable->SetCachedUpdates(true);
    UPD_MainTable->InsertSQL.SetText(SqlInsereRecepcao());
    UPD_MainTable->ModifySQL.SetText(SqlAlteraRecepcao());
    UPD_MainTable->DeleteSQL.SetText(SqlExcluiRecepcao());

    Q_Empresa = std::make_unique<db::TQuery>("Q_Empresa", "Data_Base");
    Q_Empresa->SQL.Add(SqlEmpresas());
    DS_Empresa = MakeObject<TDataSource>(QStringLiteral("DS_Empresa"));
    DS_Empresa->SetDataSet(Q_Empresa.get());
    Q_Parametros = std::make_unique<db::TQuery>("Q_Parametros", "Data_Base");
    Q_Parametros->SQL.Add(SqlParametros());
    DS_Parametros = MakeObject<TDataSource>(QStringLiteral("DS_Parametros"));
    DS_Parametros->SetDataSet(Q_Parametros.get());
    Q_ParametroMateriais = std::make_unique<db::TQuery>("Q_ParametroMateriais", "Data_Base");
    Q_ParametroMateriais->SQL.Add(SqlParametroMateriais());
    Q_NotaEntradaParametro = std::make_unique<db::TQuery>("Q_NotaEntradaParametro", "Data_Base");
    Q_NotaEntradaParametro->SQL.Add(SqlNotaEntradaParametro());

    // The company, the period and the situations above the grid.
    Pn_Empresa = Make<TPanel>(this, QStringLiteral("Pn_Empresa"));
    auto* linha = Pn_Empresa->Row();
    linha->addWidget(new QLabel(QStringLiteral("Empresa"), Pn_Empresa));
    cbEmpresas = Make<TDBLookupComboBox>(Pn_Empresa, QStringLiteral("cbEmpresas"));
    cbEmpresas->KeyField = QStringLiteral("CODIGO_EMPRESA");
    cbEmpresas->ListField = QStringLiteral("RAZAO_SOCIAL");
    cbEmpresas->SetListSource(DS_Empresa);
    cbEmpresas->setMinimumWidth(320);
    linha->addWidget(cbEmpresas);
    linha->addWidget(new QLabel(QString::fromUtf8("Período"), Pn_Empresa));
    EdtDataInicio = Make<TDateEdit>(Pn_Empresa, QStringLiteral("EdtDataInicio"));
    linha->addWidget(EdtDataInicio);
    linha->addWidget(new QLabel(QStringLiteral("a"), Pn_Empresa));
    EdtDataFinal = Make<TDateEdit>(Pn_Empresa, QStringLiteral("EdtDataFinal"));
    linha->addWidget(EdtDataFinal);
    CbAbertos = Make<TCheckBox>(Pn_Empresa, QStringLiteral("CbAbertos"), QStringLiteral("Abertos"));
    cbLiberadas = Make<TCheckBox>(Pn_Empresa, QStringLiteral("cbLiberadas"), QStringLiteral("Liberadas"));
    CbEncerrada = Make<TCheckBox>(Pn_Empresa, QStringLiteral("CbEncerrada"), QString::fromUtf8("Recepção Encerrada"));
    CbFinalizada = Make<TCheckBox>(Pn_Empresa, QStringLiteral("CbFinalizada"), QStringLiteral("Finalizadas"));
    for (TCheckBox* box : {CbAbertos, cbLiberadas, CbEncerrada, CbFinalizada}) {
        // The box is ticked before its handler is attached, so the starting state does not reopen
        // the list while the form is still being built.
        box->SetChecked(true);
        linha->addWidget(box);
        box->OnClick = [this](QObject* s) { AtualizaSituacao(s); };
    }
    linha->addStretch(1);
    Corpo->addWidget(Pn_Empresa);

    Grd_OrdemRecebimento = Make<TGrid>(this, QStringLiteral("Grd_OrdemRecebimento"));
    View_OrdemRecebimento = Make<TGridBandedTableView>(Grd_OrdemRecebimento, QStringLiteral("View_OrdemRecebimento"));
    Grd_OrdemRecebimento->SetView(View_OrdemRecebimento);
    // The order of the three AddBand calls gives the bands the numbers 0, 1 and 2 that the column
    // table below refers to.
    View_OrdemRecebimento->AddBand(QStringLiteral("Ordem de Recebimento"), CorBandaOrdemRecebimento());
    View_OrdemRecebimento->AddBand(QStringLiteral("Encerramento"), CorBandaEncerramento());
    View_OrdemRecebimento->AddBand(QString::fromUtf8("Finalização"), CorBandaFinalizacao());
    const struct {
        int band;
        const char* field;
        const char* caption;
        int width;
    } colunas[] = {{0, "ID_RECEPCAO_PRODUTO", "Número", 70},        {0, "DESC_ORIGEM", "Origem", 80},
                   {0, "DATA_RECEPCAO", "Data", 80},                 {0, "CODIGO_ENTIDADE", "Entidade", 70},
                   {0, "NOME_ENTIDADE", "Razão Social", 240},        {0, "DOCUMENTO", "Documento", 80},
                   {0, "SERIE", "Série", 45},                        {0, "DESCRICAO_TIPO_RECEPCAO", "Tipo", 150},
                   {0, "DESCRICAO_FORMA_ENTRADA", "Forma Entrada", 90}, {0, "RAZAO_SOCIAL_TRANSPORTADORA", "Transportadora", 180},
                   {0, "PLACA_VEICULO", "Placa", 70},                {0, "SITUACAO", "Situação", 80},
                   {1, "DATA_ENCERRAMENTO", "Data", 80},             {1, "USUARIO_ENCERRAMENTO", "Usuário", 90},
                   {2, "DATA_FECHAMENTO_NFE", "Data", 80},           {2, "USUARIO_FECHAMENTO_NFE", "Usuário", 90}};
    for (const auto& c : colunas)
        View_OrdemRecebimento->CreateColumn(c.band, QString::fromUtf8(c.field), QString::fromUtf8(c.caption), c.width);
    View_OrdemRecebimento->SetReadOnly(true);
    View_OrdemRecebimento->SetRowSelect(true);
    View_OrdemRecebimento->SetDataSource(DS_MainTable);
    Corpo->addWidget(Grd_OrdemRecebimento, 1);
    cxGridBandTV = View_OrdemRecebimento;
    // This list has no list print.
    B_Print->setVisible(false);
    Imprime1->SetVisible(false);

    OnShow = [this](QObject* s) { FormShow(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    View_OrdemRecebimento->OnDblClick = [this](QObject* s) { View_OrdemRecebimentoDblClick(s); };
    cbEmpresas->OnCloseUp = [this](QObject* s) { cbEmpresasCloseUp(s); };
    MainTable->BeforeOpen = [this](db::TDataSet& d) { MainTableBeforeOpen(d); };
    MainTable->AfterOpen = [this](db::TDataSet& d) { MainTableAfterOpen(d); };
    MainTable->BeforeClose = [this](db::TDataSet& d) { MainTableBeforeClose(d); };
    MainTable->AfterInsert = [this](db::TDataSet& d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](db::TDataSet& d) { MainTableBeforePost(d); };
    // The three parameter queries share one handler, because each is filtered by the same
    // CODIGO_EMPRESA parameter.
    Q_Parametros->BeforeOpen = [this](db::TDataSet& d) { Q_ParametrosBeforeOpen(d); };
    Q_NotaEntradaParametro->BeforeOpen = [this](db::TDataSet& d) { Q_ParametrosBeforeOpen(d); };
    Q_ParametroMateriais->BeforeOpen = [this](db::TDataSet& d) { Q_ParametrosBeforeOpen(d); };
    CriaDevolucaoFisica();
}

TF_OrdemRecebimento::~TF_OrdemRecebimento() = default;

// Null when no company is chosen; callers must test it before converting it to a number.
Variant TF_OrdemRecebimento::EmpresaSelecionada() const { return cbEmpresas->KeyValue(); }

// Sets every value the list query depends on, the period and the company, before the base show
// opens the list.
void TF_OrdemRecebimento::FormShow(QObject* Sender) {
    // The default period is 30 days back up to today: on 31 March it starts on 1 March.
    // MainTableBeforeOpen falls back to the same dates.
    EdtDataInicio->SetDate(Clock::Today() - 30);
    EdtDataFinal->SetDate(Clock::Today());
    // Closing first makes the companies be read again each time the form is shown, and the lookup
    // is refreshed before a key is chosen in it.
    Q_Empresa->Close();
    Q_Empresa->Open();
    cbEmpresas->RefreshList();
    cbEmpresas->SetKeyValue(dbutil::EmpresaAtual());
    // Read before the base show opens the list, so a company of country 5860 gets its document masks at
    // the first opening too.
    codigoPaisEmpresa = dbutil::ValorConfiguracao("CODIGO_PAIS_EMPRESA");
    TF_EntryGrid5::FormShow(Sender);
}

// The document parameters are reopened before the list, because MainTableAfterOpen takes the
// document mask from them. Closing each query first makes its BeforeOpen handler run again with
// the present filters.
void TF_OrdemRecebimento::ReabreLista() {
    Q_NotaEntradaParametro->Close();
    Q_NotaEntradaParametro->Open();
    MainTable->Close();
    MainTable->Open();
}

// Reopens the list only after both dates are filled and in order. ExecutaEditor calls it as well,
// so an editor action can also end in one of these boxes.
void TF_OrdemRecebimento::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // The text is tested as well as the date, so an edit that was emptied counts as missing even
    // if it still yields a date.
    const bool semInicio = EdtDataInicio->Text().trimmed().isEmpty() || !EdtDataInicio->Date();
    const bool semFim = EdtDataFinal->Text().trimmed().isEmpty() || !EdtDataFinal->Date();
    // Abort throws, so a refusal ends the whole method. This is what makes it valid to dereference
    // both dates further down without another test.
    auto recusa = [](const QString& texto, TDateEdit* edit) {
        ShowWarning(texto);
        if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
        vornu::Abort();
    };
    if (semInicio) recusa(QString::fromUtf8("Data Início do Período deve ser informada. Por favor, verifique!"), EdtDataInicio);
    if (semFim) recusa(QString::fromUtf8("Data Final do Período deve ser informada. Por favor, verifique!"), EdtDataFinal);
    // Equal dates pass and give a period of one day.
    if (EdtDataFinal->Date()->value < EdtDataInicio->Date()->value) {
        recusa(QString::fromUtf8("Data Início do Período deverá ser menor ou igual a Data Final. Por favor, verifique!"),
               EdtDataInicio);
    }
    ReabreLista();
}

// The boxes and the company reopen the list without the period check of B_LocalizaClick; a missing
// date is then replaced in MainTableBeforeOpen instead of being refused.
void TF_OrdemRecebimento::AtualizaSituacao(QObject*) { ReabreLista(); }

void TF_OrdemRecebimento::B_NovoClick(QObject*) { ExecutaEditor(AcaoEditor::Novo); }

void TF_OrdemRecebimento::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    ExecutaEditor(AcaoEditor::Altera);
}

void TF_OrdemRecebimento::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    ExecutaEditor(AcaoEditor::Exclui);
}

void TF_OrdemRecebimento::View_OrdemRecebimentoDblClick(QObject* Sender) { B_AlteraClick(Sender); }

// Runs one action of the editor on MainTable and cleans up the same way whether it succeeds or
// throws: the exception is held, the editor is detached and freed, the list is read again, and
// then the exception goes on to the caller.
void TF_OrdemRecebimento::ExecutaEditor(AcaoEditor acao) {
    auto* editor = NewForm<TF_OrdemRecebimentoDetalhe>(this);
    // The focus and page helpers and some of the post checks reach the editor through this
    // pointer, so it has to be set before the action starts.
    Editor = editor;
    F_OrdemRecebimentoDetalhe = editor;
    Variant id;
    std::exception_ptr falha;
    try {
        // An edit or insert still pending on the row is dropped, so that the action starts from a
        // dataset that is not being changed.
        if (MainTable->State() == db::dsInsert || MainTable->State() == db::dsEdit) MainTable->Cancel();
        switch (acao) {
        case AcaoEditor::Novo:
            editor->NovoRegistro(*MainTable);
            break;
        case AcaoEditor::Altera:
            // The key is taken before the editor runs, because the list is reopened afterwards and
            // loses its place.
            id = MainTable->FieldByName("ID_RECEPCAO_PRODUTO").Value();
            editor->AlteraRegistro(*MainTable);
            break;
        case AcaoEditor::Exclui:
            editor->ExcluiRegistro(*MainTable, true, mrNone);
            break;
        }
    } catch (...) {
        // Aborts are caught here too, since a silent refusal in the editor also arrives as an
        // exception and must not skip the clean-up.
        falha = std::current_exception();
    }
    // Both pointers are cleared before the form is freed, so that nothing run from here on works
    // on an editor that is going away.
    Editor = nullptr;
    F_OrdemRecebimentoDetalhe = nullptr;
    editor->Free();
    // The list is reopened also after a failed action; an invalid period speaks only now.
    B_LocalizaClick(this);
    // After a change the cursor returns to the edited reception; if the filters no longer show it,
    // Locate finds no row to move to.
    if (acao == AcaoEditor::Altera && !id.IsEmptyOrNull()) MainTable->Locate("ID_RECEPCAO_PRODUTO", id);
    if (falha) std::rethrow_exception(falha);
}

void TF_OrdemRecebimento::cbEmpresasCloseUp(QObject*) { ReabreLista(); }

// Every parameter is set again at each opening, so whichever way the list is reopened it follows
// what the screen shows.
void TF_OrdemRecebimento::MainTableBeforeOpen(db::TDataSet&) {
    const Variant empresa = EmpresaSelecionada();
    // Without a company the parameter is cleared to null rather than sent as 0.
    if (empresa.IsEmptyOrNull()) MainTable->ParamByName("codigo_empresa").Clear();
    else MainTable->ParamByName("codigo_empresa").SetAsFloat(empresa.ToDouble());
    MainTable->ParamByName("abertos").SetAsInteger(CbAbertos->Checked() ? 1 : 0);
    MainTable->ParamByName("encerrados").SetAsInteger(CbEncerrada->Checked() ? 1 : 0);
    MainTable->ParamByName("finalizados").SetAsInteger(CbFinalizada->Checked() ? 1 : 0);
    MainTable->ParamByName("liberadas").SetAsInteger(cbLiberadas->Checked() ? 1 : 0);
    const auto inicio = EdtDataInicio->Date();
    const auto fim = EdtDataFinal->Date();
    // Each date falls back on its own: with an empty start and a filled end, the start is 30 days
    // before today, whatever the end is.
    MainTable->ParamByName("data_inicial").SetAsDate(inicio ? *inicio : Clock::Today() - 30);
    MainTable->ParamByName("data_final").SetAsDate(fim ? *fim : Clock::Today());
}

// Besides the masks, this rereads the parameters of the chosen company, so a change of company
// also changes the rules that new rows and posts are held to.
void TF_OrdemRecebimento::MainTableAfterOpen(db::TDataSet& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // The null test comes first because the setting may be missing; such a company takes the
    // access-key branch.
    if (!codigoPaisEmpresa.IsEmptyOrNull() && codigoPaisEmpresa.ToDouble() == 5860) {
        // The first opening comes from the base show and not from ReabreLista, so this query may
        // still be closed here.
        if (!Q_NotaEntradaParametro->Active()) Q_NotaEntradaParametro->Open();
        const std::string mascara = Q_NotaEntradaParametro->FieldByName("MASCARA_NUMERO_DOCUMENTO").AsString();
        MainTable->FieldByName("NUMERO_NOTA_ENTRADA").SetDisplayFormat(mascara);
        MainTable->FieldByName("DOCUMENTO").SetDisplayFormat(mascara);
        MainTable->FieldByName("NUMERO_NOTA_ENTRADA").SetEditMask(mascara);
    } else {
        // The mask has 44 digits (2 + 4 + 14 + 2 + 3 + 9 + 9 + 1), the length of an NF-e access
        // key. In the edit-mask format the 0 after the first semicolon keeps the separators out of
        // the value, and the last part is the blank character.
        MainTable->FieldByName("CHAVE_ACESSO_NFE").SetEditMask("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");
    }
    Q_Parametros->Close();
    Q_Parametros->Open();
    Q_ParametroMateriais->Close();
    Q_ParametroMateriais->Open();
}

// Once the parameters are closed, the code that reads them tests Active and takes each one as 0
// instead of failing.
void TF_OrdemRecebimento::MainTableBeforeClose(db::TDataSet&) { Q_Parametros->Close(); }

// The cast holds because this handler is attached to TQuery objects alone; a dataset of another
// type must not use it.
void TF_OrdemRecebimento::Q_ParametrosBeforeOpen(db::TDataSet& DataSet) {
    auto& q = static_cast<db::TQuery&>(DataSet);
    const Variant empresa = EmpresaSelecionada();
    if (empresa.IsEmptyOrNull()) q.ParamByName("CODIGO_EMPRESA").Clear();
    else q.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa.ToDouble());
}

// Fills a new reception with its key and defaults before the user sees it. The warehouse depends
// on the parameter queries, which MainTableAfterOpen has opened for the chosen company.
void TF_OrdemRecebimento::MainTableAfterInsert(db::TDataSet&) {
    auto& t = *MainTable;
    const double empresa = EmpresaSelecionada().IsEmptyOrNull() ? 0 : EmpresaSelecionada().ToDouble();
    // The key is drawn when the row is inserted and not when it is stored, so the row has an id
    // before it exists in the table.
    t.FieldByName("ID_RECEPCAO_PRODUTO").SetAsFloat(dbutil::ProximoSequencial("VORNU_VEN.SQ_RECEPCAO_PRODUTO"));
    // The cast cuts off the time of day, so 45000.75 becomes 45000. ValidarNotaEntrada compares
    // this date with the invoice's entry date by exact value, and a time part would make equal
    // days differ.
    t.FieldByName("DATA_RECEPCAO").SetAsDateTime(DateTime(static_cast<double>(static_cast<long long>(dbutil::DataHoraServidor().value))));
    t.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    t.FieldByName("USUARIO_INICIO").SetAsString(dbutil::UsuarioBanco());

    t.FieldByName("TIPO_RECEPCAO").SetAsString(std::string(TipoRecepcao::Compra));
    t.FieldByName("IMPRESSO").SetAsInteger(0);
    t.FieldByName("FORMA_ENTRADA").SetAsString(std::string(FormaEntrada::Leitor));
    t.FieldByName("TIPO_DOCUMENTO").SetValue(dbutil::ValorConfiguracao("TIPO_DOCUMENTO_RECEPCAO"));
    t.FieldByName("UTILIZA_RECEPCAO_FORMA_ENTRADA").SetAsInteger(0);
    t.FieldByName("UTILIZA_RASTREABILIDADE_ABATE").SetAsInteger(0);
    t.FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA").SetAsInteger(1);
    t.FieldByName("ORGAO_SANITARIO").SetAsString("SIF");
    t.FieldByName("LIBERADA_RECEPCAO").SetAsInteger(0);
    t.FieldByName("SITUACAO").SetAsString("Aberta");
    t.FieldByName("ORIGEM").SetAsString("M");
    t.FieldByName("TIPO_RASTREABILIDADE").SetAsString("P");
    t.FieldByName("PALETIZAR").SetAsInteger(0);

    // The normative's own warehouse first; else the receiving parameters' default.
    Variant almoxarifado;
    // Active and Eof are tested before any field is read, so a closed or empty parameter query
    // means that the normative is off.
    const bool normativa = Q_ParametroMateriais->Active() && !Q_ParametroMateriais->Eof() &&
                           Numero(Q_ParametroMateriais->FieldByName("UTILIZA_NORMATIVA_BRC")) == 1;
    const double almoxNormativa =
        Q_ParametroMateriais->Active() && !Q_ParametroMateriais->Eof() ? Numero(Q_ParametroMateriais->FieldByName("ALMOXARIFADO_RECEP_MATERIAL")) : 0;
    // Both conditions are needed: with the normative on but its warehouse 0 or null, the choice
    // falls through to the receiving parameters.
    if (normativa && almoxNormativa != 0) {
        almoxarifado = Variant(almoxNormativa);
    } else if (Q_Parametros->Active() && !Q_Parametros->Eof() &&
               Numero(Q_Parametros->FieldByName("UTILIZA_ALMOX_PADRAO_RECEPCAO")) == 1) {
        almoxarifado = Q_Parametros->FieldByName("ALMOXARIFADO_PADRAO_RECEPCAO").Value();
    }
    // When neither source gives a warehouse, the field stays empty, and check 7 of the post
    // refuses the row unless it is filled in or the type needs none.
    if (!almoxarifado.IsEmptyOrNull()) {
        t.FieldByName("CODIGO_ALMOXARIFADO").SetValue(almoxarifado);
        // The name is looked up within the company: for company 3 the extra condition reads
        // "CODIGO_EMPRESA = 3".
        t.FieldByName("NOME_ALMOXARIFADO").SetValue(dbutil::BuscaCampo("VORNU_MAT.ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO",
                                                                        "CODIGO_EMPRESA = " + FormatFloat("0", empresa),
                                                                        almoxarifado));
    }
}

// Opens one of the document checks on the entry note of the current row. The values come from
// MainTable as it stands, unsaved changes included, and the statement must have all three
// parameters.
void TF_OrdemRecebimento::AbreConsultaDocumento(db::TQuery& q, const std::string& sql) {
    const auto& t = *MainTable;
    q.SQL.Add(sql);
    for (const char* campo : {"NUMERO_NOTA_ENTRADA", "SERIE", "CODIGO_ENTIDADE"})
        q.ParamByName(campo).SetValue(t.FieldByName(campo).Value());
    q.Open();
}

// Finds the control by its object name, so renaming one in the editor silently ends the focusing.
// With quandoPossivel a disabled or hidden control is left alone.
void TF_OrdemRecebimento::FocaEditor(const char* controle, bool quandoPossivel) {
    if (!Editor || !controle) return;
    auto* alvo = Editor->findChild<QWidget*>(QString::fromUtf8(controle));
    if (!alvo) return;
    if (quandoPossivel && !(alvo->isEnabled() && alvo->isVisible())) return;
    alvo->setFocus();
}

// The page changes only when both the page control and the sheet are found; otherwise the editor
// stays on the page it shows.
void TF_OrdemRecebimento::PaginaEditor(const char* pagina) {
    if (!Editor || !pagina) return;
    auto* paginas = Editor->findChild<TPageControl*>(QStringLiteral("PageControl1"));
    auto* folha = Editor->findChild<TTabSheet*>(QString::fromUtf8(pagina));
    if (paginas && folha) paginas->SetActivePage(folha);
}

// The common end of a refusal. It does not return, because Abort throws, and the checks rely on
// that: they go on to the next line without a return of their own.
void TF_OrdemRecebimento::Recusa(const QString& texto, bool aviso, const char* controle, const char* pagina,
                                 bool focoQuandoPossivel) {
    if (aviso) ShowWarning(texto);
    else ShowError(texto);
    // The page is shown before the focus is set, since a control on a page that is not showing is
    // not visible and FocaEditor could skip it.
    PaginaEditor(pagina);
    FocaEditor(controle, focoQuandoPossivel);
    vornu::Abort();
}

// An empty key passes, because whether one is required is not decided here. Otherwise an empty
// answer from the check means a valid key, and any text is the reason that goes into the box.
void TF_OrdemRecebimento::ValidaChaveAcessoNFe(const std::string& ChaveAcesso) {
    if (ChaveAcesso.empty()) return;
    const std::string erro = dbutil::ConfereChaveAcessoNFe(ChaveAcesso, 0, "", Clock::Today(), 55, 0, 0, "");
    if (erro.empty()) return;
    Recusa(QString::fromUtf8(("Atenção! " + erro + ". Por favor, verifique!").c_str()), false, "DBEdt_ChaveAcessoNFe");
}

// Holds the reception against the entry note with the same number, series and entity. A note that
// is not found passes; a found one must not be closed and must carry the same date.
void TF_OrdemRecebimento::ValidarNotaEntrada() {
    auto& t = *MainTable;
    db::TQuery q({}, "Data_Base");
    AbreConsultaDocumento(q, SqlValidarNotaEntrada());
    if (q.Eof()) return;
    if (q.FieldByName("SITUACAO").AsString() == "F") {
        Recusa(QString::fromUtf8("Documento Inválido! Nota Entrada informada já está Fechada. Por favor, verifique!"), true,
               "DBEdt_ChaveAcessoNFe");
    }
    const db::TField& entrada = q.FieldByName("DATA_ENTRADA");
    const db::TField& recepcao = t.FieldByName("DATA_RECEPCAO");
    // Two missing dates agree and one missing date is a difference. The first test also guards the
    // second: when it is false and the entry date is set, both dates can be read.
    if (entrada.IsNull() != recepcao.IsNull() ||
        (!entrada.IsNull() && entrada.AsDateTime().value != recepcao.AsDateTime().value)) {
        Recusa(QString::fromUtf8(("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! "
                                  "Nota Entrada no. " +
                                  t.FieldByName("NUMERO_NOTA_ENTRADA").AsString() + " com data de entrada: " + entrada.AsString() +
                                  "! A data de entrada da nota e a data da recepção física precisam ser as mesmas. Por favor, "
                                  "verifique!")
                                     .c_str()),
               false, "DBEdt_DataRecepcao");
    }
}

void TF_OrdemRecebimento::ValidarConsistenciaEntrada() {
    db::TQuery q({}, "Data_Base");
    AbreConsultaDocumento(q, SqlValidarConsistenciaEntrada());
    // Here a found row is the good case, the reverse of ValidarOrdemProducao, where a found row is
    // the refusal.
    if (!q.Eof()) return;
    Recusa(QString::fromUtf8("Documento Inválido! Nota de Entrada não localizada na Consistência de Entrada para a Entidade "
                             "Informada. Por favor, verifique!"),
           true);
}

void TF_OrdemRecebimento::ValidarOrdemProducao() {
    db::TQuery q({}, "Data_Base");
    AbreConsultaDocumento(q, SqlValidarOrdemProducao());
    if (q.Eof()) return;
    // Without an ID_TABELA_PCP the row points to an entry note that must be closed first,
    // otherwise to the OP with that number; the text names the one that applies.
    const std::string texto =
        q.FieldByName("ID_TABELA_PCP").IsNull()
            ? "Operação não permitida! É necessário primeiro encerrar a Nota de Entrada " +
                  q.FieldByName("NUMERO_NOTA_ENTRADA").AsString() + ". Por favor, verifique!"
            : "Operação não permitida! É necessário primeiro encerrar a OP " + q.FieldByName("ID_TABELA_PCP").AsString() +
                  ". Por favor, verifique!";
    // The box is shown directly and not through Recusa, which has no title to pass and would also
    // try to move the editor.
    Messages().MessageBox(QString::fromUtf8(texto.c_str()), QString::fromUtf8(".:: Advertência ::."), TMsgButtons::OK,
                          TMsgDlgType::mtWarning);
    vornu::Abort();
}

// Runs the checks in their numbered order, and the first refusal throws and so stops the post.
// Some steps change the row instead of judging it, so their place matters: a return is filled in
// before the required fields are tested, and the pallet fields are cleared before the model is
// asked for. The last check is skipped when Editor is not the reception editor.
void TF_OrdemRecebimento::MainTableBeforePost(db::TDataSet&) {
    auto& t = *MainTable;
    // Reads a switch of the receiving parameters, with 0 for a null field or a query that is
    // closed or empty. For most switches that turns a rule off, but for
    // PERMIT_LIBERAR_OR_SEM_CHAVE_NF a 0 makes the document number required.
    auto parametro = [this](const char* nome) {
        return Q_Parametros->Active() && !Q_Parametros->Eof() ? Numero(Q_Parametros->FieldByName(nome)) : 0;
    };
    // A row another workstation released, closed or undid since it was read is never written over.
    if (t.State() == db::dsEdit) VerificaRecepcaoAtual(t);
    // Trimmed so that a code padded with blanks still equals the constants. Check 6 looks at the
    // first letter alone: any type beginning with D or N passes without a purchase order, and an
    // empty type is harmless to substr.
    const std::string tipo = Trim(t.FieldByName("TIPO_RECEPCAO").AsString());
    // 1.
    StatusQuery = t.State();
    // 2.
    if (tipo == TipoRecepcao::Devolucao) CopiaDevolucaoFisica();
    // 3.
    if (t.FieldByName("DATA_RECEPCAO").IsNull())
        Recusa(QString::fromUtf8("O campo Data Recepção é obrigatório. Por favor, verifique!"), false, "DBEdt_DataRecepcao");
    // 4. An entity code 0 is as missing as an empty one: it would save a reception without an entity that
    // no list could show again.
    if (t.FieldByName("CODIGO_ENTIDADE").IsNull() || Numero(t.FieldByName("CODIGO_ENTIDADE")) == 0)
        Recusa(QString::fromUtf8("O campo entidade é obrigatório. Por favor, verifique!"), false, "DBEdt_Entidade");
    // 5.
    if (tipo != TipoRecepcao::Devolucao && parametro("PERMIT_LIBERAR_OR_SEM_CHAVE_NF") == 0) {
        if (Vazio(t.FieldByName("NUMERO_NOTA_ENTRADA")))
            Recusa(QString::fromUtf8("É necessário informar o número da Chave de Acesso NFe. Por favor, verifique!"), false,
                   "DBEdt_ChaveAcessoNFe", nullptr, true);
        // Reached only with a document number filled in, since the refusal above throws.
        ValidarNotaEntrada();
    }
    // 6.
    if (parametro("OBRIGATORIO_ORDEM_COMPRA") == 1 && tipo.substr(0, 1) != "D" && tipo.substr(0, 1) != "N" &&
        t.FieldByName("ANO_ORDEM_COMPRA").IsNull() && t.FieldByName("NUMERO_ORDEM_COMPRA").IsNull())
        Recusa(QString::fromUtf8("A ordem de compra é campo obrigatório. Por favor, verifique!"), false, "DBEdt_OrdemCompra");
    // 7.
    if (tipo != TipoRecepcao::SemAlmoxarifado && t.FieldByName("CODIGO_ALMOXARIFADO").IsNull())
        Recusa(QString::fromUtf8("O campo Almoxarifado é obrigatório. Por favor, verifique!"), false, "DBEdt_AlmoxarifadoPadrao",
               "TbS_ItensReceber");
    // 8.
    if (tipo == TipoRecepcao::CancelamentoNFe) ValidarOrdemProducao();
    // 9.
    if (parametro("OBRIG_INF_TRANSP_RECEPCAO") == 1 && tipo != TipoRecepcao::SemTransporte && tipo != TipoRecepcao::CancelamentoNFe) {
        // Written as "not above 0" so that null, 0 and negative numbers are all refused.
        if (!(Numero(t.FieldByName("SEQUENCIAL_TRANSPORTADORA")) > 0))
            Recusa(QString::fromUtf8("ATENÇÃO. É Obrigatório informar a Transportadora. Por favor, verifique!"), true,
                   "DBEdt_Transportadora", "TbSOutrasInformacoes", true);
        // A number alone is not enough: when the lookup gives no name, the carrier does not exist
        // or has none, and the row is refused.
        if (dbutil::BuscaCampo("VORNU_VEN.Transportadora", "Razao_Social", "SEQUENCIAL_TRANSPORTADORA", "",
                               t.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value())
                .IsEmptyOrNull())
            Recusa(QString::fromUtf8("ATENÇÃO! Transportadora inválida. Por favor, verifique!"), true, "DBEdt_Transportadora",
                   "TbSOutrasInformacoes", true);
    }
    // 10.
    if (parametro("SOLICITA_PLACA_RECEPCAO") == 1 && tipo != TipoRecepcao::SemTransporte && tipo != TipoRecepcao::CancelamentoNFe &&
        Vazio(t.FieldByName("PLACA_VEICULO")))
        Recusa(QString::fromUtf8("É necessário informar a Placa Veículo. Por favor, verifique!"), false, nullptr,
               "TbSOutrasInformacoes");
    // 11.
    {
        // The row holds the entity's code, while EntidadeAtiva takes its id, so the code is
        // translated first; a code that is not found is passed on as id 0.
        const Variant id = dbutil::BuscaCampo("VORNU_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", "",
                                              t.FieldByName("CODIGO_ENTIDADE").Value());
        if (dbutil::EntidadeAtiva(id.IsEmptyOrNull() ? 0 : id.ToDouble()) == 0)
            Recusa(QString::fromUtf8("Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "),
                   false, "DBEdt_Entidade");
    }
    // 12.
    if (Numero(t.FieldByName("SEQUENCIAL_TRANSPORTADORA")) != 0) {
        // This also runs when the carrier is optional: one that was filled in must be active,
        // whatever OBRIG_INF_TRANSP_RECEPCAO says.
        const Variant id = dbutil::BuscaCampo("VORNU_VEN.TRANSPORTADORA", "ID_ENTIDADE", "SEQUENCIAL_TRANSPORTADORA", "",
                                              t.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
        if (dbutil::EntidadeAtiva(id.IsEmptyOrNull() ? 0 : id.ToDouble()) == 0)
            Recusa(QString::fromUtf8(
                       "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "),
                   false);
    }
    // 13. Once per edit, and only when what the consistency is searched by changed.
    if (tipo == TipoRecepcao::Entrada && Numero(t.FieldByName("CODIGO_ENTIDADE")) > 0 &&
        Numero(t.FieldByName("NUMERO_NOTA_ENTRADA")) > 0) {
        // A new row has no earlier values to compare with, so it counts as changed.
        bool mudou = t.State() == db::dsInsert;
        // Comparing as text lets null and differently typed values be compared alike. If the
        // series alone goes from "1" to "2", the search runs again; if another field such as the
        // licence plate changes, it does not.
        for (const char* campo : {"CODIGO_ENTIDADE", "NUMERO_NOTA_ENTRADA", "SERIE", "TIPO_RECEPCAO"})
            mudou = mudou || t.FieldByName(campo).Value().ToString() != t.FieldByName(campo).OldValue().ToString();
        if (mudou) ValidarConsistenciaEntrada();
    }
    // 14.
    if (Numero(t.FieldByName("UTILIZA_RASTREABILIDADE_ABATE")) == 1) {
        if (t.FieldByName("SIF").IsNull())
            Recusa(QString::fromUtf8("Atenção: É necessário que seja informado no cadastro do fornecedor o órgão sanitário e "
                                     "seu respectivo número (Ex. SIF)!"),
                   false, nullptr, "TbSRastreabilidade");
        // The destination is asked for with type "A" only; for type "P" the step below clears it
        // when the editor is open.
        if (t.FieldByName("ID_DESTINO_ABATE").IsNull() && t.FieldByName("TIPO_RASTREABILIDADE").AsString() == "A")
            Recusa(QString::fromUtf8("O campo Habilitação é obrigatório. Por favor, verifique!"), false, nullptr,
                   "TbSRastreabilidade");
    }
    // 15.
    if (Editor && t.FieldByName("TIPO_RASTREABILIDADE").AsString() == "P") {
        t.FieldByName("ID_DESTINO_ABATE").Clear();
        t.FieldByName("PROCEDENCIA").Clear();
        // This overrides the 1 that MainTableAfterInsert gives a new row, whose default type is
        // also "P".
        t.FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA").SetAsInteger(0);
    }
    // 16.
    if (tipo == TipoRecepcao::NormativaBRC) {
        // A closed or empty parameter query counts as the normative being off, so the row is
        // refused and not let through unchecked.
        const bool normativa = Q_ParametroMateriais->Active() && !Q_ParametroMateriais->Eof() &&
                               Numero(Q_ParametroMateriais->FieldByName("UTILIZA_NORMATIVA_BRC")) != 0;
        if (!normativa)
            Recusa(QString::fromUtf8("Atenção! É necessário informar o campo nos Parâmetros Materiais / Normativa BRC campo Utiliza "
                                     "Normativa BRC!"),
                   false);
        // The entry form is forced to manual, replacing the reader default of a new row or
        // whatever was chosen.
        t.FieldByName("FORMA_ENTRADA").SetAsString(std::string(FormaEntrada::Manual));
        db::TQuery h({}, "Data_Base");
        h.SQL.Add(SqlHomologacaoBRC());
        h.ParamByName("CODIGO_ENTIDADE").SetValue(t.FieldByName("CODIGO_ENTIDADE").Value());
        // The approval is looked up for today and not for the reception's date, so a row dated
        // earlier is still judged by the present state.
        h.ParamByName("data").SetAsDate(Clock::Today());
        h.Open();
        if (h.Eof()) Recusa(QString::fromUtf8("Fornecedor não Homologado nas Normativas BRC!"), true);
        // The order number is required here even when OBRIGATORIO_ORDEM_COMPRA is off, and a year
        // alone, which satisfies check 6, is not enough.
        if (Vazio(t.FieldByName("NUMERO_ORDEM_COMPRA")))
            Recusa(QString::fromUtf8("É Necessário informar a Ordem de Compra!"), true);
    }
    // 17.
    if (Numero(t.FieldByName("PALETIZAR")) == 0) {
        // With palletizing off both fields are emptied, so the model check below finds no type and
        // passes.
        t.FieldByName("TIPO_PALLET").Clear();
        t.FieldByName("ID_MODELO_PALLET").Clear();
    } else if (t.FieldByName("TIPO_PALLET").AsString() == TipoPallet::LeituraEtiqueta) {
        // A pallet read by label keeps its type but carries no model, so one left over from an
        // earlier choice is removed.
        t.FieldByName("ID_MODELO_PALLET").Clear();
    }
    // This comes after the clearing above, so the model is demanded just for the type that uses
    // it.
    if (t.FieldByName("TIPO_PALLET").AsString() == TipoPallet::Modelo && t.FieldByName("ID_MODELO_PALLET").IsNull())
        Recusa(QString::fromUtf8("É necessário informar o Modelo do Pallet!"), false);
    // 18.
    if (auto* editor = qobject_cast<TF_OrdemRecebimentoDetalhe*>(Editor.data())) editor->VerificaPaletizacaoObrigatoria();
}

} // namespace vornu::receiving
