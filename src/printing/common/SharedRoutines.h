#pragma once
// The routines of the regular issuing form that every guide and certificate layout calls: the consignee
// check after each item, the line-break clean-up of observation texts, the firm's calculation method and
// the billing date of a company.
#include "platform/core/DateTime.h"
#include "printing/common/IssuingForms.h"

#include <optional>
#include <string>
#include <string_view>

namespace vornu::printing {

// Decides once per document whether it goes to several consignees and destinations (`Diversos`). With
// the method "METODO_C" the references are first taken from `PrimeiroConsignatario`/`PrimeiroDestino`;
// the current values always come from the item query's current row; a decision already taken
// (`DiversosVerificado`) is kept. The configuration is read at every call.
void VerificaDiversos(TF_CertificadoInspecao& Form);

// The text with every carriage return and line feed among its first n characters replaced by a blank,
// n being the length of the text without its outer blanks; nothing else changes and the result is not
// trimmed. The form is not used; the two names serve the two form classes.
std::string RemoveQuebraLinha(const TF_CertificadoInspecao& Form, std::string_view Texto);
std::string RemoveQuebraLinhaAvulso(const TF_CertificadoInspecaoAvulsa& Form, std::string_view Texto);

// Whether the firm's configuration column calculo_faturamento holds "METODO_C" (read anew at each call;
// any other value, a null and a missing row are another method). Database errors reach the caller.
bool MetodoC();

// The billing date in force for a company, asked of the server
// ("SELECT Vornu_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento   FROM dual", the
// code bound). Empty when the server answers null or the query fails in any way: the callers then print
// today's date, for guides and certificates alike.
std::optional<DateTime> DataFaturamento(const Variant& CodigoEmpresa);
// The same, with today's date (local clock) in place of no answer.
DateTime DataFaturamentoOuHoje(const Variant& CodigoEmpresa);

} // namespace vornu::printing
