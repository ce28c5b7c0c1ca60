// The Dantex_Ulno transit guide: fourteen items from line 15, the block on lines 30 to 40; a page closed
// while the observation prints has its invoices and series a few columns over.
#include "platform/textprint/TextPrint.h"
#include "printing/common/PrintExport.h"
#include "printing/guides/GuiaObservacaoCertificado.h"
#include "printing/guides/GuiasRDprint2.h"

namespace vornu::guides {

using namespace vornu::printing;
using namespace vornu::guides::celulas;

namespace {

LinePos L() { return LinePos::Current(); }
LinePos Line(int line) { return LinePos::At(line); }
// The column is passed on without a shift, so the numbers in the tables below are final print
// columns.
ColumnPos Col(int column) { return ColumnPos::At(column); }

LayoutObservacaoCertificado DantexUlno() {
    LayoutObservacaoCertificado l;
    l.linhaInicial = 15;
    l.linhasPorPagina = 14;
    l.componente = [](textprint::TRDprint& rd) { rd.FonteTamanhoPadrao = 3; };
    l.lembraMemoAparado = true;
    l.devolveMemoAparado = true;
    l.item.cells = {
        At(L(), Col(4), Src::Column("DESCRICAO")),
        At(L(), Col(66), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), Col(85), Src::NumberColumn("QUANTIDADE", ",0.00", 9)),
        At(L(), Col(108), Src::Column("NATUREZA_VOLUME")),
    };
    const auto date = [](DatePartKind part) { return Src::Date(part, DateRef::Issue); };
    l.bloco.name = "Dantex_Ulno block";
    // In a fill break the invoices move right from 23 to 27 and the series moves left from 53 to
    // 50, so the room between their starts shrinks from 30 columns to 23. The other cells have no
    // such variant and stay in place for every kind of block.
    l.bloco.cells = {
        At(Line(30), Col(23), Src::Column("NOTAS")).On(BlockKind::FillBreak, {BlockKind::FillBreak, Cond::Always(), std::nullopt, 27}),
        At(Line(30), Col(53), Src::Edit("edSerie")).On(BlockKind::FillBreak, {BlockKind::FillBreak, Cond::Always(), std::nullopt, 50}),
        At(Line(30), Col(66), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(30), Col(85), Src::PageTotal(Total::Quantity, ",0.00", 10)),
        At(Line(30), Col(108), Temperatura()),
        At(Line(32), Col(88), DigitadoSeMarcado("edtRemetente", SifEmpresaE("remetente"))),
        At(Line(33), Col(88), Src::Kept("consignatario")),
        At(Line(34), Col(90), DigitadoSeMarcado("edtEmbarcador", SifEmpresaE("embarcador"))),
        At(Line(35), Col(50), Src::Column("PLACA_VEICULO")),
        At(Line(35), Col(88), Src::Column("DESTINO")),
        At(Line(36), Col(35), Src::SealTime(), Cond::TimeSet()),
        At(Line(36), Col(88), LacreSif()),
        At(Line(40), Col(75), date(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(40), Col(98), date(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(40), Col(125), date(DatePartKind::Year), Cond::Always(), kStyleDate),
    };
    // The 4 here and in the observation below is the description column again; a change of left
    // margin has to touch all three.
    l.separador = Asteriscos(74, 4);
    l.observacao = LinhasObservacao(4, 10, kStyleDate, MemoLinePrinter::Fit::Justify, 72);
    return l;
}

} // namespace

// Built once and shared by later calls, so the layout must stay free of anything that belongs to
// one form or one print. What differs between calls arrives through F and the target.
void ImpressaoGuiaTransitoDantexUlno(TF_CertificadoInspecao& F, PrintTarget& target) {
    static const LayoutObservacaoCertificado layout = DantexUlno();
    ImprimeGuiaObservacaoCertificado(F, target, layout);
}

// Takes the form pointer by reference and hands it on unchanged; the routine above does the
// printing on the target it is given.
void ImpressaoGuiaTransitoDantexUlno(TF_CertificadoInspecao*& F) {
    ImprimeNoRDprint2<ImpressaoGuiaTransitoDantexUlno>(F);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_dantex_ulno, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoDantexUlno)
