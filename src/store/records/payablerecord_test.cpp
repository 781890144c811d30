#include "store/records/payablerecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using testing::DoubleAt;
using testing::Int16At;
using testing::Int32At;
using testing::SingleAt;
using testing::TextAt;

TEST(PayableRecord, FieldsLandAtTheirOffsets) {
    PayableRecord r;
    r.entryDate = "01-02-25";
    r.reference = "0011223344";
    r.amount = 3001.5;
    r.description = "AMBLER TRISTAN";
    r.conjunctionMark = "CONJ";
    r.supplierNo = 105;
    r.paidMark = "X";
    r.cardPaid = "C";
    r.supplierName = "AMERICAN AIRLINES";
    r.homeAmount = 3002.5;
    r.invoiceNo = 70123;
    r.taxAmount = 1.5f;
    r.foreignCurrency = "Y";
    r.departureDay = 850091;
    r.chequeNo = -12;
    r.status = "B";
    r.sourceCode = 100;
    r.tax1 = 3003.5;
    r.baseCost = 3004.5;
    r.commission = 3005.5;
    r.balance = -3006.5;
    r.cardAmount = 2.5f;
    r.commTaxFlag = "N";
    r.partPayment = 3.5f;
    r.spareText = "SPT";
    r.baseFare = 3007.5;
    r.stdFare = 3008.5;
    r.clientNo = 4321;
    r.tax2 = 4.5f;
    r.paxCount = 3;
    r.spareCode = "SPC";
    r.supplierClass = "A";
    r.agentMark = "J";
    r.agentCommission = 3009.5;
    Bytes b;
    EncodePayableRecord(r, b);
    ASSERT_EQ(b.size(), PayableRecord::kLength);

    EXPECT_TRUE(TextAt(b, 0, 8, "01-02-25"));
    EXPECT_TRUE(TextAt(b, 8, 10, "0011223344"));
    EXPECT_TRUE(DoubleAt(b, 18, 3001.5));
    EXPECT_TRUE(TextAt(b, 26, 22, "AMBLER TRISTAN"));
    EXPECT_TRUE(TextAt(b, 48, 10, "CONJ"));
    EXPECT_TRUE(Int16At(b, 58, 105));
    EXPECT_TRUE(TextAt(b, 60, 2, "XC"));
    EXPECT_TRUE(TextAt(b, 62, 32, "AMERICAN AIRLINES"));
    EXPECT_TRUE(DoubleAt(b, 94, 3002.5));
    EXPECT_TRUE(Int32At(b, 102, 70123));
    EXPECT_TRUE(SingleAt(b, 106, 1.5f));
    EXPECT_TRUE(TextAt(b, 110, 1, "Y"));
    EXPECT_TRUE(DoubleAt(b, 111, 850091));
    EXPECT_TRUE(Int16At(b, 119, -12));
    EXPECT_TRUE(TextAt(b, 121, 1, "B"));
    EXPECT_TRUE(Int16At(b, 122, 100));
    EXPECT_TRUE(DoubleAt(b, 124, 3003.5));
    EXPECT_TRUE(DoubleAt(b, 132, 3004.5));
    EXPECT_TRUE(DoubleAt(b, 140, 3005.5));
    EXPECT_TRUE(DoubleAt(b, 148, -3006.5));
    EXPECT_TRUE(SingleAt(b, 156, 2.5f));
    EXPECT_TRUE(TextAt(b, 160, 1, "N"));
    EXPECT_TRUE(SingleAt(b, 161, 3.5f));
    EXPECT_TRUE(TextAt(b, 165, 3, "SPT"));
    EXPECT_TRUE(DoubleAt(b, 168, 3007.5));
    EXPECT_TRUE(DoubleAt(b, 176, 3008.5));
    EXPECT_TRUE(Int16At(b, 184, 4321));
    EXPECT_TRUE(SingleAt(b, 186, 4.5f));
    EXPECT_TRUE(Int16At(b, 190, 3));
    EXPECT_TRUE(TextAt(b, 192, 3, "SPC"));
    EXPECT_TRUE(TextAt(b, 195, 2, "AJ"));
    EXPECT_TRUE(DoubleAt(b, 197, 3009.5));
}

TEST(PayableRecord, OddBytesSurvive) {
    const Bytes pattern = testing::PatternBytes(PayableRecord::kLength);
    EXPECT_TRUE(testing::RoundTripsExactly<PayableRecord>(pattern));
    EXPECT_TRUE(testing::RoundTripsExactly<PayableRecord>(Bytes(PayableRecord::kLength, 0)));
}

TEST(PayableRecord, DamagedInput) {
    testing::ExpectDamagedInputHandled<PayableRecord>(payable_offsets::kBalance, true);
    testing::ExpectDamagedInputHandled<PayableRecord>(payable_offsets::kPartPayment, false);
}

}  // namespace
}  // namespace store
