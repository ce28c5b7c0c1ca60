#pragma once
// What a reader hands to the import editor and what it asks of the database. A reader is a pure
// function of the file's bytes (and, for configured layouts, the layout's field rows) plus the answers of
// ReaderDatabase; the editor's side (transaction, file and item inserts, STATUS "D", the boxes, the
// inconsistency list) acts on the ReadResult.
#include "platform/core/DateTime.h"
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vornu::fileimport {

// One row of the editor's inconsistency list (the file id is always 0 while reading).
struct Inconsistency {
    long long line = 0;
    std::string fileName;
    std::string position;
    std::string content;
    std::string message;
    bool operator==(const Inconsistency&) const = default;
};

// A stored value: text, number or date. A column absent from an item stays empty in the table.
using ItemValue = std::variant<std::string, double, DateTime>;

// The item columns a reader may fill, in the order of the item insert's parameters after the item, the
// file and the product.
inline constexpr std::array<std::string_view, 28> kItemColumns = {
    "CODIGO_PRODUTO_ARQUIVO", "SEQUENCIA_PESAGEM", "NUMERO_CAIXA", "DATA_PRODUCAO", "DATA_VALIDADE",
    "QUANTIDADE", "PESO_BRUTO", "PESO_LIQUIDO", "TARA_INTERNA", "TARA_EXTERNA", "TARA_TOTAL", "SERIE",
    "NUMERO_DOCUMENTO", "BANDA", "SEQUENCIA_ABATE", "DATA_ABATE", "ID_ESPECIE", "SEXO", "ID_IDADE", "DIA",
    "ID_REGISTRO_ABATE", "CNPJ_FORNECEDOR", "ID_PALLET", "TARA_PALLET", "TARA_RACK", "TARA_CANTONEIRA",
    "TARA_STRECH", "CODIGO_SIF"};

// An item column, held as its place in kItemColumns: a file of 100,000 boxes names its columns millions of
// times, and each name is one shared copy instead of a string per value.
class ItemColumn {
public:
    // A column the code names: a name no item has does not compile.
    consteval ItemColumn(const char* name) : index_(IndexOf(name)) {}
    // A column named at run time (a configured layout's); nullopt when no item has it.
    static std::optional<ItemColumn> Named(std::string_view name)
    {
        for (std::size_t i = 0; i < kItemColumns.size(); ++i)
            if (kItemColumns[i] == name)
                return ItemColumn(static_cast<unsigned char>(i));
        return std::nullopt;
    }
    std::size_t Index() const { return index_; }
    std::string_view Name() const { return kItemColumns[index_]; }
    bool operator==(const ItemColumn&) const = default;

private:
    explicit constexpr ItemColumn(unsigned char index) : index_(index) {}
    static consteval unsigned char IndexOf(std::string_view name)
    {
        for (std::size_t i = 0; i < kItemColumns.size(); ++i)
            if (kItemColumns[i] == name)
                return static_cast<unsigned char>(i);
        throw "not an item column";
    }
    unsigned char index_;
};

struct ItemRecord {
    std::vector<std::pair<ItemColumn, ItemValue>> columns;   // in insert order
    long long product = 0;                                   // SEQUENCIAL_PRODUTO
    void Add(ItemColumn column, ItemValue value) { columns.emplace_back(column, std::move(value)); }
    const ItemValue* Find(std::string_view column) const;
};

// How the reading ended. Failed carries the text of the "Erro" box; SilentCancel has no box (the
// reader already showed its own message box, kept in ReadResult::messageBoxes).
enum class ReadOutcome { Parsed, SilentCancel, Failed };

// The inconsistency rows a read keeps. A wrong supplier's file fails every line, several times; its first
// thousand rows show each kind of fault there is, and a list or report of a million rows can neither be
// read nor printed (300,000 lines of unknown products made a 76 MB report).
inline constexpr std::size_t kListedInconsistencies = 1000;

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Parsed;
    std::string error;                        // the "Erro" box's text when Failed
    std::vector<std::string> messageBoxes;    // error message boxes shown before the cancel
    std::vector<Inconsistency> rows;          // the inconsistency list, its first kListedInconsistencies rows
    long long unlistedRows = 0;               // the rows found past those, only counted
    long long firstUnlistedLine = 0;          // the line of the first of them
    bool inconsistencyStop = false;           // failed at F6: the editor enables "Inconsistências"
    std::vector<ItemRecord> items;            // what the store pass inserts, when Parsed
    std::string arquivo;                      // ARQUIVO: the lines in UTF-8, each followed by CR LF, when Parsed
    std::string fileName;                     // without its folder
    long long lineCount = 0;                  // the count pass (progress range)
    bool Ok() const { return outcome == ReadOutcome::Parsed; }
};

// The lines whose boxes and product codes the content pass tells the database at once
// (ReaderDatabase::ExpectBoxes and ExpectProducts).
inline constexpr std::size_t kBoxGroup = 128;

// Where the stored-box check looks: every supplier (built-in formats) or the import's own supplier
// (configured layouts).
enum class BoxScope { AllSuppliers, ImportSupplier };

// The database-side steps of a read. The editor implements them on the import tables with statements
// prepared once per read; tests use a fake.
class ReaderDatabase {
public:
    virtual ~ReaderDatabase() = default;
    // The file name of an earlier, not cancelled import that holds the (trimmed) box number.
    virtual std::optional<std::string> StoredBoxFile(const std::string& box, BoxScope scope) = 0;
    // The boxes of the next group of lines, told before those lines are checked one by one: the database
    // may ask for them all at once, and StoredBoxFile then answers most of them without asking again (on the
    // shared server one question per line cost more than the rest of the read). Only a hint: every box is
    // still asked for through StoredBoxFile, told or not, and the answers are the same.
    virtual void ExpectBoxes(const std::vector<std::string>& /*boxes*/) {}
    // The same for the (trimmed) product codes of the next group of lines, for ProductFor.
    virtual void ExpectProducts(const std::vector<std::string>& /*codes*/) {}
    // SEQUENCIAL_PRODUTO of the import supplier's product for the file's (trimmed) product code.
    virtual std::optional<long long> ProductFor(const std::string& code) = 0;
    // The supplier-integration lookups of the ERP's own format (untrimmed key texts).
    virtual bool SupplierIntegrated(const std::string& cnpj) = 0;
    virtual bool SpeciesMapped(const std::string& cnpj, double speciesId) = 0;
    virtual bool AgeMapped(const std::string& cnpj, double ageId) = 0;
    // Progress and status of the passes; the editor shows them, tests may ignore them.
    virtual void Status(const std::string& /*text*/) {}
    virtual void Step() {}
};

// The reception's document for the 218-position format (the editor's DadosArquivoHeader).
struct HeaderDocument {
    long long documento = 0;
    long long serie = 0;
};

} // namespace vornu::fileimport
