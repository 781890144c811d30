#include "store/masterrecords.h"

#include <gtest/gtest.h>

#include "store/testing/clienttesting.h"

namespace store {
namespace {

TEST(MasterRecords, BoxTextsAndTotalsDisplay) {
    EXPECT_EQ(NumberBoxText(0), "");
    EXPECT_EQ(RateBoxText(0.0f), "");
    EXPECT_EQ(RateBoxText(0.35f), ".35");
    EXPECT_EQ(NumberCaption(100), "No.  100");
    const auto lines = TotalsLines(100, 0, -12.5);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Tot     100.00");
    EXPECT_EQ(lines[1], "Pd            ");
    EXPECT_EQ(lines[2], "Bal     -12.50");
}

TEST(MasterRecords, NextNumberAfterTheHighestAndWrappingAbove9999) {
    const struct {
        std::vector<int> numbers;
        int next;
    } cases[] = {
        {{}, 100},         {{5, 7}, 100},
        {{100, 250}, 251}, {{100, 101, 103, 9999}, 102},
        {{9999}, 100},     {{100, 101, 102, 9999}, 103},
    };
    for (const auto& c : cases) {
        testing::Books books;
        testing::WriteClients(books, c.numbers);
        EXPECT_EQ(NextMasterNumber(*books.store, IndexKind::Clients), c.next)
            << c.numbers.size() << " clients";
    }
}

}  // namespace
}  // namespace store
