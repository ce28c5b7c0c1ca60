#include "printing/certificates/CertificadoOstraviTorquela.h"

#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

TwoLayoutCertificate OstraviTorquelaCertificate() {
    TwoLayoutCertificate c = OstraviCertificate();
    c.name = "Ostravi_Torquela";
    c.layout1 = {20, 16, 0};
    c.layout2 = {20, 16, 0};
    // Row, line and column in layout 1, in layout 2 (the frame of a page break).
    PlaceRows(c, {
        {"F1", 38, 30, 38, 30},   {"F2", 38, 60, 38, 60},   {"F3", 38, 77, 38, 77},     {"F4", 38, 100, 38, 100},
        {"F5", 38, 132, 38, 130}, {"F6", 40, 37, 40, 37},   {"F7", 40, 110, 40, 110},   {"F8", 42, 37, 42, 37},
        {"F9", 42, 112, 42, 112}, {"F10", 44, 40, 44, 40},  {"F11", 44, 112, 44, 112},  {"F12", 46, 34, 46, 34},
        {"F13", 46, 112, 46, 112}, {"F14", 48, 49, 48, 49}, {"F15", 48, 112, 48, 115},  {"F16", 50, 90, 50, 90},
        {"F17", 53, 64, 53, 62},  {"F18", 53, 101, 53, 101}, {"F19", 53, 117, 53, 117}, {"F20", 53, 150, 53, 150},
        {"I1", 0, 8, 0, 8},      {"I2", 0, 77, 0, 77},    {"I3", 0, 100, 0, 100},    {"I4", 0, 130, 0, 130},
    });
    // The consignee, typed or the first row's, cut to 36 characters; "DIVERSOS" whole.
    c.Row("F9").text = Src::FirstNonEmpty(Src::First(Src::Edit("edit_consignatario"), 36),
                                          Src::Diversos(Src::First(Src::Kept("consignatario"), 36)));
    c.Row("F14").text = Src::Custom("the seal time, or XXXXXX for none", [](const PrintContext& ctx) {
        return Cond::TimeSet().Eval(ctx) ? Src::SealTime().Eval(ctx) : std::string("XXXXXX");
    });
    c.Row("F14").when = Cond::Always();
    c.Row("F20").text = Src::Date(DatePartKind::ShortYear, DateRef::Issue);

    // The closing frame moves the cells the sheet's closing block holds elsewhere; a typed destination or
    // consignee stays where the page breaks print it.
    const Cond destinoDoItem = Cond::Not(Cond::NotEmpty(Src::Edit("edit_destino")));
    const Cond consignatarioDoItem = Cond::Not(Cond::NotEmpty(Src::Edit("edit_consignatario")));
    c.Row("F13").overrides1 = {{BlockKind::Closing, destinoDoItem, std::nullopt, 115}};
    c.Row("F15").overrides1 = {{BlockKind::Closing, Cond::Always(), std::nullopt, 115}};
    c.Row("F9").overrides2 = {{BlockKind::Closing, consignatarioDoItem, std::nullopt, 115}};
    c.Row("F15").overrides2 = {{BlockKind::Closing, Cond::Always(), std::nullopt, 112},
                               {BlockKind::FillBreak, Cond::Always(), std::nullopt, 112}};
    c.issueDate = IssueDateOrToday;
    return c;
}

void ImpressaoCertificadoSanitarioOstraviTorquela(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint1, "RDprint1");
    ImprimeCertificadoDuasVias(OstraviTorquelaCertificate(), *Form, target);
}

} // namespace vornu::certificates
