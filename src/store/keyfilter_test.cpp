#include "store/keyfilter.h"

#include <gtest/gtest.h>

namespace store {
namespace {

constexpr int kNone = -1;  // the character is dropped

TEST(KeyFilter, WhatPassesInEachMode) {
    const struct {
        int mode;
        int key;
        int passes;  // kNone: dropped
        bool beep;
        bool enterSwallowed;
    } cases[] = {
        {0, 'a', 'A', false, false},       {0, 'Z', 'Z', false, false},
        {0, '5', '5', false, false},       {0, 0xE9, 0xC9, false, false},  // e-acute to E-acute
        {0, 0xF7, 0xF7, false, false},  // the division sign is no letter
        {0, 0xFF, 0xFF, false, false},  // y-diaeresis has no Latin-1 capital
        {3, 'q', 'Q', false, false},       {0, kEnter, kEnter, false, false},
        {3, kEnter, kEnter, false, false}, {0, kBackspace, kBackspace, false, false},
        {1, '7', '7', false, false},       {1, kBackspace, kBackspace, false, false},
        {1, '.', kNone, true, false},      {1, 'a', kNone, true, false},
        {1, kEnter, kNone, false, true},   {2, '.', '.', false, false},
        {2, '-', '-', false, false},       {2, '0', '0', false, false},
        {2, ',', kNone, true, false},      {2, ' ', kNone, true, false},
        {2, kEnter, kNone, false, true},   {4, 'a', 'a', false, false},
        {4, '@', '@', false, false},       {4, kEnter, kNone, false, true},
    };
    for (const auto& c : cases) {
        const KeyFilterResult r = FilterKey(c.mode, c.key, false);
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " key " << c.key);
        EXPECT_EQ(r.key.value_or(kNone), c.passes);
        EXPECT_EQ(r.beep, c.beep);
        EXPECT_EQ(r.enterSwallowed, c.enterSwallowed);
    }
}

TEST(KeyFilter, NumericModesTypeOver) {
    EXPECT_TRUE(FilterKey(1, '2', false).selectAtCursor);
    EXPECT_TRUE(FilterKey(2, '.', false).selectAtCursor);
    EXPECT_FALSE(FilterKey(1, '2', true).selectAtCursor);  // a selection is replaced as it is
    EXPECT_FALSE(FilterKey(1, kBackspace, false).selectAtCursor);
    EXPECT_FALSE(FilterKey(1, 'x', false).selectAtCursor);  // dropped
    EXPECT_FALSE(FilterKey(0, 'a', false).selectAtCursor);
    EXPECT_FALSE(FilterKey(4, '1', false).selectAtCursor);
}

TEST(KeyFilter, KeystrokesOnAFieldText) {
    const struct {
        FieldText before;
        int mode;
        int key;
        FieldText after;
    } cases[] = {
        {{"150", 1, 0}, 1, '2', {"120", 2, 0}},   // overtype at the cursor
        {{"150", 3, 0}, 1, '7', {"1507", 4, 0}},  // at the end there is nothing to type over
        {{"150", 0, 3}, 2, '9', {"9", 1, 0}},     // a selection is replaced
        {{"150", 2, 0}, 1, kBackspace, {"10", 1, 0}},
        {{"150", 1, 0}, 1, 'x', {"150", 1, 0}},  // dropped
        {{"150", 1, 0}, 2, kEnter, {"150", 1, 0}},
        {{"ab", 2, 0}, 0, 'c', {"abC", 3, 0}},  // text modes insert
        {{"ab", 1, 0}, 4, 'c', {"acb", 2, 0}},
        {{"ab", 9, 5}, 1, '1', {"ab1", 3, 0}},  // cursor past the end is brought back
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyKeystroke(c.before, c.mode, c.key), c.after)
            << c.before.text << " mode " << c.mode << " key " << c.key;
    }
}

}  // namespace
}  // namespace store
