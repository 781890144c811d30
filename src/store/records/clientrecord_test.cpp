#include "store/records/clientrecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using testing::DoubleAt;
using testing::Int16At;
using testing::SingleAt;
using testing::TextAt;

TEST(ClientRecord, FieldsLandAtTheirOffsets) {
    ClientRecord r;
    r.name = "AMBLER TRISTAN";
    r.street = "1012 ADELAIDE ST.";
    r.city = " DETROIT, MI";
    r.zipCode = "95600";
    r.phone = "555-1212";
    r.fax = "555-1313";
    r.spareText = "SPARE";
    r.cardExpiry = "12/27";
    r.clientNo = 4321;
    r.agentNo = -3;
    r.totalPurchases = 1001.25;
    r.totalPaid = 1002.25;
    r.balance = -1003.25;
    r.spareAmount = 1004.25;
    r.clientClass = "S";
    r.nextYearPurchases = 1005.25;
    r.purgeMark = "X";
    r.lastYearPurchases = 1006.25;
    r.priorYearPurchases = 1007.25;
    r.clientType = 6;
    r.insuranceRate = 0.25f;
    r.regularRate = 0.5f;
    r.street2 = "SUITE 100";
    r.cardNumber = "VIS5510 234 323 323";
    r.email = "Tristan.Ambler@example.test";
    Bytes b;
    EncodeClientRecord(r, b);
    ASSERT_EQ(b.size(), ClientRecord::kLength);

    EXPECT_TRUE(TextAt(b, 0, 32, "AMBLER TRISTAN"));
    EXPECT_TRUE(TextAt(b, 32, 25, "1012 ADELAIDE ST."));
    EXPECT_TRUE(TextAt(b, 57, 25, " DETROIT, MI"));
    EXPECT_TRUE(TextAt(b, 82, 11, "95600"));
    EXPECT_TRUE(TextAt(b, 93, 12, "555-1212"));
    EXPECT_TRUE(TextAt(b, 105, 12, "555-1313"));
    EXPECT_TRUE(TextAt(b, 117, 20, "SPARE"));
    EXPECT_TRUE(TextAt(b, 137, 5, "12/27"));
    EXPECT_TRUE(Int16At(b, 142, 4321));
    EXPECT_TRUE(Int16At(b, 144, -3));
    EXPECT_TRUE(DoubleAt(b, 146, 1001.25));
    EXPECT_TRUE(DoubleAt(b, 154, 1002.25));
    EXPECT_TRUE(DoubleAt(b, 162, -1003.25));
    EXPECT_TRUE(DoubleAt(b, 170, 1004.25));
    EXPECT_TRUE(TextAt(b, 178, 1, "S"));
    EXPECT_TRUE(DoubleAt(b, 179, 1005.25));
    EXPECT_TRUE(TextAt(b, 187, 1, "X"));
    EXPECT_TRUE(DoubleAt(b, 188, 1006.25));
    EXPECT_TRUE(DoubleAt(b, 196, 1007.25));
    EXPECT_TRUE(Int16At(b, 204, 6));
    EXPECT_TRUE(SingleAt(b, 206, 0.25f));
    EXPECT_TRUE(SingleAt(b, 210, 0.5f));
    EXPECT_TRUE(TextAt(b, 214, 25, "SUITE 100"));
    EXPECT_TRUE(TextAt(b, 239, 20, "VIS5510 234 323 323"));
    EXPECT_TRUE(TextAt(b, 259, 40, "Tristan.Ambler@example.test"));
}

TEST(ClientRecord, OddBytesSurvive) {
    const Bytes pattern = testing::PatternBytes(ClientRecord::kLength);
    EXPECT_TRUE(testing::RoundTripsExactly<ClientRecord>(pattern));
    EXPECT_TRUE(testing::RoundTripsExactly<ClientRecord>(Bytes(ClientRecord::kLength, 0)));
}

TEST(ClientRecord, DamagedInput) {
    testing::ExpectDamagedInputHandled<ClientRecord>(client_offsets::kBalance, true);
}

}  // namespace
}  // namespace store
