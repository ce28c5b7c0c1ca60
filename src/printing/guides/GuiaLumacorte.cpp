// The Lumacorte transit guide: ten items from line 14, the block on lines 24 to 35 with the plant's own
// brand; a typed alternative counts only when it holds text, the copies as typed, and the invoice's issue
// date only when the company has a billing date.
#include "platform/core/Utf8.h"
#include "platform/textprint/TextPrint.h"
#include "printing/common/PrintExport.h"
#include "printing/guides/GuiaObservacaoCertificado.h"
#include "printing/guides/GuiasRDprint2.h"

namespace vornu::guides {

using namespace vornu::printing;
using namespace vornu::guides::celulas;

namespace {

// Item cells use the line the page loop stands on, so one table row serves every item line; block
// cells use Line() with a fixed form line instead.
LinePos L() { return LinePos::Current(); }
LinePos Line(int line) { return LinePos::At(line); }
ColumnPos Col(int column) { return ColumnPos::At(column); }

// The typed edit when CheckBox2 is checked and the edit holds text, else `otherwise`.
Src DigitadoSeDado(const char* edit, Src otherwise) {
    // The edit's name and `otherwise` are copied into the lambda because the resulting Src lives
    // on in a static table after this call. The first argument is only the description of the
    // rule.
    return Src::Custom(std::string(edit) + " when CheckBox2 is checked and it is not empty, else " + otherwise.Describe(),
                       [edit = std::string(edit), otherwise](const PrintContext& ctx) {
                           const std::string typed = ctx.ControlAs<TEdit>(edit).Text;
                           // The text is tested untrimmed, so a single blank counts as typed and
                           // replaces `otherwise`; the shared routine's own edits are trimmed
                           // before their test.
                           if (ctx.ControlAs<TCheckBox>("CheckBox2").Checked && !typed.empty()) return typed;
                           return otherwise.Eval(ctx);
                       });
}

LayoutObservacaoCertificado Lumacorte() {
    LayoutObservacaoCertificado l;
    // Ten lines from 14 occupy 14 to 23, so the block's first line, 24, follows directly. Changing
    // either number means moving the block too.
    l.linhaInicial = 14;
    l.linhasPorPagina = 10;
    l.componente = [](textprint::TRDprint& rd) { rd.FonteTamanhoPadrao = 3; };
    // The billing date only decides: when there is one, DATA_EMISSAO of the first row is printed,
    // otherwise today. The typed edit_data_emissao is not read.
    l.emissao = LayoutObservacaoCertificado::Emissao::LinhaSeFaturamento;
    // The shared routine then keeps the first row's consignee. Sender and shipper come from the
    // edt... cells below, which have their own rule with CheckBox2.
    l.partesDigitadas = false;
    l.item.cells = {
        At(L(), Col(6), Src::Column("DESCRICAO")),
        At(L(), Col(70), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), Col(90), Src::NumberColumn("QUANTIDADE", ",0.00", 9)),
        At(L(), Col(110), Src::Column("NATUREZA_VOLUME")),
    };
    const auto date = [](DatePartKind part) { return Src::Date(part, DateRef::Issue); };
    l.bloco.name = "Lumacorte block";
    l.bloco.cells = {
        At(Line(24), Col(25), Src::Column("NOTAS")),
        At(Line(24), Col(52), Src::Edit("edSerie")),
        At(Line(24), Col(70), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(24), Col(90), Src::PageTotal(Total::Quantity, ",0.00", 9)),
        At(Line(24), Col(110), Temperatura()),
        At(Line(27), Col(31), Src::First(DigitadoSeDado("edtPontoEmbarque", Src::Column("PONTO_EMBARQUE")), 21)),
        At(Line(27), Col(90), DigitadoSeDado("edtRemetente", Src::Column("REMETENTE"))),
        At(Line(28), Col(25), DigitadoSeDado("edtMarca", Src::Text("LUMACORTE - S.I.F.: 5317"))),
        At(Line(28), Col(90), Src::Kept("consignatario")),
        At(Line(29), Col(35), DigitadoSeDado("edtEstabelecimentoOrigem", Src::Column("ESTABELECIMENTO_ORIGEM"))),
        At(Line(29), Col(90), DigitadoSeDado("edtEmbarcador", Src::Column("EMBARCADOR"))),
        At(Line(30), Col(50), Src::Column("PLACA_VEICULO")),
        At(Line(30), Col(90), Src::Column("DESTINO")),
        At(Line(31), Col(39), Src::SealTime(), Cond::TimeSet()),
        At(Line(31), Col(90), LacreSif()),
        At(Line(32), Col(80), Src::Edit("edVias")),
        At(Line(35), Col(33), Src::Right(Src::QueryColumn("Q_Empresa", "CIDADE"), 30), Cond::Always(), kStyleDate),
        At(Line(35), Col(88), date(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(35), Col(99), date(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(35), Col(126), date(DatePartKind::ShortYear), Cond::Always(), kStyleDate),
    };
    // 74 asterisks from column 6 reach column 79. The condition and the line limit are filled in
    // by the shared routine.
    l.separador = Asteriscos(74, 6);
    // "OBS:" takes columns 6 to 9; the prefix blank falls on column 12, so the text starts at 13.
    l.observacao = LinhasObservacao(6, 12, kStyleBody, MemoLinePrinter::Fit::Cut, 72);
    return l;
}

} // namespace

void ImpressaoGuiaTransitoLumacorte(TF_CertificadoInspecao& F, PrintTarget& target) {
    // Built on the first call and reused by later ones, so the table must hold nothing that
    // belongs to one form; such values are read through the context while printing.
    static const LayoutObservacaoCertificado layout = Lumacorte();
    ImprimeGuiaObservacaoCertificado(F, target, layout);
}

void ImpressaoGuiaTransitoLumacorte(TF_CertificadoInspecao*& F) {
    ImprimeNoRDprint2<ImpressaoGuiaTransitoLumacorte>(F);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_lumacorte, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoLumacorte)
