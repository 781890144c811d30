#include "ledger/yearend.h"

#include <gtest/gtest.h>

#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/yearendbooks.h"
#include "store/commit.h"
#include "store/lookup.h"
#include "store/testing/booksfixture.h"

namespace ledger {
namespace {

using store::Answer;
using store::FileId;
using testing::Account;
using testing::HistoryBlock;

store::Bytes FileBytes(const store::testing::Books& books, const std::string& name) {
    store::Bytes b;
    EXPECT_TRUE(store::ReadWholeFile(books.file(name), b).ok()) << name;
    return b;
}

store::DataStore& Reopen(store::testing::Books& books) {
    books.store.reset();
    return books.open();
}

TEST(YearEnd, ClosesTheYearIntoHistoryAndCarriesTheBalances) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    testing::YearEndBooks(store);
    ASSERT_LEDGER_BALANCED(store);
    const store::Bytes oldAccounts = FileBytes(books, "acc.dta");
    const store::Bytes oldClients = FileBytes(books, "rcv.dta");
    const store::Bytes oldSuppliers = FileBytes(books, "pyb.dta");
    const store::Bytes oldEmployees = FileBytes(books, "prl.dta");

    books.messages.expect(Answer::Ok);  // "This Closes Previous Year's Books"
    const YearEndResult r = PurgeYearEnd(store);
    ASSERT_EQ(r.outcome, YearEndOutcome::Closed) << r.message;
    EXPECT_EQ(books.messages.texts(),
              (std::vector<std::string>{"This Closes Previous Year's Books",
                                        "Year-End Complete. Year-End Data Have Been Updated"}));
    EXPECT_TRUE(books.messages.unexpected().empty());

    // Read back from the files, as the next start sees them.
    store::DataStore& after = Reopen(books);
    EXPECT_LEDGER_BALANCED(after);
    EXPECT_EQ(store::DayNumberToDate(after.settings.yearEndDate), "31-12-26");

    const store::AccountRecord asset = Account(after, 106);
    EXPECT_DOUBLE_EQ(asset.currentMonths[0], 200.0 + 800.0);
    EXPECT_DOUBLE_EQ(asset.debitTotal, 1000.0);
    EXPECT_DOUBLE_EQ(asset.creditTotal, 0.0);
    EXPECT_DOUBLE_EQ(asset.balance, 1000.0);
    for (int m = 1; m < 12; ++m) EXPECT_EQ(asset.currentMonths[m], 0.0) << m;
    // Every history block holds what the next newer one held; the oldest is dropped.
    EXPECT_EQ(asset.lastYearMonths, HistoryBlock(0));
    EXPECT_EQ(asset.twoYearsBackMonths, HistoryBlock(1));
    EXPECT_EQ(asset.threeYearsBackMonths, HistoryBlock(2));
    EXPECT_EQ(asset.fourYearsBackMonths, HistoryBlock(3));
    EXPECT_EQ(asset.fiveYearsBackMonths, HistoryBlock(4));
    EXPECT_EQ(asset.nextYearMonths, (std::array<double, 12>{}));
    EXPECT_DOUBLE_EQ(asset.carriedNextYearTotal, 200.0);

    const store::AccountRecord expense = Account(after, 505);
    EXPECT_DOUBLE_EQ(expense.balance, 300.0);
    EXPECT_DOUBLE_EQ(expense.debitTotal, 300.0);
    EXPECT_DOUBLE_EQ(expense.currentMonths[0], 300.0);
    const store::AccountRecord current = Account(after, 360);
    EXPECT_DOUBLE_EQ(current.balance, 700.0);
    EXPECT_DOUBLE_EQ(current.creditTotal, 700.0);
    EXPECT_DOUBLE_EQ(current.debitTotal, 0.0);
    EXPECT_DOUBLE_EQ(current.nextYearTotal, 0.0);
    const store::AccountRecord retained = Account(after, 359);
    EXPECT_DOUBLE_EQ(retained.balance, 11300.0);
    EXPECT_DOUBLE_EQ(retained.creditTotal, 11300.0);
    EXPECT_DOUBLE_EQ(retained.currentMonths[0], 11300.0);

    store::ClientRecord c;
    ASSERT_TRUE(store::FindClient(after, 700, &c));
    EXPECT_DOUBLE_EQ(c.priorYearPurchases, 800.0);
    EXPECT_DOUBLE_EQ(c.lastYearPurchases, 900.0);
    EXPECT_DOUBLE_EQ(c.totalPurchases, 100.0);
    EXPECT_DOUBLE_EQ(c.totalPaid, 100.0 - 150.0);
    EXPECT_DOUBLE_EQ(c.nextYearPurchases, 0.0);
    EXPECT_DOUBLE_EQ(c.balance, 150.0);
    store::SupplierRecord s;
    ASSERT_TRUE(store::FindSupplier(after, 800, &s));
    EXPECT_DOUBLE_EQ(s.lastYearPurchases, 400.0);
    EXPECT_DOUBLE_EQ(s.priorYearPurchases, 350.0);
    EXPECT_DOUBLE_EQ(s.totalPurchases, 20.0);
    EXPECT_DOUBLE_EQ(s.balance, 120.0);

    // The two pays of 2026 only.
    store::EmployeeRecord e;
    bool found = false;
    for (int no = 1; no <= after.file(FileId::Employees).count(); ++no) {
        ASSERT_TRUE(after.file(FileId::Employees).readRecord(no, &e).ok());
        if (e.employeeNo == 100 && e.lastName.rfind("BAKER", 0) == 0) {
            found = true;
            break;
        }
    }
    ASSERT_TRUE(found);
    EXPECT_DOUBLE_EQ(e.ytdNetPay, 1000.0);
    EXPECT_DOUBLE_EQ(e.ytdPayPeriods, 2.0);
    EXPECT_DOUBLE_EQ(e.ytdGrossPay, 1400.0);
    EXPECT_DOUBLE_EQ(e.ytdWithholding, 200.0);
    EXPECT_EQ(e.ytdDeductions, (std::array<double, 4>{2, 4, 6, 8}));
    EXPECT_DOUBLE_EQ(e.ytdMedicare, 20.0);
    EXPECT_DOUBLE_EQ(e.ytdSocialSecurity, 80.0);
    EXPECT_DOUBLE_EQ(e.ytdCommission, 10.0);
    EXPECT_EQ(e.ytdTaxableBenefits, (std::array<double, 2>{12, 14}));

    // The copies are the unchanged old files.
    EXPECT_EQ(FileBytes(books, "acc.tot"), oldAccounts);
    EXPECT_EQ(FileBytes(books, "rcv.tot"), oldClients);
    EXPECT_EQ(FileBytes(books, "pyb.tot"), oldSuppliers);
    EXPECT_EQ(FileBytes(books, "prl.bak"), oldEmployees);
}

TEST(YearEnd, RefusedUntilTheDateHasPassedAndCancelledChangesNothing) {
    store::testing::Books books(store::CivilDate{31, 12, 2025});
    store::DataStore& store = books.open();
    testing::YearEndBooks(store);
    EXPECT_FALSE(YearEndDue(store));
    const store::Bytes before = FileBytes(books, "acc.dta");
    EXPECT_EQ(PurgeYearEnd(store).outcome, YearEndOutcome::NotDue);

    store.clock().setToday({1, 1, 2026});
    EXPECT_TRUE(YearEndDue(store));
    books.messages.expect(Answer::Cancel);
    EXPECT_EQ(PurgeYearEnd(store).outcome, YearEndOutcome::Cancelled);
    EXPECT_EQ(FileBytes(books, "acc.dta"), before);
    EXPECT_FALSE(store::FileExists(books.file("acc.tot")));
}

TEST(YearEnd, AFailedCommitChangesNothingAndTheYearEndRunsAgain) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    testing::YearEndBooks(store);
    const std::int32_t yearEnd = store.settings.yearEndDate;
    const store::Bytes before = FileBytes(books, "acc.dta");
    store::FaultPlan plan;
    plan.failAt = 3;
    store.setFaults(&plan);
    books.messages.expect(Answer::Ok);
    const YearEndResult failed = PurgeYearEnd(store);
    store.setFaults(nullptr);
    EXPECT_EQ(failed.outcome, YearEndOutcome::Failed);
    EXPECT_EQ(store.settings.yearEndDate, yearEnd);
    EXPECT_EQ(FileBytes(books, "acc.dta"), before);
    EXPECT_DOUBLE_EQ(Account(store, 360).balance, 12000.0);

    books.messages.expect(Answer::Ok);
    EXPECT_EQ(PurgeYearEnd(store).outcome, YearEndOutcome::Closed);
    EXPECT_DOUBLE_EQ(Account(store, 359).balance, 11300.0);
    EXPECT_FALSE(YearEndDue(store));
}

TEST(YearEnd, WithoutADateClearsEveryTotalAndEmptiesTheDetailFiles) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    testing::YearEndBooks(store);
    store.settings.yearEndDate = 0;
    ASSERT_TRUE(store.saveSettings().ok());
    store::testing::SmallBooks(store).invoice(1001, "ADAMS", [](store::InvoiceRecord& i) {
        i.clientNo = 700;
        i.invoiceName = "ADAMS TRAVELLER";
    });

    books.messages.expect(Answer::Ok);  // the warning
    ASSERT_EQ(PurgeYearEnd(store).outcome, YearEndOutcome::Cleared);
    EXPECT_EQ(books.messages.texts(),
              (std::vector<std::string>{"WARNING! Purging Will Delete ALL Entries and Detail Files",
                                        "All Data Have Been Cleared"}));
    store::DataStore& after = Reopen(books);
    for (FileId id : {FileId::Invoices, FileId::Payables, FileId::PayRecords, FileId::Receipts,
                      FileId::Journal, FileId::Itineraries, FileId::Vouchers}) {
        EXPECT_EQ(after.file(id).count(), 0) << store::SpecOf(id).name;
    }
    for (int no : {106, 107, 505, 460, 359, 360}) {
        const store::AccountRecord a = Account(after, no);
        EXPECT_EQ(a.balance, 0.0) << no;
        EXPECT_EQ(a.debitTotal + a.creditTotal, 0.0) << no;
        EXPECT_EQ(a.currentMonths, (std::array<double, 12>{})) << no;
    }
    store::ClientRecord c;
    ASSERT_TRUE(store::FindClient(after, 700, &c));
    EXPECT_EQ(c.balance + c.totalPurchases + c.totalPaid + c.lastYearPurchases, 0.0);
    EXPECT_EQ(after.settings.yearEndDate, 0);
    store::InvoiceRecord gone;
    EXPECT_FALSE(store::FindInvoice(after, 1001, &gone));
    EXPECT_LEDGER_BALANCED(after);
}

}  // namespace
}  // namespace ledger
