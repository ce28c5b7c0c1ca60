// vornu-host init-demo [DIR]: a data folder with the demo firm.
#include "hostapp/HostCommands.h"
#include "hostapp/HostOptions.h"

#include "server/DemoData.h"

#include <ostream>

namespace vornu::hostapp {

int InitDemoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const HostOptions options = ParseOptions(args, {});
    if (options.positional.size() > 1) {
        err << "vornu-host init-demo: one folder at most\n";
        return 2;
    }
    const std::filesystem::path folder = options.positional.empty() ? options.data : std::filesystem::path(options.positional[0]);
    server::WriteDemoData(folder);
    out << "Demo data written to " << folder.string() << "\n";
    return 0;
}

} // namespace vornu::hostapp
