#pragma once
// What the shared page frames print with: one frame on one form, texts placed at (line, ColunaInicial +
// column) on the frame's print target (the form's RDprint1 unless a layout gives another), and the rules the frames share (typed or column, the
// consignee and destination rules, totals, the SIF list, the two-line certificate observation).
#include "printing/common/IssuingForms.h"
#include "printing/common/PrintTarget.h"
#include "platform/core/DateTime.h"

#include <string>

namespace vornu::printing::detail {

inline constexpr int kEstilo = 64;
inline constexpr int kEstiloData = 16;

class FrameWriter {
public:
    FrameWriter(TF_CertificadoInspecao& form, PrintTarget& target) : f(form), target_(target) {}

    TF_CertificadoInspecao& f;

    void Print(int linha, int coluna, const std::string& texto, int estilo = kEstilo);
    std::string Column(const char* name) const;
    // The typed transfer edit when CheckBox2 is checked, else the item query's column.
    std::string TypedOrColumn(const TEdit& edit, const char* column) const;
    std::string Invoices() const;                  // edit_notas when not empty, else NOTAS
    std::string Temperature() const;               // edGrau1 " " edGrau2
    std::string Consignee() const;                 // typed, else "DIVERSOS", else ConsignatarioReferencia
    std::string Destination() const;              // typed, else "DIVERSOS", else DESTINO
    static std::string Weight(double peso, int width = 15);        // ",0.000" right-aligned
    static std::string Quantity(double quantidade, int width = 9);  // ",0.00" right-aligned
    std::string Copies() const;                    // edVias with "00"
    // Closes and reopens Q_SIF and prints each SIF after the separator, 5 columns apart from `coluna`.
    void SifList(int linha, int coluna, const std::string& separador);
    // OBSERVACAO_CERTIFICADO in two slices of 82 characters (the rest is not printed).
    void Observation(int linha1, int linha2, int coluna);
    // Seal time in the long time format, only when one was given.
    void SealTime(int linha, int coluna);
    // Day "DD", month name and year ("YYYY", or the last two digits) of a date, style 16; the year on a
    // line of its own in some forms.
    void DateParts(DateTime dia, int linha, int colDia, int colMes, int linhaAno, int colAno, bool anoCurto = false);

private:
    PrintTarget& target_;
};

// Runs a frame on the form's own RDprint1.
void OnRDprint1(TF_CertificadoInspecao& form, void (*frame)(TF_CertificadoInspecao&, PrintTarget&));

} // namespace vornu::printing::detail
