#pragma once
// The readers' database side on the import tables. One object serves one read: its lookups are prepared
// once when it is made and run once per line, a code's product is remembered for the rest of the read
// (the read's transaction holds the database, so the mapping cannot change under it), and the sequences
// advance inside the read's transaction.
#include "fileimport/ReaderSeam.h"
#include "platform/db/Session.h"
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vornu::fileimport {

class ReaderDatabaseSql : public ReaderDatabase {
public:
    // codigoFornecedor: the import's supplier (CODIGO_FORNECEDOR of the import row); idImportacao: the import
    // being read, whose own earlier files count even before a reception names it.
    ReaderDatabaseSql(db::Session& session, double codigoFornecedor, double idImportacao = 0);
    ~ReaderDatabaseSql() override;

    void ExpectBoxes(const std::vector<std::string>& boxes) override;
    void ExpectProducts(const std::vector<std::string>& codes) override;
    std::optional<std::string> StoredBoxFile(const std::string& box, BoxScope scope) override;
    std::optional<long long> ProductFor(const std::string& code) override;
    bool SupplierIntegrated(const std::string& cnpj) override;
    bool SpeciesMapped(const std::string& cnpj, double speciesId) override;
    bool AgeMapped(const std::string& cnpj, double ageId) override;
    void Status(const std::string& text) override;
    void Step() override;

    // The editor's status line and progress bar; empty: nothing shown.
    std::function<void(const std::string&)> onStatus;
    std::function<void()> onStep;

    // The statement texts, for the index checks of the tests and the benchmark.
    static const char* const kBoxAnySql;
    static const std::string& BoxGroupSql();
    static const char* const kBoxAllSuppliersSql;
    static const char* const kBoxImportSupplierSql;
    static const char* const kProductSql;
    static const std::string& ProductGroupSql();
    static const char* const kSupplierSql;
    static const char* const kSpeciesSql;
    static const char* const kAgeSql;

private:
    std::optional<std::string> FirstText(db::Statement& st);
    bool Any(db::Statement& st);

    db::Session& session_;
    double fornecedor_;
    std::unique_ptr<db::Statement> boxGroup_, productGroup_, boxAny_, boxAll_, boxSupplier_, product_, supplier_, species_, age_;
    std::unordered_map<std::string, std::optional<long long>> products_;
    // The boxes of the group told last: those some item holds, and those none does.
    std::unordered_set<std::string> held_, notHeld_;
};

} // namespace vornu::fileimport
