/*
 * Builds the inconsistency report by copying the rows into an in-memory table and laying out
 * header, detail and footer bands over it. The controls find their data by column name through a
 * plain pointer to that table, so the table is made and handed to the report before they are.
 * Header captions and detail memos take their left edges from one array, which keeps them aligned.
 */
#include "fileimport/importacao/RelatorioInconsistencias.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportControls.h"

namespace vornu::fileimport::importacao {

namespace {

// Sets no width. The reference it returns lets the caller go on changing the label, as the title
// does with its font size.
report::Label& Rotulo(report::Band& b, const char* nome, const char* texto, double left, double top, bool bold = false)
{
    auto& l = b.Add<report::Label>(nome);
    l.caption = texto;
    l.left = left;
    l.top = top;
    l.font.bold = bold;
    return l;
}

} // namespace

std::unique_ptr<report::Report> RelatorioInconsistencias(const std::vector<LinhaInconsistencia>& Linhas)
{
    auto r = std::make_unique<report::Report>();
    r->title = "Importação de Produtos";
    r->page.orientation = report::Orientation::Portrait;
    r->page.leftMarginMm = r->page.rightMarginMm = r->page.topMarginMm = 6.35;
    r->page.bottomMarginMm = 19.05;
    r->allowPrintToFile = true;
    r->defaultFileType = "PDF";

    // The names stand in the order of the values in AddRow below, and each dataField must match
    // one of them. The first column is carried but no control shows it.
    auto dados = std::make_unique<report::TablePipeline>(
        std::vector<std::string>{"ID_IMPORTACAO_PRODUTO_ARQUIVO", "ARQUIVO", "LINHA", "POSICAO", "CONTEUDO", "ERRO"});
    for (const LinhaInconsistencia& l : Linhas)
        dados->AddRow({Variant(static_cast<double>(l.idArquivo)), Variant(l.arquivo), Variant(static_cast<double>(l.linha)),
                       Variant(l.posicao), Variant(l.conteudo), Variant(l.erro)});
    // The pointer is taken before the move, which leaves dados empty. The report owns the table
    // from then on, so the pointer is good for as long as the report lives.
    report::DataPipeline* pipeline = dados.get();
    r->SetPipeline(std::move(dados));

    const double largura = r->BandWidth();
    report::Band& cabecalho = r->AddBand("PageHeaderBand1", report::BandType::PageHeader, 80);
    auto& titulo = Rotulo(cabecalho, "lblTitulo", "Importação de Produtos", 0, 4, true);
    titulo.font.pointSize = 14;
    Rotulo(cabecalho, "lblArquivo", "Arquivo: ", 0, 32);
    auto& arquivo = cabecalho.Add<report::DBText>("dbArquivo");
    arquivo.dataField = "ARQUIVO";
    arquivo.pipeline = pipeline;
    arquivo.left = 60;
    arquivo.top = 32;
    // Left edges of the four columns; the last one runs to the right end of the band.
    const double colunas[] = {0, 50, 130, 330};
    Rotulo(cabecalho, "lblLinha", "Linha", colunas[0], 58, true);
    Rotulo(cabecalho, "lblPosicao", "Posição", colunas[1], 58, true);
    Rotulo(cabecalho, "lblConteudo", "Conteúdo", colunas[2], 58, true);
    Rotulo(cabecalho, "lblErro", "Erro", colunas[3], 58, true);

    report::Band& detalhe = r->AddBand("DetailBand1", report::BandType::Detail, 18);
    const char* campos[] = {"LINHA", "POSICAO", "CONTEUDO", "ERRO"};
    for (int i = 0; i < 4; ++i) {
        // The control's name comes from its field, such as "mmLINHA".
        auto& m = detalhe.Add<report::Memo>(std::string("mm") + campos[i]);
        m.dataField = campos[i];
        m.pipeline = pipeline;
        m.left = colunas[i];
        m.top = 0;
        // A column ends 4 units before the next one starts: 50 - 0 - 4 = 46 for the first and 330
        // - 130 - 4 = 196 for the third. The last has no next edge and uses the band width
        // instead.
        m.width = (i < 3 ? colunas[i + 1] : largura) - colunas[i] - 4;
        m.height = 16;
    }

    report::Band& rodape = r->AddBand("FooterBand1", report::BandType::PageFooter, 24);
    Rotulo(rodape, "lblRodape", "Velcurio - Sistemas Corporativos", 0, 4);
    // The caption starts 60 units left of the middle and its value starts at the middle.
    Rotulo(rodape, "lblEmissao", "Emissão:", largura / 2 - 60, 4);
    auto& emissao = rodape.Add<report::SysData>("sdEmissao");
    emissao.kind = report::SysDataKind::DateTime;
    emissao.left = largura / 2;
    emissao.top = 4;
    auto& pagina = rodape.Add<report::SysData>("sdPagina");
    pagina.kind = report::SysDataKind::PageNofM;
    pagina.left = largura - 120;
    pagina.top = 4;
    return r;
}

} // namespace vornu::fileimport::importacao
