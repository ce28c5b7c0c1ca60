/*
 * Gives each test its own in-memory session, whose handle the database object shares, and a
 * cached-updates query already open on the first record. Posted edits wait in the query's cache
 * until ApplyUpdates sends them through the update object's statements. StoredName reads through
 * the session instead, so it shows whether a change has reached the table. Construction runs from
 * the session up to the query, and the destructor takes everything down from the forms inwards.
 */
#pragma once
// An in-memory database behind "Data_Base", a small table of people, and the query over it that the
// data-aware tests bind their controls to.
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedUser.h"

#include <gtest/gtest.h>
#include <memory>

namespace vornu::test {

class DataFixture : public ::testing::Test {
protected:
    DataFixture() {
        FormatSettings::ResetToDefaults();
        host = db::Session::OpenMemory();
        database = std::make_unique<db::TDatabase>("Data_Base");
        database->Attach(host->Handle());
        host->Execute("CREATE TABLE VORNU.PESSOA (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), PESO NUMBER(15,3), "
                      "ATIVO VARCHAR2(1), CPF VARCHAR2(11), FORMA VARCHAR2(1))");
        host->Execute("INSERT INTO VORNU.PESSOA VALUES (1, 'Ana', 61.5, '1', '12345678901', 'L')");
        host->Execute("INSERT INTO VORNU.PESSOA VALUES (2, 'Bruno', 80, '0', NULL, 'B')");
        host->Execute("INSERT INTO VORNU.PESSOA VALUES (3, 'Célia', 1200.25, '1', NULL, 'M')");
        query = std::make_unique<db::TQuery>("Q_Pessoa");
        query->SQL.SetText("SELECT ID, NOME, PESO, ATIVO, CPF, FORMA FROM VORNU.PESSOA ORDER BY ID");
        update = std::make_unique<db::TUpdateSQL>();
        update->InsertSQL.SetText(
            "INSERT INTO VORNU.PESSOA (ID, NOME, PESO, ATIVO, CPF, FORMA) VALUES (:ID, :NOME, :PESO, :ATIVO, :CPF, :FORMA)");
        // The row is found by the key's old value, and ID is not in the SET list, so an edited key
        // is not stored by this statement.
        update->ModifySQL.SetText("UPDATE VORNU.PESSOA SET NOME = :NOME, PESO = :PESO, ATIVO = :ATIVO, CPF = :CPF, "
                                  "FORMA = :FORMA WHERE ID = :OLD_ID");
        update->DeleteSQL.SetText("DELETE FROM VORNU.PESSOA WHERE ID = :OLD_ID");
        query->SetUpdateObject(update.get());
        query->SetCachedUpdates(true);
        query->Open();
        ui::Messages().ClearLog();
    }
    // The exception handler goes before the forms do, as it may capture locals of a finished test.
    // Forms go before the query their data sources point to, and the query before its update
    // object; plain member destruction would take update first, being declared last.
    ~DataFixture() override {
        EXPECT_TRUE(user.Faults().empty());
        ui::Application().OnException = nullptr;
        ui::Application().FreeOwnedForms();
        ui::Application().ProcessMessages();
        query.reset();
        update.reset();
        database.reset();
        host.reset();
    }

    std::string StoredName(int id) {
        return host->QueryValue("SELECT NOME FROM VORNU.PESSOA WHERE ID = :ID", {{"ID", db::Value(Variant(id))}})
            .v.ToString();
    }

    ui::TScriptedUser user;
    std::unique_ptr<db::Session> host;
    std::unique_ptr<db::TDatabase> database;
    std::unique_ptr<db::TQuery> query;
    std::unique_ptr<db::TUpdateSQL> update;
};

} // namespace vornu::test
