/*
 * Prints a guide from a layout table by translating it into a SeparatorObservationLayout and
 * handing that to RunSeparatorObservation. Before that it moves the query to its first row, keeps
 * the parties and the issue date in the context, and joins the certificate observation into the
 * form's memo, from which the observation lines are then printed. The memo is shared with the
 * host, so a guard object puts the remembered text back when the routine ends. The functions in
 * celulas build pieces of those tables and leave the page limits to the routine.
 */
#include "printing/guides/GuiaObservacaoCertificado.h"

#include "platform/core/Utf8.h"
#include "platform/textprint/TextPrint.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

// Gives the memo back on every way out of the call, an error included: a retry would otherwise find the
// certificate observation in the memo and print it twice.
class MemoDevolvido {
public:
    MemoDevolvido(TMemo& memo, std::string texto) : memo_(memo), texto_(std::move(texto)) {}
    ~MemoDevolvido() { memo_.SetText(texto_); }
    MemoDevolvido(const MemoDevolvido&) = delete;
    MemoDevolvido& operator=(const MemoDevolvido&) = delete;

private:
    TMemo& memo_;
    std::string texto_;
};

std::string Aparado(const std::string& texto, bool aparar) { return aparar ? utf8::Trim(texto) : texto; }

// Reads whatever row the query stands on, so it gives the first row's date only before the item
// loop moves on.
DateTime DataEmissaoDaLinha(const TF_CertificadoInspecao& F) {
    return F.Q_Itens.FieldByName("DATA_EMISSAO").AsDateTime();
}

} // namespace

void ImprimeGuiaObservacaoCertificado(TF_CertificadoInspecao& F, PrintTarget& target,
                                      const LayoutObservacaoCertificado& layout) {
    // Both are tested because the form may lack the component and calling an empty std::function
    // throws.
    if (F.RDprint2 && layout.componente) layout.componente(*F.RDprint2);
    PrintContext ctx(F, F.Q_Itens, target);
    ctx.Page.Start(layout.linhaInicial, layout.linhasPorPagina);
    F.Q_Itens.First();

    const auto digitado = [&](const TEdit& edit, const char* coluna) {
        // Trimming serves only the test: a blank edit falls back to the column, while a filled one
        // is kept with its spaces.
        if (layout.partesDigitadas && !utf8::Trim(edit.Text).empty()) return edit.Text;
        return F.Q_Itens.FieldByName(coluna).AsString();
    };
    ctx.Kept["consignatario"] = digitado(F.edit_consignatario, "CONSIGNATARIO");
    ctx.Kept["remetente"] = digitado(F.edit_remetente, "REMETENTE");
    ctx.Kept["embarcador"] = digitado(F.edit_embarcador, "EMBARCADOR");

    const std::string lembrado = Aparado(F.Memo1.Text(), layout.lembraMemoAparado);
    // Must be created before the memo is changed and live until the printing is over. The text
    // returns trimmed if either of the two flags asks for it.
    MemoDevolvido devolve(F.Memo1, Aparado(lembrado, layout.devolveMemoAparado));
    const std::string observacao = F.Q_Itens.FieldByName("OBSERVACAO_CERTIFICADO").AsString();
    if (!utf8::Trim(observacao).empty()) {
        // The outer trim drops the joining blank when the memo is empty: "" and "B" give "B". With
        // "A " and "B" the join is "A B" when the memo is trimmed first, else "A  B". A blank
        // observation leaves the memo untouched.
        F.Memo1.SetText(utf8::Trim(Aparado(F.Memo1.Text(), layout.juntaMemoAparado) + " " + observacao));
    }

    // There is no default, so a new Emissao value needs its own case to set the issue date.
    switch (layout.emissao) {
    case LayoutObservacaoCertificado::Emissao::DigitadaOuLinha:
        ctx.IssueDate = F.edit_data_emissao.HasDate() ? F.edit_data_emissao.Date : DataEmissaoDaLinha(F);
        break;
    case LayoutObservacaoCertificado::Emissao::LinhaSeFaturamento:
        ctx.IssueDate = DataFaturamento(F.Q_Itens.FieldByName("CODIGO_EMPRESA").Value()) ? DataEmissaoDaLinha(F)
                                                                                          : ctx.Today;
        break;
    case LayoutObservacaoCertificado::Emissao::DigitadaOuFaturamento:
        ctx.IssueDate = F.edit_data_emissao.HasDate()
                            ? F.edit_data_emissao.Date
                            : DataFaturamentoOuHoje(F.Q_Itens.FieldByName("CODIGO_EMPRESA").Value());
        break;
    }

    SeparatorObservationLayout l;
    l.item = layout.item;
    l.itemLimit = layout.linhasPorPagina;
    l.frame = layout.bloco;
    l.separator = layout.separador;
    // Condition and limit replace whatever the table's separator held. Items, separator and
    // observation all get linhasPorPagina, so they fill one common area.
    l.separator.when = MemoHasLinesOrRoom("Memo1", layout.linhasPorPagina);
    l.separator.limit = layout.linhasPorPagina;
    MemoLineObservation linhas{"Memo1", layout.observacao};
    linhas.printer.limit = layout.linhasPorPagina;
    l.observation = linhas;
    l.hooks.afterItem = [&F](PrintContext&) { VerificaDiversos(F); };
    RunSeparatorObservation(ctx, l);

    // Comes after the run because VerificaDiversos is called after the items while printing.
    if (layout.limpaDiversos) {
        F.DiversosVerificado = false;
        F.Diversos = false;
    }
}

namespace celulas {

Src Temperatura() {
    return Src::Join({Src::Text("Temp.: "), Src::Edit("edGrau1"), Src::Text(" "), Src::Edit("edGrau2")});
}

Src LacreSif() { return Src::Join({Src::Column("NUMERO_LACRE"), Src::Text(" / S.I.F "), Src::Column("SIF")}); }

Src SifEmpresaE(const char* parte) { return Src::Join({Src::Column("SIF_EMPRESA"), Src::Text(" - "), Src::Kept(parte)}); }

Src DigitadoSeMarcado(const char* edit, Src otherwise) {
    return Src::TypedIfChecked("CheckBox2", edit, std::move(otherwise));
}

SeparatorSpec Asteriscos(int count, int column) {
    SeparatorSpec s;
    s.text = Src::Repeat(U'*', count);
    s.column = ColumnPos::At(column);
    s.style = kStyleDate;
    return s;
}

// The limit is left for ImprimeGuiaObservacaoCertificado to set. `lineColumn` has to clear the
// four characters of "OBS:", as 6 and 12 do.
MemoLinePrinter LinhasObservacao(int obsColumn, int lineColumn, int style, MemoLinePrinter::Fit fit, int width) {
    MemoLinePrinter p;
    p.label = "OBS:";
    p.labelColumn = ColumnPos::At(obsColumn);
    p.labelStyle = style;
    p.linePrefix = " ";
    p.lineColumn = ColumnPos::At(lineColumn);
    p.lineStyle = style;
    p.fit = fit;
    p.fitWidth = width;
    return p;
}

} // namespace celulas

} // namespace vornu::guides
