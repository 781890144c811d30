#include "store/records/profilerecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using testing::Int16At;
using testing::TextAt;
using P = ProfileRecord;

TEST(ProfileRecord, FieldsLandAtTheirOffsets) {
    P r;
    r.profileNo = 205;
    const struct {
        std::string P::*field;
        std::size_t off, width;
        const char* value;
    } texts[] = {
        {&P::passengerName, 4, 32, "ANSELL MIRIAM AND FAMILY OF FOUR"},
        {&P::miscellaneous, 36, 20, "VEGETARIAN MEALS 20C"},
        {&P::seatSelection, 136, 20, "AISLE, FORWARD CABIN"},
        {&P::birthDate, 476, 8, "23-03-60"},
        {&P::passportNo, 484, 10, "P123456789"},
        {&P::comments, 494, 360, "PREFERS MORNING FLIGHTS\r\nNO RED-EYES"},
        {&P::phone, 854, 18, "555-1212 EXT 12345"},
    };
    for (const auto& t : texts) r.*t.field = t.value;
    const struct {
        std::string* (*element)(P&, std::size_t);
        std::size_t count, off;
    } lists[] = {
        {[](P& p, std::size_t i) { return &p.creditCards[i]; }, 4, 56},
        {[](P& p, std::size_t i) { return &p.frequentFlyerNos[i]; }, 8, 156},
        {[](P& p, std::size_t i) { return &p.hotelMemberships[i]; }, 4, 316},
        {[](P& p, std::size_t i) { return &p.autoMemberships[i]; }, 4, 396},
    };
    auto entry = [](std::size_t off) { return "ENTRY AT " + std::to_string(off) + " 20 WIDE"; };
    for (const auto& l : lists) {
        for (std::size_t i = 0; i < l.count; ++i) *l.element(r, i) = entry(l.off + 20 * i);
    }
    Bytes b;
    EncodeProfileRecord(r, b);
    ASSERT_EQ(b.size(), P::kLength);

    EXPECT_TRUE(Int16At(b, 0, 205));
    EXPECT_TRUE(Int16At(b, 2, 0));
    for (const auto& t : texts) EXPECT_TRUE(TextAt(b, t.off, t.width, t.value));
    for (const auto& l : lists) {
        for (std::size_t i = 0; i < l.count; ++i) {
            const std::size_t off = l.off + 20 * i;
            EXPECT_TRUE(TextAt(b, off, 20, entry(off)));
        }
    }
}

TEST(ProfileRecord, RoundTripAndDamagedInput) {
    EXPECT_TRUE(testing::RoundTripsExactly<P>(testing::PatternBytes(P::kLength)));
    EXPECT_TRUE(testing::RoundTripsExactly<P>(Bytes(P::kLength, 0)));
    // The record holds no floating-point field: odd bytes over the number and name stand in.
    testing::ExpectDamagedInputHandled<P>(profile_offsets::kProfileNo, false);
}

}  // namespace
}  // namespace store
