/*
 * Prints a certificate whose geometry and frame depend on the edible check of the orders.
 * ImprimeCertificadoTesVand runs the check, publishes its answer as two named flags, keeps the
 * first row's consignee and destination, stamps the lots and starts the trailing-padded run. The
 * conditions in TesVandLayout look those flags up by name, so the descriptor needs a context that
 * defines both. Frame rows count from the current line and therefore move with the page geometry.
 */
#include "printing/certificates/CertificadoTesVand.h"

#include "printing/certificates/CertificateSteps.h"
#include "printing/common/RegrasGuia.h"
#include "printing/common/LotesDocumento.h"
#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

TrailingPaddedLayout TesVandLayout() {
    TrailingPaddedLayout l;
    // Used for both the item figures and the page totals, so the two stay in line: weight in 77
    // and quantity in 97.
    const auto BD = [](int c) { return Col(c).Base().Shift(); };
    const Cond edible = Cond::Flag("comestivel1");
    // Covers any answer but 1, whereas the extra line before the frame asks for exactly 0.
    const Cond other = Cond::Not(edible);
    l.item.cells = {
        At(L(), B(5), Src::Column("DESCRICAO")),
        At(L(), BD(77), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), BD(97), Src::NumberColumn("QUANTIDADE", ",0.00", 9)),
        At(L(), BD(114), Src::Column("NATUREZA_VOLUME")),
    };
    l.item.storeRunningValues = true;
    l.frame.name = "ImprimeCabecalhoCertificadoTesVand";
    // Since the frame's rows are relative, this one step moves the whole frame down a line when
    // the flag holds.
    l.frame.advanceBefore = 1;
    l.frame.advanceWhen = Cond::Flag("comestivel0");
    // Two sets of date cells share L(10), in different columns for each sheet. Their conditions
    // exclude each other, so one set prints. The dates are today's, not the issue date.
    l.frame.cells = {
        At(L(), B(23), regras::Notas()),
        At(L(), B(56), Src::Edit("edSerie")),
        At(L(), BD(77), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(L(), BD(97), Src::PageTotal(Total::Quantity, ",0.000", 9)),
        At(L(), BD(114), regras::Temperatura()),
        At(L(2), B(34), regras::TypedOrColumn("edtPontoEmbarque", "PONTO_EMBARQUE"), edible),
        At(L(3), B(34), regras::TypedOrColumn("edtMarca", "MARCA"), edible),
        At(L(4), B(34),
           regras::Origem(),
           edible),
        At(L(5), B(34), Src::Join({Src::Text("RODOVIARIO - "), Src::Column("placa_veiculo")}), edible),
        At(L(6), B(34), Src::SealTime(), Cond::TimeSet()),
        At(L(6), B(90), Src::Column("NUMERO_LACRE")),
        At(L(2), B(90), regras::TypedOrColumn("edtRemetente", "REMETENTE")),
        // The first consignee, never "DIVERSOS": this plant's form has no such field to fill.
        At(L(3), B(90), Src::Override("edit_consignatario", Src::Kept("PrimeiroConsignatario"), TextTest::AsTyped)),
        At(L(4), B(90), regras::TypedOrColumn("edtEmbarcador", "EMBARCADOR")),
        At(L(5), B(90), Src::Override("edit_destino", Src::Column("DESTINO"), TextTest::AsTyped)),
        At(L(8), B(72), Src::Copies(), edible),
        At(L(10), B(63), Src::Right(Src::Join({Src::QueryColumn("Q_Empresa", "CIDADE"), Src::Text(",")}), 30), edible),
        At(L(10), B(95), Src::Date(DatePartKind::Day, DateRef::Today), edible, kStyleDate),
        At(L(10), B(108), Src::Date(DatePartKind::MonthName, DateRef::Today), edible, kStyleDate),
        At(L(10), B(131), Src::Date(DatePartKind::ShortYear, DateRef::Today), edible, kStyleDate),
        At(L(10), B(76), Src::Date(DatePartKind::Day, DateRef::Today), other, kStyleDate),
        At(L(10), B(104), Src::Date(DatePartKind::MonthName, DateRef::Today), other, kStyleDate),
        At(L(10), B(122), Src::Date(DatePartKind::ShortYear, DateRef::Today), other, kStyleDate),
    };
    // The frame closes and reopens the SIF list without printing from it.
    l.frame.hook = [](PrintContext& ctx, BlockKind) { regras::ReabreSif(ctx); };
    l.mark = ContinuaSpec{ContinuaSpec::At::Current, 0, B(125)};
    l.observation.parts = {Src::Edit("edObsGeral"), Src::Edit("Memo1"), Src::Edit("ObsComplementar")};
    l.observation.oneLine = true;
    l.observation.prefix = "OBS: ";
    // Slices start in column 5, under the item descriptions.
    l.slices.width = 132;
    l.slices.column = B(5);
    return l;
}

void ImprimeCertificadoTesVand(TF_CertificadoInspecao& Form, PrintTarget& Target) {
    // Comes first for two reasons: its answer chooses the geometry and the flags, and orders
    // without products are refused before any lot is stamped.
    const int comestivel = VerificaComestivelPedidos("/*PRG#8641*/");
    PrintContext ctx(Form, Form.Q_Itens, Target);
    if (comestivel == 1) ctx.Page.Start(15, 10, -4, -1);
    else ctx.Page.Start(12, 12, 0, -1);
    // The answer is captured by value, so the flags don't depend on this local variable when the
    // driver evaluates them.
    ctx.Flags["comestivel0"] = [comestivel](const PrintContext&) { return comestivel == 0; };
    ctx.Flags["comestivel1"] = [comestivel](const PrintContext&) { return comestivel == 1; };

    Form.Q_Itens.First();
    // Read while the query is on its first row; the frame prints this kept text on each page
    // unless a consignee is typed.
    ctx.Kept["PrimeiroConsignatario"] = Form.Q_Itens.FieldByName("CONSIGNATARIO").AsString();
    ctx.Kept["PrimeiroDestino"] = Form.Q_Itens.FieldByName("DESTINO").AsString();
    const std::string tipo = TipoDocumento(Form.AdrockRadioGroup1);
    // An empty query has no lots to stamp, though the layout still runs.
    if (!Form.Q_Itens.IsEmpty()) EmitirLotesDocumentoPedidos(Form.NumeroDocumento, tipo);

    TrailingPaddedLayout layout = TesVandLayout();
    layout.hooks.afterItem = VerificaDiversosHook;
    RunTrailingPadded(ctx, layout);
}

// Form must not be null here, as it is dereferenced without a check.
void ImpressaoCertificadoSanitarioTesVand(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint1, "RDprint1");
    ImprimeCertificadoTesVand(*Form, target);
}

} // namespace vornu::certificates
