#pragma once
// A stand-in for a server routine, for tests of what the library does when a routine answers, fails or
// writes something unusual. The behaviour is described once and put in place on either engine: a C++
// routine registered on the embedded session, a function installed under the routine's own name on the
// shared server (every overload of it, keeping its arguments and result type). It lasts as long as the
// database: the fixture's databases are the case's own.
//
//   StandInRoutine(fx, "VORNU.PKG_VORNU.GET_NO_DELETE", {.raises = 20001, .message = "sem acesso"});
#include "server/Fixture.h"

#include <string>
#include <vector>

namespace vornu::server {

struct StandIn {
    // Statements it runs first, in order, in words both engines take (they go straight to the
    // connection, as a package's inner statements do).
    std::vector<std::string> runs{};
    // The application error it then raises (20000 to 20999, as RAISE_APPLICATION_ERROR); 0 raises nothing.
    int raises = 0;
    std::string message{};
    // What it returns when it raises nothing: null, a number or a text (a procedure returns nothing).
    Variant returns = Variant::Null();
};

// Raises GeneralError for a routine the database does not have, a code outside the application errors
// or a text the server's function body cannot hold.
Fixture& StandInRoutine(Fixture& fx, const std::string& routine, const StandIn& behaviour);

} // namespace vornu::server
