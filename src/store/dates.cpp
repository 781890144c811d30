#include "store/dates.h"

#include <array>
#include <ctime>

#include "store/coding.h"

namespace store {
namespace {

constexpr std::array<const char*, 12> kMonthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Characters `start` (1-based) to start + count - 1, as far as the text goes.
std::string_view Mid(std::string_view s, std::size_t start, std::size_t count) {
    if (start == 0 || start > s.size()) return {};
    return s.substr(start - 1, count);
}

std::string_view Right(std::string_view s, std::size_t count) {
    return count >= s.size() ? s : s.substr(s.size() - count);
}

// The leading whole number of a short text: spaces are skipped (also between digits), an
// optional sign is taken, and reading stops at the first other character. 0 when none.
int LeadingNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] == ' ') continue;
        if (s[i] < '0' || s[i] > '9') break;
        if (value < 100000000) value = value * 10 + (s[i] - '0');
    }
    return static_cast<int>(negative ? -value : value);
}

// Whether a text reads as a number: optional spaces and sign, digits with at most one point.
bool IsNumber(std::string_view s) {
    const std::string t = Trim(s);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    bool digit = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            digit = true;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

std::string TwoDigits(int n) {
    n %= 100;
    if (n < 0) n = -n;
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

bool IsValidDateText(std::string_view t) {
    const bool dash = (t.size() >= 3 && t[2] == '-') || (t.size() >= 6 && t[5] == '-');
    const int day = LeadingNumber(Mid(t, 1, 2));
    const int month = LeadingNumber(Mid(t, 4, 2));
    return dash && day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

}  // namespace

CivilDate Clock::today() const {
    if (m_fixed) return *m_fixed;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return CivilDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

std::string DateText(const CivilDate& date) {
    return TwoDigits(date.day) + "-" + TwoDigits(date.month) + "-" +
           TwoDigits(((date.year % 100) + 100) % 100);
}

std::string TodayText(const Clock& clock) { return DateText(clock.today()); }

std::int32_t DateToDayNumber(std::string_view text) {
    const int dd = LeadingNumber(Mid(text, 1, 2));
    const int mm = LeadingNumber(Mid(text, 4, 2));
    const int yy = LeadingNumber(Right(text, 2));
    int year = yy;
    if (mm > 0) year = yy < 90 ? 2000 + yy : 1900 + yy;
    return year * 420 + mm * 32 + dd;
}

std::string DayNumberToDate(std::int32_t dayNumber) {
    if (dayNumber < 0) return std::string(8, ' ');
    const int year = dayNumber / 420;
    const int rest = dayNumber % 420;
    return TwoDigits(rest % 32) + "-" + TwoDigits(rest / 32) + "-" + TwoDigits(year);
}

CompletedDate CompleteDate(std::string_view typed, const Clock& clock) {
    const std::string text = Trim(typed);
    const std::string today = TodayText(clock);
    if (text == "D") return {today, false};

    const std::string month = MonthFromName(text);
    const std::string todayMonth(Mid(today, 4, 2));
    const std::string todayYear(Right(today, 2));
    const std::string first(Mid(text, 1, 1));
    const std::string firstTwo(Mid(text, 1, 2));
    const std::string lastTwo(Right(text, 2));

    std::string result = text;
    switch (text.size()) {
        case 1:
            result = "0" + first + "-" + todayMonth + "-" + todayYear;
            break;
        case 2:
            result = firstTwo + "-" + todayMonth + "-" + todayYear;
            break;
        case 4:
            if (!IsNumber(Mid(text, 2, 3))) result = "0" + first + "-" + month + "-" + todayYear;
            break;
        case 5:
            result = firstTwo + "-" + month + "-" + todayYear;
            break;
        case 6:
            if (!IsNumber(Mid(text, 2, 3))) result = "0" + first + "-" + month + "-" + lastTwo;
            break;
        case 7:
            result = firstTwo + "-" + month + "-" + lastTwo;
            break;
        default:
            break;
    }

    if (Trim(result).size() < 4) return {result, false};
    if (IsValidDateText(result)) return {result, false};
    return {std::string(8, ' '), true};
}

std::string MonthFromName(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
        if (text.find(kMonthNames[i]) != std::string_view::npos) {
            result = TwoDigits(static_cast<int>(i) + 1);
        }
    }
    return result;
}

std::string ShortDate(std::string_view dateText) {
    std::string letters;
    const std::string_view monthPart = Mid(dateText, 4, 2);
    for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
        if (monthPart == TwoDigits(static_cast<int>(i) + 1)) {
            letters = std::string(kMonthNames[i]) + " ";
        }
    }
    return letters + std::string(Mid(dateText, 1, 2)) + "/" + std::string(Right(dateText, 2));
}

std::string LastDayOfPreviousMonth(const CivilDate& today) {
    int month = today.month - 1;
    int year = today.year;
    if (month < 1) {
        month = 12;
        --year;
    }
    int day = 31;
    if (month == 2) {
        day = 28;
    } else if (month == 4 || month == 6 || month == 9 || month == 11) {
        day = 30;
    }
    return DateText(CivilDate{day, month, year});
}

}  // namespace store
