/*
 * Prints two related certificates, Dantex and Dantex_Ulno, from one layout function that switches
 * columns, frame, rule condition and line limit by kind. Printing first works out the values that
 * stay the same for the whole document (sender, consignee, shipper and issue date) and stores them
 * in the context, where the frame cells read them by key. The shared driver then runs items, rule,
 * observation and frame. The entry points differ only in the kind they pass, which also decides
 * the print component used.
 */
#include "printing/certificates/CertificadoDantex.h"

#include "platform/core/Utf8.h"
#include "platform/textprint/TextPrint.h"
#include "printing/certificates/CertificateSteps.h"
#include "printing/common/RegrasGuia.h"
#include "printing/common/RDprintTarget.h"

#include <limits>

namespace vornu::certificates {

using namespace vornu::printing;

namespace {

// The body memo, one blank and the order's certificate observation, the whole trimmed.
ObservationBuilder Texto() {
    // Used both for the Dantex_Ulno rule condition and for the printed observation, so the two
    // judge the same text.
    ObservationBuilder b;
    b.parts = {Src::Edit("Memo1"), Src::QueryColumn("Q_Pedidos", "OBSERVACAO_CERTIFICADO")};
    b.separator = " ";
    return b;
}

std::vector<Cell> DantexFrame() {
    // The page totals go only on the last page's frame.
    auto closingOnly = [](Cell c) {
        // Breaks in the item loop and breaks while filling are separate kinds, and each needs its
        // own entry; without one of them the totals would also appear on frames closed by that
        // break.
        c.On(BlockKind::LoopBreak, {BlockKind::LoopBreak, Cond::Always(), std::nullopt, std::nullopt, true});
        c.On(BlockKind::FillBreak, {BlockKind::FillBreak, Cond::Always(), std::nullopt, std::nullopt, true});
        return c;
    };
    // The kept values remetente, consignatario and embarcador must be in the context before this
    // frame prints; ImprimeCertificadoDantex puts them there. The keys are plain strings, so a
    // renamed key has to be changed in both places and in UlnoFrame.
    return {
        At(Line(25), Col(22), Src::Column("NOTAS")),
        At(Line(25), Col(52), Src::Edit("edSerie")),
        closingOnly(At(Line(25), Col(68), Src::PageTotal(Total::Weight, ",0.000", 15))),
        closingOnly(At(Line(25), Col(92), Src::PageTotal(Total::Quantity, ",0.00", 10))),
        At(Line(27), Col(90), regras::TypedOr("edtRemetente", Src::Kept("remetente"))),
        At(Line(28), Col(90), Src::Kept("consignatario")),
        At(Line(28), Col(28),
           Src::TypedIfChecked("CheckBox2", "edtMarca",
                               Src::Join({Src::Column("NOME_FANTASIA"), Src::Text(" - S.I.F.: "),
                                          Src::Column("SIF_EMPRESA")}))),
        At(Line(29), Col(35), regras::TypedOrColumn("edtEstabelecimentoOrigem", "ESTABELECIMENTO_ORIGEM")),
        At(Line(29), Col(90), regras::TypedOr("edtEmbarcador", Src::Kept("embarcador"))),
        At(Line(30), Col(52), Src::Column("PLACA_VEICULO")),
        At(Line(30), Col(90), Src::Column("DESTINO")),
        At(Line(31), Col(35), Src::SealTime(), Cond::TimeSet()),
        At(Line(31), Col(90), Src::Column("NUMERO_LACRE")),
        At(Line(33), Col(71), Src::Copies(), Cond::CopiesPositive(), std::nullopt),
        At(Line(35), Col(54), Src::First(regras::TypedOrColumn("edtPontoEmbarque", "PONTO_EMBARQUE"), 21), Cond::Always(), kStyleDate),
        At(Line(35), Col(92), Src::Date(DatePartKind::Day, DateRef::Issue), Cond::Always(), kStyleDate),
        At(Line(35), Col(102), Src::Date(DatePartKind::MonthName, DateRef::Issue), Cond::Always(), kStyleDate),
        At(Line(35), Col(132), Src::Date(DatePartKind::ShortYear, DateRef::Issue), Cond::Always(), kStyleDate),
    };
}

std::vector<Cell> UlnoFrame() {
    // Unlike the Dantex frame, the totals here carry no break entries, so they are not held back
    // for the last page. This sheet also has no cells for the brand, the number of copies or the
    // place of embarkation, and its date uses Year where the other uses ShortYear.
    return {
        At(Line(30), Col(23), Src::Column("NOTAS")),
        At(Line(30), Col(53), Src::Edit("edSerie")),
        At(Line(30), Col(66), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(30), Col(85), Src::PageTotal(Total::Quantity, ",0.00", 10)),
        At(Line(32), Col(88), regras::TypedOr("edtRemetente", Src::Kept("remetente"))),
        At(Line(33), Col(88), Src::Kept("consignatario")),
        At(Line(34), Col(36), regras::TypedOrColumn("edtEstabelecimentoOrigem", "ESTABELECIMENTO_ORIGEM")),
        At(Line(34), Col(88), regras::TypedOr("edtEmbarcador", Src::Kept("embarcador"))),
        At(Line(35), Col(50), Src::Column("PLACA_VEICULO")),
        At(Line(35), Col(88), Src::Column("DESTINO")),
        At(Line(36), Col(35), Src::SealTime(), Cond::TimeSet()),
        At(Line(36), Col(88), Src::Column("NUMERO_LACRE")),
        At(Line(40), Col(75), Src::Date(DatePartKind::Day, DateRef::Issue), Cond::Always(), kStyleDate),
        At(Line(40), Col(98), Src::Date(DatePartKind::MonthName, DateRef::Issue), Cond::Always(), kStyleDate),
        At(Line(40), Col(125), Src::Date(DatePartKind::Year, DateRef::Issue), Cond::Always(), kStyleDate),
    };
}

} // namespace

SeparatorObservationLayout DantexLayout(Dantex which, TextCleaner removeLineBreaks) {
    const bool ulno = which == Dantex::Ulno;
    // One value keeps these parts on the same left edge. With the 126-character observation lines,
    // the text runs from column 4 to 129 on Dantex_Ulno and from 6 to 131 on Dantex.
    const int c = ulno ? 4 : 6;   // the description, the rule, the observation and the temperature
    SeparatorObservationLayout l;
    l.item.cells = {
        At(L(), Col(c), Src::Column("DESCRICAO")),
        At(L(), Col(ulno ? 66 : 68), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), Col(ulno ? 85 : 92), Src::NumberColumn("QUANTIDADE", ",0.00", 10)),
        At(L(), Col(ulno ? 108 : 110), Src::Column("NATUREZA_VOLUME")),
    };
    l.frame.name = ulno ? "Dantex_Ulno frame" : "Dantex frame";
    l.frame.cells = ulno ? UlnoFrame() : DantexFrame();
    l.mark = ContinuaSpec{ContinuaSpec::At::LastItem, 0, Col(ulno ? 122 : 124)};
    // Dantex draws the rule when the memo has lines or the page has room; Dantex_Ulno when its text
    // (memo and order observation) is not empty or the page has room.
    l.separator.when = ulno ? Or(Cond::NotEmpty(Src::Custom("observation", [](const PrintContext& ctx) {
                                                  return Texto().Build(ctx);
                                              })),
                                 Cond::Custom("the area has room", [](const PrintContext& ctx) {
                                     return ctx.Page.Usadas() < ctx.Page.LinhasPorPagina;
                                 }))
                            : MemoHasLinesOrRoom("Memo1");
    l.separator.column = Col(c);
    FixedSlicePrinter slices;
    slices.width = 126;
    slices.minLength = 1;   // a one-character observation prints nothing
    // Dantex prints every line the text needs, down to a last single character; Dantex_Ulno three.
    slices.count = ulno ? 3 : std::numeric_limits<int>::max() / 126;
    slices.column = Col(c);
    slices.clean = std::move(removeLineBreaks);
    // The printer settings and the column are captured by value, since the layout is returned and
    // used after this function's locals are gone. The form is reached only through the context
    // given at print time.
    l.observation = CustomObservation{[slices, c](PrintContext& ctx, const BreakPage& breakPage) {
        slices.Print(ctx, Texto().Build(ctx), breakPage);
        // The temperatures follow the observation, taken as typed and joined by a blank: "-18" and
        // "-12" give "Temp.: -18 -12". The line does not depend on the observation having any
        // text.
        const std::string temp = "Temp.: " + ctx.ControlAs<TEdit>("edGrau1").Text + " " + ctx.ControlAs<TEdit>("edGrau2").Text;
        PrintAtCurrent(ctx, Col(c), temp, kStyleBody);
    }};
    return l;
}

void ImprimeCertificadoDantex(Dantex which, TF_CertificadoInspecao& Form, PrintTarget& Target) {
    PrintContext ctx(Form, Form.Q_Itens, Target);
    ctx.Page.Start(15, which == Dantex::Ulno ? 14 : 10);
    // The columns read below belong to the current record, so the query must stand on the first
    // item before they are taken.
    Form.Q_Itens.First();
    // Put before both sender and shipper, but not before the consignee. An establishment number of
    // 123 gives "123 - " and then the name.
    const std::string sif = ctx.Column("SIF_EMPRESA") + " - ";
    ctx.Kept["remetente"] = sif + TypedOrColumn(ctx, "edit_remetente", "REMETENTE");
    // Trimmed before the test, so a box holding only blanks counts as empty and the query's column
    // is used.
    const std::string consignatario = utf8::Trim(Form.edit_consignatario.Text);
    ctx.Kept["consignatario"] = consignatario.empty() ? ctx.Column("CONSIGNATARIO") : consignatario;
    // The shipper falls back to the sender's column, as these sheets always printed it.
    ctx.Kept["embarcador"] = sif + TypedOrColumn(ctx, "edit_embarcador", "REMETENTE");
    // A date typed on the form takes precedence; otherwise the first item's issue date serves. The
    // frame's day, month and year cells all read this one value.
    if (Form.edit_data_emissao.HasDate()) {
        ctx.IssueDate = Form.edit_data_emissao.Date;
    } else {
        ctx.IssueDate = Form.Q_Itens.FieldByName("DATA_EMISSAO").AsDateTime();
    }
    // The hook is added here because DantexLayout leaves it unset; it has to be in place before
    // the driver starts on the items.
    SeparatorObservationLayout layout = DantexLayout(which, RemoveQuebraLinhaDe(Form));
    layout.hooks.afterItem = VerificaDiversosHook;
    RunSeparatorObservation(ctx, layout);
}

namespace {
void Imprime(Dantex which, TF_CertificadoInspecao& Form) {
    // The font of the second component is set by both, before anything prints.
    RDprintTarget segundo(Form.RDprint2, "RDprint2");
    Form.RDprint2->FonteTamanhoPadrao = 3;
    if (which == Dantex::Ulno) {
        ImprimeCertificadoDantex(which, Form, segundo);
    } else {
        RDprintTarget primeiro(Form.RDprint1, "RDprint1");
        ImprimeCertificadoDantex(which, Form, primeiro);
    }
}
} // namespace

// Both entry points dereference the pointer straight away, so the form must already exist.
void ImpressaoCertificadoSanitarioDantex(TF_CertificadoInspecao*& Form) { Imprime(Dantex::Dantex, *Form); }
void ImpressaoCertificadoSanitarioDantexUlno(TF_CertificadoInspecao*& Form) { Imprime(Dantex::Ulno, *Form); }

} // namespace vornu::certificates
