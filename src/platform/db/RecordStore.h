#pragma once
// The records of a dataset as loaded, held compactly: each value in 16 bytes, texts in the store's own
// blocks, freed all at once when the dataset closes. Held as Variants, a 100,000-row result took 48 bytes
// a value plus a heap block per text, and allocating, touching and freeing that memory cost more than
// reading the rows from the database. A record leaves the store (becomes Variants) the first time
// something needs its values as such: an edit, a change, a reference handed out.
#include "platform/core/Variant.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace vornu::db {

// One value as loaded. It keeps the Variant's kind, so making it a Variant again gives the same value.
struct StoredValue {
    union {
        std::int64_t integer;   // Boolean, SmallInt, Integer, Int64; Currency scaled by 10,000
        double number;          // Single, Double, Date
        const char* text;       // String, UString: bytes in the store
    };
    std::uint32_t length;       // text bytes
    VarType type;

    bool IsNull() const { return type == VarType::Null || type == VarType::Empty; }
    bool IsText() const { return type == VarType::String || type == VarType::UString; }
    std::string_view Text() const { return length ? std::string_view(text, length) : std::string_view(); }
    Variant ToVariant() const;
};

class RecordStore {
public:
    RecordStore() = default;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Room for a row of `width` values, not yet set: the caller puts every one.
    StoredValue* NewRow(std::size_t width)
    {
        return static_cast<StoredValue*>(Allocate(width * sizeof(StoredValue), alignof(StoredValue)));
    }
    // Stores a value in a cell; a text is copied into the store.
    void Put(StoredValue& cell, const Variant& value);
    void PutText(StoredValue& cell, const char* bytes, std::size_t size, VarType type = VarType::UString)
    {
        char* copy = nullptr;
        if (size > 0) {
            CheckTextSize(size);
            copy = static_cast<char*>(Allocate(size, 1));
            std::memcpy(copy, bytes, size);
        }
        cell.type = type;
        cell.text = copy;
        cell.length = static_cast<std::uint32_t>(size);
    }
    static void PutNull(StoredValue& cell) { cell.type = VarType::Null; cell.integer = 0; cell.length = 0; }
    // Frees every row at once; no record may point into the store any more.
    void Clear();

private:
    // Inline: the loader calls it for every text of every row.
    void* Allocate(std::size_t bytes, std::size_t align)
    {
        const std::size_t pad = (0 - reinterpret_cast<std::uintptr_t>(next_)) & (align - 1);   // align: a power of 2
        if (bytes + pad > left_) return AllocateInNewBlock(bytes, align);
        std::byte* p = next_ + pad;
        next_ = p + bytes;
        left_ -= bytes + pad;
        return p;
    }
    void* AllocateInNewBlock(std::size_t bytes, std::size_t align);
    static void CheckTextSize(std::size_t size);

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
};

} // namespace vornu::db
