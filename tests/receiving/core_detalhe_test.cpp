// The editor header's queries over small fixtures: the supplier's rule, the sanitary data, the entity of a
// key's CNPJ, the cancelled exit note and the pre-reception report's rows.
#include "ReceivingFixture.h"

#include "platform/db/Query.h"
#include "platform/db/QueryParams.h"
#include "receiving/SqlOrdemRecebimentoDetalhe.h"

#include <vector>

namespace vornu::test {
namespace {

using namespace receiving;

// The rows of a query, each as the texts of the named columns.
std::vector<std::vector<std::string>> Rows(const std::string& sql, const std::vector<std::pair<const char*, Variant>>& params,
                                           const std::vector<const char*>& columns) {
    db::TQuery q({}, "Data_Base");
    q.SQL.Add(sql);
    // Parameters must have their values before Open, which runs the query with them.
    for (const auto& [name, value] : params) q.ParamByName(name).SetValue(value);
    q.Open();
    std::vector<std::vector<std::string>> out;
    for (; !q.Eof(); q.Next()) {
        std::vector<std::string> row;
        // Everything is compared as text, and a null column reads as an empty string, so "" in an
        // expected row can stand for null.
        for (const char* c : columns) row.push_back(q.FieldByName(c).AsString());
        out.push_back(row);
    }
    return out;
}

TEST_P(ReceivingTest, TheSupplierRuleAndSanitaryDataComeFromTheSupplierElseTheCustomer) {
    // The CGC is stored with blanks around it and partial punctuation on purpose, to show how it
    // is normalised. Entity 702 gets a customer row and no supplier row, for the fallback.
    fx.Row("VORNU_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 701}, {"FORMA_RECEPCAO_PROD_MAT", 4}, {"ID_LAYOUT_ARQUIVO_EXP_REC", 3},
                                    {"SIF", 1357}, {"ORGAO_SANITARIO", "SIE"}, {"CGC", " 98765432/0001-10 "}})
        .Entidade({.idEntidade = 8, .codigoEntidade = 701})
        .Entidade({.idEntidade = 9, .codigoEntidade = 702})
        .Row("VORNU_FIN.CLIENTE", {{"CODIGO_CLIENTE", 702}, {"CNPJ", "11.111.111/0001-11"}});
    EXPECT_EQ(Rows(SqlFormaRecepcaoFornecedor(), {{"CODIGO_ENTIDADE", 701}},
                   {"FORMA_RECEPCAO_PROD_MAT", "ID_LAYOUT_ARQUIVO_EXP_REC", "ID_LAYOUT_ETIQUETA_TERCEIROS"}),
              (std::vector<std::vector<std::string>>{{"4", "3", ""}}));
    // An entity without a supplier gives no row at all, not a row of empty values, so a reader of
    // this query must test for the end before taking fields.
    EXPECT_TRUE(Rows(SqlFormaRecepcaoFornecedor(), {{"CODIGO_ENTIDADE", 702}}, {"FORMA_RECEPCAO_PROD_MAT"}).empty());
    const std::vector<const char*> cols = {"SIF", "ORGAO_SANITARIO", "CNPJ"};
    // Blanks, slash and dash are dropped: " 98765432/0001-10 " becomes "98765432000110".
    EXPECT_EQ(Rows(SqlDadosSanitarios(), {{"CODIGO_ENTIDADE", 701}}, cols),
              (std::vector<std::vector<std::string>>{{"1357", "SIE", "98765432000110"}}));
    // The customer supplies the CNPJ, again as digits; the sanitary number and body stay empty.
    EXPECT_EQ(Rows(SqlDadosSanitarios(), {{"CODIGO_ENTIDADE", 702}}, cols),
              (std::vector<std::vector<std::string>>{{"", "", "11111111000111"}}));
    // Supplier 700 of the fixture has a SIF number of none: a number alone reads "SIF".
    fx.Scalar("UPDATE VORNU_MAT.FORNECEDOR SET SIF = 99 WHERE CODIGO_FORNECEDOR = 700");
    // With number 99 and no sanitary body stored, the body falls back to "SIF".
    EXPECT_EQ(Rows(SqlDadosSanitarios(), {{"CODIGO_ENTIDADE", 700}}, cols),
              (std::vector<std::vector<std::string>>{{"99", "SIF", "12345678000190"}}));
}

TEST_P(ReceivingTest, AKeysCnpjFindsItsEntityByDigits) {
    fx.Scalar("UPDATE VORNU_VEN.ENTIDADE SET CPF_CNPJ = '12.345.678/0001-90' WHERE ID_ENTIDADE = 7");
    // The stored value is punctuated and the parameter is bare digits, as a key carries it, so the
    // query has to strip the column before comparing.
    EXPECT_EQ(Rows(SqlEntidadePorDocumento(), {{"documento", "12345678000190"}}, {"CODIGO_ENTIDADE"}),
              (std::vector<std::vector<std::string>>{{"700"}}));
    // One different last digit finds no entity: the whole number is compared, not its root.
    EXPECT_TRUE(Rows(SqlEntidadePorDocumento(), {{"documento", "12345678000191"}}, {"CODIGO_ENTIDADE"}).empty());
}

TEST_P(ReceivingTest, TheCancelledExitNoteMatchesPaddedSeriesAndTheParametersSituations) {
    // Company 3 and entity 3000 have the same CNPJ. The note belongs to the company while the
    // query receives the entity code, so this shared number joins them.
    fx.Empresa({.codigo = 3, .cnpj = "55.555.555/0001-55"})
        .Entidade({.idEntidade = 30, .codigoEntidade = 3000, .cpfCnpj = "55.555.555/0001-55"});
    fx.NotaSaida({.sequencial = 1, .codigoEmpresa = 3, .notaSaida = 5005, .serie = "001", .situacao = "C"})
        .NotaSaida({.sequencial = 2, .codigoEmpresa = 3, .notaSaida = 5006, .serie = "1", .situacao = "I"});
    // The last argument chooses the situation wanted: in the calls below 0 accepts "C" and 1
    // accepts "I", and neither accepts the other.
    auto nota = [&](int numero, const char* serie, int exige) {
        return Rows(SqlNotaSaidaCancelada(),
                    {{"NOTA_SAIDA", numero}, {"SERIE", serie}, {"CODIGO_ENTIDADE", 3000}, {"exige_autorizada", exige}},
                    {"SEQUENCIAL_NOTA_SAIDA", "SERIE"});
    };
    // Series "1" finds the note stored as "001", and the stored form is what comes back.
    EXPECT_EQ(nota(5005, "1", 0), (std::vector<std::vector<std::string>>{{"1", "001"}}));
    EXPECT_TRUE(nota(5005, "1", 1).empty());
    // The padding may be on the parameter's side as well: "01" finds the stored "1".
    EXPECT_EQ(nota(5006, "01", 1), (std::vector<std::vector<std::string>>{{"2", "1"}}));
    EXPECT_TRUE(nota(5006, "1", 0).empty());
    // Number and situation fit here, so the different series is the sole reason for the empty
    // result.
    EXPECT_TRUE(nota(5005, "2", 0).empty());
}

TEST_P(ReceivingTest, ThePreReceptionReportHasOneLinePerProgrammedProduct) {
    fx.Produto({.sequencialProduto = 4, .codigoProduto = "2001", .descricao = "CONTRA FILE"})
        .Produto({.sequencialProduto = 5, .codigoProduto = "2002", .descricao = "PICANHA"})
        .Row("VORNU_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"RAZAO_SOCIAL", "RODOFRIO"}});
    // The three receptions differ in their document: an entry note with series, a romaneio number
    // alone, and neither.
    Recepcao(1, {{"NUMERO_NOTA_ENTRADA", 1201}, {"SERIE", "1"}, {"SEQUENCIAL_TRANSPORTADORA", 1}, {"PLACA_VEICULO", "RDF1001"}});
    Recepcao(2, {{"NUMERO_ROMANEIO", 77}});
    Recepcao(3);
    int id = 0;
    // Product 5 is programmed before product 4, the reverse of the expected lines, so the report's
    // order cannot come from insertion.
    for (auto [recepcao, produto] : {std::pair{1, 5}, std::pair{1, 4}, std::pair{2, 4}})
        fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", ++id}, {"ID_RECEPCAO_PRODUTO", recepcao},
                                                       {"SEQUENCIAL_PRODUTO", produto}});
    const std::vector<const char*> cols = {"REMETENTE", "DOCUMENTO", "TRANSPORTADORA", "PLACA_VEICULO", "CODIGO_PRODUTO", "DESCRICAO"};
    EXPECT_EQ(Rows(SqlRelatorioPreRecebimento(), {{"ID_RECEPCAO_PRODUTO", 1}}, cols),
              (std::vector<std::vector<std::string>>{
                  {"700 - FORNECEDOR SETE", "1201 - 1", "1 - RODOFRIO", "RDF1001", "2001", "CONTRA FILE"},
                  {"700 - FORNECEDOR SETE", "1201 - 1", "1 - RODOFRIO", "RDF1001", "2002", "PICANHA"}}));
    // Without an entry note the document is the romaneio number, with no dash or series after it.
    // A missing carrier gives an empty text, not a lone " - ".
    EXPECT_EQ(Rows(SqlRelatorioPreRecebimento(), {{"ID_RECEPCAO_PRODUTO", 2}}, {"DOCUMENTO", "TRANSPORTADORA"}),
              (std::vector<std::vector<std::string>>{{"77", ""}}));
    // Reception 3 exists but has no programmed item, so the report is empty instead of showing a
    // header line with blank products.
    EXPECT_TRUE(Rows(SqlRelatorioPreRecebimento(), {{"ID_RECEPCAO_PRODUTO", 3}}, cols).empty());
}

// GoogleTest applies this to every ReceivingTest case linked into the same program, including
// those defined in other source files. Repeating it there with the same prefix would produce
// duplicate test names.
INSTANTIATE_TEST_SUITE_P(Engines, ReceivingTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::test
