#pragma once
// The host program's commands. Each command is one entry of the table: a name, its usage line and a
// routine. The start of the host (no command name) is the entry with an empty name. Commands that drive
// the add-on (the start, a window, the printing of a document) share one host session: they differ only
// in what they do between DBSync and LibExit.
#include <iosfwd>
#include <string>
#include <vector>

namespace vornu::hostapp {

struct HostCommand {
    std::string name;      // "" for the default start
    std::string usage;     // arguments after the name
    std::string summary;
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

const std::vector<HostCommand>& HostCommands();
void PrintUsage(std::ostream& out);

// Picks the command from the arguments (argv without the program name) and runs it.
int RunHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The commands themselves.
int InitDemoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int SqlCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int PrintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ServicesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int StartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int FormsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ReceivingCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int LayoutsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace vornu::hostapp
