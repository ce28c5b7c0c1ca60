// The layout tables and the server's layout copy: the copy is a new layout with the given description and
// kind and the origin's field rows in their order; a refused or failed copy leaves nothing behind. The copy
// runs on both engines.
#include "EngineFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "server/Fixture.h"
#include "server/FixtureLayouts.h"

#include <gtest/gtest.h>

namespace vornu::server {
namespace {

// The copy is called as an anonymous block with named binds, so a description is passed as a value
// and never becomes part of the statement text.
const char* const kCopia =
    "BEGIN vornu_ven.pkg_layout_arquivo_exp_rec.copiarlayoutarquivo(:p_id_layout_arquivo_exp_rec, "
    ":p_descricao_layout_destino, :p_formato); END;";

// Each case starts from one layout with three fields on a fresh database of the engine under test.
// The helpers turn rows into short texts, so that one comparison covers a whole layout or its
// whole field list.
class LayoutCopyTest : public ::testing::TestWithParam<Engine> {
protected:
    // Must stay declared before fx, which is a reference obtained from it while the members are
    // initialised.
    EngineDatabase db{GetParam()};
    Fixture& fx = db.fx();

    void SetUp() override {
        LayoutArquivo(fx, {.id = 5, .descricao = "FORNECEDOR A", .expedicao = 1, .recepcao = 1, .formato = "F"});
        // The fields go in as 2, 1, 3, so a copy that numbered them by insertion instead of
        // keeping ORDEM would show up.
        LayoutCampo(fx, {.idLayout = 5, .campo = "PESO", .formato = "99999999", .ordem = 2});
        LayoutCampo(fx, {.idLayout = 5, .campo = "NUMERO_CAIXA", .formato = "XXXXXXXXXX", .ordem = 1});
        LayoutCampo(fx, {.idLayout = 5, .campo = "BRANCOS", .formato = "XXXX", .ordem = 3});
        // Fixes the key of the next layout, which lets the tests look for the copy under 40.
        fx.Sequence("VORNU_VEN.SQ_LAYOUT_ARQUIVO_EXP_REC", 40);
    }

    void Copia(const Variant& origem, const Variant& descricao, const Variant& formato) {
        db.Execute(kCopia, {{"p_id_layout_arquivo_exp_rec", db::Value(origem)},
                            {"p_descricao_layout_destino", db::Value(descricao)},
                            {"p_formato", db::Value(formato)}});
    }
    // Null and empty both read as an empty text, so the expected strings are the same for both
    // engines.
    static std::string Text(const db::Value& v) { return v.v.IsEmptyOrNull() ? "" : v.v.ToString(); }
    // Gives description, the two direction flags, kind, then the active and internal flags: layout
    // 5 reads "FORNECEDOR A|11|F|10". An unknown id gives an empty text.
    std::string Layout(int id) {
        auto rows = db.Rows("SELECT DESCRICAO, EXPEDICAO, RECEPCAO, FORMATO, ATIVO, USO_INTERNO "
                            "FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = ?1",
                            {db::Value(Variant(id))});
        if (rows.empty()) return "";
        const auto& r = rows[0];
        return Text(r[0]) + "|" + Text(r[1]) + Text(r[2]) + "|" + Text(r[3]) + "|" + Text(r[4]) + Text(r[5]);
    }
    // Lists the fields by ORDEM as "1:NUMERO_CAIXA=XXXXXXXXXX 2:PESO=99999999"; a layout without
    // fields gives an empty text.
    std::string Campos(int id) {
        std::string out;
        for (const auto& r : db.Rows("SELECT ORDEM, CAMPO, FORMATO FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS "
                                     "WHERE ID_LAYOUT_ARQUIVO_EXP_REC = ?1 ORDER BY ORDEM",
                                     {db::Value(Variant(id))})) {
            out += (out.empty() ? "" : " ") + Text(r[0]) + ":" + Text(r[1]) + "=" + Text(r[2]);
        }
        return out;
    }
    long long Count(const char* table) {
        return fx.Scalar(std::string("SELECT COUNT(*) FROM ") + table).v.ToInt();
    }
};

TEST_P(LayoutCopyTest, CopyIsANewLayoutWithTheDescriptionKindAndTheOriginsFieldsInOrder) {
    // The accent and the apostrophe must come through the bind unchanged.
    Copia(5, "CÓPIA D'OESTE", "T");
    EXPECT_EQ(Layout(40), "CÓPIA D'OESTE|11|T|10");
    EXPECT_EQ(Campos(40), "1:NUMERO_CAIXA=XXXXXXXXXX 2:PESO=99999999 3:BRANCOS=XXXX");
    EXPECT_EQ(Layout(5), "FORNECEDOR A|11|F|10");
    EXPECT_EQ(Campos(5), Campos(40));
    // Three rows of the origin and three of the copy: the fields are duplicated, not moved.
    EXPECT_EQ(Count("VORNU_VEN.LAYOUT_EXP_REC_CAMPOS"), 6);
}

TEST_P(LayoutCopyTest, WithoutAKindTheCopyKeepsTheOrigins) {
    Copia(5, "SEM FORMATO", Variant());
    EXPECT_EQ(Layout(40), "SEM FORMATO|11|F|10");
}

TEST_P(LayoutCopyTest, AnInternalOriginGivesAConfiguredCopy) {
    LayoutArquivo(fx, {.id = 6, .descricao = "CSV", .formato = "P", .usoInterno = 1});
    Copia(6, "CSV DO FORNECEDOR", "P");
    // The origin's internal flag of 1 becomes 0 in the copy, while the direction flags are carried
    // over as 0 and 1. An origin without fields is no error.
    EXPECT_EQ(Layout(40), "CSV DO FORNECEDOR|01|P|10");
    EXPECT_EQ(Campos(40), "");
}

TEST_P(LayoutCopyTest, AnUnknownOriginOrAMissingDescriptionIsRefusedAndWritesNothing) {
    EXPECT_THROW(Copia(999, "COPIA", "T"), DatabaseError);
    EXPECT_THROW(Copia(Variant(), "COPIA", "T"), DatabaseError);
    EXPECT_THROW(Copia(5, Variant(), "T"), DatabaseError);
    // The counts are still those of SetUp, one layout and three fields, after all three refusals.
    EXPECT_EQ(Count("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC"), 1);
    EXPECT_EQ(Count("VORNU_VEN.LAYOUT_EXP_REC_CAMPOS"), 3);
}

TEST_P(LayoutCopyTest, AFailureAmongTheFieldRowsTakesTheWholeCopyBack) {
    // A field row whose key is already taken by the next value of the sequence.
    fx.Sequence("VORNU_VEN.SQ_LAYOUT_EXP_REC_CAMPOS", 100);
    // The copy's first field takes key 100 and the second runs into this 101, so the failure comes
    // when the layout row and one field are already written. Layout 77 keeps the blocking row out
    // of the origin's own fields.
    LayoutCampo(fx, {.id = 101, .idLayout = 77, .campo = "PESO", .ordem = 1});
    EXPECT_THROW(Copia(5, "COPIA", "T"), DatabaseError);
    EXPECT_EQ(Layout(40), "");
    EXPECT_EQ(Count("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC"), 1);
    // The three fields of SetUp and the blocking row remain; the field already copied under key
    // 100 is gone too, although the test opened no transaction of its own.
    EXPECT_EQ(Count("VORNU_VEN.LAYOUT_EXP_REC_CAMPOS"), 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, LayoutCopyTest, ::testing::Values(Engine::Folder, Engine::Server), EngineName);

TEST(LayoutFieldsView, HoldsTheFieldsWithDescriptionsDefaultMasksAndTheEditFlag) {
    auto db = Fixture::NewDatabase();
    Fixture fx{*db};
    EXPECT_EQ(fx.Scalar("SELECT COUNT(DISTINCT CAMPO) FROM VORNU_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP").v.ToInt(), 51);
    EXPECT_EQ(fx.Scalar("SELECT COUNT(*) FROM VORNU_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP WHERE DESCRICAO IS NULL "
                        "OR FORMATO_PADRAO IS NULL OR PERMITE_EDICAO NOT IN ('S', 'N')").v.ToInt(), 0);
    // Joining the columns checks description, default mask and edit flag of one field in a single
    // comparison.
    EXPECT_EQ(fx.Scalar("SELECT DESCRICAO || '|' || FORMATO_PADRAO || '|' || PERMITE_EDICAO FROM "
                        "VORNU_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP WHERE CAMPO = 'DATA_PRODUCAO'").v.ToString(),
              "Data Produção|DD/MM/YYYY|S");
}

} // namespace
} // namespace vornu::server
