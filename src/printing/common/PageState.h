#pragma once
// The page state of one print call: the item area's geometry, the line of the next text and the running
// totals of the page. A page break (LayoutRun::PageBreak) resets the line and the totals.
namespace vornu::printing {

struct PageState {
    int LinhaInicial = 1;        // first line of the item area
    int LinhasPorPagina = 1;     // lines of the item area
    int DeslocamentoColuna = 0;  // shift of the columns marked "shifted"
    int ColunaBase = 0;          // origin of the columns marked "base"
    int LinhaAtual = 1;          // line of the next item or observation line
    int UltimaLinhaItem = 0;     // line of the last item printed (0: none yet)
    int Pagina = 1;              // page number, from 1
    int ItensImpressos = 0;      // items printed in the whole call, all pages
    double TotalQuantidade = 0;  // the current page's quantity total
    double TotalPeso = 0;        // the current page's weight total

    // Sets the geometry and starts at its first line with zero totals.
    void Start(int linhaInicial, int linhasPorPagina, int deslocamentoColuna = 0, int colunaBase = 0) {
        LinhaInicial = linhaInicial;
        LinhasPorPagina = linhasPorPagina;
        DeslocamentoColuna = deslocamentoColuna;
        ColunaBase = colunaBase;
        LinhaAtual = linhaInicial;
        UltimaLinhaItem = 0;
        TotalQuantidade = 0;
        TotalPeso = 0;
    }
    // Lines of the item area used on this page.
    int Usadas() const { return LinhaAtual - LinhaInicial; }
    // The first line after the item area.
    int FimArea() const { return LinhaInicial + LinhasPorPagina; }
};

} // namespace vornu::printing
