#include "store/keyindex.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace store {

NameKey MakeNameKey(std::string_view name, bool trimmed) {
    const std::string source = trimmed ? Trim(name) : std::string(name);
    NameKey key{' ', ' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < key.size() && i < source.size(); ++i) key[i] = source[i];
    return key;
}

std::string NameKeyText(const NameKey& key) { return std::string(key.begin(), key.end()); }

namespace {

// The exchange passes at one gap compare only entries `gap` apart, exchange a pair only when the
// later key is smaller (never equal keys), and end when no pair is out of order. So they leave
// every chain of entries `gap` apart (positions start, start + gap, ...) in order, with equal
// keys in the order they had: an exchange sort of neighbours is a stable sort. A stable sort of
// each chain therefore leaves every entry exactly where the passes leave it, in n log n per gap
// instead of the passes' quadratic worst case.
template <class Entry, class Less>
void SortChains(std::vector<Entry>& index, Less less, std::size_t gap) {
    const std::size_t n = index.size();
    if (gap == 1) {
        if (!std::is_sorted(index.begin(), index.end(), less)) {
            std::stable_sort(index.begin(), index.end(), less);
        }
        return;
    }
    std::vector<Entry> chain;
    chain.reserve(n / gap + 1);
    for (std::size_t start = 0; start < gap && start < n; ++start) {
        chain.clear();
        for (std::size_t i = start; i < n; i += gap) chain.push_back(index[i]);
        if (std::is_sorted(chain.begin(), chain.end(), less)) continue;
        std::stable_sort(chain.begin(), chain.end(), less);
        std::size_t k = 0;
        for (std::size_t i = start; i < n; i += gap) index[i] = chain[k++];
    }
}

// The passes from gap `gap` on. Where the passes at that gap have already begun, the pairs they
// have not reached yet are in order, so finishing them is the same stable sort of the chains.
template <class Entry, class Less>
void ShellPasses(std::vector<Entry>& index, Less less, std::size_t gap) {
    for (; gap > 0; gap /= 2) SortChains(index, less, gap);
}

// The entries in key order (any order of equal keys).
template <class Entry, class Less>
std::vector<Entry> SortedCopy(const std::vector<Entry>& index, Less less) {
    std::vector<Entry> sorted = index;
    std::sort(sorted.begin(), sorted.end(), less);
    return sorted;
}

// Number keys by a radix sort of three passes of 11 bits over the key with its sign bit turned
// (so the unsigned order is the signed one): the itinerary and profile indexes are sorted at
// every start, and this takes a fraction of a comparison sort's time.
template <class Less>
std::vector<NumberEntry> SortedCopy(const std::vector<NumberEntry>& index, Less) {
    const auto digit = [](const NumberEntry& e, int pass) {
        const std::uint32_t u = static_cast<std::uint32_t>(e.key) ^ 0x80000000u;
        return (u >> (11 * pass)) & 0x7ffu;
    };
    std::vector<NumberEntry> from = index;
    std::vector<NumberEntry> to(index.size());
    std::vector<std::size_t> at(2048);
    for (int pass = 0; pass < 3; ++pass) {
        std::fill(at.begin(), at.end(), 0);
        for (const NumberEntry& e : from) ++at[digit(e, pass)];
        std::size_t sum = 0;
        for (std::size_t& a : at) sum += std::exchange(a, sum);
        for (const NumberEntry& e : from) to[at[digit(e, pass)]++] = e;
        from.swap(to);
    }
    return from;
}

template <class Entry, class Less>
void ShellSort(std::vector<Entry>& index, Less less) {
    // A sorted index gives no exchange at any gap, so the passes can be skipped: the common add
    // (a new invoice number above every other) costs one look along the index.
    if (std::is_sorted(index.begin(), index.end(), less)) return;
    const std::size_t n = index.size();
    if (n < 2) return;
    // Without equal keys there is only one order, so any sort gives it; the passes matter only
    // for where they leave equal keys.
    std::vector<Entry> sorted = SortedCopy(index, less);
    const auto equal = [&](const Entry& a, const Entry& b) { return !less(a, b) && !less(b, a); };
    if (std::adjacent_find(sorted.begin(), sorted.end(), equal) == sorted.end()) {
        index = std::move(sorted);
        return;
    }
    ShellPasses(index, less, n / 2);
}

// The same passes over an index that is in order except at the `changed` position, giving the
// same result entry for entry. Two entries that have not moved are still in order, so a pair of
// them is never exchanged: only pairs with a position some exchange has touched are compared,
// in the order the full passes would meet them, and the "last exchange" limits come out the
// same. An index out of order elsewhere gets the full passes.
template <class Entry, class Less>
void ShellSortAfterChange(std::vector<Entry>& index, Less less, std::size_t changed) {
    const std::size_t n = index.size();
    if (changed >= n) return ShellSort(index, less);
    const Entry* previous = nullptr;
    bool distinct = true;
    for (std::size_t i = 0; i < n; ++i) {
        if (i == changed) continue;
        if (previous && less(index[i], *previous)) return ShellSort(index, less);
        if (previous && !less(*previous, index[i])) distinct = false;
        previous = &index[i];
    }
    if (distinct) {
        // Without equal keys there is one order: the changed entry moves into its place (two
        // moves along the index) unless its key equals another's.
        const Entry moved = index[changed];
        index.erase(index.begin() + static_cast<std::ptrdiff_t>(changed));
        const auto at = std::lower_bound(index.begin(), index.end(), moved, less);
        if (at == index.end() || less(moved, *at)) {
            index.insert(at, moved);
            return;
        }
        index.insert(index.begin() + static_cast<std::ptrdiff_t>(changed), moved);
    }
    std::vector<std::size_t> touched{changed};
    std::vector<char> isTouched(n, 0);
    isTouched[changed] = 1;
    for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
        std::size_t limit = n - gap;
        std::size_t last;
        do {
            // Once an entry has moved far (an add in the middle shifts half the index), the plain
            // passes are quicker; they go on from this very pass.
            if (touched.size() > n / 16 + 8) return ShellPasses(index, less, gap);
            last = 0;
            // Pass positions i (1-based, comparing i-1 with i-1+gap) that involve a touched
            // entry, in increasing order; exchanges add positions further on.
            std::set<std::size_t> due;
            const auto add = [&](std::size_t at) {
                if (at + 1 <= limit) due.insert(at + 1);
                if (at >= gap && at - gap + 1 <= limit) due.insert(at - gap + 1);
            };
            for (std::size_t at : touched) add(at);
            std::size_t done = 0;
            while (!due.empty()) {
                const std::size_t i = *due.begin();
                due.erase(due.begin());
                if (i <= done) continue;
                done = i;
                Entry& a = index[i - 1];
                Entry& b = index[i - 1 + gap];
                if (less(b, a)) {
                    std::swap(a, b);
                    last = i;
                    for (std::size_t at : {i - 1, i - 1 + gap}) {
                        if (!isTouched[at]) touched.push_back(at);
                        isTouched[at] = 1;
                    }
                    if (i + gap <= limit) due.insert(i + gap);
                }
            }
            limit = last;
        } while (last != 0);
    }
}

}  // namespace

void SortKeyIndexAfterChange(std::vector<NumberEntry>& index, std::size_t changed) {
    ShellSortAfterChange(
        index, [](const NumberEntry& a, const NumberEntry& b) { return KeyBefore(a, b); }, changed);
}
void SortNameIndexAfterChange(std::vector<NameEntry>& index, std::size_t changed) {
    ShellSortAfterChange(
        index, [](const NameEntry& a, const NameEntry& b) { return KeyBefore(a, b); }, changed);
}

void SortKeyIndex(std::vector<NumberEntry>& index) {
    ShellSort(index, [](const NumberEntry& a, const NumberEntry& b) { return KeyBefore(a, b); });
}

void SortNameIndex(std::vector<NameEntry>& index) {
    ShellSort(index, [](const NameEntry& a, const NameEntry& b) { return KeyBefore(a, b); });
}

int FindInNumberIndex(const std::vector<NumberEntry>& index, std::int32_t key) {
    // Entries are numbered 1..count and the probe is (low + high) div 2, as the books have
    // always searched: among equal keys, and past missing entries (record number 0, key 0) at
    // the end of an index read from a short file, the same entry is found.
    std::int64_t low = 1;
    std::int64_t high = static_cast<std::int64_t>(index.size());
    while (high >= low) {
        const std::int64_t mid = (low + high) / 2;
        const NumberEntry& entry = index[static_cast<std::size_t>(mid - 1)];
        if (entry.key == key) return entry.recordNo > 0 ? entry.recordNo : 0;
        if (entry.key > key) {
            high = mid - 1;
        } else {
            low = mid + 1;
        }
    }
    return 0;
}

Bytes EncodeNumberIndex(const std::vector<NumberEntry>& index, IndexFileFormat format) {
    const std::size_t size = format.numberEntrySize();
    Bytes out(index.size() * size);
    for (std::size_t i = 0; i < index.size(); ++i) {
        PutInt16(out, i * size, index[i].recordNo);
        if (format.wideKey) {
            PutInt32(out, i * size + 2, index[i].key);
        } else {
            PutInt16(out, i * size + 2, static_cast<std::int16_t>(index[i].key));
        }
    }
    return out;
}

Bytes EncodeNameIndex(const std::vector<NameEntry>& index) {
    constexpr std::size_t size = IndexFileFormat::kNameEntrySize;
    Bytes out(index.size() * size);
    for (std::size_t i = 0; i < index.size(); ++i) {
        PutInt16(out, i * size, index[i].recordNo);
        std::memcpy(out.data() + i * size + 2, index[i].key.data(), 5);
    }
    return out;
}

std::vector<NumberEntry> DecodeNumberIndex(ByteView bytes, int count, IndexFileFormat format) {
    const std::size_t size = format.numberEntrySize();
    std::vector<NumberEntry> index(static_cast<std::size_t>(count > 0 ? count : 0));
    const std::size_t n = std::min(index.size(), bytes.size() / size);
    for (std::size_t i = 0; i < n; ++i) {
        index[i].recordNo = GetInt16(bytes, i * size);
        index[i].key =
            format.wideKey ? GetInt32(bytes, i * size + 2) : GetInt16(bytes, i * size + 2);
    }
    return index;
}

std::vector<NameEntry> DecodeNameIndex(ByteView bytes, int count) {
    constexpr std::size_t size = IndexFileFormat::kNameEntrySize;
    std::vector<NameEntry> index(static_cast<std::size_t>(count > 0 ? count : 0));
    const std::size_t n = std::min(index.size(), bytes.size() / size);
    for (std::size_t i = 0; i < n; ++i) {
        index[i].recordNo = GetInt16(bytes, i * size);
        std::memcpy(index[i].key.data(), bytes.data() + i * size + 2, 5);
    }
    return index;
}

}  // namespace store
