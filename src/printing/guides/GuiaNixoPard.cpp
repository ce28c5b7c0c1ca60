// The NixoPard transit guide: its own item query (a row per product over the load's invoices), fifteen
// items from line 12 and, when the memo has text, the observation inside the item area: on every page
// that fills up it takes the area's last lines, and after the items it follows the last one, the rest of
// the area crossed out with "X".
#include "platform/core/Utf8.h"
#include "platform/textprint/TextPrint.h"
#include "dbutil/TextRoutines.h"
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintExport.h"
#include "printing/common/SharedRoutines.h"
#include "printing/guides/ConsultasNixoPard.h"
#include "printing/guides/GuiasRDprint2.h"
#include "printing/common/RemetenteSavronela.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

LinePos L() { return LinePos::Current(); }
LinePos Line(int line) { return LinePos::At(line); }
ColumnPos Col(int column) { return ColumnPos::At(column); }

constexpr int kLinhaInicial = 12;
constexpr int kLinhas = 15;
constexpr std::size_t kLargura = 126;

Src Grau() { return Src::Join({Src::Edit("edGrau1"), Src::Text(" "), Src::Edit("edGrau2")}); }
Src Marcado(const char* edit, Src otherwise) { return Src::TypedIfChecked("CheckBox2", edit, std::move(otherwise)); }

SeparatorObservationLayout NixoPard() {
    SeparatorObservationLayout l;
    l.item.cells = {
        At(L(), Col(5), Src::Column("DESCRICAO")),
        At(L(), Col(76), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), Col(96), Src::NumberColumn("QUANTIDADE", ",0.00", 9)),
        At(L(), Col(115), Src::Column("NATUREZA_VOLUME")),
    };
    l.itemLimit = kLinhas;
    const auto date = [](DatePartKind part) { return Src::Date(part, DateRef::Issue); };
    l.frame.name = "NixoPard block";
    l.frame.cells = {
        At(Line(27), Col(18), Src::Column("NOTAS")),
        At(Line(27), Col(58), Src::Edit("edSerie")),
        At(Line(27), Col(76), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(27), Col(96), Src::PageTotal(Total::Quantity, ",0.00", 9)),
        At(Line(27), Col(122), Grau()),
        At(Line(29), Col(28), Marcado("edtPontoEmbarque", Src::Column("PONTO_EMBARQUE"))),
        At(Line(29), Col(84), Marcado("edtRemetente", Src::Kept("remetente"))),
        At(Line(31), Col(28), Src::Text("CARIMBO OFICIAL")),
        At(Line(31), Col(84), Src::Kept("consignatario")),
        At(Line(32), Col(35),
           Marcado("edtEstabelecimentoOrigem",
                   Src::FirstNonEmpty(Src::Column("ESTABELECIMENTO_ORIGEM"),
                                      Src::Join({Src::Text("S.I.F "), Src::Column("SIF")})))),
        At(Line(32), Col(86), Marcado("edtEmbarcador", Src::Kept("embarcador"))),
        At(Line(34), Col(33), Src::Column("MEIO_TRANSPORTE")),
        At(Line(34), Col(84), Src::Column("DESTINO")),
        // The seal time is printed also when it is 0.
        At(Line(35), Col(35), Src::SealTime()),
        At(Line(35), Col(84), Src::Join({Src::Column("NUMERO_LACRE"), Src::Text(" / S.I.F "), Src::Column("SIF")})),
        At(Line(37), Col(74), Src::Copies(), Cond::CopiesPositive()),
        At(Line(39), Col(72), Src::Column("CIDADE")),
        At(Line(39), Col(98), date(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(39), Col(110), date(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(39), Col(128), date(DatePartKind::Year), Cond::Always(), kStyleDate),
    };
    // After the items, only when the memo is empty: the asterisks, unless the area is full or empty.
    l.separator.when = Cond::Custom("Memo1 is empty and the area has room", [](const PrintContext& ctx) {
        return utf8::Trim(ctx.ControlAs<TMemo>("Memo1").Text()).empty() && ctx.Page.Usadas() < kLinhas;
    });
    l.separator.breakWhenFull = false;
    l.separator.text = Src::Repeat(U'*', 74);
    l.separator.column = Col(5);
    return l;
}

// The observation of the guide: 126 asterisks, "Obs:" and the trimmed memo; its line count is 0 for an
// empty memo.
struct Observacao {
    std::string texto;
    int linhas = 0;

    explicit Observacao(const std::string& memo) { Monta(memo); }
    void Monta(const std::string& memo) {
        const std::string aparado = utf8::Trim(memo);
        texto = dbutil::ReplicaCaractere(U'*', static_cast<int>(kLargura)) + "Obs:" + aparado;
        linhas = aparado.empty() ? 0 : static_cast<int>((utf8::Length(texto) + kLargura - 1) / kLargura);
    }
    // The next 126 characters, padded with "X", at the current line.
    void ImprimeLinha(PrintContext& ctx, const TF_CertificadoInspecao& F) {
        if (utf8::Length(texto) < kLargura) texto = utf8::PadRight(texto, kLargura, U'X');
        PrintAtCurrent(ctx, Col(5), RemoveQuebraLinha(F, utf8::Trim(utf8::Left(texto, kLargura))), kStyleBody);
        texto = utf8::Substr(texto, kLargura);
        ++ctx.Page.LinhaAtual;
    }
};

} // namespace

void MontaSqlGuiaNixoPard(db::TQuery& Q_Itens) {
    std::string linha;
    for (const std::string& parte : SqlItensNixoPard()) linha += parte;
    Q_Itens.Close();
    Q_Itens.SQL.Clear();
    Q_Itens.SQL.Add(linha);
    Q_Itens.Open();
}

void ImpressaoGuiaTransitoNixoPard(TF_CertificadoInspecao& F, PrintTarget& target) {
    static const SeparatorObservationLayout base = NixoPard();
    PrintContext ctx(F, F.Q_Itens, target);
    ctx.Page.Start(kLinhaInicial, kLinhas);
    Observacao obs(F.Memo1.Text());

    MontaSqlGuiaNixoPard(F.Q_Itens);
    F.Q_Itens.First();
    ctx.Kept["consignatario"] = !utf8::Trim(F.edit_consignatario.Text).empty()
                                    ? F.edit_consignatario.Text
                                    : F.Q_Itens.FieldByName("CONSIGNATARIO").AsString();
    ctx.IssueDate = F.edit_data_emissao.HasDate() ? F.edit_data_emissao.Date : ctx.Today;
    if (auto savronela = RemetenteSavronela(F.Q_Itens.FieldByName("REMETENTE").AsString())) {
        ctx.Kept["remetente"] = savronela->remetente;
        ctx.Kept["embarcador"] = savronela->embarcador;
    } else {
        const auto digitado = [&](const TEdit& edit, const char* coluna) {
            return !utf8::Trim(edit.Text).empty() ? edit.Text : F.Q_Itens.FieldByName(coluna).AsString();
        };
        ctx.Kept["remetente"] = digitado(F.edit_remetente, "REMETENTE");
        ctx.Kept["embarcador"] = digitado(F.edit_embarcador, "EMBARCADOR");
    }

    SeparatorObservationLayout l = base;
    // On a page that reaches the observation's lines, the observation takes them. Every character gets
    // its line: the line count already reserves one for a last single character.
    l.hooks.afterAdvance = [&](PrintContext& c) {
        if (obs.linhas > 0 && c.Page.Usadas() == kLinhas - obs.linhas) {
            while (!obs.texto.empty()) obs.ImprimeLinha(c, F);
            obs.Monta(F.Memo1.Text());
        }
    };
    l.hooks.afterItem = [&F](PrintContext&) { VerificaDiversos(F); };
    // After the items: the observation from its start, then "X" down to the area's end, when the memo
    // has at least two characters.
    l.observation = CustomObservation{[&](PrintContext& c, const BreakPage&) {
        if (utf8::Length(utf8::Trim(F.Memo1.Text())) < 2) return;
        while (c.Page.Usadas() < kLinhas) obs.ImprimeLinha(c, F);
    }};
    RunSeparatorObservation(ctx, l);
}

void ImpressaoGuiaTransitoNixoPard(TF_CertificadoInspecao*& F) {
    ImprimeNoRDprint2<ImpressaoGuiaTransitoNixoPard>(F);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_nixopard, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoNixoPard)
