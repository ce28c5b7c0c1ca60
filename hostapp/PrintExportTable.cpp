#include "hostapp/PrintExportTable.h"

namespace vornu::hostapp {

namespace {

// RDprint1: 44 lines at six lines per inch, 17 characters per inch; the widest layouts print up to
// column 153. RDprint2: 50 lines at six lines per inch, 10 characters per inch; its layouts reach
// column 134 and line 40, but for the Vultimera form, whose block reaches line 54 of its 68 (the layout
// sets that length itself).
PrintExportEntry One(const char* name, bool avulsa = false) { return {name, avulsa, 1, 44, 160, 0, 3}; }
PrintExportEntry Two(const char* name, int lines = 50) { return {name, false, 2, lines, 140, 0, 0}; }
// RDprint1 on the long sheets whose data block runs down to lines 47 to 53 (Pirandel and the Ostravi
// family; Vimolse then sets its own 57 lines).
PrintExportEntry Long(const char* name) { return {name, false, 1, 66, 160, 0, 3}; }
// A transit guide on RDprint1 whose form is sized to it: at least 44 lines, or down to its last line;
// columns up to the end of its widest text (only a text's start is checked, but the page shows the rest).
PrintExportEntry Guide(const char* name, int lines, int columns, bool avulsa = false) {
    return {name, avulsa, 1, lines, columns, 0, 3};
}

} // namespace

const std::vector<PrintExportEntry>& PrintExportTable() {
    static const std::vector<PrintExportEntry> table = {
        One("ex_impressao_certificado_sanitario_zqh_alimentos"),
        Guide("ex_impressao_guia_transito_zqh_alimentos", 44, 137),
        One("ex_impressao_certificado_sanitario_wqzbeef"),
        Guide("ex_impressao_guia_transito_wqzbeef", 49, 136),
        Guide("ex_impressao_guia_transito_morvane", 44, 136),
        Guide("ex_impressao_guia_transito_pirandel", 51, 156),
        Guide("ex_impressao_guia_transito_quelm", 44, 145),
        Guide("ex_impressao_guia_transito_vastro_bremolunzia", 44, 136),
        Guide("ex_ImpressaoGuiaTransitoVastro", 44, 136),
        Two("ex_impressao_guia_transito_dantex_ulno"),
        Two("ex_impressao_guia_transito_dantex"),
        Two("ex_impressao_guia_transito_lumacorte"),
        Guide("ex_ImpressaoGuiaTransitoOstraviQuelm", 51, 153),
        Guide("ex_impressao_guia_transito_ostravi_cambrovo", 47, 153),
        Guide("ex_impressao_guia_transito_ostravi", 51, 153),
        Two("ex_impressao_guia_transito_vultimera", 68),
        Guide("ex_ImpressaoGuiaTransitoTesVand", 44, 136),
        Two("ex_impressao_guia_transito_grivaplumebeef"),
        Guide("ex_impressao_guia_transito_colvanto", 49, 136),
        Two("ex_impressao_guia_transito_nixopardnorte"),
        Two("ex_impressao_guia_transito_nixopard"),
        Guide("ex_impressao_guia_transito_avulso_grivaplume", 44, 136, true),
        One("ex_impressao_certificado_sanitario_morvane"),
        Long("ex_impressao_certificado_sanitario_vimolse"),
        Long("ex_impressao_certificado_sanitario_pirandel"),
        Long("ex_impressao_certificado_sanitario_zerdol"),
        One("ex_impressao_certificado_sanitario_presvoka"),
        Two("ex_impressao_certificado_sanitario_dantex_ulno"),
        One("ex_impressao_certificado_sanitario_dantex"),
        Long("ex_ImpressaoCertificadoSanitarioOstraviQuelm"),
        Long("ex_impressao_certificado_sanitario_ostravi_torquela"),
        Long("ex_impressao_certificado_sanitario_ostravi_cambrovo"),
        Long("ex_impressao_certificado_sanitario_ostravi"),
        One("ex_impressao_certificado_sanitario_tesvand"),
        Two("ex_impressao_certificado_sanitario_grivaplume"),
        Two("ex_impressao_certificado_sanitario_nixopardnorte"),
        Two("ex_impressao_certificado_sanitario_nixopard"),
        One("ex_impressao_certificado_sanitario_avulso_grivaplume", true),
    };
    return table;
}

const PrintExportEntry* FindPrintExport(const std::string& name) {
    for (const PrintExportEntry& e : PrintExportTable()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

} // namespace vornu::hostapp
