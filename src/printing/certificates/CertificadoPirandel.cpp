/*
 * Describes a certificate page as data and then runs it. PirandelLayout builds the cells of the
 * items and the frame, the continuation marks and the memo slices; ImprimeCertificadoPirandel
 * prepares the context, stamps the lots and hands context and layout to RunTrailingPadded. The
 * frame reads first-row values through Src::Kept, so they have to be in the context before the run
 * starts.
 */
#include "printing/certificates/CertificadoPirandel.h"

#include "printing/certificates/CertificateSteps.h"
#include "printing/common/RegrasGuia.h"
#include "printing/common/LotesDocumento.h"
#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

TrailingPaddedLayout PirandelLayout() {
    TrailingPaddedLayout l;
    l.item.cells = {
        At(L(), B(12), Src::Column("DESCRICAO")),
        At(L(), B(98), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), B(118), Src::NumberColumn("QUANTIDADE", ",0.00", 12)),
        At(L(), B(135), Src::Column("NATUREZA_VOLUME")),
    };
    // The validity text, under the item it belongs to; the break before an item keeps both on one page.
    UnderLineSpec validade;
    // The test works on the trimmed column, as the text below does, so a validity made of blanks
    // alone adds no line under the item.
    validade.when = Cond::And(Cond::Checked("CheckBox1"),
                              Cond::NotEmpty(Src::Column("producao_validade_produto"), TextTest::Trimmed));
    validade.text = Src::Trim(Src::Column("producao_validade_produto"));
    validade.column = B(12);
    validade.padTo = 150;
    l.item.under = validade;
    l.item.storeRunningValues = true;

    l.frame.name = "ImprimeCabecalhoCertificadoPirandel";
    // Item cells use L(), which follows the current line, while these use Line(n), so the frame
    // stays in place however many items a page holds.
    l.frame.cells = {
        At(Line(38), B(25), regras::Notas()),
        At(Line(38), B(83), Src::Edit("edSerie")),
        At(Line(38), B(98), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(38), B(135), regras::Temperatura()),
        At(Line(41), B(34), regras::TypedOrColumn("edtPontoEmbarque", "PONTO_EMBARQUE")),
        At(Line(41), B(101), regras::TypedOr("edtRemetente", Src::Kept("remetente"))),
        At(Line(42), B(33), regras::TypedOrColumn("edtMarca", "MARCA")),
        At(Line(42), B(103), Src::Override("edit_consignatario", Src::Kept("PrimeiroConsignatario"), TextTest::AsTyped)),
        // Without the transfer tab the origin prints only under the calculation method C.
        At(Line(43), B(40),
           regras::Origem(),
           Or(Cond::Checked("CheckBox2"), regras::CondMetodoC())),
        At(Line(43), B(100), regras::TypedOr("edtEmbarcador", Src::Kept("embarcador"))),
        At(Line(44), B(33), Src::Column("MEIO_TRANSPORTE")),
        At(Line(44), B(98), Src::Override("edit_destino", Src::Column("DESTINO"), TextTest::AsTyped)),
        At(Line(46), B(30), Src::Column("NUMERO_LACRE")),
        At(Line(45), B(48), Src::SealTime(), Cond::TimeSet()),
        At(Line(47), B(99), Src::Copies(), Cond::CopiesPositive()),
        At(Line(51), B(72), Src::Right(Src::Column("CIDADE"), 24), Cond::Always(), kStyleDate),
        At(Line(51), B(120), Src::Date(DatePartKind::Day, DateRef::Issue), Cond::Always(), kStyleDate),
        At(Line(51), B(129), Src::Date(DatePartKind::MonthName, DateRef::Issue), Cond::Always(), kStyleDate),
        At(Line(51), B(157), Src::Date(DatePartKind::Year, DateRef::Issue), Cond::Always(), kStyleDate),
    };
    // In the item loop the mark goes beside the last text printed (the item or its validity line); among
    // the observation lines it goes on the line after the area.
    l.mark = ContinuaSpec{ContinuaSpec::At::LastItem, 0, B(140)};
    l.fillMark = ContinuaSpec{ContinuaSpec::At::Current, 0, B(140)};
    l.observation.parts = {Src::Edit("Memo1")};
    l.observation.oneLine = true;
    l.observation.prefix = "OBS: ";
    // A text of 320 characters gives three slices: two of 150 and a last one with 20.
    l.slices.width = 150;
    l.slices.column = B(12);
    return l;
}

void ImprimeCertificadoPirandel(TF_CertificadoInspecao& Form, PrintTarget& Target) {
    PrintContext ctx(Form, Form.Q_Itens, Target);
    ctx.Page.Start(15, 22, 0, -5);
    // Has to precede the run, which moves the query away from its first row.
    CapturaPrimeiraLinha(ctx);
    const std::string tipo = TipoDocumento(Form.AdrockRadioGroup1);
    // With no rows nothing is stamped, but the layout still runs below.
    if (!Form.Q_Itens.IsEmpty()) EmitirLotesDocumentoPedidos(Form.NumeroDocumento, tipo, {"/*PRG# 6111*/"});

    TrailingPaddedLayout layout = PirandelLayout();
    // The hook is not part of PirandelLayout, so a caller that runs that descriptor by itself has
    // to attach it too.
    layout.hooks.afterItem = VerificaDiversosHook;
    RunTrailingPadded(ctx, layout);
}

// Form must point to a live form, since it is dereferenced at once; the target lives only for this
// one print.
void ImpressaoCertificadoSanitarioPirandel(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint1, "RDprint1");
    ImprimeCertificadoPirandel(*Form, target);
}

} // namespace vornu::certificates
