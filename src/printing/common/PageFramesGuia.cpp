// The page frames of the Vastro, Morvane and Quelm transit guides and the alternative frame of the first
// two. Vastro and Morvane run the same steps at the positions of their own forms.
#include "dbutil/TextRoutines.h"
#include "platform/core/DateTime.h"
#include "printing/common/PageFrameWriter_p.h"
#include "printing/common/PageFrames.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::printing {

namespace {

using detail::FrameWriter;
using detail::kEstiloData;

// A line and a column offset; the form's ColunaInicial is added later, in FrameWriter::Print.
struct Pos {
    int linha;
    int coluna;
};

// The positions of one form of the Vastro/Morvane frame.
struct GuiaFrame {
    // The tables below fill these fields by order, not by name. A new or moved field needs the
    // same change in both tables, or the later positions shift silently.
    Pos notas, serie, peso, quantidade, temperatura;
    Pos pontoEmbarque, remetente, marca, consignatario, origem;
    // Names ending in C serve method C and those ending in Outro the other method; fields with
    // neither ending serve both.
    Pos sifOutro, sifRotuloC, sifC;
    Pos embarcador, transporte, destino, lacre, horaLacre;
    Pos viasC, viasOutro;
    Pos obs1, obs2;
    int linhaDataC, lugarC, diaC, mesC, anoC;
    // Without method C the year has a line of its own, so this group holds one number more than
    // the one above.
    int linhaDataOutro, lugarOutro, diaOutro, mesOutro, linhaAnoOutro, anoOutro;
};

constexpr GuiaFrame kVastro{{23, 25}, {23, 55}, {23, 71}, {23, 92}, {23, 107},
                            {24, 31}, {24, 95}, {25, 28}, {25, 98}, {26, 39},
                            {26, 52}, {26, 45}, {26, 50},
                            {26, 97}, {27, 30}, {27, 92}, {28, 96}, {28, 40},
                            {29, 80}, {29, 75},
                            {30, 15}, {31, 15},
                            32, 25, 77, 95, 126,
                            33, 45, 86, 96, 34, 125};

constexpr GuiaFrame kMorvane{{23, 25}, {23, 49}, {23, 71}, {23, 92}, {23, 107},
                             {26, 31}, {26, 95}, {27, 28}, {27, 98}, {28, 39},
                             {28, 52}, {28, 52}, {28, 58},
                             {28, 97}, {29, 30}, {29, 92}, {30, 96}, {31, 40},
                             {31, 80}, {32, 75},
                             {32, 15}, {33, 15},
                             34, 45, 90, 100, 130,
                             33, 45, 86, 96, 34, 125};

// Lets the frames pass a position from their table as one value. The style defaults to that of
// ordinary fields; the place and date lines pass kEstiloData directly to the writer.
void Print(FrameWriter& w, Pos p, const std::string& texto, int estilo = detail::kEstilo) {
    w.Print(p.linha, p.coluna, texto, estilo);
}

// Invoices, series, page totals and temperature: the first line of every guide frame.
void TotalsLine(FrameWriter& w, Pos notas, Pos serie, Pos peso, Pos quantidade, Pos temperatura) {
    Print(w, notas, w.Invoices());
    Print(w, serie, w.f.edSerie.Text);
    // Weight fills 15 columns and Quantity 9. In the Vastro table that is 71 to 85 and 92 to 100,
    // clear of the temperature at 107; a position moved in a table has to keep these widths free.
    Print(w, peso, FrameWriter::Weight(w.f.TotalPesoPagina));
    Print(w, quantidade, FrameWriter::Quantity(w.f.TotalQuantidadePagina));
    Print(w, temperatura, w.Temperature());
}

// Every test of the method reads the configuration again, as the firm may change it between pages.
void GuiaVastroMorvane(TF_CertificadoInspecao& form, PrintTarget& target, const GuiaFrame& p) {
    FrameWriter w(form, target);
    // Must run before TotalsLine, which reads the page totals from the form. Without method C the
    // totals the form already holds are printed.
    if (MetodoC()) {
        form.TotalQuantidadePagina = form.SomaQuantidade;
        form.TotalPesoPagina = form.SomaPeso;
    }
    TotalsLine(w, p.notas, p.serie, p.peso, p.quantidade, p.temperatura);
    Print(w, p.pontoEmbarque, w.TypedOrColumn(form.edtPontoEmbarque, "PONTO_EMBARQUE"));
    Print(w, p.remetente, w.TypedOrColumn(form.edtRemetente, "REMETENTE"));
    Print(w, p.marca, w.TypedOrColumn(form.edtMarca, "MARCA"));
    Print(w, p.consignatario, w.Consignee());
    // There are three outcomes: the typed origin when the box is checked, even if empty; the
    // column or its substitute without method C; and nothing for method C with the box unchecked.
    if (form.CheckBox2.Checked) {
        Print(w, p.origem, form.edtEstabelecimentoOrigem.Text);
    } else if (!MetodoC()) {
        const std::string origem = w.Column("ESTABELECIMENTO_ORIGEM");
        // With no establishment in the row, brand and SIF stand in for it: MARCA "ABC" and SIF
        // "123" give "ABC - S.I.F 123".
        Print(w, p.origem, !origem.empty() ? origem : w.Column("MARCA") + " - S.I.F " + w.Column("SIF"));
    }
    if (MetodoC()) {
        Print(w, p.sifRotuloC, "S.I.F.");
        w.SifList(p.sifC.linha, p.sifC.coluna, " ");
    } else {
        // The comma goes before each entry, the first included, so the list reads on from the
        // origin text on the same line. SIFs 10 and 20 print ",10" at offset 52 and ",20" at 57.
        w.SifList(p.sifOutro.linha, p.sifOutro.coluna, ",");
    }
    Print(w, p.embarcador, w.TypedOrColumn(form.edtEmbarcador, "EMBARCADOR"));
    Print(w, p.transporte, w.Column("MEIO_TRANSPORTE"));
    Print(w, p.destino, w.Destination());
    Print(w, p.lacre, w.Column("NUMERO_LACRE"));
    w.SealTime(p.horaLacre.linha, p.horaLacre.coluna);
    // Printed without a test of the number, so zero copies show as "00".
    Print(w, MetodoC() ? p.viasC : p.viasOutro, w.Copies());
    // Both observation lines start at the column of obs1; obs2 gives its line.
    if (MetodoC()) w.Observation(p.obs1.linha, p.obs2.linha, p.obs1.coluna);
    // The city is right-aligned in 24 characters, so a name of six letters starts 18 columns after
    // lugar and the end stays fixed next to the date.
    const std::string lugar = dbutil::PreencheEsquerda(w.Column("CIDADE"), 24);
    // The guides carry the day of printing, not the invoice's issue date that the certificate
    // falls back on.
    const DateTime hoje = Clock::Today();
    if (MetodoC()) {
        w.Print(p.linhaDataC, p.lugarC, lugar, kEstiloData);
        // The same line is passed twice because here the year stands beside the day and month.
        w.DateParts(hoje, p.linhaDataC, p.diaC, p.mesC, p.linhaDataC, p.anoC);
    } else {
        w.Print(p.linhaDataOutro, p.lugarOutro, lugar, kEstiloData);
        w.DateParts(hoje, p.linhaDataOutro, p.diaOutro, p.mesOutro, p.linhaAnoOutro, p.anoOutro);
    }
}

// The frames without method, typed alternatives or SIF list: the alternative one of Vastro and Morvane,
// and Quelm's. They differ in positions, in the brand (a fixed text or typed-or-column) and in what
// stands before the SIF when there is no establishment of origin.
struct GuiaCurtaFrame {
    // Also filled by order in the two tables below. There is one set of positions, as these frames
    // do not depend on the calculation method.
    Pos notas, serie, peso, quantidade, temperatura;
    Pos pontoEmbarque, remetente, marca, consignatario, origem, embarcador, transporte, destino;
    Pos saida, horaLacre, lacre, vias;
    // One line serves the place and the whole date, year included.
    int linhaData, lugar, dia, mes, ano;
    const char* marcaFixa;        // nullptr: typed or column MARCA
    const char* antesDoSif;       // the origin's fallback before " - S.I.F "
};

// The departure and seal times have lines of their own here, 30 and 31, so both stay readable when
// a seal time is given.
constexpr GuiaCurtaFrame kAlternativo{{22, 25}, {22, 49}, {22, 71}, {22, 92}, {22, 107},
                                      {25, 31}, {25, 95}, {26, 31}, {26, 95}, {28, 31}, {28, 95}, {29, 30}, {29, 95},
                                      {30, 40}, {31, 40}, {31, 96}, {33, 71},
                                      36, 48, 92, 104, 134,
                                      "MORVANE", "MORVANE"};

constexpr GuiaCurtaFrame kQuelm{{27, 26}, {27, 53}, {27, 80}, {27, 101}, {27, 116},
                                {29, 40}, {29, 104}, {30, 40}, {30, 104}, {31, 40}, {31, 104}, {32, 39}, {32, 104},
                                {33, 49}, {33, 49}, {33, 105}, {34, 89},
                                40, 49, 99, 113, 143,
                                nullptr, ""};

// Prints the page totals as the form holds them and does not refresh them from the sums, so the
// caller must have them ready. CheckBox2 has an effect only on the brand, and only when the table
// gives no fixed one.
void GuiaCurta(TF_CertificadoInspecao& form, PrintTarget& target, const GuiaCurtaFrame& p) {
    FrameWriter w(form, target);
    TotalsLine(w, p.notas, p.serie, p.peso, p.quantidade, p.temperatura);
    Print(w, p.pontoEmbarque, w.Column("PONTO_EMBARQUE"));
    Print(w, p.remetente, w.Column("REMETENTE"));
    Print(w, p.marca, p.marcaFixa ? std::string(p.marcaFixa) : w.TypedOrColumn(form.edtMarca, "MARCA"));
    Print(w, p.consignatario, w.Consignee());
    const std::string origem = w.Column("ESTABELECIMENTO_ORIGEM");
    // The prefix becomes a std::string first because two C strings cannot be joined with +. For
    // the alternative frame SIF 123 gives "MORVANE - S.I.F 123".
    Print(w, p.origem, !origem.empty() ? origem : std::string(p.antesDoSif) + " - S.I.F " + w.Column("SIF"));
    Print(w, p.embarcador, w.Column("EMBARCADOR"));
    Print(w, p.transporte, w.Column("MEIO_TRANSPORTE"));
    Print(w, p.destino, w.Destination());
    // Quelm's seal time, when given, goes over the departure time on the same spot.
    Print(w, p.saida, w.Column("HORA_LACRE"));
    w.SealTime(p.horaLacre.linha, p.horaLacre.coluna);
    // Seal and SIF share one field: seal 55 and SIF 123 print "55 / S.I.F 123". The middle part is
    // printed even when the seal column is empty.
    Print(w, p.lacre, w.Column("NUMERO_LACRE") + " / S.I.F " + w.Column("SIF"));
    Print(w, p.vias, w.Copies());
    w.Print(p.linhaData, p.lugar, dbutil::PreencheEsquerda(w.Column("CIDADE"), 24), kEstiloData);
    // The last argument asks for the two-digit year, unlike the Vastro and Morvane frames, which
    // print four digits.
    w.DateParts(Clock::Today(), p.linhaData, p.dia, p.mes, p.linhaData, p.ano, true);
}

} // namespace

void ImprimeCabecalhoGuiaVastro(TF_CertificadoInspecao& Form, PrintTarget& Target) {
    GuiaVastroMorvane(Form, Target, kVastro);
}

void ImprimeCabecalhoGuiaMorvane(TF_CertificadoInspecao& Form, PrintTarget& Target) {
    GuiaVastroMorvane(Form, Target, kMorvane);
}

// As the callback type takes a form and a target, the name resolves to the two-argument overload,
// here and in the three wrappers below.
void ImprimeCabecalhoGuiaVastro(TF_CertificadoInspecao& Form) { detail::OnRDprint1(Form, ImprimeCabecalhoGuiaVastro); }
void ImprimeCabecalhoGuiaMorvane(TF_CertificadoInspecao& Form) { detail::OnRDprint1(Form, ImprimeCabecalhoGuiaMorvane); }
void ImprimeCabecalhoGuiaAlternativo(TF_CertificadoInspecao& Form) {
    detail::OnRDprint1(Form, ImprimeCabecalhoGuiaAlternativo);
}
void ImprimeCabecalhoGuiaQuelm(TF_CertificadoInspecao& Form) { detail::OnRDprint1(Form, ImprimeCabecalhoGuiaQuelm); }

void ImprimeCabecalhoGuiaAlternativo(TF_CertificadoInspecao& Form, PrintTarget& Target) {
    GuiaCurta(Form, Target, kAlternativo);
}

void ImprimeCabecalhoGuiaQuelm(TF_CertificadoInspecao& Form, PrintTarget& Target) { GuiaCurta(Form, Target, kQuelm); }

} // namespace vornu::printing
