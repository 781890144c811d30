#pragma once

// Small books for the year-end and purge tests: year-end date 31-12-25, today 15-01-26, the
// system accounts with the figures of a closed year (an asset with January postings of the new
// year, an expense, revenue, 360 and its history blocks), one client, one supplier, an employee
// with pays of both years.

#include <gtest/gtest.h>

#include <functional>

#include "store/datastore.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/records/accountrecord.h"
#include "store/records/employeerecord.h"
#include "store/records/payrecord.h"
#include "store/testing/smallbooks.h"

namespace ledger::testing {

// Rewrites account `no` with `change` applied (a lone commit).
inline void ChangeAccount(store::DataStore& store, int no,
                          const std::function<void(store::AccountRecord&)>& change) {
    store::AccountRecord a;
    int recordNo = 0;
    ASSERT_TRUE(store::FindAccount(store, static_cast<std::int16_t>(no), &a, &recordNo)) << no;
    change(a);
    ASSERT_TRUE(store.file(store::FileId::Accounts).writeRecord(recordNo, a).ok());
}

inline store::AccountRecord Account(const store::DataStore& store, int no) {
    store::AccountRecord a;
    EXPECT_TRUE(store::FindAccount(store, static_cast<std::int16_t>(no), &a)) << no;
    return a;
}

// History block k (0 = current ... 5 = five years back) filled with k * 100 + month.
inline std::array<double, 12> HistoryBlock(int k) {
    std::array<double, 12> b{};
    for (int m = 0; m < 12; ++m) b[static_cast<std::size_t>(m)] = k * 100 + m + 1;
    return b;
}

inline void YearEndBooks(store::DataStore& store) {
    store.settings.yearEndDate = store::DateToDayNumber("31-12-25");
    ASSERT_TRUE(store.saveSettings().ok());
    // 106: 1000.00 of which 200.00 in January 2026; 11000.00 more in 107 holds the year's
    // earnings and the new year's 700.00.
    ChangeAccount(store, 106, [](store::AccountRecord& a) {
        a.balance = a.debitTotal = 1000;
        a.currentMonths = HistoryBlock(0);
        a.lastYearMonths = HistoryBlock(1);
        a.twoYearsBackMonths = HistoryBlock(2);
        a.threeYearsBackMonths = HistoryBlock(3);
        a.fourYearsBackMonths = HistoryBlock(4);
        a.fiveYearsBackMonths = HistoryBlock(5);
        a.nextYearMonths[0] = 200;
    });
    ChangeAccount(store, 107, [](store::AccountRecord& a) { a.balance = a.debitTotal = 11000; });
    ChangeAccount(store, 505, [](store::AccountRecord& a) {
        a.balance = a.debitTotal = 5000;
        a.nextYearMonths[0] = 300;
    });
    ChangeAccount(store, 460, [](store::AccountRecord& a) {
        a.balance = a.creditTotal = 17000;
        a.nextYearMonths[0] = 1000;
    });
    ChangeAccount(store, 360, [](store::AccountRecord& a) {
        a.balance = a.creditTotal = 12000;
        a.nextYearMonths[0] = 700;
    });
    store::testing::SmallBooks(store)
        .client(700, "ADAMS TRAVELLER", "I",
                [](store::ClientRecord& c) {
                    c.totalPurchases = 900;
                    c.totalPaid = 850;
                    c.balance = 150;
                    c.nextYearPurchases = 100;
                    c.lastYearPurchases = 800;
                    c.priorYearPurchases = 700;
                })
        .supplier(800, "SKY AIR", "A", [](store::SupplierRecord& s) {
            s.totalPurchases = 400;
            s.totalPaid = 300;
            s.balance = 120;
            s.nextYearPurchases = 20;
            s.lastYearPurchases = 350;
        });
    store::EmployeeRecord e;
    e.employeeNo = 100;
    e.lastName = "BAKER";
    e.ytdNetPay = 9999;
    ASSERT_TRUE(store.file(store::FileId::Employees).appendRecord(e).ok());
    for (const char* date : {"15-12-25", "08-01-26", "15-01-26"}) {
        store::PayRecord p;
        p.payDate = date;
        p.employeeNo = 100;
        p.netPay = 500;
        p.periodMultiplier = 1;
        p.grossPay = 700;
        p.withholdingTax = 100;
        p.deductions = {1, 2, 3, 4};
        p.medicareTax = 10;
        p.socialSecurityTax = 40;
        p.commission = 5;
        p.taxableBenefits = {6, 7};
        ASSERT_TRUE(store.file(store::FileId::PayRecords).appendRecord(p).ok());
    }
    store.recount(store::FileId::Employees);
    store.recount(store::FileId::PayRecords);
}

}  // namespace ledger::testing
