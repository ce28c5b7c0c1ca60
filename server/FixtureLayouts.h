#pragma once
// Typed rows of the file layout tables for server::Fixture: a layout and the fields of its line. A value
// left Empty is not written, so the table's default applies.
#include "server/Fixture.h"

namespace vornu::server {

struct LayoutArquivoRow {
    Variant id = 1;
    Variant descricao = "LAYOUT MODELO";
    Variant expedicao = 0;
    Variant recepcao = 1;
    Variant formato = "T";   // T P F J E I
    Variant ativo = 1;
    Variant usoInterno = 0;
};

struct LayoutCampoRow {
    Variant id = Variant();   // Empty: the next value of VORNU_VEN.SQ_LAYOUT_EXP_REC_CAMPOS
    Variant idLayout = 1;
    Variant campo = "NUMERO_CAIXA";
    Variant formato = Variant();   // Empty: the field's default mask
    Variant ordem = 1;
};

Fixture& LayoutArquivo(Fixture& fx, const LayoutArquivoRow& row);
Fixture& LayoutCampo(Fixture& fx, const LayoutCampoRow& row);
// The fields in line order 1..n with their default masks.
Fixture& LayoutCampos(Fixture& fx, const Variant& idLayout, const std::vector<std::string>& campos);

} // namespace vornu::server
