/*
 * Shows and edits one import: its header texts, the file path box, the grid of imported items and
 * a toolbar whose buttons follow the import's status. The current row of MainTable supplies the id
 * and the status, so it must be positioned before the form is shown. FormShow then loads the
 * items, sets the controls and orders the toolbar. The header is separate: fill
 * DadosArquivoHeader, then call montaCabecalhoArquivo. The caption of B_Importar doubles as state,
 * since habilitaControles writes it and FormClose reads it to choose which creation stamp to
 * store.
 */
#include "fileimport/forms/OrdemRecebimentoImportarProdutoDetalhe.h"

#include "dbutil/DbHelpers.h"
#include "fileimport/importacao/SqlImportacaoProduto.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>

#include <charconv>

namespace vornu::fileimport::forms {

using namespace vornu::ui;
using namespace vornu::fileimport::importacao;

namespace {

// The shortest decimal text of a number ("4455", "2", "1.5").
std::string TextoNumero(double v)
{
    char buf[64];
    // Without a format or precision, to_chars writes the fewest characters that read back as the
    // same double. Those always fit in 64, and no terminator is added, so the string must end at
    // r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Fetches one header text. The statement passed in must take a CODIGO parameter and return a TEXTO
// column; only the first row is used, and a code with no row gives " - " instead of an empty
// label.
std::string TextoCabecalho(const std::string& sql, double codigo)
{
    db::TQuery q("Q_Cabecalho");
    q.SQL.Add(sql);
    q.ParamByName("CODIGO").SetAsFloat(codigo);
    q.Open();
    if (q.IsEmpty()) return " - ";
    return q.FieldByName("TEXTO").AsString();
}

} // namespace

TF_OrdemRecebimentoImportarProdutoDetalhe::TF_OrdemRecebimentoImportarProdutoDetalhe(QObject* AOwner)
    : TF_DetailGrid5(AOwner)
{
    setObjectName(QStringLiteral("F_OrdemRecebimentoImportarProdutoDetalhe"));
    SetClassName(this, "TF_OrdemRecebimentoImportarProdutoDetalhe");
    SetCaption(QString::fromUtf8("Detalhe Importação de Produtos"));
    resize(1100, 620);

    Q_ItensImportados = std::make_unique<db::TQuery>("Q_ItensImportados", "Data_Base");
    Q_ItensImportados->SQL.Add(SqlItensImportados());
    DS_ItensImportados = MakeObject<TDataSource>(QStringLiteral("DS_ItensImportados"));
    DS_ItensImportados->SetDataSet(Q_ItensImportados.get());
    Q_Transacao = std::make_unique<db::TQuery>("Q_Transacao", "Data_Base");
    Q_Transacao->SQL.Add("select 1 from dual");

    B_Layout = CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_Layout"), QStringLiteral("&Layout"),
                              QString::fromUtf8("Imprime Modelo Padrão de Layout Arquivo Utilizado no Fornecedor"));
    B_Inconsistencia = CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_Inconsistencia"),
                                      QString::fromUtf8("Inconsistências"), QString::fromUtf8("Relatório de Inconsistências"));
    // The caption must come from this constant, because FormClose compares the button's text with
    // it.
    B_Importar = CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_Importar"), QString::fromUtf8(kCaptionImportar),
                                QStringLiteral("Importar produtos para a Ordem de Recebimento"));
    btnImprimir = CriaBotaoBarra(*this, ToolBar1, QStringLiteral("btnImprimir"), QStringLiteral("I&mprimir"),
                                 QStringLiteral("Imprimir"));
    B_Novo->SetEnabled(false);
    Novo1->SetEnabled(false);
    sepGrava = nullptr;
    // Looks for a vertical line placed directly on the toolbar; if there are several, the last one
    // found wins. This has to come before the other separators are created, or one of them would
    // be taken for sepGrava. If none is found, one is made below.
    for (QFrame* f : ToolBar1->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
        if (f->frameShape() == QFrame::VLine) sepGrava = f;
    auto separador = [this](const char* nome) {
        auto* f = new QFrame(ToolBar1);
        f->setObjectName(QString::fromUtf8(nome));
        f->setFrameShape(QFrame::VLine);
        f->setFrameShadow(QFrame::Sunken);
        ToolBar1->AddControl(f);
        return f;
    };
    if (!sepGrava) sepGrava = separador("sepGrava");
    sepGrava->setObjectName(QStringLiteral("sepGrava"));
    sepNovo = separador("sepNovo");
    sepSair = separador("sepSair");

    pnlCabecalho = Make<TPanel>(this, QStringLiteral("pnlCabecalho"));
    auto* linha = pnlCabecalho->Row();
    // Adds a fixed title and an empty label beside it, and returns that label so
    // montaCabecalhoArquivo can fill it later.
    auto rotulo = [&](const char* titulo, const char* nome) {
        linha->addWidget(new QLabel(QString::fromUtf8(titulo), pnlCabecalho));
        auto* l = Make<TLabel>(pnlCabecalho, QString::fromUtf8(nome));
        linha->addWidget(l);
        return l;
    };
    lblEmpresa = rotulo("Empresa:", "lblEmpresa");
    lblLayout = rotulo("Layout:", "lblLayout");
    lblFornecedor = rotulo("Fornecedor:", "lblFornecedor");
    lblDocumento = rotulo("Documento:", "lblDocumento");
    lblSerie = rotulo("Série:", "lblSerie");
    linha->addStretch(1);
    Corpo->addWidget(pnlCabecalho);

    auto* pnlArquivo = Make<TPanel>(this, QStringLiteral("pnlArquivo"));
    auto* linhaArquivo = pnlArquivo->Row();
    linhaArquivo->addWidget(new QLabel(QStringLiteral("Arquivo:"), pnlArquivo));
    edtCaminhoArquivo = Make<TEdit>(pnlArquivo, QStringLiteral("edtCaminhoArquivo"));
    linhaArquivo->addWidget(edtCaminhoArquivo, 1);
    btnAdicionaArquivo = Make<TSpeedButton>(pnlArquivo, QStringLiteral("btnAdicionaArquivo"), QStringLiteral("+"));
    btnAdicionaArquivo->SetHint(QStringLiteral("Adiciona Arquivo"));
    btnRemoveArquivo = Make<TSpeedButton>(pnlArquivo, QStringLiteral("btnRemoveArquivo"), QStringLiteral("-"));
    btnRemoveArquivo->SetHint(QStringLiteral("Remove Arquivo"));
    linhaArquivo->addWidget(btnAdicionaArquivo);
    linhaArquivo->addWidget(btnRemoveArquivo);
    Corpo->addWidget(pnlArquivo);

    cxGridItens = Make<TGrid>(this, QStringLiteral("cxGridItens"));
    cxGridItensDBTableView = Make<TGridTableView>(cxGridItens, QStringLiteral("cxGridItensDBTableView"));
    cxGridItens->SetView(cxGridItensDBTableView);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
        bool soma;
    } colunas[] = {{"NUMERO_CAIXA", "Número Caixa", 160, false},
                   {"CODIGO_PRODUTO_ARQUIVO", "Código Produto Arquivo", 110, false},
                   {"CODIGO_PRODUTO", "Código Produto", 90, false},
                   {"DESCRICAO_PRODUTO", "Descrição", 200, false},
                   {"SEQUENCIA_PESAGEM", "Seq. Pesagem", 80, false},
                   {"DATA_PRODUCAO", "Data Produção", 85, false},
                   {"DATA_VALIDADE", "Data Validade", 85, false},
                   {"QUANTIDADE", "Quantidade", 80, true},
                   {"PESO_BRUTO", "Peso Bruto", 80, true},
                   {"PESO_LIQUIDO", "Peso Líquido", 80, true},
                   {"TARA_INTERNA", "Tara Interna", 75, false},
                   {"TARA_EXTERNA", "Tara Externa", 75, false},
                   {"TARA_TOTAL", "Tara Total", 75, false},
                   {"NUMERO_DOCUMENTO", "Documento", 80, false},
                   {"SERIE", "Série", 45, false},
                   {"NOME_ARQUIVO", "Arquivo", 160, false}};
    for (const auto& c : colunas) {
        TGridColumn* col = cxGridItensDBTableView->CreateColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura);
        // Quantity, gross weight and net weight get a footer total; the tare columns do not. Rows
        // of 10.5 and 2.25 add up to 12.75, shown with three decimals.
        if (c.soma) col->SetSummary(TSummaryKind::skSum, QStringLiteral(",#0.000"));
    }
    cxGridItensDBTableView->SetReadOnly(true);
    cxGridItensDBTableView->SetFooterVisible(true);
    cxGridItensDBTableView->SetDataSource(DS_ItensImportados);
    Corpo->addWidget(cxGridItens, 1);

    pnlProcessoImportacao = Make<TPanel>(this, QStringLiteral("pnlProcessoImportacao"));
    auto* linhaProcesso = pnlProcessoImportacao->Row();
    lblStatusImportacao = Make<TLabel>(pnlProcessoImportacao, QStringLiteral("lblStatusImportacao"));
    ProgressBar = Make<QProgressBar>(pnlProcessoImportacao, QStringLiteral("ProgressBar"));
    linhaProcesso->addWidget(lblStatusImportacao, 1);
    linhaProcesso->addWidget(ProgressBar, 1);
    // Hidden at the start, the progress panel takes no room in the layout until it is made
    // visible.
    pnlProcessoImportacao->setVisible(false);
    Corpo->addWidget(pnlProcessoImportacao);

    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    btnAdicionaArquivo->OnClick = [this](QObject* s) { btnAdicionaArquivoClick(s); };
    btnRemoveArquivo->OnClick = [this](QObject* s) { btnRemoveArquivoClick(s); };
    B_Inconsistencia->OnClick = [this](QObject* s) { B_InconsistenciaClick(s); };
    B_Layout->OnClick = [this](QObject* s) { B_LayoutClick(s); };
    btnImprimir->OnClick = [this](QObject* s) { btnImprimirClick(s); };
    B_Importar->OnClick = [this](QObject* s) { B_ImportarClick(s); };
    Q_ItensImportados->AfterOpen = [this](db::TDataSet& d) { Q_ItensImportadosAfterOpen(d); };
    SetActiveControl(edtCaminhoArquivo);
}

TF_OrdemRecebimentoImportarProdutoDetalhe::~TF_OrdemRecebimentoImportarProdutoDetalhe()
{
    // The query is destroyed together with the form's members, and the data source may live
    // longer. Detaching it first keeps the grid from reaching a freed query, and the hook is
    // emptied because it captures this form.
    DS_ItensImportados->SetDataSet(nullptr);
    Q_ItensImportados->AfterOpen = nullptr;
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::FormCreate(QObject* Sender)
{
    TF_DetailGrid5::FormCreate(Sender);
    SetWindowState(TWindowState::wsMaximized);
}

// Reads DadosArquivoHeader as it stands at the call, so later changes to it need another call.
// Company, supplier and layout are each looked up by code; document and series are printed from
// their numbers, 4455 as "4455".
void TF_OrdemRecebimentoImportarProdutoDetalhe::montaCabecalhoArquivo()
{
    lblEmpresa->SetCaption(QString::fromStdString(TextoCabecalho(SqlCabecalhoEmpresa(), DadosArquivoHeader.empresa)));
    lblFornecedor->SetCaption(QString::fromStdString(TextoCabecalho(SqlCabecalhoFornecedor(), DadosArquivoHeader.fornecedor)));
    lblLayout->SetCaption(
        QString::fromStdString(TextoCabecalho(SqlCabecalhoLayout(), DadosArquivoHeader.id_layout_arquivo_exp_rec)));
    lblDocumento->SetCaption(QString::fromStdString(TextoNumero(DadosArquivoHeader.documento)));
    lblSerie->SetCaption(QString::fromStdString(TextoNumero(DadosArquivoHeader.serie)));
}

// The path box is emptied for every status, even one that has no control state. Such a status then
// returns early and leaves the buttons, the caption and the colour as they were.
void TF_OrdemRecebimentoImportarProdutoDetalhe::habilitaControles(char status)
{
    edtCaminhoArquivo->SetText({});
    const std::optional<EstadoControles> e = ControlesPorStatus(status);
    if (!e) return;
    edtCaminhoArquivo->SetReadOnly(!e->caminhoEditavel);
    B_Grava->SetEnabled(e->grava);
    // The button and the menu item for saving must change together, or a disabled save could still
    // be started from the other one.
    Grava1->SetEnabled(e->grava);
    B_Importar->SetEnabled(e->importar);
    B_Importar->SetCaption(QString::fromStdString(e->captionImportar));
    B_Importar->SetHint(QString::fromStdString(e->hintImportar));
    btnAdicionaArquivo->SetEnabled(e->arquivos);
    btnRemoveArquivo->SetEnabled(e->arquivos);
    edtCaminhoArquivo->SetColor(e->corJanela ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
}

// Binds the id of MainTable's current row and reads the items afresh. The query is closed first so
// that the open really runs again with the new id, and opening it also fires the hook that sets
// the number formats.
void TF_OrdemRecebimentoImportarProdutoDetalhe::AbreItens()
{
    Q_ItensImportados->Close();
    Q_ItensImportados->ParamByName("ID_IMPORTACAO_PRODUTO").SetValue(MainTable->FieldByName("ID_IMPORTACAO_PRODUTO").Value());
    Q_ItensImportados->Open();
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::FormShow(QObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    B_Inconsistencia->SetEnabled(false);
    AbreItens();
    // The list form keeps a single editor for all imports, so entries gathered for the one shown
    // before have to be dropped here.
    Inconsistencias.clear();
    const std::string status = MainTable->FieldByName("STATUS").AsString();
    // An empty status is passed as a blank, so the function always receives a character.
    habilitaControles(status.empty() ? ' ' : status[0]);
    OrdenaBarra();
    lblStatusImportacao->SetCaption({});
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::OrdenaBarra()
{
    // From the left: separator, "&Novo", "&Grava", separator, "Inconsistências", "&Importar", divider,
    // "&Sair"; the layout and print buttons keep their place after them.
    QBoxLayout* barra = ToolBar1->Row();
    int posicao = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{sepNovo, B_Novo, B_Grava, sepGrava, B_Inconsistencia, B_Importar,
                                                     sepSair, B_Sair, B_Layout, btnImprimir}) {
        // The widgets are already in the layout, so each is taken out and put back at the next
        // position: sepNovo at 0, B_Novo at 1, up to btnImprimir at 9. Removing a widget from a
        // layout does not destroy it or change its parent. Running this at each show gives the
        // same order again.
        barra->removeWidget(w);
        barra->insertWidget(posicao++, w);
    }
}

// Applied after every open, since AbreItens closes and reopens the query. A weight of 1234.5 is
// shown with a thousands separator and three decimals.
void TF_OrdemRecebimentoImportarProdutoDetalhe::Q_ItensImportadosAfterOpen(db::TDataSet& DataSet)
{
    for (const char* c : {"QUANTIDADE", "PESO_BRUTO", "PESO_LIQUIDO", "TARA_INTERNA", "TARA_EXTERNA", "TARA_TOTAL"})
        DataSet.FieldByName(c).SetDisplayFormat("#,##0.000");
}

// The base handler goes first, so that AbreItens binds the id of the row it leaves current. 'P'
// matches the status the list gives a new import.
void TF_OrdemRecebimentoImportarProdutoDetalhe::B_NovoClick(QObject* Sender)
{
    TF_DetailGrid5::B_NovoClick(Sender);
    AbreItens();
    habilitaControles('P');
}

// Does nothing if the base refused the close or no table is attached. The caption on B_Importar
// tells the outcome: the undo caption means imported, the import caption means not imported, and
// any other text leaves the stored row alone.
void TF_OrdemRecebimentoImportarProdutoDetalhe::FormClose(QObject* Sender, TCloseAction& Action)
{
    TF_DetailGrid5::FormClose(Sender, Action);
    if (Action == TCloseAction::caNone || !MainTable) return;
    // The creation stamp records who left the import imported, and is emptied otherwise.
    const QString caption = B_Importar->Caption();
    const bool importado = caption == QString::fromUtf8(kCaptionDesfaz);
    if (!importado && caption != QString::fromUtf8(kCaptionImportar)) return;
    db::TQuery q("Q_AtualizaDadosRecepcao");
    q.SQL.Add(SqlAtualizaDadosRecepcao());
    if (importado) {
        q.ParamByName("USUARIO_CRIACAO").SetAsString(dbutil::UsuarioBanco());
        q.ParamByName("DATA_CRIACAO").SetAsDateTime(dbutil::DataHoraServidor());
    } else {
        // A null carries no type of its own, so the field type is given for the parameter.
        q.ParamByName("USUARIO_CRIACAO").SetNull(db::FieldType::String);
        q.ParamByName("DATA_CRIACAO").SetNull(db::FieldType::DateTime);
    }
    q.ParamByName("ID_IMPORTACAO_PRODUTO").SetValue(MainTable->FieldByName("ID_IMPORTACAO_PRODUTO").Value());
    // This updates the database directly and bypasses MainTable, whose loaded row keeps its old
    // stamp until it is read again.
    q.ExecSQL();
}

bool TF_OrdemRecebimentoImportarProdutoDetalhe::ConfereLayoutFornecedor(double IdLayout, double CodigoFornecedor)
{
    db::TQuery q("Q_LayoutFornecedor");
    q.SQL.Add(SqlLayoutFornecedor());
    q.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(CodigoFornecedor);
    q.Open();
    const long long atual = q.IsEmpty() ? 0 : q.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsLargeInt();
    return atual == static_cast<long long>(IdLayout);
}

// Appends one entry, in the order reported, and raises gerouInconsistencia in the same call. Use
// this instead of adding to the list directly, or the flag would not show that something was
// recorded.
void TF_OrdemRecebimentoImportarProdutoDetalhe::AdicionaInconsistencia(long long IdArquivo, long long Linha,
                                                                       const std::string& Arquivo,
                                                                       const std::string& Posicao,
                                                                       const std::string& Conteudo,
                                                                       const std::string& Erro)
{
    Inconsistencias.push_back(NovaInconsistencia(IdArquivo, Linha, Arquivo, Posicao, Conteudo, Erro));
    gerouInconsistencia = true;
}

} // namespace vornu::fileimport::forms
