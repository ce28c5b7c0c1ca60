// Where vornu-host print puts its pages when things go wrong around them: a full disk, a link planted
// beside the target, and the printers of the data folder the command was given.
#include "PrintProgram.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vornu::test::print;

long long LargestFileUnder(const fs::path& folder) {
    long long largest = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file()) largest = std::max(largest, static_cast<long long>(e.file_size()));
    }
    return largest;
}

std::size_t FilesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A disk that fills up while the pages are written: the print fails, leaves no file, and the lots keep
// no stamp of a document that does not exist. The limit lets the database files be written and stops
// the output, which the filler pages make larger than any of them.
TEST_F(PrintProgram, AnOutputThatDoesNotFitFailsAndKeepsNoStamp) {
    const long long limit = LargestFileUnder(data) + 64 * 1024;
    const struct {
        const char* option;
        const char* file;
        int document;
    } cases[] = {
        {"--pdf", "guia.pdf", 4711},
        {"--out", "guia.txt", 4712},
        {"--raw", "guia.prn", 4713},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const std::string target = dir + "/" + c.file;
        const std::vector<std::string> args = {"ex_ImpressaoGuiaTransitoTesVand", "--orders", "1", "--set", "edVias=400",
                                               "--document", std::to_string(c.document), c.option, target};
        const HostResult full = Print(args, true, limit);
        EXPECT_EQ(full.status, 1) << full.err;
        EXPECT_TRUE(NoFilesBeside(target));
        EXPECT_TRUE(Has(Stamped(c.document), "\n0\n")) << Stamped(c.document);

        // The same print with room for it: the limit alone made the difference.
        const HostResult room = Print(args);
        ASSERT_EQ(room.status, 0) << room.err;
        EXPECT_GT(static_cast<long long>(fs::file_size(target)), limit);
        EXPECT_FALSE(Has(Stamped(c.document), "\n0\n")) << Stamped(c.document);
    }
}

// Someone who can write the output folder plants "<target>.part" as a link to a file of the user's.
TEST_F(PrintProgram, ALinkPlantedBesideTheTargetIsNeverWrittenThrough) {
    for (const char* option : {"--out", "--pdf", "--raw"}) {
        SCOPED_TRACE(option);
        const fs::path folder = fs::path(dir) / (std::string("planted") + option);
        fs::create_directories(folder);
        const fs::path victim = folder / "victim";
        std::ofstream(victim) << "kept";
        const fs::path target = folder / "out";
        fs::create_symlink(victim, folder / "out.part");
        const HostResult r = Host({"print", "--ruler", option, target.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Slurp(victim), "kept");
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_GT(fs::file_size(target), 100u);
        EXPECT_EQ(FilesIn(folder), 3u);   // the victim, the link, the output
    }
}

// Every folder under <data>/impressoras is a printer, for a print of the data and for a ruler alike.
TEST_F(PrintProgram, ThePrintersOfTheDataFolderTakeJobs) {
    const fs::path etiquetas = fs::path(data) / "impressoras" / "ETIQUETAS";
    const std::size_t before = FilesIn(etiquetas);
    const HostResult print = Print({"ex_ImpressaoGuiaTransitoTesVand", "--orders", "2", "--document", "4720",
                                    "--printer", "ETIQUETAS"});
    ASSERT_EQ(print.status, 0) << print.err;
    EXPECT_EQ(FilesIn(etiquetas), before + 1);
    EXPECT_FALSE(Has(Stamped(4720), "\n0\n"));
    const HostResult ruler = Host({"print", "--ruler", "--data", data, "--printer", "ETIQUETAS"});
    ASSERT_EQ(ruler.status, 0) << ruler.err;
    EXPECT_EQ(FilesIn(etiquetas), before + 2);
    EXPECT_EQ(FilesIn(printers), 0u);
}

} // namespace
