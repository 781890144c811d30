#include "store/formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace store {
namespace {

// A finite non-zero value as decimal digits d1 d2 d3 ... meaning d1.d2d3... x 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Reads the text std::to_chars gives in scientific form: "-d.ddde+XX" or "de-XX".
Decimal ParseScientific(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    if (p != last && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') d.digits.push_back(*p);
    }
    if (p != last) {
        ++p;
        if (p != last && *p == '+') ++p;
        std::from_chars(p, last, d.exponent);
    }
    return d;
}

Decimal ToDecimal(double value) {
    char buf[400];
    std::to_chars_result r{};
    if (std::fabs(value) < 1e15) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    } else {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    }
    return ParseScientific(buf, r.ptr);
}

Decimal ToDecimal(float value) {
    char buf[100];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return ParseScientific(buf, r.ptr);
}

struct Fixed {
    bool negative = false;
    std::string whole;     // without leading zeros: empty below 1
    std::string fraction;  // exactly `decimals` digits
};

// Rounds the decimal value to `decimals` places, half away from zero.
Fixed Round(Decimal d, int decimals) {
    int point = d.exponent + 1;  // digits before the decimal point
    std::string digits = std::move(d.digits);
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    const std::size_t keep = static_cast<std::size_t>(point + decimals);
    if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        std::size_t i = keep;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(0, 1, '1');
            ++point;
        } else {
            ++digits[i - 1];
        }
    }
    Fixed f;
    f.whole = digits.substr(0, static_cast<std::size_t>(point));
    f.fraction = digits.substr(static_cast<std::size_t>(point));
    const std::size_t firstNonZero = f.whole.find_first_not_of('0');
    f.whole.erase(0, firstNonZero == std::string::npos ? f.whole.size() : firstNonZero);
    const bool nothing = f.whole.empty() && f.fraction.find_first_not_of('0') == std::string::npos;
    f.negative = d.negative && !nothing;
    return f;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

template <class T>
std::string TwoDecimals(T value, int width) {
    if (value == 0) return std::string(static_cast<std::size_t>(std::max(width, 0)), ' ');
    if (!std::isfinite(value)) return PadLeft(NonFinite(value), width);
    const Fixed f = Round(ToDecimal(value), 2);
    return PadLeft((f.negative ? "-" : "") + f.whole + "." + f.fraction, width);
}

// TwoDecimals for a double below 10^15, the same text built in place: the 15 significant digits
// std::to_chars gives, rounded half away from zero to two places, with no leading zero below 1.
// Reports format tens of thousands of amounts, and this avoids the general path's strings.
std::string TwoDecimalsShort(double value, int width) {
    char sci[40];
    const auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[15];
    int count = 0;
    for (; p != r.ptr && *p != 'e'; ++p) {
        if (*p != '.' && count < 15) digits[count++] = *p;
    }
    int exponent = 0;
    if (p != r.ptr) {
        ++p;
        if (*p == '+') ++p;
        std::from_chars(p, r.ptr, exponent);
    }
    int point = exponent + 1;
    int lead = 0;  // zeros before the first digit
    if (point < 0) {
        lead = -point;
        point = 0;
    }
    const int keep = point + 2;
    const auto digitAt = [&](int i) {
        return i < lead || i - lead >= count ? '0' : digits[i - lead];
    };
    int first = 1;  // kept[first - 1] is room for a carry past the first digit
    char out[32];
    out[0] = '0';
    for (int i = 0; i < keep; ++i) out[i + 1] = digitAt(i);
    if (digitAt(keep) >= '5') {
        int i = keep;
        while (i > 0 && out[i] == '9') out[i--] = '0';
        if (i == 0) {
            out[0] = '1';
            first = 0;
            ++point;
        } else {
            ++out[i];
        }
    }
    // out[first .. first + point) is the whole part, then two fraction digits.
    const char* whole = out + first;
    int wholeLength = point;
    while (wholeLength > 0 && *whole == '0') {
        ++whole;
        --wholeLength;
    }
    const char* fraction = out + first + point;
    const bool nothing = wholeLength == 0 && fraction[0] == '0' && fraction[1] == '0';
    char text[40];
    int n = 0;
    if (negative && !nothing) text[n++] = '-';
    for (int i = 0; i < wholeLength; ++i) text[n++] = whole[i];
    text[n++] = '.';
    text[n++] = fraction[0];
    text[n++] = fraction[1];
    const int pad = width > n ? width - n : 0;
    std::string result(static_cast<std::size_t>(pad), ' ');
    result.append(text, static_cast<std::size_t>(n));
    return result;
}

// FormatAmount's text for a non-zero finite value below 10^13 written from its whole number of
// cents, where that number is certain: the general text is the value's 15 significant digits
// rounded half away from zero to two places, and those 15 digits lie within 5e-15 of the value
// (relatively), as does value * 100 as computed. Away from a half cent by more than both errors,
// rounding the computed cents gives the same number of cents; nearer, it returns 0 and the
// caller takes the digit path. Writes the text (sign, digits, point, two digits) into `text`.
int CentsText(double value, char* text) {
    const double a = std::fabs(value);
    if (!(a < 1e13)) return 0;
    const double t = a * 100;
    const double whole = std::floor(t);
    const double fraction = t - whole;  // exact: t is below 2^53
    if (std::fabs(fraction - 0.5) <= t * 1e-14) return 0;
    std::uint64_t cents = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + cents % 10);
        cents /= 10;
    } while (cents > 0);
    // At least the two fraction digits; no leading zero below 1.
    while (n < 3) digits[n++] = '0';
    int length = 0;
    const bool nothing = n == 3 && digits[0] == '0' && digits[1] == '0' && digits[2] == '0';
    if (value < 0 && !nothing) text[length++] = '-';
    for (int i = n - 1; i >= 2; --i) {
        if (i == 2 && digits[2] == '0' && n == 3) break;
        text[length++] = digits[i];
    }
    text[length++] = '.';
    text[length++] = digits[1];
    text[length++] = digits[0];
    return length;
}

template <class T>
std::string Whole(T value, int width) {
    if (value == 0) return std::string(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return PadLeft(std::to_string(value), width);
}

}  // namespace

double NumericValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // The number read, sign and point included, is handed whole to std::from_chars, which rounds
    // the decimal text to the nearest double and, unlike strtod, ignores the C locale.
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') number.push_back('-');
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c != '.' || point) {
            break;
        } else {
            point = true;
        }
        number.push_back(c);
    }
    if (!digits) return 0;
    double value = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    // Out of range leaves `value` untouched: past the largest double it is infinite, below the
    // smallest it is zero.
    if (read.ec == std::errc::result_out_of_range) {
        const bool negative = number.front() == '-';
        const std::size_t dot = number.find('.');
        const std::size_t first = number.find_first_not_of("-0");
        const bool huge = first != std::string::npos && first < dot;
        value = huge ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative) value = -value;
    }
    return value;
}

std::optional<std::int16_t> WholeNumberValue(std::string_view text) {
    const double v = std::trunc(NumericValue(text));
    if (!(v >= -32768 && v <= 32767)) return std::nullopt;
    return static_cast<std::int16_t>(v);
}

std::string PadLeft(std::string text, int width) {
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

std::string FormatAmount(double value, int width) {
    if (value != 0 && std::isfinite(value)) {
        char text[32];
        if (const int n = CentsText(value, text); n > 0) {
            const int pad = width > n ? width - n : 0;
            std::string result(static_cast<std::size_t>(pad), ' ');
            result.append(text, static_cast<std::size_t>(n));
            return result;
        }
        if (std::fabs(value) < 1e15) return TwoDecimalsShort(value, width);
    }
    return TwoDecimals(value, width);
}

void AppendAmount(std::string& out, double value, int width) {
    if (value != 0 && std::isfinite(value)) {
        char text[32];
        if (const int n = CentsText(value, text); n > 0) {
            if (width > n) out.append(static_cast<std::size_t>(width - n), ' ');
            out.append(text, static_cast<std::size_t>(n));
            return;
        }
    }
    out += FormatAmount(value, width);
}

namespace detail {
std::string FormatAmountGeneral(double value, int width) { return TwoDecimals(value, width); }
}  // namespace detail

std::string FormatAmountSingle(float value, int width) { return TwoDecimals(value, width); }

std::string FormatCount(std::int16_t value, int width) { return Whole(value, width); }

std::string FormatNumber(std::int32_t value, int width) { return Whole(value, width); }

std::string FormatRate(double value, int width) {
    if (value == 0) return std::string(static_cast<std::size_t>(std::max(width, 0)), ' ');
    if (!std::isfinite(value)) return PadLeft(NonFinite(value), width);
    Fixed f = Round(ToDecimal(value), 4);
    const std::size_t last = f.fraction.find_last_not_of('0');
    f.fraction.erase(last == std::string::npos ? 0 : last + 1);
    return PadLeft((f.negative ? "-" : "") + f.whole + "." + f.fraction, width);
}

}  // namespace store
