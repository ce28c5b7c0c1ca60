// The reception editor's header: the access key (positions, the series rule, the entry note and the
// cancelled exit note), the exits' messages and cleared fields, each lookup writing its result and running
// its exit, F3, and the pre-reception report.
#include "ReceptionEditorFixture.h"

#include "framework/PesquisaGlobal5.h"
#include "platform/report/PageModel.h"

#include <QTest>

namespace vornu::receiving {
namespace {

using framework::F_PesquisaGlobal5;
using framework::TF_PesquisaGlobal5;

// Drives the header of the reception editor on a live form and reads the outcome from the dataset
// fields and the message log. Each test does its work inside the callback given to Altera, so its
// checks run while the editor is open. Key tests go through SaiDaChave, which sets the key field
// and calls the exit handler itself, while the other edits are typed with Digita or filled by a
// lookup. The lookup suite derives from this one and adds the search form and the rows it offers.
// Rows and parameters are written before the editor that needs them is opened.
class ReceptionEditorHeader : public ReceptionEditor {
protected:
    void SetUp() override {
        ReceptionEditor::SetUp();
        // The supplier of the key's CNPJ and the firm itself (the issuer of its own exit notes).
        fx.Scalar("UPDATE VORNU_VEN.ENTIDADE SET CPF_CNPJ = '12.345.678/0001-90' WHERE CODIGO_ENTIDADE = 700");
        // The firm gets the same CNPJ as entity 900 below, so a key issued by the firm itself
        // resolves to an entity. The CNPJs are stored here with punctuation while a key carries 14
        // bare digits, so the lookup has to match across the mask.
        fx.Scalar("UPDATE VORNU_FIS.EMPRESA SET CNPJ = '98.765.432/0001-10' WHERE CODIGO_EMPRESA = 1");
        fx.Entidade({.idEntidade = 9, .codigoEntidade = 900, .nome = "FRIGORIFICO MODELO", .cpfCnpj = "98.765.432/0001-10"});
        Recepcao(5);
    }
    // The key written as its edit writes it, then the key's exit.
    void SaiDaChave(TF_OrdemRecebimentoDetalhe& d, const std::string& chave) {
        F("CHAVE_ACESSO_NFE").SetAsString(chave);
        try {
            // The handler is called directly, so the exit runs without a focus change and whatever
            // page is showing. Only SilentAbort is swallowed; any other exception leaves the
            // helper and fails the test.
            d.DBEdt_ChaveAcessoNFe->OnExit(d.DBEdt_ChaveAcessoNFe);
        } catch (const SilentAbort&) {
            // As the event dispatch does: the refusal showed its own box.
        }
    }
    // An empty log gives an empty string, because back() on an empty log would be undefined.
    // Comparing the result with "" therefore also means that no message was shown.
    std::string UltimaMensagem() const { return Messages().Log().empty() ? std::string() : Messages().Log().back().text.toStdString(); }
};

// No entry note is stored for this key, so number and series come from the key itself: "000001201"
// becomes 1201 and "001" becomes "1".
TEST_P(ReceptionEditorHeader, AnEntryNoteKeyGivesEntityNumberAndSeriesWithoutLeadingZeros) {
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        // Cleared first, so that the 700 expected below can only have been written by the key's
        // exit.
        F("CODIGO_ENTIDADE").Clear();
        SaiDaChave(d, ChaveAcesso("12345678000190", "001", "000001201"));
        EXPECT_TRUE(Messages().Log().empty()) << UltimaMensagem();
        EXPECT_EQ(F("NUMERO_NOTA_ENTRADA").AsInteger(), 1201);
        EXPECT_EQ(F("SERIE").AsString(), "1");
        EXPECT_EQ(F("CODIGO_ENTIDADE").AsInteger(), 700);
        EXPECT_EQ(F("NOME_ENTIDADE").AsString(), "FORNECEDOR SETE");
        // The field receives the bare 14 digits, although the entity row holds 12.345.678/0001-90.
        EXPECT_EQ(F("CNPJ").AsString(), "12345678000190");
        // A key entity comes only from the key now.
        EXPECT_FALSE(d.DBEdt_Entidade->isEnabled());
        // A blank key clears the document.
        SaiDaChave(d, "");
        EXPECT_TRUE(F("NUMERO_NOTA_ENTRADA").IsNull());
        EXPECT_TRUE(F("SERIE").IsNull());
        EXPECT_TRUE(d.DBEdt_Entidade->isEnabled());
    });
}

// A stored entry note overrides the series in the key. Note 1201 is found by company, supplier and
// number although its series is A1 and the key says 001, and A1 is what lands in the field.
TEST_P(ReceptionEditorHeader, TheEntryNoteOfTheKeyGivesItsSeriesAndAClosedOneIsRefused) {
    // The two notes share company, supplier and category. What decides between them is SITUACAO:
    // 1201 has A and is accepted, 1300 has F and is refused as closed.
    fx.Row("VORNU_MAT.CATEGORIA_NOTA_ENTRADA", {{"CODIGO_CATEGORIA", 1}, {"POSSUI_RECEPCAO_FISICA", 1}})
        .Row("VORNU_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"RECEPCAO_FISICA", "O"}})
        .Row("VORNU_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 1201},
                                        {"SERIE", "A1"}, {"CODIGO_FORNECEDOR", 700}, {"CODIGO_CATEGORIA", 1}, {"SITUACAO", "A"}})
        .Row("VORNU_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 1300},
                                        {"SERIE", "1"}, {"CODIGO_FORNECEDOR", 700}, {"CODIGO_CATEGORIA", 1}, {"SITUACAO", "F"}});
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        SaiDaChave(d, ChaveAcesso("12345678000190", "001", "000001201"));
        EXPECT_EQ(F("SERIE").AsString(), "A1");
        // The header still holds the values of note 1201 at this point, so the null checks below
        // show that the refusal clears them and not merely that nothing was written.
        SaiDaChave(d, ChaveAcesso("12345678000190", "001", "000001300"));
        EXPECT_EQ(UltimaMensagem(), "Documento Inválido! Nota Entrada informada já está Fechada. Por favor, verifique!");
        EXPECT_EQ(Messages().Log().back().type, TMsgDlgType::mtWarning);
        EXPECT_TRUE(F("NUMERO_NOTA_ENTRADA").IsNull());
        EXPECT_TRUE(F("SERIE").IsNull());
        EXPECT_TRUE(F("CODIGO_ENTIDADE").IsNull());
        EXPECT_TRUE(F("NOME_ENTIDADE").IsNull());
    });
}

// The two refusals treat the header differently. A wrong check digit leaves the entity as it was,
// whereas a valid key whose CNPJ belongs to no entity clears both entity and number.
TEST_P(ReceptionEditorHeader, AKeyRefusedByItsCheckDigitOrCnpjSaysWhy) {
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        std::string errada = ChaveAcesso("12345678000190", "001", "000001201");
        // The last digit of an access key is its check digit. Moving it to the next one, with 9
        // wrapping to 0, keeps a digit of the same length that can no longer match.
        errada.back() = errada.back() == '9' ? '0' : static_cast<char>(errada.back() + 1);
        SaiDaChave(d, errada);
        // Inside the callback an ASSERT only leaves the lambda, so the checks after it are skipped
        // but the test still runs on to its tear-down.
        ASSERT_EQ(Messages().Log().size(), 1u);
        EXPECT_THAT(UltimaMensagem(), ::testing::StartsWith("Atenção! "));
        EXPECT_THAT(UltimaMensagem(), ::testing::EndsWith(". Por favor, verifique!"));
        EXPECT_EQ(F("CODIGO_ENTIDADE").AsInteger(), 700);   // nothing read from a refused key

        // This key passes the check digit but no entity has its CNPJ. The message shows the number
        // with its mask, so 11222333000181 appears as 11.222.333/0001-81.
        SaiDaChave(d, ChaveAcesso("11222333000181", "001", "000001201"));
        EXPECT_EQ(UltimaMensagem(), "Atenção! Não localizado uma entidade para o CNPJ/CPF da Chave de Acesso NFe (11.222.333/0001-81). "
                                    "Por favor, verifique!");
        EXPECT_EQ(Messages().Log().back().type, TMsgDlgType::mtError);
        EXPECT_TRUE(F("CODIGO_ENTIDADE").IsNull());
        EXPECT_TRUE(F("NUMERO_NOTA_ENTRADA").IsNull());
    });
}

// On a reception of type N the key is matched against the firm's own exit notes, and the state the
// note must have depends on the parameters. Notes 5005 (C) and 5006 (I) swap roles between the two
// halves: first only 5005 is accepted, then only 5006.
TEST_P(ReceptionEditorHeader, AnNfeCancellationStoresTheCancelledExitNoteAndItsOwnSeries) {
    // Note 5005 has series "01" on purpose. The key's "001" would shorten to "1", so finding "01"
    // in both series fields proves that the series was taken from the exit note.
    fx.NotaSaida({.sequencial = 5, .codigoEmpresa = 1, .notaSaida = 5005, .serie = "01", .situacao = "C"})
        .NotaSaida({.sequencial = 6, .codigoEmpresa = 1, .notaSaida = 5006, .serie = "1", .situacao = "I"});
    Recepcao(6, {{"TIPO_RECEPCAO", "N"}});
    Altera(6, [&](TF_OrdemRecebimentoDetalhe& d) {
        SaiDaChave(d, ChaveAcesso("98765432000110", "001", "000005005"));
        EXPECT_TRUE(Messages().Log().empty()) << UltimaMensagem();
        // The issuer of the key is the firm, so the entity is 900, the one that carries the firm's
        // CNPJ.
        EXPECT_EQ(F("CODIGO_ENTIDADE").AsInteger(), 900);
        EXPECT_EQ(F("SEQUENCIAL_NOTA_SAIDA").AsInteger(), 5);
        EXPECT_EQ(F("NUMERO_NOTA_ENTRADA").AsInteger(), 5005);
        EXPECT_EQ(F("SERIE").AsString(), "01");
        EXPECT_EQ(F("SERIE_NOTA_SAIDA").AsString(), "01");
        // Not cancelled: refused with the message of the parameter.
        SaiDaChave(d, ChaveAcesso("98765432000110", "001", "000005006"));
        EXPECT_EQ(UltimaMensagem(), "Documento Fiscal 5006, não localizado. O Documento deverá estar Cancelado.");
    });
    // With the parameter, the cancellation needs an authorised or denied note.
    Parametros({{"PERMIT_LIBERAR_OR_SEM_CHAVE_NF", 1}, {"EXIGE_RECEPCAO_CANCELAMENTO", 1}});
    // The form of the first half is released and the pointer reset, so the second Altera works
    // with an editor opened after the parameters changed.
    f->Free();
    f = nullptr;
    // The first half ended with the refusal of 5006, which would otherwise make the empty-log
    // check below fail.
    Messages().ClearLog();
    Altera(6, [&](TF_OrdemRecebimentoDetalhe& d) {
        SaiDaChave(d, ChaveAcesso("98765432000110", "001", "000005006"));
        EXPECT_TRUE(Messages().Log().empty()) << UltimaMensagem();
        EXPECT_EQ(F("SEQUENCIAL_NOTA_SAIDA").AsInteger(), 6);
        SaiDaChave(d, ChaveAcesso("98765432000110", "001", "000005005"));
        EXPECT_EQ(UltimaMensagem(), "Documento Fiscal 5005, não localizado. O Documento deverá estar Autorizado ou Denegado.");
    });
}

// Runs one table of typed values against the exits of four edits. All cases share one editor and
// run in order, so each starts from what the previous one left: the warehouse is refused, then
// filled with 3, then emptied, and its name has to follow.
TEST_P(ReceptionEditorHeader, EachExitSaysWhatIsWrongAndClearsWhatItSays) {
    // A refusal does not always empty the field. The inactive entity and transport company still
    // show their names, while warehouse 8, which belongs to company 2, and the inactive
    // authorisation leave the checked field blank.
    fx.Entidade({.idEntidade = 10, .codigoEntidade = 1000, .nome = "INATIVA", .ativa = 0})
        .Row("VORNU_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 2}, {"ID_ENTIDADE", 10}, {"RAZAO_SOCIAL", "PARADA"}})
        .Row("VORNU_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 4}, {"DESCRICAO", "FAZENDA BOA VISTA"}, {"TIPO_DESTINO", "P"}})
        .Row("VORNU_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 5}, {"DESCRICAO", "INATIVA"}, {"TIPO_DESTINO", "P"}, {"ATIVO", 0}})
        .Row("VORNU_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 8}, {"CODIGO_EMPRESA", 2}, {"NOME", "OUTRA EMPRESA"}});
    // The supplier has a SIF number but no sanitary body. The exit of entity 700 then has to write
    // "SIF" as the body and 321 as the number.
    fx.Scalar("UPDATE VORNU_MAT.FORNECEDOR SET SIF = 321, ORGAO_SANITARIO = NULL WHERE CODIGO_FORNECEDOR = 700");
    // The authorisation is typed on the traceability panel, which a slaughter-traced reception shows.
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET UTILIZA_RASTREABILIDADE_ABATE = 1, TIPO_RASTREABILIDADE = 'A' "
              "WHERE ID_RECEPCAO_PRODUTO = 5");
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        // The edit pointers belong to the open editor, so the table has to be built inside the
        // callback.
        struct Case {
            const char* caso;
            TDBEdit* edit;
            QString texto;
            // Both strings are compared exactly, including the trailing space that some of the
            // messages end with.
            const char* mensagem;   // empty: accepted
            const char* campo;
            const char* esperado;   // the field afterwards ("" null)
        } cases[] = {
            {"inactive entity", d.DBEdt_Entidade, "1000",
             "Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ", "NOME_ENTIDADE", "INATIVA"},
            {"entity and its sanitary data", d.DBEdt_Entidade, "700", "", "ORGAO_SANITARIO", "SIF"},
            {"inactive transport company", d.DBEdt_Transportadora, "2",
             "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
             "RAZAO_SOCIAL_TRANSPORTADORA", "PARADA"},
            {"transport company", d.DBEdt_Transportadora, "1", "", "RAZAO_SOCIAL_TRANSPORTADORA", "RODOFRIO"},
            {"warehouse of another company", d.DBEdt_AlmoxarifadoPadrao, "8",
             "Atenção! Almoxarifado não cadastrado ou inativo no sistema! ", "CODIGO_ALMOXARIFADO", ""},
            {"warehouse", d.DBEdt_AlmoxarifadoPadrao, "3", "", "NOME_ALMOXARIFADO", "CAMARA 3"},
            {"warehouse cleared", d.DBEdt_AlmoxarifadoPadrao, "", "", "NOME_ALMOXARIFADO", ""},
            {"inactive authorisation", d.DBEdt_Habilitacao, "5", "Habilitação não cadastrada ou inativa. Por favor, verifique!",
             "PROCEDENCIA", ""},
            {"authorisation", d.DBEdt_Habilitacao, "4", "", "PROCEDENCIA", "FAZENDA BOA VISTA"},
            {"authorisation 0", d.DBEdt_Habilitacao, "0", "", "ID_DESTINO_ABATE", ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.caso);
            // Emptied for each case, so the single message expected below is the one this case
            // produced.
            Messages().ClearLog();
            // The edits sit on different pages. Walking up the parents activates the sheet at each
            // level, nested page controls included, so the edit is showing before it is typed in.
            if (QWidget* pagina = c.edit->parentWidget(); pagina) {
                for (QWidget* w = pagina; w; w = w->parentWidget())
                    if (auto* folha = qobject_cast<TTabSheet*>(w)) folha->PageControl()->SetActivePage(folha);
            }
            Digita(d, c.edit, c.texto);
            if (*c.mensagem) {
                // A wrong message count leaves the whole callback, and the remaining cases are
                // then not run, since each builds on the one before.
                ASSERT_EQ(Messages().Log().size(), 1u);
                EXPECT_EQ(UltimaMensagem(), c.mensagem);
                EXPECT_EQ(Messages().Log().back().type, TMsgDlgType::mtError);
            } else {
                // An accepted value must be silent. Each unexpected message is reported with its
                // text instead of only a count.
                for (const auto& m : Messages().Log()) ADD_FAILURE() << m.text.toStdString();
            }
            EXPECT_EQ(F(c.campo).AsString(), c.esperado);
            // The next case starts without an active control, whichever edit this one ended on.
            d.SetActiveControl(nullptr);
        }
        // Both values were written by the second case. Checking them after the last one shows that
        // the transport, warehouse and authorisation exits leave the entity's data alone.
        EXPECT_EQ(F("SIF").AsInteger(), 321);
        EXPECT_EQ(F("CNPJ").AsString(), "12345678000190");
    });
}

// Adds the global search form and a set of rows to look up. A lookup is modal, so the choice must
// be scripted with Escolhe or OnModal before the button or key that opens it.
class ReceptionEditorLookups : public ReceptionEditorHeader {
protected:
    void SetUp() override {
        ReceptionEditorHeader::SetUp();
        // Created without an owner, so TearDown has to delete it.
        F_PesquisaGlobal5 = NewForm<TF_PesquisaGlobal5>(nullptr);
        // Of the three orders, 12 is approved for supplier 700, 13 is not approved, and 14 is
        // approved for branch 701, whose CGC_MATRIZ is the CNPJ of 700. The lookup should
        // therefore offer two.
        fx.Row("VORNU_VEN.RELACIONAMENTO_ENTIDADE", {{"ID_ENTIDADE", 7}, {"CODIGO_TIPO_ENTIDADE", 1}})
            .Row("VORNU_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 4}, {"DESCRICAO", "FAZENDA BOA VISTA"}, {"TIPO_DESTINO", "P"}})
            .Row("VORNU_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2026}, {"NUMERO_ORDEM_COMPRA", 12}, {"NUMERO_ORDEM", "2026/000012"},
                                            {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 700}, {"APROVADO", "S"}})
            .Row("VORNU_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2026}, {"NUMERO_ORDEM_COMPRA", 13}, {"NUMERO_ORDEM", "2026/000013"},
                                            {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 700}, {"APROVADO", "N"}})
            // A branch of the supplier: its orders are offered too.
            .Fornecedor({.codigoFornecedor = 701, .cgc = "12.345.678/0002-71", .extra = {{"CGC_MATRIZ", "12.345.678/0001-90"}}})
            .Row("VORNU_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2025}, {"NUMERO_ORDEM_COMPRA", 14}, {"NUMERO_ORDEM", "2025/000014"},
                                            {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 701}, {"APROVADO", "S"}});
    }
    void TearDown() override {
        // The base tear-down runs first, and the search form is deleted only after it.
        ReceptionEditorHeader::TearDown();
        delete F_PesquisaGlobal5.data();
    }
    // The next lookup chooses the row whose column has that value, or is cancelled when the column is empty.
    void Escolhe(const char* coluna, const Variant& valor, QStringList* colunas = nullptr) {
        // The handler runs later, when the form opens. The column name and the list are held as
        // pointers, so both must still exist by then; the value is copied.
        user.OnModal("F_PesquisaGlobal5", [coluna, valor, colunas](TForm& form) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(form);
            if (colunas) {
                for (int i = 0; i < p.Query->FieldCount(); ++i) colunas->append(QString::fromStdString(p.Query->Fields(i).FieldName()));
            }
            // An empty column name means cancel, and the handler must return here because there is
            // no row to locate.
            if (!*coluna) {
                p.B_Cancela->Click();
                return;
            }
            // An EXPECT and not an ASSERT, so OK is still clicked when the row is missing and the
            // modal form is not left waiting.
            EXPECT_TRUE(p.Query->Locate(coluna, valor)) << coluna;
            p.B_OK->Click();
        });
    }
};

TEST_P(ReceptionEditorLookups, EachLookupWritesItsResultAndRunsItsExit) {
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        // Code and name are emptied so that the values checked afterwards can only come from the
        // lookup and the exit it runs.
        F("CODIGO_ENTIDADE").Clear();
        F("NOME_ENTIDADE").Clear();
        QStringList colunas;
        Escolhe("CPF/CNPJ", Variant("12345678000190"), &colunas);
        d.Btn_Entidade->Click();
        EXPECT_EQ(colunas, (QStringList{"CPF/CNPJ", "Código", "Razão Social", "Fantasia"}));
        EXPECT_EQ(F("CODIGO_ENTIDADE").AsInteger(), 700);
        EXPECT_EQ(F("NOME_ENTIDADE").AsString(), "FORNECEDOR SETE");
        EXPECT_EQ(F("CNPJ").AsString(), "12345678000190");

        // Approved and open orders of the supplier and of its branches, chosen through the row identifier.
        int ordens = 0;
        // Escolhe does not count rows, so this lookup has its own handler. The loop leaves the
        // query at its end, and Locate then moves it back to the row to choose.
        user.OnModal("F_PesquisaGlobal5", [&ordens](TForm& form) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(form);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) ++ordens;
            EXPECT_TRUE(p.Query->Locate("Ordem Compra", Variant("2025/000014")));
            p.B_OK->Click();
        });
        d.Btn_OrdemCompra->Click();
        // Orders 2026/000012 and 2025/000014; the unapproved 2026/000013 is missing.
        EXPECT_EQ(ordens, 2);
        EXPECT_EQ(F("ANO_ORDEM_COMPRA").AsInteger(), 2025);
        EXPECT_EQ(F("NUMERO_ORDEM_COMPRA").AsInteger(), 14);
        // A second choice has to replace both parts of the order, year and number, and not only
        // the one that was typed last.
        Escolhe("Ordem Compra", Variant("2026/000012"));
        d.Btn_OrdemCompra->Click();
        EXPECT_EQ(F("ANO_ORDEM_COMPRA").AsInteger(), 2026);
        EXPECT_EQ(F("NUMERO_ORDEM_COMPRA").AsInteger(), 12);

        Escolhe("Código", Variant(1));
        d.Btn_Transportadora->Click();
        EXPECT_EQ(F("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 1);
        EXPECT_EQ(F("RAZAO_SOCIAL_TRANSPORTADORA").AsString(), "RODOFRIO");

        F("CODIGO_ALMOXARIFADO").Clear();
        F("NOME_ALMOXARIFADO").Clear();
        Escolhe("Nome", Variant("CAMARA 3"));
        d.SpeedButton1->Click();   // the returns page's button is the same lookup
        EXPECT_EQ(F("CODIGO_ALMOXARIFADO").AsInteger(), 3);
        EXPECT_EQ(F("NOME_ALMOXARIFADO").AsString(), "CAMARA 3");

        Escolhe("Código", Variant(4));
        d.Btn_Habilitacao->Click();
        EXPECT_EQ(F("ID_DESTINO_ABATE").AsInteger(), 4);
        EXPECT_EQ(F("PROCEDENCIA").AsString(), "FAZENDA BOA VISTA");

        // Cancelled: nothing changes.
        Escolhe("", Variant());
        d.Btn_Transportadora->Click();
        // Still the 1 chosen earlier. The log is never cleared in this test, so the check below
        // covers every lookup above as well.
        EXPECT_EQ(F("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 1);
        EXPECT_TRUE(Messages().Log().empty()) << UltimaMensagem();
    });
}

TEST_P(ReceptionEditorLookups, F3OpensTheLookupOfItsEditWhenTheButtonIsEnabled) {
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        // The edits used here are on this page, which must be active before they can take the
        // focus and the key press.
        d.PageControl1->SetActivePage(d.TbSOutrasInformacoes);
        // Compared as a difference, because other modal forms may already have been recorded
        // before this point.
        const auto antes = user.ModalForms().size();
        Escolhe("", Variant());
        d.SetActiveControl(d.DBEdt_Transportadora);
        QTest::keyClick(d.DBEdt_Transportadora, Qt::Key_F3);
        EXPECT_EQ(user.ModalForms().size(), antes + 1);
        // A disabled button: F3 does nothing.
        d.Btn_OrdemCompra->SetEnabled(false);
        d.SetActiveControl(d.DBEdt_OrdemCompraAno);
        // No choice is scripted for this key press, since no form is expected; the count below
        // stays at one more than at the start.
        QTest::keyClick(d.DBEdt_OrdemCompraAno, Qt::Key_F3);
        EXPECT_EQ(user.ModalForms().size(), antes + 1);
    });
}

// Checks the printed content by preparing the report again and searching the texts of its page.
// Composite texts join code and name or number and series, as in "700 - FORNECEDOR SETE" and "1201
// - 1".
TEST_P(ReceptionEditorHeader, ThePreReceptionReportHasOneLinePerProgrammedProduct) {
    fx.Produto({.sequencialProduto = 20, .codigoProduto = "2001", .descricao = "CONTRA FILE"})
        .Produto({.sequencialProduto = 21, .codigoProduto = "2002", .descricao = "PICANHA"});
    Recepcao(6, {{"NUMERO_NOTA_ENTRADA", 1201}, {"SERIE", "1"}, {"SEQUENCIAL_TRANSPORTADORA", 1}, {"PLACA_VEICULO", "RDF1001"}});
    // Gives item 1 product 20 and item 2 product 21, so two detail lines are expected.
    for (int i : {0, 1})
        fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", 1 + i}, {"ID_RECEPCAO_PRODUTO", 6},
                                                      {"SEQUENCIAL_PRODUTO", 20 + i}});
    Altera(6, [&](TF_OrdemRecebimentoDetalhe& d) {
        // The button opens a modal preview, so the handler that closes it has to be in place
        // before the click.
        user.OnModal("F_Preview", [](TForm& p) { p.Close(); });
        d.B_PreRecebimento->Click();
        EXPECT_TRUE(Messages().Log().empty()) << UltimaMensagem();
        EXPECT_EQ(d.Relatorio->device, report::OutputDevice::Screen);
        const report::ReportDocument doc = d.Relatorio->Prepare();
        ASSERT_EQ(doc.pages.size(), 1u);
        const auto textos = doc.pages[0].Texts();
        for (const char* t : {"Pré-Recebimento", "Ordem Recebimento:", "Remetente:", "Documento:", "Transportadora:", "Placa:",
                              "Produto", "Descrição", "Quantidade", "Temperatura", "VELCURIO Software", "6", "700 - FORNECEDOR SETE",
                              "1201 - 1", "1 - RODOFRIO", "RDF1001", "2001", "CONTRA FILE", "2002", "PICANHA"})
            EXPECT_THAT(textos, ::testing::Contains(std::string(t)));
        // Counted by control name: one product text and one temperature box for each of the two
        // items.
        EXPECT_EQ(doc.pages[0].FindAllByName("ppDBTextProduto").size(), 2u);
        EXPECT_EQ(doc.pages[0].FindAllByName("ppShapeTemperatura").size(), 2u);
        // Only the label is fixed here; the name after it is left open.
        EXPECT_THAT(textos, ::testing::Contains(::testing::StartsWith("Usuário: ")));
        EXPECT_EQ(d.Relatorio->Control<report::Image>("ppImage1").tag, 1);
    });
    // Without programmed items the report has no product line.
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        // The button is not used this time, so the query gets its parameter and is opened by hand
        // before the report is prepared.
        d.Q_Relatorio->ParamByName("ID_RECEPCAO_PRODUTO").SetAsInteger(5);
        d.Q_Relatorio->Open();
        const report::ReportDocument doc = d.Relatorio->Prepare();
        // An empty query still has to give one page with the column headings, only without a
        // detail line.
        ASSERT_EQ(doc.pages.size(), 1u);
        EXPECT_TRUE(doc.pages[0].FindAllByName("ppDBTextProduto").empty());
        EXPECT_THAT(doc.pages[0].Texts(), ::testing::Contains(std::string("Temperatura")));
    });
}

TEST_P(ReceptionEditorHeader, AFailingReportIsCaughtAndTheEditorStaysOpen) {
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        // The replacement keeps the :ID_RECEPCAO_PRODUTO parameter, so setting it still works and
        // the failure comes from the unknown table when the query runs.
        d.Q_Relatorio->SQL.Clear();
        d.Q_Relatorio->SQL.Add("SELECT NADA FROM VORNU_VEN.TABELA_QUE_NAO_EXISTE WHERE ID = :ID_RECEPCAO_PRODUTO");
        d.B_PreRecebimento->Click();
        ASSERT_EQ(Messages().Log().size(), 1u);
        // The text in the brackets comes from the database and can differ between engines, so only
        // the fixed start and end are compared.
        EXPECT_THAT(UltimaMensagem(), ::testing::StartsWith("Falha na geração do Relatório. ("));
        EXPECT_THAT(UltimaMensagem(), ::testing::EndsWith(")."));
        EXPECT_EQ(Messages().Log().back().type, TMsgDlgType::mtWarning);
        EXPECT_TRUE(d.isVisible());
        // The record is still being edited, so a failed report does not cost the user the changes
        // made so far.
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
    });
}

// The lookup suite needs its own line. Although it derives from this fixture, tests belong to the
// suite they are declared in, so the header tests are not run again under it.
INSTANTIATE_TEST_SUITE_P(Engines, ReceptionEditorHeader, test::BothEngines(), test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, ReceptionEditorLookups, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
