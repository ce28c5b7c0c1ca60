// The reception editor's enabling rules as shown: by state, type, supplier rule and parameter; the type
// chosen in the top line; the situation colour; every demo reception opens without a fault.
#include "ReceptionEditorFixture.h"

#include "server/DemoData.h"

namespace vornu::receiving {
namespace {

// Walks through a table of receptions, opening each in a fresh list and comparing the editor's
// controls with the expected flags. Every control is checked in every case, so a rule that leaks
// into another state shows up; the closing caption is compared just where its button is visible.
TEST_P(ReceptionEditor, TheControlsFollowStateTypeSupplierRuleAndParameter) {
    // Two suppliers that differ in their reception rule: entity 8 has rule 4 and entity 9 has rule
    // 2. The cases that name neither use the entity that Recepcao fills in.
    fx.Entidade({.idEntidade = 8, .codigoEntidade = 800, .nome = "ETIQUETA AUTOMATICA"})
        .Fornecedor({.codigoFornecedor = 800, .formaRecepcaoProdMat = 4})
        .Entidade({.idEntidade = 9, .codigoEntidade = 900, .nome = "ETIQUETA PROPRIA"})
        .Fornecedor({.codigoFornecedor = 900, .formaRecepcaoProdMat = 2});
    const std::string chave = ChaveAcesso("12345678000190", "001", "000001201");
    // The first three members are the input: a name for the trace, the columns that set the row
    // apart from the usual reception, and the parameter on releasing without a key. The rest is
    // what the editor must show.
    struct Case {
        const char* caso;
        server::Columns recepcao;
        double permiteSemChave;
        // The flag editavel stands for a whole group, from the type and save controls to the
        // carrier, the import and the palletising box. The others have flags of their own because
        // they can differ from it: a released purchase is not editable, yet its entity and key
        // stay enabled.
        bool editavel, ordemCompra, entidade, chaveAcesso, liberar;
        const char* legendaLiberar;
        bool encerrarVisivel;
        const char* legendaEncerrar;
        bool paginasConsistencia, formaEntrada;
    } cases[] = {
        {"open purchase", {}, 1, true, true, true, true, true, "&Liberar Recepção", false, "", true, true},
        {"released purchase", {{"LIBERADA_RECEPCAO", 1}}, 1, false, false, true, true, true, "&Desativar Recepção", false, "", true,
         false},
        {"released BRC purchase keeps its order", {{"LIBERADA_RECEPCAO", 1}, {"TIPO_RECEPCAO", "I"}, {"FORMA_ENTRADA", "M"}}, 1,
         false, true, true, true, true, "&Desativar Recepção", false, "", false, false},
        {"open NF-e cancellation", {{"TIPO_RECEPCAO", "N"}}, 1, true, false, true, true, true, "&Liberar Recepção", false, "", false,
         true},
        {"entity only from the key", {{"CHAVE_ACESSO_NFE", chave}}, 0, true, true, false, true, true, "&Liberar Recepção", false, "",
         true, true},
        {"entity only from the key, typed key", {{"CHAVE_ACESSO_NFE", chave}}, 1, true, true, false, true, true, "&Liberar Recepção",
         false, "", true, true},
        {"closed", {{"DATA_ENCERRAMENTO", Variant(Clock::Today())}, {"CHAVE_ACESSO_NFE", chave}}, 1, false, false, false, false, true,
         "&Liberar Recepção", false, "", true, false},
        {"supplier rule 4", {{"ID_ENTIDADE", 8}, {"FORMA_ENTRADA", "B"}}, 1, true, true, true, true, false, "&Liberar Recepção", true,
         "&Encerrar Recepção", true, true},
        {"supplier rule 2", {{"ID_ENTIDADE", 9}, {"FORMA_ENTRADA", "B"}}, 1, true, true, true, true, true, "&Liberar Recepção", false,
         "", true, true},
    };
    // Incremented before use, so the nine cases take the receptions 101 to 109 and do not share a
    // row.
    double id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        // The parameter and the row must be in place before the list is shown and the editor
        // opened, since both are part of what the case puts to the test.
        Parametros({{"PERMIT_LIBERAR_OR_SEM_CHAVE_NF", c.permiteSemChave}});
        Recepcao(++id, c.recepcao);
        f = nullptr;
        Mostra();
        Altera(id, [&](TF_OrdemRecebimentoDetalhe& d) {
            EXPECT_EQ(d.DBLookupComboBox1->isEnabled(), c.editavel);
            EXPECT_EQ(d.B_Grava->isEnabled(), c.editavel);
            EXPECT_EQ(d.DBEdt_DataRecepcao->isEnabled(), c.editavel);
            EXPECT_EQ(d.DBEdt_Transportadora->isEnabled(), c.editavel);
            EXPECT_EQ(d.btn_importar->isEnabled(), c.editavel);
            EXPECT_EQ(d.edtDevolucaoBO->isEnabled(), c.editavel);
            // Disabled in all nine cases, whether or not the reception is editable.
            EXPECT_FALSE(d.edtDevolucaoCliente->isEnabled());
            EXPECT_EQ(d.DBEdt_OrdemCompra->isEnabled(), c.ordemCompra);
            EXPECT_EQ(d.Btn_OrdemCompra->isEnabled(), c.ordemCompra);
            EXPECT_EQ(d.DBEdt_Entidade->isEnabled(), c.entidade);
            EXPECT_EQ(d.Btn_Entidade->isEnabled(), c.entidade);
            // The colour must agree with the enabled state: white when the entity can be typed,
            // light grey when it cannot.
            EXPECT_EQ(d.DBEdt_Entidade->Color(), c.entidade ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
            EXPECT_EQ(d.DBEdt_ChaveAcessoNFe->isEnabled(), c.chaveAcesso);
            EXPECT_EQ(d.B_LiberarRecepcao->isEnabled(), c.liberar);
            EXPECT_EQ(d.B_LiberarRecepcao->text().toStdString(), c.legendaLiberar);
            // isVisibleTo asks whether the button would show if the editor were shown, so the
            // answer depends on the button and the parents between them, not on the editor's own
            // visibility.
            EXPECT_EQ(d.B_EncerrarRecepcao->isVisibleTo(&d), c.encerrarVisivel);
            if (c.encerrarVisivel) {
                EXPECT_EQ(d.B_EncerrarRecepcao->text().toStdString(), c.legendaEncerrar);
            }
            EXPECT_EQ(d.DBCkBPaletizar->isEnabled(), c.editavel);
            EXPECT_EQ(d.TbSConsistenciaLeitura->TabVisible(), c.paginasConsistencia);
            EXPECT_EQ(d.TbSRastreabilidade->TabVisible(), c.paginasConsistencia);
            EXPECT_EQ(d.rgFormaEntrada->isEnabled(), c.formaEntrada);
            // Both fields are expected to be disabled in every case, so the table has no column
            // for them.
            EXPECT_TRUE(d.DBEdt_Documento->isEnabled() == false && d.DBEdt_Serie->isEnabled() == false);
            // The reception panel covers the page control for every type but a return.
            EXPECT_EQ(d.pnlRecepcao->parentWidget(), d.Pn_Principal);
            // The return panel waits in its own page while the reception panel is in front; the
            // two change places when a return is chosen.
            EXPECT_EQ(d.pnlDevolucao->parentWidget(), d.tbDevolucao);
            // Suppliers that send their labels fix the reader entry form.
            if (c.encerrarVisivel) {
                EXPECT_EQ(d.formaRecepcaoFornecedor(), 4);
                // The rule 4 case stores "B" in this column, so the "L" read here was set when the
                // editor opened.
                EXPECT_EQ(F("FORMA_ENTRADA").AsString(), "L");
            }
        });
        EXPECT_TRUE(Messages().Log().empty());
        // The list is freed and the pointer cleared before the next case, which shows a new list
        // under its own parameter value.
        f->Free();
        f = nullptr;
    }
}

// The undo is offered to a closed rule 4 reception that has boxes with batches. The closed case of
// the table above has neither, and there the button stays hidden.
TEST_P(ReceptionEditor, AClosedReceptionOfRuleFourOffersToUndoTheClosingWhileItsBatchesExist) {
    fx.Entidade({.idEntidade = 8, .codigoEntidade = 800, .nome = "ETIQUETA AUTOMATICA"})
        .Fornecedor({.codigoFornecedor = 800, .formaRecepcaoProdMat = 4})
        .Produto({.sequencialProduto = 20, .codigoProduto = "2001"});
    Recepcao(5, {{"ID_ENTIDADE", 8}, {"DATA_ENCERRAMENTO", Variant(Clock::Today())}, {"LIBERADA_RECEPCAO", 1}});
    fx.Row("VORNU_VEN.ITEM_RECEPCAO_PRODUTO", {{"ID_ITEM_RECEPCAO_PRODUTO", 1}, {"ID_RECEPCAO_PRODUTO", 5},
                                               {"SEQUENCIAL_PRODUTO", 20}, {"NUMERO_CAIXA", "1"}});
    // The test does not insert this batch; it comes with the box row just written. Without it the
    // undo would have nothing to stand on, so the test stops here if it is absent.
    ASSERT_EQ(fx.Count("VORNU_PCP.LOTE_ENTRADA", "ID_ITEM_RECEPCAO_PRODUTO = 1"), 1);
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        EXPECT_EQ(F("SITUACAO").AsString(), "Encerrada");
        EXPECT_TRUE(d.B_EncerrarRecepcao->isVisibleTo(&d));
        EXPECT_EQ(d.B_EncerrarRecepcao->text(), QString::fromUtf8("&Desfazer Encerramento"));
        // The reception is both closed and released, yet the release cannot be undone by itself:
        // under rule 4 the closing button governs both.
        EXPECT_FALSE(d.B_LiberarRecepcao->isEnabled());
        EXPECT_EQ(d.DBText_SituacaoRecebimento->palette().color(QPalette::Window), TF_OrdemRecebimento::CorBandaEncerramento());
        EXPECT_EQ(d.DBText_SituacaoRecebimento->palette().color(QPalette::WindowText), QColor(Qt::white));
    });
}

// Changes the type twice and then returns to a purchase, so it also shows that what one type hides
// or disables comes back with the next. The sequence is C, D, N, C on one open editor.
TEST_P(ReceptionEditor, TheTypeChosenMovesThePanelsAndSettlesThePagesAndTheOrderFields) {
    Recepcao(5);
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        EXPECT_EQ(d.DBText_SituacaoRecebimento->palette().color(QPalette::Window), TF_OrdemRecebimento::CorBandaOrdemRecebimento());
        // The panels swap parents: the return panel moves into the main area and the reception
        // panel goes back to its own page. Checking both parents catches a swap that was done
        // halfway.
        d.DBLookupComboBox1->Choose(Variant("D"));
        EXPECT_EQ(F("TIPO_RECEPCAO").AsString(), "D");
        EXPECT_EQ(d.pnlDevolucao->parentWidget(), d.Pn_Principal);
        EXPECT_EQ(d.pnlRecepcao->parentWidget(), d.tbRecepcao);
        EXPECT_TRUE(d.pnlDevolucao->isVisibleTo(&d));
        // Only a purchase asks for its order, but an editable return keeps the fields open.
        EXPECT_TRUE(d.DBEdt_OrdemCompra->isEnabled());
        // Coming from a return, this type must restore the reception panel and also hide the two
        // consistency pages and close the order fields.
        d.DBLookupComboBox1->Choose(Variant("N"));
        EXPECT_EQ(d.pnlRecepcao->parentWidget(), d.Pn_Principal);
        EXPECT_FALSE(d.TbSConsistenciaLeitura->TabVisible());
        EXPECT_FALSE(d.TbSRastreabilidade->TabVisible());
        EXPECT_FALSE(d.DBEdt_OrdemCompra->isEnabled());
        d.DBLookupComboBox1->Choose(Variant("C"));
        EXPECT_TRUE(d.TbSConsistenciaLeitura->TabVisible());
        EXPECT_TRUE(d.DBEdt_OrdemCompra->isEnabled());
        EXPECT_TRUE(d.pnlRecepcao->isVisibleTo(&d));
    });
}

// The missing right outranks the rules by type. Choosing a type runs the enabling rules again, and
// they must not open what the right keeps closed.
TEST_P(ReceptionEditor, WithoutTheRightToChangeTheEditorStaysReadOnlyWhateverIsChosen) {
    // The right is withdrawn before the editor opens, as the editor is expected to know it from
    // the start.
    fx.UserRights({.noUpdate = 1});
    Recepcao(5);
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        EXPECT_TRUE(d.NO_Update);
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_FALSE(d.DBLookupComboBox1->isEnabled());
        // The choice is made from code, since the disabled control would not take it from the
        // user. This reaches the rules that follow a change of type.
        d.DBLookupComboBox1->Choose(Variant("E"));
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_FALSE(d.Btn_AdicionaItensProgramados->isEnabled());
        EXPECT_FALSE(d.DBEdt_Transportadora->isEnabled());
        EXPECT_TRUE(d.ViewRastreabilidade->ReadOnly());
    });
    // The type chosen above must not have been stored; the row keeps the "C" it was created with.
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 5 AND TIPO_RECEPCAO = 'C'"), 1);
}

// Two receptions under the same parameters, one with a scheduled item and one without, so that the
// differences between the item buttons come from the items.
TEST_P(ReceptionEditor, TheWarehouseIsFixedByTheParametersAndTheItemButtonsByTheItems) {
    // The parameters turn on a standard warehouse, number 3. The warehouse field, its button and
    // the panel for the items must then be closed to the user.
    Parametros({{"PERMIT_LIBERAR_OR_SEM_CHAVE_NF", 1}, {"UTILIZA_ALMOX_PADRAO_RECEPCAO", 1}, {"ALMOXARIFADO_PADRAO_RECEPCAO", 3}});
    fx.Produto({.sequencialProduto = 20, .codigoProduto = "2001"});
    Recepcao(5, {{"UTILIZA_RECEPCAO_FORMA_ENTRADA", 1}});
    Recepcao(6);
    // One scheduled item, given to reception 5 alone; reception 6 stays empty.
    fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", 1}, {"ID_RECEPCAO_PRODUTO", 5},
                                                  {"SEQUENCIAL_PRODUTO", 20}});
    Altera(5, [&](TF_OrdemRecebimentoDetalhe& d) {
        EXPECT_FALSE(d.DBEdt_AlmoxarifadoPadrao->isEnabled());
        EXPECT_FALSE(d.Btn_AlmoxarifadoPadrao->isEnabled());
        EXPECT_FALSE(d.Pn_ItensReceberAlmoxarifado->isEnabled());
        EXPECT_FALSE(d.GB_ItensNaoProgramados->isVisibleTo(&d));
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TbS_ItensReceber);
        // Importing is for an empty reception, so one item is enough to disable it. Palletising,
        // deleting and modifying need an item and are enabled by the same row.
        EXPECT_FALSE(d.btnImportarItens->isEnabled());
        EXPECT_TRUE(d.btnGerarPallets->isEnabled());
        EXPECT_TRUE(d.Btn_ExcluirItensProgramados->isEnabled());
        EXPECT_TRUE(d.Btn_ModificaItensProgramados->isEnabled());
        EXPECT_TRUE(d.Btn_AdicionaItensNaoProgramadosDev->isEnabled());
    });
    // The mirror image of the above: without items the import opens and the other item buttons
    // close.
    Altera(6, [&](TF_OrdemRecebimentoDetalhe& d) {
        EXPECT_TRUE(d.btnImportarItens->isEnabled());
        EXPECT_FALSE(d.btnGerarPallets->isEnabled());
        EXPECT_FALSE(d.Btn_ExcluirItensProgramados->isEnabled());
        EXPECT_FALSE(d.Btn_ModificaItensProgramados->isEnabled());
        EXPECT_FALSE(d.Btn_AdicionaItensNaoProgramadosDev->isEnabled());
    });
}

// The demo firm alone, without the fixture's rows.
class ReceptionEditorDemo : public ReceptionEditor {
protected:
    // Unlike the rule tests above, which build their own receptions, this loads the demo firm. The
    // current company is left for the test to choose.
    void SetUp() override {
        Prepara();
        server::FillDemoData(*session);
    }
};

// A broad check on realistic rows: opening must raise no message and no exception, and must leave
// the list on the same reception.
TEST_P(ReceptionEditorDemo, EveryDemoReceptionOpensInTheEditorWithoutAFault) {
    fx.CurrentCompany(1);
    std::vector<std::string> erros;
    Application().OnException = [&](QObject*, const std::exception& e) { erros.emplace_back(e.what()); };
    Mostra();
    std::vector<double> ids;
    // The numbers are collected before an editor is opened, because opening works on this same
    // table and would disturb a loop that depends on its cursor.
    for (f->MainTable->First(); !f->MainTable->Eof(); f->MainTable->Next()) ids.push_back(F("ID_RECEPCAO_PRODUTO").AsFloat());
    // Without this an empty list would let the test pass without opening anything.
    ASSERT_FALSE(ids.empty());
    for (double id : ids) {
        SCOPED_TRACE(id);
        // The checks inside the function are skipped if the editor does not open, so the flag is
        // what turns that into a failure.
        bool aberto = false;
        Altera(id, [&](TF_OrdemRecebimentoDetalhe& d) {
            aberto = true;
            EXPECT_EQ(F("ID_RECEPCAO_PRODUTO").AsFloat(), id);
            EXPECT_EQ(d.DBText_OrdemRecebimento->text().toDouble(), id);
        });
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(Messages().Log().empty());
        // Checked inside the loop, so that the trace names the reception that caused the fault.
        EXPECT_THAT(erros, ::testing::IsEmpty());
        EXPECT_EQ(F("ID_RECEPCAO_PRODUTO").AsFloat(), id);
    }
}

// Instantiates just the demo fixture. The rule tests above belong to ReceptionEditor, whose
// instantiation stands in forms_detalhe_test.cpp.
INSTANTIATE_TEST_SUITE_P(Engines, ReceptionEditorDemo, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
