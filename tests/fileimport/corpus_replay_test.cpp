// Replays the committed fuzz corpus through the same entry points the fuzz programs run, under the
// sanitizers of this build: every seed must pass the entries' oracles.
#include "FuzzEntries.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace vornu::fileimport::fuzz {
namespace {

TEST(FuzzCorpus, EveryEntryReplaysItsSeeds)
{
    namespace fs = std::filesystem;
    const fs::path root(VORNU_FUZZ_CORPUS);
    ASSERT_TRUE(fs::is_directory(root));
    for (const auto& e : Entries()) {
        const fs::path dir = root / e.name;
        ASSERT_TRUE(fs::is_directory(dir)) << e.name;
        int seeds = 0;
        for (const auto& file : fs::directory_iterator(dir)) {
            std::ifstream in(file.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            e.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++seeds;
        }
        EXPECT_GT(seeds, 0) << e.name;
    }
}

} // namespace
} // namespace vornu::fileimport::fuzz
