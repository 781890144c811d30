#include "receivables/masterrecords.h"

#include <gtest/gtest.h>

#include "receivables/testing/clienttesting.h"

namespace receivables {
namespace {

TEST(MasterRecords, NumericValueReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},        {"  ", 0},    {".35", 0.35}, {"0.99", 0.99}, {"-12.5", -12.5},
        {"1.2.3", 1.2}, {"12-3", 12}, {"-", 0},      {".", 0},       {"  40.00", 40},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
    EXPECT_EQ(WholeNumberValue("32767"), std::int16_t{32767});
    EXPECT_EQ(WholeNumberValue("12.9"), std::int16_t{12});
    EXPECT_FALSE(WholeNumberValue("99999").has_value());
}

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
        store::testing::Books books;
        testing::WriteClients(books, c.numbers);
        EXPECT_EQ(NextMasterNumber(*books.store, store::IndexKind::Clients), c.next)
            << c.numbers.size() << " clients";
    }
}

}  // namespace
}  // namespace receivables
