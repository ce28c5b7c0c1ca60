#pragma once
// What the four two-layout guides share: one descriptor of the reserved-foot family, filled from a
// layout's table (geometries, columns, plate column, tags) plus its own departures, and the routine that
// runs the edible check, takes the first row's values, stamps the lots and prints.
#include "printing/common/LayoutDrivers.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vornu::textprint {
class TRDprint;
}

namespace vornu::guides {

struct GeometriaGuia {
    int linhaInicial = 17;
    int linhasPorPagina = 17;
    std::array<int, 8> linhas{};   // the data block's eight lines, top to bottom
};

// Columns before the column shift.
struct ColunasGuia {
    int descricao = 8, peso = 80, quantidade = 103, natureza = 122;
    int notas = 30, serie = 60, temperatura = 122, pontoMarca = 37, partes = 107, origem = 49;
    int placas = 36, placasComestivel = 37, horaLacre = 49, vias = 104;
    int cidade = 64, dia = 101, mes = 115, ano = 150;
};

struct LayoutDuasGeometrias {
    GeometriaGuia naoComestivel;
    GeometriaGuia comestivel;
    int larguraFatia = 120;
    int deslocamentoColuna = 0;
    ColunasGuia colunas;
    std::string colunaPlacas = "PLACAS";
    std::string tag;                        // program tag of the check and the stamp
    bool tagAposUpdate = false;
    bool dataEmissaoDaLinha = false;        // no typed issue date: DATA_EMISSAO of the first row
    // Settings the layout gives the component before the check.
    std::function<void(textprint::TRDprint&)> componente;
    // The layout's own departures from the table, per geometry.
    std::function<void(printing::ReservedFootLayout&, bool comestivel)> ajuste;
};

// The reserved-foot descriptor of one geometry of a layout.
printing::ReservedFootLayout DescritorDuasGeometrias(const LayoutDuasGeometrias& layout, bool comestivel,
                                                     printing::TextCleaner limpa);

// Cells of the data block a layout moves for some blocks: the plates, the year, and the four cells of
// the last line (town, day, month name, year).
printing::Cell& CelulaPlacas(printing::ReservedFootLayout& l);
printing::Cell& CelulaAno(printing::ReservedFootLayout& l);
std::vector<printing::Cell*> CelulasUltimaLinha(printing::ReservedFootLayout& l);

// The Ostravi guide's table (the engine's worked example of the family).
const LayoutDuasGeometrias& LayoutOstravi();

// The whole routine of a two-layout guide.
void ImprimeGuiaDuasGeometrias(printing::TF_CertificadoInspecao& F, printing::PrintTarget& target,
                               const LayoutDuasGeometrias& layout);

// The condition "IMPRIME_DADOS_CERTIFICADO of Q_Verifica_Imprime_Dados is 1", read at every test.
bool ImprimeDadosCertificado(const printing::PrintContext& ctx);

} // namespace vornu::guides
