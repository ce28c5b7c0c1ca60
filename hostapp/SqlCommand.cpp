// vornu-host sql [--data DIR | --server CONNINFO] STATEMENT: one statement of the library's SQL on a data
// folder or a server database, through the same session, dialect bridge and server routines the add-on uses.
#include "hostapp/DataFolder.h"
#include "hostapp/HostCommands.h"
#include "hostapp/HostOptions.h"
#include "hostapp/ResultTable.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"

#include <cctype>
#include <ostream>

namespace vornu::hostapp {

namespace {

// BEGIN ... END; blocks run as a whole; they return no rows.
bool IsBlock(const std::string& statement)
{
    const auto start = statement.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return false;
    std::string word;
    for (std::size_t i = start; i < statement.size() && std::isalpha(static_cast<unsigned char>(statement[i])); ++i)
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(statement[i])));
    return word == "BEGIN" || word == "DECLARE";
}

} // namespace

int SqlCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const HostOptions options = ParseOptions(args, {"--data"});
    if (options.positional.empty()) {
        err << "vornu-host sql: no statement given\n";
        return 2;
    }
    // A statement given in several words (unquoted on the shell) is read as one.
    std::string statement;
    for (const std::string& word : options.positional) statement += (statement.empty() ? "" : " ") + word;

    auto session = OpenHostDatabase(options);
    if (IsBlock(statement)) {
        session->Execute(statement);
        out << "block executed\n";
        return 0;
    }
    auto prepared = session->Prepare(statement);
    const int columns = prepared->ColumnCount();
    if (columns == 0) {
        while (prepared->Step()) {
        }
        const int rows = prepared->RowsAffected();
        out << rows << (rows == 1 ? " row" : " rows") << " affected\n";
        return 0;
    }
    std::vector<std::string> names;
    for (int c = 0; c < columns; ++c) names.push_back(prepared->ColumnName(c));
    ResultTable table(std::move(names));
    std::vector<db::Value> row(columns);
    while (prepared->Step()) {
        for (int c = 0; c < columns; ++c) row[c] = prepared->Column(c);
        table.AddRow(row);
    }
    out << table.Text() << "(" << table.RowCount() << (table.RowCount() == 1 ? " row" : " rows") << ")\n";
    return 0;
}

} // namespace vornu::hostapp
