/*
 * Holds one creator and one previewer for the whole program and forwards calls to them.
 * Registration must come before use, and a later registration replaces the earlier one.
 */
#include "receiving/ServicosImportacao.h"

#include "platform/core/Exceptions.h"

namespace vornu::receiving {

namespace {

CriadorListaImportacao& Criador()
{
    // Built on first call, so a registration made during another file's static initialisation
    // still finds it.
    static CriadorListaImportacao criador;
    return criador;
}

VisualizadorLayout& Visualizador()
{
    static VisualizadorLayout visualizador;
    return visualizador;
}

} // namespace

void RegistraListaImportacao(CriadorListaImportacao criador) { Criador() = std::move(criador); }

void RegistraVisualizadorLayout(VisualizadorLayout visualizador) { Visualizador() = std::move(visualizador); }

std::unique_ptr<ListaImportacao> CriaListaImportacao()
{
    if (!Criador()) throw GeneralError("The item import is not installed in this program");
    std::unique_ptr<ListaImportacao> lista = Criador()();
    // A registered creator may still return null; callers never receive one.
    if (!lista) throw GeneralError("The item import list could not be created");
    return lista;
}

void VisualizaRelatorioLayout(double IdLayout)
{
    if (!Visualizador()) throw GeneralError("The file layouts are not installed in this program");
    Visualizador()(IdLayout);
}

} // namespace vornu::receiving
