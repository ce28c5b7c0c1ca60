/*
 * Prints items, a row of asterisks, a short observation and a fixed frame on a narrow sheet. The
 * export routine sets the sheet's size on RDprint1 first, then ImprimeCertificadoPresvoka settles
 * the issue date and the first row's sender and consignee, and PresvokaLayout supplies the
 * descriptor for RunSeparatorObservation. Items, separator and observation share one limit of
 * lines per page, which the page geometry uses as well.
 */
#include "printing/certificates/CertificadoPresvoka.h"

#include "platform/textprint/TextPrint.h"
#include "printing/certificates/CertificateSteps.h"
#include "printing/common/RegrasGuia.h"
#include "printing/common/RDprintTarget.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::certificates {

using namespace vornu::printing;

namespace {
constexpr int kLinhasPorPagina = 10;
const std::optional<int> kSemEstilo = std::nullopt;

// Built in one place because both the separator's condition and the observation itself use it; if
// the two differed, the asterisks could print for a text that is not there. Parts are not trimmed,
// so blanks typed at their ends stay.
ObservationBuilder Observacao() {
    ObservationBuilder b;
    b.parts = {Src::Edit("Memo1"), Src::QueryColumn("Q_Pedidos", "OBSERVACAO_CERTIFICADO")};
    b.trimParts = false;
    b.separator = " ";
    return b;
}

// Passes an empty style explicitly; cells made with At and no style argument take At's default
// instead.
Cell Plain(LinePos line, int column, Src source, Cond when = Cond::Always()) {
    return At(line, Col(column), std::move(source), std::move(when), kSemEstilo);
}
} // namespace

SeparatorObservationLayout PresvokaLayout(TextCleaner clean) {
    SeparatorObservationLayout l;
    // The description is cut to 50 characters from column 4, so it stays short of the weight in
    // column 55.
    l.item.cells = {
        At(L(), Col(4), Src::First(Src::Column("DESCRICAO"), 50)),
        Plain(L(), 55, Src::NumberColumn("PESO", ",0.000", 10)),
        Plain(L(), 66, Src::NumberColumn("QUANTIDADE", ",0.00", 7)),
        Plain(L(), 78, Src::Column("NATUREZA_VOLUME")),
    };
    l.itemLimit = kLinhasPorPagina;
    l.frame.name = "page frame (lines 24 to 34)";
    const auto emissao = [](DatePartKind part) { return Src::Date(part, DateRef::Issue); };
    l.frame.cells = {
        Plain(Line(24), 12, Src::Column("NOTAS")),
        Plain(Line(24), 45, Src::Edit("edSerie")),
        Plain(Line(24), 75, regras::Temperatura()),
        Plain(Line(26), 18, Src::Kept("remetente")),
        Plain(Line(26), 56, Src::Diversos(Src::Kept("consignatario"))),
        Plain(Line(27), 17, Src::Join({Src::Text("PRESVOKA - SIF "), Src::Column("SIF")})),
        Plain(Line(28), 23, Src::Text("PRESVOKA")),
        Plain(Line(28), 56, Src::QueryColumn("Q_Empresa", "NOME_EMPRESA")),
        Plain(Line(29), 18, Src::Column("PLACA_VEICULO")),
        Plain(Line(29), 53, Src::Diversos(Src::Column("DESTINO"))),
        Plain(Line(30), 24, Src::SealTime(), Cond::TimeSet()),
        Plain(Line(31), 13, Src::Column("NUMERO_LACRE")),
        // The copies as typed, when their value is above 0.
        Plain(Line(32), 55, Src::Edit("edVias"), Cond::CopiesPositive()),
        At(Line(34), Col(47), Src::First(Src::Column("PONTO_EMBARQUE"), 21)),
        Plain(Line(34), 66, emissao(DatePartKind::Day)),
        Plain(Line(34), 71, emissao(DatePartKind::MonthName)),
        Plain(Line(34), 89, emissao(DatePartKind::ShortYear)),
    };
    l.mark = ContinuaSpec{ContinuaSpec::At::BelowLastItem, 0, Col(4), "CONTINUA...", kSemEstilo};
    // With an empty observation and ten lines used the test 10 < 10 fails and no separator prints;
    // with nine used it prints. A non-empty observation asks for the separator even on a full
    // page.
    l.separator.when = Cond::Custom("the observation is not empty or the page has room", [](const PrintContext& ctx) {
        return !Observacao().Build(ctx).empty() || ctx.Page.Usadas() < kLinhasPorPagina;
    });
    l.separator.limit = kLinhasPorPagina;
    l.separator.text = Src::Repeat(U'*', 90);
    l.separator.column = Col(3);
    l.separator.style = kSemEstilo;
    FixedObservation obs;
    obs.text = Observacao();
    // Three slices of 86 hold 258 characters, so an observation of 300 loses its last 42.
    obs.printer.count = 3;
    obs.printer.width = 86;
    obs.printer.minLength = 1;
    obs.printer.column = Col(4);
    obs.printer.style = kSemEstilo;
    obs.printer.clean = std::move(clean);
    obs.printer.limit = kLinhasPorPagina;
    l.observation = obs;
    l.hooks.afterItem = VerificaDiversosHook;
    return l;
}

void ImprimeCertificadoPresvoka(TF_CertificadoInspecao& Form, PrintTarget& Target) {
    PrintContext ctx(Form, Form.Q_Itens, Target);
    ctx.Page.Start(12, kLinhasPorPagina);
    // The billing date and both kept values below read the current row, so the query has to stand
    // on its first row before them.
    Form.Q_Itens.First();
    // The billing date of the first row's company; no answer or any error gives today.
    ctx.IssueDate = Form.edit_data_emissao.HasDate()
                        ? Form.edit_data_emissao.Date
                        : DataFaturamentoOuHoje(Form.Q_Itens.FieldByName("CODIGO_EMPRESA").Value());
    // Resolved once here, so the frame shows the same sender on each page even after the item loop
    // has moved the query on.
    ctx.Kept["remetente"] = TypedOrColumn(ctx, "edit_remetente", "REMETENTE");
    ctx.Kept["consignatario"] = TypedOrColumn(ctx, "edit_consignatario", "CONSIGNATARIO");
    RunSeparatorObservation(ctx, PresvokaLayout(RemoveQuebraLinhaDe(Form)));
}

void ImpressaoCertificadoSanitarioPresvoka(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint1, "RDprint1");
    // The narrow sheet; the settings stay for the host.
    Form->RDprint1->TamanhoQteLinhas = 44;
    // Holds the separator, whose 90 asterisks from column 3 end in column 92.
    Form->RDprint1->TamanhoQteColunas = 94;
    Form->RDprint1->FonteTamanhoPadrao = 1;
    ImprimeCertificadoPresvoka(*Form, target);
}

} // namespace vornu::certificates
