// The scratch databases the suites that run on both engines take on the server.
#include "session_support.h"
#include "support/ScratchDatabase.h"

namespace vornu::db::test {

std::shared_ptr<void> ScratchServerDatabase(std::string& conninfo)
{
    auto scratch = std::make_shared<vornu::test::ScratchDatabase>();
    conninfo = scratch->Conninfo();
    return scratch;
}

} // namespace vornu::db::test
