// The programmed items of the reception editor on the in-memory database, driven by the scripted user: a
// new item through the dialog with the product lookup, the product field's exit by product rule, the check
// before post through the dialog, the view mode of a released order, the button refresh after a delete,
// the add button without a default warehouse, and a scale product added to the demo's open purchase.
#include "ItemsFixture.h"
#include "../platform/ui/GridTitleWidth.h"
#include "server/DemoData.h"

#include <algorithm>

namespace vornu::receiving {
namespace {

// The item is followed through three places. The lambda given to AdicionaItem runs while the item
// dialog is open and sees the unposted row, the checks after it see the editor once the dialog has
// closed, and the SQL after NoEditor reads what reached the tables.
TEST_P(ItemsTest, ANewItemChosenThroughTheProductLookupIsStoredWithTheOrdersDefaults) {
    NoEditor([&](Editor& d) {
        // An order without items has nothing to put on pallets but may still import them. The
        // checks after the add expect exactly the reverse.
        EXPECT_FALSE(d.btnGerarPallets->isEnabled());
        EXPECT_TRUE(d.btnImportarItens->isEnabled());
        // Declared outside the dialog's lambda because Escolhe fills it through a pointer while
        // the lookup is open and it is counted after the dialog has closed.
        std::vector<std::string> oferecidos;
        AdicionaItem(d, [&](ItemProgramado& i, db::TDataSet& q) {
            // The dialog starts on a row already being inserted, with its key, warehouse, entry
            // form and date filled in before the user touches a field.
            EXPECT_EQ(q.State(), db::dsInsert);
            EXPECT_EQ(q.FieldByName("ID_RECEPCAO_ITEM_PROGRAMADO").AsInteger(), 200);
            EXPECT_EQ(q.FieldByName("CODIGO_ALMOXARIFADO").AsInteger(), 3);
            EXPECT_EQ(q.FieldByName("NOME_ALMOXARIFADO").AsString(), "CAMARA 3");
            EXPECT_EQ(q.FieldByName("FORMA_ENTRADA").AsString(), "L");
            EXPECT_EQ(q.FieldByName("DATA_RECEPCAO").AsFloat(), Clock::Today().value);
            // The product of the scale rule sets both entry forms to "Balança".
            Escolhe("Código", Variant("5001"), &oferecidos);
            // The lookup's answer has to be set up before this click, since the click opens the
            // lookup and the next line already reads the chosen product.
            i.Btn_Produto->Click();
            EXPECT_EQ(q.FieldByName("SEQUENCIAL_PRODUTO").AsInteger(), 50);
            EXPECT_EQ(q.FieldByName("DESCRICAO_PRODUTO").AsString(), "CORTE BALANCA");
            EXPECT_EQ(q.FieldByName("FORMA_RECEBIMENTO").AsString(), "BA");
            // The order had given the item "L"; choosing the product replaces it with "B", and the
            // description and the radio group have to follow the field.
            EXPECT_EQ(q.FieldByName("FORMA_ENTRADA").AsString(), "B");
            EXPECT_EQ(q.FieldByName("DESCRICAO_FORMA_ENTRADA").AsString(), "Balança");
            EXPECT_EQ(i.Campos->rgFormaEntrada->ItemIndex(), 1);
            // The order's own field changes at once, while the item is still unposted.
            EXPECT_EQ(F("FORMA_ENTRADA").AsString(), "B");
            // On the scale the weighing category and the hook are open.
            EXPECT_TRUE(i.Campos->DBEdt_CategoriaPesagem->isEnabled());
            EXPECT_TRUE(i.Campos->DBCkBGancheira->isEnabled());
            // The code picked is not the key stored. Destination 10 is kept as id 1, just as
            // product 5001 is kept as 50 and category 5, typed below, as id 1.
            Escolhe("Código", Variant(10));
            i.Campos->Btn_Destino->Click();
            EXPECT_EQ(q.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").AsInteger(), 1);
            EXPECT_EQ(q.FieldByName("DESCRICAO_CAMARA_ENDERECO").AsString(), "RUA A");
            Digita(i, i.Campos->DBEdt_CategoriaPesagem, "5");
            EXPECT_EQ(q.FieldByName("DESCRICAO_CATEGORIA").AsString(), "BOVINO");
            // googletest evaluates the text after << only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(Caixas().empty()) << Caixas().front();
            i.B_Grava->Click();
            EXPECT_TRUE(Caixas().empty()) << Caixas().front();
        });
        // Only receivable products are offered.
        EXPECT_EQ(std::count(oferecidos.begin(), oferecidos.end(), "5801"), 0);
        // This count also gives the zero above its meaning: with a list that was never filled,
        // product 5801 would be missing too. A product listed twice would fail here as well.
        EXPECT_EQ(std::count(oferecidos.begin(), oferecidos.end(), "5001"), 1);
        EXPECT_EQ(d.Q_RecepcaoItemProgramado->RecordCount(), 1);
        EXPECT_EQ(d.Q_RecepcaoItemProgramado->FieldByName("DESCRICAO_DESTINO").AsString(), "ESTOQUE CAMARA 1");
        // One stored item turns the buttons round: change, delete and pallets open, while both
        // imports close, the one of the returns page included.
        EXPECT_TRUE(d.Btn_ModificaItensProgramados->isEnabled());
        EXPECT_TRUE(d.Btn_ExcluirItensProgramados->isEnabled());
        EXPECT_TRUE(d.btnGerarPallets->isEnabled());
        EXPECT_FALSE(d.btnImportarItens->isEnabled());
        EXPECT_FALSE(d.btnImportarItensDev->isEnabled());
    });
    // Nine columns are compared as one string, in the order of the SELECT: product 50, warehouse
    // 3, destination 1, form B, category 1, then four zeros. The zeros matter, because a quantity
    // or flag left null would not produce this text; the insert has to write 0 for what the user
    // did not touch.
    EXPECT_EQ(fx.Scalar("SELECT SEQUENCIAL_PRODUTO || ':' || CODIGO_ALMOXARIFADO || ':' || ID_DESTINO_RECEPCAO_PRODUTO || ':' || "
                        "FORMA_ENTRADA || ':' || ID_CATEGORIA_RECEPCAO_PRODUTO || ':' || PROGRAMA_QUANTIDADE || ':' || GANCHEIRA || "
                        "':' || IMPRIMIR_ETIQUETA || ':' || IGNORAR_PESO_PADRAO FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO "
                        "WHERE ID_RECEPCAO_ITEM_PROGRAMADO = 200")
                  .v.ToString(),
              "50:3:1:B:1:0:0:0:0");
    EXPECT_EQ(Escalar("SELECT DATA_RECEPCAO FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_ITEM_PROGRAMADO = 200"),
              Clock::Today().value);
    // The order takes the first item's destination and the product's entry form, saved by the add.
    EXPECT_EQ(Escalar("SELECT ID_DESTINO_RECEPCAO_PRODUTO FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 5"), 1);
    EXPECT_EQ(fx.Scalar("SELECT FORMA_ENTRADA FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 5").v.ToString(), "B");
}

// One row of the product exit table: the state of the order, the code typed into a new item, and
// what the boxes and the item's fields must show afterwards.
struct CasoSaidaProduto {
    // Becomes part of the googletest name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* nome;
    const char* tipo;             // the order's type
    const char* formaOrdem;       // the order's entry form (copied to the new item)
    int paletizar;                // the order's "Paletizar"
    const char* codigo;           // typed
    // The complete list of boxes in their order; an empty list means that the exit must stay
    // silent.
    std::vector<std::string> caixas;
    int sequencial;               // SEQUENCIAL_PRODUTO after the exit (0: null)
    // Kept apart from the key because refusals differ: an unknown product loses its code, while a
    // refused standard weight leaves the code on screen with a null key.
    const char* codigoFica;       // CODIGO_PRODUTO after the exit
    const char* formaEntrada;     // the item's FORMA_ENTRADA after the exit
};

// The parameter here is a pair of engine and case, unlike that of ItemsTest, which is the engine
// alone. The class therefore builds on ItemsBase and brings its own parameter interface.
class ProductExit : public ::testing::WithParamInterface<std::tuple<test::Engine, CasoSaidaProduto>>, public ItemsBase {
public:
    // googletest sets the parameter before it constructs the fixture, so GetParam can already be
    // read here to choose the engine.
    ProductExit() : ItemsBase(std::get<0>(GetParam())) {}
};

TEST_P(ProductExit, ChecksTheProductAndAppliesItsReceptionForm) {
    const CasoSaidaProduto& c = std::get<1>(GetParam());
    // The order is changed by SQL before the editor opens, because the new item copies its entry
    // form from the order as loaded. The pallet type is the same in all cases, which leaves type,
    // form and "Paletizar" as the order's variables.
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET TIPO_RECEPCAO = '" + std::string(c.tipo) + "', FORMA_ENTRADA = '" + c.formaOrdem +
              "', TIPO_PALLET = 'E', PALETIZAR = " + std::to_string(c.paletizar) + " WHERE ID_RECEPCAO_PRODUTO = 5");
    NoEditor([&](Editor& d) {
        AdicionaItem(d, [&](ItemProgramado& i, db::TDataSet& q) {
            // Boxes shown while the dialog was opening must not count as an answer to the typed
            // code.
            Messages().ClearLog();
            Digita(i, i.DBEdt_CodigoProduto, QString::fromUtf8(c.codigo));
            EXPECT_EQ(Caixas(), c.caixas);
            // A null key is read as 0 so that a single number covers both outcomes; this works as
            // long as no case expects a real key 0.
            EXPECT_EQ(q.FieldByName("SEQUENCIAL_PRODUTO").IsNull() ? 0 : q.FieldByName("SEQUENCIAL_PRODUTO").AsInteger(), c.sequencial);
            EXPECT_EQ(q.FieldByName("CODIGO_PRODUTO").AsString(), c.codigoFica);
            EXPECT_EQ(q.FieldByName("FORMA_ENTRADA").AsString(), c.formaEntrada);
        });
    });
}

const std::string kAutomatico = "Esse produto está configurado como Peso Padrão Automático. Não é permitido fazer a entrada com uma forma "
                                "diferente de Peso Padrão! Verifique as Informações Complementares do Produto. Por favor, verifique!";

// Combine runs each case on both engines. An accepted product may replace the form of the order,
// as 5101 turns "B" into "L" and 5201 turns "L" into "M", whereas a refused one leaves it as it
// was. Product 5501 shows how the order decides: type C with form "L" is refused and the key stays
// null, but the same product passes with form "M", or with type E and form "L". A warning is not a
// refusal: 5401 on an unpalletised order shows its box and still gets key 54.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProductExit,
    ::testing::Combine(test::BothEngines(), ::testing::Values(
        CasoSaidaProduto{"IndividualLabelSetsTheReader", "C", "B", 0, "5101", {}, 51, "5101", "L"},
        CasoSaidaProduto{"NoLabelSetsManual", "C", "L", 0, "5201", {}, 52, "5201", "M"},
        CasoSaidaProduto{"PalletLabelOnAnUnpalletisedOrderIsWarnedAndKept", "C", "L", 0, "5401",
                         {"O produto está marcado como Forma Entrada \"Etiqueta Pallet\". É obrigatório selecionar \"Paletizar\" na Ordem "
                          "de Recebimento!"},
                         54, "5401", "M"},
        CasoSaidaProduto{"PalletLabelOnAPalletisedOrder", "C", "L", 1, "5401", {}, 54, "5401", "M"},
        CasoSaidaProduto{"MandatoryPalletsOnAnUnpalletisedOrderClearTheCode", "C", "L", 0, "5601",
                         {"Atenção! O produto selecionado está marcado como \"Paletização Obrigatória\" no cadastro. Por Favor Verifique!"},
                         0, "", "L"},
        CasoSaidaProduto{"AutomaticStandardWeightOnAPurchaseByReader", "C", "L", 0, "5501", {kAutomatico}, 0, "5501", "L"},
        CasoSaidaProduto{"AutomaticStandardWeightByHand", "C", "M", 0, "5501", {}, 55, "5501", "M"},
        CasoSaidaProduto{"AutomaticStandardWeightOnAnotherType", "E", "L", 0, "5501", {}, 55, "5501", "L"},
        CasoSaidaProduto{"StandardWeightEntryNeedsAnAutomaticProduct", "C", "P", 0, "5901",
                         {"Este Produto não está marcado como Peso Padrão Automático! Verifique as Informações Complementares no "
                          "Cadastro do Produto. Por favor, verifique!"},
                         0, "5901", "P"},
        CasoSaidaProduto{"UnknownProduct", "C", "L", 0, "9999", {"Produto Não Localizado ou não Cadastrado. Por favor, verifique!"}, 0,
                         "", "L"},
        CasoSaidaProduto{"ProductThatIsNotReceived", "C", "L", 0, "5801",
                         {"Produto Não Localizado ou não Cadastrado. Por favor, verifique!"}, 0, "", "L"},
        CasoSaidaProduto{"CancelledNFeWithoutItsDocument", "N", "L", 0, "5101",
                         {"ATENÇÃO! É necessário informar o Número do Documento. Por favor, verifique!"}, 0, "5101", "L"})),
    [](const auto& info) { return test::WithEngine(std::get<1>(info.param).nome, std::get<0>(info.param)); });

// The saves are refused one after another in a single dialog, each cause being removed before the
// next attempt. A refused save shows one box, so the sequence also fixes the order of the checks:
// destination present, label flag, then warehouse of the destination.
TEST_P(ItemsTest, TheCheckBeforePostRefusesAndKeepsTheDialogOpen) {
    NoEditor([&](Editor& d) {
        AdicionaItem(d, [&](ItemProgramado& i, db::TDataSet& q) {
            Digita(i, i.DBEdt_CodigoProduto, "5701");   // individual label, the product's label is mandatory
            // The product's exit has already set the flag, so the refusal further down needs the
            // user to clear it by hand.
            EXPECT_EQ(q.FieldByName("IMPRIMIR_ETIQUETA").AsInteger(), 1);
            Messages().ClearLog();
            i.B_Grava->Click();
            EXPECT_EQ(Caixas(), std::vector<std::string>{"O campo Destino é obrigatório. Por favor, verifique!"});
            // mrNone means that the dialog has no result yet and stays open, which lets the same
            // row be corrected and saved again.
            EXPECT_EQ(i.ModalResult(), mrNone);
            // A stock destination whose address lies in another warehouse.
            Digita(i, i.Campos->DBEdt_Destino, "30");
            i.Campos->DBCkBImprimeEtiqueta->SetChecked(false);
            EXPECT_EQ(q.FieldByName("IMPRIMIR_ETIQUETA").AsInteger(), 0);
            Messages().ClearLog();
            // Two things are wrong at this save, the cleared label flag and the address of
            // destination 30. Only the label is reported, so that check comes first.
            i.B_Grava->Click();
            EXPECT_EQ(Caixas(), std::vector<std::string>{"O produto está marcado para \"Imprimir a Etiqueta\". É obrigatório marcar "
                                                         "\"Imprimir Etiqueta do Produto\"!"});
            i.Campos->DBCkBImprimeEtiqueta->SetChecked(true);
            Messages().ClearLog();
            i.B_Grava->Click();
            EXPECT_EQ(Caixas(), std::vector<std::string>{"Destino informado não confere com o Almoxarifado da Ordem de Recebimento!"});
            // A production destination has no address: any warehouse passes, once its order is given.
            Digita(i, i.Campos->DBEdt_Destino, "20");
            // The production order field opens through the destination just typed, so the
            // destination has to be entered before the order.
            EXPECT_TRUE(i.Campos->DBEdt_OrdemProducao->isEnabled());
            Digita(i, i.Campos->DBEdt_OrdemProducao, "900");
            // With no address to show, the description names the production order instead.
            EXPECT_EQ(q.FieldByName("DESCRICAO_CAMARA_ENDERECO").AsString(), "OP 900");
            Messages().ClearLog();
            i.B_Grava->Click();
            EXPECT_TRUE(Caixas().empty()) << Caixas().front();
            EXPECT_NE(i.ModalResult(), mrNone);
        });
    });
    // The query has no key because the item added here is the only one in the table. It shows that
    // order 900 is stored in ID_TABELA_PCP and that the label flag set again was saved.
    EXPECT_EQ(fx.Scalar("SELECT ID_TABELA_PCP || ':' || IMPRIMIR_ETIQUETA || ':' || FORMA_ENTRADA FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO")
                  .v.ToString(),
              "900:1:L");
}

TEST_P(ItemsTest, WithoutADefaultWarehouseTheAddButtonOpensNothing) {
    // The warehouse is removed before the editor loads the order, as the button checks the order
    // it has in hand.
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET CODIGO_ALMOXARIFADO = NULL WHERE ID_RECEPCAO_PRODUTO = 5");
    NoEditor([&](Editor& d) {
        Messages().ClearLog();
        // The message box is not counted among the modal forms, so an unchanged count shows that
        // the item dialog stayed shut although a box appeared.
        const auto antes = user.ModalForms().size();
        d.Btn_AdicionaItensProgramados->Click();
        // The trailing space belongs to the message; the texts are compared exactly.
        EXPECT_EQ(Caixas(), std::vector<std::string>{"Atenção! Informe o Almoxarifado Padrão! "});
        EXPECT_EQ(user.ModalForms().size(), antes);
    });
}

TEST_P(ItemsTest, AReleasedOrdersItemOpensInViewModeWithEveryControlDisabled) {
    // The item is stored before the order is released and before the editor opens, so that there
    // is a row to view.
    ItemGravado(1, 50);
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET LIBERADA_RECEPCAO = 1 WHERE ID_RECEPCAO_PRODUTO = 5");
    NoEditor([&](Editor& d) {
        // The change button stays open on a released order because an item can still be viewed;
        // deleting it is closed.
        EXPECT_TRUE(d.Btn_ModificaItensProgramados->isEnabled());
        EXPECT_FALSE(d.Btn_ExcluirItensProgramados->isEnabled());
        // The checks inside the handler run only if the dialog opens. Without this flag the test
        // would pass when the double click did nothing.
        bool rodou = false;
        user.OnModal("F_OrdemRecebimentoDetalheItemProgramado", [&](TForm& form) {
            rodou = true;
            auto& i = static_cast<ItemProgramado&>(form);
            // Viewing leaves the dataset in browse, so leaving the dialog has no edit to post or
            // cancel.
            EXPECT_EQ(d.Q_RecepcaoItemProgramado->State(), db::dsBrowse);
            const TCamposItemRecepcao& c = *i.Campos;
            // The controls are of different classes, so the list names their common base QWidget
            // explicitly; the compiler could not deduce one type from them.
            for (QWidget* w : std::initializer_list<QWidget*>{
                     i.DBEdt_CodigoProduto, i.Btn_Produto, i.DBEdt_DataRecepcao, i.chkIgnorarPesoPadrao, c.rgFormaEntrada,
                     c.DBEdt_Almoxarifado, c.Btn_Almoxarifado, c.DBEdt_Destino, c.Btn_Destino, c.DBEdt_CategoriaPesagem,
                     c.DBEdt_OrdemProducao, c.DBCkBQuantidadeProgramada, c.DBEdt_QuantidadeProgramada, c.DBCkBGancheira,
                     c.DBEdt_QuantidadeGancheira, c.DBCkBImprimeEtiqueta})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_FALSE(i.B_Grava->isEnabled());
            // Saving is disabled in this mode, so the dialog is left through its exit button.
            i.B_Sair->Click();
        });
        // The handler is called directly with the grid as its sender, so no mouse event or cell
        // position is involved.
        d.View_ItensProgramados->OnDblClick(d.View_ItensProgramados);
        EXPECT_TRUE(rodou);
    });
}

// The item grids of both pages show every column's whole title, the selected row's bold ones included.
TEST_P(ItemsTest, TheItemGridsShowEveryColumnsWholeTitle) {
    // A row is needed for the bold titles, which belong to the selected row.
    ItemGravado(1, 50);
    NoEditor([&](Editor& d) {
        for (ui::TGridTableView* v : {d.View_ItensProgramados, d.View_ItensProgramadosDev, d.View_ItensNaoProgramados,
                                      d.View_ItensNaoProgramadosDev}) {
            SCOPED_TRACE(v->objectName().toStdString());
            const QHeaderView& h = *v->horizontalHeader();
            // A grid without columns would skip the loop and pass unnoticed. A failed ASSERT
            // leaves only this lambda, and so ends the check of the remaining grids.
            ASSERT_GT(v->ColumnCount(), 0);
            for (int i = 0; i < v->ColumnCount(); ++i) {
                const QString title = v->Columns(i)->Caption();
                EXPECT_GE(h.sectionSize(i), test::TitleNeeds(h, title)) << title.toStdString();
            }
        }
    });
}

TEST_P(ItemsTest, DeletingTheLastItemTurnsTheButtonsBackToAnEmptyReception) {
    ItemGravado(1, 50);
    NoEditor([&](Editor& d) {
        EXPECT_TRUE(d.btnGerarPallets->isEnabled());
        EXPECT_FALSE(d.btnImportarItens->isEnabled());
        // The deletion asks for confirmation, so the answer has to be waiting before the click.
        user.Answer(mrYes);
        d.Btn_ExcluirItensProgramados->Click();
        EXPECT_TRUE(d.Q_RecepcaoItemProgramado->IsEmpty());
        // The buttons of both pages are checked, since the two pages share one item list and must
        // agree on whether it is empty.
        for (TSpeedButton* b : {d.Btn_ModificaItensProgramados, d.Btn_ModificaItensProgramadosDev, d.Btn_ExcluirItensProgramados,
                                d.Btn_ExcluirItensProgramadosDev, d.btnGerarPallets})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(d.btnImportarItens->isEnabled());
        EXPECT_TRUE(d.btnImportarItensDev->isEnabled());
        // A double click on the empty grid opens nothing.
        const auto antes = user.ModalForms().size();
        d.View_ItensProgramados->OnDblClick(d.View_ItensProgramados);
        EXPECT_EQ(user.ModalForms().size(), antes);
    });
    // The table is counted after the editor is done, because an empty dataset alone would not
    // prove that the row was deleted from the database.
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO"), 0);
}

TEST_P(ItemsTest, EditingAnItemWithoutChangingItsProductSkipsTheStandardWeightChecks) {
    // Stored by reader before the product became of automatic standard weight.
    ItemGravado(1, 55, {{"FORMA_ENTRADA", "L"}});
    NoEditor([&](Editor& d) {
        user.OnModal("F_OrdemRecebimentoDetalheItemProgramado", [&](TForm& form) {
            auto& i = static_cast<ItemProgramado&>(form);
            // Opening a stored item takes its product code as already accepted. Typing 5501 again
            // is then no change, and the check that refuses this product with form "L" on a new
            // purchase item is not run.
            EXPECT_EQ(i.CodigoProdutoAceito(), "5501");
            Digita(i, i.DBEdt_CodigoProduto, "5501");
            Messages().ClearLog();
            // This gives the save something to write; the query at the end reads it back.
            i.Campos->DBCkBImprimeEtiqueta->SetChecked(true);
            i.B_Grava->Click();
            EXPECT_TRUE(Caixas().empty()) << Caixas().front();
        });
        d.Btn_ModificaItensProgramados->Click();
    });
    EXPECT_EQ(Escalar("SELECT IMPRIMIR_ETIQUETA FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO"), 1);
}

} // namespace
} // namespace vornu::receiving

namespace vornu::receiving {
namespace {

// The demo firm alone: its products of every reception rule are offered to a person adding an item.
class ItemsDemo : public ReceptionEditor {
protected:
    // The demo data is filled in before company 1 is made current, and the global lookup form is
    // created last. The test has to create that form itself because the product and destination
    // buttons open it.
    void SetUp() override {
        Prepara();
        server::FillDemoData(*session);
        fx.CurrentCompany(1);
        framework::F_PesquisaGlobal5 = NewForm<framework::TF_PesquisaGlobal5>(nullptr);
    }
    // The lookup form is not left to the base fixture; it is deleted here after the base has
    // finished its own teardown.
    void TearDown() override {
        ReceptionEditor::TearDown();
        delete framework::F_PesquisaGlobal5.data();
    }
    // Only registers what the user will do; the handler runs later, when a click opens the lookup.
    // Column and value are therefore captured by copy, and the list behind the pointer must still
    // exist at that time.
    void Escolhe(const char* coluna, const Variant& valor, std::vector<std::string>* oferecidos = nullptr) {
        user.OnModal("F_PesquisaGlobal5", [coluna, valor, oferecidos](TForm& form) {
            auto& p = static_cast<framework::TF_PesquisaGlobal5&>(form);
            if (oferecidos)
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos->push_back(p.Query->FieldByName(coluna).AsString());
            // Reading the offered rows leaves the query at its end, so the chosen row is located
            // afterwards. A failed EXPECT does not stop the handler, and the click on OK still
            // closes the lookup.
            EXPECT_TRUE(p.Query->Locate(coluna, valor)) << coluna;
            p.B_OK->Click();
        });
    }
};

TEST_P(ItemsDemo, APersonAddsAScaleProductToTheOpenPurchaseThroughTheLookups) {
    // The demo order may already have items, so the result is measured against this count and not
    // against a fixed number.
    const double antes = fx.Count("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", "ID_RECEPCAO_PRODUTO = 1");
    std::vector<std::string> oferecidos;
    Altera(1, [&](TF_OrdemRecebimentoDetalhe& d) {
        bool rodou = false;
        user.OnModal("F_OrdemRecebimentoDetalheItemProgramado", [&](TForm& form) {
            rodou = true;
            auto& i = static_cast<TF_OrdemRecebimentoDetalheItemProgramado&>(form);
            // Registered from inside the item dialog's handler, because the lookup opens on top of
            // that dialog. Each lookup gets its answer just before its own click.
            Escolhe("Código", Variant("5001"), &oferecidos);
            i.Btn_Produto->Click();
            EXPECT_EQ(i.Campos->rgFormaEntrada->Value().toStdString(), "B");
            Escolhe("Código", Variant(10));
            i.Campos->Btn_Destino->Click();
            i.B_Grava->Click();
            EXPECT_TRUE(Messages().Log().empty()) << Messages().Log().front().text.toStdString();
        });
        d.Btn_AdicionaItensProgramados->Click();
        EXPECT_TRUE(rodou);
    });
    // Exactly one hit for each code shows that no reception rule hides its product and that the
    // lookup lists none of them twice.
    for (const char* codigo : {"5001", "5002", "5003", "5004", "5005", "5006", "5007", "2001"})
        EXPECT_EQ(std::count(oferecidos.begin(), oferecidos.end(), codigo), 1) << codigo;
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", "ID_RECEPCAO_PRODUTO = 1"), antes + 1);
    // In the demo data product 5001 has the key 27, not the 50 of the small fixture. Together with
    // the count above, this ties the one new row to the product chosen.
    EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", "ID_RECEPCAO_PRODUTO = 1 AND SEQUENCIAL_PRODUTO = 27 AND FORMA_ENTRADA = 'B'"), 1);
}

// A TEST_P runs nothing until its fixture is instantiated. ProductExit has its own instantiation
// above, since it combines the engines with its cases.
INSTANTIATE_TEST_SUITE_P(Engines, ItemsTest, test::BothEngines(), test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, ItemsDemo, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
