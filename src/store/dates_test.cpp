#include "store/dates.h"

#include <gtest/gtest.h>

namespace store {
namespace {

Clock FixedClock(int day, int month, int year) {
    Clock c;
    c.setToday({day, month, year});
    return c;
}

TEST(Dates, ClockGivesTheFixedDateOrTheSystemDate) {
    Clock c = FixedClock(20, 3, 2026);
    EXPECT_EQ(TodayText(c), "20-03-26");
    c.useSystemDate();
    EXPECT_FALSE(c.isFixed());
    const CivilDate now = c.today();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31);
}

TEST(Dates, DateToDayNumberAndCentury) {
    const struct {
        const char* text;
        std::int32_t dayNumber;
    } cases[] = {
        {"31-12-25", 2025 * 420 + 12 * 32 + 31},
        {"01-01-00", 2000 * 420 + 32 + 1},
        {"31-12-89", 2089 * 420 + 12 * 32 + 31},
        {"01-01-90", 1990 * 420 + 32 + 1},
        {"15-06-99", 1999 * 420 + 6 * 32 + 15},
        {"", 0},
        {"        ", 0},
        {"15-00-25", 25 * 420 + 15},  // no month: the year is taken without its century
        {" 5- 3-26", 2026 * 420 + 3 * 32 + 5},
    };
    for (const auto& c : cases) EXPECT_EQ(DateToDayNumber(c.text), c.dayNumber) << c.text;
    EXPECT_LT(DateToDayNumber("31-12-99"), DateToDayNumber("01-01-00"));
    EXPECT_EQ(DateToDayNumber("15-03-25") + 420, DateToDayNumber("15-03-26"));
}

TEST(Dates, DayNumberToDate) {
    EXPECT_EQ(DayNumberToDate(2025 * 420 + 12 * 32 + 31), "31-12-25");
    EXPECT_EQ(DayNumberToDate(1999 * 420 + 32 + 5), "05-01-99");
    EXPECT_EQ(DayNumberToDate(0), "00-00-00");
    EXPECT_EQ(DayNumberToDate(-5), "        ");
}

TEST(Dates, EveryValidDateRoundTrips) {
    const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int yy : {0, 24, 25, 89, 90, 99}) {
        for (int mm = 1; mm <= 12; ++mm) {
            for (int dd = 1; dd <= monthDays[mm - 1]; ++dd) {
                const std::string t = DateText({dd, mm, 2000 + yy});
                ASSERT_EQ(DayNumberToDate(DateToDayNumber(t)), t);
            }
        }
    }
}

TEST(Dates, CompleteDate) {
    const Clock today = FixedClock(20, 3, 2026);
    const struct {
        const char* typed;
        const char* text;
        bool beep;
    } cases[] = {
        {"D", "20-03-26", false},
        {"5", "05-03-26", false},
        {"15", "15-03-26", false},
        {"5JAN", "05-01-26", false},
        {"15JAN", "15-01-26", false},
        {"5JAN27", "05-01-27", false},
        {"15DEC27", "15-12-27", false},
        {"15-01-26", "15-01-26", false},
        {"", "", false},
        {"ABC", "ABC", false},  // too short to be judged
        {"1501", "        ", true},
        {"15-13-26", "        ", true},
        {"32-01-26", "        ", true},
        {"00-01-26", "        ", true},
        {"5XYZ", "        ", true},  // no month name found
        {"45", "        ", true},
        {"X", "        ", true},
    };
    for (const auto& c : cases) {
        const CompletedDate r = CompleteDate(c.typed, today);
        EXPECT_EQ(r.text, c.text) << c.typed;
        EXPECT_EQ(r.beep, c.beep) << c.typed;
    }
}

TEST(Dates, MonthNamesAndShortDate) {
    EXPECT_EQ(MonthFromName("15JAN26"), "01");
    EXPECT_EQ(MonthFromName("DECEMBER"), "12");
    EXPECT_EQ(MonthFromName("DECJAN"), "12");  // the later month in JAN..DEC order wins
    EXPECT_EQ(MonthFromName("15-01-26"), "");
    EXPECT_EQ(MonthFromName("jan"), "");

    EXPECT_EQ(ShortDate("15-01-25"), "JAN 15/25");
    EXPECT_EQ(ShortDate("01-12-99"), "DEC 01/99");
    EXPECT_EQ(ShortDate("15-13-25"), "15/25");
}

TEST(Dates, LastDayOfPreviousMonth) {
    const struct {
        CivilDate today;
        const char* text;
    } cases[] = {
        {{15, 1, 2025}, "31-12-24"}, {{1, 1, 2000}, "31-12-99"},  {{10, 3, 2024}, "28-02-24"},
        {{31, 5, 2026}, "30-04-26"}, {{1, 7, 2026}, "30-06-26"},  {{9, 10, 2026}, "30-09-26"},
        {{2, 12, 2026}, "30-11-26"}, {{28, 2, 2026}, "31-01-26"}, {{1, 9, 2026}, "31-08-26"},
    };
    for (const auto& c : cases) EXPECT_EQ(LastDayOfPreviousMonth(c.today), c.text) << c.text;

    // First start on 15-01-25: the year end is 31-12-25.
    EXPECT_EQ(DayNumberToDate(DateToDayNumber(LastDayOfPreviousMonth({15, 1, 2025})) + 420),
              "31-12-25");
}

}  // namespace
}  // namespace store
