// The Dantex transit guide: ten items from line 15, the block on lines 25 to 35 with the company's SIF
// before the sender and the shipper, the issue date typed or the invoice's.
#include "platform/textprint/TextPrint.h"
#include "printing/common/PrintExport.h"
#include "printing/guides/GuiaObservacaoCertificado.h"
#include "printing/guides/GuiasRDprint2.h"

namespace vornu::guides {

using namespace vornu::printing;
using namespace vornu::guides::celulas;

namespace {

// Gives the item cells the current line instead of a fixed one, so the same four descriptors serve
// whichever line the item stands on.
LinePos L() { return LinePos::Current(); }
LinePos Line(int line) { return LinePos::At(line); }
ColumnPos Col(int column) { return ColumnPos::At(column); }

LayoutObservacaoCertificado Dantex() {
    LayoutObservacaoCertificado l;
    l.linhaInicial = 15;
    l.linhasPorPagina = 10;
    l.componente = [](textprint::TRDprint& rd) { rd.FonteTamanhoPadrao = 3; };
    l.item.cells = {
        At(L(), Col(6), Src::Column("DESCRICAO")),
        At(L(), Col(70), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), Col(90), Src::NumberColumn("QUANTIDADE", ",0.00", 9)),
        At(L(), Col(110), Src::Column("NATUREZA_VOLUME")),
    };
    // Ties the three date cells to the issue date, so day, month and year cannot come from
    // different dates.
    const auto date = [](DatePartKind part) { return Src::Date(part, DateRef::Issue); };
    l.bloco.name = "Dantex block";
    // Weight and quantity totals repeat the item cells' columns, formats and widths (70 with 15,
    // 90 with 9), which keeps each total under its figures. Move both together.
    l.bloco.cells = {
        At(Line(25), Col(22), Src::Column("NOTAS")),
        At(Line(25), Col(52), Src::Edit("edSerie")),
        At(Line(25), Col(70), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(25), Col(90), Src::PageTotal(Total::Quantity, ",0.00", 9)),
        At(Line(25), Col(110), Temperatura()),
        At(Line(27), Col(90), DigitadoSeMarcado("edtRemetente", SifEmpresaE("remetente"))),
        At(Line(28), Col(25),
           DigitadoSeMarcado("edtMarca", Src::Join({Src::Column("NOME_FANTASIA"), Src::Text(" - S.I.F.: "),
                                                    Src::Column("SIF_EMPRESA")}))),
        At(Line(28), Col(90), Src::Kept("consignatario")),
        At(Line(29), Col(35), DigitadoSeMarcado("edtEstabelecimentoOrigem", Src::Column("ESTABELECIMENTO_ORIGEM"))),
        At(Line(29), Col(90), DigitadoSeMarcado("edtEmbarcador", SifEmpresaE("embarcador"))),
        At(Line(30), Col(50), Src::Column("PLACA_VEICULO")),
        At(Line(30), Col(90), Src::Column("DESTINO")),
        At(Line(31), Col(35), Src::SealTime(), Cond::TimeSet()),
        At(Line(31), Col(90), LacreSif()),
        At(Line(35), Col(54), Src::First(DigitadoSeMarcado("edtPontoEmbarque", Src::Column("PONTO_EMBARQUE")), 21),
           Cond::Always(), kStyleDate),
        At(Line(35), Col(91), date(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(35), Col(103), date(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(35), Col(132), date(DatePartKind::ShortYear), Cond::Always(), kStyleDate),
    };
    // The 6 here and in the observation below repeats the description column, so the three share
    // one left edge.
    l.separador = Asteriscos(74, 6);
    l.observacao = LinhasObservacao(6, 12, kStyleBody, MemoLinePrinter::Fit::Justify, 72);
    return l;
}

} // namespace

// The layout is static: it is built on the first call and reused by later ones. Dantex() must
// therefore capture nothing from a form; its cells only name columns, edits and kept values, which
// are looked up with the form passed in each call.
void ImpressaoGuiaTransitoDantex(TF_CertificadoInspecao& F, PrintTarget& target) {
    static const LayoutObservacaoCertificado layout = Dantex();
    ImprimeGuiaObservacaoCertificado(F, target, layout);
}

// Shares its name with the routine above, and the template argument is resolved to an overload by
// the parameter type the template declares.
void ImpressaoGuiaTransitoDantex(TF_CertificadoInspecao*& F) {
    ImprimeNoRDprint2<ImpressaoGuiaTransitoDantex>(F);
}

} // namespace vornu::guides

// Placed outside the namespaces, so both the form type and the routine need their full names.
VORNU_PRINT_EXPORT(ex_impressao_guia_transito_dantex, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoDantex)
