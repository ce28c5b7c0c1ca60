#include "printing/certificates/CertificadoGrivaPlume.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/Utf8.h"
#include "printing/certificates/CertificadoNixoPard.h"
#include "printing/certificates/CertificadoNixoPardNorte.h"
#include "printing/certificates/CertificateSteps.h"
#include "printing/common/RDprintTarget.h"

#include <algorithm>
#include <memory>

namespace vornu::certificates {

using namespace vornu::printing;

namespace {
constexpr int kLinhasPorPagina = 12;
constexpr std::size_t kLargura = 126;

void InsertAfter(std::vector<std::string>& lines, const std::string& after, const std::string& line) {
    auto it = std::find(lines.begin(), lines.end(), after);
    lines.insert(it == lines.end() ? it : it + 1, line);
}

// The observation of one block, kept across the items of the call.
struct Observacao {
    std::string texto;          // 126 '*', "Obs:", the combined observation; what is left of it
    int linhas = 0;             // fixed once, from the first row
    int itensNota = 0;          // items printed of the current invoice
    std::string notaContada;    // the invoice those items belong to
    TextCleaner clean;
};

std::string Combinada(const PrintContext& ctx) {
    return utf8::Trim(ctx.ControlAs<TMemo>("Memo1").Text() + " " + ctx.Column("OBSERVACAO_CERTIFICADO"));
}

std::string TextoObservacao(const PrintContext& ctx) {
    return utf8::Repeat("*", static_cast<long long>(kLargura)) + "Obs:" + Combinada(ctx);
}

// The block: slices of the text filled up with 'X', then 'X' lines to the area's end. A text that does
// not fit goes on at line 11 of a new page, so no character is lost and nothing prints into the frame.
void ImprimeBloco(PrintContext& ctx, Observacao& obs, const BreakPage& breakPage) {
    while (!obs.texto.empty() || ctx.Page.Usadas() < kLinhasPorPagina) {
        if (ctx.Page.Usadas() >= kLinhasPorPagina) breakPage();
        if (utf8::Length(obs.texto) < kLargura) {
            obs.texto += utf8::Repeat("X", static_cast<long long>(kLargura - utf8::Length(obs.texto)));
        }
        PrintAtCurrent(ctx, Col(9), obs.clean(utf8::Trim(utf8::Left(obs.texto, kLargura))), kStyleBody);
        obs.texto = utf8::Substr(obs.texto, kLargura);
        ++ctx.Page.LinhaAtual;
    }
    obs.texto = TextoObservacao(ctx);
}
} // namespace

std::vector<std::string> GrivaPlumeItemQuery() {
    std::vector<std::string> lines = NixoPardNorteItemQuery();
    InsertAfter(lines, "      , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
                "      , COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA");
    InsertAfter(lines, "            , PED.SEQUENCIAL_PEDIDO", "            , PED.OBSERVACAO_CERTIFICADO ");
    InsertAfter(lines, "               , PED.SEQUENCIAL_PEDIDO", "               , PED.OBSERVACAO_CERTIFICADO ");
    std::replace(lines.begin(), lines.end(), std::string("               , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO"),
                 std::string("               , EMPRESA.ENDERECO||' ' ||EMPRESA.NUMERO"));
    return lines;
}

InvoiceSplitLayout GrivaPlumeLayout(TextCleaner clean) {
    auto obs = std::make_shared<Observacao>();
    obs->clean = std::move(clean);

    InvoiceSplitLayout l;
    l.item.cells = NixoPardItemCells();
    l.itemLimit = kLinhasPorPagina;
    l.splitColumn = "NOTAS";
    // An invoice's certificate shows that invoice's own transport, destination and seal.
    l.invoiceFrameReadsLastRow = true;
    l.frame.name = "page frame (lines 24 to 34)";
    l.frame.cells = {
        At(Line(24), Col(22), Src::Column("NOTAS")),
        At(Line(24), Col(97), Src::PageTotal(Total::Quantity, ",0.00", 10)),
        At(Line(26), Col(86), Src::Kept("remetente")),
        At(Line(28), Col(86), Src::Kept("embarcador")),
    };
    for (Cell& c : NixoPardCommonFrameCells(DateRef::Issue)) l.frame.cells.push_back(std::move(c));
    l.invoiceFrame = l.frame;
    l.invoiceFrame.name = "invoice frame (lines 24 to 34)";
    l.invoiceFrame.cells.front() = At(Line(24), Col(22), Src::Kept("NotaAnterior"));
    l.mark = ContinuaSpec{ContinuaSpec::At::Fixed, 23, Col(124)};

    // The 126 '*' after the last item only when the last row has no observation.
    l.separator.when = Cond::Custom("the last row's observation is empty and the page has room",
                                    [](const PrintContext& ctx) {
                                        return Combinada(ctx).empty() && ctx.Page.Usadas() < kLinhasPorPagina;
                                    });
    l.separator.breakWhenFull = false;
    l.separator.text = Src::Repeat(U'*', static_cast<int>(kLargura));
    l.separator.column = Col(9);
    l.separator.style = kStyleBody;
    l.observation = NoObservation{};

    l.hooks.afterItem = VerificaDiversosHook;
    l.hooks.beforeItem = [obs](PrintContext& ctx) {
        const std::string nota = ctx.Column("NOTAS");
        if (nota != obs->notaContada) {
            obs->notaContada = nota;
            obs->itensNota = 0;
        }
    };
    // After the item moved LinhaAtual on and before the dataset moves: the block when exactly its lines
    // are left on the page, or when the invoice's last item was printed.
    l.hooks.afterAdvance = [obs, frame = l.frame, mark = l.mark](PrintContext& ctx) {
        ++obs->itensNota;
        if (obs->linhas <= 0) return;
        const bool cabeExato = ctx.Page.Usadas() == kLinhasPorPagina - obs->linhas;
        const bool ultimoDaNota = ctx.ColumnNumber("QTDE_ITEM_NOTA") == obs->itensNota;
        if (!cabeExato && !ultimoDaNota) return;
        ImprimeBloco(ctx, *obs, [&] { PageBreak(ctx, frame, mark, BlockKind::LoopBreak); });
    };
    l.prepare = [obs](PrintContext& ctx) {
        TF_CertificadoInspecao& Form = ctx.RegularForm();
        SubstituiConsultaItens(Form, GrivaPlumeItemQuery());
        obs->texto = TextoObservacao(ctx);
        const std::size_t comprimento = utf8::Length(obs->texto);
        obs->linhas = Combinada(ctx).empty() ? 0 : static_cast<int>((comprimento + kLargura - 1) / kLargura);
        obs->notaContada = ctx.Column("NOTAS");
        ctx.Kept["consignatario"] = TypedOrColumn(ctx, "edit_consignatario", "CONSIGNATARIO");
        if (!RemetenteSavronela(ctx)) {
            ctx.Kept["remetente"] = TypedOrColumn(ctx, "edit_remetente", "REMETENTE");
            ctx.Kept["embarcador"] = TypedOrColumn(ctx, "edit_embarcador", "EMBARCADOR");
        }
        ctx.IssueDate = Form.edit_data_emissao.HasDate() ? Form.edit_data_emissao.Date : dbutil::DataHoraServidor();
    };
    return l;
}

void ImprimeCertificadoGrivaPlume(TF_CertificadoInspecao& Form, PrintTarget& Target) {
    PrintContext ctx(Form, Form.Q_Itens, Target);
    ctx.Page.Start(11, kLinhasPorPagina);
    RunInvoiceSplit(ctx, GrivaPlumeLayout(RemoveQuebraLinhaDe(Form)));
}

void ImpressaoCertificadoSanitarioGrivaPlume(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint2, "RDprint2");
    ImprimeCertificadoGrivaPlume(*Form, target);
}

} // namespace vornu::certificates
