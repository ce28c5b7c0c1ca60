#pragma once
// The guides whose observation is the host's memo joined with the orders' certificate observation for
// the time of the call (Dantex, Dantex_Ulno, Lumacorte, Vultimera): one routine, and per layout a table
// of its geometry, its item line, its block and the few rules that are its own.
#include "printing/common/LayoutDrivers.h"

#include <functional>

namespace vornu::textprint {
class TRDprint;
}

namespace vornu::guides {

struct LayoutObservacaoCertificado {
    int linhaInicial = 15;
    int linhasPorPagina = 10;
    // What the layout writes into RDprint2 before anything else; the values stay after the call.
    std::function<void(textprint::TRDprint&)> componente;

    // How the memo is remembered at the start and joined with the first row's certificate observation:
    // Memo as found or trimmed; the join trims the memo first (all but Vultimera) and the whole.
    bool lembraMemoAparado = false;
    bool juntaMemoAparado = true;
    // How the memo is given back when the call ends, normally or by an error: the remembered text as it
    // is, or trimmed.
    bool devolveMemoAparado = false;

    enum class Emissao {
        DigitadaOuLinha,         // edit_data_emissao when set, else DATA_EMISSAO of the first row
        LinhaSeFaturamento,      // DATA_EMISSAO of the first row when the billing date exists, else today
        DigitadaOuFaturamento,   // edit_data_emissao when set, else the billing date, else today
    };
    Emissao emissao = Emissao::DigitadaOuLinha;
    // Consignee, sender and shipper from the typed edits (edit_consignatario, edit_remetente,
    // edit_embarcador) when their trimmed text is not empty; else the first row's columns. Without it the
    // consignee is the first row's and the block reads the sender and shipper from its own row.
    bool partesDigitadas = true;
    // Vultimera clears the consignee check's flags when it ends.
    bool limpaDiversos = false;

    printing::ItemLineSpec item;
    printing::FrameSpec bloco;
    printing::SeparatorSpec separador;
    printing::MemoLinePrinter observacao;
};

// Prints one guide on `target` from the host's Q_Itens as it stands; RDprint2 (when the form has one)
// gets the layout's settings first.
void ImprimeGuiaObservacaoCertificado(printing::TF_CertificadoInspecao& F, printing::PrintTarget& target,
                                      const LayoutObservacaoCertificado& layout);

// The parts of the tables the four layouts share.
namespace celulas {
// "Temp.: " + edGrau1 + " " + edGrau2.
printing::Src Temperatura();
// NUMERO_LACRE + " / S.I.F " + SIF.
printing::Src LacreSif();
// SIF_EMPRESA + " - " + the kept value `parte`.
printing::Src SifEmpresaE(const char* parte);
// The typed edit when CheckBox2 is checked, else `otherwise`.
printing::Src DigitadoSeMarcado(const char* edit, printing::Src otherwise);
// The line after the items: `count` asterisks at `column`, style 16.
printing::SeparatorSpec Asteriscos(int count, int column);
// "OBS:" at `obsColumn` on the first memo line and the first of each page, then " " and the line, fit
// to `width`, at `lineColumn`; both in `style`.
printing::MemoLinePrinter LinhasObservacao(int obsColumn, int lineColumn, int style, printing::MemoLinePrinter::Fit fit,
                                           int width);
} // namespace celulas

} // namespace vornu::guides
