#include "store/records/servicelistrecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using testing::TextAt;

TEST(ServiceListRecord, EntriesLandAtTheirOffsets) {
    ServiceListRecord r;
    r.serviceDescriptions[0] = "SERVICE FEE";
    r.serviceDescriptions[1] = "AIR TICKET SERVICE CHARGE 30CH";
    r.serviceDescriptions[99] = "LAST SERVICE";
    r.comments[0] = "THANK YOU FOR YOUR BUSINESS";
    r.comments[50] = "LAST COMMENT";
    Bytes b;
    EncodeServiceListRecord(r, b);
    ASSERT_EQ(b.size(), ServiceListRecord::kLength);

    EXPECT_TRUE(TextAt(b, 0, 30, "SERVICE FEE"));
    EXPECT_TRUE(TextAt(b, 30, 30, "AIR TICKET SERVICE CHARGE 30CH"));
    EXPECT_TRUE(TextAt(b, 60, 30, ""));
    EXPECT_TRUE(TextAt(b, 2970, 30, "LAST SERVICE"));
    EXPECT_TRUE(TextAt(b, 3000, 60, "THANK YOU FOR YOUR BUSINESS"));
    EXPECT_TRUE(TextAt(b, 3060, 60, ""));
    EXPECT_TRUE(TextAt(b, 6000, 60, "LAST COMMENT"));
    // A new record is blank throughout, the reserved blocks included.
    EXPECT_TRUE(TextAt(b, 6060, 3120, ""));
}

TEST(ServiceListRecord, ReservedBlocksAndOddTextSurvive) {
    const Bytes in = testing::PatternBytes(ServiceListRecord::kLength);
    EXPECT_TRUE(testing::RoundTripsExactly<ServiceListRecord>(in));

    ServiceListRecord r;
    ASSERT_TRUE(DecodeServiceListRecord(in, &r).ok());
    r.comments[50] = "CHANGED";
    Bytes out;
    EncodeServiceListRecord(r, out);
    EXPECT_TRUE(TextAt(out, 6000, 60, "CHANGED"));
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (i >= 6000 && i < 6060) continue;
        ASSERT_EQ(out[i], in[i]) << "offset " << i;
    }
}

TEST(ServiceListRecord, DamagedInput) {
    // The record holds text only: the damaged bytes land in the first description.
    testing::ExpectDamagedInputHandled<ServiceListRecord>(0, false);
}

}  // namespace
}  // namespace store
