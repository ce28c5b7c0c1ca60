// The file layouts' logic without windows: the kind texts and positions, the refusals of a layout row, the
// mask rules, the mask help; the field map's moves, order, up and down, masks and kind lock; the copy's
// checks and the server copy with a bound description; and the layout report's rows and printed text.
#include "fileimport/layoutarquivo/CamposLayout.h"
#include "fileimport/layoutarquivo/CopiaLayout.h"
#include "fileimport/layoutarquivo/RelatorioLayout.h"
#include "fileimport/layoutarquivo/SqlLayoutArquivo.h"
#include "fileimport/layoutarquivo/TextosLayout.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "server/Fixture.h"
#include "support/EngineDatabase.h"
#include "server/FixtureLayouts.h"
#include "tests/platform/report/PdfText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <regex>

namespace vornu::fileimport::layoutarquivo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// --- texts and rules

TEST(LayoutTexts, TheKindChoiceGivesItsCodeByPositionAndBack)
{
    // Positions -1 and 6 lie just outside the six kinds on either side; both give an empty code,
    // and an empty code gives an empty text.
    const struct {
        int posicao;
        const char* codigo;
        const char* texto;
    } casos[] = {{-1, "", ""},
                 {0, "T", "Texto delimitado por vírgula"},
                 {1, "P", "Texto delimitado por ponto e vírgula"},
                 {2, "F", "Texto Fixo"},
                 {3, "J", "JSON"},
                 {4, "E", "Excel"},
                 {5, "I", "Texto delimitado por Pipe (|)"},
                 {6, "", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.posicao);
        EXPECT_EQ(FormatoDaPosicao(c.posicao), c.codigo);
        EXPECT_EQ(TextoFormato(c.codigo), c.texto);
        // The empty code stands for both -1 and 6, so it cannot be turned back into one position.
        if (*c.codigo) {
            EXPECT_EQ(PosicaoDoFormato(c.codigo), c.posicao);
        }
    }
    // An unknown code maps to -1, the same value that means no choice.
    EXPECT_EQ(PosicaoDoFormato("X"), -1);
    // The first flag is Expedição and the second Recepção; with neither set the text is empty.
    EXPECT_EQ(TextoTipo(1, 0), "Expedição");
    EXPECT_EQ(TextoTipo(0, 1), "Recepção");
    EXPECT_EQ(TextoTipo(1, 1), "Expedição/Recepção");
    EXPECT_EQ(TextoTipo(0, 0), "");
}

TEST(LayoutTexts, ALayoutRowNeedsADirectionAndThenADescription)
{
    const std::string direcao = "Por Favor Informe a Expedição, Recepção ou Ambas Informações";
    const std::string descricao = "Por Favor Informe a Descrição";
    // A null flag counts as 0, and a description of blanks or a tab counts as missing. The
    // direction is checked first, so the row lacking both direction and description gets the
    // direction message.
    const struct {
        Variant expedicao, recepcao, texto;
        std::string recusa;
    } casos[] = {{0, 0, "LAYOUT", direcao},           {Variant::Null(), Variant::Null(), "LAYOUT", direcao},
                 {0, 0, Variant::Null(), direcao},    {0, 1, "LAYOUT", ""},
                 {1, 0, "LAYOUT", ""},                {1, 1, "LAYOUT", ""},
                 {0, 1, "   ", descricao},            {1, 0, Variant::Null(), descricao},
                 {1, 1, "\t ", descricao}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.IsNull() ? std::string("null") : c.texto.ToString());
        const std::optional<std::string> r = RecusaLayout(c.expedicao, c.recepcao, c.texto);
        EXPECT_EQ(r.value_or(""), c.recusa);
    }
}

TEST(LayoutTexts, WhichMasksAreShownAndWhichMayBeEdited)
{
    // internal flag, the field's PERMITE_EDICAO, the layout's kind -> shown, editable
    const struct {
        // A mask is shown when the layout is internal, the field permits editing, or the kind is
        // F. Editing needs one of the last two and a layout that is not internal: 1/S/T is shown
        // but locked, and 0/N/F is open although the field says N. A null flag behaves as 0.
        Variant usoInterno;
        const char* permite;
        const char* formato;
        bool mostra, edita;
    } casos[] = {{0, "S", "T", true, true},   {0, "N", "T", false, false}, {0, "N", "F", true, true},
                 {0, "S", "F", true, true},   {1, "S", "T", true, false},  {1, "N", "F", true, false},
                 {1, "N", "T", true, false},  {Variant::Null(), "N", "P", false, false},
                 {0, "", "J", false, false},  {0, "S", "I", true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.permite) + "/" + c.formato + "/" + c.usoInterno.ToString());
        EXPECT_EQ(MostraFormato(c.usoInterno, c.permite, c.formato), c.mostra);
        EXPECT_EQ(PermiteEditarFormato(c.usoInterno, c.permite, c.formato), c.edita);
    }
}

TEST(LayoutTexts, TheFillerFieldsTakeOnlyTheirOwnCharacter)
{
    const std::string brancos = "Campo \"Brancos\" somente podem ser preenchidos com X.";
    const std::string zeros = "Campo \"Zeros\" somente podem ser preenchidos com 0.";
    // BRANCOS takes upper-case X alone, so xxxx is refused, and ZEROS takes 0 alone. Other fields
    // have no such rule, which is why 9X0,. passes for PESO.
    const struct {
        const char* campo;
        const char* mascara;
        std::string recusa;
    } casos[] = {{"BRANCOS", "XXXX", ""},   {"BRANCOS", "XX9X", brancos}, {"BRANCOS", "X0XX", brancos},
                 {"BRANCOS", "xxxx", brancos}, {"BRANCOS", "X", ""},     {"ZEROS", "000", ""},
                 {"ZEROS", "00X", zeros},     {"ZEROS", "090", zeros},    {"PESO", "9X0,.", ""},
                 {"TEXTO_FIXO", "ABC", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.mascara);
        EXPECT_EQ(RecusaFormatoEnchimento(c.campo, c.mascara).value_or(""), c.recusa);
    }
}

TEST(LayoutTexts, TheMaskHelpHasItsTwelveLinesWord_for_word)
{
    std::vector<std::string> linhas;
    const std::string& t = TextoAjudaFormato();
    std::size_t inicio = 0;
    // Steps over both characters of each CR LF pair. The text does not end in a break, so the last
    // line is added after the loop.
    for (std::size_t fim; (fim = t.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2)
        linhas.push_back(t.substr(inicio, fim - inicio));
    linhas.push_back(t.substr(inicio));
    ASSERT_EQ(linhas.size(), 12u);
    EXPECT_EQ(linhas[0], "Os campos Numéricos deverão ser preenchidos com Zero (quando se deseja completar com Zeros)");
    EXPECT_EQ(linhas[2], "Utilizar vírgula para separador de milhar, e ponto para decimal. (Ex: FM999,999.999 ou FM000,000.000)");
    for (int vazia : {3, 5, 8}) EXPECT_EQ(linhas[vazia], "");
    EXPECT_EQ(linhas[4], "Os campos Alfanuméricos deverão ser preenchidos com 'X' simbolizando o tamanho máximo da string.");
    EXPECT_EQ(linhas[9], "E para os campos de hora, utilizar 'HH24' para formato 24 horas (padrão do Sistema)  ou 'HH' ");
    EXPECT_EQ(linhas[11], "uso de dois pontos. (Ex: HHMISS, HH:MI:SS, HH24MISS, HH24:MI:SS)");
    // The first line feed must come right after the first carriage return; a lone one of either
    // kind earlier in the text would break this.
    EXPECT_EQ(t.find('\n', 0) - 1, t.find('\r'));
}

// --- on the database

class LayoutDb : public ::testing::TestWithParam<test::Engine> {
protected:
    // Declared before fx, which is built on *session: members are constructed in declaration order
    // and destroyed in reverse, so the session outlives its user.
    std::unique_ptr<db::Session> session = test::NewDatabase(GetParam());
    server::Fixture fx{*session};
    db::TDatabase database{"Data_Base"};
    // The layout list's data set, as the editor edits it.
    db::TQuery lista{"MainTable"};
    db::TUpdateSQL upd{"UPD_MainTable"};
    // Holds a pointer to lista and a callback that captures the fixture, so it stands after lista
    // and is destroyed before it.
    CamposLayout campos;
    // Counts the calls to GravaLayout, which lets tests tell a saved layout from one that was left
    // alone.
    int gravacoes = 0;

    void SetUp() override
    {
        // The format settings are shared by the whole process. Resetting them before and after
        // each test keeps one test's separators or date format out of the next.
        FormatSettings::ResetToDefaults();
        test::AttachDatabase(database, *session);
        // The layout report prints this user name, and its tests look for it.
        fx.User("ANA");
        // The three layouts cover the cases of the mask rules: 1 is comma delimited, 2 is fixed
        // width and 3 is internal.
        server::LayoutArquivo(fx, {.id = 1, .descricao = "VIRGULA", .formato = "T"});
        server::LayoutArquivo(fx, {.id = 2, .descricao = "FIXO", .formato = "F"});
        server::LayoutArquivo(fx, {.id = 3, .descricao = "INTERNO", .formato = "T", .usoInterno = 1});
        // New ids start at 10, clear of the three seeded layouts; the copy tests rely on getting
        // 10 and then 11.
        fx.Sequence("VORNU_VEN.SQ_LAYOUT_ARQUIVO_EXP_REC", 10);
        lista.SQL.Add(SqlListaLayouts());
        upd.InsertSQL.SetText(SqlInsereLayout());
        upd.ModifySQL.SetText(SqlAlteraLayout());
        // With cached updates a posted row stays in memory until ApplyUpdates sends it through the
        // statements held by upd.
        lista.SetCachedUpdates(true);
        lista.SetUpdateObject(&upd);
        lista.ParamByName("PARAMETRO").SetAsInteger(1);
        lista.Open();
        campos.Layout = &lista;
        // CamposLayout does not save the layout row itself but calls back to its owner. The order
        // matters: Post moves the edited row into the cache, ApplyUpdates writes it to the
        // database, and CommitUpdates clears the cache so that the change is not sent again.
        campos.GravaLayout = [this] {
            ++gravacoes;
            lista.Post();
            lista.ApplyUpdates();
            lista.CommitUpdates();
        };
    }
    void TearDown() override { FormatSettings::ResetToDefaults(); }

    // Makes the layout current in the list and then loads its fields; CarregaCampos works from the
    // current row, so the two steps cannot be swapped. A failed ASSERT here leaves this helper but
    // not the calling test, which goes on with whatever row is current.
    void Abre(double id)
    {
        ASSERT_TRUE(lista.Locate("ID_LAYOUT_ARQUIVO_EXP_REC", Variant(id)));
        campos.CarregaCampos();
    }
    // Stores the fields in the order given, numbered from 1, which is what the expected sequences
    // below start from.
    void Campos(double layout, const std::vector<std::string>& nomes) { server::LayoutCampos(fx, layout, nomes); }
    // The layout's field rows as "CAMPO:ORDEM" in ORDEM order, straight from the table.
    std::vector<std::string> Ordem(double layout)
    {
        std::vector<std::string> r;
        // Scalar returns a single value, so the rows are counted first and then fetched one at a
        // time by offset.
        const long long n = fx.Count("VORNU_VEN.LAYOUT_EXP_REC_CAMPOS", "ID_LAYOUT_ARQUIVO_EXP_REC = " + std::to_string(static_cast<long long>(layout)));
        for (long long i = 0; i < n; ++i) {
            // The id breaks ties between equal orders. Without it, two rows with the same ORDEM
            // could change places between the separate queries, and one could be read twice.
            const auto campo = fx.Scalar("SELECT CAMPO || ':' || ORDEM FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS "
                                         "WHERE ID_LAYOUT_ARQUIVO_EXP_REC = ?1 ORDER BY ORDEM, ID_LAYOUT_EXP_REC_CAMPOS LIMIT 1 OFFSET ?2",
                                         {db::Value(Variant(layout)), db::Value(Variant(static_cast<double>(i)))});
            r.push_back(campo.v.ToString());
        }
        return r;
    }
    // The record index of a field name in a list.
    static int Linha(db::TQuery& q, const std::string& campo)
    {
        // Record numbers start at 1 and the returned index at 0, hence the + 1 here and in the
        // callers. The search moves the cursor and leaves it on the match; for a repeated field
        // the first one wins.
        for (int i = 0; i < q.RecordCount(); ++i) {
            q.SetRecNo(i + 1);
            if (q.FieldByName("CAMPO").AsString() == campo) return i;
        }
        // For an absent field a caller's + 1 gives record 0, which is no valid row.
        return -1;
    }
    // Keeps the order in which the names were asked for, so a test can pass picks that differ from
    // the list's own order.
    std::vector<int> Linhas(db::TQuery& q, const std::vector<std::string>& nomes)
    {
        std::vector<int> r;
        for (const std::string& n : nomes) r.push_back(Linha(q, n));
        return r;
    }
};

TEST_P(LayoutDb, MovesGiveTheseOrderSequences)
{
    using G = CamposLayout::Grade;
    // In quais, U means the picked rows and T the whole list; in acao, A adds and D removes.
    // Lower-case u works like U. The field linhas names the picked rows and is empty for T.
    const struct {
        const char* nome;
        std::vector<std::string> antes;
        G grade;
        const char* quais;
        const char* acao;
        std::vector<std::string> linhas;
        std::vector<std::string> depois;
    } casos[] = {
        {"the first field added to an empty layout gets order 1", {}, G::Disponiveis, "U", "A", {"PESO"}, {"PESO:1"}},
        {"the next one gets 2", {"PESO"}, G::Disponiveis, "U", "A", {"SEXO"}, {"PESO:1", "SEXO:2"}},
        {"selected rows go in the list's order, whatever order they were picked in",
         {},
         G::Disponiveis,
         "u",
         "A",
         {"SEXO", "BANDA", "PESO"},
         {"BANDA:1", "PESO:2", "SEXO:3"}},
        {"a field already in the layout may stand twice", {"PESO"}, G::Disponiveis, "U", "A", {"PESO"}, {"PESO:1", "PESO:2"}},
        {"removing fields 2 and 3 of five renumbers the rest",
         {"NUMERO_CAIXA", "PESO", "SEXO", "BANDA", "DIA"},
         G::Selecionados,
         "U",
         "D",
         {"PESO", "SEXO"},
         {"NUMERO_CAIXA:1", "BANDA:2", "DIA:3"}},
        {"removing the first renumbers from 1", {"PESO", "SEXO", "DIA"}, G::Selecionados, "U", "D", {"PESO"}, {"SEXO:1", "DIA:2"}},
        {"<< removes every field", {"PESO", "SEXO"}, G::Selecionados, "T", "D", {}, {}},
        {"an unknown action changes nothing", {"PESO"}, G::Disponiveis, "U", "X", {"SEXO"}, {"PESO:1"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The database lasts for the whole test, so each case has to clear what the one before it
        // stored.
        fx.Scalar("DELETE FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS");
        Campos(1, c.antes);
        Abre(1);
        // Row indexes have meaning only within one list, so they are looked up in the same list
        // that the move will act on.
        db::TQuery& grade = c.grade == G::Disponiveis ? *campos.Q_CamposDisponiveis : *campos.Q_CamposSelecionados;
        campos.MoveCampos(c.grade, c.quais, c.acao, Linhas(grade, c.linhas));
        EXPECT_EQ(Ordem(1), c.depois);
        // The list on screen must follow the table: a move that wrote its rows but did not reload
        // the list would pass the check above and fail here.
        EXPECT_EQ(campos.Q_CamposSelecionados->RecordCount(), static_cast<int>(c.depois.size()));
    }
}

TEST_P(LayoutDb, AllFieldsAreAppendedAfterTheExistingOnesAndTheAvailableRowStays)
{
    Campos(1, {"SEXO", "DIA"});
    Abre(1);
    db::TQuery& disponiveis = *campos.Q_CamposDisponiveis;
    const int total = disponiveis.RecordCount();
    // The available list offers each of the 51 known field names, even those already in the
    // layout. That is why 2 stored fields plus 51 make 53 below.
    ASSERT_EQ(total, 51);
    disponiveis.SetRecNo(7);
    campos.MoveCampos(CamposLayout::Grade::Disponiveis, "T", "A", {});
    const std::vector<std::string> ordem = Ordem(1);
    ASSERT_EQ(ordem.size(), 53u);
    EXPECT_EQ(ordem[0], "SEXO:1");
    EXPECT_EQ(ordem[1], "DIA:2");
    // Then every available field by its description, numbered on.
    disponiveis.First();
    EXPECT_EQ(ordem[2], disponiveis.FieldByName("CAMPO").AsString() + ":3");
    disponiveis.Last();
    EXPECT_EQ(ordem[52], disponiveis.FieldByName("CAMPO").AsString() + ":53");
    campos.CarregaCampos();
    // The highest order stored is now 53, so the next one is 54.
    EXPECT_EQ(campos.ProximaOrdem(1), 54);
    EXPECT_EQ(campos.ProximaOrdem(2), 0);
}

TEST_P(LayoutDb, UpAndDownSwapWithTheNeighbourAndStayAtTheEnds)
{
    // A move swaps two neighbours and leaves the rest alone: SEXO up turns PESO, SEXO, DIA, BANDA
    // into SEXO, PESO, DIA, BANDA. Moving the first row up or the last row down changes nothing.
    const struct {
        const char* campo;
        bool acima;
        std::vector<std::string> depois;
    } casos[] = {{"SEXO", true, {"SEXO:1", "PESO:2", "DIA:3", "BANDA:4"}},
                 {"DIA", true, {"PESO:1", "DIA:2", "SEXO:3", "BANDA:4"}},
                 {"DIA", false, {"PESO:1", "SEXO:2", "BANDA:3", "DIA:4"}},
                 {"PESO", true, {"PESO:1", "SEXO:2", "DIA:3", "BANDA:4"}},
                 {"BANDA", false, {"PESO:1", "SEXO:2", "DIA:3", "BANDA:4"}},
                 {"PESO", false, {"SEXO:1", "PESO:2", "DIA:3", "BANDA:4"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + (c.acima ? " up" : " down"));
        fx.Scalar("DELETE FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS");
        // Each case starts again from the same four fields, since the move before it changed their
        // order.
        Campos(1, {"PESO", "SEXO", "DIA", "BANDA"});
        Abre(1);
        db::TQuery& sel = *campos.Q_CamposSelecionados;
        // MoveAcima and MoveAbaixo take no argument and act on the current row, so the cursor has
        // to be placed first.
        sel.SetRecNo(Linha(sel, c.campo) + 1);
        if (c.acima) campos.MoveAcima();
        else campos.MoveAbaixo();
        EXPECT_EQ(Ordem(1), c.depois);
        // The moved field is current again.
        EXPECT_EQ(sel.FieldByName("CAMPO").AsString(), c.campo);
    }
}

TEST_P(LayoutDb, AHiddenMaskKeepsItsStoredValueWhenTheOrderIsWritten)
{
    // The gaps are deliberate: orders 5 and 9 must close up to 1 and 2, which forces both rows to
    // be written.
    server::LayoutCampo(fx, {.idLayout = 1, .campo = "NUMERO_CAIXA", .formato = "XXXXXXXXXX", .ordem = 5});
    server::LayoutCampo(fx, {.idLayout = 1, .campo = "PESO", .formato = "9999.99", .ordem = 9});
    Abre(1);
    db::TQuery& sel = *campos.Q_CamposSelecionados;
    sel.First();
    EXPECT_TRUE(sel.FieldByName("FORMATO").IsNull());   // NUMERO_CAIXA does not allow editing on a comma layout
    sel.Next();
    EXPECT_EQ(sel.FieldByName("FORMATO").AsString(), "9999.99");
    // The data set holds null where the mask is hidden. Writing the whole row back would erase the
    // stored mask, so renumbering must leave FORMATO untouched.
    campos.RenumeraOrdem();
    EXPECT_EQ(Ordem(1), (std::vector<std::string>{"NUMERO_CAIXA:1", "PESO:2"}));
    // Read from the table, because the list would show null for this mask whether or not it
    // survived.
    EXPECT_EQ(fx.Scalar("SELECT FORMATO FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS WHERE CAMPO = 'NUMERO_CAIXA'").v.ToString(), "XXXXXXXXXX");
}

TEST_P(LayoutDb, WhichMasksTheSelectedListShowsAndLetsEdit)
{
    // Two fields on three layouts. NUMERO_CAIXA does not permit editing, so its mask appears on
    // the fixed layout 2 and the internal layout 3 but not on the comma layout 1. PESO shows on
    // all three, and layout 3 locks both.
    const struct {
        double layout;
        const char* campo;
        bool mostra, edita;
    } casos[] = {{1, "NUMERO_CAIXA", false, false}, {1, "PESO", true, true},  {2, "NUMERO_CAIXA", true, true},
                 {2, "PESO", true, true},           {3, "NUMERO_CAIXA", true, false}, {3, "PESO", true, false}};
    for (double l : {1, 2, 3}) Campos(l, {"NUMERO_CAIXA", "PESO"});
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " on " + std::to_string(c.layout));
        Abre(c.layout);
        db::TQuery& sel = *campos.Q_CamposSelecionados;
        // PermiteEditarFormato judges the current field on the current layout, so both cursors
        // must be in place before it is asked.
        sel.SetRecNo(Linha(sel, c.campo) + 1);
        EXPECT_EQ(!sel.FieldByName("FORMATO").IsNull(), c.mostra);
        EXPECT_EQ(campos.PermiteEditarFormato(), c.edita);
    }
}

TEST_P(LayoutDb, ANewMaskIsWrittenAtOnceAndAFillerMaskThatBreaksItsRuleIsRefused)
{
    Campos(1, {"BRANCOS", "ZEROS", "PESO"});
    Abre(1);
    db::TQuery& sel = *campos.Q_CamposSelecionados;
    // Reads the stored mask, so each case can compare the table with what the list shows.
    auto mascara = [&](const std::string& campo) {
        return fx.Scalar("SELECT FORMATO FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS WHERE CAMPO = ?1", {db::Value(Variant(campo))}).v.ToString();
    };
    // The cases build on each other and are not reset. XX9X is refused and XXXX stays because the
    // case before it stored XXXX, so reordering them changes the expected values.
    const struct {
        const char* campo;
        const char* digitada;
        const char* gravada;
        bool recusa;
    } casos[] = {{"BRANCOS", "XXXX", "XXXX", false}, {"BRANCOS", "XX9X", "XXXX", true}, {"BRANCOS", "0XXX", "XXXX", true},
                 {"ZEROS", "000", "000", false},      {"ZEROS", "00X", "000", true},     {"PESO", "FM999,999.999", "FM999,999.999", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitada);
        sel.SetRecNo(Linha(sel, c.campo) + 1);
        // The mask is typed but not posted: GravaFormato has to find the row in edit state and
        // finish the edit itself.
        sel.Edit();
        sel.FieldByName("FORMATO").SetAsString(c.digitada);
        const std::optional<std::string> recusa = campos.GravaFormato();
        EXPECT_EQ(recusa.has_value(), c.recusa);
        // Accepted or refused, the edit is over afterwards. A refusal restores the earlier mask in
        // the list as well as leaving the table alone.
        EXPECT_EQ(sel.State(), db::DataSetState::Browse);
        EXPECT_EQ(sel.FieldByName("FORMATO").AsString(), c.gravada);
        EXPECT_EQ(mascara(c.campo), c.gravada);
    }
    EXPECT_FALSE(campos.GravaFormato().has_value());   // nothing being edited
}

TEST_P(LayoutDb, TheKindIsFixedOnceTheLayoutHasFields)
{
    Abre(1);
    EXPECT_TRUE(campos.LayoutSemCampos());
    // Index 0 is the first available field; any field would do, since only the number of fields
    // matters here.
    campos.MoveCampos(CamposLayout::Grade::Disponiveis, "U", "A", {0});
    EXPECT_FALSE(campos.LayoutSemCampos());
    // Removing every field unlocks the kind again, so the lock follows the rows and is not a
    // lasting mark on the layout.
    campos.MoveCampos(CamposLayout::Grade::Selecionados, "T", "D", {});
    EXPECT_TRUE(campos.LayoutSemCampos());

    // A kind chosen for a stored layout is saved at once, and the row is editable again.
    lista.Edit();
    // Position 2 is the code F. The change passes through GravaLayout, whose Post ends the edit,
    // so the row must be put back into edit state afterwards.
    campos.MudaFormato(2);
    // A total of one also shows that adding and removing fields above did not save the layout
    // again, as it was already stored.
    EXPECT_EQ(gravacoes, 1);
    EXPECT_EQ(lista.State(), db::DataSetState::Edit);
    EXPECT_EQ(fx.Scalar("SELECT FORMATO FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 1").v.ToString(), "F");
    campos.MudaFormato(-1);   // no choice leaves the kind
    EXPECT_EQ(lista.FieldByName("FORMATO").AsString(), "F");
    lista.Cancel();
}

TEST_P(LayoutDb, ANewLayoutIsStoredBeforeItsFirstFieldAndARefusedOneGetsNone)
{
    // The new layout exists only in the data set at this point. Its field rows refer to its id, so
    // it has to reach the table before the first of them does.
    lista.Append();
    lista.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsInteger(10);
    lista.FieldByName("DESCRICAO").SetAsString("NOVO");
    lista.FieldByName("RECEPCAO").SetAsInteger(1);
    lista.FieldByName("FORMATO").SetAsString("P");
    lista.FieldByName("ATIVO").SetAsInteger(1);
    campos.CarregaCampos();
    // Adding a field triggers the save; the test itself does not post the layout.
    campos.MoveCampos(CamposLayout::Grade::Disponiveis, "U", "A", {0});
    EXPECT_EQ(gravacoes, 1);
    EXPECT_EQ(fx.Count("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC", "ID_LAYOUT_ARQUIVO_EXP_REC = 10"), 1);
    EXPECT_EQ(Ordem(10).size(), 1u);

    lista.Append();
    lista.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsInteger(11);
    // Stands for an owner that refuses the layout. Abort throws SilentAbort, which must leave
    // MoveCampos before any field is inserted.
    campos.GravaLayout = [] { Abort(); };
    EXPECT_THROW(campos.MoveCampos(CamposLayout::Grade::Disponiveis, "T", "A", {}), SilentAbort);
    // A field stored here would belong to a layout that does not exist.
    EXPECT_EQ(fx.Count("VORNU_VEN.LAYOUT_EXP_REC_CAMPOS", "ID_LAYOUT_ARQUIVO_EXP_REC = 11"), 0);
    // Drops the pending row, which was not saved.
    lista.Cancel();
}

// --- the copy

TEST_P(LayoutDb, TheCopysChecksInTheirOrder)
{
    using C = RecusaCopia::Campo;
    // The checks run in a fixed order: an origin of 0, then the length of the description, then
    // whether the origin exists. So 999 with AB reports the description, and 999 with ABC the
    // missing origin. ÁÉ is four bytes in UTF-8 but two characters, and its refusal shows that
    // characters are counted. Only an origin that does not exist asks for its box to be cleared.
    const struct {
        double origem;
        std::string descricao;
        std::string texto;
        C foco;
        bool limpa;
    } casos[] = {
        {0, "ABC", "Campo Layout Origem, obrigatório informar", C::Origem, false},
        {0, "", "Campo Layout Origem, obrigatório informar", C::Origem, false},
        {1, "AB", "Campo Descrição Layout Destino, obrigatório ter no mínimo o tamanho de 3 caracteres.", C::Descricao, false},
        {1, "ÁÉ", "Campo Descrição Layout Destino, obrigatório ter no mínimo o tamanho de 3 caracteres.", C::Descricao, false},
        {999, "AB", "Campo Descrição Layout Destino, obrigatório ter no mínimo o tamanho de 3 caracteres.", C::Descricao, false},
        {999, "ABC", "Layout Origem 999 não existe!", C::Origem, true},
        {1, "ABC", "", C::Origem, false},
        {1, "ÁÉÍ", "", C::Origem, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.origem) + " " + c.descricao);
        const std::optional<RecusaCopia> r = ConfereCopia(c.origem, c.descricao);
        ASSERT_EQ(r.has_value(), !c.texto.empty());
        // An accepted copy returns no value, so there is no text, focus or clearing to compare.
        if (!r) continue;
        EXPECT_EQ(r->texto, c.texto);
        EXPECT_EQ(r->foco, c.foco);
        EXPECT_EQ(r->limpaOrigem, c.limpa);
    }
    EXPECT_EQ(DescricaoLayout(2).value_or("?"), "FIXO");
    EXPECT_FALSE(DescricaoLayout(999).has_value());
    EXPECT_EQ(TextoCopiaConcluida(2), "Procedimento de cópia do Layout Arquivo Expedição/Recepção Nº 2, Concluído com sucesso!");
}

TEST_P(LayoutDb, TheCopyBindsItsDescriptionAndTakesTheChosenKind)
{
    Campos(2, {"NUMERO_CAIXA", "PESO", "DATA_PRODUCAO"});
    // The quote would end a text literal if the description were pasted into the statement, and
    // the DELETE would follow it. Bound as a parameter it is plain data and must come back
    // character for character.
    const std::string descricao = "D'ÁVILA'); DELETE FROM VORNU_VEN.LAYOUT_EXP_REC_CAMPOS; --";
    // J replaces the origin's own kind, F.
    CopiaLayout(2, descricao, "J");
    const auto novo = fx.Scalar("SELECT MAX(ID_LAYOUT_ARQUIVO_EXP_REC) FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC").v.ToDouble();
    // The first id of the sequence set up at 10.
    EXPECT_EQ(novo, 10);
    EXPECT_EQ(fx.Scalar("SELECT DESCRICAO FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 10").v.ToString(), descricao);
    EXPECT_EQ(fx.Scalar("SELECT FORMATO FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 10").v.ToString(), "J");
    EXPECT_EQ(Ordem(10), (std::vector<std::string>{"NUMERO_CAIXA:1", "PESO:2", "DATA_PRODUCAO:3"}));
    // The origin keeps its three fields: they are copied, not moved.
    EXPECT_EQ(Ordem(2).size(), 3u);
    // No kind chosen: the origin's.
    CopiaLayout(2, "SEM FORMATO", "");
    EXPECT_EQ(fx.Scalar("SELECT FORMATO FROM VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 11").v.ToString(), "F");
    EXPECT_THROW(CopiaLayout(999, "NADA", "T"), std::exception);
    // Three seeded layouts plus two copies. The copy from 999 throws and leaves no row behind.
    EXPECT_EQ(fx.Count("VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC"), 5);
}

// --- the report

class LayoutReport : public LayoutDb {
protected:
    // Declared before rel, which is built on *q, so the report is destroyed first and does not
    // outlive its query. Both are created before SetUp runs, and the query is opened later by
    // AbreRelatorioLayout.
    std::unique_ptr<db::TQuery> q = Q_ReatorioLayoutEtiqExpedRecp();
    std::unique_ptr<report::Report> rel = RelLayoutEtiqExpedRecp(*q);
};

TEST_P(LayoutReport, OneRowPerFieldInLineOrder)
{
    // Stored out of line order: the ids ascend, the orders do not.
    server::LayoutCampo(fx, {.idLayout = 2, .campo = "PESO", .formato = "999999.999", .ordem = 3});
    server::LayoutCampo(fx, {.idLayout = 2, .campo = "NUMERO_CAIXA", .ordem = 1});
    server::LayoutCampo(fx, {.idLayout = 2, .campo = "DATA_VALIDADE", .formato = "DDMMYYYY", .ordem = 2});
    // A field of another layout, which must not show up among the rows of layout 2.
    server::LayoutCampo(fx, {.idLayout = 1, .campo = "SEXO", .ordem = 1});
    AbreRelatorioLayout(*q, 2.7);   // taken as an integer
    std::vector<std::string> linhas;
    for (q->First(); !q->Eof(); q->Next()) {
        // Joins the columns into one text per row. The two direction flags stand side by side, so
        // 01 means Expedição off and Recepção on.
        linhas.push_back(q->FieldByName("DESCRICAO_CAMPO").AsString() + "|" + q->FieldByName("FORMATACAO_CAMPO").AsString() + "|" +
                         q->FieldByName("DESCRICAO_LAYOUT").AsString() + "|" + q->FieldByName("DESC_FORMATO").AsString() + "|" +
                         q->FieldByName("TIPO_EXPEDICAO").AsString() + q->FieldByName("TIPO_RECPCAO").AsString() + "|" +
                         q->FieldByName("USUARIO").AsString());
    }
    // The rows follow ORDEM 1, 2, 3 although PESO was stored first. The layout's own columns and
    // the user repeat on every row.
    EXPECT_THAT(linhas, ElementsAre("Número Caixa|XXXXXXXXXXXXXXXXXXXX|FIXO|Texto Fixo|01|ANA",
                                    "Data Validade|DDMMYYYY|FIXO|Texto Fixo|01|ANA",
                                    "Peso Líquido|999999.999|FIXO|Texto Fixo|01|ANA"));
}

TEST_P(LayoutReport, ThePrintedReportReadsBackWithItsFieldsFooterAndBoxes)
{
    // Turns the seeded flags round, from 01 to 10, so the boxes pass only if they follow the data.
    fx.Scalar("UPDATE VORNU_VEN.LAYOUT_ARQUIVO_EXP_REC SET EXPEDICAO = 1, RECEPCAO = 0 WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 2");
    Campos(2, {"DATA_ABATE", "CODIGO_PRODUTO", "BRANCOS"});
    AbreRelatorioLayout(*q, 2);
    const report::ReportDocument doc = rel->Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    const report::PageItem* expedicao = doc.pages[0].FindByName("ppCheckBoxExpedicao");
    const report::PageItem* recepcao = doc.pages[0].FindByName("ppCheckBoxRecepcao");
    // Both items are dereferenced next, so a missing box has to stop the test here.
    ASSERT_TRUE(expedicao && recepcao);
    EXPECT_TRUE(expedicao->checked);
    EXPECT_FALSE(recepcao->checked);

    // The directory and the PDF in it are deleted when this goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string pdf = dir.filePath("layout.pdf").toStdString();
    rel->PrintToPdf(pdf);
    // The checks below read the text back out of the finished PDF, so they cover the printing and
    // not just the prepared pages.
    const std::string texto = test::PdfText(pdf);
    const auto abate = texto.find("Data Abate");
    const auto produto = texto.find("Código Produto");
    const auto brancos = texto.find("Brancos");
    ASSERT_NE(abate, std::string::npos) << texto;
    EXPECT_LT(abate, produto);
    EXPECT_LT(produto, brancos);
    for (const char* t : {"FIXO", "Texto Fixo", "Campo", "Formato", "Expedição", "Recepção", "VELCURIO - Software",
                          "Usuário:", "ANA", "DD/MM/YYYY", "XXXXXXXXXXXXXXX"})
        EXPECT_THAT(texto, HasSubstr(t));
    EXPECT_TRUE(std::regex_search(texto, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d)"))) << texto;
    // The pattern above also matches the start of a time with seconds, so this second check is
    // what proves that the footer stops at the minutes.
    EXPECT_FALSE(std::regex_search(texto, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"))) << texto;
}

TEST_P(LayoutReport, APipeLayoutPrintsNoKindTextAndAnEmptyLayoutNoLines)
{
    server::LayoutArquivo(fx, {.id = 4, .descricao = "PIPE", .formato = "I"});
    Campos(4, {"PESO"});
    AbreRelatorioLayout(*q, 4);
    ASSERT_EQ(q->RecordCount(), 1);
    // The query gives no text for kind I, although TextoFormato has one for the same code.
    EXPECT_TRUE(q->FieldByName("DESC_FORMATO").IsNull());
    report::ReportDocument doc = rel->Prepare();
    // The match is case sensitive, so the layout's description PIPE does not trip it; only the
    // kind text, with Pipe, would.
    for (const std::string& t : doc.pages[0].Texts()) EXPECT_THAT(t, ::testing::Not(HasSubstr("Pipe")));

    // The same query and report objects are used again, so nothing from layout 4 may remain once
    // the query is reopened.
    AbreRelatorioLayout(*q, 1);
    EXPECT_TRUE(q->IsEmpty());
    doc = rel->Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    // Without fields no detail line is printed, yet the page and its column heading are still
    // there.
    EXPECT_TRUE(doc.pages[0].FindAllByName("ppDBTextCampo").empty());
    EXPECT_NE(doc.pages[0].FindByName("ppLabelCampo"), nullptr);
}

// Runs each LayoutDb test once per engine. LayoutReport is a suite of its own despite deriving
// from LayoutDb, so it needs the separate line below or its tests would not run.
INSTANTIATE_TEST_SUITE_P(Engines, LayoutDb, test::BothEngines(), test::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, LayoutReport, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::fileimport::layoutarquivo
