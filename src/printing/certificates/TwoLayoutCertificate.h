#pragma once
// The two-layout certificates (Ostravi and the plants that copy its sheet): a descriptor of rows, each
// with its line and column in layout 1 (edible products) and layout 2 (any other), built into a
// reserved-foot layout. A plant's certificate is the Ostravi descriptor with the rows, geometry, stamp
// tag, issue-date rule or per-block-kind overrides it changes.
//
//   TwoLayoutCertificate c = OstraviCertificate();
//   c.Row("F16").line1 = 48;                    // the copies one line lower on the edible sheet
//   c.Row("F20").overrides1 = {{BlockKind::Closing, Cond::Flag("x"), std::nullopt, 148}};
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintTarget.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace vornu::certificates {

struct TwoLayoutRow {
    TwoLayoutRow(std::string id_, int l1, int c1, int l2, int c2, printing::Src text_,
                 printing::Cond when_ = printing::Cond::Always())
        : id(std::move(id_)), line1(l1), column1(c1), line2(l2), column2(c2), text(std::move(text_)),
          when(std::move(when_)) {}

    std::string id;                           // "F1" to "F20", "I1" to "I4"
    int line1 = 0, column1 = 0;               // layout 1; the item rows' lines are the current line
    int line2 = 0, column2 = 0;               // layout 2
    printing::Src text = printing::Src::Text("");
    printing::Cond when = printing::Cond::Always();
    std::optional<int> style = printing::kStyleBody;
    std::vector<printing::CellOverride> overrides1, overrides2;   // by block kind, per layout
};

struct TwoLayoutGeometry {
    int linhaInicial = 0, linhasPorPagina = 0, colunaBase = 0;
};

struct TwoLayoutCertificate {
    std::string name;
    TwoLayoutGeometry layout1, layout2;
    std::vector<TwoLayoutRow> frame;          // F rows, printed in order
    std::vector<TwoLayoutRow> items;          // I1 to I4
    int observationColumn1 = 8, observationColumn2 = 8;   // I5 and I6
    int sliceWidth = 120;
    char32_t fillerChar = U'x';
    printing::ObservationBuilder observation;
    std::string edibleTag;                    // of the one-order edible check
    std::string stampTag;                     // of the per-row lot stamp
    bool stampTagOnUpdate = false;            // the tag also after the stamp's UPDATE
    // The certificate's issue date, taken once on the first row.
    std::function<DateTime(const printing::PrintContext&)> issueDate;
    // After the edible check found products, before anything prints (engine settings of the sheet).
    std::function<void(printing::TF_CertificadoInspecao&)> afterEdibleCheck;
    // After the first-row capture: a plant's own rule for a kept value (layout 1 when `edible`).
    std::function<void(printing::PrintContext&, bool edible)> capture;

    TwoLayoutRow& Row(const std::string& id);  // GeneralError for an unknown row
};

// The flag "imprimeDados1" the cells may test: IMPRIME_DADOS_CERTIFICADO of Q_Verifica_Imprime_Dados is 1,
// read at each test as the frames read it.
void DefineImprimeDados(printing::PrintContext& ctx);

// A row's place in both layouts (item rows: line 0, the current line).
struct RowPlace {
    const char* id;
    int line1, column1, line2, column2;
};
// Moves each named row to its place.
void PlaceRows(TwoLayoutCertificate& c, std::initializer_list<RowPlace> places);

// The Ostravi certificate.
TwoLayoutCertificate OstraviCertificate();
// The edit's date when one was typed, else DATA_EMISSAO of the current row.
DateTime IssueDateOrDataEmissao(const printing::PrintContext& ctx);
// The edit's date when one was typed, else the workstation's date of the print.
DateTime IssueDateOrToday(const printing::PrintContext& ctx);
// Layout 2 made the same as layout 1: geometry, lines and columns (the sheets that print alike whatever
// the edible check says).
void SameInBothLayouts(TwoLayoutCertificate& c);

printing::ReservedFootLayout BuildTwoLayout(const TwoLayoutCertificate& c, bool edible, printing::TextCleaner clean);
// The whole certificate: the edible check of the current row's order, the geometry, the first row's
// parties and issue date, the per-row document kind and lot stamp, the reserved-foot pages.
void ImprimeCertificadoDuasVias(const TwoLayoutCertificate& c, printing::TF_CertificadoInspecao& Form,
                                printing::PrintTarget& Target);

void ImpressaoCertificadoSanitarioOstravi(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
