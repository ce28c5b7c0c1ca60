// The fixture builder and the demo data folder.
#include "TempFolder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "server/Database.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "server/RawSql.h"
#include "server/Sequences.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>

namespace vornu::server {
namespace {

// Modulo-11 check of a CNPJ (14 digits) or CPF (11 digits) written with its mask.
bool ValidTaxNumber(const std::string& masked) {
    // Holds the digits alone, so dots, slash and dash of the mask play no part in the sum.
    std::string d;
    for (char c : masked) {
        if (c >= '0' && c <= '9') d += c;
    }
    // The digit count alone decides which rule applies, and an empty text or any other length
    // fails here, before the subtraction below could wrap around.
    if (d.size() != 14 && d.size() != 11) return false;
    bool cnpj = d.size() == 14;
    // Two passes, one for each check digit: the first sums the digits before it, the second also
    // takes in the check digit just confirmed. For 14 digits len is 12 and then 13, for 11 digits
    // 9 and then 10.
    for (std::size_t len = d.size() - 2; len < d.size(); ++len) {
        int sum = 0;
        for (std::size_t i = 0; i < len; ++i) {
            // CNPJ weights run from 2 to 9 counted from the right and then start again, so with
            // len 12 the leftmost digit weighs 11 % 8 + 2 = 5. CPF weights just fall to 2: from 10
            // with len 9, from 11 with len 10.
            int weight = cnpj ? static_cast<int>((len - 1 - i) % 8) + 2 : static_cast<int>(len + 1 - i);
            sum += (d[i] - '0') * weight;
        }
        int r = sum % 11;
        // A sum of 162 leaves 8, so the check digit must be 3. Remainders 0 and 1 would give 11
        // and 10, which are no single digits, and stand for 0.
        if (d[len] - '0' != (r < 2 ? 0 : 11 - r)) return false;
    }
    return true;
}

TEST(Fixture, WritesOnlyTheNamedColumnsAndLeavesTheLogAlone) {
    auto db = Fixture::NewDatabase();
    Fixture fx(*db);
    // Emptied here so that the size checked below counts only what the fixture's own writes would
    // add.
    db->Log().Clear();
    fx.Entidade({.idEntidade = 10, .ativa = Variant::Null()})
        .Entidade({.idEntidade = 11, .codigoEntidade = 500, .nome = "OUTRA"})
        .Config({{"CODIGO_PAIS_EMPRESA", 1058}})
        .Config({{"calculo_faturamento", "METODO_C"}});
    EXPECT_EQ(db->Log().Size(), 0u);
    // An explicit null reaches the column as null and is not replaced by a default.
    EXPECT_TRUE(fx.Scalar("SELECT ATIVA FROM VORNU_VEN.ENTIDADE WHERE ID_ENTIDADE = 10").v.IsNull());
    // A code left out of the builder takes the entity's id, while the 500 given for entity 11 is
    // kept.
    EXPECT_EQ(fx.Scalar("SELECT CODIGO_ENTIDADE FROM VORNU_VEN.ENTIDADE WHERE ID_ENTIDADE = 10").v.ToInt(), 10);
    EXPECT_EQ(fx.Scalar("SELECT CODIGO_ENTIDADE FROM VORNU_VEN.ENTIDADE WHERE ID_ENTIDADE = 11").v.ToInt(), 500);
    // Still one configuration row, holding both settings.
    EXPECT_EQ(fx.Count("VORNU.CONFIG_VORNU"), 1);
    // The second Config call adds to the row of the first, and its lower-case key still finds the
    // upper-case column.
    EXPECT_EQ(fx.Scalar("SELECT CODIGO_PAIS_EMPRESA || '/' || CALCULO_FATURAMENTO FROM VORNU.CONFIG_VORNU").v.ToString(),
              "1058/METODO_C");
}

TEST(Fixture, ScratchValuesGoToTheColumnOfTheirKind) {
    auto db = Fixture::NewDatabase();
    Fixture fx(*db);
    fx.ClausulaIn(0, 15).ClausulaIn(0, "ABC").ClausulaIn(0, DateTime::EncodeDate(2026, 5, 4));
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 0 AND NUMERO = 15 AND DATA IS NULL AND CARACTER IS NULL"), 1);
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 0 AND CARACTER = 'ABC' AND NUMERO IS NULL"), 1);
    // The column holds the date as a day number. The cast to int loses nothing, because this date
    // has no time of day.
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 0 AND DATA = " +
                                                std::to_string(static_cast<int>(DateTime::EncodeDate(2026, 5, 4).value))),
              1);
}

TEST(Fixture, SequenceIsCreatedOrMovedToTheNextValueWanted) {
    auto db = Fixture::NewDatabase();
    Fixture fx(*db);
    fx.Sequence("VORNU_VEN.SQ_TESTE", 40);
    EXPECT_EQ(db->QueryValue("SELECT VORNU_VEN.SQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL").v.ToInt(), 40);
    // The sequence stands at 41 by now, so this also shows that it can be moved backwards.
    fx.Sequence("VORNU_VEN.SQ_TESTE", 7);
    EXPECT_EQ(db->QueryValue("SELECT VORNU_VEN.SQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL").v.ToInt(), 7);
    EXPECT_EQ(db->QueryValue("SELECT VORNU_VEN.SQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL").v.ToInt(), 8);
    // Unlike the fixture's Sequence, CreateSequence refuses a name that already exists.
    EXPECT_THROW(CreateSequence(*db, "VORNU_VEN.SQ_TESTE"), DatabaseError);
    DropSequence(*db, "VORNU_VEN.SQ_TESTE");
    EXPECT_FALSE(SequenceExists(*db, "VORNU_VEN.SQ_TESTE"));
}

TEST(DemoData, IsASmallFirmWithValidDocumentsLogosAndConfiguration) {
    auto db = Fixture::NewDatabase();
    FillDemoData(*db);
    Fixture fx(*db);
    EXPECT_EQ(fx.Count("VORNU_FIS.EMPRESA"), 2);
    EXPECT_GE(fx.Count("VORNU_VEN.ENTIDADE"), 6);
    EXPECT_EQ(fx.Count("VORNU_VEN.ENTIDADE", "ATIVA = 0"), 1);
    EXPECT_GE(fx.Count("VORNU_MAT.FORNECEDOR"), 3);
    EXPECT_GE(fx.Count("VORNU_VEN.PRODUTO"), 8);
    EXPECT_GE(fx.Count("VORNU_VEN.PRODUTO", "TIPO_CLASSIFICACAO = 'CCO'"), 1);
    EXPECT_GE(fx.Count("VORNU_VEN.PRODUTO", "COMESTIVEL = 0"), 1);
    EXPECT_EQ(fx.Count("VORNU.CONFIG_VORNU"), 1);
    // Every supplier is an entity with the same code.
    EXPECT_EQ(fx.Count("VORNU_MAT.FORNECEDOR", "CODIGO_FORNECEDOR NOT IN (SELECT CODIGO_ENTIDADE FROM VORNU_VEN.ENTIDADE)"),
              0);

    RawStatement docs(db->Handle(), "SELECT CNPJ FROM VORNU_FIS.EMPRESA UNION ALL SELECT CPF_CNPJ FROM VORNU_VEN.ENTIDADE");
    int seen = 0;
    while (docs.Step()) {
        std::string doc = docs.Column(0).v.ToString();
        EXPECT_TRUE(ValidTaxNumber(doc)) << doc;
        ++seen;
    }
    // Two companies and at least six entities give eight documents. Without this floor an empty
    // result would pass the loop unchecked.
    EXPECT_GE(seen, 8);

    RawStatement logos(db->Handle(), "SELECT LOGOTIPO FROM VORNU_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    while (logos.Step()) {
        db::Value logo = logos.Column(0);
        // These two are assertions because the signature and decoding checks below mean nothing
        // without a blob of at least two bytes.
        ASSERT_TRUE(logo.isBlob);
        ASSERT_GE(logo.blob.size(), 2u);
        EXPECT_EQ(logo.blob.substr(0, 2), "BM");
        // Decoding the whole blob catches a picture that has the right first two bytes but a
        // broken body; Qt answers that with a null image.
        QImage image = QImage::fromData(QByteArray(logo.blob.data(), static_cast<qsizetype>(logo.blob.size())), "BMP");
        EXPECT_FALSE(image.isNull());
    }

    // New keys continue after the demo's own.
    EXPECT_GT(db->QueryValue("SELECT VORNU_VEN.SQ_ENTIDADE.NEXTVAL FROM DUAL").v.ToInt(),
              fx.Scalar("SELECT MAX(ID_ENTIDADE) FROM VORNU_VEN.ENTIDADE").v.ToInt());
    EXPECT_GT(db->QueryValue("SELECT VORNU_VEN.SQ_PRODUTO.NEXTVAL FROM DUAL").v.ToInt(),
              fx.Scalar("SELECT MAX(SEQUENCIAL_PRODUTO) FROM VORNU_VEN.PRODUTO").v.ToInt());
}

TEST(DemoData, FolderIsWrittenOnceAndANonEmptyFolderIsRefused) {
    test::TempFolder temp;
    auto folder = temp.path() / "demo";
    WriteDemoData(folder);
    {
        // The inner block ends the fixture and the database before the folder is written to again.
        auto db = OpenDataFolder(folder);
        Fixture fx(*db);
        EXPECT_EQ(fx.Count("VORNU_FIS.EMPRESA"), 2);
    }
    EXPECT_THROW(WriteDemoData(folder), GeneralError);

    auto other = temp.path() / "ocupada";
    std::filesystem::create_directories(other);
    // The temporary stream is closed at the end of this statement, so the file is in place before
    // the call below. One unrelated file is enough for a refusal.
    std::ofstream(other / "nota.txt") << "x";
    EXPECT_THROW(WriteDemoData(other), GeneralError);
    // The refusal must come before anything is written, so the foreign folder gains no
    // configuration file.
    EXPECT_FALSE(std::filesystem::exists(other / "server.conf"));
}

} // namespace
} // namespace vornu::server
