#pragma once
// The demo firm as a user makes it with the host program, on either engine: "vornu-host init-demo DIR" for
// a data folder, "vornu-host init-demo --server CONNINFO --files DIR" into an empty scratch database of the
// test run's server. The commands then take HostOption() to name it.
#include "HostProgram.h"
#include "support/EngineDatabase.h"
#include "support/ScratchDatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace vornu::test {

class DemoDatabase {
public:
    explicit DemoDatabase(Engine engine) : engine_(engine)
    {
        if (!temp_.isValid()) throw std::runtime_error("no temporary folder");
        const std::string dir = temp_.path().toStdString();
        std::vector<std::string> init{"init-demo"};
        if (engine == Engine::Folder) {
            files_ = dir + "/demo";
            option_ = {"--data", files_};
            init.push_back(files_);
        } else {
            scratch_ = std::make_unique<ScratchDatabase>();
            files_ = dir + "/files";
            option_ = {"--server", scratch_->Conninfo()};
            init.insert(init.end(), {"--server", scratch_->Conninfo(), "--files", files_});
        }
        made_ = Host(init);
    }

    // What init-demo printed and returned.
    const HostResult& Made() const { return made_; }
    // {"--data", DIR} or {"--server", CONNINFO}.
    const std::vector<std::string>& HostOption() const { return option_; }
    // Where the demo's sample files are: the folder itself, or where --files put them.
    const std::string& Files() const { return files_; }
    // A private folder for a test's own outputs.
    std::string Scratch(const std::string& name) const { return temp_.filePath(QString::fromStdString(name)).toStdString(); }

    // The host program on this database: the command, then the option that names it, then the arguments.
    HostResult Run(const std::string& command, const std::vector<std::string>& args = {}) const
    {
        std::vector<std::string> all;
        if (!command.empty()) all.push_back(command);
        all.insert(all.end(), option_.begin(), option_.end());
        all.insert(all.end(), args.begin(), args.end());
        return Host(all);
    }
    // The single value a statement gives, through "vornu-host sql".
    std::string Value(const std::string& statement) const
    {
        const HostResult r = Run("sql", {statement});
        EXPECT_EQ(r.status, 0) << r.output;
        return SingleValue(r.output);
    }

private:
    Engine engine_;
    QTemporaryDir temp_;
    std::unique_ptr<ScratchDatabase> scratch_;
    std::vector<std::string> option_;
    std::string files_;
    HostResult made_{-1, ""};
};

} // namespace vornu::test
