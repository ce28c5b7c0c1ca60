#pragma once
// The host's table of print exports: for each export the issuing form it takes, the text-print
// component it prints on, and how the host sizes that component before opening the report (lines,
// columns, line-spacing and pitch codes). The sizes are the pre-printed forms' own, wide enough for the
// layout's rightmost text.
#include <string>
#include <vector>

namespace vornu::hostapp {

struct PrintExportEntry {
    std::string name;        // the export, as the add-on names it
    bool avulsa;             // takes the stand-alone form TF_CertificadoInspecaoAvulsa
    int component;           // 1: RDprint1, 2: RDprint2
    int lines;               // TamanhoQteLinhas
    int columns;             // TamanhoQteColunas
    int lpp;                 // TamanhoQteLPP
    int pitch;               // FonteTamanhoPadrao
};

const std::vector<PrintExportEntry>& PrintExportTable();
// The entry of an export, or nullptr when the host does not know it.
const PrintExportEntry* FindPrintExport(const std::string& name);

} // namespace vornu::hostapp
