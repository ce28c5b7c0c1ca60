// The data block of the Morvane sanitary certificate. Two layouts by the firm's calculation method; some
// fields only when the company prints the certificate data (IMPRIME_DADOS_CERTIFICADO = 1).
#include "platform/core/DateTime.h"
#include "printing/common/PageFrameWriter_p.h"
#include "printing/common/PageFrames.h"
#include "printing/common/SharedRoutines.h"

namespace vornu::printing {

// The parameter type of OnRDprint1 selects the two-argument overload here, so this call passes the
// real frame and does not come back to itself.
void ImprimeCabecalhoCertificadoMorvane(TF_CertificadoInspecao& Form) {
    detail::OnRDprint1(Form, ImprimeCabecalhoCertificadoMorvane);
}

void ImprimeCabecalhoCertificadoMorvane(TF_CertificadoInspecao& Form, PrintTarget& Target) {
    using detail::kEstiloData;
    detail::FrameWriter w(Form, Target);
    TF_CertificadoInspecao& f = Form;
    // Reads the query again at each call, so the answer follows the row Q_Verifica_Imprime_Dados
    // stands on at that moment.
    auto imprimeDados = [&f] { return f.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1; };
    auto empresa = [&f](const char* column) { return f.Q_Empresa.FieldByName(column).AsString(); };

    // The method is read once and kept, so the positions of the fields and of the date below
    // belong to the same layout.
    const bool c = MetodoC();
    if (c) {
        // SomaQuantidade and SomaPeso replace the page totals in the form itself, before they are
        // printed, and the new values stay there after the call. The other layout prints the page
        // totals as it finds them.
        f.TotalQuantidadePagina = f.SomaQuantidade;
        f.TotalPesoPagina = f.SomaPeso;
        w.Print(22, 80, "Totais");
        w.Print(22, 88, detail::FrameWriter::Weight(f.TotalPesoPagina));
        w.Print(22, 107, detail::FrameWriter::Quantity(f.TotalQuantidadePagina, 12));
        w.Print(23, 25, w.Invoices());
        w.Print(23, 75, f.edSerie.Text);
        w.Print(23, 129, w.Temperature());
        w.Print(24, 5, f.edObsGeral.Text, 8);
        w.Print(25, 28, w.TypedOrColumn(f.edtPontoEmbarque, "PONTO_EMBARQUE"));
        // The checkbox wins even when edtRemetente is empty. Without it a filled edit_remetente
        // comes next, and the row's REMETENTE is the last resort.
        const std::string remetente = f.CheckBox2.Checked            ? f.edtRemetente.Text
                                      : !f.edit_remetente.Text.empty() ? f.edit_remetente.Text
                                                                       : w.Column("REMETENTE");
        w.Print(25, 92, remetente);
        if (imprimeDados()) w.Print(26, 37, empresa("CIDADE"));
        // The fixed brand has seven letters and fills offsets 27 to 33, which ends before the city
        // at 37 on the same line.
        w.Print(26, 27, f.CheckBox2.Checked ? f.edtMarca.Text : std::string("MORVANE"));
        w.Print(26, 96, w.Consignee());
        w.Print(27, 36, w.TypedOrColumn(f.edtEstabelecimentoOrigem, "ESTABELECIMENTO_ORIGEM"));
        w.Print(27, 93, w.TypedOrColumn(f.edtEmbarcador, "EMBARCADOR"));
        if (imprimeDados()) w.Print(28, 47, "S.I.F. " + w.Column("SIF"));
        w.Print(27, 52, "S.I.F.");
        // The label above fills offsets 52 to 57. The first entry starts at 58 with its blank, so
        // its number begins at 59, the second at 64.
        w.SifList(27, 58, " ");
        w.Print(28, 27, w.Column("MEIO_TRANSPORTE"));
        w.Print(28, 88, w.Destination());
        w.Observation(29, 30, 74);
        w.SealTime(29, 39);
        w.Print(30, 20, w.Column("NUMERO_LACRE"));
        // With zero copies the field stays blank, while the transit guides print "00".
        if (f.edVias.Value() > 0) w.Print(31, 93, w.Copies());
    } else {
        // Weight pads to 15 characters and Quantity here to 10, so the figures end at offsets 91
        // and 106 as long as they fit those widths.
        w.Print(23, 77, detail::FrameWriter::Weight(f.TotalPesoPagina));
        w.Print(23, 97, detail::FrameWriter::Quantity(f.TotalQuantidadePagina, 10));
        w.Print(23, 30, w.Invoices());
        w.Print(23, 60, f.edSerie.Text);
        w.Print(23, 113, w.Temperature());
        w.Print(25, 15, f.edObsGeral.Text, 8);
        if (imprimeDados()) w.Print(26, 37, empresa("CIDADE"));
        if (imprimeDados()) w.Print(26, 103, empresa("NOME_EMPRESA"));
        w.Print(27, 33, w.TypedOrColumn(f.edtMarca, "MARCA"));
        w.Print(27, 103, w.Consignee());
        if (imprimeDados()) w.Print(28, 47, "S.I.F. " + w.Column("SIF"));
        if (imprimeDados()) w.Print(28, 103, empresa("NOME_EMPRESA"));
        w.SifList(28, 52, " ");
        // The longer text with the transport prefix has its own start, 39 instead of 35.
        if (imprimeDados()) w.Print(29, 39, "Rodoviário - " + w.Column("MEIO_TRANSPORTE"));
        else w.Print(29, 35, w.Column("MEIO_TRANSPORTE"));
        w.Print(29, 96, w.Destination());
        w.SealTime(30, 47);
        w.Print(30, 100, w.Column("NUMERO_LACRE"));
        if (f.edVias.Value() > 0) w.Print(31, 87, w.Copies());
    }

    // The place and the issue date: the typed date, else the invoice's.
    const DateTime emissao =
        f.edit_data_emissao.HasDate() ? f.edit_data_emissao.Date : f.Q_Itens.FieldByName("DATA_EMISSAO").AsDateTime();
    if (!imprimeDados()) {
        if (c) {
            w.Print(33, 71, empresa("CIDADE"), kEstiloData);
            w.DateParts(emissao, 33, 109, 121, 33, 150);
        } else {
            w.Print(34, 55, empresa("CIDADE"), kEstiloData);
            w.DateParts(emissao, 34, 94, 106, 34, 135);
        }
    } else if (c) {
        w.DateParts(emissao, 34, 84, 96, 34, 125);
    } else {
        w.DateParts(emissao, 34, 94, 106, 34, 135);
    }
}

} // namespace vornu::printing
