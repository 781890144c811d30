#include "store/records/stationrecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

TEST(StationRecord, NumberIsALittleEndianInt16) {
    StationRecord r;
    r.stationNumber = 2;
    Bytes b;
    EncodeStationRecord(r, b);
    EXPECT_EQ(b, (Bytes{0x02, 0x00}));

    ASSERT_TRUE(DecodeStationRecord(Bytes{0x05, 0x00}, &r).ok());
    EXPECT_EQ(r.stationNumber, 5);
    EXPECT_TRUE(testing::RoundTripsExactly<StationRecord>(Bytes{0xff, 0x7f}));

    for (const Bytes& shortBytes : {Bytes{}, Bytes{0x01}}) {
        const Status s = DecodeStationRecord(shortBytes, &r);
        EXPECT_FALSE(s.ok());
        EXPECT_FALSE(s.message().empty());
    }
}

}  // namespace
}  // namespace store
