/*
 * Reshapes the shared Ostravi descriptor into a certificate with its own geometry, frame rows and
 * sheet size, then prints it through ImprimeCertificadoDuasVias. Base rows are edited by id; the
 * date rows are then copied into twins that carry today's date, so the copying has to follow
 * PlaceRows for the twins to inherit the new places.
 */
#include "printing/certificates/CertificadoVimolse.h"

#include "platform/textprint/TextPrint.h"
#include "printing/common/RDprintTarget.h"

namespace vornu::certificates {

using namespace vornu::printing;

TwoLayoutCertificate VimolseCertificate() {
    TwoLayoutCertificate c = OstraviCertificate();
    c.name = "Vimolse";
    c.layout1 = {20, 16, 0};
    c.layout2 = {24, 11, 0};
    // The item rows are not listed, so they keep the places the base descriptor gave them.
    PlaceRows(c, {
        {"F1", 37, 30, 36, 30},    {"F2", 37, 60, 36, 60},    {"F3", 37, 80, 36, 78},
        {"F4", 37, 103, 36, 100},  {"F5", 37, 122, 39, 120},  {"F6", 40, 37, 39, 37},
        {"F7", 40, 106, 39, 106},  {"F8", 41, 37, 41, 37},    {"F9", 41, 110, 41, 106},
        {"F10", 43, 49, 43, 49},   {"F11", 43, 110, 43, 106}, {"F12", 44, 36, 45, 36},
        {"F13", 44, 106, 45, 106}, {"F14", 44, 49, 45, 49},   {"F15", 45, 106, 47, 110},
        {"F16", 47, 88, 50, 88},   {"F17", 53, 64, 53, 52},   {"F18", 53, 101, 53, 86},
        {"F19", 53, 115, 53, 105}, {"F20", 53, 150, 53, 140},
    });
    c.Row("F7").text = Src::TypedIfChecked("CheckBox2", "edtRemetente", Src::Text("FRIGORIFICO VIMOLSE LTDA"));
    // With the box clear and no origin in the row, a SIF of 123 prints as "SIF - 123".
    c.Row("F10").text = Src::TypedIfChecked(
        "CheckBox2", "edtEstabelecimentoOrigem",
        Src::FirstNonEmpty(Src::Column("ESTABELECIMENTO_ORIGEM"), Src::Join({Src::Text("SIF - "), Src::Column("SIF")})));
    c.Row("F12").text = Src::Join({Src::Text("ROD: "), Src::Column("PLACA_VEICULO")});

    // Layout 1's break frames take today's date when the company does not print its data: each date row
    // gets a twin with today's date, printed only there, and the issue-date row steps aside there.
    const Cond hoje = Cond::Not(Cond::Flag("imprimeDados1"));
    const struct {
        const char* id;
        DatePartKind part;
    } dates[] = {{"F18", DatePartKind::Day}, {"F19", DatePartKind::MonthName}, {"F20", DatePartKind::Year}};
    for (const auto& d : dates) {
        TwoLayoutRow& emissao = c.Row(d.id);
        TwoLayoutRow today = emissao;
        today.id = std::string(d.id) + " today";
        today.text = Src::Date(d.part, DateRef::Today);
        today.when = hoje;
        today.overrides1 = {{BlockKind::Closing, Cond::Always(), std::nullopt, std::nullopt, true}};
        // The closing true hides a row in that kind of block. When hoje holds, a layout 1 break
        // prints the twin and hides the issue-date row, while the closing frame does the reverse;
        // layout 2 hides the twin in all three kinds of block.
        for (BlockKind k : {BlockKind::LoopBreak, BlockKind::FillBreak, BlockKind::Closing}) {
            today.overrides2.push_back({k, Cond::Always(), std::nullopt, std::nullopt, true});
        }
        emissao.overrides1 = {{BlockKind::LoopBreak, hoje, std::nullopt, std::nullopt, true},
                              {BlockKind::FillBreak, hoje, std::nullopt, std::nullopt, true}};
        // Must stay the last step of the loop: adding to the frame can move its rows in memory,
        // after which the reference emissao may no longer be valid.
        c.frame.push_back(std::move(today));
    }
    // Replaces just the first part, so the base descriptor must have at least one; further parts
    // stay.
    c.observation.parts.front() = Src::Edit("Memo1");
    c.stampTag = "/*PRG# 8165*/";
    // Without products nothing is set; with them the sheet's size before the first text.
    c.afterEdibleCheck = [](TF_CertificadoInspecao& Form) {
        if (!Form.RDprint1) return;
        Form.RDprint1->TamanhoQteLinhas = 57;
        Form.RDprint1->TamanhoQteColunas = 155;
        Form.RDprint1->TamanhoQteLPP = 1;
        Form.RDprint1->FonteTamanhoPadrao = 4;
    };
    // No first sender: the plant's name stands in its row.
    return c;
}

void ImpressaoCertificadoSanitarioVimolse(TF_CertificadoInspecao*& Form) {
    RDprintTarget target(Form->RDprint1, "RDprint1");
    ImprimeCertificadoDuasVias(VimolseCertificate(), *Form, target);
}

} // namespace vornu::certificates
