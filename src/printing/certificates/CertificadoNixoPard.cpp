/*
 * Describes the NixoPard sheet as data (item cells, separator, observation and frame rows) and
 * hands it to the separator-then-observation driver. The pieces are separate functions because the
 * other certificates of the family put them into layouts of their own. Frame cells read the
 * sender, shipper and consignee from ctx.Kept, so the print routine fills those from the first row
 * before the run starts.
 */
#include "printing/certificates/CertificadoNixoPard.h"

#include "printing/certificates/CertificateSteps.h"
#include "printing/common/RegrasGuia.h"
#include "printing/common/RemetenteSavronela.h"
#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

namespace {
constexpr int kLinhaInicial = 11;
constexpr int kLinhasPorPagina = 12;
} // namespace

std::vector<Cell> NixoPardItemCells() {
    return {
        At(L(), Col(9), Src::Column("DESCRICAO")),
        At(L(), Col(76), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), Col(97), Src::NumberColumn("QUANTIDADE", ",0.00", 10)),
        At(L(), Col(110), Src::Column("NATUREZA_VOLUME")),
    };
}

SeparatorSpec NixoPardSeparator() {
    SeparatorSpec s;
    s.when = MemoHasLinesOrRoom("Memo1", kLinhasPorPagina);
    s.limit = kLinhasPorPagina;
    s.text = Src::Repeat(U'*', 73);
    s.column = Col(9);
    s.style = kStyleDate;
    return s;
}

FixedObservation NixoPardObservation(TextCleaner clean) {
    FixedObservation o;
    o.text.parts = {Src::Edit("Memo1")};
    // Three slices of 126 hold 378 characters. A memo of 300 prints as 126, 126 and 48; what lies
    // past 378 is not printed.
    o.printer.count = 3;
    o.printer.width = 126;
    o.printer.minLength = 1;
    o.printer.column = Col(9);
    o.printer.style = kStyleBody;
    o.printer.clean = std::move(clean);
    o.printer.limit = kLinhasPorPagina;
    return o;
}

std::vector<Cell> NixoPardCommonFrameCells(DateRef date) {
    // Despite its name this follows the date argument: with DateRef::Issue the day, month and year
    // are those of the issue date.
    const auto today = [date](DatePartKind part) { return Src::Date(part, date); };
    return {
        At(Line(24), Col(52), Src::Edit("edSerie")),
        At(Line(24), Col(116), regras::Temperatura()),
        At(Line(24), Col(76), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(27), Col(86), Src::Kept("consignatario")),
        At(Line(29), Col(29), Src::Column("MEIO_TRANSPORTE")),
        At(Line(29), Col(86), Src::Column("DESTINO")),
        // The seal time prints even when none was typed.
        At(Line(30), Col(30), Src::SealTime()),
        At(Line(30), Col(86), Src::Column("NUMERO_LACRE")),
        At(Line(31), Col(61), Src::Copies()),
        At(Line(34), Col(76), today(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(34), Col(86), today(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(34), Col(126), today(DatePartKind::ShortYear), Cond::Always(), kStyleDate),
    };
}

bool RemetenteSavronela(PrintContext& ctx) {
    // The qualifier is needed: a plain RemetenteSavronela would find this very function, which
    // hides the one in printing.
    const auto savronela = printing::RemetenteSavronela(ctx.Column("REMETENTE"));
    if (!savronela) return false;
    ctx.Kept["remetente"] = savronela->remetente;
    ctx.Kept["embarcador"] = savronela->embarcador;
    return true;
}

SeparatorObservationLayout NixoPardLayout(TextCleaner clean) {
    SeparatorObservationLayout l;
    l.item.cells = NixoPardItemCells();
    l.itemLimit = kLinhasPorPagina;
    l.frame.name = "page frame (lines 24 to 34)";
    l.frame.cells = {
        At(Line(24), Col(22), Src::Column("NOTAS")),
        At(Line(24), Col(97), Src::PageTotal(Total::Quantity, ",0.00", 10)),
        At(Line(26), Col(86), Src::TypedIfChecked("CheckBox2", "edtRemetente", Src::Kept("remetente"))),
        At(Line(28), Col(86), Src::TypedIfChecked("CheckBox2", "edtEmbarcador", Src::Kept("embarcador"))),
    };
    // The shared rows are moved out of a temporary vector, and come after the rows that differ
    // between the certificates.
    for (Cell& c : NixoPardCommonFrameCells()) l.frame.cells.push_back(std::move(c));
    l.mark = ContinuaSpec{ContinuaSpec::At::LastItem, 0, Col(124)};
    l.separator = NixoPardSeparator();
    l.observation = NixoPardObservation(std::move(clean));
    l.hooks.afterItem = VerificaDiversosHook;
    return l;
}

void ImprimeCertificadoNixoPard(TF_CertificadoInspecao& Form, PrintTarget& Target) {
    PrintContext ctx(Form, Form.Q_Itens, Target);
    ctx.Page.Start(kLinhaInicial, kLinhasPorPagina);
    // The columns below are read from the current row, so the cursor has to be on the first one.
    Form.Q_Itens.First();
    ctx.Kept["consignatario"] = ctx.Column("CONSIGNATARIO");
    // A match has already kept both names; only otherwise do the row's own columns supply them.
    // Either way both keys are set before the frame needs them.
    if (!RemetenteSavronela(ctx)) {
        ctx.Kept["remetente"] = ctx.Column("REMETENTE");
        ctx.Kept["embarcador"] = ctx.Column("EMBARCADOR");
    }
    RunSeparatorObservation(ctx, NixoPardLayout(RemoveQuebraLinhaDe(Form)));
}

void ImpressaoCertificadoSanitarioNixoPard(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint2, "RDprint2");
    ImprimeCertificadoNixoPard(*Form, target);
}

} // namespace vornu::certificates
