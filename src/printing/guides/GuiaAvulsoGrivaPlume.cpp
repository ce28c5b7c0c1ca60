// The stand-alone GrivaPlume transit guide: every value typed into the stand-alone form, no statement of
// its own, no check and no stamp.
#include "printing/guides/GuiaAvulsoGrivaPlume.h"

#include "printing/common/PrintExport.h"
#include "printing/common/RDprintTarget.h"
#include "printing/common/SharedRoutines.h"
#include "printing/guides/GuiasTransito.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

// Item cells take the line the page has reached; the frame cells use Line with fixed numbers
// instead.
LinePos L() { return LinePos::Current(); }
LinePos Line(int line) { return LinePos::At(line); }
ColumnPos Col(int column) { return ColumnPos::At(column); }

constexpr int kLinhaInicial = 12;
constexpr int kLinhasItens = 15;
constexpr int kLinhasObservacao = 14;

} // namespace

// Describes the guide as data and prints nothing itself. The cleaner comes in as a parameter, so
// the descriptor needs no form.
SeparatorObservationLayout DescritorGuiaAvulsoGrivaPlume(TextCleaner limpa) {
    SeparatorObservationLayout l;
    l.item.cells = {
        At(L(), Col(5), Src::Column("DESCRICAO")),
        At(L(), Col(76), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), Col(96), Src::NumberColumn("VOLUME", ",0.00", 9)),
        At(L(), Col(115), Src::Column("NATUREZA")),
    };
    l.item.quantityColumn = "VOLUME";
    l.itemLimit = kLinhasItens;
    l.frame.name = "stand-alone frame";
    const auto today = [](DatePartKind part) { return Src::Date(part, DateRef::Today); };
    l.frame.cells = {
        At(Line(27), Col(18), Src::Edit("Edit8")),
        At(Line(27), Col(58), Src::Edit("Edit9")),
        At(Line(27), Col(76), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(27), Col(96), Src::PageTotal(Total::Quantity, ",0.00", 9)),
        At(Line(27), Col(122), Src::Join({Src::Edit("Edit10"), Src::Text(" "), Src::Edit("Edit11")})),
        At(Line(29), Col(28), Src::Edit("Edit12")),
        At(Line(29), Col(84), Src::Kept("remetente")),
        At(Line(31), Col(28), Src::Text("CARIMBO OFICIAL")),
        At(Line(31), Col(84), Src::Kept("consignatario")),
        At(Line(32), Col(35), Src::Edit("Edit14")),
        At(Line(32), Col(86), Src::Kept("embarcador")),
        At(Line(34), Col(33), Src::Edit("Edit3")),
        At(Line(34), Col(84), Src::Kept("destino")),
        At(Line(35), Col(35), Src::Edit("Edit5")),
        At(Line(35), Col(84), Src::Join({Src::Edit("Edit6"), Src::Text(" / "), Src::Edit("Edit14")})),
        At(Line(37), Col(74), Src::Edit("Edit7")),
        At(Line(39), Col(72), Src::QueryColumn("Q_Empresa", "DESCRICAO_CIDADE")),
        At(Line(39), Col(98), today(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(39), Col(110), today(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(39), Col(128), today(DatePartKind::Year), Cond::Always(), kStyleDate),
    };
    l.separator.when = MemoHasLinesOrRoom("Memo1", kLinhasItens);
    // The separator shares the items' area, hence the same limit. Its 74 asterisks from column 5
    // end at column 78.
    l.separator.limit = kLinhasItens;
    l.separator.text = Src::Repeat(U'*', 74);
    l.separator.column = Col(5);
    PaddedObservation obs;
    obs.text.parts = {Src::Edit("Memo1")};
    obs.text.prefix = "OBS:";
    // A line of 126 characters from column 5 ends at column 130.
    obs.printer.width = 126;
    obs.printer.column = Col(5);
    obs.printer.pad = U'X';
    obs.printer.fillChar = U'X';
    // The cleaner is this function's own copy and is moved from here, so it must not be used
    // further down.
    obs.printer.clean = std::move(limpa);
    obs.printer.limit = kLinhasObservacao;
    // When the items and the separator leave no observation line, a text is not dropped: the frame
    // closes the page and the observation starts at the top of the next. Without a text nothing follows.
    obs.printer.skipWhenFull = false;
    l.observation = obs;
    return l;
}

// Works on whichever target it is given. The page start, the first row and the kept values are set
// before the run, because the layout draws on them.
void ImpressaoGuiaTransitoAvulsoGrivaPlume(TF_CertificadoInspecaoAvulsa& F, PrintTarget& target) {
    PrintContext ctx(F, F.Q_Certificado_Avulsa, target);
    ctx.Page.Start(kLinhaInicial, kLinhasItens);
    F.Q_Certificado_Avulsa.First();
    // Read once; the frame reads the other edits each time it prints.
    ctx.Kept["consignatario"] = F.Edit2.Text;
    // The keys must match the Src::Kept names in the descriptor letter for letter.
    ctx.Kept["destino"] = F.Edit4.Text;
    ctx.Kept["remetente"] = F.Edit13.Text;
    ctx.Kept["embarcador"] = F.Edit15.Text;
    // The cleaner holds the form by reference; the descriptor is a temporary that ends with this
    // statement, so it does not outlive the form.
    RunSeparatorObservation(
        ctx, DescritorGuiaAvulsoGrivaPlume([&F](const std::string& s) { return RemoveQuebraLinhaAvulso(F, s); }));
}

// Builds the target first, so a form without RDprint1 raises its error before a row is read or a
// text printed.
void ImpressaoGuiaTransitoAvulsoGrivaPlume(TF_CertificadoInspecaoAvulsa*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoAvulsoGrivaPlume(*F, target);
}

} // namespace vornu::guides

// Two functions bear this routine name; the macro takes the address of the one whose parameter is
// a reference to the form pointer, as the type expected by EncaminhaImpressao selects it.
VORNU_PRINT_EXPORT(ex_impressao_guia_transito_avulso_grivaplume, vornu::printing::TF_CertificadoInspecaoAvulsa,
                   vornu::guides::ImpressaoGuiaTransitoAvulsoGrivaPlume)
