#include "store/records/payrecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using testing::DoubleAt;
using testing::Int16At;
using testing::TextAt;

TEST(PayRecord, FieldsLandAtTheirOffsets) {
    PayRecord r;
    r.payDate = "14-02-25";
    r.netPay = 812.5;
    r.periodMultiplier = 2;
    r.grossPay = 1040;
    r.spareAmount = 0.125;
    r.withholdingTax = 118.83;
    r.medicareTax = 15.08;
    r.socialSecurityTax = 64.48;
    r.deductions = {11, 22, 33, 44};
    r.employeeNo = 103;
    r.spareFlag = "S";
    r.commission = 75.25;
    r.taxableBenefits = {5.5, 6.5};
    r.unremitted = "Y";
    r.chequeNo = -512;
    Bytes b;
    EncodePayRecord(r, b);
    ASSERT_EQ(b.size(), PayRecord::kLength);

    const struct {
        std::size_t off;
        double value;
    } doubles[] = {{8, 812.5},  {16, 2},     {24, 1040}, {32, 0.125}, {40, 118.83},
                   {48, 15.08}, {56, 64.48}, {64, 22},   {75, 75.25}, {83, 11},
                   {91, 33},    {99, 44},    {107, 5.5}, {115, 6.5},  {127, 0}};
    for (const auto& d : doubles) EXPECT_TRUE(DoubleAt(b, d.off, d.value));
    EXPECT_TRUE(TextAt(b, 0, 8, "14-02-25"));
    EXPECT_TRUE(Int16At(b, 72, 103));
    EXPECT_TRUE(TextAt(b, 74, 1, "S"));
    EXPECT_TRUE(TextAt(b, 123, 1, "Y"));
    EXPECT_TRUE(Int16At(b, 124, -512));
    // Reserved: blank text and zero numbers in a new record.
    EXPECT_TRUE(TextAt(b, 126, 1, ""));
    EXPECT_TRUE(Int16At(b, 135, 0));
    EXPECT_TRUE(TextAt(b, 137, 1, ""));
}

TEST(PayRecord, RoundTripAndDamagedInput) {
    EXPECT_TRUE(testing::RoundTripsExactly<PayRecord>(testing::PatternBytes(PayRecord::kLength)));
    EXPECT_TRUE(testing::RoundTripsExactly<PayRecord>(Bytes(PayRecord::kLength, 0)));
    testing::ExpectDamagedInputHandled<PayRecord>(pay_offsets::kNetPay, true);
}

}  // namespace
}  // namespace store
