// The Vultimera transit guide: a longer page (68 lines at its own spacing), nineteen items from line 19
// with the package count and packaging, the block on lines 39 to 54 in the wider style, "DIVERSOS" by the
// consignee check, and the consignee check cleared for the next guide.
#include "platform/textprint/TextPrint.h"
#include "printing/common/PrintExport.h"
#include "printing/guides/GuiaObservacaoCertificado.h"
#include "printing/guides/GuiasRDprint2.h"

namespace vornu::guides {

using namespace vornu::printing;
using namespace vornu::guides::celulas;

namespace {

// Items follow the page's current line, while the block cells below use fixed lines.
LinePos L() { return LinePos::Current(); }
LinePos Line(int line) { return LinePos::At(line); }
ColumnPos Col(int column) { return ColumnPos::At(column); }

constexpr int kStyleBloco = 128;

LayoutObservacaoCertificado Vultimera() {
    LayoutObservacaoCertificado l;
    // Nineteen lines from 19 fill 19 to 37, so the items end above the block's first line, 39.
    l.linhaInicial = 19;
    l.linhasPorPagina = 19;
    // Sets the print component itself, which the cells cannot do. The page length of 68 leaves
    // room for the block, whose last line is 54.
    l.componente = [](textprint::TRDprint& rd) {
        rd.FonteTamanhoPadrao = 3;
        rd.TamanhoQteLPP = 1;
        rd.TamanhoQteLinhas = 68;
    };
    l.juntaMemoAparado = false;
    l.devolveMemoAparado = true;
    l.emissao = LayoutObservacaoCertificado::Emissao::DigitadaOuFaturamento;
    // The consignee and destination cells depend on this check, so it may be cleared only after
    // the block has printed.
    l.limpaDiversos = true;
    l.item.cells = {
        At(L(), Col(4), Src::Column("DESCRICAO")),
        At(L(), Col(73), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), Col(95), Src::NumberColumn("NUMERO_VOLUMES", ",0.00", 9)),
        At(L(), Col(115), Src::Column("EMBALAGEM")),
    };
    // Names the same column as the third item cell, so the quantity counted is the one printed;
    // change both together.
    l.item.quantityColumn = "NUMERO_VOLUMES";
    const auto date = [](DatePartKind part) { return Src::Date(part, DateRef::Issue); };
    // Adds the block style to a cell. A cell given no condition prints on every page that has the
    // block.
    const auto bloco = [](int line, int column, Src source, Cond when = Cond::Always()) {
        return At(Line(line), Col(column), std::move(source), std::move(when), kStyleBloco);
    };
    l.bloco.name = "Vultimera block";
    // The weight and quantity totals stand at 73 and 95, straight under their item columns. The
    // seal cell is skipped when the row has no seal number. The city is cut to 20 characters: from
    // 66 it ends at 85 at the latest, clear of the day at 97.
    l.bloco.cells = {
        At(Line(39), Col(19), Src::Column("NOTAS")),
        At(Line(39), Col(56), Src::Edit("edSerie")),
        At(Line(39), Col(73), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(39), Col(95), Src::PageTotal(Total::Quantity, ",0.00", 10)),
        bloco(42, 23, Src::Column("PONTO_EMBARQUE")),
        bloco(42, 84, Src::Kept("remetente")),
        bloco(44, 23, Src::Text("VULTIMERA")),
        bloco(44, 88, Src::Diversos(Src::Kept("consignatario"))),
        bloco(46, 33, Src::Text("S.I.F.: 3864")),
        bloco(46, 88, Src::Kept("embarcador")),
        bloco(48, 26, Src::Column("MEIO_TRANSPORTE")),
        bloco(48, 84, Src::Diversos(Src::Column("DESTINO"))),
        bloco(50, 23, Src::SealTime(), Cond::TimeSet()),
        bloco(50, 84, LacreSif(), Cond::NotEmpty(Src::Column("NUMERO_LACRE"))),
        At(Line(51), Col(71), Src::Copies()),
        At(Line(54), Col(66), Src::First(Src::Column("CIDADE"), 20)),
        At(Line(54), Col(97), date(DatePartKind::Day)),
        At(Line(54), Col(107), date(DatePartKind::MonthName)),
        At(Line(54), Col(127), date(DatePartKind::Year)),
    };
    l.separador = Asteriscos(78, 2);
    l.observacao = LinhasObservacao(4, 8, kStyleBody, MemoLinePrinter::Fit::Justify, 74);
    return l;
}

} // namespace

void ImpressaoGuiaTransitoVultimera(TF_CertificadoInspecao& F, PrintTarget& target) {
    // Built once and shared by later calls, so the layout must stay independent of F.
    static const LayoutObservacaoCertificado layout = Vultimera();
    ImprimeGuiaObservacaoCertificado(F, target, layout);
}

// The function goes in as a template argument. Its name is overloaded, and the one meant is the
// overload that takes a PrintTarget, not this one.
void ImpressaoGuiaTransitoVultimera(TF_CertificadoInspecao*& F) {
    ImprimeNoRDprint2<ImpressaoGuiaTransitoVultimera>(F);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_vultimera, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoVultimera)
