// States, navigation, events and data links of a dataset.
#include "dataset_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataLink.h"

namespace vornu::db::test {
namespace {

// Drives a TQuery through navigation, lookup, bookmarks, editing, failing handlers and attached
// data links, checking state, cursor position and event order after each step. The constructor
// creates the people table before a test body runs, then clears the log so that setup is not
// counted as traffic. Most tests open three records (1 Ana, 2 Bruno, 3 Célia) with cached updates,
// so posts and deletes stay in memory. Trace fills the shared events vector, so a test clears it
// between phases. RecordingLink does the same for the notices a bound control would receive.
class StatesTest : public DataSetTest {
protected:
    StatesTest()
    {
        CreatePeople();
        Log().Clear();
    }
    // Records every event by name, in order.
    void Trace(TDataSet& ds)
    {
        // The closure keeps only the name pointer, which is fine for the string literals passed
        // here, and the fixture's address, so the fixture must outlive the dataset's handlers.
        auto add = [this](const char* name) { return [this, name](TDataSet&) { events.push_back(name); }; };
        ds.BeforeOpen = add("BeforeOpen");
        ds.AfterOpen = add("AfterOpen");
        ds.BeforeClose = add("BeforeClose");
        ds.BeforeInsert = add("BeforeInsert");
        ds.AfterInsert = add("AfterInsert");
        ds.BeforeEdit = add("BeforeEdit");
        ds.BeforePost = add("BeforePost");
        ds.AfterPost = add("AfterPost");
        ds.AfterCancel = add("AfterCancel");
        ds.BeforeDelete = add("BeforeDelete");
        ds.AfterDelete = add("AfterDelete");
        ds.AfterScroll = add("AfterScroll");
    }
    std::vector<std::string> events;
};

TEST_P(StatesTest, NavigationFlagsAndCounts)
{
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    // Opening is not what is measured: the log is emptied so that the Sent check below covers the
    // moves alone.
    Log().Clear();
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.RecNo(), 1);
    std::vector<std::string> seen;
    // Eof turns true only when a Next finds no further record, not on arrival at the last one. The
    // third Next therefore leaves the cursor on record 3 and ends the loop with Célia already
    // collected.
    while (!q.Eof()) {
        seen.push_back(q.FieldByName("NOME").AsString());
        q.Next();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Ana", "Bruno", "Célia"}));
    EXPECT_EQ(q.RecNo(), 3) << "Next at the end stays on the last record";
    q.Prior();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    // The first Prior goes from record 2 to 1; the second has nowhere to go and leaves the cursor
    // there with Bof set.
    q.Prior();
    q.Prior();
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 1);
    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 3);
    // MoveBy returns the distance really covered: from record 3, a request for -5 stops at record
    // 1, which is -2.
    EXPECT_EQ(q.MoveBy(-5), -2);
    EXPECT_TRUE(q.Bof());
    q.SetRecNo(2);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_TRUE(Sent().empty()) << "navigation never reaches the server";

    TQuery empty;
    empty.SQL.SetText("SELECT ID FROM VORNU.PESSOA WHERE 1 = 0");
    empty.Open();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    // Record numbers start at 1, so 0 means there is no current record.
    EXPECT_EQ(empty.RecNo(), 0);
    // Moving within an empty dataset does nothing and raises nothing, unlike Delete below, which
    // needs a record.
    empty.Next();
    empty.First();
    EXPECT_TRUE(empty.Eof());
    EXPECT_THROW(empty.Delete(), DataSetError);
}

TEST_P(StatesTest, LocateOnOneOrMoreFields)
{
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    int scrolls = 0;
    // Attached after the open, so the scroll that opening causes is not counted.
    q.AfterScroll = [&](TDataSet&) { ++scrolls; };
    EXPECT_TRUE(q.Locate("ID", Variant(2)));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(q.Locate("ID;NOME", {Variant("3"), Variant("Célia")})) << "a text key is read as the field's kind";
    EXPECT_EQ(q.RecNo(), 3);
    // The keys must match within one record: ID 3 is Célia and Ana is ID 1, so the search fails.
    EXPECT_FALSE(q.Locate("ID;NOME", {Variant(3), Variant("Ana")}));
    EXPECT_EQ(q.RecNo(), 3) << "a failed locate keeps the record";
    // Only the two successful searches scrolled; the failed one fired no event.
    EXPECT_EQ(scrolls, 2);
    // Without options the comparison is exact in case and length, so "bru" does not match "Bruno"
    // until both options are set.
    EXPECT_FALSE(q.Locate("NOME", Variant("bru")));
    LocateOptions partial;
    partial.caseInsensitive = true;
    partial.partialKey = true;
    EXPECT_TRUE(q.Locate("NOME", Variant("bru"), partial));
    EXPECT_EQ(q.RecNo(), 2);
    // Bruno is the one person without a NASC value, so the search ends on record 2.
    EXPECT_TRUE(q.Locate("NASC", Variant::Null())) << "null finds null";
    EXPECT_EQ(q.RecNo(), 2);
    // An unknown field name is an error, not a search that finds nothing.
    EXPECT_THROW(q.Locate("NADA", Variant(1)), DataSetError);
}

TEST_P(StatesTest, OtherRecordsAreReadWithoutMovingTheCursor)
{
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    int scrolls = 0;
    q.AfterScroll = [&](TDataSet&) { ++scrolls; };
    q.Edit();
    // Leaves an unposted change on record 0, so the checks below can tell held values from the
    // edit buffer.
    q.FieldByName("NOME").SetAsString("em edição");
    TField& peso = q.FieldByName("PESO");
    peso.SetDisplayFormat(",0.000");
    // ValueAt counts rows from 0, so row 1 is Bruno with 80. The format's dot marks the decimals
    // and is shown as a comma: the text is eighty with three decimals, not eighty thousand.
    EXPECT_EQ(peso.DisplayTextOf(q.ValueAt(1, peso.Index())), "80,000");
    EXPECT_EQ(q.FieldByName("NASC").AsStringOf(q.ValueAt(2, 2)), "15/07/1985 13:45:00");
    EXPECT_EQ(q.ValueAt(0, 1).ToString(), "Ana") << "the held record, not the edit in progress";
    // Rows run from 0 to 2 here; a row or column out of range reads as null instead of throwing.
    EXPECT_TRUE(q.ValueAt(3, 0).IsNull());
    EXPECT_TRUE(q.ValueAt(0, 9).IsNull());
    EXPECT_EQ(q.State(), dsEdit) << "reading other records posts nothing";
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "em edição");
}

TEST_P(StatesTest, BookmarksReturnToARecordWhileItExists)
{
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    q.Next();
    TBookmark b = q.GetBookmark();
    ASSERT_TRUE(b);
    q.Last();
    q.GotoBookmark(b);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    // Records inserted before it do not move the bookmark off its record.
    q.First();
    // The new record goes in front of Ana, which moves Bruno from record 2 to 3. A bookmark that
    // merely stored a position would now land on Ana.
    q.Insert();
    q.FieldByName("ID").SetAsInteger(10);
    q.Post();
    q.GotoBookmark(b);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    // Any held record's bookmark is read in place: the one of the record the cursor would reach.
    const int cur = q.RecNo();
    // RecNo counts from 1 and BookmarkAt from 0, hence the minus one: record 3 is index 2.
    EXPECT_EQ(q.BookmarkAt(cur - 1), b);
    // The comma expression moves the cursor to the first record as a side effect, so the next line
    // has to go back to Bruno before the delete.
    EXPECT_EQ(q.BookmarkAt(0), (q.First(), q.GetBookmark()));
    q.GotoBookmark(b);
    // Indexes just outside the held records, -1 and RecordCount, give an empty bookmark rather
    // than an error.
    EXPECT_FALSE(q.BookmarkAt(-1));
    EXPECT_FALSE(q.BookmarkAt(q.RecordCount()));
    q.Delete();
    EXPECT_FALSE(q.BookmarkValid(b));
    EXPECT_THROW(q.GotoBookmark(b), DataSetError);
    // Freeing also empties the caller's variable, which is why it tests false afterwards.
    q.FreeBookmark(b);
    EXPECT_FALSE(b);
}

TEST_P(StatesTest, EventOrderOfOpenEditPostAndDelete)
{
    TQuery q;
    TUpdateSQL upd;
    // Handlers must be in place before the open, or its three events would be missed.
    Trace(q);
    OpenPeople(q, upd);
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeOpen", "AfterOpen", "AfterScroll"}));
    events.clear();
    Log().Clear();

    q.Edit();
    EXPECT_EQ(q.State(), dsEdit);
    q.Edit();   // already editing: nothing
    q.FieldByName("NOME").SetAsString("Ana B");
    q.Post();
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeEdit", "BeforePost", "AfterPost"}));
    events.clear();

    q.Post();   // nothing to post
    q.Cancel();
    EXPECT_TRUE(events.empty());

    q.Append();
    EXPECT_EQ(q.State(), dsInsert);
    q.FieldByName("ID").SetAsInteger(4);
    q.Cancel();
    // There are two scrolls: one on arriving at the new record, one on leaving it when the cancel
    // removes it.
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeInsert", "AfterInsert", "AfterScroll", "AfterCancel", "AfterScroll"}));
    EXPECT_EQ(q.RecordCount(), 3);
    events.clear();

    q.Delete();
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeDelete", "AfterDelete", "AfterScroll"}));
    events.clear();
    q.Close();
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeClose"}));
    EXPECT_EQ(q.State(), dsInactive);
    EXPECT_TRUE(Sent().empty()) << "cached: nothing reached the server";
}

TEST_P(StatesTest, EditOnAnEmptyDatasetInsertsAndRunsAfterInsert)
{
    TQuery q;
    TUpdateSQL upd;
    q.SQL.SetText("SELECT ID, NOME FROM VORNU.PESSOA WHERE ID = :ID");
    // No person has ID 99, so the query opens empty.
    q.ParamByName("ID").SetAsInteger(99);
    q.SetUpdateObject(&upd);
    q.SetCachedUpdates(true);
    int afterInsert = 0;
    q.AfterInsert = [&](TDataSet& ds) {
        ++afterInsert;
        ds.FieldByName("ID").SetAsInteger(99);
    };
    q.Open();
    // With no record to edit, Edit starts an insert instead, and AfterInsert has filled the key by
    // the time it returns.
    q.Edit();
    EXPECT_EQ(q.State(), dsInsert);
    EXPECT_EQ(afterInsert, 1);
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 99);
    // The pending insert already counts as a record, although nothing has been posted.
    EXPECT_FALSE(q.IsEmpty());
}

TEST_P(StatesTest, InsertPlacesTheRecordBeforeTheCurrentOneAndAppendAtTheEnd)
{
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    q.Next();
    q.Insert();
    q.FieldByName("ID").SetAsInteger(5);
    q.FieldByName("NOME").SetAsString("Dora");
    q.Post();
    // Dora takes Bruno's place as record 2 and pushes Bruno to 3 and Célia to 4, so Eva is
    // appended as record 5.
    EXPECT_EQ(q.RecNo(), 2);
    q.Append();
    q.FieldByName("ID").SetAsInteger(6);
    q.FieldByName("NOME").SetAsString("Eva");
    q.Post();
    EXPECT_EQ(q.RecNo(), 5);
    std::vector<std::string> names;
    for (q.First(); !q.Eof(); q.Next()) names.push_back(q.FieldByName("NOME").AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"Ana", "Dora", "Bruno", "Célia", "Eva"}));
}

TEST_P(StatesTest, NavigatingPostsAModifiedEditAndCancelsAnUntouchedOne)
{
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    int posts = 0, cancels = 0;
    q.AfterPost = [&](TDataSet&) { ++posts; };
    q.AfterCancel = [&](TDataSet&) { ++cancels; };
    q.Edit();
    // Nothing was typed, so leaving the record cancels the edit instead of posting it.
    q.Next();
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(cancels, 1);
    q.Edit();
    q.FieldByName("NOME").SetAsString("Bruna");
    q.First();
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(q.UpdatesPending());
    // A new record given defaults only by its new-record event is not a change.
    q.OnNewRecord = [](TDataSet& ds) { ds.FieldByName("NOME").SetAsString("padrão"); };
    q.Append();
    // Only the event's default was set, so moving away drops the new record: the second cancel,
    // with the count still 3.
    q.Last();
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(q.RecordCount(), 3);
}

TEST_P(StatesTest, ABeforePostFailureLeavesTheStateAndTheRecord)
{
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd, /*cached=*/false);
    q.BeforePost = [](TDataSet& ds) {
        // Abort raises SilentAbort, which stops Post before it changes the state or sends
        // anything.
        if (ds.FieldByName("NOME").IsNull()) Abort();
    };
    q.Edit();
    q.FieldByName("NOME").Clear();
    Log().Clear();
    EXPECT_THROW(q.Post(), SilentAbort);
    EXPECT_EQ(q.State(), dsEdit);
    EXPECT_TRUE(q.FieldByName("NOME").IsNull()) << "the typed values are still there";
    EXPECT_TRUE(Sent().empty());
    q.FieldByName("NOME").SetAsString("Ana C");
    q.Post();
    EXPECT_EQ(q.State(), dsBrowse);
    // A single statement for two Post calls: the aborted one sent none.
    ASSERT_EQ(Sent().size(), 1u) << "without cached updates the post goes straight to the server";
    EXPECT_EQ(Names("WHERE ID = 1"), std::vector<std::string>{"Ana C"});

    q.Append();
    q.FieldByName("ID").SetAsInteger(8);
    // NOME was never filled in on the new record, so the same handler refuses it, this time in the
    // insert state.
    EXPECT_THROW(q.Post(), SilentAbort);
    EXPECT_EQ(q.State(), dsInsert);
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 3);
}

TEST_P(StatesTest, ABeforeDeleteFailureKeepsTheRecord)
{
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    q.BeforeDelete = [](TDataSet&) { throw GeneralError("não pode"); };
    q.Edit();
    q.FieldByName("NOME").SetAsString("mudado");
    EXPECT_THROW(q.Delete(), GeneralError);
    // The failure comes before Delete has touched the edit in progress, so both the state and the
    // typed value survive.
    EXPECT_EQ(q.State(), dsEdit);
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "mudado");
    q.Cancel();
    EXPECT_FALSE(q.UpdatesPending());
}

TEST_P(StatesTest, AnAfterInsertMayAbortAndLeaveTheInsertState)
{
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    q.AfterInsert = [](TDataSet&) { Abort(); };
    EXPECT_THROW(q.Append(), SilentAbort);
    // The dataset is already in the insert state when AfterInsert runs, and an exception there
    // does not undo it; the caller has to cancel.
    EXPECT_EQ(q.State(), dsInsert);
    q.Cancel();
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.RecordCount(), 3);

    // A failing new-record event takes the insert back itself.
    q.AfterInsert = nullptr;
    q.OnNewRecord = [](TDataSet&) { throw GeneralError("sem chave"); };
    EXPECT_THROW(q.Insert(), GeneralError);
    EXPECT_EQ(q.State(), dsBrowse);
}

TEST_P(StatesTest, DeleteWalksToTheNextRecordAndAllDeletesEmptyTheDataset)
{
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    q.Next();
    q.Delete();
    // The record after the deleted one moves into its place, so the cursor now shows Célia.
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Célia");
    EXPECT_FALSE(q.Eof());
    q.Delete();
    // Célia was last, so there is no next record: the cursor falls back to Ana, and Eof is set.
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana");
    EXPECT_TRUE(q.Eof()) << "deleting the last record leaves the cursor at the end";
    q.First();
    while (!q.IsEmpty()) q.Delete();
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    q.Append();
    q.Delete();   // a pending insert is cancelled, not deleted
    EXPECT_EQ(q.State(), dsBrowse);
}

TEST_P(StatesTest, HandlersMayCloseAndReopenTheDatasetInsideAfterPost)
{
    TQuery q;
    TUpdateSQL upd;
    OpenPeople(q, upd);
    int reopened = 0;
    q.AfterPost = [&](TDataSet& ds) {
        auto& query = static_cast<TQuery&>(ds);
        // The posted change is still only cached at this point. It must be applied before Close so
        // that the reopened query reads it back.
        query.ApplyUpdates();
        query.CommitUpdates();
        query.Close();
        query.Open();
        ++reopened;
    };
    q.Edit();
    q.FieldByName("NOME").SetAsString("Ana Z");
    q.Post();
    // Applying and reopening inside the handler must not fire AfterPost again, or this would
    // recurse.
    EXPECT_EQ(reopened, 1);
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana Z");
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Names("WHERE ID = 1"), std::vector<std::string>{"Ana Z"});
}

class RecordingLink : public TDataLink {
public:
    std::vector<std::string> heard;
    void ActiveChanged() override { heard.push_back("active"); }
    void StateChanged() override { heard.push_back("state"); }
    void DataSetChanged() override { heard.push_back("data"); }
    // Eof is read at the moment of the notice, which shows whether the flags were updated before
    // the links were told.
    void DataSetScrolled() override { heard.push_back(DataSet()->Eof() ? "scroll eof" : "scroll"); }
    // A null field means that the whole record changed, not one value.
    void RecordChanged(TField* f) override { heard.push_back(f ? "record " + f->FieldName() : "record"); }
    void UpdateData() override
    {
        heard.push_back("update");
        // Stands in for a control with uncommitted text. The text is written once and then
        // cleared, so a later call adds nothing.
        if (!pending.empty()) {
            DataSet()->FieldByName("NOME").SetAsString(pending);
            pending.clear();
        }
    }
    std::string pending;
};

TEST_P(StatesTest, DataLinksHearChangesAndNothingWhileControlsAreDisabled)
{
    TQuery q;
    TUpdateSQL upd;
    RecordingLink link;
    link.SetDataSet(&q);
    // Drops whatever attaching the link reported, leaving only the notices of the open.
    link.heard.clear();
    OpenPeople(q, upd);
    EXPECT_EQ(link.heard, (std::vector<std::string>{"active"}));
    link.heard.clear();

    q.Last();
    q.Prior();
    EXPECT_EQ(link.heard, (std::vector<std::string>{"scroll eof", "scroll"})) << "links see the flags of the new place";
    q.First();
    q.Next();
    link.heard.clear();

    q.Edit();
    q.FieldByName("PESO").SetAsFloat(1);
    link.pending = "Bruno B";   // a control holding typed text writes it at the post
    q.Post();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno B");
    // Edit and the PESO write give the first three entries. Post then asks the link for its text,
    // and that write is heard as NOME before the state returns to browse.
    EXPECT_EQ(link.heard, (std::vector<std::string>{"state", "record", "record PESO", "update", "record NOME",
                                                    "state", "data"}));
    link.heard.clear();

    // Disabled controls hear nothing, events still run, and one refresh comes at the end.
    int scrolls = 0;
    q.AfterScroll = [&](TDataSet&) { ++scrolls; };
    // Disabling nests: two calls need two enables, so the first EnableControls leaves the link
    // silent.
    q.DisableControls();
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
    }
    q.EnableControls();
    EXPECT_TRUE(link.heard.empty());
    EXPECT_TRUE(q.ControlsDisabled());
    q.EnableControls();
    EXPECT_FALSE(q.ControlsDisabled());
    // One scroll for First and three for Next, counting the last Next, which only sets Eof.
    EXPECT_EQ(scrolls, 4);
    EXPECT_EQ(link.heard, (std::vector<std::string>{"data"}));
    link.heard.clear();

    q.Close();
    EXPECT_EQ(link.heard, (std::vector<std::string>{"active"}));
    {
        RecordingLink shortLived;
        // The link is destroyed at the end of this block while attached, so it must detach itself
        // before the dataset is opened again.
        shortLived.SetDataSet(&q);
    }
    q.Open();   // the gone link is not called
    link.SetDataSet(nullptr);
    EXPECT_EQ(link.DataSet(), nullptr);
}

// Runs the tests of this suite once on each of the two engines, with EngineName labelling the
// runs.
INSTANTIATE_TEST_SUITE_P(Engines, StatesTest, ::testing::Values(Engine::Sqlite, Engine::Server), EngineName);

} // namespace
} // namespace vornu::db::test
