#pragma once
// What the reception editor asks of the item import and of the file layouts: the import list with its
// hand-over record, its editor's header, its search and its new and modify actions, and the preview of a
// layout's report. The import and layout forms live in libraries of their own, which register themselves
// here when the add-on (or a host command) starts, so this library never links them.
#include <functional>
#include <memory>
#include <string>

namespace vornu::receiving {

// The import list's hand-over record; all zero or empty when the list is created.
struct TDadosImportacao {
    double empresa = 0;
    double fornecedor = 0;
    double id_entidade = 0;
    double documento = 0;
    double serie = 0;
    double id_layout_arquivo_exp_rec = 0;
    // In: 0 for a new import, else the reception's import. Out: the import the "new" action created.
    double id_importacao_produto = 0;
    std::string origem;
    // Run inside the transaction of every save of the import row the editor shows (empty: nothing), so
    // that a new import is never stored without the reception that opened it naming it.
    std::function<void()> vinculaRecepcao;
};

// The import editor's header record, written before montaCabecalhoArquivo.
struct TDadosArquivoHeader {
    double empresa = 0;
    double fornecedor = 0;
    double documento = 0;
    double serie = 0;
    double id_layout_arquivo_exp_rec = 0;
    double id_importacao_produto = 0;   // carried, never read
};

// The import list form (never shown by the hand-over) with its editor. Destroying the object releases the
// list, which releases its editor.
class ListaImportacao {
public:
    virtual ~ListaImportacao() = default;
    virtual TDadosImportacao& DadosImportacao() = 0;
    virtual TDadosArquivoHeader& DadosArquivoHeader() = 0;
    // The editor's header texts from DadosArquivoHeader.
    virtual void montaCabecalhoArquivo() = 0;
    // The list's search by DadosImportacao's company and import.
    virtual void B_LocalizaClick() = 0;
    // The list's "new" and "modify" actions: each shows the import editor modally and returns when it
    // closes; the editor's own checks show their own messages and may end in the silent abort.
    virtual void Novo1Click() = 0;
    virtual void Altera1Click() = 0;
};

using CriadorListaImportacao = std::function<std::unique_ptr<ListaImportacao>()>;
// Previews the layout report of one layout: the layout list is made for it and released afterwards, also
// on failure.
using VisualizadorLayout = std::function<void(double IdLayout)>;

// Registration points; an empty function unregisters.
void RegistraListaImportacao(CriadorListaImportacao criador);
void RegistraVisualizadorLayout(VisualizadorLayout visualizador);

// The registered services; a GeneralError when nothing was registered.
std::unique_ptr<ListaImportacao> CriaListaImportacao();
void VisualizaRelatorioLayout(double IdLayout);

} // namespace vornu::receiving
