// One libFuzzer program per entry; VORNU_FUZZ_ENTRY names it.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto entry = vornu::fileimport::fuzz::FindEntry(VORNU_FUZZ_ENTRY);
    entry(data, size);
    return 0;
}
