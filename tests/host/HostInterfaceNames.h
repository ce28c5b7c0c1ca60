/*
 * Supplies one fixed table that pairs each export name with its ordinal, for tests that compare a
 * built library with the interface or look up its entry points by name. The table is built on the
 * first call, lives until the process ends and is handed out by const reference, so callers share
 * it and cannot change it.
 */
#pragma once
// The names of the host interface with their ordinals, exactly as the ERP calls them (letter case counts).
// The add-on exports the subset whose routines it holds; once complete, all of them.
#include <string>
#include <vector>

namespace vornu::testing {

// The name points to a string literal, so a copied entry stays valid and nothing has to be freed.
struct InterfaceExport {
    int ordinal;
    const char* name;
};

// Being inline, the function can be included by several source files of one program and still
// yields the same single table.
inline const std::vector<InterfaceExport>& HostInterfaceExports()
{
    // The ordinals run from 4 to 44 without a gap, so an entry's ordinal is its index plus 4 and
    // must not be used as an index itself. Names must keep their exact spelling, because a lookup
    // by name is case-sensitive: ordinal 4 begins with "Ex_", ordinal 5 with "ex_".
    static const std::vector<InterfaceExport> exports{
        {4, "Ex_F_OrdemRecebimento"},
        {5, "ex_impressao_certificado_sanitario_zqh_alimentos"},
        {6, "ex_impressao_guia_transito_zqh_alimentos"},
        {7, "ex_impressao_certificado_sanitario_wqzbeef"},
        {8, "ex_impressao_guia_transito_wqzbeef"},
        {9, "ex_impressao_guia_transito_morvane"},
        {10, "ex_impressao_guia_transito_pirandel"},
        {11, "ex_impressao_guia_transito_quelm"},
        {12, "ex_impressao_guia_transito_vastro_bremolunzia"},
        {13, "ex_ImpressaoGuiaTransitoVastro"},
        {14, "ex_impressao_guia_transito_dantex_ulno"},
        {15, "ex_impressao_guia_transito_dantex"},
        {16, "ex_impressao_guia_transito_lumacorte"},
        {17, "ex_ImpressaoGuiaTransitoOstraviQuelm"},
        {18, "ex_impressao_guia_transito_ostravi_cambrovo"},
        {19, "ex_impressao_guia_transito_ostravi"},
        {20, "ex_impressao_guia_transito_vultimera"},
        {21, "ex_ImpressaoGuiaTransitoTesVand"},
        {22, "ex_impressao_guia_transito_grivaplumebeef"},
        {23, "ex_impressao_guia_transito_colvanto"},
        {24, "ex_impressao_guia_transito_nixopardnorte"},
        {25, "ex_impressao_guia_transito_nixopard"},
        {26, "ex_impressao_guia_transito_avulso_grivaplume"},
        {27, "ex_impressao_certificado_sanitario_morvane"},
        {28, "ex_impressao_certificado_sanitario_vimolse"},
        {29, "ex_impressao_certificado_sanitario_pirandel"},
        {30, "ex_impressao_certificado_sanitario_zerdol"},
        {31, "ex_impressao_certificado_sanitario_presvoka"},
        {32, "ex_impressao_certificado_sanitario_dantex_ulno"},
        {33, "ex_impressao_certificado_sanitario_dantex"},
        {34, "ex_ImpressaoCertificadoSanitarioOstraviQuelm"},
        {35, "ex_impressao_certificado_sanitario_ostravi_torquela"},
        {36, "ex_impressao_certificado_sanitario_ostravi_cambrovo"},
        {37, "ex_impressao_certificado_sanitario_ostravi"},
        {38, "ex_impressao_certificado_sanitario_tesvand"},
        {39, "ex_impressao_certificado_sanitario_grivaplume"},
        {40, "ex_impressao_certificado_sanitario_nixopardnorte"},
        {41, "ex_impressao_certificado_sanitario_nixopard"},
        {42, "ex_impressao_certificado_sanitario_avulso_grivaplume"},
        {43, "DBSync"},
        {44, "LibExit"},
    };
    return exports;
}

} // namespace vornu::testing
