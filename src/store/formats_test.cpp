#include "store/formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "store/reportrequest.h"

namespace store {
namespace {

struct AmountCase {
    double value;
    int width;
    const char* text;
};

// The quick path for amounts below 10^15 gives, character for character, the text of the
// general path: random amounts of every size, halves of a cent, values a hair either side of a
// rounding point, tiny values and values near the limit.
TEST(Formats, QuickAmountTextIsTheGeneralText) {
    std::mt19937_64 rng(5);
    std::vector<double> values = {0.005,
                                  -0.005,
                                  0.004999999,
                                  0.015,
                                  1.005,
                                  2.675,
                                  9.995,
                                  99.995,
                                  999999.995,
                                  0.5,
                                  -0.5,
                                  0.001,
                                  -0.001,
                                  1e-300,
                                  -1e-300,
                                  123456789012.345,
                                  999999999999999.0,
                                  99999999999999.99,
                                  1e14,
                                  -1e14,
                                  5e-3,
                                  0.125,
                                  0.375,
                                  12.5,
                                  -12.345};
    for (int i = 0; i < 50000; ++i) {
        const int scale = static_cast<int>(rng() % 16);
        double v = static_cast<double>(rng() % 2000000001) / 100.0 - 10000000.0;
        v = std::ldexp(v, scale - 8);
        values.push_back(v);
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(static_cast<double>(rng() % 100000) / 1000.0 + 0.0005);
    }
    // Half cents of every size and the doubles either side of them, where the cents must come
    // from the 15 digits; amounts on both sides of 10^13 and 10^15.
    for (int i = 0; i < 50000; ++i) {
        const double cents = static_cast<double>(rng() % 100000000000000ULL);
        const double digits = std::pow(10.0, static_cast<double>(rng() % 15));
        const double half = std::fmod(cents, digits) / 100.0 + 0.005;
        for (const double v :
             {half, -half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)}) {
            values.push_back(v);
        }
        const double big =
            std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 24));
        values.push_back(big);
        values.push_back(-big);
    }
    for (const double v : {9999999999999.995, 1e13, -1e13, 9999999999999.99, 1e13 - 0.005,
                           std::nextafter(1e13, 0.0), 999999999999999.9, 1e15, -1e15}) {
        values.push_back(v);
    }
    for (const double v : values) {
        for (const int width : {0, 9, 12}) {
            const std::string general = detail::FormatAmountGeneral(v, width);
            ASSERT_EQ(FormatAmount(v, width), general) << v << " width " << width;
            std::string appended = "ab";
            AppendAmount(appended, v, width);
            ASSERT_EQ(appended, "ab" + general) << v << " width " << width;
        }
    }
}

// A report line built in place holds the very texts of FormatCount and FormatAmount.
TEST(Formats, LineTextPiecesAreTheFormattedTexts) {
    LineText line;
    for (int v = -32768; v <= 32767; ++v) {
        for (const int width : {0, 4, 7}) {
            line.clear();
            line.text("x").count(static_cast<std::int16_t>(v), width);
            ASSERT_EQ(line.line().text(), "x" + FormatCount(static_cast<std::int16_t>(v), width))
                << v << " width " << width;
        }
    }
    for (const double v : {0.0, -0.0, 0.004, -0.004, 1.005, -2.675, 1234567.5, 1e13, -1e20,
                           std::numeric_limits<double>::infinity(), std::nan("")}) {
        line.clear();
        line.amount(v, 11).text("|");
        EXPECT_EQ(line.line().text(), FormatAmount(v, 11) + "|") << v;
    }
}

TEST(Formats, AmountTwoDecimalsRightAligned) {
    const AmountCase cases[] = {
        {1234.5, 10, "   1234.50"},
        {0.5, 10, "       .50"},
        {0, 10, "          "},
        {-0.0, 4, "    "},
        {-12.5, 10, "    -12.50"},
        {-0.25, 6, "  -.25"},
        {7, 0, "7.00"},
        {123456789.125, 6, "123456789.13"},  // never cut
        {1e20, 1, "100000000000000000000.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatAmount(c.value, c.width), c.text) << c.value;
    }
}

TEST(Formats, AmountRoundsTheDecimalValueHalfAwayFromZero) {
    const AmountCase cases[] = {
        {1.005, 0, "1.01"},    // held as 1.00499999999999989...
        {-1.005, 0, "-1.01"},  // away from zero
        {2.675, 0, "2.68"},    // held as 2.67499999999999982...
        {0.285, 0, ".29"},
        {1.115 * 3, 0, "3.35"},  // 3.3449999999999998 after the multiplication
        {99.996, 0, "100.00"},
        {99.994, 0, "99.99"},
        {0.004, 0, ".00"},
        {-0.004, 0, ".00"},  // no sign on a value that rounds to nothing
        {0.1 + 0.2, 0, ".30"},
        {12345678.995, 0, "12345679.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatAmount(c.value, c.width), c.text) << c.value;
    }
}

TEST(Formats, AmountSingle) {
    EXPECT_EQ(FormatAmountSingle(1234.5f, 10), "   1234.50");
    EXPECT_EQ(FormatAmountSingle(0.0f, 5), "     ");
    EXPECT_EQ(FormatAmountSingle(1.005f, 0), "1.01");  // held as 1.00499999523...
    EXPECT_EQ(FormatAmountSingle(123456.78f, 0), "123456.78");
    EXPECT_EQ(FormatAmountSingle(-0.125f, 6), "  -.13");
}

TEST(Formats, Rate) {
    const AmountCase cases[] = {
        {0.14, 6, "   .14"}, {0.0825, 10, "     .0825"}, {2, 4, "  2."},     {0, 3, "   "},
        {1.5, 0, "1.5"},     {0.12345, 0, ".1235"},      {0.99995, 0, "1."}, {-0.07, 5, " -.07"},
        {0.00004, 0, "."},   {0.1 + 0.2, 0, ".3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatRate(c.value, c.width), c.text) << c.value;
    }
}

TEST(Formats, WholeNumbers) {
    EXPECT_EQ(FormatCount(42, 10), "        42");
    EXPECT_EQ(FormatCount(0, 5), "     ");
    EXPECT_EQ(FormatCount(-32768, 3), "-32768");
    EXPECT_EQ(FormatNumber(12345, 10), "     12345");
    EXPECT_EQ(FormatNumber(0, 2), "  ");
    EXPECT_EQ(FormatNumber(-7, 3), " -7");
}

TEST(Formats, NumericValueReadsTheLeadingNumberAsTheNearestDouble) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"  ", 0},
        {"X1", 0},
        {"-", 0},
        {".", 0},
        {"-.", 0},
        {"  40.00", 40},
        {"+7", 7},
        {"12-3", 12},
        {"-12.5", -12.5},
        {"0.99", 0.99},
        {"12AB", 12},
        {"15-01-26", 15},  // a date reads as its day
        {"00-00-00", 0},
        {" 100.", 100},
        {"1.2.3", 1.2},
        {"  12.5X", 12.5},
        {"-.25", -0.25},
        {".35", 0.35},
        {"5.", 5},
        {"1e5", 1},  // no exponent
        // Compared exactly: each is the double the compiler makes of the same decimal literal.
        {"0.3", 0.3},
        {"0.1", 0.1},
        {"-0.7", -0.7},
        {"1234.56", 1234.56},
        {"0.29", 0.29},
        {"99999999.99", 99999999.99},
        {"0.000000000000000000000123", 0.000000000000000000000123},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const auto& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << c.text;
    EXPECT_EQ(NumericValue(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumericValue("-" + std::string(400, '9')), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumericValue("0." + std::string(400, '0') + "1"), 0);
}

TEST(Formats, WholeNumberValueFitsA16BitField) {
    EXPECT_EQ(WholeNumberValue("32767"), std::int16_t{32767});
    EXPECT_EQ(WholeNumberValue("-32768"), std::int16_t{-32768});
    EXPECT_EQ(WholeNumberValue("12.9"), std::int16_t{12});
    EXPECT_EQ(WholeNumberValue("-12.9"), std::int16_t{-12});
    EXPECT_EQ(WholeNumberValue(""), std::int16_t{0});
    EXPECT_FALSE(WholeNumberValue("32768").has_value());
    EXPECT_FALSE(WholeNumberValue("99999").has_value());
}

TEST(Formats, NonFiniteValuesGiveAText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatAmount(nan, 5), "  NaN");
    EXPECT_EQ(FormatAmount(-inf, 0), "-Inf");
    EXPECT_EQ(FormatRate(inf, 0), "Inf");
    EXPECT_EQ(FormatAmountSingle(std::numeric_limits<float>::quiet_NaN(), 0), "NaN");
    EXPECT_EQ(FormatAmount(std::numeric_limits<double>::max(), 0).size(), 309u + 3u);
    EXPECT_EQ(FormatAmount(std::numeric_limits<double>::denorm_min(), 0), ".00");
}

}  // namespace
}  // namespace store
