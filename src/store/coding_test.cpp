#include "store/coding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace store {
namespace {

TEST(Coding, NumbersAreLittleEndian) {
    Bytes b(16, 0);
    PutInt16(b, 0, -2);
    EXPECT_EQ(b[0], 0xFE);
    EXPECT_EQ(b[1], 0xFF);
    PutInt32(b, 2, 0x01020304);
    EXPECT_EQ(b[2], 0x04);
    EXPECT_EQ(b[5], 0x01);
    PutDouble(b, 6, 1.0);  // 0x3FF0000000000000
    EXPECT_EQ(b[13], 0x3F);
    EXPECT_EQ(b[12], 0xF0);
    EXPECT_EQ(GetInt16(b, 0), -2);
    EXPECT_EQ(GetInt32(b, 2), 0x01020304);
    EXPECT_EQ(GetDouble(b, 6), 1.0);
    PutSingle(b, 0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(GetSingle(b, 0)));
}

TEST(Coding, FixedWidthText) {
    Bytes b(8, 'x');
    PutText(b, 1, 5, "AB");
    EXPECT_EQ(std::string(b.begin(), b.end()), "xAB   xx");
    PutText(b, 1, 5, "ABCDEFG");
    EXPECT_EQ(std::string(b.begin(), b.end()), "xABCDExx");
    EXPECT_EQ(GetText(b, 1, 5), "ABCDE");

    const Bytes padded = {' ', 'D', 'E', 'T', ' ', ' ', 0, 'Z'};
    EXPECT_EQ(GetText(padded, 0, 8), " DET");  // leading space kept, NUL ends the text
    const Bytes zeros(4, 0);
    EXPECT_EQ(GetText(zeros, 0, 4), "");
}

TEST(Coding, BlankTextSortsBeforeOne) {
    for (const char* blank : {"", "   ", "0ABC", " !x", "-5"})
        EXPECT_TRUE(IsBlankText(blank)) << blank;
    for (const char* set : {"1", "ABC", " A", "9"}) EXPECT_FALSE(IsBlankText(set)) << set;
    EXPECT_FALSE(IsBlankText("\xC9T\xC9"));  // bytes above 127 sort after "1"
}

}  // namespace
}  // namespace store
