// vornu-host init-demo [DIR]: a data folder with the demo firm.
// vornu-host init-demo --server CONNINFO [--files DIR]: the demo firm in an empty server database, its
// sample files (supplier files, workbook) in DIR when given.
#include "hostapp/HostCommands.h"
#include "hostapp/HostOptions.h"

#include "platform/core/Exceptions.h"
#include "server/DemoData.h"

#include <ostream>

namespace vornu::hostapp {

int InitDemoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // --files is the command's own: the other commands never write the demo's files.
    std::vector<std::string> rest;
    std::string files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--files") {
            if (i + 1 >= args.size()) throw GeneralError("option --files needs a value");
            files = args[++i];
            if (files.empty()) throw GeneralError("option --files needs a folder");
        } else {
            rest.push_back(args[i]);
        }
    }
    const HostOptions options = ParseOptions(rest, {"--data"});
    if (options.positional.size() > 1) {
        err << "vornu-host init-demo: one folder at most\n";
        return 2;
    }
    if (!options.server.empty()) {
        if (!options.positional.empty()) {
            err << "vornu-host init-demo: with --server the demo goes into the server's database, not into a folder "
                   "(its sample files go where --files says)\n";
            return 2;
        }
        server::WriteDemoServerData(options.server, files);
        out << "Demo data written to the server database " << options.server << "\n";
        if (!files.empty()) out << "Demo files written to " << files << "\n";
        return 0;
    }
    if (!files.empty()) {
        err << "vornu-host init-demo: --files goes with --server; a data folder keeps its files inside it\n";
        return 2;
    }
    const std::filesystem::path folder = options.positional.empty() ? options.data : std::filesystem::path(options.positional[0]);
    server::WriteDemoData(folder);
    out << "Demo data written to " << folder.string() << "\n";
    return 0;
}

} // namespace vornu::hostapp
