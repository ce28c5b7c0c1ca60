/*
 * Describes the stand-alone certificate as a table of positioned cells and hands it to the shared
 * separator-and-observation driver. Item lines come from the form's query, the frame from its edit
 * boxes, the page totals and today's date. The layout is built apart from the printing, with the
 * line-break cleaner passed in, so that it needs no form of its own; printing sets the page area
 * and the first record before the driver runs.
 */
#include "printing/certificates/CertificadoAvulsoGrivaPlume.h"

#include "printing/certificates/CertificateSteps.h"
#include "printing/common/RDprintTarget.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::certificates {

using namespace vornu::printing;

SeparatorObservationLayout AvulsoGrivaPlumeLayout(TextCleaner removeLineBreaks) {
    SeparatorObservationLayout l;
    l.item.cells = {
        At(L(), Col(9), Src::Column("DESCRICAO")),
        At(L(), Col(76), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), Col(97), Src::NumberColumn("VOLUME", ",0.00", 10)),
        At(L(), Col(110), Src::Column("NATUREZA")),
    };
    // The same column as the cell at 97 above, so the two must be changed together.
    l.item.quantityColumn = "VOLUME";
    const auto today = [](DatePartKind part) { return Src::Date(part, DateRef::Today); };
    l.frame.name = "stand-alone certificate frame";
    // The seal time and the copies print as typed.
    l.frame.cells = {
        At(Line(24), Col(22), Src::Edit("Edit8")),
        At(Line(24), Col(52), Src::Edit("Edit9")),
        At(Line(24), Col(76), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(24), Col(97), Src::PageTotal(Total::Quantity, ",0.00", 10)),
        At(Line(24), Col(116), Src::Join({Src::Edit("Edit10"), Src::Text(" "), Src::Edit("Edit11")})),
        At(Line(26), Col(86), Src::Edit("Edit13")),
        At(Line(27), Col(86), Src::Edit("Edit2")),
        At(Line(28), Col(36), Src::Edit("Edit14")),
        At(Line(28), Col(86), Src::Edit("Edit15")),
        At(Line(29), Col(29), Src::Edit("Edit3")),
        At(Line(29), Col(86), Src::Edit("Edit4")),
        At(Line(30), Col(30), Src::Edit("Edit5")),
        At(Line(30), Col(86), Src::Join({Src::Edit("Edit6"), Src::Text(" / "), Src::Edit("Edit14")})),
        At(Line(31), Col(61), Src::Edit("Edit7")),
        At(Line(34), Col(76), today(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(34), Col(86), today(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(34), Col(126), today(DatePartKind::ShortYear), Cond::Always(), kStyleDate),
    };
    l.mark = ContinuaSpec{ContinuaSpec::At::LastItem, 0, Col(124)};
    // Starting at column 9, the 73 characters reach column 81.
    l.separator.text = Src::Repeat(U'*', 73);
    l.separator.column = Col(9);
    PaddedObservation obs;
    obs.text.parts = {Src::Edit("Memo1")};
    // From column 9, a full line of 126 characters ends at column 134.
    obs.printer.width = 126;
    obs.printer.column = Col(9);
    obs.printer.pad = U'X';
    obs.printer.fillChar = U'X';
    obs.printer.clean = std::move(removeLineBreaks);
    // A rule that ends on the block's last line leaves no room: an observation then starts a new page
    // rather than being dropped; without one the frame follows directly.
    obs.printer.skipWhenFull = true;
    obs.printer.skipOnlyWithoutText = true;
    l.observation = obs;
    return l;
}

void ImprimeCertificadoAvulsoGrivaPlume(TF_CertificadoInspecaoAvulsa& Form, PrintTarget& Target) {
    PrintContext ctx(Form, Form.Q_Certificado_Avulsa, Target);
    ctx.Page.Start(11, 12);
    Form.Q_Certificado_Avulsa.First();
    // The cleaner holds the form by reference, which is sound only because the layout is used and
    // dropped within this call.
    const SeparatorObservationLayout layout = AvulsoGrivaPlumeLayout(
        [&Form](const std::string& s) { return RemoveQuebraLinhaAvulso(Form, s); });
    RunSeparatorObservation(ctx, layout);
}

void ImpressaoCertificadoSanitarioAvulsoGrivaPlume(TF_CertificadoInspecaoAvulsa*& Form) {
    // The pointer is dereferenced at once, so the form and its RDprint1 must exist before this is
    // called.
    RDprintTarget target(Form->RDprint1, "RDprint1");
    ImprimeCertificadoAvulsoGrivaPlume(*Form, target);
}

} // namespace vornu::certificates
