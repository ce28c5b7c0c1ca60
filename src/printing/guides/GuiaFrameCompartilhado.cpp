/*
 * Wraps a shared page frame in a descriptor that has a hook in place of cells. On each print the
 * hook copies the page totals to the form, asks the chooser for a frame and calls it on the
 * context's target.
 */
#include "printing/guides/GuiaFrameCompartilhado.h"

#include "platform/db/Field.h"
#include "printing/common/PageFrames.h"

namespace vornu::guides {

using namespace vornu::printing;

FrameSpec FrameCompartilhadoSpec(const char* name, std::function<FrameCompartilhado(const PrintContext&)> escolhe) {
    FrameSpec f;
    f.name = name;
    f.hook = [escolhe = std::move(escolhe)](PrintContext& ctx, BlockKind) {
        TF_CertificadoInspecao& form = ctx.RegularForm();
        // Both totals must be on the form before the frame is called, because the frame receives
        // only the form and the target.
        form.TotalQuantidadePagina = ctx.Page.TotalQuantidade;
        form.TotalPesoPagina = ctx.Page.TotalPeso;
        escolhe(ctx)(form, ctx.Target);
    };
    return f;
}

FrameSpec FrameOuAlternativo(const char* name, FrameCompartilhado proprio) {
    return FrameCompartilhadoSpec(name, [proprio](const PrintContext& ctx) -> FrameCompartilhado {
        db::TQuery& dados = ctx.Query("Q_Verifica_Imprime_Dados");
        const bool alternativo = dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1 &&
                                 dados.FieldByName("SOMA_FRETE_NOTA").AsFloat() == 0;
        if (alternativo) return &ImprimeCabecalhoGuiaAlternativo;
        return proprio;
    });
}

} // namespace vornu::guides
