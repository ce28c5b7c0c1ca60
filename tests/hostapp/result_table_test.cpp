// The sql command's table: widths in characters, value texts.
#include "hostapp/ResultTable.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

using vornu::DateTime;
using vornu::Variant;
using vornu::db::Value;
using vornu::hostapp::ResultTable;

TEST(ResultTable, PadsByCharactersAndKeepsOneLinePerRow)
{
    // The expected texts below assume default settings, so they are reset in case an earlier test
    // in the process changed them.
    vornu::FormatSettings::ResetToDefaults();
    ResultTable table({"CODIGO", "RAZÃO"});
    table.AddRow({Value(Variant(1)), Value(Variant("Frigorífico São João"))});
    table.AddRow({Value(Variant(22)), Value(Variant("linha1\nlinha2"))});
    EXPECT_EQ(table.RowCount(), 2u);
    // Each column is as wide as its longest header or cell. "Frigorífico São João" has 20
    // characters but 23 UTF-8 bytes, so the rule under it has 21 dashes; counting bytes would give
    // 24. The last column gets no trailing padding.
    EXPECT_EQ(table.Text(),
              "CODIGO | RAZÃO\n"
              "-------+---------------------\n"
              "1      | Frigorífico São João\n"
              "22     | linha1 linha2\n");
}

TEST(ResultTable, CellTexts)
{
    vornu::FormatSettings::ResetToDefaults();
    struct Case {
        Value value;
        std::string text;
    };
    // A date at midnight drops its time, and a blob shows only its size.
    const Case cases[] = {
        {Value(), ""},
        {Value(Variant(2.5)), "2,5"},
        {Value(Variant(DateTime::Encode(2026, 12, 17))), "17/12/2026"},
        {Value(Variant(DateTime::Encode(2026, 12, 17, 9, 5, 7))), "17/12/2026 09:05:07"},
        {Value::Blob("abc"), "<3 bytes>"},
        {Value(Variant("texto")), "texto"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResultTable::Cell(c.value), c.text);
}
