#include "printing/certificates/CertificadoOstraviQuelm.h"

#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

TwoLayoutCertificate OstraviQuelmCertificate() {
    TwoLayoutCertificate c = OstraviCertificate();
    c.name = "OstraviQuelm";
    // The edible check still runs (and refuses orders without products); its answer decides nothing.
    SameInBothLayouts(c);
    c.issueDate = IssueDateOrToday;
    c.stampTag = "/*PRG# 8274*/";
    c.stampTagOnUpdate = true;
    return c;
}

void ImpressaoCertificadoSanitarioOstraviQuelm(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint1, "RDprint1");
    ImprimeCertificadoDuasVias(OstraviQuelmCertificate(), *Form, target);
}

} // namespace vornu::certificates
