#pragma once
// A database component "Data_Base" attached to a connection with the schemas (SQLite in memory, or a
// scratch database on the test run's PostgreSQL server), and the statement log of the component's
// session, for the dataset tests. Each suite runs on both engines.
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "platform/db/UpdateSql.h"
#include "session_support.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vornu::db::test {

class DataSetTest : public ::testing::TestWithParam<Engine> {
protected:
    DataSetTest()
    {
        FormatSettings::ResetToDefaults();
        db = std::make_unique<TDatabase>("Data_Base");
        if (GetParam() == Engine::Sqlite) {
            host = Session::OpenMemory();
            db->Attach(host->Handle());
        } else {
            std::string conninfo;
            scratch = ScratchServerDatabase(conninfo);
            host = Session::OpenServer(conninfo);
            db->Attach(host->ServerConnection());
        }
    }
    ~DataSetTest() override
    {
        db.reset();
        host.reset();
    }

    // Set-up statements go through the host's session. The log belongs to the connection, so a test
    // clears it before the part it checks.
    void Host(const std::string& sql) { host->Execute(sql); }
    StatementLog& Log() { return db->GetSession().Log(); }
    std::vector<std::string> Sent() { return Log().Texts(); }

    // A small table of people used by most cases.
    void CreatePeople()
    {
        Host("CREATE TABLE VORNU.PESSOA (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), NASC DATE, "
             "PESO NUMBER(15,3), FOTO BLOB, OBS CLOB)");
        Host("INSERT INTO VORNU.PESSOA (ID, NOME, NASC, PESO) VALUES (1, 'Ana', TO_DATE('01/02/1990','DD/MM/YYYY'), 61.5)");
        Host("INSERT INTO VORNU.PESSOA (ID, NOME, NASC, PESO) VALUES (2, 'Bruno', NULL, 80)");
        Host("INSERT INTO VORNU.PESSOA (ID, NOME, NASC, PESO) VALUES (3, 'Célia', TO_DATE('15/07/1985 13:45','DD/MM/YYYY HH24:MI'), NULL)");
        Log().Clear();
    }

    // The people in id order, with an update object over the table.
    void OpenPeople(TQuery& q, TUpdateSQL& upd, bool cached = true)
    {
        q.SQL.SetText("SELECT ID, NOME, NASC, PESO FROM VORNU.PESSOA ORDER BY ID");
        upd.InsertSQL.SetText("INSERT INTO VORNU.PESSOA (ID, NOME, NASC, PESO) VALUES (:ID, :NOME, :NASC, :PESO)");
        upd.ModifySQL.SetText("UPDATE VORNU.PESSOA SET ID = :ID, NOME = :NOME, NASC = :NASC, PESO = :PESO\n"
                              "WHERE ID = :OLD_ID");
        upd.DeleteSQL.SetText("DELETE FROM VORNU.PESSOA WHERE ID = :OLD_ID");
        q.SetUpdateObject(&upd);
        q.SetCachedUpdates(cached);
        q.Open();
    }

    std::vector<std::string> Names(const std::string& where = "")
    {
        std::vector<std::string> r;
        auto st = host->Prepare("SELECT NOME FROM VORNU.PESSOA " + where + " ORDER BY ID");
        while (st->Step()) r.push_back(st->Column(0).v.ToString());
        return r;
    }

    std::shared_ptr<void> scratch;   // the server's database: goes after the sessions
    std::unique_ptr<Session> host;
    std::unique_ptr<TDatabase> db;
};

} // namespace vornu::db::test
