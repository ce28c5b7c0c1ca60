// vornu_service_gen: turns the service descriptions into C++ (record classes, type and interface
// descriptions, unit registration routines). Any rule a description breaks stops the build.
//
//   vornu_service_gen --output <dir> <description>...
#include "Analyzer.h"
#include "Emitter.h"
#include "Parser.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Compares the old content with the new and leaves an equal file untouched, so its modification
// time does not trigger a rebuild of what depends on it. Binary mode on both sides keeps line
// endings out of the comparison.
void WriteIfChanged(const std::filesystem::path& path, const std::string& content)
{
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        if (ss.str() == content)
            return;
    }
    in.close();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Also catches a failed open, because writing to an unopened stream sets its failure state.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv)
{
    std::string output;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A trailing --output has no value and is taken as an input; unless an earlier one set the
        // directory, the usage text follows.
        if (arg == "--output" && i + 1 < argc)
            output = argv[++i];
        else
            inputs.push_back(arg);
    }
    if (output.empty() || inputs.empty()) {
        std::cerr << "usage: vornu_service_gen --output <dir> <description>...\n";
        return 2;
    }
    try {
        servicegen::Description description;
        // One parser fills one description from all inputs, so the analysis sees the files
        // together.
        servicegen::Parser parser(description);
        for (const auto& path : inputs)
            parser.ParseFile(path);
        servicegen::Analyzer analyzer(description);
        analyzer.Run();
        servicegen::Emitter emitter(analyzer);
        auto files = emitter.Emit();
        // Reached only after parsing, analysis and emission have succeeded, so a broken
        // description leaves the output directory as it was.
        std::filesystem::create_directories(output);
        for (const auto& [name, content] : files)
            WriteIfChanged(std::filesystem::path(output) / name, content);
    } catch (const servicegen::DescriptionError& e) {
        std::cerr << "service description error: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "vornu_service_gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
