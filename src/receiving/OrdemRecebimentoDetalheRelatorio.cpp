// The pre-reception report: one ruled line per programmed product with blank "Quantidade" and
// "Temperatura" columns, for the people at the dock to fill in by hand.
#include "receiving/OrdemRecebimentoDetalhe.h"

#include "dbutil/DbHelpers.h"
#include "framework/Preview.h"
#include "platform/core/Exceptions.h"
#include "platform/db/QueryParams.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/ui/MessageBox.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/SqlOrdemRecebimentoDetalhe.h"

#include <exception>

namespace vornu::receiving {

using namespace vornu::report;

namespace {

FontSpec Arial(double points, bool bold = false) {
    FontSpec font;
    font.family = "Arial";
    font.pointSize = points;
    font.bold = bold;
    return font;
}

// Returns the same control with its own type, so the caller can set a property of that type in the
// same statement, as the lines do with .shape.
template <class T> T& Posiciona(T& control, double left, double top, double width, double height) {
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    return control;
}

// The fixed height of 17 fits the header's step of 20 between lines, leaving 3 free.
Label& Rotulo(Band& band, const char* nome, const char* texto, double left, double top, double width, const FontSpec& font) {
    Label& l = Posiciona(band.Add<Label>(nome), left, top, width, 17);
    l.caption = texto;
    l.font = font;
    return l;
}

// With autoSize off the text keeps the width it is given. A long DESCRICAO thus ends at 90 + 330 =
// 420, short of the quantity box at 430.
DBText& Campo(Band& band, const char* nome, const char* campo, double left, double top, double width, const FontSpec& font) {
    DBText& t = Posiciona(band.Add<DBText>(nome), left, top, width, 17);
    t.dataField = campo;
    t.autoSize = false;
    t.font = font;
    return t;
}

} // namespace

// Builds the query and the layout without opening any data; B_PreRecebimentoClick later sets the
// parameter and opens the query that the pipeline reads. It has to run before that click. The
// names ppImage1 and ppLabelUsuario are looked up again by RelatorioBeforePrint, so renaming one
// here means renaming it there.
void TF_OrdemRecebimentoDetalhe::CriaRelatorio() {
    Q_Relatorio = std::make_unique<db::TQuery>("Q_Relatorio", "Data_Base");
    Q_Relatorio->SQL.Add(SqlRelatorioPreRecebimento());
    Relatorio = std::make_unique<Report>();
    Report& r = *Relatorio;
    r.title = "Pré-Recebimento";
    r.page = PageSetup{};
    r.allowPrintToFile = true;
    r.defaultFileType = "PDF";
    // An order without products still prints its page, with the header filled as far as there is
    // data.
    r.printIfEmpty = true;
    r.SetPipeline(std::make_unique<DataSetPipeline>(*Q_Relatorio));
    // Read once the page setup is assigned; the rules, the header values and the page number are
    // all sized or placed from this width.
    const double largura = r.BandWidth();
    const FontSpec normal = Arial(9);
    const FontSpec negrito = Arial(9, true);

    Band& cabecalho = r.AddBand("ppHeaderBand1", BandType::PageHeader, 190);
    Posiciona(cabecalho.Add<Image>("ppImage1"), 0, 0, 145, 47).stretch = true;
    Label& titulo = Rotulo(cabecalho, "ppLabelTitulo", "Pré-Recebimento", 0, 10, 200, Arial(14, true));
    titulo.alignment = HAlign::Right;
    titulo.alignToBand = true;
    Posiciona(cabecalho.Add<Shape>("ppLineCabecalho"), 0, 50, largura, 4).shape = ShapeType::HorLine;
    const struct {
        const char* rotulo;
        const char* texto;
        const char* nome;
        const char* campo;
    } linhas[] = {{"ppLabelOrdem", "Ordem Recebimento:", "ppDBTextOrdem", "ID_RECEPCAO_PRODUTO"},
                  {"ppLabelRemetente", "Remetente:", "ppDBTextRemetente", "REMETENTE"},
                  {"ppLabelDocumento", "Documento:", "ppDBTextDocumento", "DOCUMENTO"},
                  {"ppLabelTransportadora", "Transportadora:", "ppDBTextTransportadora", "TRANSPORTADORA"},
                  {"ppLabelPlaca", "Placa:", "ppDBTextPlaca", "PLACA_VEICULO"}};
    // The five lines land at 60, 80, 100, 120 and 140, and the last ends at 157, above the column
    // heads at 168. A sixth would start at 160 and run into the heads, so adding one means moving
    // the heads and their rule and raising the band height of 190.
    double topo = 60;
    for (const auto& l : linhas) {
        Rotulo(cabecalho, l.rotulo, l.texto, 0, topo, 110, negrito);
        Campo(cabecalho, l.nome, l.campo, 115, topo, largura - 115, normal);
        topo += 20;
    }
    // Column heads over a rule.
    const double cols[] = {0, 90, 430, 560};
    // The detail band uses the same cols, which keeps heads and values aligned. The widths must
    // stay below the distance to the next column: 0 + 85 stops before 90, 430 + 120 before 560.
    Rotulo(cabecalho, "ppLabelProduto", "Produto", cols[0], 168, 85, negrito);
    Rotulo(cabecalho, "ppLabelDescricao", "Descrição", cols[1], 168, 330, negrito);
    Rotulo(cabecalho, "ppLabelQuantidade", "Quantidade", cols[2], 168, 120, negrito);
    Rotulo(cabecalho, "ppLabelTemperatura", "Temperatura", cols[3], 168, 120, negrito);
    // 186 + 4 reaches exactly the band's height of 190, so the rule closes the header just above
    // the first product.
    Posiciona(cabecalho.Add<Shape>("ppLineColunas"), 0, 186, largura, 4).shape = ShapeType::BottomLine;

    // Repeated for each row of the query. The boxes span 2 to 24 and the rule's lower edge is at
    // 26, the band's full height, so neither box touches the line.
    Band& detalhe = r.AddBand("ppDetailBand1", BandType::Detail, 26);
    Campo(detalhe, "ppDBTextProduto", "CODIGO_PRODUTO", cols[0], 5, 85, normal);
    Campo(detalhe, "ppDBTextDescricao", "DESCRICAO", cols[1], 5, 330, normal);
    // The blank boxes to fill by hand, and the line under each product.
    Posiciona(detalhe.Add<Shape>("ppShapeQuantidade"), cols[2], 2, 120, 22).shape = ShapeType::Rectangle;
    Posiciona(detalhe.Add<Shape>("ppShapeTemperatura"), cols[3], 2, 120, 22).shape = ShapeType::Rectangle;
    Posiciona(detalhe.Add<Shape>("ppLineProduto"), 0, 22, largura, 4).shape = ShapeType::BottomLine;

    Band& rodape = r.AddBand("ppFooterBand1", BandType::PageFooter, 26);
    Posiciona(rodape.Add<Shape>("ppLineRodape"), 0, 0, largura, 4).shape = ShapeType::TopLine;
    const FontSpec pequena = Arial(8);
    Rotulo(rodape, "ppLabelSistema", "VELCURIO Software", 0, 6, 150, pequena);
    // Only a starting caption: RelatorioBeforePrint replaces it with the database user.
    Rotulo(rodape, "ppLabelUsuario", "Usuário: ", 170, 6, 200, pequena);
    Rotulo(rodape, "ppLabelEmissao", "Emissão:", 400, 6, 45, pequena);
    SysData& emissao = Posiciona(rodape.Add<SysData>("ppSystemVariableEmissao"), 450, 6, 120, 17);
    emissao.kind = SysDataKind::DateTime;
    emissao.font = pequena;
    // The fixed width and right alignment keep the number flush with the right edge however many
    // digits it has.
    SysData& pagina = Posiciona(rodape.Add<SysData>("ppSystemVariablePagina"), largura - 60, 6, 60, 17);
    pagina.kind = SysDataKind::PageNumber;
    pagina.font = pequena;
    pagina.autoSize = false;
    pagina.alignment = HAlign::Right;

    // The handler captures the form, so the form must still exist whenever the report prints.
    r.BeforePrint = [this](Report& sender, bool& imprime) { RelatorioBeforePrint(sender, imprime); };
}

void TF_OrdemRecebimentoDetalhe::RelatorioBeforePrint(Report& Sender, bool&) {
    Image& logo = Sender.Control<Image>("ppImage1");
    // The tag marks the logo as already tried. It is set before the attempt, so a failed load is
    // not repeated and later prints reuse whatever picture, or none, the first one left.
    if (logo.tag == 0) {
        logo.tag = 1;
        try {
            std::unique_ptr<QImage> imagem = dbutil::LogotipoEmpresa();
            // The loaded image is destroyed at the end of this block, so the report gets its own
            // copy of the pixels.
            if (imagem && !imagem->isNull()) logo.picture = std::make_shared<const QImage>(imagem->copy());
            else logo.picture.reset();
        } catch (...) {
            // A report without the logo is still the report.
            logo.picture.reset();
        }
    }
    // Set again at each print, unlike the logo.
    Sender.Control<Label>("ppLabelUsuario").caption = "Usuário: " + dbutil::UsuarioBanco();
}

void TF_OrdemRecebimentoDetalhe::B_PreRecebimentoClick(QObject*) {
    try {
        // The query is closed before the parameter changes and then reopened, so the report shows
        // the list's current reception and not the rows of an earlier click.
        Q_Relatorio->Close();
        Q_Relatorio->ParamByName("ID_RECEPCAO_PRODUTO").SetValue(Lista->MainTable->FieldByName("ID_RECEPCAO_PRODUTO").Value());
        Q_Relatorio->Open();
        Relatorio->device = OutputDevice::Screen;
        auto* preview = ui::NewForm<framework::TF_Preview>(this);
        // Frees the preview through its own Free on every way out, including an exception thrown
        // by Execute.
        std::unique_ptr<framework::TF_Preview, void (*)(framework::TF_Preview*)> libera(preview,
                                                                                       [](framework::TF_Preview* p) { p->Free(); });
        preview->Execute(*Relatorio);
    } catch (const SilentAbort&) {
        // A silent abort is passed on as it is, so a cancelled operation is not reported as a
        // failed report.
        throw;
    } catch (const std::exception& e) {
        ui::ShowWarning(QString::fromUtf8("Falha na geração do Relatório. (") + QString::fromUtf8(e.what()) + QStringLiteral(")."));
    }
}

} // namespace vornu::receiving
