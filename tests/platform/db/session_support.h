#pragma once
// Helpers shared by the session and bridge tests.
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Session.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace vornu::db::test {

// A value as the tests compare it: "NULL", integers and floats in C notation, dates as dd/mm/yyyy
// hh:nn:ss prefixed with "D:", texts as they are.
inline std::string Show(const Value& value)
{
    if (value.isBlob) return "BLOB:" + value.blob;
    const Variant& v = value.v;
    switch (v.Type()) {
    case VarType::Empty:
    case VarType::Null: return "NULL";
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64: return std::to_string(v.ToInt64());
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: {
        char b[64];
        std::snprintf(b, sizeof b, "%.15g", v.ToDouble());
        return b;
    }
    case VarType::Date: {
        DateTime d = v.ToDateTime();
        int y, m, dd, h, mi, s, ms;
        d.DecodeDate(y, m, dd);
        d.DecodeTime(h, mi, s, ms);
        char b[64];
        std::snprintf(b, sizeof b, "D:%02d/%02d/%04d %02d:%02d:%02d", dd, m, y, h, mi, s);
        return b;
    }
    default: return v.ToString();
    }
}

// An in-memory session with the server clock fixed at 05/03/2024 14:07:09 and the user VORNU_TEST.
inline std::unique_ptr<Session> MemorySession()
{
    FormatSettings::ResetToDefaults();
    auto s = Session::OpenMemory();
    s->SetServerClock([] { return DateTime::Encode(2024, 3, 5, 14, 7, 9); });
    s->SetUserName("VORNU_TEST");
    return s;
}

// The engines a suite runs on: the embedded SQLite database in memory, and a scratch database of its own
// on the test run's PostgreSQL server.
enum class Engine { Sqlite, Server };

inline std::string EngineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::Sqlite ? "SQLite" : "PostgreSQL";
}

// An empty database of its own on the test run's server (dropped when the holder goes), and its
// connection string. Raises when there is no server: a run without one fails.
std::shared_ptr<void> ScratchServerDatabase(std::string& conninfo);

// A session on the engine, set up as MemorySession sets up its own. `scratch` keeps the server's
// database and must outlive the session.
inline std::unique_ptr<Session> EngineSession(Engine engine, std::shared_ptr<void>& scratch)
{
    if (engine == Engine::Sqlite) return MemorySession();
    FormatSettings::ResetToDefaults();
    std::string conninfo;
    scratch = ScratchServerDatabase(conninfo);
    auto s = Session::OpenServer(conninfo);
    s->SetServerClock([] { return DateTime::Encode(2024, 3, 5, 14, 7, 9); });
    s->SetUserName("VORNU_TEST");
    return s;
}

// A suite run on both engines: `s` is the session.
class OnBothEngines : public ::testing::TestWithParam<Engine> {
protected:
    OnBothEngines() : s(EngineSession(GetParam(), scratch)) {}
    std::shared_ptr<void> scratch;   // before the session: it goes last
    std::unique_ptr<Session> s;
};

// Runs "SELECT <expr> FROM DUAL" and shows the one value.
inline std::string Eval(Session& s, const std::string& expr) { return Show(s.QueryValue("SELECT " + expr + " FROM DUAL")); }

// The message of the DatabaseError f raises, "(no error)" when it raises none.
inline std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DatabaseError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace vornu::db::test
