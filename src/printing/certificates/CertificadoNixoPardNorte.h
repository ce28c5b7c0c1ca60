#pragma once
// The NixoPardNorte certificate: the orders selected in the grid go to key 0 of the IN-list, the item
// query is replaced by one of its own ordered by invoice, and every invoice gets its own certificate
// (own-item-query family with the NixoPard item line, separator, observation and frame rows).
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintTarget.h"

namespace vornu::certificates {

// The item query's text, one line per entry.
const std::vector<std::string>& NixoPardNorteItemQuery();
// Q_Itens closed, its text replaced by `lines`, opened and on its first row.
void SubstituiConsultaItens(printing::TF_CertificadoInspecao& Form, const std::vector<std::string>& lines);
// Key 0 := the orders selected in DBGrid2, in the order they were selected; Q_Pedidos stays on its row.
void PreencheClausulaPedidosSelecionados(printing::TF_CertificadoInspecao& Form);

printing::InvoiceSplitLayout NixoPardNorteLayout(printing::TextCleaner clean);
void ImprimeCertificadoNixoPardNorte(printing::TF_CertificadoInspecao& Form, printing::PrintTarget& Target);
void ImpressaoCertificadoSanitarioNixoPardNorte(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
