// The readers' database side on the import tables: each reader against a fixture database, the store step,
// the transaction, and the per-line lookups searching an index.
#include "ImportDbFixture.h"
#include "ReaderFixture.h"
#include "fileimport/ImportFileRead.h"
#include "fileimport/ImportTexts.h"
#include "fileimport/ReaderDatabaseSql.h"
#include "platform/db/StatementLog.h"
#include "server/ImportSampleFiles.h"
#include "server/QueryPlan.h"
#include <functional>
#include <map>

namespace vornu::fileimport::testing {
namespace {

using Table = std::vector<std::vector<std::string>>;

// Holds one database state that tests start from and may add to: supplier 7 is the one reading,
// and import 1 is the open import its files go into. Imports 90 to 93 each hold one box whose
// visibility to the lookups differs: another supplier's, a cancelled import's, one that no
// reception names, and one opened without a reception.
class ReaderDatabaseTest : public ImportDbTest {
protected:
    void SetUp() override
    {
        ImportDbTest::SetUp();
        fx->Fornecedor({.codigoFornecedor = 7, .razaoSocial = "FRIGORIFICO FORNECEDOR", .cgc = "12345678000199"});
        fx->Fornecedor({.codigoFornecedor = 8, .razaoSocial = "OUTRO FORNECEDOR"});
        // The two codes differ only in their leading zeros and lead to different products, 78 and
        // 77. A reader that trimmed or padded the code would therefore store the wrong
        // SEQUENCIAL_PRODUTO or find no product.
        fi->ProdutoFornecedor(78, {.codigoMaterial = 41, .codigoFornecedor = 7, .codigoMaterialFornecedor = "000000000941"})
            .ProdutoFornecedor(77, {.codigoMaterial = 42, .codigoFornecedor = 7, .codigoMaterialFornecedor = "00941"})
            .FornecedorIntegracao({.id = 1, .cnpj = "12345678000199", .especiesOrigem = {5}, .idadesOrigem = {3}})
            // An earlier import of another supplier and a cancelled one of this supplier.
            .Importacao({.id = 90, .codigoFornecedor = 8, .status = "I"})
            .Arquivo({.id = 90, .importacao = 90, .nomeArquivo = "ANTIGO.TXT"})
            .Item({.id = 900, .arquivo = 90, .numeroCaixa = "STORED"})
            .Importacao({.id = 91, .codigoFornecedor = 7, .status = "C"})
            .Arquivo({.id = 91, .importacao = 91, .nomeArquivo = "CANCELADO.TXT"})
            .Item({.id = 910, .arquivo = 91, .numeroCaixa = "CANCELLED"})
            .Importacao({.id = 1, .codigoFornecedor = 7, .status = "P", .layout = 3})
            // Left behind by an interrupted hand-over: opened from a reception that never came to name it.
            .Importacao({.id = 92, .codigoFornecedor = 7, .status = "P"})
            .Arquivo({.id = 92, .importacao = 92, .nomeArquivo = "INTERROMPIDO.TXT"})
            .Item({.id = 920, .arquivo = 92, .numeroCaixa = "STRANDED"})
            // Opened from the import list itself, which no reception ever names.
            .Importacao({.id = 93, .codigoFornecedor = 7, .status = "P", .origem = Variant()})
            .Arquivo({.id = 93, .importacao = 93, .nomeArquivo = "LISTA.TXT"})
            .Item({.id = 930, .arquivo = 93, .numeroCaixa = "LISTED"});
        // The receptions the earlier import and this one were opened from.
        fx->Scalar("INSERT INTO VORNU_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_IMPORTACAO_PRODUTO) "
                   "VALUES (1, 1, 90), (2, 1, 1)");
        // New file rows take ids from 5 and new items from 20, well below the 90 to 93 and 900 to
        // 930 used above. Stored and several queries rely on that gap to tell this read's rows
        // from the fixture's, and the long-file test expects its first item to have id 20.
        fx->Sequence("VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO", 5).Sequence("VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ITEM", 20);
    }

    // Goes through the whole import, read and store together, whereas the group tests further down
    // call a single reader and store nothing.
    ReadResult ReadFile(ReaderKind kind, const std::string& path, const std::string& bytes)
    {
        LeituraArquivo l;
        l.kind = kind;
        l.path = path;
        l.bytes = bytes;
        // Set for every kind so that one helper serves them all. Of the readers called directly in
        // these tests, only the 218 takes such a pair as an argument of its own.
        l.header = {12345, 1};
        return LeArquivoImportacao(*db, importacao, l);
    }

    // Items are counted by file id rather than by joining to the file row, so an item left behind
    // after its file row was rolled back would still be counted. The bound of 90 leaves out the
    // fixture's files.
    long long Stored(const std::string& table) { return fx->Count(table, table == "VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO" ? "ID_IMPORTACAO_PRODUTO = 1" : "ID_IMPORTACAO_PRODUTO_ARQUIVO < 90"); }

    // Import id, supplier and layout must agree with the import row 1 added in SetUp. The layout 3
    // is expected again on the stored file row.
    const ArquivoImportacao importacao{1, 7, 3};
};

// One built-in format with its line builder and what the tables must hold afterwards. Written and
// stored boxes are kept apart because a format may change the box on its way in.
struct ReaderCase {
    const char* name;
    ReaderKind kind;
    const char* fileName;
    std::string (*line)(const std::string&);
    std::string box1, box2;              // as the file writes them
    std::string stored1, stored2;        // as they are stored
    long long product;
    std::string netWeight;               // PESO_LIQUIDO of the first item, as text
};

// Line447 takes a second argument with a default, and a default is not part of a function's type,
// so its address does not fit the one-argument pointer in ReaderCase. This wrapper does.
std::string L447(const std::string& box) { return Line447(box); }

// Only the 251 changes its box: 25 characters with leading zeros are stored as 12345. The 447 and
// the 218 keep their zeros, and the CSV keeps what was written.
const ReaderCase kReaders[] = {
    {"447", ReaderKind::Interno, "f.txt", &L447, "000000000012345", "000000000012346", "000000000012345",
     "000000000012346", 78, "12,5"},
    {"218", ReaderKind::Txt218, "f.TXT", &Line218, "0000012345", "0000012346", "0000012345", "0000012346", 77, "12"},
    {"251", ReaderKind::Txt251, "f.txt", &Line251, "0000000000000000000012345", "0000000000000000000012346", "12345",
     "12346", 78, "12,5"},
    {"csv", ReaderKind::Csv, "f.csv", &LineCsv, "12345", "12346", "12345", "12346", 77, "12,5"},
};

TEST_P(ReaderDatabaseTest, EachBuiltInReaderStoresACleanFileWithItsItems)
{
    for (const ReaderCase& c : kReaders) {
        SCOPED_TRACE(c.name);
        // All the cases share one database. The 251 stores its box as 12345, which the CSV case
        // then reads, so without this clean-up the CSV file would be refused as already imported.
        // Items go before files because they are picked by their file's id.
        fx->Scalar("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO < 90");
        fx->Scalar("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = 1");
        const std::string bytes = Join({c.line(c.box1), c.line(c.box2)});
        const ReadResult r = ReadFile(c.kind, std::string("/tmp/fornecedor/") + c.fileName, bytes);
        ASSERT_TRUE(r.Ok()) << r.error << (r.rows.empty() ? "" : " / " + r.rows[0].message);
        // The read closes its own transaction, so the caller has nothing to commit.
        EXPECT_FALSE(db->InTransaction());
        const Table files = Rows("SELECT ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO, ID_LAYOUT_ARQUIVO_EXP_REC FROM "
                                 "VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = 1");
        // Only the last part of the path is stored, with its letter case kept:
        // /tmp/fornecedor/f.TXT becomes f.TXT. The comparison also proves that there is exactly
        // one file row.
        EXPECT_EQ(files, (Table{{"1", c.fileName, "3"}}));
        EXPECT_EQ(Text("SELECT ARQUIVO FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = 1"), bytes);
        // Sorting by item id, which comes from the sequence, checks that items were stored in the
        // order of the file's lines.
        const Table items = Rows("SELECT I.NUMERO_CAIXA, I.SEQUENCIAL_PRODUTO FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM I, "
                                 "VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO A WHERE A.ID_IMPORTACAO_PRODUTO_ARQUIVO = "
                                 "I.ID_IMPORTACAO_PRODUTO_ARQUIVO AND A.ID_IMPORTACAO_PRODUTO = 1 "
                                 "ORDER BY I.ID_IMPORTACAO_PRODUTO_ITEM");
        const std::string product = std::to_string(c.product);
        EXPECT_EQ(items, (Table{{c.stored1, product}, {c.stored2, product}}));
        // The stored box is found by the next read of the same box, whichever supplier reads it.
        ReaderDatabaseSql lookups(*db, 8);
        // The lookup is made for supplier 8 although supplier 7 stored the box, which is what the
        // AllSuppliers scope has to allow.
        EXPECT_EQ(lookups.StoredBoxFile(c.stored1, BoxScope::AllSuppliers), std::optional<std::string>(c.fileName));
    }
}

TEST_P(ReaderDatabaseTest, TheSlaughterAndPalletColumnsOfTheOwnFormatAreStored)
{
    std::string line = Line447("000000000012345");
    // std::string counts from 0 while LineBuilder::Put counts from 1, so 332 and 352 here are
    // columns 333 and 353 in the next test. Each replacement is as long as what it replaces;
    // another length would shift the columns after it.
    line.replace(332, 20, "00000000000000000042");
    line.replace(352, 6, "000025");
    const ReadResult r = ReadFile(ReaderKind::Interno, "/tmp/f.TXT", Join({line}));
    ASSERT_TRUE(r.Ok()) << r.error;
    // The weights agree with each other: 0,3 + 0,2 gives the total tare 0,5, and 12,5 + 0,5 gives
    // the gross 13. Species 5 and age 3 are the ones SetUp maps for this supplier's CNPJ. The
    // pallet number and its tare lose their leading zeros, becoming 42 and 25.
    EXPECT_EQ(Rows("SELECT SERIE, NUMERO_DOCUMENTO, SEQUENCIA_PESAGEM, DATA_PRODUCAO, DATA_VALIDADE, PESO_LIQUIDO, "
                   " TARA_INTERNA, TARA_EXTERNA, TARA_TOTAL, PESO_BRUTO, QUANTIDADE, CODIGO_SIF, ID_PALLET, TARA_PALLET, "
                   " TARA_RACK, BANDA, SEQUENCIA_ABATE, DATA_ABATE, ID_ESPECIE, SEXO, ID_IDADE, DIA, ID_REGISTRO_ABATE, "
                   " CNPJ_FORNECEDOR, ID_CONSISTENCIA_ITEM_RECEPCAO FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM WHERE "
                   " ID_IMPORTACAO_PRODUTO_ARQUIVO < 90"),
              (Table{{"1", "12345", "7", "01/02/2024", "01/03/2024", "12,5", "0,3", "0,2", "0,5", "13", "1", "1234",
                      "42", "25", "NULL", "1", "42", "31/01/2024", "5", "M", "3", "DIA0000000000001", "77",
                      "12345678000199", "NULL"}}));
}

// A long file goes in blocks of items plus single items after the last whole block: every line is stored once,
// in file order, each with only its own columns, whatever the item before it in the same place filled.
TEST_P(ReaderDatabaseTest, ALongFileStoresEveryItemWithItsOwnColumns)
{
    std::vector<std::string> lines;
    Table expected;
    // 131 is prime, so a block of any size from 2 to 130 leaves items over for the single inserts.
    // Pallet on every third line and slaughter on every second give all four combinations within
    // six lines, so a value carried over from a neighbouring item shows up where NULL is expected.
    for (int n = 1; n <= 131; ++n) {
        const std::string box = "B" + std::to_string(1000 + n);
        const bool pallet = n % 3 == 0, slaughter = n % 2 == 0;
        // With 446 as the second argument the line yields no slaughter values, and BANDA and
        // CNPJ_FORNECEDOR are expected as NULL.
        std::string line = Line447(box, slaughter ? 447 : 446);
        if (pallet)
            line = LineBuilder(line).Put(333, "0000000000000000" + std::to_string(1000 + n)).Put(353, "000025").Str();
        lines.push_back(line);
        expected.push_back({std::to_string(19 + n), box, pallet ? std::to_string(1000 + n) : "NULL",
                            pallet ? "25" : "NULL", slaughter ? "1" : "NULL", slaughter ? "12345678000199" : "NULL"});
    }
    const ReadResult r = ReadFile(ReaderKind::Interno, "/tmp/LONGO.TXT", Join(lines));
    ASSERT_TRUE(r.Ok()) << r.error << (r.rows.empty() ? "" : " / " + r.rows[0].message);
    EXPECT_EQ(Rows("SELECT ID_IMPORTACAO_PRODUTO_ITEM, NUMERO_CAIXA, ID_PALLET, TARA_PALLET, BANDA, CNPJ_FORNECEDOR "
                   "  FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO < 90 "
                   " ORDER BY ID_IMPORTACAO_PRODUTO_ITEM"),
              expected);
}

TEST_P(ReaderDatabaseTest, LookupsAnswerFromTheImportTables)
{
    // No import id is given here, so no import counts as the one being read. That matters for the
    // STRANDED box below.
    ReaderDatabaseSql lookups(*db, 7);
    EXPECT_EQ(lookups.StoredBoxFile("STORED", BoxScope::AllSuppliers), std::optional<std::string>("ANTIGO.TXT"));
    EXPECT_EQ(lookups.StoredBoxFile("STORED", BoxScope::ImportSupplier), std::nullopt);   // another supplier's
    EXPECT_EQ(lookups.StoredBoxFile("CANCELLED", BoxScope::AllSuppliers), std::nullopt);  // a cancelled import
    EXPECT_EQ(lookups.StoredBoxFile("NONE", BoxScope::AllSuppliers), std::nullopt);
    // An import opened from a reception counts once a reception names it, or while it is the one being read.
    EXPECT_EQ(lookups.StoredBoxFile("STRANDED", BoxScope::AllSuppliers), std::nullopt);
    EXPECT_EQ(lookups.StoredBoxFile("STRANDED", BoxScope::ImportSupplier), std::nullopt);
    // The third argument names import 92 as the one being read, which is enough for its box to
    // count although no reception points to it yet.
    EXPECT_EQ(ReaderDatabaseSql(*db, 7, 92).StoredBoxFile("STRANDED", BoxScope::ImportSupplier),
              std::optional<std::string>("INTERROMPIDO.TXT"));
    // Reception 2 moves from import 1 to import 92. The same lookups object said no for this box a
    // moment ago and must now find it, so an earlier answer about a box may not be reused the way
    // a product code's is.
    fx->Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET ID_IMPORTACAO_PRODUTO = 92 WHERE ID_RECEPCAO_PRODUTO = 2");
    EXPECT_EQ(lookups.StoredBoxFile("STRANDED", BoxScope::AllSuppliers), std::optional<std::string>("INTERROMPIDO.TXT"));
    // Import 93 has an empty origem, so it counts without any reception naming it.
    EXPECT_EQ(lookups.StoredBoxFile("LISTED", BoxScope::AllSuppliers), std::optional<std::string>("LISTA.TXT"));
    EXPECT_EQ(lookups.ProductFor("00941"), std::optional<long long>(77));
    EXPECT_EQ(lookups.ProductFor("941"), std::nullopt);                                    // text, not a number
    EXPECT_TRUE(lookups.SupplierIntegrated("12345678000199"));
    EXPECT_FALSE(lookups.SupplierIntegrated("00000000000000"));
    EXPECT_TRUE(lookups.SpeciesMapped("12345678000199", 5));
    EXPECT_FALSE(lookups.SpeciesMapped("12345678000199", 6));
    EXPECT_TRUE(lookups.AgeMapped("12345678000199", 3));
    // 5 is a mapped species but not a mapped age, which shows that the two mappings are not mixed
    // up.
    EXPECT_FALSE(lookups.AgeMapped("12345678000199", 5));

    // A code's product is remembered for the rest of the read; a new read sees the change.
    fx->Scalar("DELETE FROM VORNU_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL_FORNECEDOR = '00941'");
    EXPECT_EQ(lookups.ProductFor("00941"), std::optional<long long>(77));
    ReaderDatabaseSql next(*db, 7);
    EXPECT_EQ(next.ProductFor("00941"), std::nullopt);
    // Another supplier's codes are not this supplier's.
    ReaderDatabaseSql other(*db, 8);
    // The deletion above removed only 00941, so this code still exists for supplier 7. The empty
    // answer comes from the supplier alone.
    EXPECT_EQ(other.ProductFor("000000000941"), std::nullopt);
}

TEST_P(ReaderDatabaseTest, AFailedReadStoresNothing)
{
    struct Case {
        const char* name;
        ReaderKind kind;
        const char* path;
        std::string bytes;
        std::string error;
    };
    // The reads stop at different points: a product code that supplier 7 does not have, a box
    // found in the tables, and a file with no line at all. STORED belongs to supplier 8's import,
    // so the second case also shows that the 447 reader looks across all suppliers.
    const Case cases[] = {
        {"unmapped product", ReaderKind::Csv, "/tmp/f.csv",
         Join({JoinFields({"1", "00942", "01022024", "01032024", "12,5", "0,3", "0,2", "13", "1", "SIF1"}, ';')}),
         "Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !"},
        {"stored box", ReaderKind::Interno, "/tmp/f.txt", Join({Line447("STORED")}),
         "Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !"},
        {"empty file", ReaderKind::Txt251, "/tmp/f.txt", "", "ERRO! O arquivo está vazio. Por favor verifique."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = ReadFile(c.kind, c.path, c.bytes);
        EXPECT_EQ(r.outcome, ReadOutcome::Failed);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.items.empty());
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(Stored("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO"), 0);
        EXPECT_EQ(Stored("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM"), 0);
    }
}

TEST_P(ReaderDatabaseTest, AFailedItemInsertRollsBackTheFileRow)
{
    fx->RefuseWrites("falha", "VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", "INSERT", "NEW.NUMERO_CAIXA = '12346'", "disco cheio");
    // The failing item alone in its statement, and inside a block of items.
    std::vector<std::string> many;
    for (int box = 12300; box < 12400; ++box)
        many.push_back(LineCsv(std::to_string(box)));
    // And in a later block of a file whose blocks go without waiting for each other's answers.
    std::vector<std::string> longer;
    for (int box = 12100; box < 12400; ++box)
        longer.push_back(LineCsv(std::to_string(box)));
    // Nothing is cleaned between the files. That works only because each failed read leaves no row
    // behind: a box 12345 kept from the first file would make the second stop as already imported,
    // with another error.
    for (const std::string& bytes : {Join({LineCsv("12345"), LineCsv("12346")}), Join(many), Join(longer)}) {
        db->Log().SetLimit(0);
        // Emptied before each read, so that the single failure counted below belongs to this file.
        db->Log().Clear();
        const ReadResult r = ReadFile(ReaderKind::Csv, "/tmp/f.csv", bytes);
        EXPECT_EQ(r.outcome, ReadOutcome::Failed);
        // The middle of the message is the engine's own wording and differs between engines, so
        // only its start, its end and the refusal's reason are compared.
        EXPECT_EQ(r.error.rfind("Falha ao gravar os itens do arquivo.\rErro: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find("disco cheio"), std::string::npos);
        const std::string end = "\rProcessamento Cancelado !";
        EXPECT_EQ(r.error.substr(r.error.size() - end.size()), end);
        EXPECT_EQ(Stored("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO"), 0);
        EXPECT_EQ(Stored("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM"), 0);
        EXPECT_FALSE(db->InTransaction());
        // The log names the refused statement with the refused box among its values.
        std::vector<const db::LogEntry*> failed;
        for (const db::LogEntry& e : db->Log().Entries())
            if (!e.error.empty())
                failed.push_back(&e);
        // One failure only, even when several blocks were already on their way: the blocks after
        // the refused one must not be logged as errors too.
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_NE(failed[0]->error.find("disco cheio"), std::string::npos);
        EXPECT_EQ(failed[0]->text.rfind("INSERT INTO VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", 0), 0u);
        bool named = false;
        // The box's parameter name depends on its place in the block, so the values are searched
        // instead of one fixed name.
        for (const auto& [name, value] : failed[0]->params)
            named = named || value == "12346";
        EXPECT_TRUE(named);
    }
}

// The content pass asks for its lines' boxes a group at a time, not line by line: on the shared server each
// question is a round trip, and one per line cost more than the rest of the read.
TEST_P(ReaderDatabaseTest, TheBoxesOfALongFileAreAskedForInGroups)
{
    constexpr int kLines = 200;
    for (const ReaderCase& c : kReaders) {
        SCOPED_TRACE(c.name);
        fx->Scalar("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO < 90");
        fx->Scalar("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = 1");
        std::vector<std::string> lines;
        // The last five characters of the box are replaced by 20000 to 20199, which keeps each
        // format's width and gives every line a new box.
        for (int n = 0; n < kLines; ++n)
            lines.push_back(c.line(c.box1.substr(0, c.box1.size() - 5) + std::to_string(20000 + n)));
        db->Log().SetLimit(0);
        db->Log().Clear();
        const ReadResult r = ReadFile(c.kind, std::string("/tmp/fornecedor/") + c.fileName, Join(lines));
        ASSERT_TRUE(r.Ok()) << r.error << (r.rows.empty() ? "" : " / " + r.rows[0].message);
        long long selects = 0;
        for (const std::string& text : db->Log().Texts())
            if (text.find("NUMERO_CAIXA") != std::string::npos && text.rfind("SELECT", 0) == 0)
                ++selects;
        // Guards the upper limit: if the text filter stopped matching the statements, a count of 0
        // would pass it unnoticed.
        EXPECT_GT(selects, 0);
        // 200 / 40 allows 5 box questions for the whole file, against 200 when asking line by
        // line. Inserts name NUMERO_CAIXA too, hence the filter on SELECT above.
        EXPECT_LE(selects, kLines / 40);
    }
}

// The database side with the look-ahead ignored: every box asked for alone, as each line comes.
class LineByLine : public ReaderDatabase {
public:
    // Only the single questions are passed on. Look-ahead announcements end in the base class, so
    // the wrapped database never hears of them and has to answer each box and code when asked.
    explicit LineByLine(ReaderDatabase& inner) : inner_(inner) {}
    std::optional<std::string> StoredBoxFile(const std::string& box, BoxScope scope) override
    {
        return inner_.StoredBoxFile(box, scope);
    }
    std::optional<long long> ProductFor(const std::string& code) override { return inner_.ProductFor(code); }
    bool SupplierIntegrated(const std::string& cnpj) override { return inner_.SupplierIntegrated(cnpj); }
    bool SpeciesMapped(const std::string& cnpj, double id) override { return inner_.SpeciesMapped(cnpj, id); }
    bool AgeMapped(const std::string& cnpj, double id) override { return inner_.AgeMapped(cnpj, id); }

private:
    // Not owned: the wrapped database must outlive this object.
    ReaderDatabase& inner_;
};

// Where a group of lines ends matters nowhere: a box repeated in another group, a stored box or a faulty line
// opening the second group, a file shorter than one group and one of exactly two give the rows of a
// line-by-line read, in its order.
TEST_P(ReaderDatabaseTest, GroupBoundariesLeaveTheRowsOfALineByLineRead)
{
    // Taken from the reader's own constant, so the cases stay on the group boundary if its size
    // changes.
    const std::size_t g = kBoxGroup;
    struct Case {
        const char* name;
        ReaderKind kind;
        std::string (*line)(const std::string&);
        std::size_t lines;
        std::map<std::size_t, std::string> boxes;   // line (from 1) -> box, the others new
        std::vector<std::pair<long long, std::string>> expected;   // line, message
    };
    const std::string dup = "000000000077777";
    const std::string prefix = "A Caixa número (";
    // A repeated box is reported on its later line and names the file being read; a stored one
    // names ANTIGO.TXT. A box of zeros counts as missing. The 251 drops leading zeros to compare
    // but shows the box as written. The CSV counts from 0, so its line g + 1 is reported as g.
    const Case cases[] = {
        {"a box repeated across two groups", ReaderKind::Interno, &L447, g + 5, {{3, dup}, {g + 2, dup}},
         {{static_cast<long long>(g + 2), prefix + dup + ") já foi importada no arquivo (f.txt)"}}},
        {"a stored box opening the second group", ReaderKind::Interno, &L447, g + 1, {{g + 1, "STORED"}},
         {{static_cast<long long>(g + 1), prefix + "STORED) já foi importada no arquivo (ANTIGO.TXT)"}}},
        {"a line without a box opening the second group", ReaderKind::Interno, &L447, g + 3,
         {{g + 1, "0000000000"}, {g + 3, "STORED"}},
         {{static_cast<long long>(g + 1), texts::kBoxMissing},
          {static_cast<long long>(g + 3), prefix + "STORED) já foi importada no arquivo (ANTIGO.TXT)"}}},
        {"a file shorter than a group", ReaderKind::Interno, &L447, 3, {{1, "STORED"}, {2, dup}, {3, dup}},
         {{1, prefix + "STORED) já foi importada no arquivo (ANTIGO.TXT)"},
          {3, prefix + dup + ") já foi importada no arquivo (f.txt)"}}},
        {"two whole groups, the last line repeating the first", ReaderKind::Interno, &L447, 2 * g,
         {{1, dup}, {2 * g, dup}}, {{static_cast<long long>(2 * g), prefix + dup + ") já foi importada no arquivo (f.txt)"}}},
        {"the 251's box compared without its zeros, in the second group", ReaderKind::Txt251, &Line251, g + 2,
         {{g + 2, "0000000000000000000STORED"}},
         {{static_cast<long long>(g + 2), prefix + "0000000000000000000STORED) já foi importada no arquivo (ANTIGO.TXT)"}}},
        {"the CSV's lines counted from 0", ReaderKind::Csv, &LineCsv, g + 1, {{1, "77777"}, {g + 1, "77777"}},
         {{static_cast<long long>(g), prefix + "77777) já foi importada no arquivo (f.csv)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        for (std::size_t n = 1; n <= c.lines; ++n) {
            const auto given = c.boxes.find(n);
            std::string box = given != c.boxes.end() ? given->second : std::to_string(500000 + n);
            // Only generated boxes are padded: 500001 gets nine zeros for the 447 and nineteen for
            // the 251. Boxes given by the case go in exactly as written.
            if (given == c.boxes.end() && c.kind != ReaderKind::Csv)
                box.insert(0, (c.kind == ReaderKind::Txt251 ? 25 : 15) - box.size(), '0');
            lines.push_back(c.line(box));
        }
        const std::string path = c.kind == ReaderKind::Csv ? "/tmp/f.csv" : "/tmp/f.txt";
        // Each read gets its own lookups object because ReaderDatabaseSql remembers answers; with
        // a shared one, the second read could be served from what the first had fetched.
        ReaderDatabaseSql grouped(*db, 7, 1);
        ReaderDatabaseSql alone(*db, 7, 1);
        LineByLine lineByLine(alone);
        // Calls the reader directly, without the store step, so both reads see the same tables.
        const auto read = [&](ReaderDatabase& database) {
            switch (c.kind) {
            case ReaderKind::Txt251: return LeArquivoTXT251(path, Join(lines), database);
            case ReaderKind::Csv: return LeArquivoCSVPadrao(path, Join(lines), database);
            default: return LeArquivoInterno(path, Join(lines), database);
            }
        };
        const ReadResult r = read(grouped);
        EXPECT_EQ(r.outcome, ReadOutcome::Failed);
        std::vector<std::pair<long long, std::string>> rows;
        for (const Inconsistency& row : r.rows)
            rows.emplace_back(row.line, row.message);
        EXPECT_EQ(rows, c.expected);
        const ReadResult expected = read(lineByLine);
        // The expected list above holds only line and message. This compares whole rows, with
        // file, position and content as well.
        EXPECT_EQ(r.rows, expected.rows);
        EXPECT_EQ(r.error, expected.error);
    }
}

// Every reader kind, built-in and configured, tells the database its lines' boxes and product codes a group
// at a time: a file of three groups asks a few questions, not one or two per line, and its rows are those
// of a line-by-line read (a box repeated across groups, one stored before, codes no product has).
TEST_P(ReaderDatabaseTest, EachReaderAsksAheadAndKeepsTheRowsOfALineByLineRead)
{
    // Product codes are compared as text, and the formats may write 941 at different widths.
    // Together with SetUp's two codes, 941 now has a product when written with 3, 5, 6, 12 or 15
    // digits.
    fi->ProdutoFornecedor(76, {.codigoMaterial = 43, .codigoFornecedor = 7, .codigoMaterialFornecedor = "941"})
        .ProdutoFornecedor(75, {.codigoMaterial = 44, .codigoFornecedor = 7, .codigoMaterialFornecedor = "000941"})
        .ProdutoFornecedor(74, {.codigoMaterial = 45, .codigoFornecedor = 7, .codigoMaterialFornecedor = "000000000000941"});
    // Turns the sample fields into a configured layout, numbering them from 1 in the order given,
    // so the layout matches the lines built from the same samples.
    const auto layout = [](const std::vector<server::SampleField>& fields, const char* formato) {
        ConfiguredLayout l;
        l.formato = formato;
        long long ordem = 0;
        for (const server::SampleField& f : fields)
            l.fields.push_back({f.campo, ++ordem, f.formato});
        return l;
    };
    const ConfiguredLayout delimited = layout(server::SampleDelimitedFields(), "P");
    const ConfiguredLayout fixed = layout(server::SampleFixedFields(), "F");
    struct Kind {
        const char* name;
        std::function<std::string(const server::SampleBox&, long long)> line;
        std::function<ReadResult(std::string, ReaderDatabase&)> read;
    };
    const Kind kinds[] = {
        {"447", [](const server::SampleBox& b, long long n) { return server::SampleLine447(b, n); },
         [](std::string bytes, ReaderDatabase& d) { return LeArquivoInterno("/tmp/f.txt", std::move(bytes), d); }},
        {"csv", [](const server::SampleBox& b, long long) { return server::SampleLineCsv(b); },
         [](std::string bytes, ReaderDatabase& d) { return LeArquivoCSVPadrao("/tmp/f.csv", std::move(bytes), d); }},
        {"semicolon", [](const server::SampleBox& b, long long) { return server::SampleLineDelimited(b, ';'); },
         [&](std::string bytes, ReaderDatabase& d) { return LeArquivoPontoVirgula("/tmp/f.txt", std::move(bytes), delimited, d); }},
        {"fixed width", [](const server::SampleBox& b, long long) { return server::SampleLineFixed(b); },
         [&](std::string bytes, ReaderDatabase& d) { return LeArquivoFixo("/tmp/f.txt", std::move(bytes), fixed, d); }},
    };
    const std::size_t g = kBoxGroup, lines = 2 * g + 5;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> file;
        for (std::size_t n = 1; n <= lines; ++n) {
            server::SampleBox b;
            b.caixa = std::to_string(700000 + n);
            if (n == g + 1) b.caixa = std::to_string(700000 + 2);   // repeats line 2, a group earlier
            if (n == 2 * g) b.caixa = std::to_string(700000 + g);   // repeats the first group's last line
            if (n == g + 2 || n == 3) b.caixa = "LISTED";           // stored before, and then repeated
            // After the first group, every third line has a code of its own that no product has,
            // such as 95000 + n. Asked one by one, these would take far more questions than the
            // limit of 8 below.
            b.codigo = n > g && n % 3 == 0 ? std::to_string(95000 + n) : "941";
            file.push_back(k.line(b, static_cast<long long>(n)));
        }
        const std::string bytes = server::SampleFile(file);
        ReaderDatabaseSql grouped(*db, 7, 1);
        db->Log().SetLimit(0);
        db->Log().Clear();
        const ReadResult r = k.read(bytes, grouped);
        long long boxQuestions = 0, productQuestions = 0;
        // These reads store nothing, so no insert can add to the counts and the texts need no
        // filter on SELECT.
        for (const std::string& text : db->Log().Texts()) {
            boxQuestions += text.find("NUMERO_CAIXA") != std::string::npos;
            productQuestions += text.find("CODIGO_MATERIAL_FORNECEDOR") != std::string::npos;
        }
        EXPECT_LE(boxQuestions, 8);
        EXPECT_GE(productQuestions, 1);
        EXPECT_LE(productQuestions, 8);
        ReaderDatabaseSql alone(*db, 7, 1);
        LineByLine lineByLine(alone);
        const ReadResult expected = k.read(bytes, lineByLine);
        EXPECT_EQ(r.outcome, ReadOutcome::Failed);
        EXPECT_TRUE(r.inconsistencyStop);
        EXPECT_EQ(r.error, expected.error);
        EXPECT_EQ(r.rows, expected.rows);
        // Keeps the comparison from passing on two empty or nearly empty lists.
        EXPECT_GE(r.rows.size(), 3u);
    }
}

// Every lookup a reader runs per line finds its rows through an index, so a read costs the same over 10,000
// or 100,000 stored items, on either engine.
TEST_P(ReaderDatabaseTest, EachPerLineLookupSearchesAnIndex)
{
    // The array keeps bare pointers, so the two group functions must return a reference to a
    // string that outlives it; the text of a temporary would be gone before the loop.
    const char* const statements[] = {
        ReaderDatabaseSql::kBoxAnySql, ReaderDatabaseSql::kBoxAllSuppliersSql, ReaderDatabaseSql::kBoxImportSupplierSql, ReaderDatabaseSql::kProductSql,
        ReaderDatabaseSql::kSupplierSql, ReaderDatabaseSql::kSpeciesSql, ReaderDatabaseSql::kAgeSql,
        ReaderDatabaseSql::BoxGroupSql().c_str(), ReaderDatabaseSql::ProductGroupSql().c_str()};
    for (const char* oracle : statements) {
        SCOPED_TRACE(oracle);
        const std::vector<server::PlanStep> plan = server::QueryPlan(*db, oracle);
        // An empty plan would let the loop below pass without checking anything.
        ASSERT_FALSE(plan.empty());
        // Every step is checked, not just the first, because a joined table could be read whole
        // even when the leading one uses an index.
        for (const server::PlanStep& step : plan)
            EXPECT_FALSE(step.readsWholeTable) << step.text;
    }
}

// Runs each test once per engine, with the engine in the test's name, so a failure shows which one
// it belongs to.
INSTANTIATE_TEST_SUITE_P(Engines, ReaderDatabaseTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::fileimport::testing
