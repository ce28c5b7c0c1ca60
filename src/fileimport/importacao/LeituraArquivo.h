#pragma once
// The import editor's side of a file read: the transaction, the reader of the layout's kind, the file row
// and the item rows of a clean file, and the failure path (rollback, the "Erro" box, STATUS "D", a press of
// "Inconsistências"). The editor's controls come in through EditorLeitura, so the read runs the same from
// the window, a command line or a test.
#include "fileimport/ReaderSeam.h"
#include "fileimport/importacao/EstadoImportacao.h"

#include <functional>
#include <memory>
#include <string>

namespace vornu::fileimport::importacao {

// What a read does to the import editor.
class EditorLeitura {
public:
    virtual ~EditorLeitura() = default;
    virtual void Status(const std::string& Texto) = 0;                  // the status line, repainted
    virtual void Progresso(long long Posicao, long long Maximo) = 0;
    virtual void MostraPainel() = 0;                                    // progress panel, busy cursor
    virtual void CaixaMensagem(const std::string& Texto) = 0;           // an error message box (OK)
    virtual void CaixaErro(const std::string& Texto) = 0;               // the box captioned "Erro"
    virtual void AdicionaInconsistencia(const LinhaInconsistencia& Linha) = 0;
    virtual void SelecionaCaminho() = 0;                                // the whole path text selected
    virtual void HabilitaInconsistencias() = 0;
    virtual void ClicaInconsistencias() = 0;                            // opens the report when enabled
    // The import row put in edit state, STATUS "D", saved through Grava. Its error reaches the caller.
    virtual void GravaDivergente() = 0;
    virtual void CursorNormal() = 0;
};

// One read as the editor asks for it.
struct PedidoLeitura {
    std::string caminho;                  // the path typed or chosen
    long long idLayout = 0;               // the layout of this read (the configured readers' fields)
    int tipo = 0;                         // TIPO of that layout (TipoLayout)
    double idImportacao = 0;              // the import row
    double codigoFornecedor = 0;          // its supplier
    double idLayoutImportacao = 0;        // its ID_LAYOUT_ARQUIVO_EXP_REC, stored with the file
    HeaderDocument documento;             // the reception's document (DadosArquivoHeader)
    // The passes' status texts and steps, for the editor's panel (LeArquivo sets them).
    std::function<void(const std::string&)> onStatus;
    std::function<void()> onStep;
};

// The read itself with its transaction, its lookups and the store of a clean file (the import tables'
// side); registered by the program that links it. Without one a read fails with its error.
using LeituraImportacao = std::function<ReadResult(const PedidoLeitura& Pedido)>;
void RegistraLeituraImportacao(LeituraImportacao Leitura);
// The read registered now (empty when none), for a caller that wraps it.
LeituraImportacao LeituraRegistrada();

// Reads the file through the registered read and shows its outcome in the editor: the message boxes, the
// inconsistency list, "Inconsistências" after the inconsistency stop, the final status; on failure the
// "Erro" box (none after a silent cancel), STATUS "D" and a press of "Inconsistências". Only an error of
// GravaDivergente reaches the caller. True when the file and its items were stored.
bool LeArquivo(const PedidoLeitura& Pedido, EditorLeitura& Editor);

} // namespace vornu::fileimport::importacao
