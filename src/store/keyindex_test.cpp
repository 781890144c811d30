#include "store/keyindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>

namespace store {
namespace {

// The exchange passes as the books define them, one comparison at a time: the sort must leave
// every entry where they leave it, equal keys included.
template <class Entry, class Less>
void ExchangePasses(std::vector<Entry>& index, Less less) {
    const std::size_t n = index.size();
    for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
        std::size_t limit = n - gap, last;
        do {
            last = 0;
            for (std::size_t i = 1; i <= limit; ++i) {
                if (less(index[i - 1 + gap], index[i - 1])) {
                    std::swap(index[i - 1 + gap], index[i - 1]);
                    last = i;
                }
            }
            limit = last;
        } while (last != 0);
    }
}

TEST(KeyIndex, SortLeavesEveryEntryWhereTheExchangePassesLeaveIt) {
    std::mt19937 rng(5);
    for (int trial = 0; trial < 400; ++trial) {
        const int n =
            trial < 380 ? static_cast<int>(rng() % 90) : 3000 + static_cast<int>(rng() % 50);
        const int keys = 1 + static_cast<int>(rng() % (trial % 2 ? 6 : 4000));
        std::vector<NumberEntry> numbers;
        std::vector<NameEntry> names;
        for (int i = 0; i < n; ++i) {
            // Mostly in record order with some out of place, or shuffled: both are met at start.
            const int key = trial % 3 ? static_cast<int>(rng() % keys) - keys / 2 : i % keys;
            numbers.push_back({static_cast<std::int16_t>(i + 1), key});
            NameKey name{'A', 'A', ' ', '\0', 'A'};
            name[rng() % 5] = static_cast<char>(rng() % keys % 256);
            names.push_back({static_cast<std::int16_t>(i + 1), name});
        }
        auto passesNumbers = numbers;
        auto passesNames = names;
        ExchangePasses(passesNumbers,
                       [](const NumberEntry& a, const NumberEntry& b) { return a.key < b.key; });
        ExchangePasses(passesNames, [](const NameEntry& a, const NameEntry& b) {
            return std::memcmp(a.key.data(), b.key.data(), 5) < 0;
        });
        SortKeyIndex(numbers);
        SortNameIndex(names);
        ASSERT_EQ(EncodeNumberIndex(numbers, {true}), EncodeNumberIndex(passesNumbers, {true}))
            << "trial " << trial;
        ASSERT_EQ(EncodeNameIndex(names), EncodeNameIndex(passesNames)) << "trial " << trial;
    }
}

// Distinct number keys anywhere in the 32-bit range, the ends and both sides of zero among them,
// come out in signed order (the only order of distinct keys).
TEST(KeyIndex, SortsDistinctKeysOfTheWholeRange) {
    std::mt19937 rng(3);
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<std::int32_t> keys = {INT32_MIN, INT32_MAX, 0, -1, 1, -2048, 2047, 1 << 22};
        while (keys.size() < 6000) keys.push_back(static_cast<std::int32_t>(rng()));
        if (trial % 2) {
            for (std::int32_t& k : keys) k = static_cast<std::int32_t>(rng() % 100000) * 37;
        }
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        std::vector<NumberEntry> numbers;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            numbers.push_back({static_cast<std::int16_t>(i + 1), keys[i]});
        }
        std::shuffle(numbers.begin(), numbers.end(), rng);
        SortKeyIndex(numbers);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ASSERT_EQ(numbers[i].key, keys[i]) << "trial " << trial << " entry " << i;
            ASSERT_EQ(numbers[i].recordNo, static_cast<std::int16_t>(i + 1));
        }
    }
}

// The sort after one change must leave every entry where the full sort leaves it, equal keys
// included, since the index files are compared byte for byte with what the full sort writes.
TEST(KeyIndex, SortAfterOneChangeMatchesTheFullSortEntryForEntry) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = static_cast<int>(rng() % 70);
        // A third of the trials have keys enough for none to repeat (mostly).
        const int keys = trial % 3 == 0 ? 1000000 : 1 + static_cast<int>(rng() % 8);
        std::vector<NumberEntry> numbers;
        std::vector<NameEntry> names;
        for (int i = 0; i < n; ++i) {
            numbers.push_back(
                {static_cast<std::int16_t>(i + 1), static_cast<std::int32_t>(rng() % keys)});
            NameKey key{'A', 'A', 'A', 'A', 'A'};
            key[rng() % 2] = static_cast<char>('A' + rng() % keys);
            names.push_back({static_cast<std::int16_t>(i + 1), key});
        }
        SortKeyIndex(numbers);
        SortNameIndex(names);
        std::size_t changed = 0;
        if (n == 0 || rng() % 2) {  // an entry added at the end
            numbers.push_back(
                {static_cast<std::int16_t>(n + 1), static_cast<std::int32_t>(rng() % keys)});
            NameKey key{'A', 'A', 'A', 'A', 'A'};
            key[0] = static_cast<char>('A' + rng() % keys);
            names.push_back({static_cast<std::int16_t>(n + 1), key});
            changed = static_cast<std::size_t>(n);
        } else {  // a key changed in place (a rename)
            changed = rng() % static_cast<std::size_t>(n);
            numbers[changed].key = static_cast<std::int32_t>(rng() % keys);
            names[changed].key[rng() % 2] = static_cast<char>('A' + rng() % keys);
        }
        auto fullNumbers = numbers;
        auto fullNames = names;
        SortKeyIndex(fullNumbers);
        SortNameIndex(fullNames);
        SortKeyIndexAfterChange(numbers, changed);
        SortNameIndexAfterChange(names, changed);
        ASSERT_EQ(EncodeNumberIndex(numbers, {true}), EncodeNumberIndex(fullNumbers, {true}))
            << "trial " << trial;
        ASSERT_EQ(EncodeNameIndex(names), EncodeNameIndex(fullNames)) << "trial " << trial;
    }
}

TEST(KeyIndex, SortsNumbersAndNamesAscending) {
    std::mt19937 rng(7);
    for (int n : {0, 1, 2, 3, 17, 1000}) {
        std::vector<NumberEntry> numbers;
        std::vector<NameEntry> names;
        for (int i = 0; i < n; ++i) {
            numbers.push_back(
                {static_cast<std::int16_t>(i + 1), static_cast<std::int32_t>(rng() % 500) - 100});
            NameKey key;
            for (char& c : key) c = static_cast<char>('A' + rng() % 4);
            names.push_back({static_cast<std::int16_t>(i + 1), key});
        }
        auto keysOf = [](const auto& v) {
            std::vector<decltype(v[0].key)> keys;
            for (const auto& e : v) keys.push_back(e.key);
            return keys;
        };
        auto sortedNumbers = keysOf(numbers);
        std::sort(sortedNumbers.begin(), sortedNumbers.end());
        auto sortedNames = keysOf(names);
        std::sort(sortedNames.begin(), sortedNames.end(), [](const NameKey& a, const NameKey& b) {
            return std::memcmp(a.data(), b.data(), 5) < 0;
        });
        const auto before = numbers;
        SortKeyIndex(numbers);
        SortNameIndex(names);
        EXPECT_EQ(keysOf(numbers), sortedNumbers) << n;
        EXPECT_EQ(keysOf(names), sortedNames) << n;
        // Record numbers travel with their keys.
        for (const NumberEntry& e : numbers) EXPECT_EQ(before[e.recordNo - 1].key, e.key);
    }
}

TEST(KeyIndex, NameKeysCompareAsBytes) {
    std::vector<NameEntry> names = {
        {1, MakeNameKey("\xC9TOILE")}, {2, MakeNameKey("zeta")}, {3, MakeNameKey("ZETA")}};
    SortNameIndex(names);
    EXPECT_EQ(names[0].recordNo, 3);  // capitals before small letters before Latin-1
    EXPECT_EQ(names[1].recordNo, 2);
    EXPECT_EQ(names[2].recordNo, 1);
    EXPECT_EQ(NameKeyText(MakeNameKey("  AB  ")), "AB   ");
    EXPECT_EQ(NameKeyText(MakeNameKey("  AB", false)), "  AB ");
}

TEST(KeyIndex, BinarySearchFindsOnlyRealEntries) {
    std::vector<NumberEntry> index = {{3, 100}, {1, 105}, {2, 230}};
    EXPECT_EQ(FindInNumberIndex(index, 105), 1);
    EXPECT_EQ(FindInNumberIndex(index, 230), 2);
    EXPECT_EQ(FindInNumberIndex(index, 0), 0);
    EXPECT_EQ(FindInNumberIndex(index, 231), 0);
    EXPECT_EQ(FindInNumberIndex(index, 99), 0);
    EXPECT_EQ(FindInNumberIndex({}, 100), 0);
}

TEST(KeyIndex, BinarySearchProbesFromTheMiddleOfOneToCount) {
    // The probe is (low + high) div 2 over entries 1..count, so which entry is taken is fixed:
    // it decides the record among equal keys and what is found past trailing missing entries.
    struct Case {
        std::vector<NumberEntry> index;
        std::int32_t key;
        int recordNo;
    };
    const Case cases[] = {
        {{{1, 100}, {2, 101}, {0, 0}, {0, 0}}, 101, 2},
        {{{1, 100}, {2, 101}, {0, 0}, {0, 0}}, 100, 1},
        {{{1, 7}, {2, 7}, {3, 7}, {4, 7}}, 7, 2},
        {{{1, 5}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 9}}, 7, 3},
        {{{4, 7}, {3, 7}}, 7, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindInNumberIndex(c.index, c.key), c.recordNo)
            << c.key << " in " << c.index.size();
    }
}

TEST(KeyIndex, IndexFilesShorterOrLongerThanTheCount) {
    const std::vector<NumberEntry> numbers = {{2, 70000}, {1, 70001}};
    const Bytes wide = EncodeNumberIndex(numbers, {true});
    ASSERT_EQ(wide.size(), 12u);
    EXPECT_EQ(GetInt16(wide, 6), 1);
    EXPECT_EQ(GetInt32(wide, 8), 70001);

    // Three records but two entries on disk: the third stays zero and is skipped by look-ups.
    const auto longer = DecodeNumberIndex(wide, 3, {true});
    ASSERT_EQ(longer.size(), 3u);
    EXPECT_EQ(longer[1].key, 70001);
    EXPECT_EQ(longer[2].recordNo, 0);
    // One record: the extra entry on disk is ignored; a cut entry is not read.
    EXPECT_EQ(DecodeNumberIndex(wide, 1, {true}).size(), 1u);
    const Bytes cut(wide.begin(), wide.begin() + 9);
    EXPECT_EQ(DecodeNumberIndex(cut, 2, {true})[1].recordNo, 0);

    const std::vector<NameEntry> names = {{7, MakeNameKey("AMBLER")}};
    const Bytes nameBytes = EncodeNameIndex(names);
    ASSERT_EQ(nameBytes.size(), 7u);
    EXPECT_EQ(std::string(nameBytes.begin() + 2, nameBytes.end()), "AMBLE");
    EXPECT_EQ(DecodeNameIndex(nameBytes, 2)[0].recordNo, 7);
    EXPECT_EQ(DecodeNameIndex(nameBytes, 2)[1].recordNo, 0);

    const Bytes narrow = EncodeNumberIndex({{5, 101}}, {false});
    EXPECT_EQ(narrow.size(), 4u);
    EXPECT_EQ(GetInt16(narrow, 2), 101);
}

}  // namespace
}  // namespace store
