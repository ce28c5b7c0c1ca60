// The readers' database side on the import tables: each reader against a fixture database, the store step,
// the transaction, and the per-line lookups searching an index.
#include "ImportDbFixture.h"
#include "ReaderFixture.h"
#include "fileimport/ImportFileRead.h"
#include "fileimport/ReaderDatabaseSql.h"
#include "server/QueryPlan.h"

namespace vornu::fileimport::testing {
namespace {

using Table = std::vector<std::vector<std::string>>;

class ReaderDatabaseTest : public ImportDbTest {
protected:
    void SetUp() override
    {
        ImportDbTest::SetUp();
        fx->Fornecedor({.codigoFornecedor = 7, .razaoSocial = "FRIGORIFICO FORNECEDOR", .cgc = "12345678000199"});
        fx->Fornecedor({.codigoFornecedor = 8, .razaoSocial = "OUTRO FORNECEDOR"});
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
        fx->Sequence("VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO", 5).Sequence("VORNU_VEN.SQ_IMPORTACAO_PRODUTO_ITEM", 20);
    }

    ReadResult ReadFile(ReaderKind kind, const std::string& path, const std::string& bytes)
    {
        LeituraArquivo l;
        l.kind = kind;
        l.path = path;
        l.bytes = bytes;
        l.header = {12345, 1};
        return LeArquivoImportacao(*db, importacao, l);
    }

    long long Stored(const std::string& table) { return fx->Count(table, table == "VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO" ? "ID_IMPORTACAO_PRODUTO = 1" : "ID_IMPORTACAO_PRODUTO_ARQUIVO < 90"); }

    const ArquivoImportacao importacao{1, 7, 3};
};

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

std::string L447(const std::string& box) { return Line447(box); }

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
        fx->Scalar("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO < 90");
        fx->Scalar("DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = 1");
        const std::string bytes = Join({c.line(c.box1), c.line(c.box2)});
        const ReadResult r = ReadFile(c.kind, std::string("/tmp/fornecedor/") + c.fileName, bytes);
        ASSERT_TRUE(r.Ok()) << r.error << (r.rows.empty() ? "" : " / " + r.rows[0].message);
        EXPECT_FALSE(db->InTransaction());
        const Table files = Rows("SELECT ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO, ID_LAYOUT_ARQUIVO_EXP_REC FROM "
                                 "VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = 1");
        EXPECT_EQ(files, (Table{{"1", c.fileName, "3"}}));
        EXPECT_EQ(Text("SELECT ARQUIVO FROM VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = 1"), bytes);
        const Table items = Rows("SELECT I.NUMERO_CAIXA, I.SEQUENCIAL_PRODUTO FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM I, "
                                 "VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO A WHERE A.ID_IMPORTACAO_PRODUTO_ARQUIVO = "
                                 "I.ID_IMPORTACAO_PRODUTO_ARQUIVO AND A.ID_IMPORTACAO_PRODUTO = 1 "
                                 "ORDER BY I.ID_IMPORTACAO_PRODUTO_ITEM");
        const std::string product = std::to_string(c.product);
        EXPECT_EQ(items, (Table{{c.stored1, product}, {c.stored2, product}}));
        // The stored box is found by the next read of the same box, whichever supplier reads it.
        ReaderDatabaseSql lookups(*db, 8);
        EXPECT_EQ(lookups.StoredBoxFile(c.stored1, BoxScope::AllSuppliers), std::optional<std::string>(c.fileName));
    }
}

TEST_P(ReaderDatabaseTest, TheSlaughterAndPalletColumnsOfTheOwnFormatAreStored)
{
    std::string line = Line447("000000000012345");
    line.replace(332, 20, "00000000000000000042");
    line.replace(352, 6, "000025");
    const ReadResult r = ReadFile(ReaderKind::Interno, "/tmp/f.TXT", Join({line}));
    ASSERT_TRUE(r.Ok()) << r.error;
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
    for (int n = 1; n <= 131; ++n) {
        const std::string box = "B" + std::to_string(1000 + n);
        const bool pallet = n % 3 == 0, slaughter = n % 2 == 0;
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
    ReaderDatabaseSql lookups(*db, 7);
    EXPECT_EQ(lookups.StoredBoxFile("STORED", BoxScope::AllSuppliers), std::optional<std::string>("ANTIGO.TXT"));
    EXPECT_EQ(lookups.StoredBoxFile("STORED", BoxScope::ImportSupplier), std::nullopt);   // another supplier's
    EXPECT_EQ(lookups.StoredBoxFile("CANCELLED", BoxScope::AllSuppliers), std::nullopt);  // a cancelled import
    EXPECT_EQ(lookups.StoredBoxFile("NONE", BoxScope::AllSuppliers), std::nullopt);
    // An import opened from a reception counts once a reception names it, or while it is the one being read.
    EXPECT_EQ(lookups.StoredBoxFile("STRANDED", BoxScope::AllSuppliers), std::nullopt);
    EXPECT_EQ(lookups.StoredBoxFile("STRANDED", BoxScope::ImportSupplier), std::nullopt);
    EXPECT_EQ(ReaderDatabaseSql(*db, 7, 92).StoredBoxFile("STRANDED", BoxScope::ImportSupplier),
              std::optional<std::string>("INTERROMPIDO.TXT"));
    fx->Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET ID_IMPORTACAO_PRODUTO = 92 WHERE ID_RECEPCAO_PRODUTO = 2");
    EXPECT_EQ(lookups.StoredBoxFile("STRANDED", BoxScope::AllSuppliers), std::optional<std::string>("INTERROMPIDO.TXT"));
    EXPECT_EQ(lookups.StoredBoxFile("LISTED", BoxScope::AllSuppliers), std::optional<std::string>("LISTA.TXT"));
    EXPECT_EQ(lookups.ProductFor("00941"), std::optional<long long>(77));
    EXPECT_EQ(lookups.ProductFor("941"), std::nullopt);                                    // text, not a number
    EXPECT_TRUE(lookups.SupplierIntegrated("12345678000199"));
    EXPECT_FALSE(lookups.SupplierIntegrated("00000000000000"));
    EXPECT_TRUE(lookups.SpeciesMapped("12345678000199", 5));
    EXPECT_FALSE(lookups.SpeciesMapped("12345678000199", 6));
    EXPECT_TRUE(lookups.AgeMapped("12345678000199", 3));
    EXPECT_FALSE(lookups.AgeMapped("12345678000199", 5));

    // A code's product is remembered for the rest of the read; a new read sees the change.
    fx->Scalar("DELETE FROM VORNU_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL_FORNECEDOR = '00941'");
    EXPECT_EQ(lookups.ProductFor("00941"), std::optional<long long>(77));
    ReaderDatabaseSql next(*db, 7);
    EXPECT_EQ(next.ProductFor("00941"), std::nullopt);
    // Another supplier's codes are not this supplier's.
    ReaderDatabaseSql other(*db, 8);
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
    for (const std::string& bytes : {Join({LineCsv("12345"), LineCsv("12346")}), Join(many)}) {
        const ReadResult r = ReadFile(ReaderKind::Csv, "/tmp/f.csv", bytes);
        EXPECT_EQ(r.outcome, ReadOutcome::Failed);
        EXPECT_EQ(r.error.rfind("Falha ao gravar os itens do arquivo.\rErro: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find("disco cheio"), std::string::npos);
        const std::string end = "\rProcessamento Cancelado !";
        EXPECT_EQ(r.error.substr(r.error.size() - end.size()), end);
        EXPECT_EQ(Stored("VORNU_VEN.IMPORTACAO_PRODUTO_ARQUIVO"), 0);
        EXPECT_EQ(Stored("VORNU_VEN.IMPORTACAO_PRODUTO_ITEM"), 0);
        EXPECT_FALSE(db->InTransaction());
    }
}

// Every lookup a reader runs per line finds its rows through an index, so a read costs the same over 10,000
// or 100,000 stored items, on either engine.
TEST_P(ReaderDatabaseTest, EachPerLineLookupSearchesAnIndex)
{
    const char* const statements[] = {
        ReaderDatabaseSql::kBoxAnySql, ReaderDatabaseSql::kBoxAllSuppliersSql, ReaderDatabaseSql::kBoxImportSupplierSql, ReaderDatabaseSql::kProductSql,
        ReaderDatabaseSql::kSupplierSql, ReaderDatabaseSql::kSpeciesSql, ReaderDatabaseSql::kAgeSql};
    for (const char* oracle : statements) {
        SCOPED_TRACE(oracle);
        const std::vector<server::PlanStep> plan = server::QueryPlan(*db, oracle);
        ASSERT_FALSE(plan.empty());
        for (const server::PlanStep& step : plan)
            EXPECT_FALSE(step.readsWholeTable) << step.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ReaderDatabaseTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::fileimport::testing
