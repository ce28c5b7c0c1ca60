#pragma once
// The small-form guides that print one of the shared page frames: the frame as a descriptor whose hook
// hands the page's totals to the form (where the shared frames read them) and prints the frame on the
// layout's target.
#include "printing/common/FrameCells.h"

namespace vornu::guides {

using FrameCompartilhado = void (*)(printing::TF_CertificadoInspecao&, printing::PrintTarget&);

// `escolhe` picks the frame each time one is printed.
printing::FrameSpec FrameCompartilhadoSpec(const char* name, std::function<FrameCompartilhado(const printing::PrintContext&)> escolhe);

// The Vastro and Morvane choice: ImprimeCabecalhoGuiaAlternativo when IMPRIME_DADOS_CERTIFICADO is 1
// and SOMA_FRETE_NOTA is 0 (read at every frame), else the layout's own shared frame.
printing::FrameSpec FrameOuAlternativo(const char* name, FrameCompartilhado proprio);

} // namespace vornu::guides
