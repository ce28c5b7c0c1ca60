// The Quelm transit guide: items from line 15, the memo's own lines under "OBS : " after a separator of
// 73 "*", and the shared Quelm frame. For the call the memo carries the first order's certificate
// observation too; afterwards it holds its earlier text on one line.
#include "dbutil/DbHelpers.h"
#include "platform/core/Utf8.h"
#include "printing/common/PageFrames.h"
#include "printing/common/PrintExport.h"
#include "printing/common/RDprintTarget.h"
#include "printing/guides/GuiaFormularioPequeno.h"
#include "printing/guides/GuiaFrameCompartilhado.h"
#include "printing/guides/GuiasTransito.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

// The form holds 9 item lines: its own memo rule counts them, and past them the lines would print over
// the frame, so a page breaks there with the frame, as the other small forms do.
constexpr int kLinhas = 9;

// Gives the memo its earlier text, on one line, however the call ends: a retry after a failure must
// not print the certificate observation twice.
class MemoRestaurado {
public:
    explicit MemoRestaurado(TMemo& memo) : memo_(memo), texto_(dbutil::TextoEmUmaLinha(memo.Text())) {}
    ~MemoRestaurado() { memo_.SetText(dbutil::TextoEmUmaLinha(texto_)); }
    MemoRestaurado(const MemoRestaurado&) = delete;
    MemoRestaurado& operator=(const MemoRestaurado&) = delete;

private:
    TMemo& memo_;
    std::string texto_;
};

} // namespace

void ImpressaoGuiaTransitoQuelm(TF_CertificadoInspecao& F, PrintTarget& target) {
    static const SeparatorObservationLayout layout = LayoutLinhasMemo(
        {7, 80, 101, 117},
        FrameCompartilhadoSpec("ImprimeCabecalhoGuiaQuelm",
                               [](const PrintContext&) -> FrameCompartilhado { return &ImprimeCabecalhoGuiaQuelm; }),
        73, 6, kLinhas);
    PrintContext ctx(F, F.Q_Itens, target);
    MemoRestaurado restaurado(F.Memo1);
    IniciaFormularioPequeno(F, ctx,
                            {.linhaInicial = 15, .linhasPorPagina = kLinhas, .deslocamentoColuna = -5,
                             .consignatario = InicioFormularioPequeno::Consignatario::DigitadoAparado});
    const std::string observacao = utf8::Trim(ctx.Column("OBSERVACAO_CERTIFICADO"));
    if (!observacao.empty()) F.Memo1.SetText(utf8::Trim(utf8::Trim(F.Memo1.Text()) + " " + observacao));
    RunSeparatorObservation(ctx, layout);
}

void ImpressaoGuiaTransitoQuelm(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoQuelm(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_quelm, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoQuelm)
