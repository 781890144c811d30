#include "store/records/receiptrecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using testing::DoubleAt;
using testing::Int16At;
using testing::Int32At;
using testing::SingleAt;
using testing::TextAt;

TEST(ReceiptRecord, FieldsLandAtTheirOffsets) {
    ReceiptRecord r;
    r.clientNo = 4321;
    r.invoiceNo = 70123;
    r.description = "AMBLER TRISTAN PAYMENT NO";  // 25 wide, full
    r.chequeNo = 123456;
    r.amount = 250.75;
    r.receiptDate = "01-02-25";
    r.taxAmount = 1.25f;
    r.clientClass = "I";
    r.cardAmount = 2.5f;
    r.foreignCurrency = "Y";
    r.spareNo = -9;
    r.cashAmount = 3.75f;
    r.homeAmount = 351.05;
    Bytes b;
    EncodeReceiptRecord(r, b);
    ASSERT_EQ(b.size(), ReceiptRecord::kLength);

    EXPECT_TRUE(Int16At(b, 0, 4321));
    EXPECT_TRUE(Int32At(b, 2, 70123));
    EXPECT_TRUE(TextAt(b, 6, 25, "AMBLER TRISTAN PAYMENT NO"));
    EXPECT_TRUE(Int32At(b, 31, 123456));
    EXPECT_TRUE(DoubleAt(b, 35, 250.75));
    EXPECT_TRUE(TextAt(b, 43, 8, "01-02-25"));
    EXPECT_TRUE(SingleAt(b, 51, 1.25f));
    EXPECT_TRUE(TextAt(b, 55, 1, "I"));
    EXPECT_TRUE(SingleAt(b, 56, 2.5f));
    EXPECT_TRUE(TextAt(b, 60, 1, "Y"));
    EXPECT_TRUE(Int16At(b, 61, -9));
    EXPECT_TRUE(SingleAt(b, 63, 3.75f));
    EXPECT_TRUE(DoubleAt(b, 67, 351.05));
}

TEST(ReceiptRecord, OddBytesSurvive) {
    const Bytes pattern = testing::PatternBytes(ReceiptRecord::kLength);
    EXPECT_TRUE(testing::RoundTripsExactly<ReceiptRecord>(pattern));
    EXPECT_TRUE(testing::RoundTripsExactly<ReceiptRecord>(Bytes(ReceiptRecord::kLength, 0)));
}

TEST(ReceiptRecord, DamagedInput) {
    testing::ExpectDamagedInputHandled<ReceiptRecord>(receipt_offsets::kAmount, true);
    testing::ExpectDamagedInputHandled<ReceiptRecord>(receipt_offsets::kTaxAmount, false);
}

}  // namespace
}  // namespace store
