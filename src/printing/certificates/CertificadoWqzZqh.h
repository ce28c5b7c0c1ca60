#pragma once
// The WqzBeef and ZqhAlimentos certificates: one layout with two column sets. The tagged edible check of
// the orders (its value unused), the frame's first row on the current line and the rest one line lower,
// the three observation parts joined by blanks (trailing-padded family).
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintTarget.h"

namespace vornu::certificates {

enum class PequenoCertificado { WqzBeef, ZqhAlimentos };

printing::TrailingPaddedLayout WqzZqhLayout(PequenoCertificado which);
void ImprimeCertificadoWqzZqh(PequenoCertificado which, printing::TF_CertificadoInspecao& Form,
                              printing::PrintTarget& Target);
void ImpressaoCertificadoSanitarioWqzBeef(printing::TF_CertificadoInspecao*& Form);
void ImpressaoCertificadoSanitarioZqhAlimentos(printing::TF_CertificadoInspecao*& Form);

} // namespace vornu::certificates
