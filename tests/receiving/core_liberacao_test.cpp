// The release's checks as a table (what each refuses with, in which box), the deactivation of a closed
// reception, and the release's save through the list's MainTable (what is written, and a failed apply that
// leaves the row as it was).
#include "ClosingFixture.h"

#include "platform/core/Format.h"
#include "receiving/GravaSituacaoRecepcao.h"
#include "receiving/LiberacaoRecepcao.h"
#include "receiving/RecusaRecepcao.h"

#include <functional>

namespace vornu::test {
namespace {

using namespace receiving;

// The expected texts are compared whole, so spacing counts, including the two blanks in "Etiqueta
// do" further down. The 700 inside two of them is the supplier code set by Dados and has to change
// with it.
const char* const kSemFornecedor = "É Necessário preencher o fornecedor para poder liberar o recebimento";
const char* const kSemItens =
    "OPERAÇÃO NÃO PERMITIDA! É obrigatório informar ao menos um item programado ou um item não programado.";
const char* const kSemImportacao =
    "O fornecedor 700 está configurado para Recepcionar Materiais/Produtos pela Etiqueta  do Fornecedor usando "
    "dados do arquivo, e o arquivo não foi importado! Para prosseguir, realize a importação do arquivo";
const char* const kSemArquivoEtiquetas =
    "OPERAÇÃO NÃO PERMITIDA! Para Ordem de Recebimento de Compra de Produtos e que possuem itens com forma de "
    "entrada leitor, é obrigatório a importação do arquivo de etiquetas. Por favor, verifique!";
const char* const kLayoutSemCaixa =
    "O Fornecedor 700 está configurado para \"Recepcionar pela etiqueta do fornecedor usando dados do codbar\", e "
    "o Layout da etiqueta não possui o campo Número Caixa parametrizado. Por favor, verifique o Cadastro de Layout "
    "de Etiqueta de Terceiro!";

class LiberacaoTest : public ClosingTest {
protected:
    // Builds the in-memory half of a release that passes; the items, the import and the boxes come
    // from the database. A case can therefore break either half: the record, the tables or both.
    TRecepcaoLiberacao Dados(double id = 1) {
        TRecepcaoLiberacao r;
        r.IdRecepcaoProduto = id;
        r.CodigoEntidade = 700;
        r.TipoRecepcao = "C";
        r.NumeroNotaEntrada = 5001;
        r.Serie = "1";
        // Rule 0 is the one that requires the supplier's file to be imported. Cases that must get
        // past that check use -1 or 1.
        r.formaRecepcaoFornecedor = 0;
        return r;
    }
    // The release's checks in their order: data, import of the supplier's file (rule 0), label file.
    void Verifica(const TRecepcaoLiberacao& r) {
        // Must come first: it refuses a Null or zero supplier by throwing, so the supplier is
        // known to be filled when the next line converts it to a number.
        VerificaDadosLiberacao(r);
        if (r.formaRecepcaoFornecedor == 0) VerificaImportacaoArquivo(r.IdRecepcaoProduto, r.CodigoEntidade.ToDouble());
        // Runs for every rule and decides for itself whether the label file matters. The reader
        // item it returns is not needed here; a test further down checks it.
        ValidarConsistenciaEntradaCompra(r);
    }
};

TEST_P(LiberacaoTest, TheChecksOfTheReleaseAsATable) {
    // How a refusal surfaced: ErroDialogo stands for a GeneralError, while the other two are the
    // kinds of box a TRecusaRecepcao carries. Nenhuma means that nothing was thrown.
    enum Caixa { Nenhuma, ErroDialogo, CaixaErro, CaixaAviso };
    struct Caso {
        const char* nome;
        // Has to be a std::function, since most of the lambdas capture the sql helper by reference
        // and could not become plain function pointers.
        std::function<void(ClosingTest&, TRecepcaoLiberacao&)> prepara;
        Caixa caixa;
        const char* mensagem;
    };
    // Runs a statement directly on the fixture's connection, bypassing the code under test.
    auto sql = [this](ClosingTest&, const std::string& s) { RawExec(fx.Connection(), s); };
    const Caso casos[] = {
        {"a reception with its file imported passes", [](ClosingTest&, TRecepcaoLiberacao&) {}, Nenhuma, ""},
        {"no supplier", [](ClosingTest&, TRecepcaoLiberacao& r) { r.CodigoEntidade = Variant::Null(); }, ErroDialogo,
         kSemFornecedor},
        {"supplier 0", [](ClosingTest&, TRecepcaoLiberacao& r) { r.CodigoEntidade = 0; }, ErroDialogo, kSemFornecedor},
        {"no programmed and no unprogrammed item",
         [&](ClosingTest& t, TRecepcaoLiberacao&) { sql(t, "DELETE FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO"); }, ErroDialogo,
         kSemItens},
        {"only an unprogrammed item (not read by label)",
         [&](ClosingTest& t, TRecepcaoLiberacao&) {
             // The programmed items go and one unprogrammed row takes their place, which is enough
             // for the rule that asks for at least one item. Its entry form "B" also keeps the
             // label file out of the case.
             sql(t, "DELETE FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO");
             sql(t, "INSERT INTO VORNU_VEN.RECEPCAO_FORMA_ENTRADA (ID_RECEPCAO_FORMA_ENTRADA, ID_RECEPCAO_PRODUTO, "
                    "FORMA_ENTRADA) VALUES (1, 1, 'B')");
         },
         Nenhuma, ""},
        {"rule 0 with the import pending",
         [&](ClosingTest& t, TRecepcaoLiberacao&) { sql(t, "UPDATE VORNU_VEN.IMPORTACAO_PRODUTO SET STATUS = 'P' WHERE ID_IMPORTACAO_PRODUTO = 1"); },
         CaixaErro, kSemImportacao},
        {"rule 0 with an import without status",
         [&](ClosingTest& t, TRecepcaoLiberacao&) { sql(t, "UPDATE VORNU_VEN.IMPORTACAO_PRODUTO SET STATUS = NULL WHERE ID_IMPORTACAO_PRODUTO = 1"); },
         CaixaErro, kSemImportacao},
        {"rule 0 without an import",
         [&](ClosingTest& t, TRecepcaoLiberacao&) { sql(t, "UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET ID_IMPORTACAO_PRODUTO = NULL"); },
         CaixaErro, kSemImportacao},
        {"boxes no longer linked to an import of the supplier",
         [&](ClosingTest& t, TRecepcaoLiberacao& r) {
             // With -1 the import check is skipped, so the refusal must come from the label file
             // check and arrive as a warning rather than an error.
             r.formaRecepcaoFornecedor = -1;
             sql(t, "DELETE FROM VORNU_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = 1");
         },
         CaixaAviso, kSemArquivoEtiquetas},
        {"every box of the file already received",
         [&](ClosingTest& t, TRecepcaoLiberacao&) { sql(t, "UPDATE VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO SET ID_ITEM_RECEPCAO_PRODUTO = 9"); },
         CaixaAviso, kSemArquivoEtiquetas},
        {"only another supplier's boxes under the document",
         [&](ClosingTest& t, TRecepcaoLiberacao&) {
             // Leaves only the boxes numbered from 200 up, which belong to another supplier. Boxes
             // under the same document do not count unless the supplier matches as well.
             sql(t, "DELETE FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE ID_CONSISTENCIA_ITEM_RECEPCAO < 200");
         },
         CaixaAviso, kSemArquivoEtiquetas},
        {"a type other than purchase skips the label file",
         [&](ClosingTest& t, TRecepcaoLiberacao& r) {
             // All boxes are deleted as well, which would refuse a purchase with reader items.
             // Passing therefore shows that the type alone skips the check.
             r.TipoRecepcao = "E";
             sql(t, "DELETE FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO");
         },
         Nenhuma, ""},
        {"a purchase without reader items skips the label file",
         [&](ClosingTest& t, TRecepcaoLiberacao&) {
             // Same idea with the type still "C": no item is left with entry form "L", so the
             // missing boxes do not matter.
             sql(t, "UPDATE VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO SET FORMA_ENTRADA = 'B'");
             sql(t, "DELETE FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO");
         },
         Nenhuma, ""},
        {"rule 1 with a label layout without the box number",
         [&](ClosingTest& t, TRecepcaoLiberacao& r) {
             // Rule 1 goes through the label layout instead of the file. Layout 5 gets a single
             // field, 'PESO', so the box number is not among its fields and the release is
             // refused.
             r.formaRecepcaoFornecedor = 1;
             r.idLayoutEtiqueta = 5;
             sql(t, "INSERT INTO VORNU_VEN.LAYOUT_ETIQUETA_TERCEIROS (ID_LAYOUT_ETIQUETA_TERCEIROS) VALUES (5)");
             sql(t, "INSERT INTO VORNU_VEN.LAYOUT_ETIQUETA_TERC_CAMPOS (ID_LAYOUT_ETIQUETA_TERC_CAMPOS, "
                    "ID_LAYOUT_ETIQUETA_TERCEIROS, CAMPO) VALUES (1, 5, 'PESO')");
         },
         CaixaAviso, kLayoutSemCaixa},
        {"rule 1 with the box number in the label layout, no file needed",
         [&](ClosingTest& t, TRecepcaoLiberacao& r) {
             r.formaRecepcaoFornecedor = 1;
             r.idLayoutEtiqueta = 5;
             sql(t, "INSERT INTO VORNU_VEN.LAYOUT_ETIQUETA_TERCEIROS (ID_LAYOUT_ETIQUETA_TERCEIROS) VALUES (5)");
             // The only difference from the case before in the layout is this field name. The
             // boxes are deleted too, so passing shows that rule 1 does not fall back on the file.
             sql(t, "INSERT INTO VORNU_VEN.LAYOUT_ETIQUETA_TERC_CAMPOS (ID_LAYOUT_ETIQUETA_TERC_CAMPOS, "
                    "ID_LAYOUT_ETIQUETA_TERCEIROS, CAMPO) VALUES (1, 5, 'NUMERO_CAIXA')");
             sql(t, "DELETE FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO");
         },
         Nenhuma, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case changes the tables inside its own transaction. Without the rollback, the case
        // that clears ID_IMPORTACAO_PRODUTO would make the later rule 0 cases fail on the import
        // instead of on their own subject.
        session->StartTransaction();
        TRecepcaoLiberacao r = Dados();
        caso.prepara(*this, r);
        Caixa obtida = Nenhuma;
        std::string mensagem;
        try {
            Verifica(r);
        } catch (const TRecusaRecepcao& e) {
            // TCaixa::Erro maps to CaixaErro and any other value to CaixaAviso, so a further kind
            // of box would need its own branch here.
            obtida = e.Caixa == TRecusaRecepcao::TCaixa::Erro ? CaixaErro : CaixaAviso;
            mensagem = e.what();
        } catch (const GeneralError& e) {
            obtida = ErroDialogo;
            mensagem = e.what();
        }
        // Reached whether the checks passed or threw one of the two caught types. Any other
        // exception leaves the loop before this line and ends the test.
        session->Rollback();
        EXPECT_EQ(obtida, caso.caixa);
        EXPECT_EQ(mensagem, caso.mensagem);
        // The checks write nothing.
        EXPECT_EQ(Linhas("SELECT LIBERADA_RECEPCAO FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 1", "\n", "-"), "0");
    }
}

TEST_P(LiberacaoTest, TheReaderItemFoundIsTheProgrammedOneElseTheUnprogrammedRow) {
    // With the fixture's rows the programmed item 1 is the reader item, and its id comes back.
    EXPECT_EQ(ValidarConsistenciaEntradaCompra(Dados()).IdRecepcaoItemProgramado.ToInt(), 1);
    // Moving the programmed items to "B" leaves the new unprogrammed row 4 as the only one with
    // "L".
    RawExec(fx.Connection(), "UPDATE VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO SET FORMA_ENTRADA = 'B'");
    RawExec(fx.Connection(), "INSERT INTO VORNU_VEN.RECEPCAO_FORMA_ENTRADA (ID_RECEPCAO_FORMA_ENTRADA, ID_RECEPCAO_PRODUTO, "
                               "FORMA_ENTRADA) VALUES (4, 1, 'L')");
    const TItemLeitor leitor = ValidarConsistenciaEntradaCompra(Dados());
    // Only the id of the kind that was found is filled; the other stays Null, which is how a
    // caller tells the two apart.
    EXPECT_TRUE(leitor.IdRecepcaoItemProgramado.IsNull());
    EXPECT_EQ(leitor.IdRecepcaoFormaEntrada.ToInt(), 4);
}

TEST_P(LiberacaoTest, DeactivatingAClosedReceptionIsRefused) {
    // A Null closing date means the reception is still open, so deactivating it goes through.
    EXPECT_NO_THROW(VerificaDesativacao(Variant::Null()));
    try {
        VerificaDesativacao(Variant("18/12/2026"));
        // Without this line the test would pass silently if no exception came.
        ADD_FAILURE() << "no refusal";
    } catch (const TRecusaRecepcao& e) {
        EXPECT_STREQ(e.what(), "Atenção! Recepção encontra-se Encerrada, não é permitido Desativar Recepção. Por favor, "
                               "verifique!");
        EXPECT_EQ(e.Caixa, TRecusaRecepcao::TCaixa::Erro);
    }
}

TEST_P(LiberacaoTest, TheSavesWriteTheirColumnsAndAFailedApplyKeepsTheFormerValues) {
    TabelaRecepcao tabela(1, kDia);
    // Reads the row back by query instead of from MainTable, so it shows what was stored. Times
    // appear relative to kDia: kDia + 0.25 is printed as 0.25, and Null columns come out empty.
    auto linha = [&] {
        return Linhas("SELECT LIBERADA_RECEPCAO, DATA_LIBERACAO_RECEPCAO, USUARIO_LIBERACAO_RECEPCAO, DATA_ENCERRAMENTO, "
                      "USUARIO_ENCERRAMENTO FROM VORNU_VEN.RECEPCAO_PRODUTO");
    };
    GravaSituacaoRecepcao(tabela.MainTable, TCamposSituacaoRecepcao::Liberacao(DateTime(kDia + 0.25), "ANA"));
    EXPECT_EQ(linha(), "1|0.25|ANA||");
    // The table is back in edit state after the save, and the next save uses the same object
    // without reopening it. The transaction has to be finished by then too.
    EXPECT_EQ(tabela.MainTable.State(), db::DataSetState::Edit);
    EXPECT_FALSE(session->InTransaction());

    // Closing also rewrites the release columns: 0.25 and ANA become 0.5 and BIA, next to the same
    // values in the closing columns.
    GravaSituacaoRecepcao(tabela.MainTable, TCamposSituacaoRecepcao::Encerramento(DateTime(kDia + 0.5), "BIA"));
    EXPECT_EQ(linha(), "1|0.5|BIA|0.5|BIA");

    // The condition "1 = 1" matches any row, so every UPDATE of this table is refused until
    // AcceptWrites is called with the same name.
    fx.RefuseWrites("RECUSA_GRAVACAO", "VORNU_VEN.RECEPCAO_PRODUTO", "UPDATE", "1 = 1", "gravacao recusada");
    EXPECT_THROW(GravaSituacaoRecepcao(tabela.MainTable, TCamposSituacaoRecepcao::DesfazEncerramento()), DatabaseError);
    EXPECT_EQ(linha(), "1|0.5|BIA|0.5|BIA");
    // The row in memory has to return to its former values as well, or the screen's table would
    // show a reopened reception that the database still holds as closed.
    EXPECT_EQ(tabela.MainTable.FieldByName("USUARIO_ENCERRAMENTO").AsString(), "BIA");
    // A change left pending would be sent again with the next apply.
    EXPECT_FALSE(tabela.MainTable.UpdatesPending());

    fx.AcceptWrites("RECUSA_GRAVACAO");
    // The same undo on the same object now succeeds, so the failure left it usable. It takes back
    // the release together with the closing: the flag returns to 0 and the other four columns are
    // emptied.
    GravaSituacaoRecepcao(tabela.MainTable, TCamposSituacaoRecepcao::DesfazEncerramento());
    EXPECT_EQ(linha(), "0||||");
}

// Runs every test of the fixture once for each engine, so the SQL has to be accepted by both.
INSTANTIATE_TEST_SUITE_P(Engines, LiberacaoTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::test
