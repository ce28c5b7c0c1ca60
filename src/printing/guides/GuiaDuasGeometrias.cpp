/*
 * Turns one table of lines and columns into a whole print run for guides with an edible and a
 * non-edible geometry. The check picks the geometry, the first item row and the typed edits fill
 * the context, the lots are stamped, and the descriptor built last goes to the reserved-foot
 * driver. Cells that read kept values find what the run stored under the same names, so both sides
 * must agree on them. The cell accessors depend on the order of the data block.
 */
#include "printing/guides/GuiaDuasGeometrias.h"

#include "platform/core/Utf8.h"
#include "platform/db/Field.h"
#include "platform/textprint/TextPrint.h"
#include "printing/common/LotesDocumento.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

LinePos L() { return LinePos::Current(); }
LinePos Line(int line) { return LinePos::At(line); }
// Marks the column as shifted, so the tables hold unshifted columns and the offset given to
// Page.Start applies to them.
ColumnPos C(int column) { return ColumnPos::At(column).Shift(); }
Src Typed(const char* edit, Src otherwise) { return Src::TypedIfChecked("CheckBox2", edit, std::move(otherwise)); }

// The typed edit when its trimmed text is not empty, else the first row's column.
std::string TypedOrFirstRow(const TEdit& edit, const PrintContext& ctx, const char* column) {
    // Trimming only decides whether something was typed: "  " falls back to the column, while "
    // ABC " is returned with its spaces. The fallback reads the current row, so the query must
    // already stand on its first.
    return !utf8::Trim(edit.Text).empty() ? edit.Text : ctx.Column(column);
}

} // namespace

bool ImprimeDadosCertificado(const PrintContext& ctx) {
    return ctx.Query("Q_Verifica_Imprime_Dados").FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
}

ReservedFootLayout DescritorDuasGeometrias(const LayoutDuasGeometrias& p, bool comestivel, TextCleaner limpa) {
    const ColunasGuia& c = p.colunas;
    // Both arms are members of the same type, so this binds to the table's own array without a
    // copy. Index 0 is the block's top line and 7 its last.
    const std::array<int, 8>& n = (comestivel ? p.comestivel : p.naoComestivel).linhas;
    ReservedFootLayout l;
    l.item.cells = {
        At(L(), C(c.descricao), Src::Column("DESCRICAO")),
        At(L(), C(c.peso), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), C(c.quantidade), Src::NumberColumn("QUANTIDADE", ",0.00", 10)),
        At(L(), C(c.natureza), Src::Column("NATUREZA_VOLUME")),
    };
    l.frame.name = "data block";
    // The order is part of the contract: the plates are at index 11 and the last line at 16 to 19.
    // A cell inserted earlier shifts them, and the constants below must follow.
    l.frame.cells = {
        At(Line(n[0]), C(c.notas), Src::Override("edit_notas", Src::Column("NOTAS"), TextTest::AsTyped)),
        At(Line(n[0]), C(c.serie), Src::Edit("edSerie")),
        At(Line(n[0]), C(c.peso), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(n[0]), C(c.quantidade), Src::PageTotal(Total::Quantity, ",0.00", 10)),
        At(Line(n[0]), C(c.temperatura), Src::Join({Src::Edit("edGrau1"), Src::Text(" "), Src::Edit("edGrau2")}),
           Cond::Not(Cond::Equals(Src::Edit("edGrau1"), "0"))),
        At(Line(n[1]), C(c.pontoMarca), Typed("edtPontoEmbarque", Src::Column("PONTO_EMBARQUE"))),
        At(Line(n[1]), C(c.partes), Typed("edtRemetente", Src::Kept("remetente"))),
        At(Line(n[2]), C(c.pontoMarca), Typed("edtMarca", Src::Column("MARCA"))),
        At(Line(n[2]), C(c.partes),
           Src::Override("edit_consignatario", Src::Diversos(Src::Kept("consignatario")), TextTest::AsTyped)),
        At(Line(n[3]), C(c.origem),
           Typed("edtEstabelecimentoOrigem",
                 Src::FirstNonEmpty(Src::Column("ESTABELECIMENTO_ORIGEM"),
                                    Src::Join({Src::Text("SIF - "),
                                               Src::Override("EdtSIF", Src::Column("SIF"), TextTest::Trimmed)})))),
        At(Line(n[3]), C(c.partes), Typed("edtEmbarcador", Src::Kept("embarcador"))),
        At(Line(n[4]), C(comestivel ? c.placasComestivel : c.placas),
           Src::Join({Src::Text("ROD: "), Src::Column(p.colunaPlacas)})),
        At(Line(n[4]), C(c.partes), Src::Override("edit_destino", Src::Diversos(Src::Column("DESTINO")), TextTest::AsTyped)),
        At(Line(n[5]), C(c.horaLacre), Src::SealTime(), Cond::TimeSet()),
        At(Line(n[5]), C(c.partes), Src::Column("NUMERO_LACRE")),
        At(Line(n[6]), C(c.vias), Src::Copies(), Cond::CopiesPositive()),
        // The last line: town, day, month name, year (the accessors below count on this order).
        At(Line(n[7]), C(c.cidade), Src::Right(Src::QueryColumn("Q_Empresa", "CIDADE"), 30)),
        At(Line(n[7]), C(c.dia), Src::Date(DatePartKind::Day, DateRef::Issue)),
        At(Line(n[7]), C(c.mes), Src::Date(DatePartKind::MonthName, DateRef::Issue)),
        At(Line(n[7]), C(c.ano), Src::Date(DatePartKind::Year, DateRef::Issue)),
    };
    // The memo trimmed, one blank, the row's certificate observation; the whole trimmed.
    l.observation.parts = {Src::Trim(Src::Edit("Memo1")), Src::Column("OBSERVACAO_CERTIFICADO")};
    // With a memo of "A " and an observation of "B" the result is "A B"; with an empty memo the
    // leading blank goes in the final trim.
    l.observation.trimParts = false;
    l.observation.separator = " ";
    l.sliceWidth = p.larguraFatia;
    l.sliceColumn = C(c.descricao);
    l.clean = std::move(limpa);
    // Takes the form from the context instead of capturing it, so the descriptor can be built
    // without one.
    l.hooks.afterItem = [](PrintContext& ctx) { VerificaDiversos(ctx.RegularForm()); };
    // Runs last so that a layout can override anything set above. The test is needed because
    // calling an empty std::function throws.
    if (p.ajuste) p.ajuste(l, comestivel);
    return l;
}

namespace {
constexpr std::size_t kCelulaPlacas = 11;
constexpr std::size_t kCelulasBloco = 20;
} // namespace

// at() throws if the block is shorter than expected. The reference is lost when the vector grows,
// so append cells before taking it.
Cell& CelulaPlacas(ReservedFootLayout& l) { return l.frame.cells.at(kCelulaPlacas); }
Cell& CelulaAno(ReservedFootLayout& l) { return l.frame.cells.at(kCelulasBloco - 1); }
std::vector<Cell*> CelulasUltimaLinha(ReservedFootLayout& l) {
    std::vector<Cell*> out;
    // Runs from 20 - 4 = 16 to 19, giving town, day, month name and year in that order.
    for (std::size_t i = kCelulasBloco - 4; i < kCelulasBloco; ++i) out.push_back(&l.frame.cells.at(i));
    return out;
}

void ImprimeGuiaDuasGeometrias(TF_CertificadoInspecao& F, PrintTarget& target, const LayoutDuasGeometrias& p) {
    // Skipped when the layout has no settings or the form has no component.
    if (p.componente && F.RDprint1) p.componente(*F.RDprint1);
    // The check reads the order of the row the item query stands on before it is moved to its first.
    const bool comestivel = VerificaComestivel(F, p.tag) == 1;
    const GeometriaGuia& g = comestivel ? p.comestivel : p.naoComestivel;

    PrintContext ctx(F, F.Q_Itens, target);
    ctx.Page.Start(g.linhaInicial, g.linhasPorPagina, p.deslocamentoColuna);
    F.Q_Itens.First();
    // These three need the query on its first row, hence after First(), and must be stored before
    // the driver prints the cells that read them.
    ctx.Kept["consignatario"] = TypedOrFirstRow(F.edit_consignatario, ctx, "CONSIGNATARIO");
    ctx.Kept["remetente"] = TypedOrFirstRow(F.edit_remetente, ctx, "REMETENTE");
    ctx.Kept["embarcador"] = TypedOrFirstRow(F.edit_embarcador, ctx, "EMBARCADOR");
    // A typed date wins, then the row's date if the layout asks for it; otherwise the context
    // keeps the date it was created with.
    if (F.edit_data_emissao.HasDate()) {
        ctx.IssueDate = F.edit_data_emissao.Date;
    } else if (p.dataEmissaoDaLinha) {
        ctx.IssueDate = F.Q_Itens.FieldByName("DATA_EMISSAO").AsDateTime();
    }
    // Stores the function itself, not its result, so the answer is not fixed at this point.
    ctx.Flags["imprimeDados1"] = ImprimeDadosCertificado;

    // Only the first row's order and product are stamped: the lots of the document's other products
    // keep their earlier stamp, as the form has always printed them.
    EmitirLotesDocumento(F, TipoDocumento(F.AdrockRadioGroup1), {p.tag, p.tagAposUpdate});

    // Built anew for each call because it depends on the edible answer and its cleaner refers to
    // F. It must not outlive this call.
    const ReservedFootLayout l = DescritorDuasGeometrias(
        p, comestivel, [&F](const std::string& s) { return RemoveQuebraLinha(F, s); });
    RunReservedFoot(ctx, l);
}

} // namespace vornu::guides
