#pragma once
// The readers' pure entry points as fuzz targets: each takes arbitrary bytes, runs the code under test
// and aborts when an oracle fails. The libFuzzer programs and the corpus replay test share them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vornu::fileimport::fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct NamedEntry {
    std::string name;
    Entry entry;
};

const std::vector<NamedEntry>& Entries();
Entry FindEntry(const std::string& name);

} // namespace vornu::fileimport::fuzz
