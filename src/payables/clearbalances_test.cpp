#include "payables/clearbalances.h"

#include <gtest/gtest.h>

#include "payables/payablelines.h"
#include "payables/testing/payablestesting.h"

namespace payables {
namespace {

using store::Answer;

class ClearPayablesTest : public testing::PayablesBooks {
  protected:
    void SetUp() override {
        PayablesBooks::SetUp();
        store().settings.fodRate = 1.40f;
        ASSERT_TRUE(store().saveSettings().ok());
        addSupplier(300, "SUNSHINE TOURS", "T");
        addSupplier(303, "EURO COACHES", "B", /*foreign=*/true);
    }

    int addLine(std::int16_t supplierNo, double balance, bool foreign = false) {
        const int no = addOpenLine(supplierNo, balance, "R1", 1001);
        store::PayableRecord r = payable(no);
        r.foreignCurrency = foreign ? "Y" : "N";
        EXPECT_TRUE(store().file(store::FileId::Payables).writeRecord(no, r).ok());
        store::SupplierRecord s;
        int recordNo = 0;
        EXPECT_TRUE(store::FindSupplier(store(), supplierNo, &s, &recordNo));
        s.totalPurchases += balance;
        s.balance += balance;
        EXPECT_TRUE(store().file(store::FileId::Suppliers).writeRecord(recordNo, s).ok());
        return no;
    }

    ClearBalancesResult clear(double minimum, double maximum) {
        books.messages.expect(Answer::Yes);  // "Ok To Process?"
        ClearBalancesResult r = ClearSmallPayables(store(), "14-01-26", minimum, maximum);
        EXPECT_TRUE(r.status.ok()) << r.status.message();
        EXPECT_LEDGER_BALANCED(store());
        return r;
    }
};

TEST_F(ClearPayablesTest, HomeAndSecondCurrencyLinesAtTheirBounds) {
    const int usd = addLine(300, 0.75);
    const int fod = addLine(303, 0.50, true);
    const int atMaximum = addLine(300, 1.00);
    const int above = addLine(300, 1.01);
    const SmallBalanceTotals t = TotalSmallPayables(store(), 0.00, 1.00);
    EXPECT_NEAR(t.home, 1.75, 1e-9);
    EXPECT_NEAR(t.second, 0.50, 1e-9);

    const ClearBalancesResult r = clear(0.00, 1.00);
    ASSERT_TRUE(r.cleared);
    EXPECT_EQ(r.lines, 3);
    for (int no : {usd, fod, atMaximum}) {
        EXPECT_EQ(payable(no).status, "N");
        EXPECT_EQ(payable(no).balance, 0);
        EXPECT_EQ(payable(no).paidMark, "X");
    }
    EXPECT_EQ(payable(above).status, "Y");
    EXPECT_NEAR(supplier(300).totalPurchases, 1.01, 1e-9);
    EXPECT_NEAR(supplier(300).balance, 1.01, 1e-9);
    EXPECT_NEAR(supplier(303).balance, 0, 1e-9);
    // Both lines handed the number carry it; 545 and 110 carry 0.
    EXPECT_EQ(journalText(), (std::vector<std::string>{"221 D 0.50 #41", "220 D 1.75 #41",
                                                       "545 C 2.45 #0", "110 D 0.20 #0"}));
    EXPECT_EQ(settingsOnDisk().journalNumber, 41);
}

TEST_F(ClearPayablesTest, OnlySecondCurrencyAndNothingWithinTheBounds) {
    addLine(303, 0.50, true);
    ASSERT_TRUE(clear(0.00, 1.00).cleared);
    // Only 221 posted: 545 carries the number last handed over (by 220, after 221 was posted).
    EXPECT_EQ(journalText(),
              (std::vector<std::string>{"221 D 0.50 #41", "545 C 0.70 #41", "110 D 0.20 #0"}));
    // Nothing left: a journal number is used, nothing posted.
    ASSERT_TRUE(clear(0.00, 1.00).cleared);
    EXPECT_EQ(journalText().size(), 3u);
    EXPECT_EQ(settingsOnDisk().journalNumber, 42);
}

TEST_F(ClearPayablesTest, RefusalsChangeNothing) {
    const int fod = addLine(303, 0.50, true);
    store().settings.fodRate = 0;
    books.messages.expect(Answer::Yes);
    EXPECT_FALSE(ClearSmallPayables(store(), "14-01-26", 0, 1).cleared);
    EXPECT_EQ(books.messages.texts().back(), kFodRateMessage);
    books.messages.expect(Answer::No);
    EXPECT_FALSE(ClearSmallPayables(store(), "14-01-26", 0, 1).cleared);
    EXPECT_EQ(payable(fod).status, "Y");
    EXPECT_TRUE(journalText().empty());
    EXPECT_EQ(settingsOnDisk().journalNumber, 40);
}

}  // namespace
}  // namespace payables
