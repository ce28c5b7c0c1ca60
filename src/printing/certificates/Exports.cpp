// The certificate exports: each hands the host's form variable to its print routine (the add-on's
// export list names them).
#include "printing/certificates/CertificadoAvulsoGrivaPlume.h"
#include "printing/certificates/CertificadoDantex.h"
#include "printing/certificates/CertificadoGrivaPlume.h"
#include "printing/certificates/CertificadoMorvane.h"
#include "printing/certificates/CertificadoNixoPard.h"
#include "printing/certificates/CertificadoOstraviCambrovo.h"
#include "printing/certificates/CertificadoOstraviQuelm.h"
#include "printing/certificates/CertificadoOstraviTorquela.h"
#include "printing/certificates/CertificadoNixoPardNorte.h"
#include "printing/certificates/CertificadoPirandel.h"
#include "printing/certificates/CertificadoPresvoka.h"
#include "printing/certificates/CertificadoVimolse.h"
#include "printing/certificates/CertificadoZerdol.h"
#include "printing/certificates/CertificadoTesVand.h"
#include "printing/certificates/CertificadoWqzZqh.h"
#include "printing/certificates/TwoLayoutCertificate.h"
#include "printing/common/PrintExport.h"

using vornu::printing::TF_CertificadoInspecao;
using vornu::printing::TF_CertificadoInspecaoAvulsa;
namespace c = vornu::certificates;

// Each entry ties an exported symbol to the form type and the routine that prints it. The form
// type must be the one the routine takes: the avulso entry alone works on
// TF_CertificadoInspecaoAvulsa, the others on TF_CertificadoInspecao. The symbol is spelled out by
// hand, not derived from the routine, so ex_ImpressaoCertificadoSanitarioOstraviQuelm keeps its
// own style, and a renamed symbol must also change in the export list. A new certificate needs its
// header included above and an entry here; WqzBeef and ZqhAlimentos show that two entries can
// share one header.
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_tesvand, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioTesVand)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_pirandel, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioPirandel)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_wqzbeef, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioWqzBeef)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_zqh_alimentos, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioZqhAlimentos)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_morvane, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioMorvane)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_avulso_grivaplume, TF_CertificadoInspecaoAvulsa,
                   c::ImpressaoCertificadoSanitarioAvulsoGrivaPlume)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_dantex, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioDantex)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_dantex_ulno, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioDantexUlno)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_ostravi, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioOstravi)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_nixopard, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioNixoPard)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_nixopardnorte, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioNixoPardNorte)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_grivaplume, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioGrivaPlume)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_presvoka, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioPresvoka)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_ostravi_cambrovo, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioOstraviCambrovo)
VORNU_PRINT_EXPORT(ex_ImpressaoCertificadoSanitarioOstraviQuelm, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioOstraviQuelm)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_ostravi_torquela, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioOstraviTorquela)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_zerdol, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioZerdol)
VORNU_PRINT_EXPORT(ex_impressao_certificado_sanitario_vimolse, TF_CertificadoInspecao,
                   c::ImpressaoCertificadoSanitarioVimolse)
