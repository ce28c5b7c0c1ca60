#include "printing/guides/GuiaFormularioPequeno.h"

#include "platform/core/Utf8.h"
#include "printing/common/LotesDocumento.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

std::string TypedOrFirstRow(const TEdit& edit, const PrintContext& ctx, const char* column, bool trimmed = false) {
    const std::string typed = utf8::Trim(edit.Text);
    if (typed.empty()) return ctx.Column(column);
    return trimmed ? typed : edit.Text;
}

} // namespace

void IniciaFormularioPequeno(TF_CertificadoInspecao& F, PrintContext& ctx, const InicioFormularioPequeno& inicio) {
    if (inicio.verificaComestivel) VerificaComestivelPedidos(inicio.tagComestivel);
    ctx.Page.Start(inicio.linhaInicial, inicio.linhasPorPagina, inicio.deslocamentoColuna);
    F.Q_Itens.First();
    using C = InicioFormularioPequeno::Consignatario;
    ctx.Kept["PrimeiroConsignatario"] =
        inicio.consignatario == C::Coluna
            ? ctx.Column("CONSIGNATARIO")
            : TypedOrFirstRow(F.edit_consignatario, ctx, "CONSIGNATARIO", inicio.consignatario == C::DigitadoAparado);
    ctx.Kept["PrimeiroDestino"] = ctx.Column("DESTINO");
    if (inicio.remetenteEmbarcadorData) {
        ctx.Kept["remetente"] = TypedOrFirstRow(F.edit_remetente, ctx, "REMETENTE");
        ctx.Kept["embarcador"] = TypedOrFirstRow(F.edit_embarcador, ctx, "EMBARCADOR");
        if (F.edit_data_emissao.HasDate()) ctx.IssueDate = F.edit_data_emissao.Date;
    }
    const std::string tipo = TipoDocumento(F.AdrockRadioGroup1);
    if (!F.Q_Itens.IsEmpty()) EmitirLotesDocumentoPedidos(F.NumeroDocumento, tipo);
}

ItemLineSpec ItensFormularioPequeno(int descricao, int peso, int quantidade, int natureza) {
    ItemLineSpec item;
    const LinePos l = LinePos::Current();
    item.cells = {
        At(l, ColumnPos::At(descricao), Src::Column("DESCRICAO")),
        At(l, ColumnPos::At(peso), Src::NumberColumn("PESO", ",0.000", 15)),
        At(l, ColumnPos::At(quantidade), Src::NumberColumn("QUANTIDADE", ",0.00", 9)),
        At(l, ColumnPos::At(natureza), Src::Column("NATUREZA_VOLUME")),
    };
    item.storeRunningValues = true;
    return item;
}

LayoutHooks GanchosFormularioPequeno() {
    LayoutHooks hooks;
    hooks.afterItem = [](PrintContext& ctx) { VerificaDiversos(ctx.RegularForm()); };
    return hooks;
}

MemoLineObservation ObservacaoLinhasMemo(int limite) {
    MemoLineObservation obs;
    obs.memo = "Memo1";
    obs.printer.label = "OBS : ";
    obs.printer.labelColumn = ColumnPos::At(6);
    obs.printer.labelStyle = kStyleDate;
    obs.printer.linePrefix = "      ";
    obs.printer.lineColumn = ColumnPos::At(6);
    obs.printer.lineStyle = kStyleDate;
    obs.printer.limit = limite;
    return obs;
}

SeparatorSpec SeparadorMemo(int estrelas, int coluna, int limite) {
    SeparatorSpec s;
    s.when = MemoHasLinesOrRoom("Memo1", limite);
    s.limit = limite;
    s.text = Src::Repeat(U'*', estrelas);
    s.column = ColumnPos::At(coluna);
    s.style = kStyleDate;
    return s;
}

} // namespace vornu::guides
