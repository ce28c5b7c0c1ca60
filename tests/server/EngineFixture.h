#pragma once
// One database with the schemas and server routines on either engine, for the tables of cases that run on
// both: a session of the embedded folder (in memory) or of the shared server (a scratch database), the
// routines and statements sent through the session as the library sends them. Rows and reads go through
// the fixture, straight to the connection.
#include "ServerConnection.h"
#include "platform/db/Session.h"
#include "server/Fixture.h"
#include "server/RawSql.h"
#include "support/EngineDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vornu::server {

using test::Engine;
using test::EngineName;

class EngineDatabase {
public:
    explicit EngineDatabase(Engine engine)
        : engine_(engine),
          shared_(engine == Engine::Server ? std::make_unique<test::SharedDatabase>(engine) : nullptr),
          session_(shared_ ? shared_->Open() : test::NewDatabase(engine)),
          fx_(*session_) {}

    Engine engine() const { return engine_; }
    // The server database's connection string, for a second workstation (server only).
    std::string Conninfo() const { return shared_ ? shared_->Where() : std::string(); }
    db::Session& Session() { return *session_; }
    Fixture& fx() { return fx_; }
    RawConnection Raw() const { return fx_.Connection(); }

    // A function of the server: its value, as an expression of the library reads it.
    db::Value Call(const std::string& routine, const std::vector<db::Value>& args = {}) {
        return session_->QueryValue("SELECT " + Invocation(routine, args.size()) + " FROM DUAL", Named(args));
    }
    // A procedure of the server, as a block of the library runs it.
    void Run(const std::string& routine, const std::vector<db::Value>& args = {}) {
        session_->Execute("BEGIN " + Invocation(routine, args.size()) + "; END;", Named(args));
    }
    // A statement of the library: Oracle SQL with its :name parameters.
    using Params = std::vector<std::pair<std::string, db::Value>>;
    void Execute(const std::string& oracleSql, const Params& params = {}) { session_->Execute(oracleSql, params); }
    void Begin() { session_->StartTransaction(); }
    void Rollback() { session_->Rollback(); }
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
    static std::string Invocation(const std::string& routine, std::size_t count) {
        if (count == 0) return routine;
        std::string call = routine + "(";
        for (std::size_t i = 0; i < count; ++i) call += (i ? ", :p" : ":p") + std::to_string(i + 1);
        return call + ")";
    }
    static Params Named(const std::vector<db::Value>& args) {
        Params out;
        for (std::size_t i = 0; i < args.size(); ++i) out.emplace_back("p" + std::to_string(i + 1), args[i]);
        return out;
    }

    Engine engine_;
    std::unique_ptr<test::SharedDatabase> shared_;
    std::unique_ptr<db::Session> session_;
    Fixture fx_;
};

} // namespace vornu::server
