/*
 * Dispatches the host program's command line through one table that serves both the lookup and the
 * usage text. RunHost selects an entry, strips the command name and passes the remaining arguments
 * to the entry's routine, whose return value becomes the result. Help yields 0, an unknown command
 * 2, and a standard exception that escapes a routine is printed to the error stream and yields 1.
 */
#include "hostapp/HostCommands.h"

#include "platform/core/Exceptions.h"

#include <exception>
#include <ostream>

namespace vornu::hostapp {

const std::vector<HostCommand>& HostCommands()
{
    // Built once, on the first call, and kept until the program ends, so RunHost can hold a
    // pointer to an entry. The usage text follows the order of the rows, which puts the default
    // start first. A new command needs a row here with a name no other row has.
    static const std::vector<HostCommand> commands{
        {"", "[--data DIR | --server CONNINFO] [--language N] [--company N] [--user NAME] [--library FILE]",
         "opens the data folder or the server database, hands the session to the add-on, shows what the add-on took over, and "
         "shuts it down",
         StartCommand},
        {"init-demo", "[DIR] | --server CONNINFO [--files DIR]",
         "creates a data folder with the demo firm (default demo-data), or writes it into an empty server database "
         "(its sample files into --files DIR)",
         InitDemoCommand},
        {"sql", "[--data DIR | --server CONNINFO] STATEMENT", "runs one statement of the library's SQL and prints the rows",
         SqlCommand},
        {"print", "EXPORT --orders N[,N...] [--data DIR | --server CONNINFO] [options] | --ruler | --list", "prints a guide or certificate of demo orders (see docs/printing-host.md)", PrintCommand},
        {"forms", "products|lookup [--data DIR | --server CONNINFO] [--language N] [--company N] [--deny insert,update,delete] "
                  "[--sql STATEMENT] [--result N] [--single] [--screenshot FILE]",
         "products: a browse form on the product master (editor, find, filter, sort, list print, error dialog); "
         "lookup: the lookup dialog over the entities or a statement, printing the value chosen", FormsCommand},
        {"services", "[UNIT | --type NAME]", "shows what the service units register at load", ServicesCommand},
        {"receiving", "[--data DIR | --server CONNINFO] [--company N] [--language N] [--non-modal] [--screenshot FILE [--editor-screenshot FILE]]",
         "opens the receiving-order list through the add-on's export", ReceivingCommand},
        {"import", "[--data DIR | --server CONNINFO] [--company N] [--user NAME] --reception ID [FILE] [--import | --undo] [--report FILE.pdf]",
         "the item import of a reception without a window: hand-over, FILE added, import or undo (see docs/item-import.md)",
         ImportCommand},
        {"layouts", "[--data DIR | --server CONNINFO] [--company N] [--language N] [--screenshot FILE [--editor-screenshot FILE]]",
         "the file-layout list with its editor, copy dialog and layout report", LayoutsCommand},
    };
    return commands;
}

void PrintUsage(std::ostream& out)
{
    out << "Usage:\n";
    for (const HostCommand& c : HostCommands()) {
        // The entry with the empty name adds no word of its own, so its line reads "vornu-host"
        // followed directly by the options.
        out << "  vornu-host" << (c.name.empty() ? "" : " " + c.name) << " " << c.usage << "\n      "
            << c.summary << "\n";
    }
}

int RunHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Help is recognised as the first argument alone; further along, these words go to the command
    // like the rest.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        PrintUsage(out);
        return 0;
    }
    // A first argument that is no option names the command; otherwise it is the start.
    const HostCommand* chosen = nullptr;
    std::vector<std::string> rest = args;
    // A single dash is enough to count as an option here, so "-x" goes to the default start and
    // not to the unknown command message.
    const bool named = !args.empty() && !args[0].starts_with("-");
    for (const HostCommand& c : HostCommands()) {
        if ((named && c.name == args[0]) || (!named && c.name.empty())) chosen = &c;
    }
    // The table has an entry for the unnamed start, so reaching this means a name was given and
    // args[0] exists.
    if (!chosen) {
        err << "vornu-host: unknown command '" << args[0] << "'\n";
        PrintUsage(err);
        return 2;
    }
    // The arguments "sql --data d STATEMENT" reach the routine as "--data d STATEMENT". Without a
    // name nothing is removed, because the first argument is already an option of the start.
    if (named) rest.erase(rest.begin());
    try {
        return chosen->run(rest, out, err);
    } catch (const std::exception& e) {
        err << "vornu-host: " << e.what() << "\n";
        return 1;
    }
}

} // namespace vornu::hostapp
