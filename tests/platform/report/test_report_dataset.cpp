// A query as a report's data.
#include "GuiApp.h"

#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

namespace vornu::report {
namespace {

// Prints a query through DataSetPipeline and checks both the page and the state the query is left
// in. SetUp fills a table of three products in an in-memory session, opens a query on it and binds
// two text controls to its fields. The tests then move, close or change the query, prepare the
// report, and compare the printed texts, the current record and whether controls are disabled.
class DataSetPipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureGuiApp();
        FormatSettings::ResetToDefaults();
        host = db::Session::OpenMemory();
        database = std::make_unique<db::TDatabase>("Data_Base");
        // The database works on the host's connection, so the query sees the table the host
        // creates below.
        database->Attach(host->Handle());
        host->Execute("CREATE TABLE VORNU.PRODUTO (CODIGO NUMBER(10), NOME VARCHAR2(40), PESO NUMBER(15,3))");
        host->Execute("INSERT INTO VORNU.PRODUTO VALUES (1, 'Costela', 1234.5)");
        host->Execute("INSERT INTO VORNU.PRODUTO VALUES (2, 'Picanha', NULL)");
        host->Execute("INSERT INTO VORNU.PRODUTO VALUES (3, 'Fraldinha', 7)");
        query = std::make_unique<db::TQuery>("Q_Produto");
        query->SQL.SetText("SELECT CODIGO, NOME, PESO FROM VORNU.PRODUTO ORDER BY CODIGO");
        query->Open();
        // Groups thousands and shows three decimals: with the default separators 1234.5 prints as
        // 1.234,500.
        query->FieldByName("PESO").SetDisplayFormat(",0.000");

        report.SetPipeline(std::make_unique<DataSetPipeline>(*query));
        Band& detail = report.AddBand("Detail", BandType::Detail, 17);
        detail.Add<DBText>("Nome").dataField = "NOME";
        // Lower case on purpose of the lookup: the control still finds the field PESO.
        detail.Add<DBText>("Peso").dataField = "peso";
    }
    void TearDown() override
    {
        // Released from the user to the owner: the query first, then the database attached to the
        // host's handle, then the host session itself.
        query.reset();
        database.reset();
        host.reset();
    }

    std::vector<std::string> Texts(const Page& page, const std::string& name)
    {
        std::vector<std::string> out;
        for (const PageItem* item : page.FindAllByName(name))
            out.push_back(item->text);
        return out;
    }

    std::unique_ptr<db::Session> host;
    std::unique_ptr<db::TDatabase> database;
    std::unique_ptr<db::TQuery> query;
    Report report;
};

TEST_F(DataSetPipelineTest, PrintsEveryRowWithTheFieldsDisplayTexts)
{
    // Starting on the last record shows that the run goes back to the first row by itself and
    // returns to record 3 afterwards.
    query->Last();
    bool disabledWhilePrinting = false;
    // The controls are disabled only while the report runs, so the flag has to be read from inside
    // a band event.
    report.FindBand("Detail")->BeforePrint = [&](Band&, bool&) { disabledWhilePrinting = query->ControlsDisabled(); };
    const ReportDocument doc = report.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(Texts(doc.pages[0], "Nome"), (std::vector<std::string>{"Costela", "Picanha", "Fraldinha"}));
    // The NULL weight of the second product prints as empty text, not as 0,000.
    EXPECT_EQ(Texts(doc.pages[0], "Peso"), (std::vector<std::string>{"1.234,500", "", "7,000"}));
    EXPECT_TRUE(disabledWhilePrinting);
    // The user's record is current again and the controls move again.
    EXPECT_EQ(query->RecNo(), 3);
    EXPECT_FALSE(query->ControlsDisabled());
}

TEST_F(DataSetPipelineTest, FailedRunStillRestoresTheDataSet)
{
    // Record 2 is neither the first nor the last, so finding it current after the failure means
    // the position was really restored.
    query->First();
    query->Next();
    report.Control<DBText>("Peso").dataField = "NAO_EXISTE";
    EXPECT_ANY_THROW(report.Prepare());
    EXPECT_EQ(query->RecNo(), 2);
    EXPECT_FALSE(query->ControlsDisabled());
}

TEST_F(DataSetPipelineTest, ClosedQueryIsOpenedByTheRun)
{
    // With no open position to return to, the run leaves the query open on record 1.
    query->Close();
    const ReportDocument doc = report.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(Texts(doc.pages[0], "Nome"), (std::vector<std::string>{"Costela", "Picanha", "Fraldinha"}));
    EXPECT_TRUE(query->Active());
    EXPECT_EQ(query->RecNo(), 1);
}

TEST_F(DataSetPipelineTest, EmptyResultPrintsNoRows)
{
    query->SQL.SetText("SELECT CODIGO, NOME, PESO FROM VORNU.PRODUTO WHERE CODIGO < 0");
    query->Open();
    const ReportDocument doc = report.Prepare();
    // A result without rows still gives one page, with no text on it.
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_TRUE(doc.pages[0].Texts().empty());
}

} // namespace
} // namespace vornu::report
