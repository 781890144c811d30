#pragma once

// Small books for the command-line tests: clients, suppliers, invoices, receipts and payables
// lines, and a journal of balanced entries, a sub account's posting, a second-currency entry,
// lines without a journal number, a single-sided balance adjustment and balances carried from
// before the journal (no lines of their own), so every report has something to show and the
// ledger export every case it handles.

#include <gtest/gtest.h>

#include "ledger/adjustment.h"
#include "ledger/posting.h"
#include "ledger/yearend.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/datastore.h"
#include "store/lookup.h"
#include "store/testing/smallbooks.h"

namespace cli::testing {

inline void PostJournalEntry(store::DataStore& store, const char* date, const char* text,
                             std::vector<std::pair<int, double>> lines, bool numbered = true) {
    ledger::Entry e;
    e.date = date;
    e.description = text;
    e.reference = "REF";
    e.entryCode = "I";
    store::Transaction t(store);
    if (numbered) e.journalNo = store::AdvanceJournalNumber(store);
    for (auto [account, amount] : lines) {
        e.add(static_cast<std::int16_t>(account), amount, ledger::Side::Debit);
    }
    ASSERT_TRUE(ledger::PostEntry(store, e).ok());
    ASSERT_TRUE(t.commit().ok());
}

// A balance the account holds beyond its journal lines (years closed before the journal). With
// `intoFirstMonth` it also lands in the fiscal year's first month, as the year end carries a
// balance forward, so the Balance Sheet shows it.
inline void CarryBalance(store::DataStore& store, int accountNo, double amount,
                         bool intoFirstMonth = false) {
    store::AccountRecord a;
    int recordNo = 0;
    ASSERT_TRUE(store::FindAccount(store, static_cast<std::int16_t>(accountNo), &a, &recordNo));
    a.balance += amount;
    if (intoFirstMonth) {
        a.currentMonths[static_cast<std::size_t>(
            ledger::FirstFiscalMonth(store.settings.yearEndDate))] += amount;
    }
    ASSERT_TRUE(store.file(store::FileId::Accounts).writeRecord(recordNo, a).ok());
}

// `carryIntoYear`: the carried balances as a year end leaves them (see CarryBalance).
inline void FillBooks(store::DataStore& store, bool carryIntoYear = false) {
    store.settings.fodRate = 1.25f;
    ASSERT_TRUE(store.saveSettings().ok());
    store::testing::SmallBooks(store)
        .client(100, "ADAMS/JOHN", "I",
                [](store::ClientRecord& c) {
                    c.balance = 500;
                    c.totalPurchases = 1000;
                    c.city = "SPRINGFIELD, IL";
                    c.cardNumber = "4111111111111111";
                })
        .client(101, "BAKER CORP", "C", [](store::ClientRecord& c) { c.balance = 250.5; })
        .supplier(200, "AIR NORTH", "A", [](store::SupplierRecord& s) { s.balance = 300; })
        .supplier(201, "EURO TOURS", "T",
                  [](store::SupplierRecord& s) {
                      s.foreignCurrency = "Y";
                      s.balance = 80;
                  })
        .invoice(1001, "ADAMS",
                 [](store::InvoiceRecord& i) {
                     i.clientNo = 100;
                     i.invoiceDate = "10-01-26";
                     i.accountingDate = "10-01-26";
                     i.dueDate = "10-02-26";
                     i.departDate = "01-03-26";
                     i.invoiceName = "ADAMS/JOHN";
                     i.invoiceTotal = 1000;
                     i.amountPaid = 500;
                     i.balanceOwing = 500;
                     i.clientClass = "I";
                     i.foreignCurrency = "N";
                 })
        .invoice(1002, "BAKER",
                 [](store::InvoiceRecord& i) {
                     i.clientNo = 101;
                     i.invoiceDate = "12-01-26";
                     i.accountingDate = "12-01-26";
                     i.invoiceName = "BAKER CORP";
                     i.invoiceTotal = 250.5;
                     i.balanceOwing = 250.5;
                     i.clientClass = "C";
                     i.foreignCurrency = "N";
                 })
        .receipt([](store::ReceiptRecord& r) {
            r.clientNo = 100;
            r.invoiceNo = 1001;
            r.receiptDate = "11-01-26";
            r.amount = 500;
        })
        .payable([](store::PayableRecord& p) {
            p.entryDate = "10-01-26";
            p.invoiceNo = 1001;
            p.clientNo = 100;
            p.supplierNo = 200;
            p.supplierName = "AIR NORTH";
            p.supplierClass = "A";
            p.reference = "TKT 1, 2";
            p.description = "FLIGHT \"YYZ\"";
            p.amount = 300;
            p.balance = 300;
            p.baseCost = 320;
            p.commission = 20;
            p.paxCount = 1;
            p.foreignCurrency = "N";
            p.status = "Y";
        });
    // Lines before the first journal number, then numbered entries.
    PostJournalEntry(store, "05-01-26", "UNNUMBERED", {{104, 40}, {100, -40}}, false);
    PostJournalEntry(store, "10-01-26", "INVOICE 1001", {{120, 1000}, {460, -1000}});
    PostJournalEntry(store, "12-01-26", "AGENT COMMISSION", {{670, 150}, {100, -150}});
    PostJournalEntry(store, "14-01-26", "TAX PAID", {{231, 70}, {100, -70}});
    PostJournalEntry(store, "14-01-26", "FOD RECEIPT", {{101, 200}, {121, -200}});
    const ledger::AdjustmentResult adjusted =
        ledger::SaveAdjustment(store, {"20-01-26", "505", "25.10", "CORRECTION"});
    ASSERT_TRUE(adjusted.saved);
    CarryBalance(store, 100, 5000, carryIntoYear);
    CarryBalance(store, 359, 5000, carryIntoYear);
}

}  // namespace cli::testing
