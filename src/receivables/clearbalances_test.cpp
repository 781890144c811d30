#include "receivables/clearbalances.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "ledger/chart.h"
#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/ledgertesting.h"
#include "store/lookup.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace receivables {
namespace {

using store::Answer;

class ClearInvoicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store::DataStore& s = books.open();
        s.settings.journalNumber = 40;
        s.settings.fodRate = 1.40f;
        ASSERT_TRUE(s.saveSettings().ok());
        store::testing::SmallBooks(s).client(100, "AMBLER TRISTAN", "I",
                                             [](store::ClientRecord& c) {
                                                 c.totalPurchases = 500;
                                                 c.balance = 0.10;
                                             });
        books.messages.clear();
    }
    store::DataStore& store() { return *books.store; }

    void addAccount430() {
        ledger::AccountForm f;
        f.numberText = "430";
        f.name = "SMALL BALANCES WRITTEN OFF";
        ASSERT_TRUE(ledger::AddAccount(store(), f).written);
    }
    int addInvoice(std::int32_t no, double owing, bool foreign = false) {
        return store::testing::SmallBooks(store())
            .invoice(no, "AMBLER TRIP",
                     [&](store::InvoiceRecord& inv) {
                         inv.clientNo = 100;
                         inv.foreignCurrency = foreign ? "Y" : "N";
                         inv.invoiceTotal = 100;
                         inv.balanceOwing = owing;
                     })
            .lastRecordNo();
    }
    store::InvoiceRecord invoice(int recordNo) {
        store::InvoiceRecord r;
        EXPECT_TRUE(store().file(store::FileId::Invoices).readRecord(recordNo, &r).ok());
        return r;
    }
    store::ClientRecord client() {
        store::ClientRecord c;
        EXPECT_TRUE(store::FindClient(store(), 100, &c));
        return c;
    }
    std::vector<std::string> journal() {
        std::vector<std::string> out;
        for (const store::JournalRecord& j : ledger::testing::JournalOf(store())) {
            if (j.accountNo == 0) continue;
            const bool debit = j.debitAmount != 0;
            char line[64];
            std::snprintf(line, sizeof line, "%d %c %.2f #%d %s", j.accountNo, debit ? 'D' : 'C',
                          debit ? j.debitAmount : j.creditAmount, j.journalNo, j.entryCode.c_str());
            out.emplace_back(line);
        }
        return out;
    }
    ClearBalancesResult clear(double minimum, double maximum) {
        books.messages.expect(Answer::Yes);  // "Ok To Process?"
        ClearBalancesResult r = ClearSmallInvoices(store(), "14-01-26", minimum, maximum);
        EXPECT_TRUE(r.status.ok()) << r.status.message();
        EXPECT_LEDGER_BALANCED(store());
        return r;
    }

    store::testing::Books books;
};

TEST_F(ClearInvoicesTest, WithoutAccount430NothingChanges) {
    const int no = addInvoice(1001, -0.40);
    books.messages.expect(Answer::Yes);
    EXPECT_FALSE(ClearSmallInvoices(store(), "", -1, 0).cleared);
    EXPECT_EQ(books.messages.texts().back(), "Account 430 Not Found!");
    EXPECT_DOUBLE_EQ(invoice(no).balanceOwing, -0.40);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(store().settings.journalNumber, 40);
}

TEST_F(ClearInvoicesTest, NegativeAndSecondCurrencyBalancesAtTheirBounds) {
    addAccount430();
    const int negative = addInvoice(1001, -0.40);
    const int atMinimum = addInvoice(1002, -1.00);
    const int below = addInvoice(1003, -1.01);
    const int zero = addInvoice(1004, 0);
    const SmallBalanceTotals t = TotalSmallInvoices(store(), -1, 0);
    EXPECT_NEAR(t.home, -1.40, 1e-9);
    EXPECT_EQ(t.count, 2);
    ASSERT_TRUE(clear(-1, 0).cleared);
    for (int no : {negative, atMinimum}) {
        EXPECT_EQ(invoice(no).paidMark, "X");
        EXPECT_EQ(invoice(no).balanceOwing, 0);
    }
    EXPECT_DOUBLE_EQ(invoice(below).balanceOwing, -1.01);
    EXPECT_NE(invoice(zero).paidMark, "X");
    EXPECT_NEAR(client().balance, 1.50, 1e-9);
    EXPECT_NEAR(client().totalPurchases, 501.40, 1e-9);
    EXPECT_EQ(journal(), (std::vector<std::string>{"120 D 1.40 #41 A", "430 C 1.40 #0 A"}));

    // A second-currency invoice of 0.50 at 1.40: the client falls by 0.70.
    addInvoice(1005, 0.50, true);
    ASSERT_TRUE(clear(0, 1).cleared);
    EXPECT_NEAR(client().balance, 0.80, 1e-6);  // the rate is a single
    const std::vector<std::string> j = journal();
    EXPECT_EQ(std::vector<std::string>(j.begin() + 2, j.end()),
              (std::vector<std::string>{"121 C 0.50 #42 A", "430 D 0.70 #0 A", "110 C 0.20 #0 A"}));
}

}  // namespace
}  // namespace receivables
