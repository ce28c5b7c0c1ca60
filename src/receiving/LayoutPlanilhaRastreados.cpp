/*
 * Builds the help report that explains the spreadsheet of traced items, and holds the column
 * titles with the rule that compares a cell with a title. The report is drawn from fixed texts in
 * one detail band: a running top position moves down through the title, the information lines and
 * a framed table with one row per spreadsheet column. The titles and the help rows are two
 * separate lists, so a changed column has to be changed in both. The logo is fetched when
 * BeforePrint runs, not while the controls are built.
 */
#include "receiving/LayoutPlanilhaRastreados.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/Utf8.h"
#include "platform/report/ReportControls.h"

#include <QImage>

namespace vornu::receiving {

// The size is fixed at kColunasRastreados: an extra title does not compile, but a missing one
// leaves a null pointer at the end, which must not reach a std::string.
const std::array<const char*, kColunasRastreados> kTitulosRastreados = {
    "SEQUENCIA", "BANDA", "PRODUTO", "SIF",  "DATA ABATE", "Espécie",  "IDADE",
    "PH",        "Raça",  "SEXO",    "DIA",  "Maturação",  "Desclassificação Manual",
};

// Both sides are folded, so the case a title is stored in does not matter: "data abate" equals
// "DATA ABATE". Spaces are not trimmed, so "SIF " differs from "SIF".
bool TituloConfere(const std::string& Celula, const std::string& Titulo)
{
    return utf8::UpperAscii(Celula) == utf8::UpperAscii(Titulo);
}

namespace {

struct LinhaEstrutura {
    const char* coluna;
    const char* tipo;
    const char* descricao;
    const char* restricao;
};

// A slash of the help text parts the two lines of one cell.
const LinhaEstrutura kEstrutura[] = {
    {"Sequencia", "Numérico", "Deverá iniciar do 1, sequencial e não\npoderá ser repetido", "Obrigatório"},
    {"Banda", "Numérico", "Número da Banda", ""},
    {"Produto", "Numérico", "Código do Produto", ""},
    {"SIF", "Numérico", "Número do SIF", ""},
    {"Data Abate", "Data", "Data do Abate (dd/mm/yyyy)", ""},
    {"Espécie", "Alfa-Numérico", "Nome da Espécie (mesmo existente no\nCadastro de Espécie de Gado)", ""},
    {"Idade", "Alfa-Numérico", "Descrição da Faixa Idade (mesmo\nexistente no Cadastro de Faixa de Idade)", ""},
    {"PH", "Numérico", "PH", ""},
    {"Raça", "Alfa-Numérico", "Descrição da Raça (mesmo existente no Cadastro de Raça)", ""},
    {"Sexo", "Alfa-Numérico(1)", "F ou M", ""},
    {"DIA", "Alfa-Numérico", "Campo descritivo", ""},
    {"Maturação", "Numérico", "", ""},
    {"Desclassificação\nManual", "Numérico", "Descrição do Motivo Desclassificação\n(mesmo existente no Cadastro)", ""},
};

// Lines are broken by hand, because each entry becomes a label of its own, 17 units below the one
// before.
const char* const kInformacoes[] = {
    "O arquivo deverá ser uma Planinha Excel e possuir Dados dos Itens Rastreados",
    "organizados conforme tabela abaixo.",
    "Os campos Alfa-Numéricos deverão conter a mesma Descrição utilizadas nos Cadastros do",
    "Velcurio ERP, pois eles serão utilizados como chave de busca para a importação.",
    "O campo Produto deverá conter o mesmo código já Cadastrado no Velcurio ERP pois",
    "também será utilizado como chave de busca.",
};

report::Label& Texto(report::Band& band, const std::string& name, const std::string& caption, double left, double top,
                     double pointSize, bool bold)
{
    report::Label& label = band.Add<report::Label>(name);
    label.caption = caption;
    label.left = left;
    label.top = top;
    label.font = {"Arial", pointSize, bold};
    return label;
}

} // namespace

std::unique_ptr<report::Report> CriaLayoutRastreados()
{
    auto ppLayout = std::make_unique<report::Report>();
    ppLayout->title = "Layout Importação Itens Rastreados";
    ppLayout->page.orientation = report::Orientation::Portrait;
    ppLayout->page.leftMarginMm = ppLayout->page.rightMarginMm = 6.35;
    ppLayout->page.topMarginMm = ppLayout->page.bottomMarginMm = 6.35;
    ppLayout->device = report::OutputDevice::Screen;
    ppLayout->allowPrintToFile = true;
    ppLayout->defaultFileType = "PDF";

    report::Band& cabecalho = ppLayout->AddBand("ppHeaderBand1", report::BandType::PageHeader, 60);
    report::Image& logo = cabecalho.Add<report::Image>("ppImage1");
    logo.width = 145;
    logo.height = 47;
    logo.stretch = true;
    // The handler runs after this function has returned, so it captures a pointer to the image
    // itself. Moving the returned unique_ptr leaves the report object where it is.
    report::Image* logoPtr = &logo;
    ppLayout->BeforePrint = [logoPtr](report::Report&, bool&) {
        // The company's logo when it has one; the page is complete without it.
        try {
            if (std::unique_ptr<QImage> imagem = dbutil::LogotipoEmpresa())
                logoPtr->picture = std::shared_ptr<const QImage>(std::move(imagem));
        } catch (const std::exception&) {
        }
    };

    report::Band& detalhe = ppLayout->AddBand("ppDetailBand1", report::BandType::Detail, 900);
    report::Label& titulo = Texto(detalhe, "ppTitulo", "Layout Importação Itens Rastreados", 0, 0, 14, true);
    titulo.alignToBand = true;
    titulo.alignment = report::HAlign::Center;

    // Position of the next control: the information lines start at 64 and six of them end at 166,
    // the table heading goes to 182, its header row to 206 and the first data row to 224. Thirteen
    // rows of 32 end at 640, inside the band's height of 900.
    double top = 40;
    Texto(detalhe, "ppInformacoes", "Informações gerais sobre o arquivo", 0, top, 11, true);
    top += 24;
    int n = 0;
    for (const char* linha : kInformacoes) {
        Texto(detalhe, "ppInformacao" + std::to_string(++n), linha, 10, top, 10, false);
        top += 17;
    }
    top += 16;
    Texto(detalhe, "ppEstrutura", "Estrutura", 0, top, 11, true);
    top += 24;

    // Each left is the sum of the widths before it, so a changed width must also move the lefts
    // that follow, or the frames overlap or drift apart.
    const double lefts[] = {0, 120, 240, 560};
    const double widths[] = {120, 120, 320, 120};
    auto celula = [&](const std::string& name, const std::string& text, int col, double rowTop, double height, bool bold) {
        report::Memo& memo = detalhe.Add<report::Memo>(name);
        memo.lines = text;
        memo.left = lefts[col];
        memo.top = rowTop;
        memo.width = widths[col];
        memo.height = height;
        // Rows are placed by fixed steps, so a memo that grew with its text would run into the row
        // below.
        memo.stretch = false;
        memo.font = {"Arial", 9, bold};
        memo.frame = {true, true, true, true};
    };
    const char* cabecalhos[] = {"Coluna", "Tipo", "Descrição", "Restrição"};
    for (int col = 0; col < 4; ++col)
        celula(std::string("ppCabecalho") + std::to_string(col + 1), cabecalhos[col], col, top, 18, true);
    top += 18;
    n = 0;
    for (const LinhaEstrutura& linha : kEstrutura) {
        ++n;
        const char* textos[] = {linha.coluna, linha.tipo, linha.descricao, linha.restricao};
        for (int col = 0; col < 4; ++col)
            celula("ppLinha" + std::to_string(n) + "_" + std::to_string(col + 1), textos[col], col, top, 32, false);
        // The step must equal the height passed to celula above, so that the frames of
        // neighbouring rows meet.
        top += 32;
    }
    return ppLayout;
}

} // namespace vornu::receiving
