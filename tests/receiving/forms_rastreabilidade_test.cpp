// The reception editor's traced rows on the in-memory database, driven by the scripted user: the defaults
// and checks of a new row through the row dialog, copies, the exits of the dialog, the deletion rules for
// imported rows, the selection buttons, editing per column and the colours, the finished-product type and
// the close with a row left in edit state.
#include "LinhasLidas.h"
#include "ReceptionEditorFixture.h"
#include "platform/core/Format.h"
#include "receiving/OrdemRecebimentoDetalheRastreabilidadeAbate.h"

#include <cmath>

namespace vornu::receiving {
namespace {

using Editor = TF_OrdemRecebimentoDetalhe;
using Dialogo = TF_OrdemRecebimentoDetalheRastreabilidadeAbate;

// Adds to the editor fixture one open reception, number 5, with slaughter traceability, and
// helpers that put traced rows in the table, open the editor on the right page and type into the
// row dialog.
class TracedRows : public ReceptionEditor {
protected:
    void SetUp() override {
        // Must come first: the lines below change a supplier and add rows through what the base
        // class sets up.
        ReceptionEditor::SetUp();
        // New traced rows are expected to take this 77 as their SIF default.
        fx.Scalar("UPDATE VORNU_MAT.FORNECEDOR SET SIF = 77 WHERE CODIGO_FORNECEDOR = 700");
        // Ids and codes differ on purpose: age 24 has id 5 and breed 80 has id 8, so a test can
        // tell whether a typed code was turned into its id. The two products belong to different
        // classes, of which the slaughter type accepts only the first here. Generated ids start at
        // 100, well above those the tests insert by hand.
        fx.Row("VORNU_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", 1}, {"DESCRICAO", "LISTA GERAL"}, {"ATIVO", 1}})
            .Produto({.sequencialProduto = 30, .codigoProduto = "3001", .descricao = "MEIA CARCACA",
                      .extra = {{"TIPO_CLASSIFICACAO", "CCO"}, {"CODIGO_UNIDADE_MEDIDA", "KG"}}})
            .Produto({.sequencialProduto = 31, .codigoProduto = "3101", .descricao = "PICANHA RESFRIADA",
                      .extra = {{"TIPO_CLASSIFICACAO", "PA"}, {"CODIGO_UNIDADE_MEDIDA", "CX"}}})
            .Row("VORNU_PEC.ESPECIE_GADO", {{"ID_ESPECIE_GADO", 1}, {"DESCRICAO", "BOI"}, {"SEXO", "M"}})
            .Row("VORNU_PEC.ESPECIE_GADO", {{"ID_ESPECIE_GADO", 2}, {"DESCRICAO", "VACA"}, {"SEXO", "F"}})
            .Row("VORNU_PEC.IDADE", {{"ID_IDADE", 5}, {"CODIGO_IDADE", 24}, {"DESCRICAO", "ATE 24 MESES"}})
            .Row("VORNU_PEC.RACA", {{"ID_RACA", 8}, {"CODIGO_RACA", 80}, {"DESCRICAO", "NELORE"}})
            .Sequence("VORNU_PCP.SQ_RECEPCAO_ITEM_RASTREADO", 100);
        // An open slaughter reception with traceability and Seq/Banda on.
        Recepcao(5, {{"UTILIZA_RASTREABILIDADE_ABATE", 1}, {"TIPO_RASTREABILIDADE", "A"}, {"UTILIZA_SEQUENCIA_PECA_BANDA", 1},
                     {"ID_DESTINO_ABATE", 1}});
    }
    // Writes straight to the table, past the editor's defaults and checks, so it has to run before
    // the editor opens. Origin "I" stands for an imported row and "M" for one entered by hand.
    void Rastreado(int id, int sequencia, const char* origem, int produto = 30) {
        fx.Row("VORNU_PCP.RECEPCAO_ITEM_RASTREADO",
               {{"ID_RECEPCAO_ITEM_RASTREADO", id}, {"ID_RECEPCAO_PRODUTO", 5}, {"SEQUENCIA_ABATE", sequencia}, {"BANDA", 1},
                {"SEQUENCIAL_PRODUTO", produto}, {"SIF", 77}, {"DATA_ABATE", Variant(Clock::Today() - 2)},
                {"ID_ESPECIE", 1}, {"SEXO", "M"}, {"ORIGEM", origem}});
    }
    // Opens the editor on reception 5, turns to the traceability page and runs the script there.
    void NoEditor(const std::function<void(Editor&)>& script) {
        // Without this flag a script that was never called would skip its checks and the test
        // would still pass.
        bool rodou = false;
        Altera(5, [&](Editor& d) {
            rodou = true;
            // The user turns to the page: its change handler runs as for a click on the tab.
            d.PageControl1->SetActivePage(d.TbSRastreabilidade);
            // Called by hand, after the page was set from code, so that the page is prepared
            // before the script touches it.
            d.PageControl1Change(d.PageControl1);
            script(d);
        });
        EXPECT_TRUE(rodou);
    }
    // Gives the edit the focus, sets the text and takes the focus away again, as a user does who
    // types and moves on. The tests read looked-up fields and boxes right after this returns, so
    // the checks made on leaving the edit have run by then.
    static void Digita(TForm& form, TDBEdit* edit, const QString& texto) {
        form.SetActiveControl(edit);
        edit->SetText(texto);
        form.SetActiveControl(nullptr);
    }
    // Every box since the log was last cleared, oldest first. Tests that compare the whole list
    // therefore clear the log shortly before the step they check.
    std::vector<std::string> Caixas() const {
        std::vector<std::string> r;
        for (const auto& b : Messages().Log()) r.push_back(b.text.toStdString());
        return r;
    }
};

TEST_P(TracedRows, ANewRowGetsItsDefaultsInTheDialogAndASaveWithCopiesNumbersThemOn) {
    Rastreado(1, 4, "I");   // an imported row counts for the next sequence too
    NoEditor([&](Editor& d) {
        EXPECT_EQ(d.Q_RastreabilidadeAbate->RecordCount(), 1);
        // Registered before the click at the end, because the click does not return until the
        // modal dialog has closed; this script runs in between.
        user.OnModal("F_OrdemRecebimentoDetalheRastreabilidadeAbate", [&](TForm& form) {
            auto& r = static_cast<Dialogo&>(form);
            // The dialog has no dataset of its own: it edits the row that the editor has just
            // inserted, so the defaults can be read here.
            db::TDataSet& q = *d.Q_RastreabilidadeAbate;
            EXPECT_EQ(q.State(), db::dsInsert);
            EXPECT_EQ(q.FieldByName("ID_RECEPCAO_ITEM_RASTREADO").AsInteger(), 100);
            // One above the imported row's sequence of 4.
            EXPECT_EQ(q.FieldByName("SEQUENCIA_ABATE").AsInteger(), 5);
            EXPECT_EQ(q.FieldByName("SIF").AsInteger(), 77);
            EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "M");
            // The default is a date without time, hence the floor of the current moment.
            EXPECT_EQ(q.FieldByName("DATA_ABATE").AsFloat(), std::floor(Clock::Now().value));
            EXPECT_TRUE(r.Pnl_GeraCopias->isVisibleTo(&r));
            EXPECT_TRUE(r.pnlRastreabAbate->isVisibleTo(&r));
            EXPECT_FALSE(r.pnlRastreabProduto->isVisibleTo(&r));
            // A product of another class is not one of slaughter traceability.
            Digita(r, r.DBEdt_CodigoProduto, "3101");
            EXPECT_THAT(Caixas(), ::testing::ElementsAre("Produto Não Localizado ou não Cadastrado!"));
            // The refused code leaves the product empty instead of keeping a wrong one.
            EXPECT_TRUE(q.FieldByName("SEQUENCIAL_PRODUTO").IsNull());
            Digita(r, r.DBEdt_CodigoProduto, "3001");
            EXPECT_EQ(q.FieldByName("DESCRICAO_PRODUTO").AsString(), "MEIA CARCACA");
            Digita(r, r.DBEdt_Especie, "2");
            // The sex is not typed: it follows from species 2, and its description follows with
            // it.
            EXPECT_EQ(q.FieldByName("SEXO").AsString(), "F");
            EXPECT_EQ(q.FieldByName("SEXO_DESCRICAO").AsString(), "FEMEA");
            Digita(r, r.DBEdt_Idade, "24");
            // The code 24 was typed, and the id 5 is what the row stores.
            EXPECT_EQ(q.FieldByName("ID_IDADE").AsInteger(), 5);
            Digita(r, r.DBEdt_Raca, "99");
            // Only the latest box is compared, since the product refusal is still in the log.
            EXPECT_EQ(Caixas().back(), "Raça Não Localizado ou não Cadastrado!");
            Digita(r, r.DBEdt_Raca, "80");
            EXPECT_EQ(q.FieldByName("ID_RACA").AsInteger(), 8);
            // Side 3 is refused by the check before post and the dialog stays open.
            Digita(r, r.DBEdt_Banda, "3");
            // Drops the boxes of the two failed lookups, so that the list below holds what the
            // save shows.
            Messages().ClearLog();
            r.B_Grava->Click();
            EXPECT_THAT(Caixas(), ::testing::ElementsAre("Valor inválido para campo Banda. Informar valor 1 ou 2. Por favor, verifique!"));
            EXPECT_TRUE(r.isVisible());
            Digita(r, r.DBEdt_Banda, "2");
            // Set to show that a copy does not take it over; see the stored rows below.
            Digita(r, r.DBEdt_Dia, "SEG");
            // Three copies on top of the typed row: with the imported one that makes the 5 records
            // counted after the click.
            r.DBEdt_GerarCopia->SetValue(3);
            r.B_Grava->Click();
        });
        d.Btn_AdicionaRastreabilidade->Click();
        EXPECT_EQ(d.Q_RastreabilidadeAbate->RecordCount(), 5);
    });
    // The condition on the id leaves out the imported row 1. The typed row has sequence 5 and the
    // copies 6 to 8. Side, breed, sex and origin are carried into the copies, while the day stays
    // with the typed row alone.
    EXPECT_EQ(test::LinhasLidas(*session, "SELECT SEQUENCIA_ABATE, BANDA, DIA, ID_RACA, SEXO, ORIGEM "
                                          "FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_ITEM_RASTREADO >= 100 "
                                          "ORDER BY SEQUENCIA_ABATE",
                                " ", "-"),
              "5|2|SEG|8|F|M 6|2|-|8|F|M 7|2|-|8|F|M 8|2|-|8|F|M");
}

TEST_P(TracedRows, WithoutAnAuthorisationANewRowIsRefusedAndNoEmptyRowIsLeft) {
    // Done before the editor opens, so that it loads the reception without an authorisation.
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET ID_DESTINO_ABATE = NULL");
    NoEditor([&](Editor& d) {
        Messages().ClearLog();
        // No dialog script is registered: the refusal has to come before the row dialog would
        // open.
        d.Btn_AdicionaRastreabilidade->Click();
        EXPECT_THAT(Caixas(), ::testing::ElementsAre("O campo Habilitação é obrigatório. Por favor, verifique!"));
        // The insert that had begun is cancelled, so the grid is not left with a blank row in
        // insert state.
        EXPECT_EQ(d.Q_RastreabilidadeAbate->State(), db::dsBrowse);
        EXPECT_TRUE(d.Q_RastreabilidadeAbate->IsEmpty());
    });
    EXPECT_EQ(fx.Count("VORNU_PCP.RECEPCAO_ITEM_RASTREADO"), 0);
}

TEST_P(TracedRows, ImportedRowsAreDeletedOnlyAllTogether) {
    // Three imported rows and one manual row, so that a selection can cover a part of the imported
    // rows, the manual row alone, or all of them.
    for (int i = 1; i <= 3; ++i) Rastreado(i, i, "I");
    Rastreado(4, 4, "M");
    NoEditor([&](Editor& d) {
        db::TDataSet& q = *d.Q_RastreabilidadeAbate;
        // Marks rows as a click in the selection column would. It only adds marks, so earlier ones
        // stay until they are cleared.
        auto marca = [&](std::initializer_list<int> ids) {
            for (int id : ids) {
                ASSERT_TRUE(q.Locate("ID_RECEPCAO_ITEM_RASTREADO", Variant(id)));
                q.Edit();
                q.FieldByName("SELECIONA").SetAsInteger(1);
                q.Post();
            }
        };
        Messages().ClearLog();
        d.Btn_ExcluirRastreabilidade->Click();
        EXPECT_THAT(Caixas(), ::testing::ElementsAre("Por favor, selecione ao menos um registro para excluir!"));

        // Two of the three imported rows: a partial selection is what gets refused.
        marca({1, 2});
        Messages().ClearLog();
        d.Btn_ExcluirRastreabilidade->Click();
        EXPECT_THAT(Caixas(), ::testing::ElementsAre("Atenção! Para os registros que foram importados, deve ser marcados todos para "
                                                     "exclusão. Por Favor Verifique.!"));
        // The refusal must leave no rows behind under this key. The same is checked again after
        // the full deletion.
        EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 99"), 0);

        // The manual row alone goes after the question; No only refreshes.
        d.b_DesmarcarTodos->Click();
        // Rows 1 and 2 are still marked from the refused attempt and have to be cleared first, or
        // the partial import would be refused again.
        marca({4});
        user.Answer(mrNo);
        d.Btn_ExcluirRastreabilidade->Click();
        EXPECT_EQ(fx.Count("VORNU_PCP.RECEPCAO_ITEM_RASTREADO"), 4);
        EXPECT_EQ(q.RecordCount(), 4);
        // Marked once more, because the refresh after No has dropped the mark.
        marca({4});
        user.Answer(mrYes);
        d.Btn_ExcluirRastreabilidade->Click();
        // Only the manual row 4 is gone; the three imported ones remain.
        EXPECT_EQ(fx.Count("VORNU_PCP.RECEPCAO_ITEM_RASTREADO"), 3);

        // Every imported row selected: they go together.
        d.b_SelecionarTodos->Click();
        user.Answer(mrYes);
        d.Btn_ExcluirRastreabilidade->Click();
        EXPECT_TRUE(q.IsEmpty());
        EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 99"), 0);
    });
    // Checked again after the editor has closed, so the close does not bring any row back.
    EXPECT_EQ(fx.Count("VORNU_PCP.RECEPCAO_ITEM_RASTREADO"), 0);
}

TEST_P(TracedRows, SelectionButtonsAndImportedRowsKeepOnlySelectionAndDisqualificationEditable) {
    Rastreado(1, 1, "I");
    Rastreado(2, 2, "M");
    NoEditor([&](Editor& d) {
        db::TDataSet& q = *d.Q_RastreabilidadeAbate;
        // The marks of rows 1 and 2 go through these steps: all selected gives 1 and 1, inverted 0
        // and 0, row 2 marked by hand 0 and 1, inverted again 1 and 0. The mixed state shows that
        // the inversion works row by row and does not just set all rows alike.
        d.b_SelecionarTodos->Click();
        d.b_InverterSelecao->Click();
        ASSERT_TRUE(q.Locate("ID_RECEPCAO_ITEM_RASTREADO", Variant(2)));
        q.Edit();
        q.FieldByName("SELECIONA").SetAsInteger(1);
        q.Post();
        d.b_InverterSelecao->Click();
        std::vector<int> marcas;
        for (q.First(); !q.Eof(); q.Next()) marcas.push_back(q.FieldByName("SELECIONA").AsInteger());
        EXPECT_EQ(marcas, (std::vector<int>{1, 0}));

        TGridTableView& v = *d.ViewRastreabilidade;
        // Whether a column can be edited depends on the current row, so the row has to be located
        // before asking.
        ASSERT_TRUE(q.Locate("ID_RECEPCAO_ITEM_RASTREADO", Variant(1)));
        EXPECT_FALSE(v.ColumnByFieldName("CODIGO_PRODUTO")->Editing());
        EXPECT_FALSE(v.ColumnByFieldName("SEXO")->Editing());
        EXPECT_TRUE(v.ColumnByFieldName("SELECIONA")->Editing());
        EXPECT_TRUE(v.ColumnByFieldName("DESCLASSIFICACAO_DESCRICAO")->Editing());
        TCellStyle estilo;
        // The draw handler is called directly with an empty style, and what it fills in is
        // compared. Record 0 is the imported row and record 1 the manual one.
        d.ViewRastreabilidadeCustomDrawCell(v, 0, *v.ColumnByFieldName("CODIGO_PRODUTO"), estilo);
        EXPECT_EQ(estilo.Background, QColor(255, 255, 206));
        TCellStyle selecao;
        d.ViewRastreabilidadeCustomDrawCell(v, 0, *v.ColumnByFieldName("SELECIONA"), selecao);
        // An invalid colour means the handler left the style alone: the selection cell stays
        // editable and gets no locked background.
        EXPECT_FALSE(selecao.Background.isValid());

        ASSERT_TRUE(q.Locate("ID_RECEPCAO_ITEM_RASTREADO", Variant(2)));
        // The same column that was closed on the imported row is open on the manual one.
        EXPECT_TRUE(v.ColumnByFieldName("CODIGO_PRODUTO")->Editing());
        TCellStyle manual;
        // A selected cell gets the selection colours, background and text.
        manual.Selected = true;
        d.ViewRastreabilidadeCustomDrawCell(v, 1, *v.ColumnByFieldName("CODIGO_PRODUTO"), manual);
        EXPECT_EQ(manual.Background, QColor(10, 36, 106));
        EXPECT_EQ(manual.Text, QColor(Qt::white));
        TCellStyle origem;
        d.ViewRastreabilidadeCustomDrawCell(v, 1, *v.ColumnByFieldName("ORIGEM"), origem);
        // The origin column has the locked background even on a manual row.
        EXPECT_EQ(origem.Background, QColor(255, 255, 206));

        // A row may not be typed into while the type or Seq/Banda would change under it.
        EXPECT_FALSE(d.cmbTipoRastreabilidade->isEnabled());
        EXPECT_FALSE(d.DBCkBIdentificaSeqBanda->isEnabled());
    });
}

TEST_P(TracedRows, TheFinishedProductTypeClearsTheAuthorisationAndHidesTheSequenceColumns) {
    NoEditor([&](Editor& d) {
        // The reception's own table, where the choice of the type is written.
        db::TQuery& t = *f->MainTable;
        // The state under the slaughter type, checked first so that the changes after the choice
        // mean something.
        EXPECT_TRUE(d.ViewRastreabilidade->ColumnByFieldName("BANDA")->Visible());
        EXPECT_TRUE(d.GrdRastreabilidade->isVisibleTo(&d));
        // The choice clears the authorisation and the sequence flag in the reception and swaps the
        // two grids. No traced row exists yet, which matters because the type is locked once there
        // are rows.
        d.cmbTipoRastreabilidade->Choose(Variant("P"));
        EXPECT_TRUE(t.FieldByName("ID_DESTINO_ABATE").IsNull());
        EXPECT_EQ(t.FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA").AsInteger(), 0);
        EXPECT_FALSE(d.ViewRastreabilidade->ColumnByFieldName("BANDA")->Visible());
        EXPECT_FALSE(d.GrdRastreabilidade->isVisibleTo(&d));
        EXPECT_TRUE(d.grdProdutoAcabado->isVisibleTo(&d));
        // Both types share the field DATA_ABATE; only the caption changes.
        EXPECT_EQ(d.ViewRastreabilidade->ColumnByFieldName("DATA_ABATE")->Caption(), QString::fromUtf8("Data Produção"));

        // A finished-product row: the dialog shows its panel and the checks of its kind.
        user.OnModal("F_OrdemRecebimentoDetalheRastreabilidadeAbate", [&](TForm& form) {
            auto& r = static_cast<Dialogo&>(form);
            EXPECT_TRUE(r.pnlRastreabProduto->isVisibleTo(&r));
            EXPECT_FALSE(r.pnlTop->isVisibleTo(&r));
            // Copies are offered for slaughter rows only.
            EXPECT_FALSE(r.Pnl_GeraCopias->isVisibleTo(&r));
            Digita(r, r.DBEdt_CodigoProduto, "3101");   // any class for finished products
            Digita(r, r.edtLote, "L77");
            // Dates are typed relative to the current day, production three days before the
            // validity, so the test does not age.
            Digita(r, r.edtDataProducao, QString::fromStdString(FormatDateTime("dd/mm/yyyy", Clock::Today() - 3)));
            Digita(r, r.edtDataValidade, QString::fromStdString(FormatDateTime("dd/mm/yyyy", Clock::Today())));
            Digita(r, r.edtPeso, "250");
            Messages().ClearLog();
            r.B_Grava->Click();
            // The missing quantity is refused and the dialog stays open, which is why the next
            // lines can fill it in and save again.
            EXPECT_THAT(Caixas(), ::testing::ElementsAre("É Necessário informar a Quantidade!"));
            Digita(r, r.edtQuantidade, "12");
            r.B_Grava->Click();
        });
        // The row can be added although the authorisation is now empty; under the slaughter type
        // the same state is refused.
        d.Btn_AdicionaRastreabilidade->Click();
    });
    // SIF was never typed in this dialog: the supplier's 77 is the default for this type too.
    EXPECT_EQ(fx.Count("VORNU_PCP.RECEPCAO_ITEM_RASTREADO", "LOTE = 'L77' AND PESO = 250 AND QUANTIDADE = 12 AND SIF = 77"), 1);
}

TEST_P(TracedRows, ARowLeftInEditAtTheCloseIsStoredOrItsErrorShown) {
    Rastreado(1, 1, "M");
    Rastreado(2, 2, "M");
    NoEditor([&](Editor& d) {
        db::TDataSet& q = *d.Q_RastreabilidadeAbate;
        ASSERT_TRUE(q.Locate("ID_RECEPCAO_ITEM_RASTREADO", Variant(1)));
        q.Edit();
        // The row is changed but not posted, the state in which a user may close the editor.
        q.FieldByName("VALOR_PH").SetAsFloat(5.8);
        // Posts the pending row. It is called directly here, so that both outcomes can be seen
        // while the editor is still open.
        d.GravaRastreadoPendente();
        ASSERT_TRUE(q.Locate("ID_RECEPCAO_ITEM_RASTREADO", Variant(2)));
        q.Edit();
        q.FieldByName("SEXO").SetAsString("X");
        Messages().ClearLog();
        d.GravaRastreadoPendente();
        EXPECT_THAT(Caixas(), ::testing::ElementsAre("Valor inválido para campo Sexo. Informar valor M ou F. Por favor, verifique!"));
        // After the error the edit is given up and the dataset is back in browse state, so the
        // close is not held up by the bad row.
        EXPECT_EQ(q.State(), db::dsBrowse);
    });
    // Read after the editor has closed: the valid change was stored and the refused one was not.
    EXPECT_EQ(fx.Count("VORNU_PCP.RECEPCAO_ITEM_RASTREADO", "VALOR_PH = 5.8"), 1);
    EXPECT_EQ(fx.Count("VORNU_PCP.RECEPCAO_ITEM_RASTREADO", "SEXO = 'X'"), 0);
}

TEST_P(TracedRows, AFinishedProductReleaseNeedsEveryTracedProductProgrammedAndThenLocksTheAddButton) {
    std::vector<std::string> erros;
    // Collects the errors that reach the application as exceptions, so that their texts can be
    // compared in order.
    Application().OnException = [&](QObject*, const std::exception& e) { erros.emplace_back(e.what()); };
    // Turns reception 5 into the finished-product type before the editor loads it.
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET TIPO_RASTREABILIDADE = 'P', ID_DESTINO_ABATE = NULL, "
              "UTILIZA_SEQUENCIA_PECA_BANDA = 0");
    // Adds a scheduled item to reception 5. The release compares these with the traced rows.
    auto programado = [&](int id, int produto) {
        fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", id}, {"ID_RECEPCAO_PRODUTO", 5},
                                                      {"SEQUENCIAL_PRODUTO", produto}, {"FORMA_ENTRADA", "B"}});
    };
    programado(1, 31);
    // Products 31 and 30 are both traced, but only 31 is scheduled so far.
    Rastreado(1, 1, "M", 31);
    Rastreado(2, 2, "M", 30);
    NoEditor([&](Editor& d) {
        // The traced product 30 is not programmed: the release stops before it writes anything.
        user.Answer(mrYes);
        d.B_LiberarRecepcao->Click();
        // The caption tells the state: the button offers the release while the reception is not
        // released, and the deactivation afterwards.
        EXPECT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Liberar Recepção"));
        EXPECT_THAT(erros, ::testing::ElementsAre("OPERAÇÃO NÃO PERMITIDA! É obrigatório informar o produto ( MEIA CARCACA ) "
                                                  "nos itens programados.Pois o mesmo se encontra nos produtos rastreados!"));
        EXPECT_EQ(fx.Count("VORNU_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO = 5 AND LIBERADA_RECEPCAO = 0"), 1);

        // Inserted behind the open editor's back. The next release succeeds, so its check reads
        // the scheduled items from the database at that moment.
        programado(2, 30);
        erros.clear();
        user.Answer(mrYes);
        d.B_LiberarRecepcao->Click();
        EXPECT_THAT(erros, ::testing::IsEmpty());
        ASSERT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Desativar Recepção"));
        // While the reception is released, rows can be neither added nor imported.
        EXPECT_FALSE(d.Btn_AdicionaRastreabilidade->isEnabled());
        EXPECT_FALSE(d.Btn_ImportaExcel->isEnabled());

        // Deactivated: a manual current row allows a new row again, not a spreadsheet import.
        user.Answer(mrYes);
        d.B_LiberarRecepcao->Click();
        ASSERT_EQ(d.B_LiberarRecepcao->Caption(), QString::fromUtf8("&Liberar Recepção"));
        // Releasing and deactivating leave both traced rows in place.
        EXPECT_EQ(d.Q_RastreabilidadeAbate->RecordCount(), 2);
        EXPECT_TRUE(d.Btn_AdicionaRastreabilidade->isEnabled());
        EXPECT_FALSE(d.Btn_ImportaExcel->isEnabled());
    });
    // The list was emptied before the second release, so neither that release, nor the
    // deactivation, nor the close of the editor raised an error.
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, TracedRows, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
