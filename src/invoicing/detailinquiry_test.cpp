#include "invoicing/detailinquiry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "store/coding.h"
#include "store/lookup.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace invoicing {
namespace {

using store::FileId;
using store::PayableRecord;
using store::ReceiptRecord;

std::string Sp(std::size_t n) { return std::string(n, ' '); }
std::string Fx(const std::string& s, std::size_t n) { return store::FixedWidth(s, n); }

ReceiptRecord Receipt(std::int32_t invoiceNo, const char* foreign, const char* date, float cash,
                      float card) {
    ReceiptRecord r;
    r.clientNo = 100;
    r.invoiceNo = invoiceNo;
    r.description = "SMITH/JOHN";
    r.foreignCurrency = foreign;
    r.receiptDate = date;
    r.cashAmount = cash;
    r.cardAmount = card;
    r.amount = cash + card;
    return r;
}

PayableRecord Payable(std::int32_t invoiceNo, std::int16_t supplierNo, const char* name,
                      const char* status, double amount, double balance, const char* foreign,
                      const char* date, std::int16_t chequeNo) {
    PayableRecord p;
    p.invoiceNo = invoiceNo;
    p.supplierNo = supplierNo;
    p.supplierName = name;
    p.status = status;
    p.amount = amount;
    p.balance = balance;
    p.foreignCurrency = foreign;
    p.entryDate = date;
    p.chequeNo = chequeNo;
    return p;
}

class DetailBooks : public ::testing::Test {
  protected:
    void SetUp() override {
        store = &books.open();
        store->settings.agencyName = "SUNNY TRAVEL";
        const auto fill = [](store::InvoiceRecord& inv) {
            inv.clientNo = 100;
            inv.invoiceDate = "05-01-26";
            inv.invoiceName = "SMITH/JOHN";
            inv.foreignCurrency = "N";
            inv.invoiceTotal = 900;
            inv.balanceOwing = 400;
        };
        store::testing::SmallBooks(*store).invoice(1005, "SMITH/JOHN", fill);
    }
    void addReceipt(const ReceiptRecord& r) {
        ASSERT_TRUE(store->file(FileId::Receipts).appendRecord(r).ok());
    }
    void addPayable(const PayableRecord& p) {
        ASSERT_TRUE(store->file(FileId::Payables).appendRecord(p).ok());
    }
    void fill() {
        addReceipt(Receipt(1005, "N", "05-01-26", 300, 200));
        addReceipt(Receipt(1006, "N", "05-01-26", 99, 0));
        addReceipt(Receipt(1005, "Y", "07-01-26", 50, 0));
        // Still wholly open: not listed.
        addPayable(Payable(1005, 200, "AIR NORTH", "Y", 700, 700, "N", "05-01-26", 0));
        // Partly paid: its paid part.
        addPayable(Payable(1005, 200, "AIR NORTH", "Y", 500, 200, "N", "06-01-26", 0));
        addPayable(Payable(1006, 200, "AIR NORTH", "T", 800, 0, "N", "06-01-26", 12));
        // Closed: its whole amount, whatever the balance says.
        addPayable(Payable(1005, 201, "SEA LINES INTERNATIONAL CRUISES", "T", 250, 10, "Y",
                           "08-01-26", 345));
        // No supplier: not listed.
        addPayable(Payable(1005, 0, "REFUND", "T", 40, 0, "N", "09-01-26", 346));
    }
    std::vector<std::string> lines(const store::CaptureSink& sink, std::size_t page, int from,
                                   int to) {
        std::vector<std::string> out;
        for (int pos = from; pos <= to; ++pos) out.push_back(sink.lineAt(page, pos));
        return out;
    }

    store::testing::Books books;
    store::DataStore* store = nullptr;
};

TEST_F(DetailBooks, DisplayListsReceiptsPaymentsAndTotals) {
    fill();
    store::CaptureSink sink;
    const DetailResult r = ShowInvoiceDetail(*store, 1005, DetailForm::Display, sink);
    ASSERT_EQ(r.outcome, DetailOutcome::Shown);
    EXPECT_EQ(sink.caption(), " USD Invoice Receipts/Payments  ");
    EXPECT_TRUE(sink.ended());
    EXPECT_FALSE(books.messages.busy());
    const std::vector<std::string> expected = {
        Sp(17) + "CASH RC'D    CR CARD    PAYMENT    INVOICE     BALANCE  CHECK#",
        "  1005 05-01-26 " + Fx("SMITH/JOHN", 32) + "     900.00     400.00",
        " USD 05-01-26       300.00     200.00",
        " FOD 07-01-26        50.00" + Sp(11),
        " USD 06-01-26 " + Fx("AIR NORTH", 23) + "     300.00" + Sp(28) + Sp(6),
        " FOD 08-01-26 " + Fx("SEA LINES INTERNATIONAL CRUISES", 23) + "     250.00" + Sp(28) +
            "   345",
        " ",
        " TOTAL USD" + Sp(5) + "     300.00     200.00     300.00     900.00     400.00",
        " TOTAL FOD" + Sp(5) + "      50.00" + Sp(11) + "     250.00",
    };
    EXPECT_EQ(lines(sink, 0, 0, static_cast<int>(expected.size())), [&] {
        auto e = expected;
        e.push_back("");
        return e;
    }());
}

TEST_F(DetailBooks, PrintedFormOnPagesOfSixtyPositions) {
    fill();
    store::CaptureSink sink;
    ASSERT_EQ(ShowInvoiceDetail(*store, 1005, DetailForm::Printer, sink).outcome,
              DetailOutcome::Shown);
    EXPECT_EQ(sink.pageHeight(), 60);
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        "    SUNNY TRAVEL USD INVOICE RECEIPTS/PAYMENTS   ",
        "    " + Sp(44) + "CASH RC'D    CR CARD    PAYMENT     INVOICE   BALANCE  CHECK#",
        "    1005    05-01-26 " + Fx("SMITH/JOHN", 32) + Sp(27) + "     900.00     400.00",
        Sp(8) + "USD 05-01-26 " + Fx("SMITH/JOHN", 25) + "     300.00     200.00",
        Sp(8) + "FOD 07-01-26 " + Fx("SMITH/JOHN", 25) + "      50.00" + Sp(11),
        Sp(8) + "USD 06-01-26 " + Fx("AIR NORTH", 32) + Sp(15) + "     300.00" + Sp(34),
        Sp(8) + "FOD 08-01-26 " + Fx("SEA LINES INTERNATIONAL CRUISES", 32) + Sp(15) +
            "     250.00" + Sp(28) + "   345",
        "    TOTAL USD" + Sp(33) + "     300.00     200.00  " + "     300.00     900.00     400.00",
        "    TOTAL FOD" + Sp(33) + "      50.00" + Sp(11) + " " + "     250.00",
        "",
    };
    EXPECT_EQ(lines(sink, 0, 0, static_cast<int>(expected.size()) - 1), expected);
    for (int pos : {3, 4}) {
        const auto& placed = sink.pages()[0].lines;
        const auto it = std::find_if(placed.begin(), placed.end(),
                                     [&](const store::PlacedLine& p) { return p.position == pos; });
        ASSERT_NE(it, placed.end());
        EXPECT_TRUE(it->line.runs.at(0).bold) << pos;
    }
}

TEST_F(DetailBooks, PrintedFormStartsANewPageAtPosition58) {
    addPayable(Payable(1005, 200, "AIR NORTH", "T", 10, 0, "N", "06-01-26", 1));
    for (int i = 0; i < 60; ++i) addReceipt(Receipt(1005, "N", "05-01-26", 1, 0));
    store::CaptureSink sink;
    ASSERT_EQ(ShowInvoiceDetail(*store, 1005, DetailForm::Printer, sink).outcome,
              DetailOutcome::Shown);
    // Positions 3..57 of page 1 hold the two headings, the invoice and 52 receipts.
    ASSERT_EQ(sink.pages().size(), 2u);
    EXPECT_EQ(sink.lineAt(0, 57).substr(0, 12), Sp(8) + "USD ");
    EXPECT_EQ(sink.lineAt(0, 58), "");
    EXPECT_EQ(lines(sink, 1, 0, 2), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(sink.lineAt(1, 3).substr(0, 12), Sp(8) + "USD ");
    // 8 more receipts, the payment and the two totals: positions 3..13.
    EXPECT_EQ(sink.lineAt(1, 12).substr(0, 13), "    TOTAL USD");
    EXPECT_EQ(sink.lineAt(1, 13).substr(0, 13), "    TOTAL FOD");
}

TEST_F(DetailBooks, NothingShownWithoutAnInvoiceOrWithoutRecordsOfEitherKind) {
    struct Case {
        const char* name;
        std::int32_t invoiceNo;
        bool receipts;
        bool payables;
        DetailOutcome outcome;
    };
    const std::vector<Case> cases = {
        {"invoice 0", 0, true, true, DetailOutcome::NoInvoice},
        {"invoice not on file", 4321, true, true, DetailOutcome::NoInvoice},
        {"no payables line on file", 1005, true, false, DetailOutcome::NothingOnFile},
        {"no receipt on file", 1005, false, true, DetailOutcome::NothingOnFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store::testing::Books fresh;
        store::DataStore& s = fresh.open();
        store::testing::SmallBooks(s).invoice(1005, "X");
        if (c.receipts) {
            ASSERT_TRUE(s.file(FileId::Receipts).appendRecord(Receipt(1005, "N", "", 1, 0)).ok());
        }
        if (c.payables) {
            ASSERT_TRUE(s.file(FileId::Payables)
                            .appendRecord(Payable(1005, 200, "A", "T", 1, 0, "N", "", 0))
                            .ok());
        }
        store::CaptureSink sink;
        EXPECT_EQ(ShowInvoiceDetail(s, c.invoiceNo, DetailForm::Display, sink).outcome, c.outcome);
        EXPECT_TRUE(sink.pages().empty());
        if (c.outcome == DetailOutcome::NoInvoice) {
            ASSERT_EQ(fresh.messages.boxes().size(), 1u);
            EXPECT_EQ(fresh.messages.boxes()[0].text, "Select an Invoice on the Main Screen");
            EXPECT_EQ(fresh.messages.boxes()[0].title, "");
            EXPECT_EQ(fresh.messages.boxes()[0].icon, store::Icon::Warning);
        } else {
            EXPECT_TRUE(fresh.messages.boxes().empty());
            EXPECT_EQ(fresh.messages.beeps(), 1);
        }
        EXPECT_FALSE(fresh.messages.busy());
    }
}

TEST(PaidPart, OpenLinesShowWhatHasBeenPaid) {
    EXPECT_DOUBLE_EQ(PaidPart(Payable(1, 1, "", "Y", 500, 200, "N", "", 0)), 300);
    EXPECT_DOUBLE_EQ(PaidPart(Payable(1, 1, "", "B", 500, 500, "N", "", 0)), 0);
    EXPECT_DOUBLE_EQ(PaidPart(Payable(1, 1, "", "X", 500, 200, "N", "", 0)), 500);
}

}  // namespace
}  // namespace invoicing
