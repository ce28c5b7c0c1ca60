#include "printing/certificates/CertificadoOstraviTorquela.h"

#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

TwoLayoutCertificate OstraviTorquelaCertificate() {
    TwoLayoutCertificate c = OstraviCertificate();
    c.name = "Ostravi_Torquela";
    c.layout1 = {20, 16, 0};
    c.layout2 = {20, 16, 0};
    // Row, line, column in layout 1, column in layout 2 (the frame of a page break).
    const struct {
        const char* id;
        int line, column1, column2;
    } places[] = {
        {"F1", 38, 30, 30},   {"F2", 38, 60, 60},   {"F3", 38, 77, 77},     {"F4", 38, 100, 100},
        {"F5", 38, 132, 130}, {"F6", 40, 37, 37},   {"F7", 40, 110, 110},   {"F8", 42, 37, 37},
        {"F9", 42, 112, 112}, {"F10", 44, 40, 40},  {"F11", 44, 112, 112},  {"F12", 46, 34, 34},
        {"F13", 46, 112, 112}, {"F14", 48, 49, 49}, {"F15", 48, 112, 115},  {"F16", 50, 90, 90},
        {"F17", 53, 64, 62},  {"F18", 53, 101, 101}, {"F19", 53, 117, 117}, {"F20", 53, 150, 150},
        {"I1", 0, 8, 8},      {"I2", 0, 77, 77},    {"I3", 0, 100, 100},    {"I4", 0, 130, 130},
    };
    for (const auto& p : places) {
        TwoLayoutRow& r = c.Row(p.id);
        r.line1 = r.line2 = p.line;
        r.column1 = p.column1;
        r.column2 = p.column2;
    }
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
