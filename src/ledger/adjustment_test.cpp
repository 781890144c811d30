#include "ledger/adjustment.h"

#include <gtest/gtest.h>

#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/ledgertesting.h"
#include "store/testing/booksfixture.h"

namespace ledger {
namespace {

using store::JournalRecord;
using testing::AccountOf;
using testing::JournalOf;

struct SignCase {
    const char* account;
    const char* amount;
    double debit;  // the journal line's amounts; both 0: no line
    double credit;
    double balance;  // the account's balance after it
};

TEST(SaveAdjustment, TheSignSaysWhichWayTheAccountMoves) {
    const SignCase cases[] =
        {
            {"505", "-25.00", 0, 25, -25},  // expense: a credit
            {"220", "-25.00", 25, 0, -25},  // liability: a debit
            {"505", "25", 25, 0, 25},       {"220", "25", 0, 25, 25},
            {"106", "10.5", 10.5, 0, 10.5}, {"450", "-7", 7, 0, -7},
            {"505", "0.002", 0, 0, 0},  // posts nothing, still uses a journal number
            {"505", "-0.003", 0, 0, 0},
        };
    for (const SignCase& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + c.amount);
        store::testing::Books books;
        store::DataStore& store = books.open();
        store.settings.journalNumber = 9;
        const AdjustmentResult r = SaveAdjustment(
            store, AdjustmentForm{"31-12-25", c.account, c.amount, "  CORRECTION  "});
        ASSERT_TRUE(r.saved);
        EXPECT_EQ(r.journalNo, 10);
        EXPECT_EQ(store.settings.journalNumber, 10);
        const std::int16_t no = static_cast<std::int16_t>(std::stoi(c.account));
        EXPECT_DOUBLE_EQ(AccountOf(store, no).balance, c.balance);

        const std::vector<JournalRecord> journal = JournalOf(store);
        if (c.debit == 0 && c.credit == 0) {
            EXPECT_TRUE(journal.empty());
            continue;
        }
        ASSERT_EQ(journal.size(), 2u);
        const JournalRecord& line = journal[1];
        EXPECT_EQ(line.accountNo, no);
        EXPECT_DOUBLE_EQ(line.debitAmount, c.debit);
        EXPECT_DOUBLE_EQ(line.creditAmount, c.credit);
        EXPECT_EQ(line.reference, "ADJUST ACC");
        EXPECT_EQ(line.entryCode, "");
        EXPECT_EQ(line.description, "CORRECTION");
        EXPECT_EQ(line.journalNo, 10);
        EXPECT_EQ(line.entryDate, "31-12-25");
        EXPECT_LEDGER_BALANCED(store);
    }
}

TEST(SaveAdjustment, BlankBoxesAndAccount360OnlyBeep) {
    const AdjustmentForm forms[] = {
        {"", "505", "5", "X"}, {"15-01-26", "", "5", "X"}, {"15-01-26", "360", "5", "X"}};
    for (const AdjustmentForm& form : forms) {
        store::testing::Books books;
        store::DataStore& store = books.open();
        EXPECT_FALSE(SaveAdjustment(store, form).saved);
        EXPECT_EQ(books.messages.beeps(), 1);
        EXPECT_EQ(store.settings.journalNumber, 0);
        EXPECT_DOUBLE_EQ(AccountOf(store, 360).debitTotal + AccountOf(store, 360).creditTotal, 0);
    }
}

TEST(SaveAdjustment, SubAccountRollsUpAndTheLedgerCheckSetsItAside) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    ASSERT_TRUE(SaveAdjustment(store, AdjustmentForm{"15-01-26", "266", "12", "TAX CREDIT"}).saved);
    EXPECT_DOUBLE_EQ(AccountOf(store, 266).balance, 12);
    EXPECT_DOUBLE_EQ(AccountOf(store, 265).balance, 12);
    EXPECT_EQ(testing::JournalAccounts(store), (std::vector<int>{266, 265}));
    EXPECT_LEDGER_BALANCED(store);
}

TEST(AdjustmentAccountBox, RestrictedAccountOnlyBeeps) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    EXPECT_EQ(LeaveAdjustmentAccountBox(store, "360").kind, AccountBoxResult::Kind::Restricted);
    EXPECT_EQ(ChooseAdjustmentAccount(store, " 360 CURRENT EARNINGS").kind,
              AccountBoxResult::Kind::Restricted);
    EXPECT_EQ(books.messages.beeps(), 2);
    EXPECT_TRUE(books.messages.boxes().empty());
    EXPECT_EQ(LeaveAdjustmentAccountBox(store, "505").account.name, "AIRLINE COS");
}

}  // namespace
}  // namespace ledger
