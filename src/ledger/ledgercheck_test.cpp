#include "ledger/ledgercheck.h"

#include <gtest/gtest.h>

#include "ledger/adjustment.h"
#include "ledger/posting.h"
#include "ledger/testing/ledgertesting.h"
#include "store/testing/booksfixture.h"

namespace ledger {
namespace {

using testing::Line;

TEST(CheckLedger, FindsSingleSidedPostingsThatAreNotAdjustments) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    EXPECT_TRUE(CheckLedger(store).ok());

    // An adjustment is set aside; the same line posted as an ordinary entry is not.
    ASSERT_TRUE(SaveAdjustment(store, AdjustmentForm{"15-01-26", "106", "40", ""}).saved);
    EXPECT_TRUE(CheckLedger(store).ok()) << CheckLedger(store).message();
    ASSERT_TRUE(PostLedgerEntry(store, Line(106, 40, Side::Debit)).ok());
    const store::Status s = CheckLedger(store);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(),
              "The debits 40.00 and credits 0.00 of the standard accounts (adjustments of 40.00 "
              "Dr and 0.00 Cr set aside) differ by 40.00.");
}

TEST(CheckLedger, FindsCurrentEarningsApartFromRevenueLessExpenses) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    const std::vector<PostingLine> entry = {Line(450, 100, Side::Credit),
                                            Line(505, 30, Side::Debit), Line(106, 70, Side::Debit)};
    ASSERT_TRUE(PostEntry(store, entry).ok());
    EXPECT_TRUE(CheckLedger(store).ok()) << CheckLedger(store).message();

    // An income account changed behind the posting's back.
    store::AccountRecord revenue;
    int recordNo = 0;
    ASSERT_TRUE(store::FindAccount(store, 450, &revenue, &recordNo));
    revenue.balance += 5;
    ASSERT_TRUE(store.file(store::FileId::Accounts).writeRecord(recordNo, revenue).ok());
    const store::Status s = CheckLedger(store);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(),
              "Account 360 holds 70.00 but revenue 105.00 less expenses 30.00 is 75.00.");
}

}  // namespace
}  // namespace ledger
