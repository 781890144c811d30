// A crash or a failed write at any write of a receivables command leaves all of it or nothing.

#include <gtest/gtest.h>

#include "ledger/chart.h"
#include "ledger/purges.h"
#include "ledger/testing/crashharness.h"
#include "receivables/clearbalances.h"
#include "receivables/clients.h"
#include "receivables/purges.h"
#include "receivables/receipts.h"
#include "receivables/testing/receipttesting.h"
#include "store/lookup.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/itineraryrecord.h"
#include "store/testing/smallbooks.h"

namespace receivables {
namespace {

using ledger::testing::CrashHarness;
using store::testing::RecordingMessages;

// Client 100 and its invoice 1001 owing 250.00.
void OneInvoice(store::DataStore& store, RecordingMessages&) {
    store.settings.journalNumber = 7;
    ASSERT_TRUE(store.saveSettings().ok());
    store::testing::SmallBooks(store)
        .client(100, "AMBLER TRISTAN", "I")
        .invoice(1001, "AMBLER TRIP", [](store::InvoiceRecord& inv) {
            inv.clientNo = 100;
            inv.invoiceDate = "05-01-26";
            inv.invoiceName = "AMBLER TRIP";
            inv.foreignCurrency = "N";
            inv.invoiceTotal = 250;
            inv.balanceOwing = 250;
        });
}

TEST(CrashSafety, ReceiptAgainstAnInvoice) {
    CrashHarness books(OneInvoice);
    books.check([](store::DataStore& store, RecordingMessages&) {
        return PostReceipt(store, testing::ChequeAgainstInvoice1001()).posted;
    });
}

TEST(CrashSafety, ClearSmallInvoices) {
    CrashHarness books([](store::DataStore& store, RecordingMessages& messages) {
        OneInvoice(store, messages);
        ledger::AccountForm f;
        f.numberText = "430";
        f.name = "SMALL BALANCES WRITTEN OFF";
        ASSERT_TRUE(ledger::AddAccount(store, f).written);
        store::testing::SmallBooks(store).invoice(1002, "AMBLER TRIP",
                                                  [](store::InvoiceRecord& inv) {
                                                      inv.clientNo = 100;
                                                      inv.foreignCurrency = "N";
                                                      inv.invoiceTotal = 100;
                                                      inv.balanceOwing = -0.40;
                                                  });
    });
    books.check([](store::DataStore& store, RecordingMessages& messages) {
        messages.expect(store::Answer::Yes);  // "Ok To Process?"
        return ClearSmallInvoices(store, "14-01-26", -1, 0).cleared;
    });
}

TEST(CrashSafety, NewClient) {
    CrashHarness books(OneInvoice);
    books.check([](store::DataStore& store, RecordingMessages&) {
        ClientForm f;
        f.name = "CARTER JOAN";
        f.street = "4 HIGH ST";
        f.city = " DETROIT, MI";
        return AddClient(store, f).saved;
    });
}

TEST(CrashSafety, ClientRenamed) {
    CrashHarness books(OneInvoice);
    books.check([](store::DataStore& store, RecordingMessages&) {
        store::ClientRecord r;
        int recordNo = 0;
        if (!store::FindClient(store, 100, &r, &recordNo)) return false;
        ClientForm f = FormFromClient(r);
        f.name = "BAKER TRISTAN";
        f.phone = "555-7777";
        return SaveClient(store, recordNo, r, f).saved;
    });
}

// The "T" and "B" buttons of the Client Record rewrite the client's totals in place.
TEST(CrashSafety, ClientTotalsOverridden) {
    CrashHarness books(OneInvoice);
    for (const TotalsOverride which : {TotalsOverride::Purchases, TotalsOverride::Balance}) {
        books.check([which](store::DataStore& store, RecordingMessages& messages) {
            store::ClientRecord r;
            int recordNo = 0;
            if (!store::FindClient(store, 100, &r, &recordNo)) return false;
            messages.expect(store::Answer::Yes);  // "Edits Client ...! Continue?"
            return OverrideClientTotals(store, recordNo, r, which, "40.00").changed;
        });
    }
}

TEST(CrashSafety, InvoicePurge) {
    CrashHarness books([](store::DataStore& store, RecordingMessages&) {
        for (std::int32_t no : {1001, 1002, 1003}) {
            store::testing::SmallBooks(store).invoice(no, "ADAMS", [&](store::InvoiceRecord& i) {
                i.invoiceDate = no == 1003 ? "01-04-25" : "10-01-25";
                i.departDate = "20-03-25";
                i.paidMark = "X";
                i.agentCommissionMark = "N";
                i.invoiceName = "ADAMS";
            });
            store::ItineraryRecord itinerary;
            itinerary.invoiceNo = no;
            ASSERT_TRUE(store.file(store::FileId::Itineraries).appendRecord(itinerary).ok());
        }
    });
    books.check([](store::DataStore& store, RecordingMessages&) {
        return ledger::CommitDetailPurge(store, [](store::DataStore& s) {
            return StageInvoicePurge(s, store::DateToDayNumber("31-03-25"), nullptr);
        });
    });
}

TEST(CrashSafety, ReceiptPurge) {
    CrashHarness books([](store::DataStore& store, RecordingMessages&) {
        for (const char* date : {"01-03-25", "01-04-25"}) {
            store::testing::SmallBooks(store).receipt(
                [&](store::ReceiptRecord& r) { r.receiptDate = date; });
        }
    });
    books.check([](store::DataStore& store, RecordingMessages&) {
        return ledger::CommitDetailPurge(store, [](store::DataStore& s) {
            return StageReceiptPurge(s, store::DateToDayNumber("31-03-25"), nullptr);
        });
    });
}

}  // namespace
}  // namespace receivables
