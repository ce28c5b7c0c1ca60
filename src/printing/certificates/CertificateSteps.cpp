#include "printing/certificates/CertificateSteps.h"

#include "platform/core/Utf8.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::certificates {

using namespace vornu::printing;

Cond Or(Cond a, Cond b) { return Cond::Not(Cond::And(Cond::Not(std::move(a)), Cond::Not(std::move(b)))); }

std::string TypedTrimmedOrColumn(const PrintContext& ctx, const std::string& edit, const std::string& column) {
    const std::string typed = ctx.ControlAs<TEdit>(edit).Text;
    return utf8::Trim(typed).empty() ? ctx.Column(column) : typed;
}

void VerificaDiversosHook(PrintContext& ctx) { VerificaDiversos(ctx.RegularForm()); }

TextCleaner RemoveQuebraLinhaDe(const TF_CertificadoInspecao& Form) {
    return [&Form](const std::string& s) { return RemoveQuebraLinha(Form, s); };
}

} // namespace vornu::certificates
