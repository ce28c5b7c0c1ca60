// The schema scripts: a new database gets every script once, in order, recorded in the version table;
// a failing script leaves nothing behind; a data folder is created by them.
#include "TempFolder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "server/Database.h"
#include "server/RawSql.h"
#include "server/SchemaInstaller.h"
#include "server/SchemaScripts.h"
#include "server/Sequences.h"
#include "server/ServerSettings.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vornu::server {
namespace {

// Follows the schema scripts from path name and statement splitting to their application and the
// data folder built from them. ApplySchemaScripts returns how many scripts it ran; those already
// recorded are passed over, so a repeated call returns 0. Tests that bring their own scripts
// number them from 101 in VORNU_RH, above the built-in ones. Counts are read on the raw connection
// handle and so do not pass through the session's query methods.
long long Count(db::Session& s, const std::string& sql) { return RawScalar(s.Handle(), sql).v.ToInt64(); }

TEST(SchemaScripts, EveryBuiltInScriptFollowsTheLayoutAndIsRecordedOnce) {
    const auto& scripts = EmbeddedSchemaScripts();
    ASSERT_FALSE(scripts.empty());
    auto session = OpenMemoryDatabase();
    EXPECT_EQ(Count(*session, "SELECT COUNT(*) FROM main.VORNU_SCHEMA_VERSION"), static_cast<long long>(scripts.size()));
    for (const auto& script : scripts) {
        // A schema may have several scripts while SchemaVersion gives one number for it, so the
        // test asks for at least the script's version, not for equality.
        EXPECT_GE(SchemaVersion(*session, script.schema), script.version) << script.schema << "/" << script.name;
    }
    // Opening the same connection again finds nothing left to do.
    EXPECT_EQ(ApplySchemaScripts(*session), 0);
}

TEST(SchemaScripts, TablesTheHelpersNeedExistWithTheirColumns) {
    auto session = OpenMemoryDatabase();
    struct Case {
        const char* sql;
    } cases[] = {
        {"SELECT NAME, C_VALUE, N_VALUE FROM VORNU.VORNU_SESSION"},
        {"SELECT CHAVE, NUMERO, DATA, CARACTER FROM VORNU.CLAUSULA_IN"},
        {"SELECT CODIGO_PAIS_EMPRESA, TIPO_DOCUMENTO_RECEPCAO, calculo_faturamento FROM VORNU.CONFIG_VORNU"},
        {"SELECT Codigo_Empresa, RAZAO_SOCIAL, LOGOTIPO FROM VORNU_FIS.EMPRESA"},
        {"SELECT id_entidade, ativa, CODIGO_ENTIDADE, NOME, CPF_CNPJ FROM vornu_ven.entidade"},
        {"SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
         "FROM VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO"},
        {"SELECT CODIGO_FORNECEDOR, FORMA_RECEPCAO_PROD_MAT, ID_LAYOUT_ARQUIVO_EXP_REC FROM VORNU_MAT.FORNECEDOR"},
        {"SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL FROM VORNU_VEN.PRODUTO"},
    };
    for (const auto& c : cases) {
        // The statement is only built and no row is read, so the case is about the table and its
        // columns being known, not about data. The SQL is printed on failure to show which table
        // is at fault.
        EXPECT_NO_THROW(RawStatement(session->Handle(), c.sql)) << c.sql;
    }
    // The selects above say nothing about sequences, so these are asked for by name.
    EXPECT_TRUE(SequenceExists(*session, "VORNU_VEN.SQ_ENTIDADE"));
    EXPECT_TRUE(SequenceExists(*session, "VORNU_VEN.SQ_PRODUTO"));
}

// An accepted path is one known schema folder in capitals, a slash, three digits that are not 000,
// an underscore, a name and ".sql". The digits are decimal: 012 has to give 12, where an octal
// reading would give 10. The schema and version of a case are compared only when it is marked ok.
TEST(SchemaScripts, PathsOutsideTheLayoutAreRefused) {
    struct Case {
        const char* path;
        bool ok;
        const char* schema;
        int version;
    } cases[] = {
        {"VORNU/001_base.sql", true, "VORNU", 1},
        {"VORNU_PCP/012_lote_entrada.sql", true, "VORNU_PCP", 12},
        {"vornu/001_base.sql", false, "", 0},       // schema folders are written in capitals
        {"VORNU_XYZ/001_base.sql", false, "", 0},   // not a schema of the firm
        {"VORNU/1_base.sql", false, "", 0},
        {"VORNU/001-base.sql", false, "", 0},
        {"VORNU/000_base.sql", false, "", 0},
        {"VORNU/001_base.txt", false, "", 0},
        {"001_base.sql", false, "", 0},
        {"VORNU/sub/001_base.sql", false, "", 0},
    };
    for (const auto& c : cases) {
        if (c.ok) {
            SchemaScript s = ParseSchemaScriptPath(c.path);
            EXPECT_EQ(s.schema, c.schema);
            EXPECT_EQ(s.version, c.version);
        } else {
            EXPECT_THROW(ParseSchemaScriptPath(c.path), GeneralError) << c.path;
        }
    }
}

TEST(SchemaScripts, SplitKeepsSemicolonsInsideStringsCommentsAndTriggers) {
    // Five lines go in and three statements come out. The semicolons in the comments, in 'x;y' and
    // 'a;b' and inside the trigger body end nothing, and the closing comment does not become a
    // fourth part.
    auto parts = SplitSqlScript(
        "-- a comment; with a semicolon\n"
        "CREATE TABLE VORNU.T (A TEXT DEFAULT 'x;y');\n"
        "/* block; comment */ INSERT INTO VORNU.T VALUES ('a;b');\n"
        "CREATE TRIGGER VORNU.TR AFTER INSERT ON T BEGIN UPDATE T SET A = 'z'; END;\n"
        "-- trailing comment only\n");
    // Stops here on a wrong count, since the lines below index the parts.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_NE(parts[0].find("'x;y'"), std::string::npos);
    EXPECT_NE(parts[1].find("'a;b'"), std::string::npos);
    // The trigger has to arrive whole, with END and its semicolon; cut at the first semicolon of
    // its body it would not be a valid statement.
    EXPECT_NE(parts[2].find("END;"), std::string::npos);
}

TEST(SchemaScripts, AFailingScriptLeavesNoTableAndNoVersionAndLaterScriptsWait) {
    auto session = OpenMemoryDatabase();
    // The second script gets through a table and a sequence before its insert fails on a missing
    // table, so there is finished work to undo. The first script stands on its own and has to
    // survive.
    std::vector<SchemaScript> scripts = {
        {"VORNU_RH", 101, "101_ok.sql", "CREATE TABLE VORNU_RH.OK_TABLE (A NUMBER);"},
        {"VORNU_RH", 102, "102_bad.sql",
         "CREATE TABLE VORNU_RH.HALF (A NUMBER);\nCREATE SEQUENCE VORNU_RH.SQ_HALF START WITH 5;\n"
         "INSERT INTO VORNU_RH.NO_SUCH_TABLE VALUES (1);"},
    };
    EXPECT_THROW(ApplySchemaScripts(*session, scripts), GeneralError);
    EXPECT_EQ(SchemaVersion(*session, "VORNU_RH"), 101);
    // Each schema is a SQLite database of its own on the connection, so its tables are listed in
    // its own sqlite_master.
    EXPECT_EQ(Count(*session, "SELECT COUNT(*) FROM VORNU_RH.sqlite_master WHERE name = 'HALF'"), 0);
    EXPECT_EQ(Count(*session, "SELECT COUNT(*) FROM VORNU_RH.sqlite_master WHERE name = 'OK_TABLE'"), 1);
    // SQLite has no CREATE SEQUENCE, so the installer handles that statement itself, and its
    // effect must be undone together with the table.
    EXPECT_FALSE(SequenceExists(*session, "VORNU_RH.SQ_HALF"));

    // Mended, the script runs on the next opening.
    scripts[1].text = "CREATE TABLE VORNU_RH.HALF (A NUMBER);\nCREATE SEQUENCE VORNU_RH.SQ_HALF START WITH 5 INCREMENT BY 10;";
    // One, not two: script 101 was recorded in the failed run and is not applied again. Running it
    // again would also fail, because OK_TABLE exists.
    EXPECT_EQ(ApplySchemaScripts(*session, scripts), 1);
    EXPECT_EQ(SchemaVersion(*session, "VORNU_RH"), 102);
    EXPECT_TRUE(SequenceExists(*session, "VORNU_RH.SQ_HALF"));
    // The first NEXTVAL is the START WITH value itself, and the second adds the increment: 5, then
    // 5 + 10 = 15.
    EXPECT_EQ(session->QueryValue("SELECT VORNU_RH.SQ_HALF.NEXTVAL FROM DUAL").v.ToInt(), 5);
    EXPECT_EQ(session->QueryValue("SELECT VORNU_RH.SQ_HALF.NEXTVAL FROM DUAL").v.ToInt(), 15);
}

TEST(SchemaScripts, AnUnreadableSequenceStatementIsAnErrorNotSkipped) {
    auto session = OpenMemoryDatabase();
    // CACHE is an option the installer does not read. Passing over it in silence would record
    // version 101 without a sequence behind it.
    std::vector<SchemaScript> scripts = {
        {"VORNU_RH", 101, "101_seq.sql", "CREATE SEQUENCE VORNU_RH.SQ_X CACHE 20;"},
    };
    const auto before = SchemaVersion(*session, "VORNU_RH");
    EXPECT_THROW(ApplySchemaScripts(*session, scripts), GeneralError);
    EXPECT_EQ(SchemaVersion(*session, "VORNU_RH"), before);
    // Shows that 101 is above what the built-in scripts recorded. Only then does an unchanged
    // version prove that the refused script was not recorded.
    EXPECT_LT(before, 101);
}

TEST(DataFolder, IsCreatedByTheScriptsAndKeepsItsSettingsPrivate) {
    test::TempFolder temp;
    auto folder = temp.path() / "dados";
    // Declared outside the block because it is compared again after the folder has been closed and
    // reopened.
    std::string password;
    {
        auto session = OpenDataFolder(folder);
        // The session must own its connection, so that leaving the block closes the folder before
        // it is opened a second time.
        ASSERT_FALSE(session->Borrowed());
        EXPECT_EQ(Count(*session, "SELECT COUNT(*) FROM main.VORNU_SCHEMA_VERSION"),
                  static_cast<long long>(EmbeddedSchemaScripts().size()));
        // A marker row, looked for again after reopening to show that the tables were not created
        // anew.
        RawExec(session->Handle(), "INSERT INTO VORNU_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'X')");
        ServerSettings settings = ReadServerSettings(folder);
        password = settings.rolePassword;
        EXPECT_EQ(settings.userName, "VORNU");
        EXPECT_EQ(session->UserName(), "VORNU");
    }
    // The role password has 20 characters, each a capital letter or a digit.
    ASSERT_EQ(password.size(), 20u);
    for (char c : password) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << password;
    auto perms = std::filesystem::status(folder / "server.conf").permissions();
    // Masks out the owner's bits: mode 0600 leaves nothing, while 0640 would leave the group's
    // read bit and fail.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    // Reopening keeps the rows and the settings and applies nothing new.
    auto again = OpenDataFolder(folder);
    EXPECT_EQ(Count(*again, "SELECT COUNT(*) FROM VORNU_FIS.EMPRESA WHERE CODIGO_EMPRESA = 7"), 1);
    EXPECT_EQ(ApplySchemaScripts(*again), 0);
    // The same password has to come back; a newly generated one on reopening would no longer match
    // the one handed out before.
    EXPECT_EQ(ReadServerSettings(folder).rolePassword, password);
}

TEST(DataFolder, SettingsFileIsReadByName) {
    test::TempFolder temp;
    {
        // The inner block closes the stream, so the text is on disk before it is read. It holds a
        // comment, blanks around a key and its value, and an unknown key, none of which may
        // disturb the two known settings.
        std::ofstream out(temp.path() / "server.conf");
        out << "# comment\n user = ALICE \nrole_password=ABC123\nunknown=1\n";
    }
    // Replaces the mode that the umask gave the new file, leaving it readable and writable by its
    // owner alone, as the folder test above expects of a created one.
    std::filesystem::permissions(temp.path() / "server.conf",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    ServerSettings s = ReadServerSettings(temp.path());
    EXPECT_EQ(s.userName, "ALICE");
    EXPECT_EQ(s.rolePassword, "ABC123");
    EXPECT_THROW(ReadServerSettings(temp.path() / "missing"), GeneralError);
}

} // namespace
} // namespace vornu::server
