#include "receivables/purges.h"

#include <gtest/gtest.h>

#include "ledger/purges.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/records/itineraryrecord.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace receivables {
namespace {

using store::FileId;

const std::int32_t kPurgeDate = store::DateToDayNumber("31-03-25");

TEST(ReceiptPurge, KeepsTheReceiptsAfterThePurgeDate) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    for (const char* date : {"01-03-25", "31-03-25", "01-04-25", "15-01-26"}) {
        store::testing::SmallBooks(store).receipt([&](store::ReceiptRecord& r) {
            r.receiptDate = date;
            r.clientNo = 700;
        });
    }
    ASSERT_TRUE(ledger::CommitDetailPurge(
        store, [](store::DataStore& s) { return StageReceiptPurge(s, kPurgeDate, nullptr); }));
    std::vector<std::string> kept;
    for (int no = 1; no <= store.file(FileId::Receipts).count(); ++no) {
        store::ReceiptRecord r;
        ASSERT_TRUE(store.file(FileId::Receipts).readRecord(no, &r).ok());
        kept.push_back(r.receiptDate);
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"01-04-25", "15-01-26"}));
    EXPECT_TRUE(store::FileExists(books.file("rcd.bak")));
}

TEST(InvoicePurge, KeepsWhatIsNotSettledAndRebuildsTheIndexesAndItineraries) {
    struct Case {
        std::int32_t no;
        const char* date;
        const char* depart;
        const char* paid;
        const char* agent;
        bool kept;
    };
    const Case cases[] = {
        {1001, "10-01-25", "20-04-25", "X", "N", true},   // departs after the purge date
        {1002, "10-01-25", "20-03-25", "X", "N", false},  // paid, departed, settled
        {1003, "10-01-25", "20-03-25", " ", "N", true},   // not paid
        {1004, "10-01-25", "20-03-25", "X", "Y", true},   // agent not paid yet
        {1005, "10-01-25", "20-03-25", "X", "Z", true},   // changed after the agent was paid
        {1006, "01-04-25", "20-03-25", "X", "N", true},   // dated after the purge date
        {1007, "31-03-25", "31-03-25", "X", "N", false},  // on the purge date
    };
    store::testing::Books books;
    store::DataStore& store = books.open();
    for (const Case& c : cases) {
        store::testing::SmallBooks(store).invoice(c.no, "TRAVELLER", [&](store::InvoiceRecord& i) {
            i.invoiceDate = c.date;
            i.departDate = c.depart;
            i.paidMark = c.paid;
            i.agentCommissionMark = c.agent;
            i.invoiceName = "  TRAVELLER " + std::to_string(c.no);
        });
        store::InvoiceRecord r;
        r.invoiceNo = c.no;
        r.invoiceDate = c.date;
        r.departDate = c.depart;
        r.paidMark = c.paid;
        r.agentCommissionMark = c.agent;
        EXPECT_EQ(KeepInvoice(r, kPurgeDate), c.kept) << c.no;
        store::ItineraryRecord itinerary;
        itinerary.invoiceNo = c.no;
        ASSERT_TRUE(store.file(FileId::Itineraries).appendRecord(itinerary).ok());
    }
    ASSERT_TRUE(store::BuildMemoryIndex(store, store::IndexKind::Itineraries).ok());

    int removed = 0;
    ASSERT_TRUE(ledger::CommitDetailPurge(
        store, [&](store::DataStore& s) { return StageInvoicePurge(s, kPurgeDate, &removed); }));
    EXPECT_EQ(removed, 2);
    books.store.reset();
    store::DataStore& after = books.open();
    EXPECT_EQ(after.file(FileId::Invoices).count(), 5);
    EXPECT_EQ(after.file(FileId::Itineraries).count(), 5);
    for (const Case& c : cases) {
        store::InvoiceRecord found;
        EXPECT_EQ(store::FindInvoice(after, c.no, &found), c.kept) << c.no;
        if (c.kept) {
            EXPECT_EQ(found.invoiceNo, c.no);
        }
        store::ItineraryRecord itinerary;
        EXPECT_EQ(store::FindItinerary(after, c.no, &itinerary), c.kept) << c.no;
    }
    // The name index is keyed on the name without its leading blanks.
    const std::vector<std::string> picks = store::InvoicePickList(after, "TRAV");
    EXPECT_EQ(picks.size(), 5u);
}

}  // namespace
}  // namespace receivables
