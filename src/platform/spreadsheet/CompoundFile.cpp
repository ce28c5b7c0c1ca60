// Reads one stream out of a compound file (the container of .xls files). Every sector number, chain and
// size is checked against the file, and chains are followed at most once around, so a broken or hostile
// file ends in the damaged-file error.
#include "platform/spreadsheet/BiffRecords_p.h"
#include "platform/spreadsheet/WorkbookParts_p.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace vornu::spreadsheet::detail {

namespace {

// Chain walks go on only while the number is below this, so 0xFFFFFFFF ends them as well.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;

// Loads the whole sector table (FAT) when built, then finds a stream by name in the directory and
// joins its sectors. It keeps a view of the bytes and a reference to the name, so both must
// outlive it.
class Reader {
public:
    Reader(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name)
    {
        // Covers all the header reads below: the last of the 109 sector numbers ends exactly at
        // byte 512.
        if (bytes.size() < 512)
            Damaged(name_, "contêiner incompleto");
        const unsigned shift = U16(bytes, 0x1E);
        if (shift != 9 && shift != 12)
            Damaged(name_, "tamanho de setor inválido");
        // A shift of 9 gives sectors of 512 bytes, 12 gives 4096.
        sector_ = std::size_t{1} << shift;
        // The cap at 12 keeps a senseless value in the file from shifting too far; a shift of 6
        // gives 64 bytes.
        miniSector_ = std::size_t{1} << std::min<unsigned>(U16(bytes, 0x20), 12);
        miniCutoff_ = U32(bytes, 0x38);
        // The FAT's own sectors: 109 in the header, the rest in the DIFAT chain.
        std::vector<std::uint32_t> fatSectors;
        const std::uint32_t fatCount = U32(bytes, 0x2C);
        for (std::size_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(U32(bytes, 0x4C + 4 * i));
        std::uint32_t difat = U32(bytes, 0x44);
        for (std::size_t guard = 0; difat < kEndOfChain && fatSectors.size() < fatCount; ++guard) {
            if (guard > SectorCount())
                Damaged(name_, "cadeia DIFAT circular");
            const std::string_view s = Sector(difat);
            // The last four bytes of a DIFAT sector are the number of the next one, so a 512-byte
            // sector lists 127 FAT sectors, not 128.
            for (std::size_t i = 0; i + 4 < sector_ && fatSectors.size() < fatCount; i += 4)
                fatSectors.push_back(U32(s, i));
            difat = U32(s, sector_ - 4);
        }
        // Joined in this order, fat_[n] is the number of the sector that follows sector n.
        for (std::uint32_t id : fatSectors) {
            const std::string_view s = Sector(id);
            for (std::size_t i = 0; i < sector_; i += 4)
                fat_.push_back(U32(s, i));
        }
    }

    // Gives nothing when no stream has the wanted name, which is compared exactly, including case.
    // A stream that is found but cannot be read whole is reported as damaged.
    std::optional<std::string> Stream(std::string_view wanted)
    {
        const std::string directory = Chain(fat_, U32(bytes_, 0x30), sector_, [&](std::uint32_t id) { return Sector(id); });
        std::optional<std::string> root;
        for (std::size_t at = 0; at + 128 <= directory.size(); at += 128) {
            const std::string_view entry(directory.data() + at, 128);
            // The name field is 64 bytes long, whatever length the entry claims.
            const std::size_t nameBytes = std::min<std::size_t>(U16(entry, 0x40), 64);
            std::string entryName;
            // Names are stored as two-byte characters. Zero characters, such as the terminator,
            // are skipped, and one with a high byte set becomes '?'.
            for (std::size_t i = 0; i + 1 < nameBytes; i += 2)
                if (entry[i] != 0 || entry[i + 1] != 0)
                    entryName += entry[i + 1] == 0 ? entry[i] : '?';
            const std::uint8_t type = static_cast<std::uint8_t>(entry[0x42]);
            const std::uint32_t start = U32(entry, 0x74);
            const std::uint64_t size = U32(entry, 0x78);
            // The root is the first entry, so rootStart_ is known before any stream entry in this
            // loop can need MiniStream.
            if (at == 0 && type == 5)
                rootStart_ = start;
            if (type != 2 || entryName != wanted)
                continue;
            if (size > bytes_.size())
                Damaged(name_, "fluxo maior que o arquivo");
            std::string out;
            // Short streams live in small sectors inside the root's stream. With a cutoff of 4096,
            // one of 4095 bytes is read there and one of 4096 from ordinary sectors.
            if (size < miniCutoff_)
                out = MiniStream(start);
            else
                out = Chain(fat_, start, sector_, [&](std::uint32_t id) { return Sector(id); });
            if (out.size() < size)
                Damaged(name_, "fluxo incompleto");
            // Chains yield whole sectors: a stream of 5000 bytes comes as ten of 512, 5120 bytes,
            // and loses the last 120.
            out.resize(static_cast<std::size_t>(size));
            return out;
        }
        return std::nullopt;
    }

private:
    std::size_t SectorCount() const { return bytes_.size() / sector_; }

    std::string_view Sector(std::uint32_t id) const
    {
        // The header fills the place of one sector, so sector 0 starts right after it; with
        // 512-byte sectors, number 3 is at 2048.
        const std::size_t at = (static_cast<std::size_t>(id) + 1) * sector_;
        if (id >= kEndOfChain || at + sector_ > bytes_.size())
            Damaged(name_, "setor fora do arquivo");
        return bytes_.substr(at, sector_);
    }

    // One walk serves both sector tables: table gives the next number and get the bytes of a
    // sector.
    template <typename Get>
    std::string Chain(const std::vector<std::uint32_t>& table, std::uint32_t first, std::size_t unit, Get get) const
    {
        std::string out;
        std::size_t guard = 0;
        for (std::uint32_t id = first; id < kEndOfChain; ++guard) {
            // A chain without repeats cannot have more links than the table has entries, so a
            // longer one runs in a circle.
            if (guard > table.size() || id >= table.size())
                Damaged(name_, "cadeia de setores inválida");
            const std::string_view s = get(id);
            out.append(s.data(), std::min(unit, s.size()));
            id = table[id];
        }
        return out;
    }

    std::string MiniStream(std::uint32_t start)
    {
        std::vector<std::uint32_t> miniFat;
        const std::string miniFatBytes = Chain(fat_, U32(bytes_, 0x3C), sector_, [&](std::uint32_t id) { return Sector(id); });
        for (std::size_t i = 0; i + 4 <= miniFatBytes.size(); i += 4)
            miniFat.push_back(U32(miniFatBytes, i));
        // The small sectors are cut from this joined stream. If no root was found it is empty, and
        // the first small sector asked for is reported as outside it.
        const std::string container = Chain(fat_, rootStart_, sector_, [&](std::uint32_t id) { return Sector(id); });
        return Chain(miniFat, start, miniSector_, [&](std::uint32_t id) {
            // No header precedes these, so number 3 of 64 bytes starts at 192.
            const std::size_t at = static_cast<std::size_t>(id) * miniSector_;
            if (at + miniSector_ > container.size())
                Damaged(name_, "setor fora do fluxo");
            return std::string_view(container).substr(at, miniSector_);
        });
    }

    std::string_view bytes_;
    const std::string& name_;
    std::size_t sector_ = 512;
    std::size_t miniSector_ = 64;
    std::uint32_t miniCutoff_ = 4096;
    std::uint32_t rootStart_ = kEndOfChain;
    std::vector<std::uint32_t> fat_;
};

} // namespace

// The result is a copy of its own, independent of bytes. Each call reads the sector table anew.
std::optional<std::string> CompoundStream(std::string_view bytes, const std::string& name, std::string_view stream)
{
    Reader reader(bytes, name);
    return reader.Stream(stream);
}

} // namespace vornu::spreadsheet::detail
