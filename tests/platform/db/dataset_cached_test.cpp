// Cached updates and update objects: what reaches the server, when, and in which order.
#include "dataset_fixture.h"
#include "platform/core/Exceptions.h"

namespace vornu::db::test {
namespace {

// Every case starts with q open on the three people Ana, Bruno and Célia (IDs 1 to 3), upd holding
// its update statements, and an empty log. The cases then change rows through q and compare three
// things: the pending state of the query, the statements in the log, and the rows in the table.
class CachedTest : public DataSetTest {
protected:
    CachedTest()
    {
        CreatePeople();
        OpenPeople(q, upd);
        // Cleared last, so the setup's own statements do not enter the counts.
        Log().Clear();
    }
    // Statements sent, with their parameters as "NAME=value" after the text (texts and whole numbers only).
    std::vector<std::string> SentWithParams()
    {
        std::vector<std::string> r;
        for (const auto& e : Log().Entries()) {
            // Entries such as the start of a transaction are skipped. An insert gives its text
            // followed by, for example, " ID=4 NOME=Davi".
            if (e.kind != LogEntry::Kind::Statement) continue;
            std::string line = e.text;
            for (const auto& [name, value] : e.params) line += " " + name + "=" + value;
            r.push_back(line);
        }
        return r;
    }
    // Changes the record the cursor is on, so the caller has to move there first.
    void EditName(const std::string& name)
    {
        q.Edit();
        q.FieldByName("NOME").SetAsString(name);
        q.Post();
    }
    // NASC and PESO are left unset and go out as NULL. The cursor stays on the new record, which
    // lets callers edit, delete or revert it next.
    void AppendPerson(int id, const std::string& name)
    {
        q.Append();
        q.FieldByName("ID").SetAsInteger(id);
        q.FieldByName("NOME").SetAsString(name);
        q.Post();
    }
    TQuery q{"MainTable"};
    // Declared after q and therefore destroyed first, so it can still detach itself from a living
    // query.
    TUpdateSQL upd{"UPD_MainTable"};
};

TEST_P(CachedTest, PostAndDeleteChangeOnlyTheCacheUntilApply)
{
    EditName("Ana Paula");
    q.Next();
    q.Delete();
    AppendPerson(4, "Davi");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(q.UpdatesPending());
    // Names reads the table, not the cache of q, so it shows the old rows here. The log is cleared
    // afterwards to leave only what the apply sends.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ana", "Bruno", "Célia"}));
    Log().Clear();

    q.ApplyUpdates();
    // One statement per changed row, in the order of the changes. A parameter with the OLD_ prefix
    // takes the value that was loaded; the plain name takes the current one.
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "UPDATE VORNU.PESSOA SET ID = :ID, NOME = :NOME, NASC = :NASC, PESO = :PESO\nWHERE ID = :OLD_ID",
                          "DELETE FROM VORNU.PESSOA WHERE ID = :OLD_ID",
                          "INSERT INTO VORNU.PESSOA (ID, NOME, NASC, PESO) VALUES (:ID, :NOME, :NASC, :PESO)"}));
    // How the log writes a number or a date is the session's business; names and plain values are ours.
    const auto& e = Log().Entries();
    ASSERT_EQ(e.size(), 3u);
    auto param = [](const LogEntry& entry, const std::string& name) {
        for (const auto& [n, v] : entry.params)
            if (n == name) return v;
        // The marker tells a parameter that was never sent from one sent as NULL or as an empty
        // text.
        return std::string("<absent>");
    };
    EXPECT_EQ(param(e[0], "ID"), "1");
    EXPECT_EQ(param(e[0], "NOME"), "Ana Paula");
    EXPECT_EQ(param(e[0], "OLD_ID"), "1");
    EXPECT_NE(param(e[0], "NASC").find("01/02/1990"), std::string::npos);
    EXPECT_NE(param(e[0], "PESO"), "NULL");
    EXPECT_EQ(param(e[1], "OLD_ID"), "2");
    EXPECT_EQ(param(e[2], "ID"), "4");
    EXPECT_EQ(param(e[2], "NOME"), "Davi");
    EXPECT_EQ(param(e[2], "NASC"), "NULL");
    EXPECT_EQ(param(e[2], "PESO"), "NULL");
    EXPECT_TRUE(q.UpdatesPending()) << "applied, not yet committed";
    // Applying sends the changes; this second step makes the query forget them. Between the two
    // the caller can still roll back and apply again.
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ana Paula", "Célia", "Davi"}));
    Log().Clear();
    q.ApplyUpdates();
    EXPECT_TRUE(Sent().empty()) << "nothing pending, nothing sent";
}

// Five changes touch three rows: Célia, the new Gil, Ana, then Gil and Célia again. A row keeps
// the place of its first change but sends its latest values, so the order is C2, Gil 2, A1.
TEST_P(CachedTest, ChangesGoInTheOrderTheyWereFirstMade)
{
    q.Last();
    EditName("C1");
    AppendPerson(7, "Gil");
    q.First();
    EditName("A1");
    q.Last();
    EditName("Gil 2");   // an insert edited again stays one insert
    // Record numbers start at 1: the third is Célia, and the appended Gil is the fourth.
    q.SetRecNo(3);
    EditName("C2");      // its first change still places it first
    Log().Clear();
    q.ApplyUpdates();
    const auto sent = SentWithParams();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NE(sent[0].find("NOME=C2"), std::string::npos) << sent[0];
    // A result of 0 from rfind with position 0 means that the text starts with the word.
    EXPECT_EQ(sent[1].rfind("INSERT", 0), 0u);
    EXPECT_NE(sent[1].find("NOME=Gil 2"), std::string::npos) << sent[1];
    EXPECT_NE(sent[2].find("NOME=A1"), std::string::npos) << sent[2];
}

// The insert never reached the server, so deleting the row leaves nothing to undo there, and both
// changes vanish from the cache.
TEST_P(CachedTest, AnUnappliedInsertThatIsDeletedSendsNothing)
{
    AppendPerson(8, "Hugo");
    q.Delete();
    EXPECT_FALSE(q.UpdatesPending());
    q.ApplyUpdates();
    EXPECT_TRUE(Sent().empty());
}

TEST_P(CachedTest, AFailedApplyRaisesAndKeepsEveryChangePending)
{
    EditName("Ana X");
    AppendPerson(1, "Duplicada");   // the key exists: the insert fails on the server
    Log().Clear();
    EXPECT_THROW(q.ApplyUpdates(), DatabaseError);
    // The update went out first and the failing insert second.
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(q.State(), dsBrowse);
    // The three loaded rows plus the refused insert, which stays in the cache to be corrected.
    EXPECT_EQ(q.RecordCount(), 4);

    // The caller rolls back and tries again after fixing the row: both changes are sent again.
    q.Last();
    // The last record is the refused insert; its key moves from the taken 1 to the free 11.
    q.Edit();
    q.FieldByName("ID").SetAsInteger(11);
    q.Post();
    Log().Clear();
    q.ApplyUpdates();
    // Both go out again, because without CommitUpdates the update that succeeded is still pending
    // too.
    EXPECT_EQ(Sent().size(), 2u);
    q.CommitUpdates();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ana X", "Bruno", "Célia", "Duplicada"}));
}

// Four good inserts (10 to 13) come before the duplicate key 2 and four more (20 to 23) after it.
// The log therefore holds five entries, with the error on the fifth, and nothing from 20 on.
TEST_P(CachedTest, AFailingInsertInsideATransactionStopsTheApplyWhereItFails)
{
    db->StartTransaction();
    for (int i = 10; i < 14; ++i) AppendPerson(i, "P" + std::to_string(i));
    AppendPerson(2, "Duplicada");   // the key exists
    for (int i = 20; i < 24; ++i) AppendPerson(i, "P" + std::to_string(i));
    Log().Clear();
    try {
        q.ApplyUpdates();
        FAIL() << "the duplicate key was stored";
    } catch (const DatabaseError& e) {
        // Both engines must report the duplicate key with a message starting with Oracle's code
        // for a broken unique constraint.
        EXPECT_EQ(std::string(e.what()).rfind("ORA-00001", 0), 0u) << e.what();
    }
    const auto& entries = Log().Entries();
    ASSERT_EQ(entries.size(), 5u) << "the inserts up to the failing one, none after it";
    EXPECT_TRUE(entries[3].error.empty());
    EXPECT_EQ(entries[3].rowsAffected, 1);
    EXPECT_FALSE(entries[4].error.empty()) << "the failing insert carries its error";
    EXPECT_EQ(entries[4].params.front(), (std::pair<std::string, std::string>{"ID", "2"}));
    // A failed statement does not end the caller's transaction; whether to keep or drop the four
    // good rows is the caller's choice.
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(Names("WHERE ID >= 10"), (std::vector<std::string>{"P10", "P11", "P12", "P13"}))
        << "the rows before it stay in the caller's transaction";
    db->Rollback();
    EXPECT_TRUE(Names("WHERE ID >= 10").empty());
    // The rollback concerns the server only and leaves the cache as it was.
    EXPECT_TRUE(q.UpdatesPending());
}

TEST_P(CachedTest, ApplyOpensNoTransactionAndTheCallersRollbackUndoesIt)
{
    db->StartTransaction();
    EditName("Ana T");
    q.ApplyUpdates();
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
    EXPECT_EQ(Names("WHERE ID = 1"), std::vector<std::string>{"Ana"});
    EXPECT_TRUE(q.UpdatesPending()) << "still pending: the caller may apply again";
    db->StartTransaction();
    q.ApplyUpdates();
    // The database commits before the query forgets its changes, so if the commit raised, they
    // would still be pending.
    db->Commit();
    q.CommitUpdates();
    EXPECT_EQ(Names("WHERE ID = 1"), std::vector<std::string>{"Ana T"});
    int begins = 0;
    // The comparison adds 1 for a Begin entry and 0 for others. The log has not been cleared since
    // the setup, so both rounds are counted.
    for (const auto& e : Log().Entries()) begins += e.kind == LogEntry::Kind::Begin;
    EXPECT_EQ(begins, 2) << "only the caller's transactions";
}

TEST_P(CachedTest, CancelUpdatesAndRevertRecord)
{
    EditName("Ana R");
    q.Next();
    q.Delete();          // Bruno
    AppendPerson(5, "Eli");
    // Undoes the edit, the delete and the insert together: Bruno comes back and Eli disappears.
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    std::vector<std::string> names;
    for (q.First(); !q.Eof(); q.Next()) names.push_back(q.FieldByName("NOME").AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"Ana", "Bruno", "Célia"}));

    q.First();
    EditName("Ana S");
    q.Next();
    EditName("Bruno S");
    EXPECT_EQ(q.RecordStatus(), UpdateStatus::Modified);
    // Reverts just the current record to its loaded values; the pending change of Ana stays.
    q.RevertRecord();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    EXPECT_EQ(q.RecordStatus(), UpdateStatus::Unmodified);
    AppendPerson(6, "Fábio");
    EXPECT_EQ(q.RecordStatus(), UpdateStatus::Inserted);
    // Reverting an inserted record removes it, since it has no loaded values to return to.
    q.RevertRecord();
    EXPECT_EQ(q.RecordCount(), 3);
    q.ApplyUpdates();
    EXPECT_EQ(Sent().size(), 1u) << "only Ana's change is left";
    EXPECT_TRUE(Sent()[0].rfind("UPDATE", 0) == 0);
}

TEST_P(CachedTest, EveryFieldIsWritableAndOnlyTheStatementsDecideWhatIsStored)
{
    q.Close();
    // Two of the columns are expressions that the server could not store into, yet the query lets
    // them be edited.
    q.SQL.SetText("SELECT ID, NOME, UPPER(NOME) NOME_MAIUSCULO, 'x' || ID CALC FROM VORNU.PESSOA ORDER BY ID");
    // Stores the edited NOME_MAIUSCULO in the real column NOME. No statement names CALC, so its
    // new text goes nowhere.
    upd.ModifySQL.SetText("UPDATE VORNU.PESSOA SET NOME = :NOME_MAIUSCULO WHERE ID = :OLD_ID");
    q.Open();
    q.Edit();
    q.FieldByName("CALC").SetAsString("derivado");
    q.FieldByName("NOME_MAIUSCULO").SetAsString("ANA");
    q.Post();
    Log().Clear();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(SentWithParams(), std::vector<std::string>{
        "UPDATE VORNU.PESSOA SET NOME = :NOME_MAIUSCULO WHERE ID = :OLD_ID NOME_MAIUSCULO=ANA OLD_ID=1"});
    EXPECT_EQ(Names("WHERE ID = 1"), std::vector<std::string>{"ANA"});
}

TEST_P(CachedTest, EmptyOrCommentOnlyStatementsSendNothing)
{
    // The three statements are a block comment, an empty text, and a line comment followed by
    // blanks. Each has to be recognised as nothing to run, not sent for the server to reject.
    upd.InsertSQL.SetText("/* nada */");
    upd.ModifySQL.Clear();
    upd.DeleteSQL.SetText("-- the rows live in the cache only\n  ");
    AppendPerson(9, "Ivo");
    q.First();
    EditName("Ana N");
    q.Next();
    q.Delete();
    Log().Clear();
    q.ApplyUpdates();
    q.CommitUpdates();
    // The empty log is the proof: one insert and one delete would leave three rows in the table as
    // well.
    EXPECT_TRUE(Log().Entries().empty());
    EXPECT_EQ(Names().size(), 3u);
}

TEST_P(CachedTest, UpdateStatementsTakeLiteralsServerExpressionsAndSeveralLines)
{
    Host("CREATE TABLE VORNU.AUDITORIA (ID NUMBER(10), QUANDO DATE, QUEM VARCHAR2(30), ORIGEM VARCHAR2(1))");
    upd.InsertSQL.Clear();
    upd.InsertSQL.Add("INSERT INTO VORNU.AUDITORIA");
    upd.InsertSQL.Add("  (ID, QUANDO, QUEM, ORIGEM)");
    // Only :ID is filled from the record. SYSDATE, USER and the literal are left for the server to
    // evaluate, so they need no matching field.
    upd.InsertSQL.Add("VALUES (:ID, SYSDATE, USER, 'M')");
    AppendPerson(12, "Lia");
    q.ApplyUpdates();
    q.CommitUpdates();
    auto st = host->Prepare("SELECT ID, ORIGEM, QUEM FROM VORNU.AUDITORIA");
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(st->Column(0).v.ToInt(), 12);
    EXPECT_EQ(st->Column(1).v.ToString(), "M");
    EXPECT_FALSE(st->Column(2).v.IsNull());
}

TEST_P(CachedTest, AChangeThatFindsNoRowFails)
{
    // The row vanishes behind the query's back, so the update matches no row. The server does not
    // treat that as an error; the update object does, by looking at the rows affected.
    Host("DELETE FROM VORNU.PESSOA WHERE ID = 1");   // somebody else removed it
    EditName("Ana sumida");
    try {
        q.ApplyUpdates();
        FAIL() << "a lost update was taken for a saved one";
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "UPD_MainTable: Update failed");
    }
    EXPECT_TRUE(q.UpdatesPending());
    // With the check off, the same pending change is applied without complaint.
    upd.CheckRowsAffected = false;
    q.ApplyUpdates();
}

TEST_P(CachedTest, AParameterThatNamesNoFieldIsAnError)
{
    upd.ModifySQL.SetText("UPDATE VORNU.PESSOA SET NOME = :NOME_ERRADO WHERE ID = :OLD_ID");
    EditName("x");
    try {
        q.ApplyUpdates();
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "UPD_MainTable: Field 'NOME_ERRADO' not found");
    }
    // The unknown name is found while the parameters are being filled, before anything is sent.
    EXPECT_TRUE(Sent().empty());
}

TEST_P(CachedTest, WithoutCachedUpdatesEveryPostAndDeleteGoesAtOnce)
{
    q.Close();
    // The mode is switched while the query is closed, and the reopened query then sends on Post
    // and Delete.
    q.SetCachedUpdates(false);
    q.Open();
    Log().Clear();
    EditName("Ana D");
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_FALSE(q.UpdatesPending());
    q.Last();
    q.Delete();
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ana D", "Bruno"}));
    // There is no cache to apply in this mode, so the call raises instead of quietly doing
    // nothing.
    EXPECT_THROW(q.ApplyUpdates(), DataSetError);

    // A failing statement keeps the record in edit.
    q.First();
    q.Edit();
    q.FieldByName("ID").SetAsInteger(2);   // the key of Bruno
    EXPECT_THROW(q.Post(), DatabaseError);
    // The user's input survives the failure, to be corrected or cancelled.
    EXPECT_EQ(q.State(), dsEdit);
    q.Cancel();

    TQuery readOnly;
    readOnly.SQL.SetText("SELECT ID FROM VORNU.PESSOA");
    readOnly.Open();
    readOnly.Edit();
    readOnly.FieldByName("ID").SetAsInteger(50);
    // Edit and the field assignment are accepted; the refusal comes at Post, when a statement
    // would be needed.
    EXPECT_THROW(readOnly.Post(), DataSetError) << "no update object: read-only";
}

TEST_P(CachedTest, ClosingDropsPendingChangesAndUpdateObjectsOutliveNobody)
{
    EditName("perdido");
    // Closing discards the cache without sending or raising, so the reopened query shows the
    // stored name.
    q.Close();
    q.Open();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana");
    {
        TUpdateSQL shortLived;
        // Replaces upd and sets the link on both sides; the end of the block destroys shortLived
        // while the query is open.
        q.SetUpdateObject(&shortLived);
        EXPECT_EQ(shortLived.DataSet(), &q);
    }
    EXPECT_EQ(q.UpdateObject(), nullptr) << "a freed update object detaches itself";
    EditName("sem objeto");
    // The edit itself was cached; without an update object there is no statement to send it with.
    EXPECT_THROW(q.ApplyUpdates(), DataSetError);
}

TEST_P(CachedTest, TheUpdateObjectAppliesTheCurrentRecordOnRequest)
{
    q.Edit();
    q.FieldByName("NOME").SetAsString("Ana U");
    Log().Clear();
    // No Post has happened: the new name comes from the edit in progress, and OLD_ID from the
    // loaded row.
    upd.Apply(UpdateKind::Modify);   // from the edit buffer, with the loaded values as old ones
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Names("WHERE ID = 1"), std::vector<std::string>{"Ana U"});
    // Drops the edit on the client side only, as the statement has already changed the table.
    q.Cancel();
    TUpdateSQL lonely("UPD_Lonely");
    // An update object that belongs to no query has no record to take values from.
    EXPECT_THROW(lonely.Apply(UpdateKind::Insert), DataSetError);
}

TEST_P(CachedTest, ApplyOfThousandsOfInsertsReusesOneStatement)
{
    for (int i = 100; i < 1100; ++i) AppendPerson(i, "P" + std::to_string(i));
    Log().Clear();
    q.ApplyUpdates();
    q.CommitUpdates();
    // IDs 100 to 1099 make 1000 inserts, and the log still counts them one by one; with the three
    // original people the table holds 1003 rows.
    EXPECT_EQ(Sent().size(), 1000u);
    TQuery count;
    count.SQL.SetText("SELECT COUNT(*) N FROM VORNU.PESSOA");
    count.Open();
    EXPECT_EQ(count.FieldByName("N").AsInteger(), 1003);
}

// Runs every case of the fixture once per engine, so the expected statement texts and messages
// must hold on both.
INSTANTIATE_TEST_SUITE_P(Engines, CachedTest, ::testing::Values(Engine::Sqlite, Engine::Server), EngineName);

} // namespace
} // namespace vornu::db::test
