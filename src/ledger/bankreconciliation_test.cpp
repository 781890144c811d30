#include "ledger/bankreconciliation.h"

#include <gtest/gtest.h>

#include "ledger/posting.h"
#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/ledgertesting.h"
#include "store/testing/booksfixture.h"

namespace ledger {
namespace {

using store::Answer;
using testing::AccountOf;
using testing::JournalOf;

// The general account's holding account 104 with two receipts, a cheque, a line already
// reconciled and a receipt after the statement date.
class BankReconciliationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store::DataStore& s = books.open();
        s.settings.journalNumber = 40;
        ASSERT_TRUE(s.saveSettings().ok());
        receipt100 = post(104, 100.00, Side::Debit, 120, "05-01-26", "C", 0);
        receipt50 = post(104, 50.00, Side::Debit, 120, "06-01-26", "C", 0);
        cheque30 = post(104, 30.00, Side::Credit, 220, "07-01-26", "Q", 512);
        (void)post(104, 10.00, Side::Debit, 120, "07-01-26", "X", 0);
        (void)post(104, 20.00, Side::Debit, 120, "20-01-26", "C", 0);
        books.messages.clear();
    }

    // Posts `amount` to `account` on `side` and to `other` on the other side; returns the
    // journal record number of the line of `account`.
    int post(std::int16_t account, double amount, Side side, std::int16_t other,
             const std::string& date, const std::string& code, std::int32_t chequeNo) {
        Entry e;
        e.date = date;
        e.entryCode = code;
        e.description = "RECEIPT";
        e.reference = "R1";
        e.chequeNo = chequeNo;
        e.add(account, amount, side);
        e.add(other, amount, Opposite(side));
        EXPECT_TRUE(PostEntry(store(), e).ok());
        int at = 0;
        const auto journal = JournalOf(store());
        for (std::size_t i = 0; i < journal.size(); ++i)
            if (journal[i].accountNo == account) at = static_cast<int>(i) + 1;
        return at;
    }

    store::DataStore& store() { return *books.store; }

    void display() { ASSERT_TRUE(DisplayReconciliation(store(), rec, 1, "10-01-26").ok()); }
    int topIndexOf(int recordNo) {
        for (std::size_t i = 0; i < rec.open.size(); ++i)
            if (rec.open[i].recordNo == recordNo) return static_cast<int>(i);
        return -1;
    }
    void select(int recordNo) { SelectReconciliationItem(store(), rec, topIndexOf(recordNo)); }

    ReconciliationResult accept(ReconciliationMode mode) {
        if (mode != ReconciliationMode::TestPrint) books.messages.expect(Answer::Ok);
        ReconciliationResult r =
            AcceptReconciliation(store(), rec, {1, "10-01-26", "11-01-26", mode}, sink);
        EXPECT_TRUE(r.status.ok()) << r.status.message();
        EXPECT_LEDGER_BALANCED(store());
        return r;
    }

    store::testing::Books books;
    BankReconciliation rec;
    store::CaptureSink sink;
    int receipt100 = 0, receipt50 = 0, cheque30 = 0;
};

TEST_F(BankReconciliationTest, ListsOpenLinesUpToTheStatementDate) {
    display();
    ASSERT_EQ(rec.open.size(), 3u);
    EXPECT_EQ(rec.open[0].recordNo, receipt100);
    EXPECT_EQ(rec.open[2].recordNo, cheque30);
    EXPECT_EQ(rec.topLines()[2], "07-01-26" + std::string(16, ' ') + "30.00 CH   512 R1     " +
                                     store::FixedWidth("RECEIPT", 32) + std::string(19, ' ') +
                                     std::to_string(cheque30));
    // The balance 150.00 as of the statement date: the later 20.00 is left out.
    EXPECT_DOUBLE_EQ(AccountOf(store(), 104).balance, 150.00);
    EXPECT_DOUBLE_EQ(rec.holding, 130.00);
    // A blank date is refused.
    (void)DisplayReconciliation(store(), rec, 1, "  ");
    EXPECT_EQ(books.messages.texts().back(), "Enter Date!");
}

TEST_F(BankReconciliationTest, FinalTransferOfAllThreeMarksThemX) {
    display();
    for (int no : {receipt100, receipt50, cheque30}) select(no);
    EXPECT_DOUBLE_EQ(rec.selectedTotal, 120.00);
    EXPECT_EQ(rec.count(), 3);
    // The same line again beeps and changes nothing.
    select(receipt50);
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_DOUBLE_EQ(rec.selectedTotal, 120.00);
    EXPECT_EQ(rec.count(), 3);
    const std::size_t before = JournalOf(store()).size();
    const ReconciliationResult r = accept(ReconciliationMode::FinalNoPrint);
    ASSERT_TRUE(r.posted);
    EXPECT_FALSE(r.printed);
    EXPECT_EQ(r.journalNo, 41);
    EXPECT_EQ(store().settings.journalNumber, 41);
    const auto journal = JournalOf(store());
    for (int no : {receipt100, receipt50, cheque30})
        EXPECT_EQ(journal[static_cast<std::size_t>(no - 1)].entryCode, "X");
    ASSERT_EQ(journal.size(), before + 2);
    const store::JournalRecord& toDeposit = journal[before];
    const store::JournalRecord& fromHolding = journal[before + 1];
    EXPECT_EQ(toDeposit.accountNo, 106);
    EXPECT_DOUBLE_EQ(toDeposit.debitAmount, 120.00);
    EXPECT_EQ(toDeposit.journalNo, 41);
    EXPECT_EQ(fromHolding.accountNo, 104);
    EXPECT_DOUBLE_EQ(fromHolding.creditAmount, 120.00);
    EXPECT_EQ(fromHolding.journalNo, 0);
    for (const store::JournalRecord* j : {&toDeposit, &fromHolding}) {
        EXPECT_EQ(j->entryCode, "X");
        EXPECT_EQ(store::Trim(j->description), kTransferDescription);
        EXPECT_EQ(store::Trim(j->reference), "");
        EXPECT_EQ(j->chequeNo, 0);
        EXPECT_EQ(j->entryDate, "11-01-26");
    }
    // Listed again: nothing of the statement's period is left.
    EXPECT_TRUE(rec.open.empty());
    EXPECT_EQ(rec.topLines(), (std::vector<std::string>{"No Records on File!"}));
    EXPECT_DOUBLE_EQ(AccountOf(store(), 106).balance, 120.00);
}

TEST_F(BankReconciliationTest, CreditOnlyPickAndTheTestPrint) {
    display();
    select(cheque30);
    EXPECT_DOUBLE_EQ(rec.selectedTotal, -30.00);
    // "Test Print" prints and changes nothing.
    const auto before = JournalOf(store());
    ReconciliationResult test = accept(ReconciliationMode::TestPrint);
    EXPECT_TRUE(test.printed);
    EXPECT_FALSE(test.posted);
    EXPECT_EQ(JournalOf(store()).size(), before.size());
    EXPECT_EQ(store().settings.journalNumber, 40);
    EXPECT_EQ(rec.open.size(), 3u);
    EXPECT_NE(sink.text().find("BANK RECONCILIATION - GENERAL ACCOUNT DEPOSIT: 11-01-26"),
              std::string::npos);
    // A cancelled print of a final run changes nothing either.
    select(cheque30);
    store::CaptureSink cancelled;
    cancelled.failNextOpen(store::ReportStatus::Cancelled());
    books.messages.expect(Answer::Ok);
    EXPECT_FALSE(AcceptReconciliation(store(), rec,
                                      {1, "10-01-26", "11-01-26", ReconciliationMode::FinalPrint},
                                      cancelled)
                     .posted);
    EXPECT_EQ(JournalOf(store()).size(), before.size());
    // The final print: the deposit account credited, the holding account debited.
    const ReconciliationResult r = accept(ReconciliationMode::FinalPrint);
    ASSERT_TRUE(r.posted);
    const auto journal = JournalOf(store());
    EXPECT_EQ(journal[before.size()].accountNo, 106);
    EXPECT_DOUBLE_EQ(journal[before.size()].creditAmount, 30.00);
    EXPECT_EQ(journal[before.size() + 1].accountNo, 104);
    EXPECT_DOUBLE_EQ(journal[before.size() + 1].debitAmount, 30.00);
    EXPECT_EQ(rec.open.size(), 2u);
}

TEST_F(BankReconciliationTest, DeleteTakesTheValueBack) {
    display();
    select(receipt100);
    select(cheque30);
    DeleteReconciliationItem(store(), rec, 0);
    EXPECT_DOUBLE_EQ(rec.selectedTotal, -30.00);
    EXPECT_DOUBLE_EQ(rec.holding, 160.00);
    EXPECT_EQ(rec.count(), 1);
    DeleteReconciliationItem(store(), rec, -1);
    EXPECT_EQ(books.messages.beeps(), 1);
}

}  // namespace
}  // namespace ledger
