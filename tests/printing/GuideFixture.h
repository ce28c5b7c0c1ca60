#pragma once
// What the guide tests share: the regular form over a database in memory with orders whose products are
// edible (order 11), not edible (order 13) or missing (order 12), lots to stamp, the company's queries
// opened, a recorder to print into, and item rows built from a short description per row.
#include "PrintFormFixture.h"
#include "printing/common/RecordingTarget.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vornu::test {

inline constexpr int kPedidoComestivel = 11;
inline constexpr int kPedidoNaoComestivel = 13;
inline constexpr int kPedidoSemProdutos = 12;

class GuideTest : public PrintFormTest {
public:
    // The scenario tables' checks read these from outside the fixture.
    using PrintFormTest::At;
    using PrintFormTest::form;
    using PrintFormTest::Method;
    using PrintFormTest::rd;
    using PrintFormTest::Sent;
    printing::RecordingTarget target;

    void SetUp() override;
    // The members a scenario may change, back to the form's initial values; a new recorder.
    void Reset();

    // Item rows 1..count: "ITEM n", PESO 10 x n, QUANTIDADE n, "CX", the default header columns of the
    // order `pedido`; `each` may change any column of row n (SQL expressions).
    using RowValues = std::map<std::string, std::string>;
    void Items(int count, int pedido = kPedidoComestivel,
               const std::function<void(int, RowValues&)>& each = {});
    // Q_Verifica_Imprime_Dados with one row.
    void ImprimeDados(int imprime, int somaFrete = 1);

    // "kind/number" of lot `id` (1: order 11's lot of the company's plant; 2: another plant's; 3: order 13's).
    std::string Lot(int id);
    // The text the recorder holds at (page, line, column), "" when none; the last when several.
    std::string Text(int page, int line, int column) const;
    // How many times `text` was printed at `column` of a page.
    int Count(int page, int column, const std::string& text) const;
    // Lines 1.. of one rendered page, as on paper.
    std::vector<std::string> Page(int page) const { return target.Page(page); }
};

// The text of a line of a rendered page from `column` on (1-based), trailing blanks cut.
std::string From(const std::vector<std::string>& page, int line, int column);

} // namespace vornu::test
