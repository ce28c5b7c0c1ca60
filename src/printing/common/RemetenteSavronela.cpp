/*
 * Compares the sender first, and exactly, so another name returns nothing without touching the
 * database; on a match the legal name is queried and the shipper is a constant.
 */
#include "printing/common/RemetenteSavronela.h"

#include "platform/db/Query.h"

namespace vornu::printing {

std::optional<RemetenteEmbarcador> RemetenteSavronela(const std::string& remetente) {
    if (remetente != "SAVRONELA") return std::nullopt;
    db::TQuery q({}, "Data_Base");
    q.SQL.Add("Select Razao_Social");
    q.SQL.Add("  from vornu_fis.empresa");
    q.SQL.Add(" where codigo_empresa = 3");
    q.Open();
    return RemetenteEmbarcador{q.FieldByName("Razao_Social").AsString(), "FRIGORIFICO NIXOPARD LTDA"};
}

} // namespace vornu::printing
