#pragma once

// The right-aligned number texts of reports and screens. Each takes a value and a field width and
// returns the value's text padded on the left with spaces to the width:
// - the value 0 gives `width` spaces (zero is never printed);
// - there is no leading zero before the decimal point (0.5 gives ".50");
// - negative values carry a leading "-"; a value that rounds to nothing shows no sign;
// - the digits before the point are never cut: a text wider than the field is returned whole.
//
// Rounding is done on the decimal value the number stands for, half away from zero, the way a
// user reckons money: a double is first read to 15 significant digits (so 1.005, held as
// 1.00499999999999989..., gives 1.01) and a single float to its shortest exact decimal form.
// Values of 1e15 and above are read to their shortest exact decimal form instead, so their
// whole-number digits are never rounded away. NaN and infinities give "NaN", "Inf" and "-Inf".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// "########.00": two decimals, always shown.
std::string FormatAmount(double value, int width);
// Appends FormatAmount(value, width) to `out` (no string of its own for the common amounts).
void AppendAmount(std::string& out, double value, int width);
namespace detail {
// FormatAmount's general path, for every finite value; the quick path FormatAmount takes below
// 10^15 must give the same text (tests compare them).
std::string FormatAmountGeneral(double value, int width);
}  // namespace detail
// "#######.00" for single-precision fields.
std::string FormatAmountSingle(float value, int width);
// "#####": a whole number.
std::string FormatCount(std::int16_t value, int width);
// ".####": up to four decimals without trailing zeros; a whole number keeps its point ("2.").
std::string FormatRate(double value, int width);
// "######": a whole number.
std::string FormatNumber(std::int32_t value, int width);

// The numeric value of a typed text, the one way every box and field is read: leading spaces
// skipped, an optional sign, digits with at most one decimal point; reading stops at the first
// other character (an exponent is not read). The result is the double nearest the decimal text
// read ("0.3" gives the same double as the literal 0.3). A text with no digit in front gives 0;
// "-0" gives -0.0, which compares equal to 0.
double NumericValue(std::string_view text);

// A whole-number box (agent number): its NumericValue cut towards zero, or none when that does
// not fit a 16-bit field.
std::optional<std::int16_t> WholeNumberValue(std::string_view text);

// Pads `text` on the left with spaces to `width` characters; a longer text is returned whole.
std::string PadLeft(std::string text, int width);

}  // namespace store
