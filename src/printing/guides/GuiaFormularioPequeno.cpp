/*
 * Prepares the context for the small-form guides and builds the two layout kinds they print with.
 * A guide gets its layout from one of the builders and passes it with its start settings to the
 * print overload for that kind. The start fills the kept values and stamps the lots before the
 * driver runs, so the frame's cells can rely on those values.
 */
#include "printing/guides/GuiaFormularioPequeno.h"

#include "platform/core/Utf8.h"
#include "printing/common/LotesDocumento.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

std::string TypedOrFirstRow(const TEdit& edit, const PrintContext& ctx, const char* column, bool trimmed = false) {
    const std::string typed = utf8::Trim(edit.Text);
    // Text made only of spaces counts as empty. Otherwise " ABC " comes back as "ABC" when trimmed
    // is set and with its spaces when it is not.
    if (typed.empty()) return ctx.Column(column);
    return trimmed ? typed : edit.Text;
}

} // namespace

void IniciaFormularioPequeno(TF_CertificadoInspecao& F, PrintContext& ctx, const InicioFormularioPequeno& inicio) {
    if (inicio.verificaComestivel) VerificaComestivelPedidos(inicio.tagComestivel);
    ctx.Page.Start(inicio.linhaInicial, inicio.linhasPorPagina, inicio.deslocamentoColuna);
    // The row has to be set before the values below, since the column reads use the current row.
    F.Q_Itens.First();
    using C = InicioFormularioPequeno::Consignatario;
    // With Coluna the edit is ignored even when it has text; the other two choices fall back to
    // the column only when it is blank.
    ctx.Kept["PrimeiroConsignatario"] =
        inicio.consignatario == C::Coluna
            ? ctx.Column("CONSIGNATARIO")
            : TypedOrFirstRow(F.edit_consignatario, ctx, "CONSIGNATARIO", inicio.consignatario == C::DigitadoAparado);
    ctx.Kept["PrimeiroDestino"] = ctx.Column("DESTINO");
    // Without this setting the two names are never stored here, so a frame that reads them needs
    // it switched on.
    if (inicio.remetenteEmbarcadorData) {
        ctx.Kept["remetente"] = TypedOrFirstRow(F.edit_remetente, ctx, "REMETENTE");
        ctx.Kept["embarcador"] = TypedOrFirstRow(F.edit_embarcador, ctx, "EMBARCADOR");
        if (F.edit_data_emissao.HasDate()) ctx.IssueDate = F.edit_data_emissao.Date;
    }
    const std::string tipo = TipoDocumento(F.AdrockRadioGroup1);
    // An empty query stamps nothing, but the callers still go on to their driver.
    if (!F.Q_Itens.IsEmpty()) EmitirLotesDocumentoPedidos(F.NumeroDocumento, tipo);
}

namespace {

ItemLineSpec Itens(ColunasItem c) {
    ItemLineSpec item;
    const LinePos l = LinePos::Current();
    item.cells = {
        At(l, ColumnPos::At(c.descricao), Src::Column("DESCRICAO")),
        At(l, ColumnPos::At(c.peso), Src::NumberColumn("PESO", ",0.000", 15)),
        At(l, ColumnPos::At(c.quantidade), Src::NumberColumn("QUANTIDADE", ",0.00", 9)),
        At(l, ColumnPos::At(c.natureza), Src::Column("NATUREZA_VOLUME")),
    };
    item.storeRunningValues = true;
    return item;
}

// The hook captures nothing and finds the form through the context, so one layout can serve
// several calls.
LayoutHooks VerificaDiversosAposItem() {
    LayoutHooks hooks;
    hooks.afterItem = [](PrintContext& ctx) { VerificaDiversos(ctx.RegularForm()); };
    return hooks;
}

} // namespace

TrailingPaddedLayout LayoutObservacaoPreenchida(ColunasItem itens, FrameSpec frame, int colunaContinua, int largura,
                                                int coluna) {
    TrailingPaddedLayout l;
    l.item = Itens(itens);
    l.hooks = VerificaDiversosAposItem();
    l.frame = std::move(frame);
    l.mark = ContinuaSpec{ContinuaSpec::At::Current, 0, ColumnPos::At(colunaContinua)};
    l.observation.parts = {Src::Edit("edObsGeral"), Src::Edit("Memo1"), Src::Edit("ObsComplementar")};
    l.observation.oneLine = true;
    l.observation.prefix = "OBS: ";
    l.slices.width = largura;
    l.slices.column = ColumnPos::At(coluna);
    return l;
}

SeparatorObservationLayout LayoutLinhasMemo(ColunasItem itens, FrameSpec frame, int estrelas, int colunaSeparador,
                                            int linhas) {
    SeparatorObservationLayout l;
    l.item = Itens(itens);
    l.hooks = VerificaDiversosAposItem();
    l.frame = std::move(frame);
    // The same count limits the separator's condition, the separator and the memo printer. They
    // have to agree, or one part would judge the page full at a different line than the others.
    l.separator.when = MemoHasLinesOrRoom("Memo1", linhas);
    l.separator.limit = linhas;
    l.separator.text = Src::Repeat(U'*', estrelas);
    l.separator.column = ColumnPos::At(colunaSeparador);
    l.separator.style = kStyleDate;
    MemoLineObservation obs;
    obs.memo = "Memo1";
    obs.printer.label = "OBS : ";
    obs.printer.labelColumn = ColumnPos::At(6);
    obs.printer.labelStyle = kStyleDate;
    // Six spaces, the length of "OBS : ", printed from the same column 6: the memo text starts at
    // column 12 on the labelled line and on those without a label.
    obs.printer.linePrefix = "      ";
    obs.printer.lineColumn = ColumnPos::At(6);
    obs.printer.lineStyle = kStyleDate;
    obs.printer.limit = linhas;
    // The observation is copied in, so any setting has to be made before this line to reach the
    // layout.
    l.observation = obs;
    return l;
}

void ImprimeFormularioPequeno(TF_CertificadoInspecao& F, PrintTarget& target, const InicioFormularioPequeno& inicio,
                              const TrailingPaddedLayout& layout) {
    PrintContext ctx(F, F.Q_Itens, target);
    IniciaFormularioPequeno(F, ctx, inicio);
    RunTrailingPadded(ctx, layout);
}

// The layout's type selects the overload and with it the driver; the start is the same for both.
void ImprimeFormularioPequeno(TF_CertificadoInspecao& F, PrintTarget& target, const InicioFormularioPequeno& inicio,
                              const SeparatorObservationLayout& layout) {
    PrintContext ctx(F, F.Q_Itens, target);
    IniciaFormularioPequeno(F, ctx, inicio);
    RunSeparatorObservation(ctx, layout);
}

} // namespace vornu::guides
