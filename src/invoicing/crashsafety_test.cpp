// A crash or a failed write at any write of an invoice save, a refund cheque, the service list,
// the ticket counter of a detail line, the stock comments or an invoice's comment codes leaves
// all of it or nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoicing/clientinvoices.h"
#include "invoicing/comments.h"
#include "invoicing/invoiceform.h"
#include "invoicing/posting.h"
#include "invoicing/refund.h"
#include "invoicing/servicelist.h"
#include "ledger/testing/crashharness.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/testing/smallbooks.h"

namespace invoicing {
namespace {

using ledger::testing::CrashHarness;
using store::Answer;
using store::testing::RecordingMessages;

constexpr std::int16_t kTours = 104;    // starter supplier ALBA TOURS
constexpr std::int16_t kAirline = 105;  // starter supplier AMERICAN AIRLINES
constexpr std::int16_t kClient = 100;

LineBoxes Line(std::int16_t supplierNo, double baseCost, double baseFare) {
    LineBoxes b;
    b.supplierNo = supplierNo;
    b.pax = 2;
    b.baseCost = baseCost;
    b.tax1 = 20;
    b.commission = 0.1;
    b.baseFare = baseFare;
    b.stdFare = baseFare;
    return b;
}

void ClientBooks(store::DataStore& store, RecordingMessages&) {
    store.settings.commissionTaxRate = 0.07f;
    store.settings.fodRate = 1.4f;
    store.settings.journalNumber = 29999;  // the entries of the save wrap the counter
    store.settings.yearEndDate = store::DateToDayNumber("31-12-26");
    ASSERT_TRUE(store.saveSettings().ok());
    store::testing::SmallBooks(store).client(kClient, "AMBLER TRISTAN", "I");
}

// A new invoice of two lines paid in part by cheque: payables, receipt, journal, totals, the
// invoice, its index files and the counters.
bool SaveTwoLineInvoice(store::DataStore& store, RecordingMessages& messages) {
    InvoiceForm form;
    if (!BeginNewInvoice(store, form)) return false;
    form.clientNo = kClient;
    form.acctDate = "10-01-26";
    form.payment = PaymentMethod::Cheque;
    form.chequeNoText = "555";
    form.totalCash = "300";
    const LineBoxes second = Line(kAirline, 250, 300);
    if (!StoreDetailLine(store, form, 1, Line(kTours, 400, 450)).ok()) return false;
    messages.expect(Answer::Ok);  // "Save Current Invoice?"
    return SaveInvoice(store, form, 2, second).saved;
}

TEST(CrashSafety, NewInvoice) {
    CrashHarness books(ClientBooks);
    const int steps = books.check(SaveTwoLineInvoice);
    EXPECT_GT(steps, 12);
}

TEST(CrashSafety, NewInvoiceOnAFullDiskOrWithAReadOnlyFile) {
    CrashHarness books(ClientBooks);
    books.checkReadOnly(SaveTwoLineInvoice, "pyd.dta");
    books.checkReadOnly(SaveTwoLineInvoice, "ini.dta");
    books.checkFullDisk(SaveTwoLineInvoice);
}

TEST(CrashSafety, ServiceAddedToTheList) {
    CrashHarness books(ClientBooks);
    books.check([](store::DataStore& store, RecordingMessages&) {
        ServiceChange change{};
        return AddService(store, "AIRPORT TRANSFER", &change).ok() && change == ServiceChange::Done;
    });
}

TEST(CrashSafety, ServiceDeletedFromTheList) {
    CrashHarness books([](store::DataStore& store, RecordingMessages& messages) {
        ClientBooks(store, messages);
        ServiceChange change{};
        for (const char* text : {"AIRPORT TRANSFER", "CAR RENTAL"})
            ASSERT_TRUE(AddService(store, text, &change).ok());
    });
    books.check([](store::DataStore& store, RecordingMessages&) {
        return DeleteService(store, "AIRPORT TRANSFER").ok() &&
               LoadServiceList(store) == std::vector<std::string>{"CAR RENTAL"};
    });
}

// A detail line of a ticketed supplier, accepted before the invoice is saved, stores the next
// ticket number in the settings record.
TEST(CrashSafety, TicketNumberStoredWithADetailLine) {
    CrashHarness books(ClientBooks);
    books.check([](store::DataStore& store, RecordingMessages&) {
        InvoiceForm form;
        if (!BeginNewInvoice(store, form)) return false;
        LineBoxes line = Line(kAirline, 250, 300);
        line.reference = "7012345678";
        return StoreDetailLine(store, form, 1, line).ok() &&
               store::NextTicketNumber(store) == 7012345679;
    });
}

TEST(CrashSafety, StockCommentAddedAndDeleted) {
    CrashHarness books(ClientBooks);
    books.check([](store::DataStore& store, RecordingMessages&) {
        CommentChange change{};
        return AddStockComment(store, "PASSPORTS MUST BE VALID", &change, nullptr).ok() &&
               change == CommentChange::Done;
    });
    CrashHarness withComments([](store::DataStore& store, RecordingMessages& messages) {
        ClientBooks(store, messages);
        CommentChange change{};
        for (const char* text : {"ONE", "TWO", "THREE"}) {
            ASSERT_TRUE(AddStockComment(store, text, &change, nullptr).ok());
        }
    });
    withComments.check([](store::DataStore& store, RecordingMessages&) {
        CommentChange change{};
        return DeleteStockComment(store, 2, &change, nullptr).ok() && change == CommentChange::Done;
    });
}

// Closing the Invoice Comments screen: the codes of its boxes go into the invoice record.
TEST(CrashSafety, CommentCodesStoredIntoTheInvoice) {
    CrashHarness books([](store::DataStore& store, RecordingMessages& messages) {
        ClientBooks(store, messages);
        store::testing::SmallBooks(store).invoice(1000, "AMBLER", [](store::InvoiceRecord& i) {
            i.clientNo = kClient;
            i.commentNo = 2;
        });
    });
    const auto storeCodes = [](store::DataStore& store, RecordingMessages&) {
        bool written = false;
        return StoreCommentCodes(store, 1000, {3, {5, 0, 12, 0, 0}}, &written).ok() && written;
    };
    books.check(storeCodes);
    books.checkReadOnly(storeCodes, "inv.dta");
}

TEST(CrashSafety, EditLoweringTheCashAndItsRefundCheque) {
    std::int32_t invoiceNo = 0;
    CrashHarness books([&](store::DataStore& store, RecordingMessages& messages) {
        ClientBooks(store, messages);
        InvoiceForm form;
        ASSERT_TRUE(BeginNewInvoice(store, form));
        form.clientNo = kClient;
        form.acctDate = "10-01-26";
        form.totalCash = "100";
        ASSERT_TRUE(StoreDetailLine(store, form, 1, Line(kTours, 400, 450)).ok());
        messages.expect(Answer::Ok);
        const SaveOutcome out = SaveInvoice(store, form, 1, Line(kTours, 400, 450));
        ASSERT_TRUE(out.saved);
        invoiceNo = out.invoiceNo;
    });
    books.check([&](store::DataStore& store, RecordingMessages& messages) {
        InvoiceForm form;
        if (!BeginEditInvoice(store, form, invoiceNo)) return false;
        form.totalCash = "40";
        store::PayableRecord p;
        if (!ReadScratchLine(store, 1, &p).ok()) return false;
        messages.expect(Answer::Ok);
        return SaveInvoice(store, form, 1, BoxesOfLine(form, 1, p)).saved;
    });
    books.check([&](store::DataStore& store, RecordingMessages&) {
        const Refund refund{"AMBLER TRISTAN", 60, false, invoiceNo, "PARIS"};
        return FilePrintedRefund(store, refund, ProposedRefundCheque(store, false)).ok();
    });
}

}  // namespace
}  // namespace invoicing
