#include "store/records/supplierrecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using testing::DoubleAt;
using testing::Int16At;
using testing::SingleAt;
using testing::TextAt;

TEST(SupplierRecord, FieldsLandAtTheirOffsets) {
    SupplierRecord r;
    r.name = "AMERICAN AIRLINES";
    r.street = "54321.";
    r.city = " NEW YORK, NY";
    r.zipCode = "96500";
    r.phone = "555-1212";
    r.street2 = "TERMINAL 8";
    r.supplierNo = 105;
    r.totalPurchases = 2001.5;
    r.totalPaid = 2002.5;
    r.balance = -2003.5;
    r.supplierClass = "A";
    r.foreignCurrency = "N";
    r.phone2 = "555-1313";
    r.spareNo = -4;
    r.nextYearPurchases = 2004.5;
    r.taxNumber = "GST1234567";
    r.purgeMark = "X";
    r.lastYearPurchases = 2005.5;
    r.priorYearPurchases = 2006.5;
    r.commissionRate = 0.0825f;
    r.commissionTax = "YES";
    r.email = "agents@aa.example.test";
    r.spareText = "SPARE";
    Bytes b;
    EncodeSupplierRecord(r, b);
    ASSERT_EQ(b.size(), SupplierRecord::kLength);

    EXPECT_TRUE(TextAt(b, 0, 32, "AMERICAN AIRLINES"));
    EXPECT_TRUE(TextAt(b, 32, 25, "54321."));
    EXPECT_TRUE(TextAt(b, 57, 25, " NEW YORK, NY"));
    EXPECT_TRUE(TextAt(b, 82, 11, "96500"));
    EXPECT_TRUE(TextAt(b, 93, 12, "555-1212"));
    EXPECT_TRUE(TextAt(b, 105, 25, "TERMINAL 8"));
    EXPECT_TRUE(Int16At(b, 130, 105));
    EXPECT_TRUE(DoubleAt(b, 132, 2001.5));
    EXPECT_TRUE(DoubleAt(b, 140, 2002.5));
    EXPECT_TRUE(DoubleAt(b, 148, -2003.5));
    EXPECT_TRUE(TextAt(b, 156, 2, "AN"));
    EXPECT_TRUE(TextAt(b, 158, 12, "555-1313"));
    EXPECT_TRUE(Int16At(b, 170, -4));
    EXPECT_TRUE(DoubleAt(b, 172, 2004.5));
    EXPECT_TRUE(TextAt(b, 180, 10, "GST1234567"));
    EXPECT_TRUE(TextAt(b, 190, 1, "X"));
    EXPECT_TRUE(DoubleAt(b, 191, 2005.5));
    EXPECT_TRUE(DoubleAt(b, 199, 2006.5));
    EXPECT_TRUE(SingleAt(b, 207, 0.0825f));
    EXPECT_TRUE(TextAt(b, 211, 3, "YES"));
    EXPECT_TRUE(TextAt(b, 214, 40, "agents@aa.example.test"));
    EXPECT_TRUE(TextAt(b, 254, 32, "SPARE"));
}

TEST(SupplierRecord, OddBytesSurvive) {
    const Bytes pattern = testing::PatternBytes(SupplierRecord::kLength);
    EXPECT_TRUE(testing::RoundTripsExactly<SupplierRecord>(pattern));
    EXPECT_TRUE(testing::RoundTripsExactly<SupplierRecord>(Bytes(SupplierRecord::kLength, 0)));
}

TEST(SupplierRecord, DamagedInput) {
    testing::ExpectDamagedInputHandled<SupplierRecord>(supplier_offsets::kBalance, true);
    testing::ExpectDamagedInputHandled<SupplierRecord>(supplier_offsets::kCommissionRate, false);
}

}  // namespace
}  // namespace store
