#pragma once
// A libpq connection to a scratch database of the test run's server, closed when the object goes.
#include "support/ScratchDatabase.h"

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace vornu::server {

class ServerConnection {
public:
    explicit ServerConnection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str()), &PQfinish) {
        if (!conn_ || PQstatus(conn_.get()) != CONNECTION_OK)
            throw std::runtime_error(std::string("server unreachable: ") + (conn_ ? PQerrorMessage(conn_.get()) : ""));
    }
    PGconn* get() const { return conn_.get(); }
    operator PGconn*() const { return conn_.get(); }

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn_;
};

} // namespace vornu::server
