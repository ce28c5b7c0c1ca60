// The derived situation and the rows the reception list never shows, read through the list query itself,
// and the closing state the editor asks.
#include "ReceivingFixture.h"

#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "receiving/CodigosRecepcao.h"
#include "receiving/SituacaoEncerramento.h"
#include "receiving/SqlOrdemRecebimento.h"

#include <map>
#include <memory>
#include <string>

namespace vornu::test {
namespace {

using receiving::SqlListaRecepcoes;

// Reads the reception list back through its own query and checks which rows appear, in what
// situation and in what order. Lista binds the company, a 30-day period and the four switches and
// opens the query; Listed walks it into a map by reception id. The list tests first insert
// receptions by changing a few columns of the fixture's row, then list them. Two tests leave the
// list aside: one asks for the closing state before and after a batch exists, the other checks the
// captions of codes without a database.
class ReceivingListTest : public ReceivingTest {
protected:
    // One switch per situation, 1 to show and 0 to hide it. Calls fill it by position, so the
    // order counts: {0, 0, 1, 0} asks for the released ones alone.
    struct Boxes {
        int abertos, encerrados, liberadas, finalizados;
    };
    // The list query opened for a company around kDia with the four situation switches.
    std::unique_ptr<db::TQuery> Lista(int empresa = 1, Boxes b = {1, 1, 1, 1}) {
        auto q = std::make_unique<db::TQuery>("", "Data_Base");
        q->SQL.Add(SqlListaRecepcoes());
        q->ParamByName("codigo_empresa").SetAsInteger(empresa);
        q->ParamByName("data_inicial").SetAsDate(DateTime(kDia - 30));
        q->ParamByName("data_final").SetAsDate(DateTime(kDia));
        q->ParamByName("abertos").SetAsInteger(b.abertos);
        q->ParamByName("encerrados").SetAsInteger(b.encerrados);
        q->ParamByName("liberadas").SetAsInteger(b.liberadas);
        q->ParamByName("finalizados").SetAsInteger(b.finalizados);
        q->Open();
        return q;
    }
    // Reception id -> SITUACAO of the rows the list shows for company 1 around kDia.
    std::map<long long, std::string> Listed(Boxes b = {1, 1, 1, 1}) {
        auto lista = Lista(1, b);
        db::TQuery& q = *lista;
        std::map<long long, std::string> out;
        for (; !q.Eof(); q.Next())
            out[static_cast<long long>(q.FieldByName("ID_RECEPCAO_PRODUTO").AsFloat())] = q.FieldByName("SITUACAO").AsString();
        return out;
    }
};

TEST_P(ReceivingListTest, TheSituationFollowsTheClosingReleasePrintAndEntryNote) {
    const Variant encerrada = Variant(DateTime(kDia));
    // Cases 8 and 9 both name number 900 and differ in the series alone, so this one note settles
    // both.
    fx.Row("VORNU_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 900},
                                      {"SERIE", "1"}, {"ESPECIE", "nfe"}, {"CODIGO_FORNECEDOR", 7},
                                      {"DATA_FECHAMENTO", Variant(DateTime(kDia))}});
    // A column left out keeps its default, which is not the same as a null one: case 4 leaves
    // IMPRESSO out and stays Encerrada, case 5 sets it to null and counts as Finalizada. A null
    // LIBERADA_RECEPCAO, in case 2, counts as not released.
    struct Case {
        double id;
        server::Columns columns;
        const char* situacao;
    } cases[] = {
        {1, {}, "Aberta"},
        {2, {{"LIBERADA_RECEPCAO", Variant::Null()}}, "Aberta"},
        {3, {{"LIBERADA_RECEPCAO", 1}}, "Liberada"},
        {4, {{"DATA_ENCERRAMENTO", encerrada}}, "Encerrada"},
        {5, {{"DATA_ENCERRAMENTO", encerrada}, {"IMPRESSO", Variant::Null()}}, "Finalizada"},
        {6, {{"DATA_ENCERRAMENTO", encerrada}, {"IMPRESSO", 1}}, "Finalizada"},
        {7, {{"DATA_ENCERRAMENTO", encerrada}, {"DATA_FIM_PROCESSO", encerrada}}, "Finalizada"},
        // Its entry note (species compared in upper case, supplier code against ID_ENTIDADE) is closed.
        {8, {{"DATA_ENCERRAMENTO", encerrada}, {"NUMERO_NOTA_ENTRADA", 900}, {"SERIE", "1"}}, "Finalizada"},
        // Another series names another note: still closed only here.
        {9, {{"DATA_ENCERRAMENTO", encerrada}, {"NUMERO_NOTA_ENTRADA", 900}, {"SERIE", "2"}}, "Encerrada"},
    };
    for (const auto& c : cases) Recepcao(c.id, c.columns);
    const auto listed = Listed();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Fatal, because at() below would throw for an id the list left out.
        ASSERT_TRUE(listed.count(static_cast<long long>(c.id)));
        EXPECT_EQ(listed.at(static_cast<long long>(c.id)), c.situacao);
    }
}

TEST_P(ReceivingListTest, RowsOutsideTheListsRulesAreNeverShown) {
    // Reception 99 is valid in itself (type C, form L, an entity, a date in the period), so only
    // its company keeps it out of both lists.
    fx.Empresa({.codigo = 2}).Row("VORNU_VEN.RECEPCAO_PRODUTO",
                                  {{"ID_RECEPCAO_PRODUTO", 99}, {"CODIGO_EMPRESA", 2}, {"ID_ENTIDADE", 7},
                                   {"DATA_RECEPCAO", Variant(DateTime(kDia))}, {"TIPO_RECEPCAO", "C"}, {"FORMA_ENTRADA", "L"}});
    // The plain row is the yardstick: receptions 2 to 6 each change one column of it and drop out.
    Recepcao(1);
    Recepcao(2, {{"TIPO_RECEPCAO", "Z"}});                 // type missing from the view
    Recepcao(3, {{"FORMA_ENTRADA", "X"}});                 // entry form outside L, B, P, M
    Recepcao(4, {{"ID_ENTIDADE", Variant::Null()}});       // no entity
    Recepcao(5, {{"ID_ENTIDADE", 12345}});                 // an entity that does not exist
    Recepcao(6, {{"DATA_RECEPCAO", Variant(DateTime(kDia - 31))}}); // before the period
    Recepcao(7, {{"FORMA_ENTRADA", "M"}, {"TIPO_RECEPCAO", "I"}});
    const auto listed = Listed();
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed.count(1));
    EXPECT_TRUE(listed.count(7));

    // A company without production parameters lists nothing, not even its own valid receptions.
    auto q = Lista(2);
    EXPECT_TRUE(q->Eof());
}

TEST_P(ReceivingListTest, EachSituationBoxKeepsOnlyItsRowsAndTheNewestComeFirst) {
    Recepcao(1);
    Recepcao(2, {{"LIBERADA_RECEPCAO", 1}});
    Recepcao(3, {{"DATA_ENCERRAMENTO", Variant(DateTime(kDia))}});
    // Older than the others although its id is the highest, which the order check at the end
    // relies on.
    Recepcao(4, {{"DATA_ENCERRAMENTO", Variant(DateTime(kDia))}, {"IMPRESSO", 1}, {"DATA_RECEPCAO", Variant(DateTime(kDia - 1))}});
    EXPECT_EQ(Listed({1, 0, 0, 0}), (std::map<long long, std::string>{{1, "Aberta"}}));
    EXPECT_EQ(Listed({0, 1, 0, 0}), (std::map<long long, std::string>{{3, "Encerrada"}}));
    EXPECT_EQ(Listed({0, 0, 1, 0}), (std::map<long long, std::string>{{2, "Liberada"}}));
    EXPECT_EQ(Listed({0, 0, 0, 1}), (std::map<long long, std::string>{{4, "Finalizada"}}));
    // All switches off means no rows, not an unfiltered list.
    EXPECT_TRUE(Listed({0, 0, 0, 0}).empty());

    auto lista = Lista();
    db::TQuery& q = *lista;
    std::vector<double> order;
    for (; !q.Eof(); q.Next()) order.push_back(q.FieldByName("ID_RECEPCAO_PRODUTO").AsFloat());
    // Date comes before id: 3, 2 and 1 share the later day and go down by id, and 4 follows with
    // its earlier date.
    EXPECT_EQ(order, (std::vector<double>{3, 2, 1, 4}));
}

TEST_P(ReceivingListTest, DerivedColumnsNameTheSupplierDocumentAndCodes) {
    fx.Row("VORNU_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 701}, {"CGC", "98.765.432/0001-10"}, {"SIF", 4321}})
        .Entidade({.idEntidade = 8, .codigoEntidade = 701, .nome = "FORNECEDOR OITO"});
    Recepcao(1, {{"NUMERO_ROMANEIO", 55}, {"ID_ENTIDADE", 8}, {"FORMA_ENTRADA", "P"}, {"ORIGEM", "A"},
                 {"DATA_ENCERRAMENTO", Variant(DateTime(kDia))}});
    auto lista = Lista();
    db::TQuery& q = *lista;
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("DOCUMENTO").AsFloat(), 55);
    EXPECT_EQ(q.FieldByName("CODIGO_ENTIDADE").AsFloat(), 701);
    EXPECT_EQ(q.FieldByName("NOME_ENTIDADE").AsString(), "FORNECEDOR OITO");
    // The digits of the CGC above without its punctuation.
    EXPECT_EQ(q.FieldByName("CNPJ").AsString(), "98765432000110");
    EXPECT_EQ(q.FieldByName("ORGAO_SANITARIO").AsString(), "SIF");
    EXPECT_EQ(q.FieldByName("DESCRICAO_TIPO_RECEPCAO").AsString(), "Compra de Produtos");
    EXPECT_EQ(q.FieldByName("DESC_ORIGEM").AsString(), "Automático");
    EXPECT_EQ(q.FieldByName("DESCRICAO_FORMA_ENTRADA").AsString(), "Peso Padrão");
    EXPECT_EQ(q.FieldByName("DATA_ENCERRAMENTO").AsString(), FormatDateTime("dd/mm/yyyy", DateTime(kDia)));
    EXPECT_EQ(q.FieldByName("TIPO_MOVIMENTO").AsFloat(), 14);   // a purchase posts as a purchase
    EXPECT_EQ(q.FieldByName("ESPECIE_MOVIMENTO").AsString(), "REC");
}

TEST_P(ReceivingTest, TheClosingStateIsUndoableOnlyWhileABatchOfItsItemsExists) {
    // A closing date alone leaves the state at E, as there is no item and so no batch yet.
    Recepcao(1, {{"DATA_ENCERRAMENTO", Variant(DateTime(kDia))}});
    EXPECT_EQ(receiving::SituacaoEncerramento(1), "E");
    // No batch is inserted by hand: storing the item through the session brings one about, as the
    // delete further down shows by turning the state back.
    session->Execute("INSERT INTO VORNU_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                     "SEQUENCIAL_PRODUTO, NUMERO_CAIXA) VALUES (50, 1, 3, '0001')");
    EXPECT_EQ(receiving::SituacaoEncerramento(1), "D");
    // This test stores no reception 2, and the answer for it is E too.
    EXPECT_EQ(receiving::SituacaoEncerramento(2), "E");
    // The batches removed elsewhere: the closing is offered again although the closing date stays.
    fx.Scalar("DELETE FROM VORNU_PCP.LOTE_ENTRADA");
    EXPECT_EQ(receiving::SituacaoEncerramento(1), "E");
}

TEST(ReceivingCodes, CaptionsOfTheCodes) {
    using namespace receiving;
    EXPECT_EQ(DescricaoFormaEntrada("L"), "Leitor");
    EXPECT_EQ(DescricaoFormaEntrada("B"), "Balança");
    EXPECT_EQ(DescricaoFormaEntrada("P"), "Peso Padrão");
    EXPECT_EQ(DescricaoFormaEntrada("M"), "Manual");
    // An unknown code borrows the caption of M, so the caption cannot tell whether a code is
    // valid; FormaEntradaListada can, and refuses Q.
    EXPECT_EQ(DescricaoFormaEntrada("Q"), "Manual");
    EXPECT_TRUE(FormaEntradaListada("M"));
    EXPECT_FALSE(FormaEntradaListada("Q"));
    EXPECT_EQ(DescricaoOrigem("A"), "Automático");
    EXPECT_EQ(DescricaoTipoRastreabilidade("P"), "Produto Acabado");
    EXPECT_EQ(DescricaoTipoPallet("E"), "Exigir Leitura de Etiqueta Pallet");
    // The editor value repeats the rule for 0, 1 and 4 and is -1 otherwise. Rules 2 and 3 still
    // have captions of their own, while null and 7 share the one for no rule.
    struct Case {
        Variant regra;
        double editor;
        const char* caption;
    } cases[] = {
        {0, 0, "Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo"},
        {1, 1, "Recepcionar pela Etiqueta do Fornecedor usando dados do codbar"},
        {2, -1, "Recepcionar com Etiqueta Própria e completar dados"},
        {3, -1, "Recepcionar com Etiqueta Própria manualmente"},
        {4, 4, "Gerar Etiquetas Automaticamente usando dados do arquivo"},
        {Variant::Null(), -1, "Sem Regra Definida"},
        {7, -1, "Sem Regra Definida"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormaRecepcaoEditor(c.regra), c.editor);
        EXPECT_EQ(DescricaoFormaRecepcaoFornecedor(c.regra), c.caption);
    }
}

// Gives both engines to the tests on ReceivingListTest; the closing state test belongs to another
// suite, ReceivingTest, and is not run by this line.
INSTANTIATE_TEST_SUITE_P(Engines, ReceivingListTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::test
