#pragma once

// The in-memory sorted key indexes over the master files and their index files on disk.
//
// A NumberIndex holds (record number, number key) entries sorted by key; a NameIndex holds
// (record number, five-character name key) entries sorted by key, byte by byte. Entries are kept
// in 0-based vectors here; position i holds what the books call entry i + 1. An entry whose
// record number is 0 stands for a missing entry (an index file shorter than its record file) and
// every look-up skips it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/coding.h"
#include "store/status.h"

namespace store {

// The index kind codes the sort operations take.
enum class IndexKind : int {
    Accounts = 1,
    Invoices = 3,
    Clients = 4,
    Suppliers = 6,
    Itineraries = 13,
    Profiles = 27,
};

using NameKey = std::array<char, 5>;

struct NumberEntry {
    std::int16_t recordNo = 0;
    std::int32_t key = 0;
};

struct NameEntry {
    std::int16_t recordNo = 0;
    NameKey key{'\0', '\0', '\0', '\0', '\0'};
};

struct KeyIndex {
    std::vector<NumberEntry> numbers;
    std::vector<NameEntry> names;
};

// First five characters of a name, space-padded; `trimmed` names are trimmed first (clients,
// suppliers, invoices), account names are taken as stored.
NameKey MakeNameKey(std::string_view name, bool trimmed = true);
std::string NameKeyText(const NameKey& key);

// Shell sort with exchange passes: gap halves from n div 2; at each gap, passes exchange entry
// i with i + gap when the later key is smaller, and the next pass stops at the last exchange.
// Equal keys are never exchanged. Number keys compare as signed integers, name keys byte-wise.
// The order of the sorts and of a sorted index: number keys as signed integers, name keys byte
// by byte.
// Inline: start-up's index check compares every entry of the large indexes with the next.
inline bool KeyBefore(const NumberEntry& a, const NumberEntry& b) { return a.key < b.key; }
inline bool KeyBefore(const NameEntry& a, const NameEntry& b) {
    // Byte by byte as unsigned bytes: the five bytes as one big-endian number.
    const auto value = [](const NameKey& k) {
        const auto byte = [&](std::size_t i) {
            return std::uint64_t{static_cast<unsigned char>(k[i])};
        };
        return byte(0) << 32 | byte(1) << 24 | byte(2) << 16 | byte(3) << 8 | byte(4);
    };
    return value(a.key) < value(b.key);
}
void SortKeyIndex(std::vector<NumberEntry>& index);
void SortNameIndex(std::vector<NameEntry>& index);
// The same sort, entry for entry, for an index in order but for the entry at `changed` (an entry
// just added at the end, or a key just changed): it compares only what can move, so an add to a
// large index costs a few comparisons instead of the full passes.
void SortKeyIndexAfterChange(std::vector<NumberEntry>& index, std::size_t changed);
void SortNameIndexAfterChange(std::vector<NameEntry>& index, std::size_t changed);

// Binary search of a sorted NumberIndex: the record number of the entry holding `key`, or 0.
int FindInNumberIndex(const std::vector<NumberEntry>& index, std::int32_t key);

// Index files: the entries one after another, no header. Number entries are the record number
// (int16) and the key (int16, or int32 for invoices); name entries the record number and the
// five key characters.
struct IndexFileFormat {
    bool wideKey;  // true: 32-bit number keys (invoices)
    std::size_t numberEntrySize() const { return wideKey ? 6 : 4; }
    static constexpr std::size_t kNameEntrySize = 7;
};

Bytes EncodeNumberIndex(const std::vector<NumberEntry>& index, IndexFileFormat format);
Bytes EncodeNameIndex(const std::vector<NameEntry>& index);
// Fills `count` entries from the file bytes; entries the bytes do not cover stay zero, and bytes
// beyond `count` entries are ignored.
std::vector<NumberEntry> DecodeNumberIndex(ByteView bytes, int count, IndexFileFormat format);
std::vector<NameEntry> DecodeNameIndex(ByteView bytes, int count);

}  // namespace store
