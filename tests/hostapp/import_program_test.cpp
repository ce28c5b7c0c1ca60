// "vornu-host import" as a script runs it, on a fresh demo folder: the demo import imported, undone and
// imported again under the same packing list, the undo refused while a reception uses that packing list,
// every demo supplier file read through the command (the clean one stored, the faulty one listed and its
// report written), the hand-over's refusals, and the usage errors.
#include "HostProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using vornu::test::Host;
using vornu::test::HostResult;
using vornu::test::SingleValue;
using ::testing::HasSubstr;

// The demo's semicolon supplier: its reception holds the pending import with one stored file of six boxes.
const std::string kDemoReception = "106";

class ImportProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        data = dir.filePath("demo").toStdString();
        ASSERT_EQ(Host({"init-demo", data}).status, 0);
    }
    HostResult Import(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"import", "--data", data});
        return Host(args);
    }
    // The single value of a statement, as "vornu-host sql" prints it.
    std::string Sql(const std::string& statement)
    {
        const HostResult r = Host({"sql", "--data", data, statement});
        EXPECT_EQ(r.status, 0) << r.output;
        return SingleValue(r.output);
    }
    static std::string LastLine(const HostResult& r)
    {
        std::string s = r.output;
        while (!s.empty() && s.back() == '\n') s.pop_back();
        return s.substr(s.rfind('\n') + 1);
    }
    std::string File(const std::string& name) const { return data + "/import/" + name; }

    QTemporaryDir dir;
    std::string data;
};

TEST_F(ImportProgram, TheDemoImportIsImportedUndoneAndImportedAgainUnderOnePackingList)
{
    const std::string id = Sql("SELECT ID_IMPORTACAO_PRODUTO FROM VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " +
                               kDemoReception);
    ASSERT_FALSE(id.empty());

    const HostResult importado = Import({"--reception", kDemoReception, "--import", "--user", "OPERADOR2"});
    ASSERT_EQ(importado.status, 0) << importado.output;
    EXPECT_THAT(importado.output, HasSubstr("Editor: import " + id + " (P)"));
    EXPECT_THAT(importado.output, HasSubstr("Button: &Importar\nEditor: status I\n"));
    EXPECT_THAT(importado.output, HasSubstr("Host: LibExit done"));
    EXPECT_EQ(LastLine(importado), "Import " + id + ": status I, 1 file, 6 items, 6 consistency rows");
    // Committed: another connection reads it, with the close stamp of an imported import.
    EXPECT_EQ(Sql("SELECT STATUS || '/' || NVL(USUARIO_CRIACAO, '-') FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE "
                  "ID_IMPORTACAO_PRODUTO = " + id).substr(0, 2),
              "I/");
    EXPECT_EQ(Sql("SELECT USUARIO_PROCESSAMENTO || '/' || USUARIO_CRIACAO FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE "
                  "ID_IMPORTACAO_PRODUTO = " + id),
              "OPERADOR2/OPERADOR2");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO C, VORNU_VEN.IMPORTACAO_PRODUTO IP "
                  "WHERE C.SEQUENCIAL_ROMANEIO = IP.SEQUENCIAL_ROMANEIO AND C.NUMERO_DOCUMENTO = 3006 AND "
                  "C.NUMERO_NOTA_SAIDA = 3006 AND IP.ID_IMPORTACAO_PRODUTO = " + id),
              "6");
    const std::string romaneios = Sql("SELECT COUNT(*) FROM VORNU_VEN.ROMANEIO");

    // The button now undoes: --import does not press it.
    const HostResult outraVez = Import({"--reception", kDemoReception, "--import"});
    EXPECT_EQ(outraVez.status, 1) << outraVez.output;
    EXPECT_THAT(outraVez.output, HasSubstr("Not pressed: the import button of import " + id + " reads \"&Desfaz Importação\""));
    EXPECT_EQ(LastLine(outraVez), "Import " + id + ": status I, 1 file, 6 items, 6 consistency rows");

    const HostResult desfeito = Import({"--reception", kDemoReception, "--undo"});
    ASSERT_EQ(desfeito.status, 0) << desfeito.output;
    EXPECT_THAT(desfeito.output, HasSubstr("Button: &Desfaz Importação\nEditor: status P\n"));
    EXPECT_EQ(LastLine(desfeito), "Import " + id + ": status P, 1 file, 6 items, 0 consistency rows");
    EXPECT_EQ(Sql("SELECT NVL(USUARIO_CRIACAO, '-') FROM VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = " + id), "-");
    EXPECT_EQ(Import({"--reception", kDemoReception, "--undo"}).status, 1);

    const HostResult reimportado = Import({"--reception", kDemoReception, "--import"});
    ASSERT_EQ(reimportado.status, 0) << reimportado.output;
    EXPECT_EQ(LastLine(reimportado), "Import " + id + ": status I, 1 file, 6 items, 6 consistency rows");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM VORNU_VEN.ROMANEIO"), romaneios);

    // An imported import takes no file.
    const HostResult semArquivo = Import({"--reception", kDemoReception, File("pontovirgula_ok.txt")});
    EXPECT_EQ(semArquivo.status, 1) << semArquivo.output;
    EXPECT_THAT(semArquivo.output, HasSubstr("Not added: the add button is disabled (status I)"));
    EXPECT_EQ(LastLine(semArquivo), "Import " + id + ": status I, 1 file, 6 items, 6 consistency rows");

    // A reception received against the packing list: the undo is refused and the import stays imported.
    ASSERT_EQ(Host({"sql", "--data", data,
                    "UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET NUMERO_ROMANEIO = (SELECT SEQUENCIAL_ROMANEIO FROM "
                    "VORNU_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = " + id + ") WHERE ID_RECEPCAO_PRODUTO = 105"})
                  .status,
              0);
    const HostResult recusado = Import({"--reception", kDemoReception, "--undo"});
    EXPECT_EQ(recusado.status, 1) << recusado.output;
    EXPECT_THAT(recusado.output, HasSubstr("Box \"Erro\": Não será possivel desfazer a importação, pois o romaneio \""));
    EXPECT_THAT(recusado.output, HasSubstr("já está sendo utilizado na recepção de produtos \"105\" - Data \""));
    EXPECT_EQ(LastLine(recusado), "Import " + id + ": status I, 1 file, 6 items, 6 consistency rows");
}

// Each demo supplier's files through its reception: the clean file stored with its six boxes, the faulty
// one refused with its inconsistencies listed and the import left divergent.
TEST_F(ImportProgram, EachDemoSupplierFileReadsThroughTheCommand)
{
    struct Caso {
        const char* recepcao;
        const char* arquivo;
        const char* extensao;
    } casos[] = {{"101", "velcurio_erp", ".txt"}, {"102", "csv", ".csv"},        {"103", "txt218", ".txt"},
                 {"104", "txt251", ".txt"},       {"105", "json", ".json"},      {"106", "pontovirgula", ".txt"},
                 {"107", "excel", ".csv"},        {"108", "virgula", ".txt"},    {"109", "fixo", ".txt"},
                 {"110", "pipe", ".txt"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // The semicolon supplier's reception holds the demo import with its own file of six boxes.
        const bool demo = std::string(c.recepcao) == kDemoReception;
        const HostResult limpo = Import({"--reception", c.recepcao, File(std::string(c.arquivo) + "_ok" + c.extensao)});
        EXPECT_EQ(limpo.status, 0) << limpo.output;
        EXPECT_THAT(limpo.output, HasSubstr("Question \""));
        EXPECT_THAT(limpo.output, HasSubstr("Deseja importar o arquivo? -> Sim"));
        EXPECT_THAT(limpo.output, HasSubstr("Status: Importação do Arquivo Concluída!"));
        EXPECT_THAT(LastLine(limpo), ::testing::EndsWith(demo ? ": status P, 2 files, 12 items, 0 consistency rows"
                                                              : ": status P, 1 file, 6 items, 0 consistency rows"));
        // The new import and the layout reached the reception, committed.
        EXPECT_EQ("Import " + Sql("SELECT ID_IMPORTACAO_PRODUTO || ': layout ' || ID_LAYOUT_ARQUIVO_EXP_REC FROM "
                                  "VORNU_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " + std::string(c.recepcao)),
                  LastLine(limpo).substr(0, LastLine(limpo).find(':')) + ": layout " +
                      std::to_string(std::stoi(c.recepcao) - 100));

        const std::string pdf = dir.filePath(QString::fromUtf8(c.arquivo) + ".pdf").toStdString();
        const HostResult falho =
            Import({"--reception", c.recepcao, File(std::string(c.arquivo) + "_erro" + c.extensao), "--report", pdf});
        EXPECT_EQ(falho.status, 1) << falho.output;
        EXPECT_THAT(falho.output, HasSubstr("Inconsistencies of " + std::string(c.arquivo) + "_erro" + c.extensao));
        EXPECT_THAT(falho.output, HasSubstr("Linha"));
        EXPECT_THAT(falho.output, HasSubstr("Posição"));
        EXPECT_THAT(falho.output, HasSubstr("Box \"Erro\": Existem inconsistências no arquivo."));
        EXPECT_THAT(LastLine(falho), ::testing::EndsWith(demo ? ": status D, 2 files, 12 items, 0 consistency rows"
                                                              : ": status D, 1 file, 6 items, 0 consistency rows"));
        QFile report(QString::fromStdString(pdf));
        ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << falho.output;
        EXPECT_EQ(report.read(4), QByteArray("%PDF"));
    }
}

TEST_F(ImportProgram, TheHandOversRefusalsEndTheCommandWithNothingWritten)
{
    ASSERT_EQ(Host({"sql", "--data", data,
                    "UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET CHAVE_ACESSO_NFE = NULL WHERE ID_RECEPCAO_PRODUTO = 101"})
                  .status,
              0);
    const HostResult semChave = Import({"--reception", "101", File("velcurio_erp_ok.txt")});
    EXPECT_EQ(semChave.status, 1) << semChave.output;
    EXPECT_THAT(semChave.output, HasSubstr("Para Prosseguir a importação é necessário informar a Chave de Acesso NFe"));
    EXPECT_EQ(LastLine(semChave), "Import: none for reception 101");

    // A reception naming an import that is not there.
    ASSERT_EQ(Host({"sql", "--data", data,
                    "UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET ID_IMPORTACAO_PRODUTO = 99 WHERE ID_RECEPCAO_PRODUTO = 102"})
                  .status,
              0);
    const HostResult perdida = Import({"--reception", "102", "--import"});
    EXPECT_EQ(perdida.status, 1) << perdida.output;
    EXPECT_THAT(perdida.output, HasSubstr("ATENÇÃO! A importação 99 não foi localizada. Por favor verifique."));
    EXPECT_THAT(perdida.output, ::testing::Not(HasSubstr("Editor:")));

    // A supplier without a file layout.
    ASSERT_EQ(Host({"sql", "--data", data,
                    "UPDATE VORNU_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = NULL WHERE CODIGO_FORNECEDOR = 4003"})
                  .status,
              0);
    const HostResult semLayout = Import({"--reception", "103"});
    EXPECT_EQ(semLayout.status, 1) << semLayout.output;
    EXPECT_THAT(semLayout.output, HasSubstr("É Necessário configurar um layout de arquivo no cadastro do fornecedor!"));

    const HostResult ausente = Import({"--reception", "999999"});
    EXPECT_EQ(ausente.status, 1) << ausente.output;
    EXPECT_THAT(ausente.output, HasSubstr("Reception 999999 not found"));

    // A new import without items: the button says so, and the empty import is stored as the close saves it.
    const HostResult vazio = Import({"--reception", "104", "--import"});
    EXPECT_EQ(vazio.status, 1) << vazio.output;
    EXPECT_THAT(vazio.output, HasSubstr("Não Existem itens a serem importados!"));
    EXPECT_THAT(LastLine(vazio), ::testing::EndsWith(": status P, 0 files, 0 items, 0 consistency rows"));
}

TEST_F(ImportProgram, UsageErrorsExitWithTwo)
{
    const std::vector<std::vector<std::string>> casos = {
        {},
        {"--reception"},
        {"--reception", "abc"},
        {"--reception", "0"},
        {"--reception", "106", "--import", "--undo"},
        {"--reception", "106", "a.txt", "b.txt"},
        {"--reception", "106", "--bogus"},
        {"--reception", "106", "--report"},
    };
    for (const auto& c : casos) {
        const HostResult r = Import(c);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_THAT(r.output, HasSubstr("Usage: vornu-host import"));
    }
}

} // namespace
