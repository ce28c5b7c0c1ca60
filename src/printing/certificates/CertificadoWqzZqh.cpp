/*
 * Prints the certificates of two plants from one layout and one routine. What differs between them
 * sits in a table of columns, tag and geometry, plus a few branches on the plant. Of picks the
 * table, WqzZqhLayout turns it into cells, and ImprimeCertificadoWqzZqh checks the orders,
 * captures the first row, stamps the lots and runs the layout. The two exported routines just
 * choose the plant.
 */
#include "printing/certificates/CertificadoWqzZqh.h"

#include "platform/core/Utf8.h"
#include "printing/certificates/CertificateSteps.h"
#include "printing/common/RegrasGuia.h"
#include "printing/common/LotesDocumento.h"
#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

namespace {

// The columns of one plant's sheet.
struct Columns {
    // The tables in Of are filled by position, so the order of these fields must match the order
    // of the values there. Nearly all are int, so a field added in the middle without its value in
    // the same place would shift the later columns with no error from the compiler.
    int descricao, peso, quantidade, natureza;
    int notas, serie, totalPeso, totalQuantidade, grau;
    int ponto, remetente, marca, consignatario, origem, embarcador, veiculo, destino, hora, lacre, vias;
    int dataLinha, dia, mes, ano;   // dataLinha: offset from the frame's first line
    int largura;                    // observation and fill lines
    const char* tag;
    // The first two go to Page.Start; the third is the number of lines the frame advances before
    // its first row.
    int linhaInicial, linhasPorPagina, avancoAntes;
};

// Any value other than WqzBeef gets the zqh table. Both tables are static, so the returned
// reference stays valid after the call.
const Columns& Of(PequenoCertificado which) {
    // The totals repeat the item columns, 78 and 95 here and 75 and 95 in the next table, so each
    // page total prints under its own figures. A change to one needs the same change to the other.
    static const Columns wqz{5, 78, 95, 111, 20, 54, 78, 95, 111, 25, 93, 24, 94, 28, 93, 25, 92, 29, 93, 61,
                             9, 95, 105, 134, 132, "/*PRG#8936*/", 14, 10, 0};
    static const Columns zqh{7, 75, 95, 120, 25, 55, 75, 95, 120, 25, 87, 23, 89, 32, 88, 25, 84, 32, 87, 64,
                             10, 87, 95, 132, 130, "/*PRG#8992*/", 12, 11, 1};
    return which == PequenoCertificado::WqzBeef ? wqz : zqh;
}

} // namespace

TrailingPaddedLayout WqzZqhLayout(PequenoCertificado which) {
    const Columns& c = Of(which);
    TrailingPaddedLayout l;
    l.item.cells = {
        At(L(), B(c.descricao), Src::Column("DESCRICAO")),
        At(L(), B(c.peso), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), B(c.quantidade), Src::NumberColumn("QUANTIDADE", ",0.00", 9)),
        At(L(), B(c.natureza), Src::Column("NATUREZA_VOLUME")),
    };
    l.item.storeRunningValues = true;
    Src consignatario = Src::Override("edit_consignatario", Src::Kept("PrimeiroConsignatario"), TextTest::AsTyped);
    // Applied after the choice between typed and kept text, so a typed consignee is cut to 34
    // characters as well.
    if (which == PequenoCertificado::ZqhAlimentos) consignatario = Src::First(consignatario, 34);
    l.frame.name = which == PequenoCertificado::WqzBeef ? "ImprimeCabecalhoCertificadoWqzBeef"
                                                        : "ImprimeCabecalhoCertificadoZqhAlimentos";
    // First row on the frame's line L; the rest from M = L + 1 on, so M + k is L(k + 1). The frame
    // leaves the current line one further down, where "CONTINUA..." goes.
    l.frame.advanceBefore = c.avancoAntes;
    l.frame.advanceAfter = 1;
    // The date row follows the table: L(9) for wqz and L(10) for zqh, two and three lines below
    // the copies on L(7).
    l.frame.cells = {
        At(L(), B(c.notas), regras::Notas()),
        At(L(), B(c.serie), Src::Edit("edSerie")),
        At(L(), B(c.totalPeso), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(L(), B(c.totalQuantidade), Src::PageTotal(Total::Quantity, ",0.000", 9)),
        At(L(), B(c.grau), regras::Temperatura()),
        At(L(2), B(c.ponto), regras::TypedOrColumn("edtPontoEmbarque", "PONTO_EMBARQUE")),
        At(L(2), B(c.remetente), regras::TypedOr("edtRemetente", Src::Kept("remetente"))),
        At(L(3), B(c.marca), regras::TypedOrColumn("edtMarca", "MARCA")),
        At(L(3), B(c.consignatario), consignatario),
        At(L(4), B(c.origem),
           regras::Origem()),
        At(L(4), B(c.embarcador), regras::TypedOr("edtEmbarcador", Src::Kept("embarcador"))),
        At(L(5), B(c.veiculo), Src::Join({Src::Text("RODOVIARIO - "), Src::Column("placa_veiculo")})),
        At(L(5), B(c.destino), Src::Override("edit_destino", Src::Column("DESTINO"), TextTest::AsTyped)),
        At(L(6), B(c.hora), Src::SealTime(), Cond::TimeSet()),
        At(L(6), B(c.lacre), Src::Column("NUMERO_LACRE")),
        At(L(7), B(c.vias), Src::Copies(), Cond::CopiesPositive()),
        At(L(c.dataLinha), B(c.dia), Src::Date(DatePartKind::Day, DateRef::Issue), Cond::Always(), kStyleDate),
        At(L(c.dataLinha), B(c.mes), Src::Date(DatePartKind::MonthName, DateRef::Issue), Cond::Always(), kStyleDate),
        At(L(c.dataLinha), B(c.ano), Src::Date(DatePartKind::ShortYear, DateRef::Issue), Cond::Always(), kStyleDate),
    };
    l.mark = ContinuaSpec{ContinuaSpec::At::Current, 0, B(125)};
    l.observation.parts = {Src::Edit("edObsGeral"), Src::Edit("Memo1"), Src::Edit("ObsComplementar")};
    l.observation.separator = " ";
    l.observation.oneLine = true;
    l.observation.prefix = "OBS: ";
    l.slices.width = c.largura;
    // Observation and fill lines begin in the description's column, 5 or 7, and have the table's
    // width of 132 or 130.
    l.slices.column = B(c.descricao);
    return l;
}

void ImprimeCertificadoWqzZqh(PequenoCertificado which, TF_CertificadoInspecao& Form, PrintTarget& Target) {
    const Columns& c = Of(which);
    VerificaComestivelPedidos(c.tag);   // only refuses orders without products
    PrintContext ctx(Form, Form.Q_Itens, Target);
    ctx.Page.Start(c.linhaInicial, c.linhasPorPagina, 0, 0);
    CapturaPrimeiraLinha(ctx);
    if (which == PequenoCertificado::ZqhAlimentos) {
        // Needs the capture above to have set the value; a consignee of 40 characters is kept as
        // its first 34, the same length the frame cell allows.
        ctx.Kept["PrimeiroConsignatario"] = utf8::Left(ctx.Kept["PrimeiroConsignatario"], 34);
    }
    const std::string tipo = TipoDocumento(Form.AdrockRadioGroup1);
    // The product check has already run by now, so refused orders are not stamped; an empty item
    // query is not stamped either.
    if (!Form.Q_Itens.IsEmpty()) EmitirLotesDocumentoPedidos(Form.NumeroDocumento, tipo);

    TrailingPaddedLayout layout = WqzZqhLayout(which);
    // Attached here rather than in WqzZqhLayout, so the descriptor alone does not carry it.
    layout.hooks.afterItem = VerificaDiversosHook;
    RunTrailingPadded(ctx, layout);
}

// The form must exist, since both the target and the call dereference it.
void ImpressaoCertificadoSanitarioWqzBeef(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint1, "RDprint1");
    ImprimeCertificadoWqzZqh(PequenoCertificado::WqzBeef, *Form, target);
}

// Follows the same path as the other export; the plant value switches the table, the frame's name
// and the 34-character cut of the consignee.
void ImpressaoCertificadoSanitarioZqhAlimentos(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint1, "RDprint1");
    ImprimeCertificadoWqzZqh(PequenoCertificado::ZqhAlimentos, *Form, target);
}

} // namespace vornu::certificates
