#include "server/FixtureLayouts.h"

namespace vornu::server {

namespace {

void Append(Columns& c, const char* name, const Variant& v) {
    if (!v.IsEmpty()) c.emplace_back(name, v);
}

} // namespace

Fixture& LayoutArquivo(Fixture& fx, const LayoutArquivoRow& row) {
    Columns c;
    Append(c, "ID_LAYOUT_ARQUIVO_EXP_REC", row.id);
    Append(c, "DESCRICAO", row.descricao);
    Append(c, "EXPEDICAO", row.expedicao);
    Append(c, "RECEPCAO", row.recepcao);
    Append(c, "FORMATO", row.formato);
    Append(c, "ATIVO", row.ativo);
    Append(c, "USO_INTERNO", row.usoInterno);
    return fx.Row("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", c);
}

Fixture& LayoutCampo(Fixture& fx, const LayoutCampoRow& row) {
    const Variant id = row.id.IsEmpty()
                           ? fx.NextValue("VORNU_VEN.SQ_LAYOUT_EXP_REC_CAMPOS").v
                           : row.id;
    const Variant formato =
        row.formato.IsEmpty()
            ? fx.Scalar("SELECT FORMATO_PADRAO FROM VORNU_VEN.EXP_EXPEDICAO_CAMPOS WHERE CAMPO = ?1",
                        {db::Value(row.campo)}).v
            : row.formato;
    Columns c;
    Append(c, "ID_LAYOUT_EXP_REC_CAMPOS", id);
    Append(c, "ID_LAYOUT_ARQUIVO_EXP_REC", row.idLayout);
    Append(c, "CAMPO", row.campo);
    Append(c, "FORMATO", formato);
    Append(c, "ORDEM", row.ordem);
    return fx.Row("VORNU_VEN.LAYOUT_EXP_REC_CAMPOS", c);
}

Fixture& LayoutCampos(Fixture& fx, const Variant& idLayout, const std::vector<std::string>& campos) {
    long long ordem = 0;
    for (const auto& campo : campos)
        LayoutCampo(fx, {.idLayout = idLayout, .campo = Variant(campo), .ordem = Variant(++ordem)});
    return fx;
}

} // namespace vornu::server
