/*
 * Packs loaded values into small cells and puts their texts in large blocks that are freed
 * together. Put writes a Variant into a cell and ToVariant rebuilds it, with the cell's type
 * telling which union member is live. Rows and texts come from the same bump allocator, so a cell
 * is valid only until Clear or the store's end.
 */
#include "platform/db/RecordStore.h"
#include "platform/db/DataSetTypes.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <limits>
#include <string>

namespace vornu::db {

namespace {
// Large enough that a big result needs few blocks, small enough that a one-row lookup wastes little.
constexpr std::size_t kBlockSize = 64 * 1024;
} // namespace

Variant StoredValue::ToVariant() const
{
    switch (type) {
    case VarType::Empty: return Variant();
    case VarType::Null: return Variant::Null();
    // Each case must read the member that Put wrote for the same type. Currency goes through the
    // scaled integer, so 12.34 is held as 123400 and comes back exact.
    case VarType::Boolean: return Variant(integer != 0);
    case VarType::SmallInt: return Variant(static_cast<std::int16_t>(integer));
    case VarType::Integer: return Variant(static_cast<int>(integer));
    case VarType::Int64: return Variant(integer);
    case VarType::Single: return Variant(static_cast<float>(number));
    case VarType::Double: return Variant(number);
    case VarType::Currency: return Variant(Currency{integer});
    case VarType::Date: return Variant(DateTime(number));
    case VarType::String: return Variant::AnsiString(length ? std::string(text, length) : std::string());
    case VarType::UString: return Variant(length ? std::string(text, length) : std::string());
    }
    return Variant::Null();
}

void* RecordStore::AllocateInNewBlock(std::size_t bytes, std::size_t align)
{
    // A value larger than a block gets a block of its own, and the current block stays in use.
    if (bytes + align > kBlockSize) {
        blocks_.push_back(std::make_unique<std::byte[]>(bytes + align));
        std::byte* block = blocks_.back().get();
        // Rounds up to the alignment: an address 4 past a multiple of 8 gets 4 bytes of padding,
        // which the extra align bytes leave room for.
        return block + ((0 - reinterpret_cast<std::uintptr_t>(block)) & (align - 1));
    }
    blocks_.push_back(std::make_unique<std::byte[]>(kBlockSize));
    next_ = blocks_.back().get();
    left_ = kBlockSize;
    // This second try fits, because padding is less than align and the size was checked above. The
    // unused tail of the previous block is given up until Clear.
    return Allocate(bytes, align);
}

void RecordStore::CheckTextSize(std::size_t size)
{
    // The cell keeps its length in 32 bits; a longer text would be cut without notice.
    if (size > std::numeric_limits<std::uint32_t>::max()) throw DataSetError("Value too large to hold");
}

void RecordStore::Put(StoredValue& cell, const Variant& v)
{
    cell.length = 0;
    cell.integer = 0;
    cell.type = v.Type();
    switch (v.Type()) {
    case VarType::Empty:
    case VarType::Null: return;
    case VarType::Boolean: cell.integer = v.ToBool() ? 1 : 0; return;
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64: cell.integer = v.ToInt64(); return;
    case VarType::Single:
    case VarType::Double: cell.number = v.ToDouble(); return;
    case VarType::Currency: cell.integer = v.ToCurrency().scaled; return;
    case VarType::Date: cell.number = v.ToDateTime().value; return;
    case VarType::String:
    case VarType::UString: {
        const std::string s = v.ToString();
        // PutText copies the bytes into the store, since s ends with this block.
        PutText(cell, s.data(), s.size(), v.Type());
        return;
    }
    }
}

void RecordStore::Clear()
{
    blocks_.clear();
    // With no room left, the next allocation starts a fresh block instead of writing into freed
    // memory.
    next_ = nullptr;
    left_ = 0;
}

} // namespace vornu::db
