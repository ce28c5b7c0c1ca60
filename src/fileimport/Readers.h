#pragma once
// The eight supplier-file readers. Each takes the chosen file's path (for its name and extension) and
// bytes, runs the structure and content passes with their checks, and returns the inconsistency list and,
// when the file is clean, the item rows the store pass inserts. Database-side steps go through db.
#include "fileimport/LayoutFields.h"
#include "fileimport/ReaderSeam.h"
#include <string>
#include <vector>

namespace vornu::fileimport {

// The built-in formats.
ReadResult LeArquivoInterno(const std::string& path, std::string bytes, ReaderDatabase& db);
ReadResult LeArquivoTXT218(const std::string& path, std::string bytes, ReaderDatabase& db, HeaderDocument header);
ReadResult LeArquivoTXT251(const std::string& path, std::string bytes, ReaderDatabase& db);
ReadResult LeArquivoCSVPadrao(const std::string& path, std::string bytes, ReaderDatabase& db);

// A configured layout: its field rows and its own FORMATO (the layout kind).
struct ConfiguredLayout {
    std::vector<LayoutFieldRow> fields;
    std::string formato;
};

ReadResult LeArquivoPontoVirgula(const std::string& path, std::string bytes, const ConfiguredLayout& layout, ReaderDatabase& db);
ReadResult LeArquivoVirgula(const std::string& path, std::string bytes, const ConfiguredLayout& layout, ReaderDatabase& db);
ReadResult LeArquivoFixo(const std::string& path, std::string bytes, const ConfiguredLayout& layout, ReaderDatabase& db);
ReadResult LeArquivoJSON(const std::string& path, std::string bytes, const ConfiguredLayout& layout, ReaderDatabase& db);

// The reader a layout kind (TIPO) selects, as the editor dispatches: 0 internal ... 7 fixed.
enum class ReaderKind { Interno = 0, Csv = 1, Txt218 = 2, Txt251 = 3, Json = 4, PontoVirgula = 5, Virgula = 6, Fixo = 7 };

} // namespace vornu::fileimport
