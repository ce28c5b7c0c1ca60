/*
 * Lays out the report of one layout and its fields over a query that the caller owns. The caller
 * creates the query, opens it with AbreRelatorioLayout for the wanted id and passes it to
 * RelLayoutEtiqExpedRecp. Texts bound to columns are filled by the pipeline; the logo, the two
 * check boxes and the user name are set just before printing by a handler that finds those
 * controls by name.
 */
#include "fileimport/layoutarquivo/RelatorioLayout.h"

#include "dbutil/DbHelpers.h"
#include "fileimport/layoutarquivo/SqlLayoutArquivo.h"
#include "platform/db/Field.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportControls.h"

#include <QImage>

namespace vornu::fileimport::layoutarquivo {

using namespace vornu::report;

namespace {

FontSpec Arial(double points, bool bold = false)
{
    FontSpec font;
    font.family = "Arial";
    font.pointSize = points;
    font.bold = bold;
    return font;
}

// Returns the control in its own type, so a caller can go on to set a member such as stretch or
// shape in the same statement.
template <class T> T& Posiciona(T& control, double left, double top, double width, double height)
{
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    return control;
}

Label& Rotulo(Band& band, const char* nome, const char* texto, double left, double top, double width, const FontSpec& font)
{
    // Labels and bound texts share a height of 17, which keeps a caption and its value level on
    // the same row.
    Label& l = Posiciona(band.Add<Label>(nome), left, top, width, 17);
    l.caption = texto;
    l.font = font;
    return l;
}

DBText& Campo(Band& band, const char* nome, const char* campo, double left, double top, double width, const FontSpec& font)
{
    DBText& t = Posiciona(band.Add<DBText>(nome), left, top, width, 17);
    t.dataField = campo;
    // Keeps the width given here instead of fitting it to the text, so a long value does not run
    // into the next column.
    t.autoSize = false;
    t.font = font;
    return t;
}

// Fills what is not bound to a column. Control names must match those given in
// RelLayoutEtiqExpedRecp, so renaming one there means changing it here.
void RelLayoutEtiqExpedRecpBeforePrint(Report& Sender, db::TQuery& Q)
{
    Image& logo = Sender.Control<Image>("ppImage1");
    try {
        std::unique_ptr<QImage> imagem = dbutil::LogotipoEmpresa();
        // copy() gives the report pixel data of its own, independent of the image returned by the
        // lookup. A missing or null image clears the picture, so none is left from an earlier
        // print.
        if (imagem && !imagem->isNull()) logo.picture = std::make_shared<const QImage>(imagem->copy());
        else logo.picture.reset();
    } catch (...) {
        // A report without the logo is still the report.
        logo.picture.reset();
    }
    // Without a row the fields are not read: both boxes stay unchecked and the user name is empty.
    const bool linha = Q.Active() && !Q.IsEmpty();
    // The type and user values are taken from the first row, wherever the cursor stood before.
    if (linha) Q.First();
    Sender.Control<CheckBox>("ppCheckBoxExpedicao").checked = linha && Q.FieldByName("TIPO_EXPEDICAO").AsInteger() == 1;
    Sender.Control<CheckBox>("ppCheckBoxRecepcao").checked = linha && Q.FieldByName("TIPO_RECPCAO").AsInteger() == 1;
    Sender.Control<Label>("ppLabelUsuarioValor").caption = linha ? Q.FieldByName("USUARIO").AsString() : std::string();
}

} // namespace

// Returned closed; the id still has to be set through AbreRelatorioLayout.
std::unique_ptr<db::TQuery> Q_ReatorioLayoutEtiqExpedRecp()
{
    auto q = std::make_unique<db::TQuery>("Q_ReatorioLayoutEtiqExpedRecp", "Data_Base");
    q->SQL.Add(SqlRelatorioLayout());
    return q;
}

void AbreRelatorioLayout(db::TQuery& Q, double IdLayout)
{
    // Closed first so that the next Open runs the query with the new id instead of keeping the old
    // rows.
    Q.Close();
    Q.ParamByName("ID_LAYOUT").SetAsInteger(static_cast<long long>(IdLayout));
    Q.Open();
}

// The pipeline is built on Q and the print handler holds a reference to it, so Q must outlive the
// returned report.
std::unique_ptr<Report> RelLayoutEtiqExpedRecp(db::TQuery& Q)
{
    auto rel = std::make_unique<Report>();
    Report& r = *rel;
    r.title = "Layout Arquivo Expedição/Recepção";
    r.page = PageSetup{};
    r.page.orientation = Orientation::Portrait;
    r.page.leftMarginMm = r.page.rightMarginMm = r.page.topMarginMm = 6.35;
    r.page.bottomMarginMm = 19.05;
    r.allowPrintToFile = true;
    r.defaultFileType = "PDF";
    // A query without rows still gives a printed page with the header and footer.
    r.printIfEmpty = true;
    r.SetPipeline(std::make_unique<DataSetPipeline>(Q));
    const double largura = r.BandWidth();
    const FontSpec normal = Arial(9);
    const FontSpec negrito = Arial(9, true);

    Band& cabecalho = r.AddBand("ppHeaderBand1", BandType::PageHeader, 150);
    Posiciona(cabecalho.Add<Image>("ppImage1"), 0, 0, 145, 47).stretch = true;
    Label& titulo = Rotulo(cabecalho, "ppLabelTitulo", "Layout Arquivo Expedição/Recepção", 0, 10, 300, Arial(14, true));
    titulo.alignment = HAlign::Right;
    titulo.alignToBand = true;
    Posiciona(cabecalho.Add<Shape>("ppLineCabecalho"), 0, 50, largura, 4).shape = ShapeType::HorLine;
    Rotulo(cabecalho, "ppLabelLayout", "Layout:", 0, 60, 70, negrito);
    // The value starts at 75 and takes the rest of the band: with a band width of 700 it would be
    // 625 wide.
    Campo(cabecalho, "ppDBTextDescricaoLayout", "DESCRICAO_LAYOUT", 75, 60, largura - 75, normal);
    Rotulo(cabecalho, "ppLabelTipo", "Tipo:", 0, 82, 70, negrito);
    Posiciona(cabecalho.Add<CheckBox>("ppCheckBoxExpedicao"), 75, 83, 14, 14);
    Rotulo(cabecalho, "ppLabelExpedicao", "Expedição", 93, 82, 80, normal);
    Posiciona(cabecalho.Add<CheckBox>("ppCheckBoxRecepcao"), 185, 83, 14, 14);
    Rotulo(cabecalho, "ppLabelRecepcao", "Recepção", 203, 82, 80, normal);
    Rotulo(cabecalho, "ppLabelFormato", "Formato:", 0, 104, 70, negrito);
    Campo(cabecalho, "ppDBTextFormato", "DESC_FORMATO", 75, 104, largura - 75, normal);
    // Left edges shared by the two captions here and the two detail texts below.
    const double colunas[] = {0, 360};
    Rotulo(cabecalho, "ppLabelCampo", "Campo", colunas[0], 130, 200, negrito);
    Rotulo(cabecalho, "ppLabelFormatoCampo", "Formato", colunas[1], 130, 200, negrito);
    Posiciona(cabecalho.Add<Shape>("ppLineColunas"), 0, 146, largura, 4).shape = ShapeType::BottomLine;

    Band& detalhe = r.AddBand("ppDetailBand1", BandType::Detail, 18);
    // Ends 10 units before the second column: 360 - 10 = 350. Widening it past 360 would make the
    // two texts overlap.
    Campo(detalhe, "ppDBTextCampo", "DESCRICAO_CAMPO", colunas[0], 1, colunas[1] - 10, normal);
    Campo(detalhe, "ppDBTextFormatoCampo", "FORMATACAO_CAMPO", colunas[1], 1, largura - colunas[1], normal);

    Band& rodape = r.AddBand("ppFooterBand1", BandType::PageFooter, 26);
    Posiciona(rodape.Add<Shape>("ppLineRodape"), 0, 0, largura, 4).shape = ShapeType::TopLine;
    const FontSpec pequena = Arial(8);
    Rotulo(rodape, "ppLabelSistema", "VELCURIO - Software", 0, 6, 130, pequena);
    SysData& emissao = Posiciona(rodape.Add<SysData>("ppSystemVariableData"), 150, 6, 110, 17);
    emissao.kind = SysDataKind::DateTime;
    emissao.displayFormat = "dd/mm/yyyy hh:nn";
    emissao.font = pequena;
    SysData& pagina = Posiciona(rodape.Add<SysData>("ppSystemVariablePagina"), 290, 6, 110, 17);
    pagina.kind = SysDataKind::PageNofM;
    pagina.text = "Página: ";
    pagina.font = pequena;
    Rotulo(rodape, "ppLabelUsuario", "Usuário:", 430, 6, 50, pequena);
    // Empty on purpose here; the print handler puts the user's name in it.
    Rotulo(rodape, "ppLabelUsuarioValor", "", 482, 6, largura - 482, pequena);

    // Q is captured by reference and read at print time, so the values come from the query as it
    // stands then. The bool argument is left untouched.
    r.BeforePrint = [&Q](Report& sender, bool&) { RelLayoutEtiqExpedRecpBeforePrint(sender, Q); };
    return rel;
}

} // namespace vornu::fileimport::layoutarquivo
