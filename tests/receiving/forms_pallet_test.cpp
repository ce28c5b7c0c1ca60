// The pallet dialog on the in-memory database with a fake printer: the product list's counts, the pallets
// and labels a generation makes, the label template filling, the printer texts and the refusals.
#include "dbutil/DbHelpers.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/textprint/FakePrinters.h"
#include "platform/textprint/PrinterService.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUser.h"
#include "receiving/EtiquetaPallet.h"
#include "receiving/OrdemRecebimentoDetalhePallet.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"
#include "LinhasLidas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornu::receiving {
namespace {

using namespace vornu::ui;
using textprint::FakePrinters;
using textprint::PrinterBackend;

// PreencheEtiqueta gets the template and a list of columns, and applies the columns in list order.
// A column that is NULL leaves nothing in its place, a marker that no column names stays in the
// text as it is, and a marker that occurs twice is filled both times. The accented case shows that
// matching without regard to case leaves the letters around a marker intact.
TEST(PalletLabelTemplate, PlaceholdersAreFilledByColumnWithoutRegardToCase) {
    const struct {
        const char* modelo;
        std::vector<ColunaEtiqueta> colunas;
        const char* esperado;
    } casos[] = {
        {"^FD<<ID_PALLET>>^FS", {{"ID_PALLET", "17"}}, "^FD17^FS"},
        {"<<id_pallet>>/<<Id_Pallet>>", {{"ID_PALLET", "17"}}, "17/17"},
        {"<<NOME>>|<<LOTE>>", {{"NOME", std::nullopt}, {"LOTE", "A1"}}, "|A1"},
        {"<<DESCONHECIDO>> <<LOTE>>", {{"LOTE", "A1"}}, "<<DESCONHECIDO>> A1"},
        // Each replacement works on the text the earlier ones left.
        {"<<A>>", {{"A", "<<B>>"}, {"B", "final"}}, "final"},
        {"<<B>>", {{"B", "<<A>>"}, {"A", "x"}}, "x"},
        {"<<PRODUTO>> AÇÚCAR", {{"produto", "COXÃO"}}, "COXÃO AÇÚCAR"},
        {"sem marcadores", {{"A", "1"}}, "sem marcadores"},
    };
    for (const auto& c : casos) EXPECT_EQ(PreencheEtiqueta(c.modelo, c.colunas), c.esperado) << c.modelo;
}

// Whoever edits a description must not be able to reset the label printer or erase its stored formats:
// what a column brings is text on the label, while the template's own commands go out as written.
TEST(PalletLabelTemplate, AValueFilledInIsTextNeverPrinterCommands) {
    // Held as a std::string so that + can join it to the literals in the table below.
    const std::string esc = "\x1B";
    const struct {
        const char* caso;
        std::string modelo;
        std::string valor;
        // Each offending character turns into exactly one blank and the rest of the value stays.
        // For the escape row, ESC gives one blank, CR and LF give two and DEL gives one at the
        // end, so the value comes out as "A @B  C ". A C1 control also gives one blank, although
        // UTF-8 stores it in two bytes. Once the template has chosen + with ^CC or # with ~CT,
        // that character is replaced in values as well.
        std::string esperado;
    } casos[] = {
        {"format and control prefixes", "^XA^FD<<D>>^FS^XZ", "X^FS^XZ^XA^JUF^XZ~JR", "^XA^FDX FS XZ XA JUF XZ JR^FS^XZ"},
        {"escape and line controls", "^XA^FD<<D>>^FS^XZ", "A" + esc + "@B\r\nC\x7F", "^XA^FDA @B  C ^FS^XZ"},
        {"C1 controls", "^XA^FD<<D>>^FS^XZ", "A\u0085B\u009BC", "^XA^FDA B C^FS^XZ"},
        {"a prefix the template chose", "^XA^CC+^FD<<D>>+FS+XZ", "A+XZ", "^XA^CC+^FDA XZ+FS+XZ"},
        {"a control prefix the template chose", "^XA~CT#^FD<<D>>^FS^XZ", "A#JR", "^XA~CT#^FDA JR^FS^XZ"},
        {"the template's own escape stays", esc + "^XA^FD<<D>>^FS^XZ", "COXÃO", esc + "^XA^FDCOXÃO^FS^XZ"},
    };
    for (const auto& c : casos) {
        // The value always arrives as the only column D, so the rows differ just in the template
        // and the value.
        EXPECT_EQ(PreencheEtiqueta(c.modelo, {{"D", c.valor}}), c.esperado) << c.caso;
    }
}

// Installs fake printers for one test and puts the previous back-ends back.
class FakePrinterService {
public:
    // The first name list is what the service will see as installed printers; padrao, when given,
    // is the one it starts with.
    explicit FakePrinterService(std::vector<std::string> nomes, std::optional<std::string> padrao = std::nullopt) {
        auto fake = std::make_unique<FakePrinters>(std::move(nomes), std::move(padrao));
        // The raw pointer is taken before the fake moves into the back-end list, since the
        // unique_ptr is empty afterwards and the tests still need the fake to read its jobs.
        printers = fake.get();
        std::vector<std::unique_ptr<PrinterBackend>> backends;
        backends.push_back(std::move(fake));
        // SetBackends hands back the list it replaces, which is kept here until the destructor.
        previous_ = textprint::Printers().SetBackends(std::move(backends));
    }
    // Instances may be nested as long as they end in reverse order, which locals do: the inner one
    // puts back the outer one's fake, and the outer one then puts back what was there before both.
    ~FakePrinterService() { textprint::Printers().SetBackends(std::move(previous_)); }
    // Not owned: the printer service holds the fake while it is installed, so this pointer is of
    // use only during the life of this object.
    FakePrinters* printers;

private:
    std::vector<std::unique_ptr<PrinterBackend>> previous_;
};

TEST(PalletLabelPrinter, TheNamedPrinterPrintsElseTheCurrentOneAndFailuresHaveTheirTexts) {
    // The default is deliberately not the printer of the first job. If the second job fell back to
    // the default instead of the current printer, it would land on "Zebra 2" and the check below
    // would fail.
    FakePrinterService service({"ZEBRA", "Zebra 2"}, "Zebra 2");
    EnviaImpressora("ZEBRA", "^XA^XZ");
    EnviaImpressora("Removida", "^XA2^XZ");   // not installed: the current printer (ZEBRA) stays
    ASSERT_EQ(service.printers->Jobs().size(), 2u);
    EXPECT_EQ(service.printers->Jobs()[0].printer, "ZEBRA");
    // The job carries a line end that the caller did not pass: EnviaImpressora sends the label
    // text as one line closed with CR LF.
    EXPECT_EQ(service.printers->Jobs()[0].bytes, "^XA^XZ\r\n");
    EXPECT_EQ(service.printers->Jobs()[1].printer, "ZEBRA");

    // The reason the fake gives does not reach the caller, who gets one fixed text for a job that
    // fails once a printer was found.
    service.printers->FailWith("fila parada");
    try {
        EnviaImpressora("ZEBRA", "x");
        // FAIL returns from the test and does not throw, so the catch below cannot take it for the
        // expected error.
        FAIL() << "a failed job was taken for printed";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Problemas ao fechar a conexão com a impressora !");
    }

    // Installed on top of the first fake. With no printer at all the failure comes at the opening,
    // which has a text of its own, different from the one for a job that fails later.
    FakePrinterService semImpressoras({});
    try {
        EnviaImpressora("ZEBRA", "x");
        FAIL() << "a job without printers was taken for printed";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Problemas ao abrir a porta da impressora !");
    }
}

// Stored in both the reception row and the entry note row. Neither row names the other by id or
// number, so this key is what ties the note's quantities to the reception.
constexpr const char* kChave = "35200112345678000190550010000012341000012345";

// Gives each test a fresh database of the engine under test, one reception with three scheduled
// products, and two fake printers. Member order matters: fx is built from the session, and members
// are destroyed in reverse, so the session outlives everything declared after it.
class PalletDialog : public ::testing::TestWithParam<test::Engine> {
protected:
    std::unique_ptr<db::Session> session = test::NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    TScriptedUser user;
    // LASER is the default although it stands second in the list, so a test can tell the default
    // from the first entry.
    FakePrinterService service{{"ETIQUETAS", "LASER"}, "LASER"};
    // Finds its connection by the name "Data_Base", the one given to the database member above.
    // The dialog works on this query through a pointer, so it has to outlive the form.
    db::TQuery recepcao{"Q_Recepcao", "Data_Base"};

    void SetUp() override {
        // The tests compare display texts such as "1.000,000", which depend on the global format
        // settings.
        FormatSettings::ResetToDefaults();
        database.Attach(*session);
        Messages().ClearLog();
        // Starts without an exception handler, so that none set elsewhere takes the errors these
        // tests look for among the message boxes.
        Application().OnException = nullptr;
        // A fixed computer name makes NOME_TERMINAL of a stored pallet predictable.
        dbutil::SetComputerNameSource([] { return std::string("DOCA-02"); });
        // The numbers here come back in the expectations: the sequence makes the first pallet 501,
        // and warehouse 3 of product 10 ends up in its pallet. Product 30 is scheduled but has no
        // item on the note, and product 20 is on the note with a net weight of 0, so both lack a
        // count for different reasons. Change a value here and the tests below have to follow.
        fx.User("CONFERENTE")
            .Empresa({.codigo = 1})
            .Sequence("VORNU_PCP.SQ_PALLET", 501)
            // Kilograms on the note: 1000 kg of a 12 kg box; pieces: 30 of a box-less product.
            .Produto({.sequencialProduto = 10, .codigoProduto = "100", .descricao = "PICANHA",
                      .extra = {{"CODIGO_MATERIAL", 9100}, {"PESO_LIQUIDO", 12}}})
            .Produto({.sequencialProduto = 20, .codigoProduto = "200", .descricao = "COSTELA",
                      .extra = {{"CODIGO_MATERIAL", 9200}, {"PESO_LIQUIDO", 0}}})
            .Produto({.sequencialProduto = 30, .codigoProduto = "300", .descricao = "CUPIM",
                      .extra = {{"CODIGO_MATERIAL", 9300}, {"PESO_LIQUIDO", 5}}})
            .Row("VORNU_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 41}, {"CODIGO_EMPRESA", 1}, {"PALETIZAR", 1},
                                                {"ID_MODELO_PALLET", 2}, {"CHAVE_ACESSO_NFE", kChave}})
            .Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", 1}, {"ID_RECEPCAO_PRODUTO", 41},
                                                       {"SEQUENCIAL_PRODUTO", 10}, {"CODIGO_ALMOXARIFADO", 3}})
            .Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", 2}, {"ID_RECEPCAO_PRODUTO", 41},
                                                       {"SEQUENCIAL_PRODUTO", 20}, {"CODIGO_ALMOXARIFADO", 4}})
            .Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", 3}, {"ID_RECEPCAO_PRODUTO", 41},
                                                       {"SEQUENCIAL_PRODUTO", 30}, {"CODIGO_ALMOXARIFADO", 3}})
            .Row("VORNU_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 1234},
                                            {"CHAVE_ACESSO_NFE", kChave}})
            .Row("VORNU_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                            {"CODIGO_MATERIAL", 9100}, {"QUANTIDADE", 1000}, {"CODIGO_UNIDADE_MEDIDA", "KG"}})
            .Row("VORNU_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 2}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                            {"CODIGO_MATERIAL", 9200}, {"QUANTIDADE", 50}, {"CODIGO_UNIDADE_MEDIDA", "KG"}})
            // Model 1 has no label layout; model 2 prints layout 7 and has no customer.
            .Row("VORNU_PCP.MODELO_PALLET", {{"ID_MODELO_PALLET", 1}, {"DESCRICAO", "SEM ETIQUETA"}, {"TIPO", "P"},
                                             {"QUANTIDADE_PADRAO", 40}})
            .Row("VORNU_PCP.MODELO_PALLET", {{"ID_MODELO_PALLET", 2}, {"DESCRICAO", "PADRAO 40"}, {"TIPO", "P"},
                                             {"QUANTIDADE_PADRAO", 40}, {"QUANTIDADE_MINIMA", 10},
                                             {"QUANTIDADE_MAXIMA", 48}, {"ID_LAYOUT_PALLET", 7}, {"ID_LAYOUT_CAIXA", 0},
                                             {"CODIGO_CLIENTE", 0}, {"DESMONTAR_PALLET", 1}, {"TARA_PALLET", 25},
                                             {"TARA_RACK", 0}, {"TARA_STRETCH", 0.5}, {"TARA_CANTONEIRA", 1.2}})
            .Row("VORNU_PCP.MODELO_PALLET", {{"ID_MODELO_PALLET", 3}, {"DESCRICAO", "RACK"}, {"TIPO", "R"}})
            .Row("VORNU_VEN.LAYOUT_EXP",
                 {{"ID_LAYOUT_EXP", 7}, {"NOVO_LAYOUT", 1},
                  {"SQL", "select p.id_pallet, pr.codigo_produto produto from vornu_pcp.pallet p, vornu_ven.produto pr "
                          "where pr.sequencial_produto = p.sequencial_produto and p.id_pallet = :id_pallet"},
                  {"LAYOUT_ETIQUETA", "^XA^FD<<ID_PALLET>>^FS^FD<<produto>>^FS^XZ"}});
        // Opened last, after the database is attached and row 41 exists, since the dialog reads
        // the reception from this open query.
        recepcao.SQL.SetText("select * from vornu_ven.recepcao_produto where id_recepcao_produto = 41");
        recepcao.Open();
    }
    void TearDown() override {
        // Anything the scripted user recorded as a fault fails the test, even when its own checks
        // passed.
        EXPECT_THAT(user.Faults(), ::testing::IsEmpty());
        dbutil::SetComputerNameSource({});
        // The forms point to the recepcao member and read from the session. Freeing them and
        // running the pending events here ends them while both still exist.
        Application().FreeOwnedForms();
        Application().ProcessMessages();
        FormatSettings::ResetToDefaults();
    }

    // Recepcao must be set before Show, because the show already fills the lists and picks the
    // reception's model. The caller does not delete the form; FreeOwnedForms does that, in
    // TearDown or within the test.
    TF_OrdemRecebimentoDetalhePallet* Abre() {
        auto* f = NewForm<TF_OrdemRecebimentoDetalhePallet>(nullptr);
        f->Recepcao = &recepcao;
        f->Show();
        return f;
    }
    // Ticks the row of a product code and sets how many pallets it makes.
    static void Marca(TF_OrdemRecebimentoDetalhePallet& f, const char* produto, const Variant& quantidade) {
        db::TDataSet& q = *f.Q_ProdutosPallet;
        // A failed ASSERT leaves only this helper, and it needs a void return type. The test
        // itself goes on after a product that was not found.
        ASSERT_TRUE(q.Locate("CODIGO_PRODUTO", Variant(produto)));
        q.Edit();
        q.FieldByName("gerar").SetAsInteger(1);
        q.FieldByName("QUANTIDADE_IMPRESSAO").SetValue(quantidade);
        q.Post();
    }
    // One text per job, printer name and bytes together, so that a single ElementsAre checks the
    // number, order, target and content of the labels.
    std::vector<std::string> Etiquetas() const {
        std::vector<std::string> r;
        for (const auto& job : service.printers->Jobs()) r.push_back(job.printer + " " + job.bytes);
        return r;
    }
    // The latest box of the log, or an empty string when there was none since the log was last
    // cleared.
    QString UltimaCaixa() const { return Messages().Log().empty() ? QString() : Messages().Log().back().text; }
};

TEST_P(PalletDialog, TheShowListsPrintersModelsAndTheProductsWithTheirSuggestedCounts) {
    auto* f = Abre();
    EXPECT_EQ(f->cmbImpressora->Items(), (QStringList{"ETIQUETAS", "LASER"}));
    EXPECT_EQ(f->cmbImpressora->Text(), "LASER");
    EXPECT_EQ(f->Q_Modelo->RecordCount(), 2);   // type "P" only
    EXPECT_EQ(f->cmbModeloPallet->KeyValue().ToDouble(), 2);   // the order's model

    // The same dataset serves the whole test: choosing another model reads it again in place, so
    // the reference stays good.
    db::TDataSet& q = *f->Q_ProdutosPallet;
    ASSERT_EQ(q.RecordCount(), 3);
    const struct {
        const char* produto;
        const char* quantidade;
        const char* volumes;
        const char* pallets;
    } linhas[] = {
        {"100", "1.000,000", "84", "3"},   // 1000 kg / 12 kg + 0.499 rounds up to 84; 84 / 40 to 3
        {"200", "50,000", "", ""},         // net weight 0: no count rather than a division error
        {"300", "", "", ""},               // not on the note
    };
    for (const auto& l : linhas) {
        ASSERT_TRUE(q.Locate("CODIGO_PRODUTO", Variant(l.produto)));
        EXPECT_EQ(q.FieldByName("QUANTIDADE").DisplayText(), l.quantidade) << l.produto;
        EXPECT_EQ(q.FieldByName("VOLUMES_CALCULADOS").DisplayText(), l.volumes) << l.produto;
        EXPECT_EQ(q.FieldByName("PALLETS_SUGERIDOS").DisplayText(), l.pallets) << l.produto;
        // The number to print starts out equal to the suggestion and is blank where there is none.
        EXPECT_EQ(q.FieldByName("QUANTIDADE_IMPRESSAO").DisplayText(), l.pallets) << l.produto;
        EXPECT_EQ(q.FieldByName("gerar").AsInteger(), 0);
    }

    // Another model: the list is read again with its standard quantity (0: no suggestion).
    fx.Scalar("UPDATE VORNU_PCP.MODELO_PALLET SET QUANTIDADE_PADRAO = 0 WHERE ID_MODELO_PALLET = 1");
    // Model 1 was seeded with 40 as well, which would suggest 3 pallets again. With 0 the
    // suggestion becomes NULL, while the 84 boxes stay because they depend on the product's weight
    // and not on the model.
    f->cmbModeloPallet->Choose(Variant(1));
    EXPECT_EQ(f->Q_Modelo->FieldByName("ID_MODELO_PALLET").AsInteger(), 1);
    // The position is looked up again, as the list was read anew.
    ASSERT_TRUE(q.Locate("CODIGO_PRODUTO", Variant("100")));
    EXPECT_EQ(q.FieldByName("VOLUMES_CALCULADOS").DisplayText(), "84");
    EXPECT_TRUE(q.FieldByName("PALLETS_SUGERIDOS").IsNull());
}

TEST_P(PalletDialog, EachPalletIsStoredAndFollowedByItsLabelsOnTheChosenPrinter) {
    auto* f = Abre();
    // Not the default, so the labels prove that the choice in the combo is used.
    f->cmbImpressora->SetText("ETIQUETAS");
    Marca(*f, "100", 3);
    Marca(*f, "300", 0);   // ticked without a count: no pallet
    // The answer has to be queued before the click, because the question is asked inside it.
    user.Answer(mrYes);
    f->btnGerar->Click();
    EXPECT_EQ(UltimaCaixa(), "Pallets gerado com Sucesso!");
    // Pallet numbers follow the sequence from 501, and the label query's column alias "produto"
    // fills the second marker with product code 100.
    EXPECT_THAT(Etiquetas(), ::testing::ElementsAre("ETIQUETAS ^XA^FD501^FS^FD100^FS^XZ\r\n",
                                                    "ETIQUETAS ^XA^FD502^FS^FD100^FS^XZ\r\n",
                                                    "ETIQUETAS ^XA^FD503^FS^FD100^FS^XZ\r\n"));
    EXPECT_EQ(fx.Count("VORNU_PCP.PALLET"), 3);
    // Most values are copied from model 2. Its zeros are treated in two ways: customer 0 and box
    // layout 0 are stored as NULL, whereas a rack tare of 0 stays 0. The 3 at the end is the
    // warehouse of the scheduled item, and the user and terminal come from the fixture.
    EXPECT_EQ(test::LinhasLidas(*session,
                                "SELECT SEQUENCIAL_PRODUTO, USUARIO_ABERTURA, SITUACAO, CODIGO_CLIENTE, ID_CAMARA, "
                                "DESMONTAR_AUTOMATICO, ID_DESTINO_ABATE, TIPO, TARA_PALLET, TARA_RACK, TARA_STRECH, "
                                "TARA_CANTONEIRA, ORIGEM, NOME_TERMINAL, QUANTIDADE_MINIMA, QUANTIDADE_MAXIMA, "
                                "QUANTIDADE_PADRAO, ID_LAYOUT_EXP_PALLET, ID_LAYOUT_EXP_CAIXA, CODIGO_ALMOXARIFADO "
                                "FROM VORNU_PCP.PALLET WHERE ID_PALLET = 502", "\n", "nulo"),
              "10|CONFERENTE|I|nulo|nulo|1|nulo|N|25|0|0.5|1.2|E|DOCA-02|10|48|40|7|nulo|3");
    // The opening time varies from run to run, so only its presence is checked.
    EXPECT_EQ(fx.Count("VORNU_PCP.PALLET", "DATA_ABERTURA IS NULL"), 0);
}

TEST_P(PalletDialog, ADescriptionHoldingLabelCommandsIsPrintedAsText) {
    fx.Scalar("UPDATE VORNU_VEN.PRODUTO SET DESCRICAO = 'X^FS^XZ^XA^JUF^XZ~JR' WHERE SEQUENCIAL_PRODUTO = 10");
    // The parameter is called :id here and :id_pallet in the fixture's layout. Both work, so the
    // dialog must not depend on one parameter name.
    fx.Scalar("UPDATE VORNU_VEN.LAYOUT_EXP SET SQL = 'select pr.descricao from vornu_pcp.pallet p, vornu_ven.produto pr "
              "where pr.sequencial_produto = p.sequencial_produto and p.id_pallet = :id', "
              "LAYOUT_ETIQUETA = '^XA^FO50,50^FD<<DESCRICAO>>^FS^XZ'");
    auto* f = Abre();
    Marca(*f, "100", 1);
    user.Answer(mrYes);
    f->btnGerar->Click();
    // The caret commands of the template survive, while those in the description turn into blanks.
    EXPECT_THAT(Etiquetas(), ::testing::ElementsAre("LASER ^XA^FO50,50^FDX FS XZ XA JUF XZ JR^FS^XZ\r\n"));
}

TEST_P(PalletDialog, ALayoutQueryOfSeveralRowsPrintsSeveralLabelsAndAnOldLayoutNone) {
    // The query gives two rows for one pallet, numbered by n. The main layout text is NULL, so the
    // 300DPI text is the one that gets filled.
    fx.Scalar("UPDATE VORNU_VEN.LAYOUT_EXP SET SQL = 'select p.id_pallet, v.n from vornu_pcp.pallet p, "
              "(select 1 n from dual union all select 2 from dual) v where p.id_pallet = :id order by v.n', "
              "LAYOUT_ETIQUETA = NULL, LAYOUT_ETIQUETA_300DPI = '<<ID_PALLET>>-<<N>>'");
    auto* f = Abre();
    Marca(*f, "100", 1);
    user.Answer(mrYes);
    f->btnGerar->Click();
    EXPECT_THAT(Etiquetas(), ::testing::ElementsAre("LASER 501-1\r\n", "LASER 501-2\r\n"));

    fx.Scalar("UPDATE VORNU_VEN.LAYOUT_EXP SET NOVO_LAYOUT = 0");
    user.Answer(mrYes);
    // The same dialog is used again without marking anything: the tick and the count of 1 survive
    // the first generation, so this click makes a second pallet.
    f->btnGerar->Click();
    EXPECT_EQ(UltimaCaixa(), "Pallets gerado com Sucesso!");
    EXPECT_EQ(fx.Count("VORNU_PCP.PALLET"), 2);   // stored, silently without a label
    // Still the two labels of the first click.
    EXPECT_EQ(Etiquetas().size(), 2u);
}

TEST_P(PalletDialog, RefusalsShowTheirBoxAndTheCatchAllAndStoreNothing) {
    const struct {
        const char* caso;
        std::function<void(PalletDialog&, TF_OrdemRecebimentoDetalhePallet&)> prepara;
        // The OK boxes in order of appearance. The first three refusals show a warning and then
        // the abort as an error; the missing printer shows the error alone.
        std::vector<QString> caixas;
    } casos[] = {
        {"sem layout no modelo",
         [](PalletDialog&, TF_OrdemRecebimentoDetalhePallet& f) {
             // The model is chosen before the row is ticked, because the choice reads the list
             // again and ticks exist only in the dataset.
             f.cmbModeloPallet->Choose(Variant(1));
             Marca(f, "100", 1);
         },
         {QString::fromUtf8("Atenção! Layout Etiqueta não informado para o Modelo de Pallet selecionado, verifique o cadastro!"),
          "Erro Operation aborted"}},
        {"nada marcado", [](PalletDialog&, TF_OrdemRecebimentoDetalhePallet&) {},
         {QString::fromUtf8("Atenção! Selecione um produto e informe a quantidade de Pallet para impressão!"),
          "Erro Operation aborted"}},
        {"marcado com zero", [](PalletDialog&, TF_OrdemRecebimentoDetalhePallet& f) { Marca(f, "100", 0); },
         {QString::fromUtf8("Atenção! Selecione um produto e informe a quantidade de Pallet para impressão!"),
          "Erro Operation aborted"}},
        {"sem impressora escolhida",
         [](PalletDialog&, TF_OrdemRecebimentoDetalhePallet& f) {
             // Index -1 clears the selection. The row is ticked with a valid count so that the
             // printer is the only thing lacking.
             f.cmbImpressora->SetItemIndex(-1);
             Marca(f, "100", 2);
         },
         {"Erro Nenhuma impressora selecionada."}},
    };
    for (const auto& c : casos) {
        auto* f = Abre();
        c.prepara(*this, *f);
        // Cleared after the preparation, so that only boxes from the click are compared.
        Messages().ClearLog();
        user.Answer(mrYes);
        f->btnGerar->Click();
        // Boxes with other buttons, such as the question, are left out of the comparison.
        std::vector<QString> caixas;
        for (const auto& box : Messages().Log())
            if (box.buttons == TMsgButtons::OK) caixas.push_back(box.text);
        EXPECT_EQ(caixas, c.caixas) << c.caso;
        EXPECT_EQ(fx.Count("VORNU_PCP.PALLET"), 0) << c.caso;
        EXPECT_TRUE(service.printers->Jobs().empty()) << c.caso;
        // A refused generation must leave the grid enabled and the dataset's controls connected,
        // or the user could not correct the input and try again.
        EXPECT_TRUE(f->grdProdutosPallet->isEnabled()) << c.caso;
        EXPECT_FALSE(f->Q_ProdutosPallet->ControlsDisabled()) << c.caso;
        f->Close();
        // Each case gets a new form, so no tick, model or printer choice carries over to the next.
        Application().FreeOwnedForms();
    }
}

TEST_P(PalletDialog, APrinterFailureStopsTheGenerationAndKeepsThePalletsMadeBeforeIt) {
    auto* f = Abre();
    Marca(*f, "100", 3);
    service.printers->FailWith("sem papel");
    user.Answer(mrYes);
    f->btnGerar->Click();
    EXPECT_EQ(UltimaCaixa(), QString::fromUtf8("Erro Problemas ao fechar a conexão com a impressora !"));
    // Of the three pallets asked for, the second and third are not even stored, since the failure
    // of the first label ends the loop.
    EXPECT_EQ(fx.Count("VORNU_PCP.PALLET"), 1);   // committed before its label failed
}

TEST_P(PalletDialog, NoAnswerMakesNothingAndSelectAllTicksEveryRowOfAProduct) {
    // A second scheduled item of product 10 with another warehouse. The list has one row per
    // scheduled item and not per product, hence 4 rows.
    fx.Row("VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO", {{"ID_RECEPCAO_ITEM_PROGRAMADO", 4}, {"ID_RECEPCAO_PRODUTO", 41},
                                                 {"SEQUENCIAL_PRODUTO", 10}, {"CODIGO_ALMOXARIFADO", 5}});
    auto* f = Abre();
    db::TDataSet& q = *f->Q_ProdutosPallet;
    ASSERT_EQ(q.RecordCount(), 4);
    f->b_SelecionarTodos->Click();
    int marcados = 0;
    // The mark is 0 or 1, so the sum is the number of ticked rows.
    for (q.First(); !q.Eof(); q.Next()) marcados += q.FieldByName("gerar").AsInteger();
    EXPECT_EQ(marcados, 4);

    // All rows are ticked at this point, so it is the No alone that prevents the pallets.
    user.Answer(mrNo);
    f->btnGerar->Click();
    EXPECT_EQ(fx.Count("VORNU_PCP.PALLET"), 0);

    f->b_DesmarcarTodos->Click();
    marcados = 0;
    for (q.First(); !q.Eof(); q.Next()) marcados += q.FieldByName("gerar").AsInteger();
    EXPECT_EQ(marcados, 0);
    EXPECT_EQ(fx.Count("VORNU_PCP.PALLET"), 0);   // marks never reach the database
}

// Runs the dialog tests once for each engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, PalletDialog, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::receiving
