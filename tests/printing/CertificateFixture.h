#pragma once
// What the certificate tests share: the regular form over a database in memory (PrintFormFixture.h),
// the orders, products and lots the edible check and the stamps read, item rows with every column the
// certificates print, and a recorder with lookups by page, line and column.
#include "PrintFormFixture.h"
#include "printing/common/RecordingTarget.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vornu::test {

// `n` times the character.
inline std::string Rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// One item row as a literal SELECT with every column the certificates read; `values` (SQL expressions)
// replace the defaults. Rows join with " UNION ALL ".
std::string CertRow(int n, const std::map<std::string, std::string>& values = {});
// `count` rows numbered from 1, each with the same replacements.
std::string CertRows(int count, const std::map<std::string, std::string>& values = {});

class CertificateTest : public PrintFormTest {
protected:
    printing::RecordingTarget target;

    // Company 1 is plant 1234. Product 1 is edible, 2 has COMESTIVEL 0, 3 has COMESTIVEL 2. Order 10
    // ships product `produto` (0: nothing) and is under key 0; its lots 1 (plant 1234) and 2 (plant
    // 9999) start as "X/1".
    void Shipment(int produto);
    // Removes what Shipment wrote, for a table of cases in one test.
    void ClearShipment();
    // "kind/number" of lots 1 and 2.
    std::vector<std::string> Lots();
    bool SentContains(const std::string& piece) const;

    bool Has(int page, int line, int column, const std::string& text) const;
    // Every text printed on (page, line), in call order.
    std::vector<std::string> TextsAt(int page, int line) const;
    int CountOf(const std::string& text) const;
    // A list of (page, line, column, text) that must all have been printed; the first missing one.
    struct Expect {
        int page, line, column;
        std::string text;
    };
    ::testing::AssertionResult HasAll(const std::vector<Expect>& expected) const;
    // The lines of the calls (page, line) that printed anything, to show on failure.
    std::string Dump() const { return target.RenderCalls(); }
};

} // namespace vornu::test
