/*
 * Answers what the layouts ask about the firm, the document and its texts. The configured method
 * steers the consignee check, which keeps its references, current values and decision in the form
 * between calls. Both clean-up routines share one helper, and the billing date falls back from the
 * server to the local clock.
 */
#include "printing/common/SharedRoutines.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/Utf8.h"
#include "platform/db/Query.h"

namespace vornu::printing {

namespace {

std::string ReplaceLineBreaks(std::string_view text) {
    const std::size_t limit = utf8::Length(utf8::Trim(text));
    std::u32string chars = utf8::Decode(text);
    // The limit is the trimmed length but counts from the untrimmed start. Two blanks, "ab", a
    // line feed and "cd" give a limit of 5, so the feed at index 4 is replaced; with a third
    // leading blank it sits at index 5 and stays.
    for (std::size_t i = 0; i < limit && i < chars.size(); ++i) {
        if (chars[i] == U'\r' || chars[i] == U'\n') chars[i] = U' ';
    }
    return utf8::Encode(chars);
}

} // namespace

bool MetodoC() {
    const Variant metodo = dbutil::ValorConfiguracao("calculo_faturamento");
    return !metodo.IsEmptyOrNull() && metodo.ToString() == "METODO_C";
}

void VerificaDiversos(TF_CertificadoInspecao& Form) {
    if (MetodoC()) {
        Form.ConsignatarioReferencia = Form.PrimeiroConsignatario;
        Form.DestinoReferencia = Form.PrimeiroDestino;
    }
    // Set before the early return, so the form follows the current row even after the decision is
    // taken.
    Form.ConsignatarioAtual = Form.Q_Itens.FieldByName("CONSIGNATARIO").AsString();
    Form.DestinoAtual = Form.Q_Itens.FieldByName("DESTINO").AsString();
    if (Form.DiversosVerificado) return;
    // The three conditions must hold together: one consignee with two destinations does not count.
    Form.Diversos = Form.ConsignatarioReferencia != Form.ConsignatarioAtual &&
                    Form.DestinoReferencia != Form.DestinoAtual && Form.QuantidadeItens >= 2;
    Form.DiversosVerificado = true;
}

std::string RemoveQuebraLinha(const TF_CertificadoInspecao&, std::string_view Texto) {
    return ReplaceLineBreaks(Texto);
}

std::string RemoveQuebraLinhaAvulso(const TF_CertificadoInspecaoAvulsa&, std::string_view Texto) {
    return ReplaceLineBreaks(Texto);
}

std::optional<DateTime> DataFaturamento(const Variant& CodigoEmpresa) {
    try {
        db::TQuery q({}, "Data_Base");
        // The company code travels bound, never pasted into the text.
        q.SQL.Add("SELECT Vornu_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento   FROM dual ");
        q.ParamByName("CODIGO_EMPRESA").SetValue(CodigoEmpresa);
        q.Open();
        if (q.IsEmpty() || q.FieldByName("Data_Faturamento").IsNull()) return std::nullopt;
        return q.FieldByName("Data_Faturamento").AsDateTime();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

DateTime DataFaturamentoOuHoje(const Variant& CodigoEmpresa) {
    if (auto day = DataFaturamento(CodigoEmpresa)) return *day;
    return Clock::Today();
}

} // namespace vornu::printing
