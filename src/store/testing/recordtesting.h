#pragma once

// Helpers for the record layout tests: check a value at an offset of an encoded record, and fill
// a buffer with a recognisable byte pattern to show that reserved bytes survive a round trip.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "store/coding.h"

namespace store::testing {

inline ::testing::AssertionResult TextAt(ByteView b, std::size_t off, std::size_t width,
                                         const std::string& expected) {
    const std::string got(reinterpret_cast<const char*>(b.data() + off), width);
    const std::string want = FixedWidth(expected, width);
    if (got == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at offset " << off << ": \"" << got << "\" where \"" << want << "\" was expected";
}

inline ::testing::AssertionResult Int16At(ByteView b, std::size_t off, std::int16_t v) {
    if (GetInt16(b, off) == v) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at offset " << off << ": " << GetInt16(b, off) << " where " << v << " was expected";
}

inline ::testing::AssertionResult Int32At(ByteView b, std::size_t off, std::int32_t v) {
    if (GetInt32(b, off) == v) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at offset " << off << ": " << GetInt32(b, off) << " where " << v << " was expected";
}

inline ::testing::AssertionResult SingleAt(ByteView b, std::size_t off, float v) {
    if (GetSingle(b, off) == v) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at offset " << off << ": " << GetSingle(b, off) << " where " << v << " was expected";
}

inline ::testing::AssertionResult DoubleAt(ByteView b, std::size_t off, double v) {
    if (GetDouble(b, off) == v) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at offset " << off << ": " << GetDouble(b, off) << " where " << v << " was expected";
}

// Bytes 0..n-1 holding a pattern no field would produce by itself (odd bytes, some NULs).
inline Bytes PatternBytes(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 37 + 11) % 251);
    return b;
}

// Decoding any bytes and encoding again must give the very same bytes.
template <class R>
::testing::AssertionResult RoundTripsExactly(const Bytes& in) {
    R r;
    const Status s = Decode(in, &r);
    if (!s) return ::testing::AssertionFailure() << s.message();
    Bytes out;
    Encode(r, out);
    if (out == in) return ::testing::AssertionSuccess();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (i >= out.size() || out[i] != in[i]) {
            return ::testing::AssertionFailure() << "first difference at offset " << i;
        }
    }
    return ::testing::AssertionFailure() << "lengths differ";
}

// A short buffer is refused with a message, a NaN or a huge value comes through as a value.
template <class R>
void ExpectDamagedInputHandled(std::size_t doubleOrSingleOffset, bool isDouble) {
    R r;
    Bytes shortBytes(R::kLength - 1, 0x20);
    const Status s = Decode(shortBytes, &r);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.message().empty());

    Bytes bad(R::kLength, 0xff);
    if (isDouble) {
        PutDouble(bad, doubleOrSingleOffset, std::numeric_limits<double>::quiet_NaN());
    } else {
        PutSingle(bad, doubleOrSingleOffset, std::numeric_limits<float>::infinity());
    }
    ASSERT_TRUE(Decode(bad, &r).ok());
    EXPECT_TRUE(RoundTripsExactly<R>(bad));
}

}  // namespace store::testing
