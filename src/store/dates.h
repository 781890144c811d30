#pragma once

// Date text and DayNumber, and the clock "today" is taken from.
//
// Date text: eight characters dd-mm-yy (two digits each, "-" between). DayNumber: a 32-bit
// number, year with century x 420 + month x 32 + day. DayNumbers order like the dates they stand
// for and adding 420 gives the same day a year later, but their differences are not counts of
// days. 0 means no date. Two-digit years below 90 are 20yy, 90 and above 19yy.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// A calendar date; `year` with its century (2026).
struct CivilDate {
    int day = 1;
    int month = 1;
    int year = 2000;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Where "today" comes from. By default the system's local date; a fixed date set with
// setToday() is returned instead until useSystemDate() is called (tests and scenarios).
class Clock {
  public:
    CivilDate today() const;
    void setToday(CivilDate date) { m_fixed = date; }
    void useSystemDate() { m_fixed.reset(); }
    bool isFixed() const { return m_fixed.has_value(); }

  private:
    std::optional<CivilDate> m_fixed;
};

// Today's date as date text, "dd-mm-yy".
std::string TodayText(const Clock& clock);

// The date text of a calendar date, "dd-mm-yy".
std::string DateText(const CivilDate& date);

// DayNumber of a date text: day from characters 1-2, month from 4-5, year from the last two;
// each is the leading number of its characters (spaces skipped, 0 where there is none). With a
// month above 0 the year gets its century; otherwise the two-digit year is used as it stands.
// An empty or blank text gives 0.
std::int32_t DateToDayNumber(std::string_view text);

// Date text of a DayNumber ("00-00-00" for 0). A negative number is no date: eight spaces.
std::string DayNumberToDate(std::int32_t dayNumber);

// The result of completing a date field's entry.
struct CompletedDate {
    std::string text;   // what the field shows now
    bool beep = false;  // the entry was invalid and has been blanked to eight spaces
};

// Completes what was typed into a date field (in capitals) when the field loses the focus:
// "D" is today; 5 and 15 take today's month and year; 5JAN and 15JAN take today's year; 5JAN26
// and 15JAN26 are written out. A result shorter than four characters is returned as it stands
// (an empty field stays empty). Any other result must have "-" as its third or sixth character,
// a day 1-31 and a month 1-12, or it is blanked with a beep.
CompletedDate CompleteDate(std::string_view typed, const Clock& clock);

// "01".."12" for the last of JAN..DEC (tested in that order) found anywhere in the text; else "".
std::string MonthFromName(std::string_view text);

// "JAN 15/25" for 15-01-25. A month part other than "01".."12" leaves out the letters and the
// space ("15/25").
std::string ShortDate(std::string_view dateText);

// The last day of the month before `today`, as date text: January goes to 31 December of the
// previous two-digit year (00 to 99); February always has 28 days; April, June, September and
// November 30; the others 31. Used for the year-end date of a first start.
std::string LastDayOfPreviousMonth(const CivilDate& today);

}  // namespace store
