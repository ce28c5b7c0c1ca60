/*
 * Shows the recorded accounting inconsistencies in a read-only grid and prints the same rows as a
 * report. The constructor builds the query, the grid and the report layout; FormCreate then takes
 * the header texts and opens the query. Grid and report share that one query, the grid through the
 * data source and the report through its pipeline. The header texts reach the page only when
 * printing starts, when RelatorioBeforePrint copies them into labels found by name.
 */
#include "framework/ProcessarContabilizacaoInconsistencia.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/Format.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportControls.h"

#include <QVBoxLayout>

namespace vornu::framework {

using namespace vornu::ui;
using namespace vornu::report;

QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QObject* AOwner)
    : TF_Single_Form5(AOwner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetClassName(this, "TF_ProcessarContabilizacaoInconsistencia");
    SetCaption(QString::fromUtf8("Inconsistências Contábeis"));
    SetMaximizeBox(true);
    resize(885, 560);

    B_Imprime = CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                               QString::fromUtf8("Imprimir o relatório"));

    Q_Inconsistencia = std::make_unique<db::TQuery>("Q_Inconsistencia", "Data_Base");
    Q_Inconsistencia->SQL.Add("select i.*,");
    // The grid shows this shortened column, the first 250 characters of the error text; the report
    // prints the whole DESCRICAO_ERRO, which i.* brings along. A text of 300 characters thus loses
    // its last 50 only on screen.
    Q_Inconsistencia->SQL.Add("       substr(i.descricao_erro, 1, 250) descricao");
    Q_Inconsistencia->SQL.Add("  from vornu_fis.inconsistencia_contabilizacao i");
    Q_Inconsistencia->SQL.Add("order by i.data,");
    Q_Inconsistencia->SQL.Add("         i.especie");
    DS_Inconsistencia = MakeObject<TDataSource>(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia.get());

    cxGrid1 = Make<TGrid>(this, QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = Make<TGridTableView>(cxGrid1, QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->SetView(cxGrid1DBTableView1);
    TGridTableView* v = cxGrid1DBTableView1;
    TGridColumn* empresa = v->CreateColumn("CODIGO_EMPRESA", "Empresa", 60);
    v->CreateColumn("DATA", "Data", 80);
    v->CreateColumn("CHAVE", "Chave", 120);
    v->CreateColumn("ESPECIE", QString::fromUtf8("Espécie"), 60);
    v->CreateColumn("DOCUMENTO", "Documento", 100);
    v->CreateColumn("DESCRICAO", QString::fromUtf8("Descrição"), 420);
    for (int i = 0; i < v->ColumnCount(); ++i) v->Columns(i)->SetAlignment(Qt::AlignCenter);
    // The total under Empresa is a count of rows, not a sum of company codes.
    empresa->SetSummary(TSummaryKind::skCount, "Total:,0");
    v->SetFooterVisible(true);
    v->SetReadOnly(true);
    v->SetDataSource(DS_Inconsistencia);
    Corpo->addWidget(cxGrid1, 1);

    // Needs the query object made above, because the report's pipeline is built on it.
    MontaRelatorio();

    // OnCreate and OnShow replace the handlers that the base constructor bound, so FormCreate and
    // FormShow must call the base versions themselves. The base's OnDestroy and OnKeyPress stay in
    // force.
    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    Relatorio.BeforePrint = [this](Report& r, bool& p) { RelatorioBeforePrint(r, p); };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The query is destroyed with the members, after this body, so the data source lets go of it
    // first. Relatorio is declared after the query and is therefore destroyed before it, which
    // keeps the pipeline from outliving the query it reads.
    DS_Inconsistencia->SetDataSet(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::MontaRelatorio()
{
    Relatorio.title = "Relação Inconsistências Contabilização";
    Relatorio.page.orientation = Orientation::Portrait;
    Relatorio.page.leftMarginMm = Relatorio.page.rightMarginMm = Relatorio.page.topMarginMm = 6.35;
    Relatorio.page.bottomMarginMm = 19.05;
    // Q_Relatorio: the rows of the grid's data source.
    Relatorio.SetPipeline(std::make_unique<DataSetPipeline>(*Q_Inconsistencia));
    // Read after the page settings, because the width left for the bands depends on the margins.
    const double largura = Relatorio.BandWidth();

    Band& cabecalho = Relatorio.AddBand("ppHeaderBand1", BandType::PageHeader, 100);
    Label& titulo = cabecalho.Add<Label>("ppLabel1");
    titulo.caption = "Relação Inconsistências Contabilização";
    titulo.font = {"Arial", 14, true};
    titulo.alignToBand = true;
    titulo.alignment = HAlign::Center;
    titulo.top = 4;
    Shape& regua = cabecalho.Add<Shape>("ppLine1");
    regua.shape = ShapeType::HorLine;
    regua.top = 30;
    regua.width = largura;
    regua.height = 4;
    FontSpec italico{"Arial", 9, false, true};
    auto rotulo = [&](const char* nome, const char* texto, double esquerda, double topo) -> Label& {
        Label& l = cabecalho.Add<Label>(nome);
        l.caption = texto;
        l.font = italico;
        l.left = esquerda;
        l.top = topo;
        return l;
    };
    rotulo("ppLabel2", "Empresa:", 0, 40);
    // Left empty here. RelatorioBeforePrint finds this label and pplbPeriodo by these names, so a
    // rename must be made in both places.
    rotulo("pplbEmpresa", "", 60, 40);
    rotulo("ppLabel3", "Período:", 0, 56);
    rotulo("pplbPeriodo", "", 60, 56);
    struct Coluna {
        const char* cabeca;
        const char* campo;
        double esquerda, largura;
    };
    // Each column starts 4 units after the one before it ends: 0 + 50 + 4 = 54, then 54 + 50 + 4 =
    // 108. A width of 0 means the rest of the band, so the description gets largura - 380.
    const Coluna colunas[] = {{"Empresa", "CODIGO_EMPRESA", 0, 50},   {"Espécie", "ESPECIE", 54, 50},
                              {"Data", "DATA", 108, 70},              {"Chave", "CHAVE", 182, 110},
                              {"Documento", "DOCUMENTO", 296, 80},    {"Descrição", "DESCRICAO_ERRO", 380, 0}};
    Band& detalhe = Relatorio.AddBand("ppDetailBand1", BandType::Detail, 17);
    int n = 0;
    // One pass puts the heading in the page header and the field in the detail band at the same
    // left edge, so the two stay lined up.
    for (const Coluna& c : colunas) {
        const double w = c.largura > 0 ? c.largura : largura - c.esquerda;
        Label& cabeca = cabecalho.Add<Label>("ppLabelColuna" + std::to_string(++n));
        cabeca.caption = c.cabeca;
        cabeca.font = {"Arial", 9, true};
        cabeca.left = c.esquerda;
        cabeca.top = 80;
        // The comparison goes through std::string because == on two char pointers would compare
        // addresses. The long error text goes into a Memo, the other fields into a DBText of fixed
        // width.
        if (std::string(c.campo) == "DESCRICAO_ERRO") {
            Memo& descricao = detalhe.Add<Memo>("ppDBMemo1");
            descricao.dataField = c.campo;
            descricao.left = c.esquerda;
            descricao.width = w;
            descricao.font = {"Arial", 8};
            continue;
        }
        DBText& texto = detalhe.Add<DBText>(std::string("ppDBText_") + c.campo);
        texto.dataField = c.campo;
        texto.autoSize = false;
        texto.left = c.esquerda;
        texto.width = w;
        texto.font = {"Arial", 8};
    }

    Band& rodape = Relatorio.AddBand("ppFooterBand1", BandType::PageFooter, 24);
    rodape.frame.top = true;
    Label& firma = rodape.Add<Label>("ppLabelRodape");
    firma.caption = "Vornu - Sistemas Corporativos - RB";
    firma.font = {"Arial", 8};
    firma.top = 4;
    Label& emissao = rodape.Add<Label>("ppLabelEmissao");
    emissao.caption = "Emissão:";
    emissao.font = {"Arial", 8};
    // Positions from here on derive from the band width, so they follow a change of margins. The
    // date starts 50 units after its caption, the page number 30 after its own.
    emissao.left = largura * 0.45;
    emissao.top = 4;
    SysData& data = rodape.Add<SysData>("ppSystemVariable1");
    data.kind = SysDataKind::Date;
    data.displayFormat = "dd/mm/yyyy";
    data.font = {"Arial", 8};
    data.left = largura * 0.45 + 50;
    data.top = 4;
    Label& pagina = rodape.Add<Label>("ppLabelPagina");
    pagina.caption = "Pag.:";
    pagina.font = {"Arial", 8};
    pagina.left = largura - 60;
    pagina.top = 4;
    SysData& numero = rodape.Add<SysData>("ppSystemVariable2");
    numero.kind = SysDataKind::PageNumber;
    numero.font = {"Arial", 8};
    numero.left = largura - 30;
    numero.top = 4;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    // Both header texts are taken once, when the window is created, so a later print still shows
    // the company and server date of that moment.
    sEmpresaContabil = QString::fromStdString(dbutil::NomeEmpresa(dbutil::EmpresaAtual().ToDouble()));
    sPeriodoContabil = QString::fromStdString(DateToStr(dbutil::DataHoraServidor())) + QStringLiteral(" a ") +
                       QString::fromStdString(DateToStr(dbutil::DataHoraServidor()));
    Q_Inconsistencia->Open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    Relatorio.device = OutputDevice::Printer;
    Relatorio.Print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(Report&, bool&)
{
    Relatorio.Control<Label>("pplbEmpresa").caption = sEmpresaContabil.toStdString();
    Relatorio.Control<Label>("pplbPeriodo").caption = sPeriodoContabil.toStdString();
}

} // namespace vornu::framework
