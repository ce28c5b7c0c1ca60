// The item dialogs' shared fields: the points where the three dialogs differ as one table, the enabling
// rules by entry form for both rules, the production destination and the programmed quantity, and the
// unprogrammed rows of an order with their dialog and the box that opens the group.
#include "ItemsFixture.h"

namespace vornu::receiving {
namespace {

// A bare form holding one group of the fields, as a dialog does.
class HostForm : public TForm {
public:
    // The editor passed as owner is an ordinary Qt object here, so the group is tested without the
    // buttons and save rules of a real dialog.
    explicit HostForm(QObject* owner) : TForm(owner) { setObjectName(QStringLiteral("F_CamposItem")); }
};

struct CasoDiferenca {
    const char* nome;
    // A function pointer, called in the test body when the field group is built.
    const TDiferencasCamposItem& (*diferencas)();
    // Also tells whether the palletising box exists: the group creates it for unprogrammed rows
    // and leaves the pointer null otherwise.
    bool naoProgramado;         // bound to the unprogrammed rows
    const char* legenda;
    const char* descricaoDepoisDoClique;   // DESCRICAO_FORMA_ENTRADA after the user chooses "Manual"
    const char* avisoCategoria;
    const char* avisoOrdemProducao;
    bool f3OrdemProducao;
    bool destinoPelaVisao;      // a type "I" order takes its destinations from their view
};

// WithParamInterface adds just the parameter, as ItemsBase already brings the test base class;
// deriving from TestWithParam would bring that base in twice.
class ItemFieldDifferences : public ::testing::WithParamInterface<std::tuple<test::Engine, CasoDiferenca>>, public ItemsBase {
public:
    // GetParam can be used in the constructor because googletest sets the parameter before it
    // creates the test object.
    ItemFieldDifferences() : ItemsBase(std::get<0>(GetParam())) {}
};

TEST_P(ItemFieldDifferences, EachDialogGetsItsOwnVariant) {
    const CasoDiferenca& c = std::get<1>(GetParam());
    NoEditor([&](Editor& d) {
        HostForm* host = NewForm<HostForm>(&d);
        TDataSource* ds = c.naoProgramado ? d.DS_RecepcaoFormaEntrada : d.DS_RecepcaoItemProgramado;
        TCamposItemRecepcao campos(*host, host, d, ds, c.diferencas());
        host->Show();
        db::TDataSet& q = *ds->DataSet();
        // The bound fields need a row in an insert or edit state to write to. It is cancelled at
        // the end, so nothing is saved.
        q.Append();
        EXPECT_EQ(campos.DBCkBImprimeEtiqueta->text().toStdString(), c.legenda);
        EXPECT_EQ(campos.DBCkBPaletizar != nullptr, c.naoProgramado);

        campos.rgFormaEntrada->Choose(2);
        // The stored code is M for each dialog, while the description beside it comes from the
        // variant.
        EXPECT_EQ(q.FieldByName("FORMA_ENTRADA").AsString(), "M");
        EXPECT_EQ(q.FieldByName("DESCRICAO_FORMA_ENTRADA").AsString(), c.descricaoDepoisDoClique);

        campos.rgFormaEntrada->Choose(1);   // the scale opens the category
        Messages().ClearLog();
        Digita(*host, campos.DBEdt_CategoriaPesagem, "99");
        EXPECT_EQ(Caixas(), std::vector<std::string>{c.avisoCategoria});
        // The refused code is cleared from the row as well, so a box that was closed leaves no
        // unknown category behind.
        EXPECT_TRUE(q.FieldByName("CODIGO_CATEGORIA").IsNull());

        // Enabled directly, without choosing a production destination first, so the order checks
        // below do not depend on the destination rules.
        campos.HabilitaOrdemProducao(true);
        Messages().ClearLog();
        Digita(*host, campos.DBEdt_OrdemProducao, "901");   // a closed order
        EXPECT_EQ(Caixas(), std::vector<std::string>{c.avisoOrdemProducao});
        EXPECT_TRUE(q.FieldByName("ID_TABELA_PCP").IsNull());
        // An open order of another company passes the exit.
        Messages().ClearLog();
        Digita(*host, campos.DBEdt_OrdemProducao, "902");
        EXPECT_TRUE(Caixas().empty());
        EXPECT_EQ(q.FieldByName("DESCRICAO_TABELA_PCP").AsString(), "OP OUTRA EMPRESA");

        // Searches may already have been opened, so the F3 checks compare with this count and not
        // with an absolute number.
        const auto antes = user.ModalForms().size();
        if (c.f3OrdemProducao) Escolhe("", Variant());
        host->SetActiveControl(campos.DBEdt_OrdemProducao);
        QTest::keyClick(campos.DBEdt_OrdemProducao, Qt::Key_F3);
        EXPECT_EQ(user.ModalForms().size(), antes + (c.f3OrdemProducao ? 1 : 0));
        // With the button disabled F3 does nothing in any dialog.
        campos.HabilitaOrdemProducao(false);
        QTest::keyClick(campos.DBEdt_OrdemProducao, Qt::Key_F3);
        // Same total as after the first F3: a dialog that opened one search stays at antes + 1,
        // the generation dialog at antes.
        EXPECT_EQ(user.ModalForms().size(), antes + (c.f3OrdemProducao ? 1 : 0));
        host->SetActiveControl(nullptr);

        // A type "I" order: the destinations come from their view in the programmed-item dialog only.
        F("TIPO_RECEPCAO").SetAsString("I");
        QString sqlPesquisa;
        // Reads the SQL the search was built with and cancels, so no destination is chosen and the
        // row stays unchanged for the typed code below.
        user.OnModal("F_PesquisaGlobal5", [&sqlPesquisa](TForm& form) {
            auto& p = static_cast<framework::TF_PesquisaGlobal5&>(form);
            sqlPesquisa = QString::fromStdString(p.Query->SQL.Text());
            p.B_Cancela->Click();
        });
        campos.Btn_Destino->Click();
        EXPECT_EQ(sqlPesquisa.contains(QStringLiteral("v_destino_recepcao_produto"), Qt::CaseInsensitive), c.destinoPelaVisao)
            << sqlPesquisa.toStdString();
        Messages().ClearLog();
        // Whichever source the search uses, the typed code 10 must resolve to the destination with
        // id 1; the field holds the id, not the code.
        Digita(*host, campos.DBEdt_Destino, "10");
        EXPECT_TRUE(Caixas().empty());
        EXPECT_EQ(q.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").AsInteger(), 1);
        q.Cancel();
        host->SetActiveControl(nullptr);
        host->Release();
    });
}

// Combine runs each dialog on each engine. Generation mixes the other two: it has the programmed
// dialog's refusal texts and the unprogrammed dialog's label and description, but no F3 search for
// the production order.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, ItemFieldDifferences,
    ::testing::Combine(test::BothEngines(), ::testing::Values(CasoDiferenca{"ProgrammedItem", &DiferencasItemProgramado, false, "Imprimir Etiqueta do Produto", "Leitor",
                                    "Categoria não localizada ou não Cadastrado. Por favor, verifique!",
                                    "Ordem Produção não localizada ou não Cadastrado. Por favor, verifique!", true, true},
                      CasoDiferenca{"UnprogrammedItem", &DiferencasItemNaoProgramado, true, "Imprime Etiqueta", "Manual",
                                    "Categoria não localizada ou não Cadastrado!", "Ordem Produção não localizada ou não Cadastrado!",
                                    true, false},
                      CasoDiferenca{"Generation", &DiferencasGeracaoItens, false, "Imprime Etiqueta", "Manual",
                                    "Categoria não localizada ou não Cadastrado. Por favor, verifique!",
                                    "Ordem Produção não localizada ou não Cadastrado. Por favor, verifique!", false, false})),
    [](const auto& info) { return test::WithEngine(std::get<1>(info.param).nome, std::get<0>(info.param)); });

// One entry form under one of the two rules, with the state expected after the rule has run on a
// row where category, hook and palletising were filled in.
struct CasoFormaEntrada {
    bool naoProgramado;
    const char* forma;
    bool categoria;        // category edit and button enabled
    bool gancheira;        // hook box enabled (and still ticked)
    bool categoriaFica;    // the typed category is kept
    int paletizar;         // PALETIZAR after the rule (unprogrammed); -1: no box
    bool paletizarHabilitado;
};

TEST_P(ItemsTest, TheEntryFormEnablesTheCategoryHookAndPalletisingByEachRule) {
    // The rules differ most in "M": the programmed rule closes the category and clears it, the
    // unprogrammed rule keeps it open and turns palletising off. The hook box is open just for the
    // programmed "B", and the palletising box is locked just for the unprogrammed "P".
    const CasoFormaEntrada casos[] = {
        {false, "L", false, false, false, -1, false}, {false, "M", false, false, false, -1, false},
        {false, "P", false, false, false, -1, false}, {false, "B", true, true, true, -1, false},
        {true, "L", false, false, false, 1, true},     {true, "P", false, false, false, 1, false},
        {true, "B", true, false, true, 0, true},       {true, "M", true, false, true, 0, true},
    };
    NoEditor([&](Editor& d) {
        for (const CasoFormaEntrada& c : casos) {
            SCOPED_TRACE(std::string(c.naoProgramado ? "unprogrammed " : "programmed ") + c.forma);
            HostForm* host = NewForm<HostForm>(&d);
            TDataSource* ds = c.naoProgramado ? d.DS_RecepcaoFormaEntrada : d.DS_RecepcaoItemProgramado;
            TCamposItemRecepcao campos(*host, host, d, ds, c.naoProgramado ? DiferencasItemNaoProgramado() : DiferencasItemProgramado());
            host->Show();
            db::TDataSet& q = *ds->DataSet();
            q.Append();
            q.FieldByName("CODIGO_CATEGORIA").SetAsInteger(5);
            q.FieldByName("ID_CATEGORIA_RECEPCAO_PRODUTO").SetAsInteger(1);
            // Starts from the form that keeps the category under both rules. The hook and
            // palletising values must be filled after this call, since the unprogrammed "B" would
            // clear them again.
            campos.HabilitaCamposFormaEntrada("B");
            campos.DBCkBGancheira->SetChecked(true);
            q.FieldByName("QUANTIDADE_GANCHEIRA").SetAsInteger(3);
            // Starting from 1 makes the 0 expected for "B" and "M" a visible change by the rule;
            // for "L" and "P" the 1 has to survive it.
            q.FieldByName("PALETIZAR").SetAsInteger(1);

            campos.HabilitaCamposFormaEntrada(c.forma);
            EXPECT_EQ(campos.DBEdt_CategoriaPesagem->isEnabled(), c.categoria);
            EXPECT_EQ(campos.Btn_CategoriaPesagem->isEnabled(), c.categoria);
            EXPECT_EQ(campos.DBCkBGancheira->isEnabled(), c.gancheira);
            EXPECT_EQ(campos.DBEdt_QuantidadeGancheira->isEnabled(), c.gancheira);
            EXPECT_EQ(campos.DBCkBGancheira->isChecked(), c.gancheira);
            EXPECT_EQ(q.FieldByName("GANCHEIRA").AsInteger(), c.gancheira ? 1 : 0);
            // The quantity goes with the hook box: the 3 typed above survives where the box stays
            // enabled and becomes null elsewhere, not 0.
            EXPECT_EQ(q.FieldByName("QUANTIDADE_GANCHEIRA").IsNull(), !c.gancheira);
            EXPECT_EQ(q.FieldByName("CODIGO_CATEGORIA").IsNull(), !c.categoriaFica);
            EXPECT_EQ(q.FieldByName("ID_CATEGORIA_RECEPCAO_PRODUTO").IsNull(), !c.categoriaFica);
            // The programmed group has no palletising box, so its pointer is null and must not be
            // followed.
            if (c.paletizar >= 0) {
                EXPECT_EQ(q.FieldByName("PALETIZAR").AsInteger(), c.paletizar);
                EXPECT_EQ(campos.DBCkBPaletizar->isEnabled(), c.paletizarHabilitado);
            }
            q.Cancel();
            host->Release();
        }
    });
}

TEST_P(ItemsTest, AProgrammedQuantityExistsOnlyForAProductionDestination) {
    NoEditor([&](Editor& d) {
        HostForm* host = NewForm<HostForm>(&d);
        TCamposItemRecepcao campos(*host, host, d, d.DS_RecepcaoItemProgramado, DiferencasItemProgramado());
        host->Show();
        db::TDataSet& q = *d.Q_RecepcaoItemProgramado;
        q.Append();
        // A new row has no destination yet, so both the programmed quantity and the production
        // order start closed.
        EXPECT_FALSE(campos.DBCkBQuantidadeProgramada->isEnabled());
        EXPECT_FALSE(campos.Btn_OrdemProducao->isEnabled());
        // Code 20 is a production destination, stock type "P". It opens the order and the quantity
        // box and carries no chamber address.
        Digita(*host, campos.DBEdt_Destino, "20");
        EXPECT_EQ(q.FieldByName("TIPO_ESTOQUE").AsString(), "P");
        EXPECT_TRUE(q.FieldByName("DESCRICAO_CAMARA_ENDERECO").IsNull());
        EXPECT_TRUE(campos.DBCkBQuantidadeProgramada->isEnabled());
        EXPECT_TRUE(campos.DBEdt_OrdemProducao->isEnabled());
        Digita(*host, campos.DBEdt_OrdemProducao, "900");
        campos.DBCkBQuantidadeProgramada->SetChecked(true);
        EXPECT_TRUE(campos.DBEdt_QuantidadeProgramada->isEnabled());
        q.FieldByName("QUANTIDADE_PROGRAMADA").SetAsFloat(12);
        // Unticking the box leaves no quantity behind.
        campos.DBCkBQuantidadeProgramada->SetChecked(false);
        EXPECT_TRUE(q.FieldByName("QUANTIDADE_PROGRAMADA").IsNull());
        EXPECT_FALSE(campos.DBEdt_QuantidadeProgramada->isEnabled());
        // Ticked and filled again so that the change to a stock destination has an order, a flag
        // and a quantity to clear.
        campos.DBCkBQuantidadeProgramada->SetChecked(true);
        q.FieldByName("QUANTIDADE_PROGRAMADA").SetAsFloat(12);
        // A stock destination clears the production order and the programmed quantity.
        Digita(*host, campos.DBEdt_Destino, "10");
        EXPECT_TRUE(q.FieldByName("ID_TABELA_PCP").IsNull());
        // The flag drops to 0 while the order and the quantity become null, so the row keeps no
        // trace of the production choice.
        EXPECT_EQ(q.FieldByName("PROGRAMA_QUANTIDADE").AsInteger(), 0);
        EXPECT_TRUE(q.FieldByName("QUANTIDADE_PROGRAMADA").IsNull());
        EXPECT_FALSE(campos.DBCkBQuantidadeProgramada->isEnabled());
        EXPECT_FALSE(campos.DBEdt_QuantidadeProgramada->isEnabled());
        EXPECT_EQ(q.FieldByName("DESCRICAO_CAMARA").AsString(), "CAMARA FRIA 1");
        EXPECT_EQ(q.FieldByName("DESCRICAO_CAMARA_ENDERECO").AsString(), "RUA A");
        // An unknown destination is refused and cleared; an empty warehouse only clears the name.
        Messages().ClearLog();
        // Focus is moved by hand: entering the field, changing its text and leaving it runs the
        // exit check, which refuses 77 and clears the stock type with it.
        host->SetActiveControl(campos.DBEdt_Destino);
        campos.DBEdt_Destino->SetText(QStringLiteral("77"));
        host->SetActiveControl(nullptr);
        EXPECT_EQ(Caixas(), std::vector<std::string>{"Destino Inválido !"});
        EXPECT_TRUE(q.FieldByName("TIPO_ESTOQUE").IsNull());
        Digita(*host, campos.DBEdt_Almoxarifado, "");
        EXPECT_TRUE(q.FieldByName("NOME_ALMOXARIFADO").IsNull());
        q.Cancel();
        host->Release();
    });
}

TEST_P(ItemsTest, ACancelledNFeAcceptsOnlyDestinationsThatDoNotUpdateStock) {
    // Changed before the editor opens, so the editor loads the order with this type.
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET TIPO_RECEPCAO = 'N' WHERE ID_RECEPCAO_PRODUTO = 5");
    NoEditor([&](Editor& d) {
        HostForm* host = NewForm<HostForm>(&d);
        TCamposItemRecepcao campos(*host, host, d, d.DS_RecepcaoItemProgramado, DiferencasItemProgramado());
        host->Show();
        db::TDataSet& q = *d.Q_RecepcaoItemProgramado;
        q.Append();
        std::vector<std::string> oferecidos;
        // The search must offer the single code 40, which stands for the destination with id 4;
        // the same choice then fills the row.
        Escolhe("Código", Variant(40), &oferecidos);
        campos.Btn_Destino->Click();
        EXPECT_EQ(oferecidos, std::vector<std::string>{"40"});
        EXPECT_EQ(q.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").AsInteger(), 4);
        Messages().ClearLog();
        host->SetActiveControl(campos.DBEdt_Destino);
        // Code 10 is accepted in the tests above, but the exit applies the same restriction as the
        // search, so typing it is no way round the offered list.
        campos.DBEdt_Destino->SetText(QStringLiteral("10"));
        host->SetActiveControl(nullptr);
        EXPECT_EQ(Caixas(), std::vector<std::string>{"Destino Inválido !"});
        q.Cancel();
        host->Release();
    });
}

TEST_P(ItemsTest, TheUnprogrammedGroupFollowsItsBoxAndARowTakesTheOrdersDefaults) {
    // The order asks for palletising and has no destination, so the test can see the new row take
    // over the first and the order take its destination from the first row.
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET PALETIZAR = 1, TIPO_PALLET = 'E', ID_DESTINO_RECEPCAO_PRODUTO = NULL WHERE ID_RECEPCAO_PRODUTO = 5");
    const std::vector<const char*> botoes = {"Btn_AdicionaItensNaoProgramados",    "Btn_ModificaItensNaoProgramados",
                                             "Btn_ExcluirItensNaoProgramados",     "Btn_AdicionaItensNaoProgramadosDev",
                                             "Btn_ModificaItensNaoProgramadosDev", "Btn_ExcluirItensNaoProgramadosDev"};
    NoEditor([&](Editor& d) {
        for (const char* b : botoes) EXPECT_FALSE(d.findChild<QWidget*>(b)->isEnabled()) << b;
        // The two check boxes act on the same order field: ticking this one opens both sets of
        // buttons, and unticking the other one further down closes both.
        d.ChkRecepcaoFormaEntradaDev->SetChecked(true);
        for (const char* b : botoes) EXPECT_TRUE(d.findChild<QWidget*>(b)->isEnabled()) << b;
        EXPECT_EQ(F("UTILIZA_RECEPCAO_FORMA_ENTRADA").AsInteger(), 1);

        // The checks sit in a handler that runs when the dialog opens; without this flag a dialog
        // that never opened would let them be skipped unnoticed.
        bool rodou = false;
        user.OnModal("F_OrdemRecebimentoDetalheFormaEntrada", [&](TForm& form) {
            rodou = true;
            auto& f = static_cast<FormaEntrada&>(form);
            db::TDataSet& q = *d.Q_RecepcaoFormaEntrada;
            // The row has its key as soon as the dialog shows, before anything is saved.
            EXPECT_EQ(q.FieldByName("ID_RECEPCAO_FORMA_ENTRADA").AsInteger(), 300);
            EXPECT_EQ(q.FieldByName("FORMA_ENTRADA").AsString(), "L");
            EXPECT_EQ(q.FieldByName("CODIGO_ALMOXARIFADO").AsInteger(), 3);
            EXPECT_EQ(q.FieldByName("PALETIZAR").AsInteger(), 1);
            EXPECT_TRUE(f.Campos->DBCkBPaletizar->isChecked());
            EXPECT_FALSE(f.Campos->DBEdt_CategoriaPesagem->isEnabled());
            // On the scale the row is not palletised.
            f.Campos->rgFormaEntrada->Choose(1);
            EXPECT_FALSE(f.Campos->DBCkBPaletizar->isChecked());
            EXPECT_EQ(q.FieldByName("PALETIZAR").AsInteger(), 0);
            EXPECT_EQ(q.FieldByName("DESCRICAO_FORMA_ENTRADA").AsString(), "Balança");
            // A production destination makes the production order mandatory, which is what the
            // first click on save runs into.
            Digita(f, f.Campos->DBEdt_Destino, "20");
            Messages().ClearLog();
            f.B_Grava->Click();
            // The refused save leaves the dialog open with the row still being edited, so the
            // order can be filled in and the same button clicked again.
            EXPECT_EQ(Caixas(), std::vector<std::string>{"O campo Ordem Produção deve ser informado. Por favor, verifique!"});
            Digita(f, f.Campos->DBEdt_OrdemProducao, "900");
            Messages().ClearLog();
            f.B_Grava->Click();
            // The text after << is evaluated when the check fails, and then the list has an entry,
            // so front() is not called on an empty list.
            EXPECT_TRUE(Caixas().empty()) << Caixas().front();
        });
        d.Btn_AdicionaItensNaoProgramadosDev->Click();
        EXPECT_TRUE(rodou);
        EXPECT_EQ(d.Q_RecepcaoFormaEntrada->RecordCount(), 1);
        d.ChkRecepcaoFormaEntrada->SetChecked(false);
        for (const char* b : botoes) EXPECT_FALSE(d.findChild<QWidget*>(b)->isEnabled()) << b;
    });
    // Read from the database after the editor has closed: entry form "B", destination id 2 from
    // the typed code 20, order 900 and palletising 0, although the order's default was 1.
    EXPECT_EQ(fx.Scalar("SELECT FORMA_ENTRADA || ':' || ID_DESTINO_RECEPCAO_PRODUTO || ':' || ID_TABELA_PCP || ':' || PALETIZAR "
                        "FROM VORNU_VEN.RECEPCAO_FORMA_ENTRADA")
                  .v.ToString(),
              "B:2:900:0");
    // The first row gave the order its destination; the rows stay when the box is unticked.
    EXPECT_EQ(Escalar("SELECT ID_DESTINO_RECEPCAO_PRODUTO FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 5"), 2);
}

} // namespace
} // namespace vornu::receiving
