#pragma once
// How the host composes an issuing form for a print, on its own connection: the orders go to
// VORNU.CLAUSULA_IN key 0; Q_Itens gets one row per order and product of the orders' invoices in
// situation 'G' or 'I', with the document's columns on every row; Q_Pedidos, Q_SIF, Q_Empresa and
// Q_Verifica_Imprime_Dados are opened; the references, totals and counters the frames use are set. The
// stand-alone form gets its typed lines in VORNU_VEN.TEMP_CERTIFICADO_AVULSA.
//
// Everything here runs inside the print's transaction, so a print that fails leaves no trace of it.
#include "hostapp/PrintOptions.h"
#include "printing/common/IssuingForms.h"

#include <string>
#include <vector>

namespace vornu::db {
class Session;
}

namespace vornu::hostapp {

// The database component the host's queries run on (its own, on the host's connection).
inline constexpr const char* kHostDatabase = "Host_Base";

// Checks the orders before anything is written: each must exist, all of one company; returns that
// company. GeneralError naming the first order that fails.
long long CheckOrders(db::Session& session, const std::vector<long long>& orders);

// One typed line of the stand-alone form, checked.
struct AvulsaItem {
    std::string descricao;
    double peso = 0;
    double volume = 0;
    std::string natureza;
};
// "DESCRICAO;PESO;VOLUME;NATUREZA", numbers with "," or "."; GeneralError naming the line otherwise.
AvulsaItem ParseAvulsaItem(const std::string& text);

void ComposeRegularForm(db::Session& session, printing::TF_CertificadoInspecao& form, const PrintOptions& options,
                        long long company);
void ComposeAvulsaForm(db::Session& session, printing::TF_CertificadoInspecaoAvulsa& form,
                       const std::vector<AvulsaItem>& items, long long company);
// The stand-alone lines live only for the print: removed before the print's commit.
void ClearAvulsaLines(db::Session& session);

} // namespace vornu::hostapp
