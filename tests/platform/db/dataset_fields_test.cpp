// Field values: conversions, display texts, old values and the large-object modified flag.
#include "dataset_fixture.h"
#include "platform/core/Exceptions.h"
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vornu::db::test {
namespace {

// The parameterised cases fill a three-row table through the host session, open it in a TQuery and
// check what its TField objects give for the current record. A field reference is taken once and
// follows the cursor, so after Next or Last the same reference reads another row. Writes go
// through Edit or Append, a setter, and then Post or Cancel. With cached updates a posted change
// waits for ApplyUpdates and CommitUpdates before it counts as the new old value. The mask table
// calls the formatter directly and needs no database.
class FieldTest : public DataSetTest {};

TEST_P(FieldTest, ReadsInEveryForm)
{
    CreatePeople();
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    TField& id = q.FieldByName("ID");
    TField& nome = q.FieldByName("NOME");
    TField& nasc = q.FieldByName("NASC");
    TField& peso = q.FieldByName("PESO");

    EXPECT_EQ(id.AsString(), "1");
    EXPECT_EQ(id.AsInteger(), 1);
    EXPECT_EQ(nasc.AsString(), "01/02/1990") << "a date without time shows the short date only";
    // The fixture resets FormatSettings before the test. Under those defaults the decimal
    // separator is a comma, so the stored 61.5 reads as 61,5.
    EXPECT_EQ(peso.AsString(), "61,5");
    EXPECT_DOUBLE_EQ(peso.AsFloat(), 61.5);
    // 61.5 gives 62 both by rounding half up and by rounding half to even, so this value does not
    // tell the two rules apart.
    EXPECT_EQ(peso.AsInteger(), 62) << "a float read as integer is rounded";

    q.Next();
    // Row 2 has no NASC. The null reads as an empty text and as a default DateTime instead of
    // throwing.
    EXPECT_TRUE(nasc.IsNull());
    EXPECT_EQ(nasc.AsString(), "");
    EXPECT_EQ(nasc.AsDateTime(), DateTime());
    EXPECT_EQ(peso.AsString(), "80");

    q.Next();
    EXPECT_EQ(nasc.AsString(), "15/07/1985 13:45:00") << "a time that is not midnight is shown";
    EXPECT_TRUE(peso.IsNull());
    EXPECT_EQ(peso.AsFloat(), 0.0);
    EXPECT_EQ(peso.AsInteger(), 0);
    EXPECT_EQ(nome.AsString(), "Célia");
    // A text that is no number throws, unlike the null PESO above, which reads as 0.
    EXPECT_THROW(nome.AsFloat(), ConversionError);
}

TEST_P(FieldTest, DisplayTextUsesTheFormatsOfTheField)
{
    CreatePeople();
    TQuery q;
    q.SQL.SetText("SELECT ID, NOME, NASC, PESO, '1234567890' DOC FROM VORNU.PESSOA ORDER BY ID");
    q.Open();
    TField& peso = q.FieldByName("PESO");
    TField& nasc = q.FieldByName("NASC");
    TField& doc = q.FieldByName("DOC");
    TField& id = q.FieldByName("ID");

    struct Case { TField* field; const char* format; const char* shown; };
    // The cursor stays on row 1, so the formats alone change the result. The point in a format
    // stands for the decimal separator and comes out as a comma: 61.5 under ",0.000" gives 61,500.
    // An empty format falls back to the plain text, 61,5. A date format that asks for hours shows
    // midnight as 00:00, although AsString leaves it out.
    for (const Case& c : {Case{&peso, ",0.000", "61,500"}, Case{&peso, "###,###,##0", "62"}, Case{&peso, "", "61,5"},
                          Case{&id, "0000", "0001"}, Case{&nasc, "dd/mm/yyyy hh:nn", "01/02/1990 00:00"},
                          Case{&nasc, "yyyy", "1990"}}) {
        c.field->SetDisplayFormat(c.format);
        EXPECT_EQ(c.field->DisplayText(), c.shown) << c.field->FieldName() << " " << c.format;
    }
    // The second part of a mask tells whether the stored text holds the literals: 0 for no, 1 for
    // yes. The value here is ten bare digits, so it disagrees with the 1 in the next mask and
    // still has to be shown in full.
    doc.SetEditMask("999.999-9999;0;_");
    EXPECT_EQ(doc.DisplayText(), "123.456-7890");
    doc.SetEditMask("999.999-9999;1;_");
    EXPECT_EQ(doc.DisplayText(), "123.456-7890") << "literals are put in when the text does not hold them";
    EXPECT_EQ(doc.AsString(), "1234567890") << "the mask changes only what is shown";

    // The last row is the one whose PESO is null.
    q.Last();
    peso.SetDisplayFormat(",0.000");
    EXPECT_EQ(peso.DisplayText(), "") << "null shows nothing";

    // A reopen rebuilds the display properties from the field definitions (none here).
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName("PESO").DisplayFormat(), "");
}

TEST(FieldMaskTest, MaskTable)
{
    struct Case { const char* mask; const char* value; const char* shown; };
    // Characters fill the mask from the left, and open positions show the blank character named in
    // the third part: "12" under 999.999 gives "12_.___", or spaces when that character is a
    // space. The > turns letters to upper case, and a backslash makes the next character a
    // literal. In the last row the value already holds its slashes, and they are not doubled.
    const Case cases[] = {
        {"99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_",
         "35240612345678000190550010000012341123456789",
         "35-2406-12.345.678/0001-90-55-001-000001234-112345678-9"},
        {"999.999;0;_", "12", "12_.___"},
        {"999.999;0; ", "12", "12 .   "},
        {">LLL-0000;0;_", "abc1234", "ABC-1234"},
        {"00\\-00;0;_", "1234", "12-34"},
        {"99/99/9999;1;_", "01/02/2024", "01/02/2024"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMaskText(c.mask, c.value), c.shown) << c.mask;
}

TEST_P(FieldTest, WritingNeedsEditOrInsertAndConvertsToTheFieldsKind)
{
    CreatePeople();
    TQuery q("Q");
    TUpdateSQL upd;
    OpenPeople(q, upd);
    try {
        q.FieldByName("NOME").SetAsString("X");
        // FAIL returns from the test, so a write that is wrongly accepted cannot pass unnoticed.
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "Q: Dataset not in edit or insert mode");
    }
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana");

    q.Edit();
    q.FieldByName("PESO").SetAsString("1234,5");
    EXPECT_DOUBLE_EQ(q.FieldByName("PESO").AsFloat(), 1234.5);
    EXPECT_EQ(q.FieldByName("PESO").Value().Type(), VarType::Double);
    q.FieldByName("NASC").SetAsString("29/02/2024");
    EXPECT_EQ(q.FieldByName("NASC").AsDateTime(), DateTime::EncodeDate(2024, 2, 29));
    // The text "7" becomes a Double because the field's own kind decides what is stored, not the
    // kind of the value handed in.
    q.FieldByName("ID").SetValue(Variant("7"));
    EXPECT_EQ(q.FieldByName("ID").Value().Type(), VarType::Double);
    q.FieldByName("NOME").SetAsString("");
    EXPECT_TRUE(q.FieldByName("NOME").IsNull()) << "an empty text is a null";
    q.FieldByName("NASC").SetAsString("");
    EXPECT_TRUE(q.FieldByName("NASC").IsNull()) << "also in a date field";
    EXPECT_THROW(q.FieldByName("PESO").SetAsString("abc"), ConversionError);
    EXPECT_DOUBLE_EQ(q.FieldByName("PESO").AsFloat(), 1234.5) << "a refused value changes nothing";
    q.FieldByName("PESO").Clear();
    EXPECT_TRUE(q.FieldByName("PESO").IsNull());
    q.FieldByName("PESO").SetAsString("7");
    q.FieldByName("PESO").SetAsString("");
    EXPECT_TRUE(q.FieldByName("PESO").IsNull()) << "an emptied number edit clears its field";

    int changes = 0;
    // The handler reads the new text through the field, so the value must be stored before
    // OnChange runs. It stays attached until the end, so a call during Cancel with the restored
    // "Ana" would fail here too.
    q.FieldByName("NOME").OnChange = [&](TField& f) {
        ++changes;
        EXPECT_EQ(f.AsString(), "Zé");
    };
    q.FieldByName("NOME").SetAsString("Zé");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(q.FieldByName("NOME").Value().Type(), VarType::UString);

    q.FieldByName("NOME").SetReadOnly(true);
    EXPECT_THROW(q.FieldByName("NOME").SetAsString("no"), DataSetError);
    // Cancel restores the record even though NOME is read-only by now.
    q.Cancel();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana");
}

// Statements of an update object refer to old values with the OLD_ prefix, as in the fixture's
// WHERE ID = :OLD_ID. The old value therefore has to keep matching the stored row until the change
// is committed.
TEST_P(FieldTest, OldValueIsTheValueAsLoadedOrLastApplied)
{
    CreatePeople();
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    TField& nome = q.FieldByName("NOME");
    EXPECT_EQ(nome.OldValue().ToString(), "Ana");
    q.Edit();
    nome.SetAsString("Ana Maria");
    EXPECT_EQ(nome.OldValue().ToString(), "Ana");
    q.Post();
    EXPECT_EQ(nome.AsString(), "Ana Maria");
    EXPECT_EQ(nome.OldValue().ToString(), "Ana") << "still the loaded value while the change is cached";
    // A second post before any apply must not move the old value to "Ana Maria", because the table
    // still holds "Ana".
    q.Edit();
    nome.SetAsString("Ana M.");
    q.Post();
    EXPECT_EQ(nome.OldValue().ToString(), "Ana");
    q.ApplyUpdates();
    EXPECT_EQ(nome.OldValue().ToString(), "Ana") << "applied but not committed";
    q.CommitUpdates();
    EXPECT_EQ(nome.OldValue().ToString(), "Ana M.");

    q.Append();
    EXPECT_TRUE(nome.OldValue().IsNull()) << "a new record has no old value";
    q.FieldByName("ID").SetAsInteger(9);
    nome.SetAsString("Nova");
    q.Post();
    EXPECT_TRUE(nome.OldValue().IsNull());
}

TEST_P(FieldTest, LargeObjectsCarryAModifiedFlagUntilTheRecordIsLeft)
{
    CreatePeople();
    TQuery q;
    TUpdateSQL upd;
    q.SQL.SetText("SELECT ID, FOTO, OBS FROM VORNU.PESSOA ORDER BY ID");
    upd.ModifySQL.SetText("UPDATE VORNU.PESSOA SET FOTO = :FOTO, OBS = :OBS WHERE ID = :OLD_ID");
    q.SetUpdateObject(&upd);
    q.SetCachedUpdates(true);
    q.Open();
    TField& foto = q.FieldByName("FOTO");
    TField& obs = q.FieldByName("OBS");
    EXPECT_TRUE(foto.IsBlob());
    EXPECT_FALSE(foto.Modified());

    // The process id in the name keeps test runs that share the temporary directory apart.
    const auto file = std::filesystem::temp_directory_path() / ("dataset_blob_" + std::to_string(::getpid()) + ".bin");
    {
        // The inner block closes the stream, which flushes the bytes to disk before LoadFromFile
        // reads them.
        std::ofstream out(file, std::ios::binary);
        // The length is given because the fifth byte is zero; a plain C string would end after
        // four bytes.
        out.write("\x89PNG\0\1", 6);
    }
    q.Edit();
    foto.LoadFromFile(file);
    EXPECT_TRUE(foto.Modified());
    EXPECT_FALSE(obs.Modified());
    obs.SetAsString("texto longo");
    EXPECT_TRUE(obs.Modified());
    q.Post();
    // Post clears the flag although the change is still only cached. The flag covers the edit in
    // progress, not the pending update.
    EXPECT_FALSE(foto.Modified());
    q.ApplyUpdates();
    q.CommitUpdates();
    std::filesystem::remove(file);

    // A second query reads the row from the table, so the check does not rest on what q holds in
    // memory.
    TQuery check;
    check.SQL.SetText("SELECT FOTO, OBS FROM VORNU.PESSOA WHERE ID = 1");
    check.Open();
    EXPECT_EQ(check.FieldByName("FOTO").AsBytes(), std::string("\x89PNG\0\1", 6));
    EXPECT_EQ(check.FieldByName("OBS").AsString(), "texto longo");

    q.Edit();
    // The flag can be set without a new value, and Cancel has to drop it just the same.
    foto.SetModified(true);
    q.Cancel();
    EXPECT_FALSE(foto.Modified());
    EXPECT_THROW(foto.LoadFromFile(file), GeneralError) << "the file is gone";
}

// FieldMaskTest is a plain TEST, so it stays outside this list and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, FieldTest, ::testing::Values(Engine::Sqlite, Engine::Server), EngineName);

} // namespace
} // namespace vornu::db::test
