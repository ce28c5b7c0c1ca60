#include "printing/certificates/CertificadoZerdol.h"

#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

TwoLayoutCertificate ZerdolCertificate() {
    TwoLayoutCertificate c = OstraviCertificate();
    c.name = "Zerdol";
    c.layout1 = {18, 16, 4};
    c.layout2 = {18, 14, 4};
    const struct {
        const char* id;
        int line, column;
    } placeAndDate[] = {{"F17", 49, 53}, {"F18", 49, 92}, {"F19", 49, 108}, {"F20", 49, 142}};
    for (const auto& p : placeAndDate) {
        c.Row(p.id).line1 = p.line;
        c.Row(p.id).column1 = p.column;
    }
    // The issue date only for a company that prints its data; else the date of the print.
    const auto data = [](DatePartKind part) {
        return Src::IfFlag("imprimeDados1", Src::Date(part, DateRef::Issue), Src::Date(part, DateRef::Today));
    };
    c.Row("F18").text = data(DatePartKind::Day);
    c.Row("F19").text = data(DatePartKind::MonthName);
    c.Row("F20").text = data(DatePartKind::Year);
    // The memo as typed, one blank, the row's observation; only the whole is trimmed.
    c.observation.parts.front() = Src::Edit("Memo1");
    c.stampTag = "/*PRG# 8159*/";
    c.capture = [](PrintContext& ctx, bool edible) {
        if (edible) return;
        const double empresa = ctx.ColumnNumber("CODIGO_EMPRESA");
        if (empresa == 2) ctx.Kept["embarcador"] = "FRIGORIFICO BRELMOTA S/A";
        if (empresa == 6) ctx.Kept["embarcador"] = "IND. COM. ALIM. QUELBRAZA LTDA";
    };
    return c;
}

void ImpressaoCertificadoSanitarioZerdol(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint1, "RDprint1");
    ImprimeCertificadoDuasVias(ZerdolCertificate(), *Form, target);
}

} // namespace vornu::certificates
