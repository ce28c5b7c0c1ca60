#include "printing/certificates/CertificadoOstraviCambrovo.h"

#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

TwoLayoutCertificate OstraviCambrovoCertificate() {
    TwoLayoutCertificate c = OstraviCertificate();
    c.name = "Ostravi_Cambrovo";
    c.layout1 = {17, 12, 0};
    c.layout2 = {17, 12, 0};
    // Row, line, column in layout 1, column in layout 2: only the place moves between the layouts.
    const struct {
        const char* id;
        int line, column1, column2;
    } places[] = {
        {"F1", 29, 30, 30},   {"F2", 29, 60, 60},   {"F3", 29, 85, 85},     {"F4", 29, 106, 106},
        {"F5", 29, 132, 132}, {"F6", 33, 37, 37},   {"F7", 33, 106, 106},   {"F8", 35, 37, 37},
        {"F9", 35, 106, 106}, {"F10", 37, 40, 40},  {"F11", 37, 106, 106},  {"F12", 39, 34, 34},
        {"F13", 39, 106, 106}, {"F14", 41, 49, 49}, {"F15", 41, 106, 106},  {"F16", 43, 85, 85},
        {"F17", 47, 64, 62},  {"F18", 47, 101, 101}, {"F19", 47, 117, 117}, {"F20", 47, 150, 150},
        {"I1", 0, 8, 8},      {"I2", 0, 85, 85},    {"I3", 0, 106, 106},    {"I4", 0, 130, 130},
    };
    for (const auto& p : places) {
        TwoLayoutRow& r = c.Row(p.id);
        r.line1 = r.line2 = p.line;
        r.column1 = p.column1;
        r.column2 = p.column2;
    }
    c.Row("F12").text = Src::Join({Src::Text("ROD: "), Src::Column("PLACA_VEICULO")});
    c.issueDate = IssueDateOrToday;
    return c;
}

void ImpressaoCertificadoSanitarioOstraviCambrovo(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint1, "RDprint1");
    ImprimeCertificadoDuasVias(OstraviCambrovoCertificate(), *Form, target);
}

} // namespace vornu::certificates
