#pragma once
// The server's packages and functions, written in C++ and registered on a session by their dotted names
// ("VORNU.PKG_VORNU.GET_EMPRESA", "vornu.pkg_erro.mensagem_erro"); names compare without regard to case.
// A registered name is callable from SQL expressions (with or without an argument list) and from
// BEGIN ... END; blocks.
#include "platform/core/Api.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vornu::db {

class VORNU_API ServerRoutines {
public:
    // A routine receives the session it runs on (it may run statements on it) and its arguments.
    // Procedures return Null.
    using Routine = std::function<Value(Session&, const std::vector<Value>& args)>;

    void Register(const std::string& dottedName, Routine routine);
    bool Has(const std::string& dottedName) const;
    const Routine* Find(const std::string& dottedName) const;
    std::vector<std::string> Names() const;   // upper case
    // Grows with every registration, so that cached translations of statements that name routines are
    // made again.
    std::uint64_t Generation() const;

    struct Impl;
    ServerRoutines();
    ~ServerRoutines();
    ServerRoutines(const ServerRoutines&) = delete;
    ServerRoutines& operator=(const ServerRoutines&) = delete;

private:
    std::unique_ptr<Impl> impl_;
};

// What a server routine throws to fail the statement that called it; the caller sees a DatabaseError
// whose message is "ORA-<code>: <message>" (code 20000 to 20999 as RAISE_APPLICATION_ERROR gives).
class VORNU_API ServerError : public DatabaseError {
public:
    ServerError(int code, const std::string& message)
        : DatabaseError("ORA-" + std::to_string(code) + ": " + message, code) {}
};

} // namespace vornu::db
