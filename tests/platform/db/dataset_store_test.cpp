// Loaded records are held compactly until something needs their values as Variants (an edit, a change, a
// reference handed out). Whichever way a record is held, every reader sees the same values.
#include "dataset_fixture.h"
#include "platform/core/Exceptions.h"
#include <sqlite3.h>

namespace vornu::db::test {
namespace {

class StoreTest : public DataSetTest {
protected:
    // A column of each kind, and three rows every engine stores: all values, all nulls, the other signs.
    void CreateMix()
    {
        Host("CREATE TABLE VORNU.MIX (ID NUMBER(10), Q INTEGER, P NUMBER(15,3), D DATE, T VARCHAR2(20), C CHAR(3), "
             "M CLOB, B BLOB, V NUMBER(15,2), S SMALLINT, F NUMBER(1))");
        Host("INSERT INTO VORNU.MIX VALUES (1, 7, 61.5, TO_DATE('01/02/1990 08:30','DD/MM/YYYY HH24:MI'), 'Ana', 'abc', "
             "'texto longo', NULL, 12.34, 3, 1)");
        Host("INSERT INTO VORNU.MIX (ID) VALUES (2)");
        Host("INSERT INTO VORNU.MIX (ID, P, T, V, S, F) VALUES (3, -0.25, '42', 0, -2, 0)");
    }
    // The kinds the table's columns do not say alone: money, a small integer, a flag, a float, a date.
    static void DefineMixFields(TQuery& q)
    {
        q.AddFieldDef({"V", FieldType::Currency, 0, "#,##0.00", "", "", true});
        q.AddFieldDef({"S", FieldType::SmallInt, 0, "", "", "", true});
        q.AddFieldDef({"F", FieldType::Boolean, 0, "", "", "", true});
        q.AddFieldDef({"P", FieldType::Float, 0, "0.000", "", "", true});
        q.AddFieldDef({"D", FieldType::Date, 0, "", "", "", true});
    }
};

template <typename F>
std::string Try(F&& f)
{
    try {
        return f();
    } catch (const std::exception& e) {
        return std::string("ERR:") + e.what();
    }
}

std::string Number(double d)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.17g", d);
    return b;
}

// Everything the typed getters say about the current record; reads no reference, so a record held in
// the store stays there.
std::string ReadAll(TQuery& q)
{
    std::string r;
    for (int i = 0; i < q.FieldCount(); ++i) {
        TField& f = q.Fields(i);
        r += f.FieldName() + "{null=" + (f.IsNull() ? "1" : "0");
        r += " str=" + Try([&] { return f.AsString(); });
        r += " disp=" + Try([&] { return f.DisplayText(); });
        r += " float=" + Try([&] { return Number(f.AsFloat()); });
        r += " int=" + Try([&] { return std::to_string(f.AsInteger()); });
        r += " large=" + Try([&] { return std::to_string(f.AsLargeInt()); });
        r += " date=" + Try([&] { return Number(f.AsDateTime().value); });
        r += " cur=" + Try([&] { return std::to_string(f.AsCurrency().scaled); });
        r += " bool=" + Try([&] { return std::string(f.AsBoolean() ? "1" : "0"); });
        r += "} ";
    }
    return r;
}

// One value's kind as Kinds and the reads by reference write it.
std::string Kind(VarType t)
{
    return std::to_string(static_cast<int>(t)) + " ";
}

std::string Kinds(TQuery& q)
{
    std::string r;
    for (int i = 0; i < q.FieldCount(); ++i) r += Kind(q.Fields(i).Value().Type());
    return r;
}

// Reads every record held compactly, then the kinds the grid's way reads by reference, then each
// record again after an edit made it Variants: the three must agree. Returns the kinds by reference.
std::vector<std::string> ReadsAgreeBeforeAndAfterAnEdit(TQuery& q)
{
    std::vector<std::string> held;
    for (q.First(); !q.Eof(); q.Next()) held.push_back(ReadAll(q));
    std::vector<std::string> byReference;
    for (int r = 0; r < q.RecordCount(); ++r) {
        std::string kinds;
        for (int i = 0; i < q.FieldCount(); ++i) kinds += Kind(q.ValueAt(r, i).Type());
        byReference.push_back(kinds);
    }
    int r = 0;
    for (q.First(); !q.Eof(); q.Next(), ++r) {
        q.Edit();
        q.Cancel();
        EXPECT_EQ(ReadAll(q), held[static_cast<std::size_t>(r)]) << "record " << r + 1;
        EXPECT_EQ(Kinds(q), byReference[static_cast<std::size_t>(r)]) << "record " << r + 1;
    }
    return byReference;
}

// SQLite stores a value of any kind in any column (the last rows below); the server refuses them, so
// this runs on the embedded database.
class StoreTestEmbedded : public StoreTest {};

TEST_P(StoreTestEmbedded, EveryKindReadsTheSameHeldCompactlyOrAsVariants)
{
    CreateMix();
    sqlite3* h = host->Handle();
    // Values of another kind than the column's, as a careless import leaves them.
    ASSERT_EQ(sqlite3_exec(h, "INSERT INTO VORNU.MIX (ID, Q, P, D, T, B) VALUES (4, 'sete', 'abc', 'ontem', 99, x'00410042')",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "INSERT INTO VORNU.MIX (ID, P, D, B) VALUES (5, x'', 45000, x'')", nullptr, nullptr, nullptr), SQLITE_OK);

    TQuery q;
    q.SQL.SetText("SELECT ID, Q, P, D, T, C, M, B, V, S, F, ID * 2 DOBRO, T || 'x' TX, SYSDATE - SYSDATE ZERO, "
                  "CASE WHEN ID = 4 THEN 'n' ELSE NULL END W FROM VORNU.MIX ORDER BY ID");
    DefineMixFields(q);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 5);

    const std::vector<std::string> byReference = ReadsAgreeBeforeAndAfterAnEdit(q);
    // A few facts the comparison alone would not catch if both ways were wrong alike: each value has its
    // field's kind (numbers are floats unless declared integer; definitions decide the rest).
    EXPECT_EQ(byReference[0], Kind(VarType::Double) + Kind(VarType::Integer) + Kind(VarType::Double) + Kind(VarType::Date) +
                                  Kind(VarType::UString) + Kind(VarType::UString) + Kind(VarType::UString) + Kind(VarType::Null) +
                                  Kind(VarType::Currency) + Kind(VarType::SmallInt) + Kind(VarType::Boolean) +
                                  Kind(VarType::Double) + Kind(VarType::UString) + Kind(VarType::Double) + Kind(VarType::Null));
    q.First();
    EXPECT_EQ(q.FieldByName("T").AsString(), "Ana");
    EXPECT_EQ(q.FieldByName("V").AsCurrency().scaled, 123400);
    EXPECT_EQ(q.FieldByName("Q").Value().Type(), VarType::Integer);
    EXPECT_EQ(q.FieldByName("DOBRO").AsString(), "2");
    q.SetRecNo(4);
    EXPECT_EQ(q.FieldByName("Q").AsString(), "sete");
    EXPECT_EQ(q.FieldByName("B").AsString(), std::string("\0A\0B", 4));
    EXPECT_EQ(q.FieldByName("T").AsString(), "99");
    q.SetRecNo(5);
    EXPECT_TRUE(q.FieldByName("B").IsNull()) << "empty bytes are null in a large-object field";
    EXPECT_TRUE(q.FieldByName("W").IsNull());
}

// The rows each engine stores: every value of its column's kind.
TEST_P(StoreTest, EveryKindOfColumnReadsTheSameHeldCompactlyOrAsVariants)
{
    CreateMix();

    TQuery q;
    q.SQL.SetText("SELECT ID, Q, P, D, T, C, M, B, V, S, F, ID * 2 DOBRO, T || 'x' TX, "
                  "CASE WHEN ID = 4 THEN 'n' ELSE NULL END W FROM VORNU.MIX ORDER BY ID");
    DefineMixFields(q);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);

    const std::vector<std::string> byReference = ReadsAgreeBeforeAndAfterAnEdit(q);
    EXPECT_EQ(byReference[0], Kind(VarType::Double) + Kind(VarType::Integer) + Kind(VarType::Double) + Kind(VarType::Date) +
                                  Kind(VarType::UString) + Kind(VarType::UString) + Kind(VarType::UString) + Kind(VarType::Null) +
                                  Kind(VarType::Currency) + Kind(VarType::SmallInt) + Kind(VarType::Boolean) +
                                  Kind(VarType::Double) + Kind(VarType::UString) + Kind(VarType::Null));
    q.First();
    EXPECT_EQ(q.FieldByName("T").AsString(), "Ana");
    EXPECT_EQ(q.FieldByName("V").AsCurrency().scaled, 123400);
    EXPECT_EQ(q.FieldByName("Q").Value().Type(), VarType::Integer);
    EXPECT_EQ(q.FieldByName("DOBRO").AsString(), "2");
    EXPECT_EQ(q.FieldByName("D").AsDateTime(), DateTime::Encode(1990, 2, 1, 8, 30));
    q.SetRecNo(3);
    EXPECT_EQ(q.FieldByName("T").AsString(), "42");
    EXPECT_EQ(q.FieldByName("TX").AsString(), "42x");
    EXPECT_FALSE(q.FieldByName("F").AsBoolean());
    EXPECT_TRUE(q.FieldByName("W").IsNull());
}

TEST_P(StoreTest, ReferencesStayValidWhileOtherValuesAreRead)
{
    CreatePeople();
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    const Variant& nome = q.FieldByName("NOME").Value();
    const Variant& first = q.ValueAt(0, 1);
    const Variant& last = q.ValueAt(2, 1);
    std::string seen;
    for (int r = 0; r < q.RecordCount(); ++r)
        for (int i = 0; i < q.FieldCount(); ++i) seen += q.Fields(i).DisplayTextOf(q.ValueAt(r, i)) + ";";
    EXPECT_EQ(seen, "1;Ana;01/02/1990;61,5;2;Bruno;;80;3;Célia;15/07/1985 13:45:00;;");
    EXPECT_EQ(nome.ToString(), "Ana");
    EXPECT_EQ(first.ToString(), "Ana");
    EXPECT_EQ(last.ToString(), "Célia");
}

TEST_P(StoreTest, LargeResultsAndLongTextsSurviveReopening)
{
    Host("CREATE TABLE VORNU.TXT (ID NUMBER(10), T CLOB)");
    auto st = host->Prepare("INSERT INTO VORNU.TXT (ID, T) VALUES (:id, :t)");
    std::size_t expectedBytes = 0;
    for (int i = 1; i <= 3000; ++i) {
        // Texts from a few bytes to more than the store's blocks hold.
        const std::size_t n = i % 1000 == 0 ? 150000 : static_cast<std::size_t>(i % 97 + 1);
        std::string t(n, static_cast<char>('a' + i % 26));
        expectedBytes += n;
        st->Reset();
        st->Bind("id", Value(Variant(i)));
        st->Bind("t", Value(Variant(t)));
        while (st->Step()) {}
    }
    TQuery q;
    q.SQL.SetText("SELECT ID, T FROM VORNU.TXT ORDER BY ID");
    for (int round = 0; round < 2; ++round) {
        q.Open();
        ASSERT_EQ(q.RecordCount(), 3000);
        std::size_t bytes = 0;
        bool allLetters = true;
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string t = q.FieldByName("T").AsString();
            bytes += t.size();
            const int id = q.FieldByName("ID").AsInteger();
            allLetters = allLetters && t.find_first_not_of(static_cast<char>('a' + id % 26)) == std::string::npos;
        }
        EXPECT_EQ(bytes, expectedBytes) << "round " << round;
        EXPECT_TRUE(allLetters) << "round " << round;
        q.Close();
    }
}

TEST_P(StoreTest, ChangesAndCancellationsOfHeldRecordsKeepTheLoadedValues)
{
    CreatePeople();
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    q.Edit();
    q.FieldByName("NOME").SetAsString("Ana Paula");
    q.Post();
    EXPECT_EQ(q.FieldByName("NOME").OldValue().ToString(), "Ana");
    q.Next();
    q.Delete();   // Bruno
    q.CancelUpdates();
    std::vector<std::string> names;
    for (q.First(); !q.Eof(); q.Next()) names.push_back(q.FieldByName("NOME").AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"Ana", "Bruno", "Célia"}));
    EXPECT_TRUE(q.Locate("NOME", Variant("célia"), LocateOptions{true, false}));
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 3);
    EXPECT_TRUE(q.Locate("PESO", Variant(80)));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
}


// A dataset fed by hand: each value once through LoadRow (as Variants) and once through the loader that
// fills the store, so the two can be compared kind by kind.
class Feed : public TDataSet {
public:
    struct Item {
        enum class How { Null, Integer, Float, Date, Text, Bytes } how;
        std::int64_t integer = 0;
        double number = 0;
        std::string bytes;
        Variant AsVariant() const
        {
            switch (how) {
            case How::Null: return Variant::Null();
            case How::Integer: return Variant(integer);
            case How::Float: return Variant(number);
            case How::Date: return Variant(DateTime(number));
            case How::Text: return bytes.empty() ? Variant::Null() : Variant(bytes);
            case How::Bytes: return Variant(bytes);
            }
            return Variant();
        }
    };
    std::vector<Column> columns;
    std::vector<Item> items;        // one row each way per item, every field given the item
    std::size_t shortBy = 0;        // the stored rows give this many values fewer than the fields
    std::size_t extra = 0;          // or this many more

protected:
    void OpenCursor() override
    {
        BeginLoad(columns);
        for (const Item& it : items) {
            LoadRow(std::vector<Variant>(columns.size() - shortBy, it.AsVariant()));
            BeginRow();
            for (std::size_t i = 0; i + shortBy < columns.size() + extra; ++i) {
                switch (it.how) {
                case Item::How::Null: LoadNull(); break;
                case Item::How::Integer: LoadInteger(it.integer); break;
                case Item::How::Float: LoadFloat(it.number); break;
                case Item::How::Date: LoadDate(it.number); break;
                case Item::How::Text: LoadText(it.bytes.data(), it.bytes.size()); break;
                case Item::How::Bytes: LoadBytes(it.bytes.data(), it.bytes.size()); break;
                }
            }
            EndRow();
        }
    }
};

std::string Shown(TDataSet& d)
{
    std::string r;
    for (int i = 0; i < d.FieldCount(); ++i) {
        TField& f = d.Fields(i);
        r += f.FieldName() + ":" + std::to_string(static_cast<int>(f.Value().Type())) + "=" +
             Try([&] { return f.AsString(); }) + " ";
    }
    return r;
}

TEST(StoreLoadTest, TheStoreConvertsEachValueAsLoadRowDoes)
{
    FormatSettings::ResetToDefaults();
    using How = Feed::Item::How;
    const std::vector<Feed::Item> items = {
        {How::Null, 0, 0, ""},
        {How::Integer, 7, 0, ""},
        {How::Integer, -40000, 0, ""},
        {How::Float, 0, 2.5, ""},
        {How::Date, 0, 45000.75, ""},
        {How::Text, 0, 0, "12"},
        {How::Text, 0, 0, "abc"},
        {How::Text, 0, 0, ""},
        {How::Text, 0, 0, "01/02/2024"},
        {How::Bytes, 0, 0, std::string("x\0y", 3)},
        {How::Bytes, 0, 0, ""},
    };
    struct Layout {
        const char* what;
        std::size_t shortBy, extra;
    };
    for (const Layout layout : {Layout{"full rows", 0, 0}, Layout{"short rows", 3, 0}, Layout{"long rows", 0, 2}}) {
        Feed d;
        d.SetName("Feed");
        const std::vector<std::pair<const char*, FieldType>> kinds = {
            {"FLOAT", FieldType::Float}, {"INTEIRO", FieldType::Integer}, {"PEQUENO", FieldType::SmallInt},
            {"GRANDE", FieldType::LargeInt}, {"DINHEIRO", FieldType::Currency}, {"LOGICO", FieldType::Boolean},
            {"DIA", FieldType::Date}, {"HORA", FieldType::Time}, {"QUANDO", FieldType::DateTime},
            {"TEXTO", FieldType::String}, {"FIXO", FieldType::FixedChar}, {"MEMO", FieldType::Memo},
            {"BYTES", FieldType::Blob}};
        for (const auto& [name, type] : kinds) d.columns.push_back({name, type, 0});
        d.items = items;
        d.shortBy = layout.shortBy;
        d.extra = layout.extra;
        d.Open();
        ASSERT_EQ(d.RecordCount(), static_cast<int>(2 * items.size())) << layout.what;
        for (std::size_t k = 0; k < items.size(); ++k) {
            d.SetRecNo(static_cast<int>(2 * k + 1));
            const std::string asVariants = Shown(d);
            d.Next();
            EXPECT_EQ(Shown(d), asVariants) << layout.what << ", item " << k;
        }
        d.Close();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreTest, ::testing::Values(Engine::Sqlite, Engine::Server), EngineName);
INSTANTIATE_TEST_SUITE_P(Embedded, StoreTestEmbedded, ::testing::Values(Engine::Sqlite), EngineName);

} // namespace
} // namespace vornu::db::test
