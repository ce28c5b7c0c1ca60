// The reading of a traced-rows spreadsheet over a sheet of texts: the title row, the 13 columns with their
// empty-cell rules and lookups, the errors of a line (which undo the whole import and keep the rows of
// the earlier one), and the question before earlier imported rows are replaced.
#include "PlanilhaFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "platform/db/StatementLog.h"

namespace vornu::test {
namespace {

using receiving::TituloConfere;

// The prefix of the errors raised while lines are read. It breaks the line with a lone \r, and the
// tests compare the whole text, so a \n here would fail them.
const std::string kFalha = "Falha ao realizar a Importação dos Itens Rastreados.\rErro: ";

// Titles match without regard to case for the unaccented letters only: "espécie" fits "Espécie",
// but "ESPÉCIE" does not, because É and é count as different. Blanks are not trimmed, so "
// SEQUENCIA" fails too.
TEST(TitulosRastreados, OnlyTheLettersAToZIgnoreTheirCase)
{
    struct Caso {
        const char* celula;
        const char* titulo;
        bool confere;
    };
    for (const Caso& c : {Caso{"Espécie", "Espécie", true}, Caso{"espécie", "Espécie", true},
                          Caso{"ESPÉCIE", "Espécie", false}, Caso{"sequencia", "SEQUENCIA", true},
                          Caso{" SEQUENCIA", "SEQUENCIA", false}, Caso{"Data Abate", "DATA ABATE", true},
                          Caso{"desclassificação manual", "Desclassificação Manual", true},
                          Caso{"DESCLASSIFICAÇÃO MANUAL", "Desclassificação Manual", false}})
        EXPECT_EQ(TituloConfere(c.celula, c.titulo), c.confere) << c.celula;
}

TEST_P(PlanilhaTest, LinesAreStoredWithTheirLookupsAndTheRulesOfEmptyCells)
{
    // The second line leaves species, age, breed, sex, day, date and disqualification empty and keeps the
    // first line's; its empty side, product, pH and maturation are null and its empty SIF the reception's.
    auto importacao = Importacao({Titulos(),
                                  {"1", "1", "cx01", "", "04/03/2024", "bovino", "até 24 meses", "5,8", "Nelore", "m",
                                   "SEG", "3", "hematoma"},
                                  {"2", "", "", "", "", "", "", "", "", "", "", "", ""},
                                  {"3", "2", "CX01", "4321", "05/03/2024 06:30:00", "VACA", "", "6,25", "", "F", "TER",
                                   "", "  "}});
    importacao.ImportaPlanilha("x.xlsx", recepcao);
    EXPECT_THAT(Rastreados(), ::testing::ElementsAre(
        Rastreado{"1", "1", "501", "1234", "04/03/2024", "1", "1", "5,8", "1", "M", "SEG", "3", "HEM", "I"},
        Rastreado{"2", "", "", "1234", "04/03/2024", "1", "1", "", "1", "M", "SEG", "", "HEM", "I"},
        Rastreado{"3", "2", "501", "4321", "05/03/2024 06:30:00", "2", "1", "6,25", "1", "F", "TER", "", "HEM", "I"}));
    // The ids 1 to 3 belong to the three new rows; their classification result has to stay null.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO WHERE RESULTADO_CLASSIFICACAO IS NULL "
                       "AND ID_RECEPCAO_ITEM_RASTREADO BETWEEN 1 AND 3"), 3);
    // With no earlier imported rows there is nothing to ask, and a successful import shows no box
    // of its own.
    EXPECT_THAT(Caixas(), ::testing::IsEmpty());
}

// Inheritance works from line to line within one file. Its starting values must be cleared at the
// start of each import, or the first line of a second file would take the species or the date of
// the last line of the first.
TEST_P(PlanilhaTest, TheFirstLineInheritsNothingFromAnEarlierImport)
{
    auto importacao = Importacao({Titulos(), {"1", "1", "CX01", "", "04/03/2024", "BOVINO", "ATÉ 24 MESES", "", "NELORE",
                                              "M", "SEG", "", "HEMATOMA"}});
    importacao.ImportaPlanilha("a.xlsx", recepcao);
    // The same import object reads a second file whose only line leaves the inheriting columns empty.
    auto segunda = [&] { return Linhas{Titulos(), {"1", "", "", "", "", "", "", "", "", "", "", "", ""}}; };
    // First with a new import object, where only state kept outside the object could leak.
    receiving::ImportacaoPlanilhaRastreados outra([&](const std::string&) { return std::make_unique<PlanilhaTextos>(segunda()); });
    user.Answer(ui::mrYes);
    outra.ImportaPlanilha("b.xlsx", recepcao);
    // Only the sequence, the origin and the SIF have values; 1234 comes from the reception and not
    // from the earlier file.
    EXPECT_THAT(Rastreados(), ::testing::ElementsAre(
        Rastreado{"1", "", "", "1234", "", "", "", "", "", "", "", "", "", "I"}));
    // Also through the same object, whose insert kept the first import's values.
    receiving::ImportacaoPlanilhaRastreados mesma([&](const std::string& nome) {
        // One object reads both files, and the name decides which sheet it gets. The first fills
        // product, date, species and sex, the values that would show up in the second if they were
        // carried over.
        return std::make_unique<PlanilhaTextos>(nome == "a.xlsx" ? Linhas{Titulos(), {"1", "1", "CX01", "", "04/03/2024",
                                                                          "BOVINO", "", "", "", "F", "", "", ""}}
                                                                 : segunda());
    });
    user.Answer(ui::mrYes);
    mesma.ImportaPlanilha("a.xlsx", recepcao);
    // Each import after the first finds imported rows and asks again, so each needs its own
    // answer.
    user.Answer(ui::mrYes);
    mesma.ImportaPlanilha("b.xlsx", recepcao);
    EXPECT_THAT(Rastreados(), ::testing::ElementsAre(
        Rastreado{"1", "", "", "1234", "", "", "", "", "", "", "", "", "", "I"}));
}

// An empty SIF cell takes the reception's value, and when that is null too, "0" is stored instead
// of null. The line has a single cell, as missing cells read like empty ones.
TEST_P(PlanilhaTest, AReceptionWithoutSifGivesZeroToAnEmptySifCell)
{
    recepcao.Sif = Variant::Null();
    Importacao({Titulos(), {"1"}}).ImportaPlanilha("x.ods", recepcao);
    ASSERT_EQ(Rastreados().size(), 1u);
    EXPECT_EQ(Rastreados()[0].sif, "0");
}

// The transaction holds both the deletion of the earlier rows and the new ones. A bad line
// anywhere must therefore bring back the deleted row and drop the lines already inserted.
TEST_P(PlanilhaTest, ALineThatFailsUndoesTheImportAndKeepsTheEarlierRows)
{
    struct Caso {
        const char* nome;
        Linhas linhas;
        std::string mensagem;
    };
    const std::vector<std::string> t = Titulos();
    const Caso casos[] = {
        {"blank line between lines", {t, {"1"}, {}, {"3"}}, "Campo Obrigatório, informe a sequência, linha do arquivo número: 3"},
        {"blank-only sequence", {t, {"  "}}, "Campo Obrigatório, informe a sequência, linha do arquivo número: 2"},
        {"sequence repeated in the file", {t, {"7"}, {"8"}, {"7"}},
         "Campo sequencial 7 não pode ser repetido, linha do arquivo número: 4"},
        {"side other than 1 or 2", {t, {"1", "3"}}, "Banda inválida, linha do arquivo número: 2"},
        {"side with a blank", {t, {"1", "1 "}}, "Banda inválida, linha do arquivo número: 2"},
        {"unknown product", {t, {"1", "1", "ZZ9"}}, "Produto ZZ9 inválido ou não cadastrado no Velcurio"},
        {"product of another class", {t, {"1", "1", "MT02"}}, "Produto MT02 inválido ou não cadastrado no Velcurio"},
        {"unknown species", {t, {"1", "", "", "", "", "Ovino"}}, "Espécie Ovino inválida ou não cadastrada no Velcurio"},
        {"unknown age", {t, {"1", "", "", "", "", "", "Velho"}}, "Idade Velho inválida ou não cadastrada no Velcurio"},
        {"unknown breed", {t, {"1", "", "", "", "", "", "", "", "Angus"}}, "Raça Angus inválida ou não cadastrada no Velcurio"},
        {"sex other than F or M", {t, {"1", "", "", "", "", "", "", "", "", "X"}}, "Sexo inválido, deve ser F ou M"},
        {"sex with a blank in front", {t, {"1", "", "", "", "", "", "", "", "", " F"}}, "Sexo inválido, deve ser F ou M"},
        {"inactive reason", {t, {"1", "", "", "", "", "", "", "", "", "", "", "", "ANTIGO"}},
         "Desclassificação ANTIGO inválida ou não cadastrada no Velcurio"},
        {"no number", {t, {"1", "", "", "", "", "", "", "sete"}}, "'sete' is not a valid floating point value"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from the same two rows, one imported and one typed, so that one case
        // can't affect the next.
        Executa("DELETE FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO");
        Existente(901, 7, "I");
        Existente(902, 1, "M");
        // Yes to replacing row 901: the deletion has to be accepted, or there would be nothing to
        // undo.
        user.Answer(ui::mrYes);
        // Uses try instead of EXPECT_THROW because the text of the error is compared as well;
        // ADD_FAILURE catches an import that goes through.
        try {
            Importacao(c.linhas).ImportaPlanilha("x.xls", recepcao);
            ADD_FAILURE() << "imported";
        } catch (const GeneralError& e) {
            EXPECT_EQ(std::string(e.what()), kFalha + c.mensagem);
        }
        // The error must leave no transaction open, otherwise the counts below would not show the
        // final state.
        EXPECT_FALSE(database.InTransaction());
        // The first count proves that both earlier rows are there, the second that no line of the
        // file was left behind.
        EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_ITEM_RASTREADO IN (901, 902)"), 2);
        EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO"), 2);
    }
}

TEST_P(PlanilhaTest, AWrongTitleShowsItsBoxAndChangesNothing)
{
    Existente(901, 1, "I");
    // Spoils one title per turn, so each of the 13 columns is shown to be checked.
    for (int coluna = 0; coluna < 13; ++coluna) {
        Linhas linhas{Titulos(), {"5"}};
        linhas[0][static_cast<std::size_t>(coluna)] += "X";
        ui::Messages().ClearLog();
        // The overwrite question comes before the title row is checked, as the order of the boxes
        // below shows, so a Yes is needed in each turn.
        user.Answer(ui::mrYes);
        EXPECT_THROW(Importacao(linhas).ImportaPlanilha("/dados/rastreados.xlsx", recepcao), SilentAbort);
        EXPECT_THAT(Caixas(), ::testing::ElementsAre(
            "Deseja sobrepor informações do Grid?",
            "Arquivo \"/dados/rastreados.xlsx\" está fora do padrão, verifique as colunas."));
        EXPECT_EQ(Rastreados().size(), 1u);
        // The sequence 1 belongs to row 901; a 5 would mean that the file's line had been stored.
        EXPECT_EQ(Rastreados()[0].sequencia, "1");
    }
}

// A file with no lines below the titles is valid: no error, no question and no rows.
TEST_P(PlanilhaTest, TitlesAloneImportNothing)
{
    Importacao({Titulos()}).ImportaPlanilha("x.xlsx", recepcao);
    EXPECT_THAT(Rastreados(), ::testing::IsEmpty());
}

// Origin "I" marks imported rows and "M" typed ones; only the first kind is replaced. Row 903 also
// shows that a typed row may have the same sequence as an imported one.
TEST_P(PlanilhaTest, ASecondImportReplacesTheImportedRowsOnlyWhenTheUserSaysYes)
{
    Existente(901, 1, "I");
    Existente(902, 2, "I");
    Existente(903, 1, "M");
    auto importacao = Importacao({Titulos(), {"1"}, {"5"}});
    user.Answer(ui::mrNo);
    // A No ends the import with SilentAbort and leaves the three rows as they were; the same
    // object can then be used again.
    EXPECT_THROW(importacao.ImportaPlanilha("x.xlsx", recepcao), SilentAbort);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_ITEM_RASTREADO > 900"), 3);

    user.Answer(ui::mrYes);
    importacao.ImportaPlanilha("x.xlsx", recepcao);
    const auto rows = Rastreados();
    ASSERT_EQ(rows.size(), 3u);   // the typed row and the two new imported ones
    EXPECT_EQ(rows[0].sequencia + rows[0].origem, "1I");
    EXPECT_EQ(rows[1].sequencia + rows[1].origem, "5I");
    EXPECT_EQ(rows[2].sequencia + rows[2].origem, "1M");
    // The old rows are deleted and not updated, so their ids are gone.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_ITEM_RASTREADO IN (901, 902)"), 0);
}

TEST_P(PlanilhaTest, TheDeletionOfEarlierRowsIsTheTransactionsFirstStatement)
{
    Existente(901, 1, "I");
    // Clears the log after the setup, so the insert of row 901 is not counted.
    session->Log().Clear();
    user.Answer(ui::mrYes);
    Importacao({Titulos(), {"1"}}).ImportaPlanilha("x.xlsx", recepcao);
    std::vector<std::string> writes;
    // Reduces the log to transaction marks, deletes and inserts, judged by the first six letters
    // of the statement. Other statements, such as the lookups' SELECTs, are left out of the
    // comparison.
    for (const auto& entry : session->Log().Entries()) {
        if (entry.kind == db::LogEntry::Kind::Begin)
            writes.push_back("BEGIN");
        else if (entry.kind == db::LogEntry::Kind::Commit)
            writes.push_back("COMMIT");
        else if (entry.kind == db::LogEntry::Kind::Rollback)
            writes.push_back("ROLLBACK");
        else if (const std::string head = utf8::UpperAscii(entry.text.substr(0, 6)); head == "DELETE" || head == "INSERT")
            writes.push_back(head);
    }
    // With BEGIN ahead of DELETE, a line that fails later can still bring the earlier rows back.
    // The single INSERT is the file's one line, and there must be no ROLLBACK.
    EXPECT_THAT(writes, ::testing::ElementsAre("BEGIN", "DELETE", "INSERT", "COMMIT"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanilhaTest, BothEngines(), EngineName);

} // namespace
} // namespace vornu::test
