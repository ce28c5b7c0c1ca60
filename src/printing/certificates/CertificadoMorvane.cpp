/*
 * Builds the Morvane layout and runs it through the separator-then-observation driver over the
 * form's item dataset. MorvaneLayout only describes the sheet; ImprimeCertificadoMorvane sets up
 * the page, keeps two values of the first row, emits the orders' lots and then starts the run. The
 * frame has no cells of its own: a hook hands it to the shared heading routine.
 */
#include "printing/certificates/CertificadoMorvane.h"

#include "printing/certificates/CertificateSteps.h"
#include "printing/common/LotesDocumento.h"
#include "printing/common/PageFrames.h"
#include "printing/common/RDprintTarget.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::certificates {

using namespace vornu::printing;

SeparatorObservationLayout MorvaneLayout(TextCleaner removeLineBreaks) {
    SeparatorObservationLayout l;
    l.item.cells = {
        At(L(), B(20), Src::Column("DESCRICAO")),
        At(L(), B(98), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), B(117), Src::NumberColumn("QUANTIDADE", ",0.00", 12)),
        At(L(), B(137), Src::Column("NATUREZA_VOLUME")),
    };
    l.item.storeRunningValues = true;
    l.frame.name = "ImprimeCabecalhoCertificadoMorvane";
    // The block kind is ignored, so the heading is the same for whichever frame calls the hook,
    // and it goes to the context's own target.
    l.frame.hook = [](PrintContext& ctx, BlockKind) { ImprimeCabecalhoCertificadoMorvane(ctx.RegularForm(), ctx.Target); };
    l.mark = ContinuaSpec{ContinuaSpec::At::LastItem, 0, B(140)};
    // Beside the last item once ten were printed; a page that breaks before the rule gets its
    // "CONTINUA..." on the same spot, over it, as the sheet always had it.
    l.finalMark = ContinuaSpec{ContinuaSpec::At::LastItem, 0, B(140), "FINALIZADO   "};
    l.finalMarkMinItems = 10;
    l.separator.when = MemoHasLinesOrRoom("Memo1", 10);
    l.separator.text = Src::Repeat(U'*', 89);
    l.separator.column = B(15);
    FixedObservation obs;
    obs.text.parts = {Src::Edit("Memo1")};
    obs.printer.count = 3;
    obs.printer.width = 126;
    obs.printer.minLength = 1;
    obs.printer.column = B(15);
    obs.printer.clean = std::move(removeLineBreaks);
    l.observation = obs;
    return l;
}

void ImprimeCertificadoMorvane(TF_CertificadoInspecao& Form, PrintTarget& Target) {
    PrintContext ctx(Form, Form.Q_Itens, Target);
    ctx.Page.Start(12, 10, 0, MetodoC() ? -10 : 0);
    Form.Q_Itens.First();
    ctx.Kept["PrimeiroConsignatario"] = ctx.Column("CONSIGNATARIO");
    ctx.Kept["PrimeiroDestino"] = ctx.Column("DESTINO");
    const std::string tipo = TipoDocumento(Form.AdrockRadioGroup1);
    // An empty dataset emits no lots, but the layout still runs.
    if (!Form.Q_Itens.IsEmpty()) EmitirLotesDocumentoPedidos(Form.NumeroDocumento, tipo, {"/*PRG# 6111*/"});

    SeparatorObservationLayout layout = MorvaneLayout(RemoveQuebraLinhaDe(Form));
    // MorvaneLayout leaves this hook out, so a caller that runs the layout itself has to set it.
    layout.hooks.afterItem = VerificaDiversosHook;
    RunSeparatorObservation(ctx, layout);
}

void ImpressaoCertificadoSanitarioMorvane(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint1, "RDprint1");
    ImprimeCertificadoMorvane(*Form, target);
}

} // namespace vornu::certificates
