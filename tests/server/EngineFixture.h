#pragma once
// One database with the schemas and server routines on either engine, for the tables of cases that run on
// both: the embedded folder (a session in memory, the routines called as the library calls them, through
// the dialect bridge) and the shared server (a scratch database, the routines called by their server
// names). Rows and reads go through the fixture, straight to the connection.
#include "ServerConnection.h"
#include "platform/db/Session.h"
#include "server/Fixture.h"
#include "server/RawSql.h"
#include "server/ServerSchema.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vornu::server {

enum class Engine { Folder, Server };

inline std::string EngineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Folder ? "Folder" : "Server";
}

class EngineDatabase {
public:
    explicit EngineDatabase(Engine engine) : engine_(engine) {
        if (engine == Engine::Folder) {
            session_ = Fixture::NewDatabase();
            fx_ = std::make_unique<Fixture>(*session_);
        } else {
            scratch_ = std::make_unique<test::ScratchDatabase>();
            conn_ = std::make_unique<ServerConnection>(scratch_->Conninfo());
            InstallServerSchema(conn_->get());
            fx_ = std::make_unique<Fixture>(conn_->get());
        }
    }

    Engine engine() const { return engine_; }
    // The server database's connection string, for a second workstation (server only).
    std::string Conninfo() const { return scratch_ ? scratch_->Conninfo() : std::string(); }
    Fixture& fx() { return *fx_; }
    RawConnection Raw() const { return fx_->Connection(); }

    // A function of the server: its value.
    db::Value Call(const std::string& routine, const std::vector<db::Value>& args = {}) {
        if (session_) return session_->QueryValue("SELECT " + Invocation(routine, args.size()) + " FROM DUAL", Named(args));
        return RawScalar(Raw(), "SELECT " + Invocation(routine, args.size()), args);
    }
    // A procedure of the server, as a block of the library would run it.
    void Run(const std::string& routine, const std::vector<db::Value>& args = {}) {
        if (session_) session_->Execute("BEGIN " + Invocation(routine, args.size()) + "; END;", Named(args));
        else RawScalar(Raw(), "SELECT " + Invocation(routine, args.size()), args);
    }
    // A statement of the library: Oracle SQL with its :name parameters on the folder; the server's own SQL
    // with ? marks taking the same values in order on the server, until the bridge speaks to it.
    using Params = std::vector<std::pair<std::string, db::Value>>;
    void Execute(const std::string& oracleSql, const std::string& serverSql, const Params& params = {}) {
        if (session_) {
            session_->Execute(oracleSql, params);
            return;
        }
        if (params.empty()) {
            RawExec(Raw(), serverSql);   // a block's statements, one after another
            return;
        }
        RawStatement st(Raw(), serverSql);
        for (std::size_t i = 0; i < params.size(); ++i) st.Bind(static_cast<int>(i + 1), params[i].second);
        st.Step();
    }
    void Begin() {
        if (session_) session_->StartTransaction();
        else RawExec(Raw(), "BEGIN");
    }
    void Rollback() {
        if (session_) session_->Rollback();
        else RawExec(Raw(), "ROLLBACK");
    }
    // Every row of a query, read straight from the connection.
    std::vector<std::vector<db::Value>> Rows(const std::string& sql, const std::vector<db::Value>& args = {}) {
        RawStatement st(Raw(), sql);
        for (std::size_t i = 0; i < args.size(); ++i) st.Bind(static_cast<int>(i + 1), args[i]);
        std::vector<std::vector<db::Value>> out;
        while (st.Step()) {
            out.emplace_back();
            for (int c = 0; c < st.ColumnCount(); ++c) out.back().push_back(st.Column(c));
        }
        return out;
    }

private:
    std::string Invocation(const std::string& routine, std::size_t count) const {
        std::string name = session_ ? routine : ServerRoutineName(routine);
        if (count == 0) return session_ ? name : name + "()";
        std::string call = name + "(";
        for (std::size_t i = 0; i < count; ++i) {
            if (i) call += ", ";
            call += session_ ? ":p" + std::to_string(i + 1) : std::string("?");
        }
        return call + ")";
    }
    static std::vector<std::pair<std::string, db::Value>> Named(const std::vector<db::Value>& args) {
        std::vector<std::pair<std::string, db::Value>> out;
        for (std::size_t i = 0; i < args.size(); ++i) out.emplace_back("p" + std::to_string(i + 1), args[i]);
        return out;
    }

    Engine engine_;
    std::unique_ptr<db::Session> session_;
    std::unique_ptr<test::ScratchDatabase> scratch_;
    std::unique_ptr<ServerConnection> conn_;
    std::unique_ptr<Fixture> fx_;
};

} // namespace vornu::server
