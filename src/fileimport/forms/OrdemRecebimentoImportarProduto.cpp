/*
 * Lists the product imports and applies the rules for creating, cancelling, deleting and colouring
 * them. FormCreate builds the one editor to which new, change and delete requests are passed, all
 * of them working on the rows of MainTable. DadosImportacao is the shared state: a search reads
 * its company and import id, and an insert copies its supplier, layout and origin into the new row
 * and writes the new id back. It must therefore be filled before either. The adapter class at the
 * end offers the same handlers to the reception through an interface.
 */
#include "fileimport/forms/OrdemRecebimentoImportarProduto.h"

#include "dbutil/DbHelpers.h"
#include "fileimport/forms/OrdemRecebimentoImportarProdutoDetalhe.h"
#include "fileimport/importacao/EstadoImportacao.h"
#include "fileimport/importacao/SqlImportacaoProduto.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vornu::fileimport::forms {

using namespace vornu::ui;
using namespace vornu::fileimport::importacao;

namespace {

// The delete removes the import's items and files with it, in the base delete's one transaction.
const char* const kExcluiImportacao = R"sql(BEGIN
  DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM
   WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO IN (SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO
                                             FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO
                                            WHERE ID_IMPORTACAO_PRODUTO = :OLD_ID_IMPORTACAO_PRODUTO);
  DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = :OLD_ID_IMPORTACAO_PRODUTO;
  DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = :OLD_ID_IMPORTACAO_PRODUTO;
END;)sql";

QColor Cor(const Rgb& c) { return QColor(c.r, c.g, c.b); }

} // namespace

// The event hooks are attached last, once the query, the filter panel and the grid they work on
// exist. B_NovoClick and B_FiltroClick do their work without calling into the base form.
TF_OrdemRecebimentoImportarProduto::TF_OrdemRecebimentoImportarProduto(QObject* AOwner) : TF_EntryGrid5(AOwner)
{
    setObjectName(QStringLiteral("F_OrdemRecebimentoImportarProduto"));
    SetClassName(this, "TF_OrdemRecebimentoImportarProduto");
    SetCaption(QString::fromUtf8("Importação de Produtos"));
    resize(1000, 560);

    MainTable->SQL.Add(SqlListaImportacoes());
    UPD_MainTable->InsertSQL.SetText(SqlInsereImportacao());
    UPD_MainTable->ModifySQL.SetText(SqlAlteraImportacao());
    // The block removes items, then files, then the import itself. Items are found only through
    // their file rows, so deleting the files first would leave the subselect nothing to match.
    UPD_MainTable->DeleteSQL.SetText(kExcluiImportacao);

    Q_Empresa = std::make_unique<db::TQuery>("Q_Empresa", "Data_Base");
    // Code 0 is a made-up row meaning all companies. ORDER BY 1 sorts by code, which puts it ahead
    // of the positive ones, and the second half keeps just the companies for which the permission
    // function returns 1.
    Q_Empresa->SQL.Add("SELECT 0 CODIGO_EMPRESA, '< Todas >' RAZAO_SOCIAL FROM DUAL UNION ALL "
                       "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VORNU_FIS.EMPRESA "
                       "WHERE VORNU.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 1");
    DS_Empresa = MakeObject<TDataSource>(QStringLiteral("DS_Empresa"));
    DS_Empresa->SetDataSet(Q_Empresa.get());

    pnlFiltro = Make<TPanel>(this, QStringLiteral("pnlFiltro"));
    auto* linha = pnlFiltro->Row();
    linha->addWidget(new QLabel(QStringLiteral("Empresa"), pnlFiltro));
    cbEmpresa = Make<TDBLookupComboBox>(pnlFiltro, QStringLiteral("cbEmpresa"));
    cbEmpresa->KeyField = QStringLiteral("CODIGO_EMPRESA");
    cbEmpresa->ListField = QStringLiteral("RAZAO_SOCIAL");
    cbEmpresa->SetListSource(DS_Empresa);
    cbEmpresa->setMinimumWidth(260);
    linha->addWidget(cbEmpresa);
    cbPendentes = Make<TCheckBox>(pnlFiltro, QStringLiteral("cbPendentes"), QStringLiteral("Pendentes"));
    cbImportado = Make<TCheckBox>(pnlFiltro, QStringLiteral("cbImportado"), QStringLiteral("Importado"));
    cbDivergente = Make<TCheckBox>(pnlFiltro, QStringLiteral("cbDivergente"), QStringLiteral("Divergente"));
    cbCancelados = Make<TCheckBox>(pnlFiltro, QStringLiteral("cbCancelados"), QStringLiteral("Cancelados"));
    cbPendentes->SetChecked(true);
    cbDivergente->SetChecked(true);
    for (TCheckBox* c : {cbPendentes, cbImportado, cbDivergente, cbCancelados}) linha->addWidget(c);
    cbCampo = Make<TComboBox>(pnlFiltro, QStringLiteral("cbCampo"));
    cbOperador = Make<TComboBox>(pnlFiltro, QStringLiteral("cbOperador"));
    cbOperador->SetItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), "=", "<",
                          "<=", ">", ">=", "<>"});
    edtPesquisa = Make<TEdit>(pnlFiltro, QStringLiteral("edtPesquisa"));
    linha->addWidget(cbCampo);
    linha->addWidget(cbOperador);
    linha->addWidget(edtPesquisa, 1);
    Corpo->addWidget(pnlFiltro);

    cxGridPrincipal = Make<TGrid>(this, QStringLiteral("cxGridPrincipal"));
    cxGridPrincipalDBTableView = Make<TGridTableView>(cxGridPrincipal, QStringLiteral("cxGridPrincipalDBTableView"));
    cxGridPrincipal->SetView(cxGridPrincipalDBTableView);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"ID_IMPORTACAO_PRODUTO", "Código", 60},      {"NUMERO_DOCUMENTO", "Documento", 80},
                   {"SERIE", "Série", 45},                        {"CODIGO_EMPRESA", "Empresa", 60},
                   {"RAZAO_SOCIAL_EMPRESA", "Descrição", 200},    {"CODIGO_FORNECEDOR", "Fornecedor", 70},
                   {"RAZAO_SOCIAL_FORNECEDOR", "Descrição", 200}, {"DATA_CRIACAO", "Data Criação", 120},
                   {"USUARIO_CRIACAO", "Usuário Criação", 100},   {"DATA_IMPORTACAO", "Data Importação", 120},
                   {"USUARIO_PROCESSAMENTO", "Usuário Processamento", 120}, {"STATUS", "STATUS", 40}};
    for (const auto& c : colunas)
        cxGridPrincipalDBTableView->CreateColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // STATUS is hidden from the user, but the row colours depend on it: the draw handler reads it
    // by field name from the grid's model.
    cxGridPrincipalDBTableView->ColumnByFieldName(QStringLiteral("STATUS"))->SetVisible(false);
    cxGridPrincipalDBTableView->SetReadOnly(true);
    cxGridPrincipalDBTableView->SetRowSelect(true);
    cxGridPrincipalDBTableView->SetDataSource(DS_MainTable);
    Corpo->addWidget(cxGridPrincipal, 1);

    // The filter button serves as the cancel button on this form, so B_FiltroClick cancels an
    // import and does not filter.
    B_Filtro->SetCaption(QStringLiteral("&Cancelar"));
    B_Filtro->SetHint(QStringLiteral("Cancelar o Registro Selecionado"));
    B_Print->setVisible(false);
    Imprime1->SetVisible(false);

    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnDestroy = [this](QObject* s) { FormDestroy(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Filtro->OnClick = [this](QObject* s) { B_FiltroClick(s); };
    cxGridPrincipalDBTableView->OnDblClick = [this](QObject* s) { cxGridPrincipalDBTableViewCellDblClick(s); };
    cxGridPrincipalDBTableView->OnCustomDrawCell = [this](TGridTableView& v, int r, TGridColumn& c, TCellStyle& st) {
        cxGridPrincipalDBTableViewCustomDrawCell(v, r, c, st);
    };
    MainTable->AfterInsert = [this](db::TDataSet& d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](db::TDataSet& d) { MainTableBeforePost(d); };
    MainTable->BeforeDelete = [this](db::TDataSet& d) { MainTableBeforeDelete(d); };
}

// The three hooks capture this form, while MainTable belongs to the base and outlives this
// destructor's body. Emptying them keeps a late dataset event from calling into a form that is
// already partly destroyed.
TF_OrdemRecebimentoImportarProduto::~TF_OrdemRecebimentoImportarProduto()
{
    MainTable->AfterInsert = nullptr;
    MainTable->BeforePost = nullptr;
    MainTable->BeforeDelete = nullptr;
}

void TF_OrdemRecebimentoImportarProduto::FormCreate(QObject* Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    F_OrdemRecebimentoImportarProdutoDetalhe = NewForm<TF_OrdemRecebimentoImportarProdutoDetalhe>(this);
    // The reception's link to its import is written in the same transaction as the import row.
    auto& editor = *F_OrdemRecebimentoImportarProdutoDetalhe;
    // The hook already on the editor is copied into padrao and runs first, so it is extended and
    // not replaced. The link is skipped for a delete and when no callback is set. DadosImportacao
    // is read at commit time, so a callback assigned after this point still counts.
    editor.OnCommit = [this, padrao = editor.OnCommit](bool Exclusao) {
        if (padrao) padrao(Exclusao);
        if (!Exclusao && DadosImportacao.vinculaRecepcao) DadosImportacao.vinculaRecepcao();
    };
}

void TF_OrdemRecebimentoImportarProduto::FormShow(QObject* Sender)
{
    TF_EntryGrid5::FormShow(Sender);
    SetWindowState(TWindowState::wsMaximized);
    QStringList campos;
    // Only visible columns are offered for searching, which leaves STATUS out. With the columns as
    // built, index 1 is "Documento"; the fallback to 0 covers a list with fewer than two captions.
    for (int i = 0; i < cxGridPrincipalDBTableView->ColumnCount(); ++i)
        if (cxGridPrincipalDBTableView->Columns(i)->Visible()) campos << cxGridPrincipalDBTableView->Columns(i)->Caption();
    cbCampo->SetItems(campos);
    cbCampo->SetItemIndex(campos.size() > 1 ? 1 : 0);
    cbOperador->SetItemIndex(0);
    Q_Empresa->Close();
    Q_Empresa->Open();
    cbEmpresa->SetKeyValue(dbutil::EmpresaAtual());
}

void TF_OrdemRecebimentoImportarProduto::FormDestroy(QObject* Sender)
{
    TF_EntryGrid5::FormDestroy(Sender);
    if (F_OrdemRecebimentoImportarProdutoDetalhe) {
        F_OrdemRecebimentoImportarProdutoDetalhe->Free();
        F_OrdemRecebimentoImportarProdutoDetalhe = nullptr;
    }
}

// The import criterion is a switchable block in the SQL text, and the text survives from one
// search to the next. It is therefore switched off first and on again only for a non-zero import
// id. With id 4455 the search is narrowed to that import; with id 0 it covers the company, and
// ID_IMPORTACAO_PRODUTO is not bound. Parameters are set while the query is closed, then it is
// reopened.
void TF_OrdemRecebimentoImportarProduto::B_LocalizaClick(QObject* Sender)
{
    TF_EntryGrid5::B_LocalizaClick(Sender);
    dbutil::AtivaBlocosSQL(*MainTable, {"CRITERIO-IMPORTADO"}, false);
    MainTable->Close();
    MainTable->ParamByName("CODIGO_EMPRESA").SetAsFloat(DadosImportacao.empresa);
    if (DadosImportacao.id_importacao_produto != 0) {
        dbutil::AtivaBlocosSQL(*MainTable, {"CRITERIO-IMPORTADO"}, true);
        MainTable->ParamByName("ID_IMPORTACAO_PRODUTO").SetAsFloat(DadosImportacao.id_importacao_produto);
    }
    for (const char* p : {"PENDENTES", "IMPORTADOS", "DIVERGENTES", "CANCELADOS"}) MainTable->ParamByName(p).SetAsInteger(1);
    MainTable->Open();
}

void TF_OrdemRecebimentoImportarProduto::B_NovoClick(QObject*)
{
    F_OrdemRecebimentoImportarProdutoDetalhe->NovoRegistro(*MainTable);
}

void TF_OrdemRecebimentoImportarProduto::B_AlteraClick(QObject* Sender)
{
    TF_EntryGrid5::B_AlteraClick(Sender);
    F_OrdemRecebimentoImportarProdutoDetalhe->AlteraRegistro(*MainTable);
}

void TF_OrdemRecebimentoImportarProduto::cxGridPrincipalDBTableViewCellDblClick(QObject* Sender)
{
    B_AlteraClick(Sender);
}

// The status rule is not tested here: MainTableBeforeDelete holds it, so it applies to any delete
// on MainTable, however it was started.
void TF_OrdemRecebimentoImportarProduto::B_ExcluiClick(QObject* Sender)
{
    TF_EntryGrid5::B_ExcluiClick(Sender);
    F_OrdemRecebimentoImportarProdutoDetalhe->ExcluiRegistro(*MainTable, true, 0);
}

void TF_OrdemRecebimentoImportarProduto::B_FiltroClick(QObject*)
{
    if (!B_Filtro->Enabled()) return;
    if (!Confirm(QStringLiteral("Deseja cancelar o registro selecionado?"))) return;
    const std::string status = MainTable->FieldByName("STATUS").AsString();
    if (status != "D" && status != "P") {
        ShowWarning(QString::fromUtf8("ATENÇÃO! O Cancelamento poderá ser feita somente para registros \"Pendentes\" e "
                                      "\"Divergentes\". Por favor verifique."));
        return;
    }
    // The status, the cleared packing list and its deleted row go together or not at all.
    db::TDatabase* banco = MainTable->Database();
    if (!banco) throw GeneralError("database 'Data_Base' not found");
    // A transaction is started, committed or rolled back here only if none was open. Inside a
    // caller's transaction the changes simply join it, and the caller decides their fate.
    const bool propria = !banco->InTransaction();
    if (propria) banco->StartTransaction();
    try {
        MainTable->Edit();
        MainTable->FieldByName("STATUS").SetAsString("C");
        // The packing list number has to be kept before the field is cleared, since the delete
        // below needs it. The import row drops its reference first, and only then is the packing
        // list removed. An import without one skips the delete.
        const Variant romaneio = MainTable->FieldByName("SEQUENCIAL_ROMANEIO").Value();
        MainTable->FieldByName("SEQUENCIAL_ROMANEIO").Clear();
        MainTable->Post();
        MainTable->ApplyUpdates();
        if (!romaneio.IsEmptyOrNull()) {
            db::TQuery q("Q_ExcluiRomaneio");
            q.SQL.Add(SqlExcluiRomaneio());
            q.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
            q.ExecSQL();
        }
        if (propria) banco->Commit();
        // The cached change is given up only after the database commit. Were it dropped earlier, a
        // failing commit would leave nothing for CancelUpdates to restore.
        MainTable->CommitUpdates();
    } catch (...) {
        // The second test matters when the transaction has already ended, for instance if
        // CommitUpdates throws after the commit. The cached edit is discarded in either case, so
        // the grid does not keep a cancelled status that was not stored, and the error goes on to
        // the caller.
        if (propria && banco->InTransaction()) banco->Rollback();
        MainTable->CancelUpdates();
        throw;
    }
    B_LocalizaClick(nullptr);
}

// Fills a new row from the hand-over and the server's clock and user. The id is drawn from the
// sequence now, not at post time, so it can go back into DadosImportacao, where the next search
// and the commit callback find it. Status "P" and the editor's control state 'P' must stay in
// step.
void TF_OrdemRecebimentoImportarProduto::MainTableAfterInsert(db::TDataSet& DataSet)
{
    const double id = dbutil::ProximoSequencial("VORNU_VEN.SQ_IMPORTACAO_PRODUTO");
    DataSet.FieldByName("ID_IMPORTACAO_PRODUTO").SetAsFloat(id);
    DataSet.FieldByName("CODIGO_EMPRESA").SetAsFloat(DadosImportacao.empresa);
    DataSet.FieldByName("DATA_CRIACAO").SetAsDateTime(dbutil::DataHoraServidor());
    DataSet.FieldByName("USUARIO_CRIACAO").SetAsString(dbutil::UsuarioBanco());
    DataSet.FieldByName("STATUS").SetAsString("P");
    DataSet.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(DadosImportacao.fornecedor);
    DataSet.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsFloat(DadosImportacao.id_layout_arquivo_exp_rec);
    DataSet.FieldByName("ORIGEM").SetAsString(DadosImportacao.origem);
    DadosImportacao.id_importacao_produto = id;
    if (F_OrdemRecebimentoImportarProdutoDetalhe) F_OrdemRecebimentoImportarProdutoDetalhe->habilitaControles('P');
}

// Runs at every post of MainTable, the one made by a cancel included, so the row takes the
// hand-over's layout id each time. Origin "R" leaves LAYOUT null; any other origin, an empty one
// too, stores "206".
void TF_OrdemRecebimentoImportarProduto::MainTableBeforePost(db::TDataSet& DataSet)
{
    DataSet.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsFloat(DadosImportacao.id_layout_arquivo_exp_rec);
    if (DataSet.FieldByName("ORIGEM").AsString() != "R") DataSet.FieldByName("LAYOUT").SetAsString("206");
    else DataSet.FieldByName("LAYOUT").Clear();
}

// Accepts the same two statuses as the cancel, "D" and "P". Abort leaves by exception after the
// warning, which stops the delete before the row is touched; a plain return would let it continue.
void TF_OrdemRecebimentoImportarProduto::MainTableBeforeDelete(db::TDataSet& DataSet)
{
    const std::string status = DataSet.FieldByName("STATUS").AsString();
    if (status != "D" && status != "P") {
        ShowWarning(QString::fromUtf8("ATENÇÃO! A Exclusão poderá ser feita somente para registros \"Pendentes\" e "
                                      "\"Divergentes\". Por favor verifique."));
        Abort();
    }
}

// The colour depends on the row's status and on whether it is selected, not on the column, so a
// whole row looks alike. A colour that is not set leaves the grid's own style in place.
void TF_OrdemRecebimentoImportarProduto::cxGridPrincipalDBTableViewCustomDrawCell(TGridTableView& Sender, int Row,
                                                                                 TGridColumn&, TCellStyle& Style)
{
    const CoresLinha cores = CorLinhaImportacao(Sender.Model().Value(Row, QStringLiteral("STATUS")).ToString(), Style.Selected);
    if (cores.texto) Style.Text = Cor(*cores.texto);
    if (cores.fundo) Style.Background = Cor(*cores.fundo);
}

namespace {

// Drives a form of its own through the reception's interface. The pointer turns null if the form
// is destroyed elsewhere, which the destructor checks; the other methods need the form alive, and
// the header calls also need the editor made by FormCreate.
class ListaDoFormulario : public receiving::ListaImportacao {
public:
    ListaDoFormulario() : f_(NewForm<TF_OrdemRecebimentoImportarProduto>(nullptr)) {}
    ~ListaDoFormulario() override
    {
        if (f_) f_->Free();
    }
    // Returned by reference, so the caller fills the very record that the search and the insert
    // read.
    receiving::TDadosImportacao& DadosImportacao() override { return f_->DadosImportacao; }
    receiving::TDadosArquivoHeader& DadosArquivoHeader() override
    {
        return f_->F_OrdemRecebimentoImportarProdutoDetalhe->DadosArquivoHeader;
    }
    void montaCabecalhoArquivo() override { f_->F_OrdemRecebimentoImportarProdutoDetalhe->montaCabecalhoArquivo(); }
    void B_LocalizaClick() override { f_->B_LocalizaClick(nullptr); }
    void Novo1Click() override { f_->B_NovoClick(nullptr); }
    // Run B_LocalizaClick first: the test looks at the rows MainTable holds now and does no search
    // itself.
    void Altera1Click() override
    {
        // An import the search cannot find would open the editor on an empty list, where the edit starts
        // a new import that the reception never names.
        if (f_->MainTable->IsEmpty()) {
            ShowWarning(QString::fromUtf8("ATENÇÃO! A importação ") +
                        QString::fromStdString(FormatNumero(f_->DadosImportacao.id_importacao_produto)) +
                        QString::fromUtf8(" não foi localizada. Por favor verifique."));
            Abort();
        }
        f_->B_AlteraClick(nullptr);
    }

private:
    // Going through an integer drops the decimals: 4455.0 gives "4455", where std::to_string on
    // the double would give "4455.000000".
    static std::string FormatNumero(double v)
    {
        std::string s = std::to_string(static_cast<long long>(v));
        return s;
    }
    QPointer<TF_OrdemRecebimentoImportarProduto> f_;
};

} // namespace

std::unique_ptr<receiving::ListaImportacao> CriaListaImportacao()
{
    return std::make_unique<ListaDoFormulario>();
}

} // namespace vornu::fileimport::forms
