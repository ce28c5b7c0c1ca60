#pragma once
// One supplier file read into an import, database side: the transaction, the readers' lookups on the
// import tables (ReaderDatabaseSql), and the store step that inserts the file row and the item rows of a
// clean ReadResult. The editor keeps what it shows: the "Erro" box, STATUS "D" through its save, the
// inconsistency list and "Inconsistências".
#include "fileimport/Readers.h"
#include "fileimport/ReaderSeam.h"
#include "platform/db/Session.h"
#include <functional>
#include <string>

namespace vornu::fileimport {

// The import row's values a read uses.
struct ArquivoImportacao {
    double idImportacaoProduto = 0;      // ID_IMPORTACAO_PRODUTO
    double codigoFornecedor = 0;         // CODIGO_FORNECEDOR: product lookup, the configured readers' box check
    double idLayoutArquivoExpRec = 0;    // ID_LAYOUT_ARQUIVO_EXP_REC: the file row of readers 0 to 3 and JSON
};

// One file to read.
struct LeituraArquivo {
    std::string path;                    // full path: name and extension
    std::string bytes;                   // the file's content
    ReaderKind kind = ReaderKind::Interno;
    double layout = 0;                   // the layout the configured readers (4 to 7) are called with
    HeaderDocument header;               // the reception's document (218 positions)
    // Status line and progress of the passes; empty: nothing shown.
    std::function<void(const std::string&)> onStatus;
    std::function<void()> onStep;
};

// The configured layout of a layout id: its field rows in ORDEM order and its FORMATO.
ConfiguredLayout LayoutConfigurado(db::Session& session, double layout);

// The read with its transaction: starts a transaction on the session, runs the reader of the kind with the
// lookups on the import tables, stores the file and its items when the file is clean (GravaArquivoLido)
// and commits. On any failure it rolls back and returns the result with the "Erro" box's text (Failed) or
// the reader's silent cancel; nothing of the file stays.
ReadResult LeArquivoImportacao(db::Session& session, const ArquivoImportacao& importacao, const LeituraArquivo& leitura);

// The store step alone, inside the caller's transaction: the file row (its id from
// VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO, ARQUIVO the lines joined with CR LF) with `layoutDoArquivo`, then
// one item row per item in order (ids from VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ITEM). Returns the file id.
// Raises ImportStoreError with "Falha ao gravar o arquivo." or "Falha ao gravar os itens do arquivo." and
// the database's text.
long long GravaArquivoLido(db::Session& session, const ArquivoImportacao& importacao, double layoutDoArquivo,
                           const ReadResult& result);

class ImportStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vornu::fileimport
