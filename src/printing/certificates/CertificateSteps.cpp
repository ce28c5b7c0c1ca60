/*
 * Turns what the operator typed and the first item row into kept values for the layouts, and binds
 * form routines to engine callbacks.
 */
#include "printing/certificates/CertificateSteps.h"

#include "platform/core/Utf8.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::certificates {

using namespace vornu::printing;

// De Morgan: not (not a and not b), so b is not evaluated once a holds.
Cond Or(Cond a, Cond b) { return Cond::Not(Cond::And(Cond::Not(std::move(a)), Cond::Not(std::move(b)))); }

std::string TypedOrColumn(const PrintContext& ctx, const std::string& edit, const std::string& column) {
    const std::string typed = ctx.ControlAs<TEdit>(edit).Text;
    return utf8::Trim(typed).empty() ? ctx.Column(column) : typed;
}

void CapturaPrimeiraLinha(PrintContext& ctx) {
    // Comes first, because the columns below are read from the current row.
    ctx.Itens->First();
    ctx.Kept["PrimeiroConsignatario"] = TypedOrColumn(ctx, "edit_consignatario", "CONSIGNATARIO");
    ctx.Kept["remetente"] = TypedOrColumn(ctx, "edit_remetente", "REMETENTE");
    ctx.Kept["embarcador"] = TypedOrColumn(ctx, "edit_embarcador", "EMBARCADOR");
    ctx.Kept["PrimeiroDestino"] = ctx.Column("DESTINO");
    const TDateEdit& emissao = ctx.ControlAs<TDateEdit>("edit_data_emissao");
    if (emissao.HasDate()) ctx.IssueDate = emissao.Date;
}

void VerificaDiversosHook(PrintContext& ctx) { VerificaDiversos(ctx.RegularForm()); }

// The cleaner holds the form by reference, so the form must outlive it.
TextCleaner RemoveQuebraLinhaDe(const TF_CertificadoInspecao& Form) {
    return [&Form](const std::string& s) { return RemoveQuebraLinha(Form, s); };
}

} // namespace vornu::certificates
