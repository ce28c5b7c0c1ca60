/*
 * Derives one plant's certificate from the shared Ostravi descriptor and prints it through the
 * two-layout driver on the form's RDprint1. The builder changes only the page geometry, the places
 * of the rows, one row's text and the issue-date rule; whatever else the base descriptor sets
 * reaches the print unchanged.
 */
#include "printing/certificates/CertificadoOstraviCambrovo.h"

#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

TwoLayoutCertificate OstraviCambrovoCertificate() {
    TwoLayoutCertificate c = OstraviCertificate();
    c.name = "Ostravi_Cambrovo";
    c.layout1 = {17, 12, 0};
    c.layout2 = {17, 12, 0};
    // Row, line and column in layout 1, in layout 2: only the place moves between the layouts.
    PlaceRows(c, {
        {"F1", 29, 30, 29, 30},   {"F2", 29, 60, 29, 60},   {"F3", 29, 85, 29, 85},     {"F4", 29, 106, 29, 106},
        {"F5", 29, 132, 29, 132}, {"F6", 33, 37, 33, 37},   {"F7", 33, 106, 33, 106},   {"F8", 35, 37, 35, 37},
        {"F9", 35, 106, 35, 106}, {"F10", 37, 40, 37, 40},  {"F11", 37, 106, 37, 106},  {"F12", 39, 34, 39, 34},
        {"F13", 39, 106, 39, 106}, {"F14", 41, 49, 41, 49}, {"F15", 41, 106, 41, 106},  {"F16", 43, 85, 43, 85},
        {"F17", 47, 64, 47, 62},  {"F18", 47, 101, 47, 101}, {"F19", 47, 117, 47, 117}, {"F20", 47, 150, 47, 150},
        {"I1", 0, 8, 0, 8},      {"I2", 0, 85, 0, 85},    {"I3", 0, 106, 0, 106},    {"I4", 0, 130, 0, 130},
    });
    c.Row("F12").text = Src::Join({Src::Text("ROD: "), Src::Column("PLACA_VEICULO")});
    c.issueDate = IssueDateOrToday;
    return c;
}

void ImpressaoCertificadoSanitarioOstraviCambrovo(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint1, "RDprint1");
    ImprimeCertificadoDuasVias(OstraviCambrovoCertificate(), *Form, target);
}

} // namespace vornu::certificates
