/*
 * Turns the issuing form's edits and the current row of its item query into texts and places them
 * on a print target. A page frame builds one FrameWriter, asks its value methods for texts and
 * hands them to Print, which the list, observation, seal time and date methods also go through.
 * The start column ColunaInicial is shared through the form, and SifList moves it while it runs.
 * OnRDprint1 supplies the target for callers that bring none.
 */
#include "printing/common/PageFrameWriter_p.h"

#include "dbutil/TextRoutines.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"
#include "printing/common/RDprintTarget.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::printing::detail {

void FrameWriter::Print(int linha, int coluna, const std::string& texto, int estilo) {
    target_.PrintText(linha, f.ColunaInicial + coluna, texto, estilo);
}

void OnRDprint1(TF_CertificadoInspecao& form, void (*frame)(TF_CertificadoInspecao&, PrintTarget&)) {
    // The target lives until the frame returns, so a frame must not keep a reference to it.
    RDprintTarget target(form.RDprint1, "RDprint1");
    frame(form, target);
}

std::string FrameWriter::Column(const char* name) const { return f.Q_Itens.FieldByName(name).AsString(); }

std::string FrameWriter::TypedOrColumn(const TEdit& edit, const char* column) const {
    // A checked box takes the edit even when it is empty; there is no fallback to the column.
    return f.CheckBox2.Checked ? edit.Text : Column(column);
}

std::string FrameWriter::Invoices() const {
    return !f.edit_notas.Text.empty() ? f.edit_notas.Text : Column("NOTAS");
}

std::string FrameWriter::Temperature() const { return f.edGrau1.Text + " " + f.edGrau2.Text; }

std::string FrameWriter::Consignee() const {
    if (!f.edit_consignatario.Text.empty()) return f.edit_consignatario.Text;
    return f.Diversos ? "DIVERSOS" : f.ConsignatarioReferencia;
}

std::string FrameWriter::Destination() const {
    if (!f.edit_destino.Text.empty()) return f.edit_destino.Text;
    return f.Diversos ? "DIVERSOS" : Column("DESTINO");
}

std::string FrameWriter::Weight(double peso, int width) {
    // With the default width, a text of nine characters such as "1,234.500" gets six in front.
    return dbutil::PreencheEsquerda(FormatFloat(",0.000", peso), width);
}

std::string FrameWriter::Quantity(double quantidade, int width) {
    return dbutil::PreencheEsquerda(FormatFloat(",0.00", quantidade), width);
}

std::string FrameWriter::Copies() const { return FormatFloat("00", f.edVias.Value()); }

void FrameWriter::SifList(int linha, int coluna, const std::string& separador) {
    f.Q_SIF.Close();
    f.Q_SIF.Open();
    if (f.Q_SIF.IsEmpty()) return;
    const int saved = f.ColunaInicial;
    // Given back however the list ends, so no later field of any frame prints shifted.
    struct Restore {
        // A reference to the form's own field, so the destructor writes the saved value back also
        // when a query call or a print throws.
        int& coluna;
        int value;
        ~Restore() { coluna = value; }
    } restore{f.ColunaInicial, saved};
    f.Q_SIF.First();
    while (!f.Q_SIF.Eof()) {
        Print(linha, coluna, separador + f.Q_SIF.FieldByName("SIF").AsString());
        // Print adds ColunaInicial to the fixed coluna, so moving the origin moves the next entry.
        // From coluna 58 and origin 0 the entries start at 58, 63 and 68; one longer than five
        // characters, separator included, runs into the next.
        f.ColunaInicial += 5;
        f.Q_SIF.Next();
    }
}

void FrameWriter::Observation(int linha1, int linha2, int coluna) {
    std::string obs = Column("OBSERVACAO_CERTIFICADO");
    if (utf8::Trim(obs).empty()) return;
    // The cut comes before the trim, so blanks at the start count towards the 82. A text of 100
    // characters gives 82 here and 18 on the second line.
    Print(linha1, coluna, RemoveQuebraLinha(f, utf8::Trim(utf8::Left(obs, 82))));
    obs = utf8::Substr(obs, 82);
    if (!utf8::Trim(obs).empty()) Print(linha2, coluna, RemoveQuebraLinha(f, utf8::Trim(utf8::Left(obs, 82))));
}

void FrameWriter::SealTime(int linha, int coluna) {
    if (f.AdrockDateTimeEdit3.HasTime()) Print(linha, coluna, TimeToStr(f.AdrockDateTimeEdit3.Time));
}

void FrameWriter::DateParts(DateTime dia, int linha, int colDia, int colMes, int linhaAno, int colAno,
                            bool anoCurto) {
    const dbutil::TDataHoraDecomposta partes = dbutil::DecompoeDataHora(dia);
    Print(linha, colDia, FormatDateTime("dd", dia), kEstiloData);
    Print(linha, colMes, dbutil::NomeMes(partes.Mes), kEstiloData);
    // The short year is the remainder by 100 with two digits: 2005 gives "05".
    Print(linhaAno, colAno, anoCurto ? FormatFloat("00", partes.Ano % 100) : FormatDateTime("yyyy", dia), kEstiloData);
}

} // namespace vornu::printing::detail
