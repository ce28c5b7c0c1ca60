#pragma once
// The import's status as the list and the editor show it: the row colours of the list, the control states
// of the editor, the reader a layout row selects, and the inconsistency list with its column widths.
#include "fileimport/ReaderSeam.h"

#include <optional>
#include <string>
#include <vector>

namespace vornu::fileimport::importacao {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A list row's colours: a selected row white on (10, 36, 106); any other row keeps its background and
// takes its status's text colour (P black, D purple, I blue, C red); other statuses keep the defaults.
struct CoresLinha {
    std::optional<Rgb> texto;
    std::optional<Rgb> fundo;
    bool operator==(const CoresLinha&) const = default;
};
CoresLinha CorLinhaImportacao(const std::string& Status, bool Selecionada);

// The editor's controls for an import status; nullopt (nothing changes) for a status other than P, D, I, C.
struct EstadoControles {
    bool caminhoEditavel = false;
    bool grava = false;              // "&Grava" and its menu entry
    bool importar = false;           // the import button
    std::string captionImportar;
    std::string hintImportar;
    bool arquivos = false;           // add and remove buttons
    bool corJanela = false;          // path field: window colour, else button face
};
std::optional<EstadoControles> ControlesPorStatus(char Status);

inline constexpr const char* kCaptionImportar = "&Importar";
inline constexpr const char* kCaptionDesfaz = "&Desfaz Importação";

// The layout row the read dispatch looks at.
struct LinhaLayout {
    std::string descricao;
    std::optional<double> usoInterno;
    std::string formato;
};
// The reader (TIPO 0 to 7) of a layout row; no row, the pipe kind and any other kind read as 0.
int TipoLayout(const std::optional<LinhaLayout>& Layout);

// One line of the inconsistency list, cut to its widths in characters.
struct LinhaInconsistencia {
    long long idArquivo = 0;   // ID_IMPORTACAO_PRODUTO_ARQUIVO
    long long linha = 0;       // LINHA
    std::string arquivo;       // ARQUIVO, 60
    std::string posicao;       // POSICAO, 10
    std::string conteudo;      // CONTEUDO, 30
    std::string erro;          // ERRO, 500
};
LinhaInconsistencia NovaInconsistencia(long long IdArquivo, long long Linha, const std::string& Arquivo,
                                       const std::string& Posicao, const std::string& Conteudo,
                                       const std::string& Erro);

} // namespace vornu::fileimport::importacao
