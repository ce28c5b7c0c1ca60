#pragma once
// Supplier box files as the suppliers send them: the ERP's own 447-position export, the 218- and
// 251-position formats, the built-in CSV, and the demo's configured layouts (delimited, fixed-width, JSON).
// The demo folder's import files and the import benchmark are written with these.
#include <string>
#include <vector>

namespace vornu::server {

struct SampleBox {
    std::string caixa;              // box number
    std::string codigo;             // the supplier's product code (digits; each format pads it to its width)
    long long liquidoGramas = 12500;
    long long brutoGramas = 13100;
    int quantidade = 1;
    std::string producao = "01122026";   // DDMMYYYY
    std::string validade = "01032027";
    long long documento = 1;
    int serie = 1;
    std::string cnpj{};             // the 447 lines' slaughter block (14 digits); empty: lines of 446
};

// One line of each fixed-position format.
std::string SampleLine447(const SampleBox& box, long long sequencia);
std::string SampleLine218(const SampleBox& box);
std::string SampleLine251(const SampleBox& box);
std::string SampleLineCsv(const SampleBox& box);

// The demo's configured layouts: the field names and masks in ORDEM order, and a line (or object) of a box.
struct SampleField {
    const char* campo;
    const char* formato;
};
const std::vector<SampleField>& SampleDelimitedFields();   // kinds P, E, T
const std::vector<SampleField>& SampleFixedFields();       // kind F
const std::vector<SampleField>& SampleJsonFields();        // kind J
std::string SampleLineDelimited(const SampleBox& box, char delimiter);
std::string SampleLineFixed(const SampleBox& box);
std::string SampleJson(const std::vector<SampleBox>& boxes);

// Lines joined, each followed by CR LF.
std::string SampleFile(const std::vector<std::string>& lines);

} // namespace vornu::server
