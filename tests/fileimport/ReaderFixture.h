#pragma once
// A fake of the readers' database side and a builder of supplier files.
#include "fileimport/Readers.h"
#include "platform/core/FormatSettings.h"
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vornu::fileimport {
// Rows print as their texts in failures.
inline void PrintTo(const Inconsistency& r, std::ostream* os)
{
    *os << "{" << r.line << ", " << ::testing::PrintToString(r.fileName) << ", " << ::testing::PrintToString(r.position)
        << ", " << ::testing::PrintToString(r.content) << ", " << ::testing::PrintToString(r.message) << "}";
}
} // namespace vornu::fileimport

namespace vornu::fileimport::testing {

class FakeDatabase : public ReaderDatabase {
public:
    std::map<std::string, std::string> storedBoxes;          // box -> file name (every supplier)
    std::map<std::string, std::string> supplierBoxes;        // box -> file name (the import's supplier)
    std::map<std::string, long long> products;
    std::set<std::string> integratedCnpjs;                   // untrimmed CNPJ texts
    std::set<std::pair<std::string, double>> species, ages;  // (CNPJ, id)
    int productLookups = 0, supplierLookups = 0, speciesLookups = 0, ageLookups = 0, steps = 0;
    std::vector<std::string> statuses;
    std::vector<std::pair<std::string, BoxScope>> boxLookups;

    std::optional<std::string> StoredBoxFile(const std::string& box, BoxScope scope) override;
    std::optional<long long> ProductFor(const std::string& code) override;
    bool SupplierIntegrated(const std::string& cnpj) override;
    bool SpeciesMapped(const std::string& cnpj, double id) override;
    bool AgeMapped(const std::string& cnpj, double id) override;
    void Status(const std::string& text) override { statuses.push_back(text); }
    void Step() override { ++steps; }
};

// A line of blanks with fields put at 1-based positions.
class LineBuilder {
public:
    explicit LineBuilder(std::size_t length, char fill = ' ') : line_(length, fill) {}
    explicit LineBuilder(std::string line) : line_(std::move(line)) {}
    LineBuilder& Put(std::size_t position, const std::string& text);
    std::string Str() const { return line_; }
private:
    std::string line_;
};

std::string Join(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n");
std::string JoinFields(const std::vector<std::string>& values, char delimiter);

// A clean line of each built-in format.
std::string Line447(const std::string& box = "000000000012345", std::size_t length = 447);
std::string Line218(const std::string& box = "0000012345");
std::string Line251(const std::string& box = "0000000000000000000012345");
std::string LineCsv(const std::string& box = "12345");

// Format settings, clock and code page set explicitly for every test.
class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    FakeDatabase db;
};

const ItemValue* Column(const ItemRecord& item, const std::string& name);
double Number(const ItemRecord& item, const std::string& name);
std::string Text(const ItemRecord& item, const std::string& name);
std::string DateText(const ItemRecord& item, const std::string& name);

} // namespace vornu::fileimport::testing
