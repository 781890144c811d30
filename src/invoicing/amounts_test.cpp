#include "invoicing/amounts.h"

#include <gtest/gtest.h>

#include "invoicing/numbering.h"

namespace invoicing {
namespace {

TEST(UnitCommission, TypedValuesAreAmountsRatesOrNothing) {
    struct Case {
        double typed;
        CommissionEntry entry;
        double expected;
    };
    const Case cases[] = {
        {40, CommissionEntry::Typed, 40},          {1, CommissionEntry::Typed, 1},
        {0.1, CommissionEntry::Typed, 40},         {0.01, CommissionEntry::Typed, 4},
        {0.009, CommissionEntry::Typed, 0},        {-5, CommissionEntry::Typed, 0},
        {0.4, CommissionEntry::StoredAmount, 0.4}, {0.005, CommissionEntry::StoredAmount, 0.005},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(UnitCommissionAmount(c.typed, 400, c.entry), c.expected, 1e-9) << c.typed;
    }
}

TEST(UnitCommission, HalfOfTheBaseCostBeeps) {
    EXPECT_TRUE(CommissionAtLeastHalf(0.6, 100));
    EXPECT_FALSE(CommissionAtLeastHalf(0.4, 100));
    EXPECT_TRUE(CommissionAtLeastHalf(50, 100));
    EXPECT_FALSE(CommissionAtLeastHalf(0, 100));
}

TEST(LineTotals, SellingCostAndMarkupTax) {
    store::InvoiceLine line;
    line.pax = 2;
    line.unitCost = 400;
    line.unitTax1 = 20;
    line.unitFare = 450;
    line.unitCommission = 40;
    line.commTaxFlag = "Y";
    const LineTotals t = TotalsOfLine(line, 0.07);
    EXPECT_DOUBLE_EQ(t.selling, 940);
    EXPECT_DOUBLE_EQ(t.cost, 840);
    EXPECT_NEAR(t.markupTax, 7, 1e-9);
    EXPECT_NEAR(t.commissionTax, 5.6, 1e-9);
    const OldLine o = OldLineOf(line, 0.07);
    EXPECT_NEAR(o.amount, 754.4, 1e-9);
}

TEST(Texts, ServiceFeeTicketsAndEditLetters) {
    EXPECT_DOUBLE_EQ(FeeFromDescription("VISA FEE 25.00"), 25);
    EXPECT_DOUBLE_EQ(FeeFromDescription("NO FEE"), 0);
    std::int64_t t = 0;
    ASSERT_TRUE(TicketValue(" 9876543210", &t));
    EXPECT_EQ(t, 9876543210LL);
    EXPECT_FALSE(TicketValue("AB123", &t));
    EXPECT_EQ(NextEditLetter(""), "A");
    EXPECT_EQ(NextEditLetter("A"), "B");
    EXPECT_EQ(NextEditLetter("Z"), "[");
}

}  // namespace
}  // namespace invoicing
