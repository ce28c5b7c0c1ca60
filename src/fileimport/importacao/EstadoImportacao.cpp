/*
 * Turns an import's status and a layout row into the values the list and the editor work with:
 * colours, control states and a reader number. The functions depend on their arguments alone and
 * touch neither database nor widgets, so the forms have to apply the results themselves.
 */
#include "fileimport/importacao/EstadoImportacao.h"

#include "platform/core/Utf8.h"

namespace vornu::fileimport::importacao {

CoresLinha CorLinhaImportacao(const std::string& Status, bool Selecionada)
{
    // Selection is tested first, so a selected row looks the same whatever its status.
    if (Selecionada) return {Rgb{255, 255, 255}, Rgb{10, 36, 106}};
    if (Status == "P") return {Rgb{0, 0, 0}, std::nullopt};
    if (Status == "D") return {Rgb{128, 0, 128}, std::nullopt};
    if (Status == "I") return {Rgb{0, 0, 255}, std::nullopt};
    if (Status == "C") return {Rgb{255, 0, 0}, std::nullopt};
    return {};
}

std::optional<EstadoControles> ControlesPorStatus(char Status)
{
    const std::string importar = kCaptionImportar;
    const std::string hintImportar = "Importar produtos para a Ordem de Recebimento";
    switch (Status) {
    case 'P':
    case 'D': return EstadoControles{true, true, true, importar, hintImportar, true, true};
    case 'I':
        // The import button stays enabled here because it now undoes the import; saving and the
        // file buttons are off. The values follow the field order of EstadoControles.
        return EstadoControles{false, false, true, kCaptionDesfaz,
                               "Desfazer Importação produtos da Ordem de Recebimento", false, false};
    case 'C': return EstadoControles{false, false, false, importar, hintImportar, false, false};
    default: return std::nullopt;
    }
}

int TipoLayout(const std::optional<LinhaLayout>& Layout)
{
    if (!Layout) return 0;
    const bool interno = Layout->usoInterno && *Layout->usoInterno == 1;
    // The names count only for internal layouts and come before the format. "CSV" with format "T"
    // gives 1 when usoInterno is 1, but 6 when it is 0 or missing.
    if (interno && Layout->descricao == "Velcurio ERP") return 0;
    if (interno && Layout->descricao == "CSV") return 1;
    if (interno && Layout->descricao == "TXT - 218 Posições") return 2;
    if (interno && Layout->descricao == "TXT - 251 Posições") return 3;
    const std::string& f = Layout->formato;
    if (f == "J") return 4;
    if (f == "P" || f == "E") return 5;
    if (f == "T") return 6;
    if (f == "F") return 7;
    return 0;
}

LinhaInconsistencia NovaInconsistencia(long long IdArquivo, long long Linha, const std::string& Arquivo,
                                       const std::string& Posicao, const std::string& Conteudo,
                                       const std::string& Erro)
{
    // The cut counts characters, not bytes, so an accented letter of two UTF-8 bytes is not split
    // at the limit.
    return {IdArquivo, Linha, utf8::Left(Arquivo, 60), utf8::Left(Posicao, 10), utf8::Left(Conteudo, 30),
            utf8::Left(Erro, 500)};
}

} // namespace vornu::fileimport::importacao
