#include "receivables/reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/coding.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace receivables {
namespace {

using store::CaptureSink;
using store::FixedWidth;
using Strings = std::vector<std::string>;

std::string Sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class ReceivablesReports : public ::testing::Test {
  protected:
    void SetUp() override {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber("31-12-25");
        s.firstStartMark = 365;
        books.writeSettings(s);
        books.open();
    }
    store::DataStore& store() { return *books.store; }
    store::testing::SmallBooks add() { return store::testing::SmallBooks(store()); }
    static Strings lines(const CaptureSink& sink) {
        Strings out;
        for (const auto& page : sink.pages()) {
            for (const auto& placed : page.lines)
                out.push_back(store::TrimRight(placed.line.text()));
        }
        return out;
    }
    store::testing::Books books{{20, 3, 2025}};
};

// Aging as of 15-03-25 in 30/60/90 buckets, ages counted in DayNumbers (32 to the month, 420 to
// the year): each due date lands in the column given; a receipt after the aging date is put
// back; a balance of 0.005 is left out; a blank due date ages from the invoice date.
TEST_F(ReceivablesReports, AgingBucketsAcrossMonthAndYearEnds) {
    const struct {
        std::int32_t invoiceNo;
        const char* due;
        int column;  // 0 CURRENT, 1 OVER 30, 2 OVER 60, 3 OVER 90
    } cases[] = {
        {1001, "01-03-25", 0},  // age 14
        {1002, "10-02-25", 1},  // 32 + 5 = 37
        {1003, "16-02-25", 1},  // 32 - 1 = 31: a month end between, over 30
        {1004, "31-01-25", 1},  // 64 - 16 = 48
        {1005, "15-01-25", 2},  // 64
        {1006, "20-12-24", 3},  // 420 + 111 - 404 = 127, across the year end
        {1007, "", 1},          // from the invoice date 01-02-25: 46
    };
    for (const auto& c : cases) {
        add().invoice(c.invoiceNo, "ADAMS", [&](store::InvoiceRecord& i) {
            i.invoiceDate = "01-02-25";
            i.dueDate = c.due;
            i.balanceOwing = 100;
            i.invoiceName = "ADAMS/JOHN";
            i.foreignCurrency = "N";
        });
    }
    add().invoice(1008, "BAKER", [](store::InvoiceRecord& i) {
        i.invoiceDate = "01-03-25";
        i.balanceOwing = 0.005;
        i.foreignCurrency = "N";
    });
    add().invoice(1009, "BAKER", [](store::InvoiceRecord& i) {
        i.invoiceDate = "16-03-25";  // after the aging date
        i.balanceOwing = 50;
        i.foreignCurrency = "N";
    });
    add().receipt([](store::ReceiptRecord& r) {
        r.invoiceNo = 1001;
        r.receiptDate = "16-03-25";
        r.amount = 25;
        r.foreignCurrency = "N";
    });
    store::ReportRequest r;
    r.kind = "INV";
    r.endDate = "15-03-25";
    CaptureSink sink;
    ASSERT_TRUE(InvoiceAging(store(), r, sink).ok());
    const Strings all = lines(sink);
    ASSERT_EQ(all.size(), 2u + 7u + 2u);
    EXPECT_EQ(all[1],
              "  INV   CLIENT                                 BALANCE      CURRENT"
              "       OVER 30       OVER 60         OVER 90");
    // Column of each line: the place of its amount.
    const std::size_t starts[] = {56, 70, 85, 100};
    for (std::size_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(cases[k].invoiceNo);
        const std::string& line = all[2 + k];
        EXPECT_EQ(line.substr(1, 5), " " + std::to_string(cases[k].invoiceNo));
        const std::size_t at = starts[static_cast<std::size_t>(cases[k].column)];
        ASSERT_GE(line.size(), at + 11);
        const double expected = k == 0 ? 125 : 100;
        EXPECT_EQ(line.substr(at, 11), store::FormatAmount(expected, 11)) << line;
        EXPECT_EQ(line.substr(45, 9), store::FormatAmount(expected, 9));
    }
    EXPECT_EQ(all.back(), "  TOTALS" + Sp(36) + "     725.00" + " " + "     125.00" + "  " +
                              "     400.00" + Sp(4) + "     100.00" + Sp(5) + "     100.00");
}

// The Corporate Summary: the chosen client's invoices in name order, grouped by the first five
// letters of the name; the tax of a line is the unit tax times the passengers; the last group
// (the last entries of the name index) gets its subtotal before the grand total.
TEST_F(ReceivablesReports, CorporateSummaryGroupsAndTax) {
    add().client(300, "ACME CORP", "C");
    auto corporate = [&](std::int32_t no, const char* name, double total, float tax,
                         std::int16_t pax) {
        add().invoice(no, name, [&](store::InvoiceRecord& i) {
            i.clientNo = 300;
            i.invoiceDate = "10-03-25";
            i.invoiceName = name;
            i.invoiceTotal = total;
            i.foreignCurrency = "N";
            i.travelFrom = "BOSTON";
            i.travelTo = "LISBON";
            i.lines[0].unitTax2 = tax;
            i.lines[0].pax = pax;
            i.lines[1].unitTax2 = 1;
            i.lines[1].pax = 1;
        });
    };
    corporate(1001, "ZEDDA/ANN", 300, 10, 3);
    corporate(1002, "BROWN/BOB", 100, 5, 2);
    corporate(1003, "ZEDDA/TOM", 200, 10, 1);
    add().invoice(1004, "ZZZZZ", [](store::InvoiceRecord& i) {  // another client's
        i.clientNo = 301;
        i.invoiceDate = "10-03-25";
        i.foreignCurrency = "N";
    });
    store::ReportRequest r;
    r.kind = "COR";
    r.startDate = "01-03-25";
    r.endDate = "31-03-25";
    r.clientNo = 300;
    CaptureSink sink;
    ASSERT_TRUE(CorporateSummary(store(), r, sink).ok());
    EXPECT_EQ(sink.caption(), " USD ACME CORP    - Inv Date");
    auto line = [](std::int32_t no, double total, double tax, const char* name) {
        return " " + store::FormatNumber(no, 5) + "  10-03-25 " + store::FormatAmount(total, 11) +
               " " + Sp(11) + store::FormatAmount(tax, 11) + "  " + FixedWidth(name, 20) + "  " +
               FixedWidth("BOSTON", 10) + "/LISBON";
    };
    auto total = [](double t, double tax) {
        return Sp(17) + store::FormatAmount(t, 11) + " " + Sp(11) + "  " +
               store::FormatAmount(tax, 9);
    };
    const Strings expected = {
        "FROM 01-03-25 TO 31-03-25",
        "  INV#      DATE       TOTAL     BALANCE        TAX  PASSENGER             FROM/TO",
        line(1002, 100, 11, "BROWN/BOB"),
        total(100, 11),
        "",
        line(1001, 300, 31, "ZEDDA/ANN"),
        line(1003, 200, 11, "ZEDDA/TOM"),
        total(500, 42),
        "",
        total(600, 53),
    };
    EXPECT_EQ(lines(sink), expected);
}

TEST_F(ReceivablesReports, ClientRecordsFilters) {
    add().client(101, "BAKER/SUE", "I", [](store::ClientRecord& c) { c.balance = 0.009; });
    add().client(102, "ADAMS/JOHN", "I", [](store::ClientRecord& c) {
        c.balance = -20;
        c.totalPurchases = 500;
    });
    add().client(103, "CLARK/AL", "I", [](store::ClientRecord& c) { c.totalPurchases = 0.005; });
    const struct {
        int option;
        Strings names;
    } cases[] = {
        {0, {"ADAMS/JOHN", "BAKER/SUE", "CLARK/AL"}}, {1, {"ADAMS/JOHN"}}, {2, {"ADAMS/JOHN"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        store::ReportRequest r;
        r.kind = "CLI";
        r.option = c.option;
        CaptureSink sink;
        ASSERT_TRUE(ClientRecordsReport(store(), r, sink).ok());
        Strings names;
        const Strings all = lines(sink);
        for (std::size_t i = 2; i + 1 < all.size(); ++i) {
            names.push_back(store::TrimRight(all[i].substr(5, 32)));
        }
        EXPECT_NE(all.size(), 0u);
        // The starter clients of a first start are listed too; only ours are compared.
        Strings ours;
        for (const std::string& n : names) {
            for (const char* want : {"ADAMS/JOHN", "BAKER/SUE", "CLARK/AL"}) {
                if (n == want) ours.push_back(n);
            }
        }
        EXPECT_EQ(ours, c.names);
    }
}

// The listing: supplier payments by invoice from the payables lines (an open line counts its
// paid part, a closed one its whole amount, a line without a supplier nothing); a client not on
// file is refused; no payables lines on file at all prints nothing.
TEST_F(ReceivablesReports, InvoiceListingPaymentsAndRefusals) {
    store::ReportRequest r;
    r.kind = "INV1";
    r.startDate = "01-03-25";
    r.endDate = "31-03-25";
    r.order = 1;
    add().invoice(1001, "ADAMS", [](store::InvoiceRecord& i) {
        i.invoiceDate = "05-03-25";
        i.invoiceName = "ADAMS/JOHN";
        i.invoiceTotal = 500;
        i.serviceFee = 20;
        i.taxTotal = 3;
        i.foreignCurrency = "N";
        i.lines[0].pax = 2;
        i.lines[0].unitCard = 50;
        i.lines[0].unitCommission = 10;
    });
    CaptureSink nothing;
    ASSERT_TRUE(InvoiceListings(store(), r, nothing).ok());
    EXPECT_FALSE(nothing.isOpen());
    EXPECT_TRUE(nothing.pages().empty());

    auto payable = [&](const char* status, double amount, double balance, std::int16_t supplier) {
        add().payable([=](store::PayableRecord& p) {
            p.invoiceNo = 1001;
            p.status = status;
            p.amount = amount;
            p.balance = balance;
            p.supplierNo = supplier;
        });
    };
    payable("Y", 100, 100, 200);  // open: nothing paid
    payable("Y", 100, 40, 200);   // 60 paid
    payable("N", 30, 0, 200);     // closed: 30
    payable("N", 99, 0, 0);       // no supplier
    CaptureSink sink;
    ASSERT_TRUE(InvoiceListings(store(), r, sink).ok());
    EXPECT_EQ(sink.caption(), " USD Invoice Listing - TOTAL - Inv Date");
    const Strings all = lines(sink);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], " 1001 05-03-25     500.00" + Sp(11) +
                          "     100.00      90.00    40.00"
                          "     3.00 ADAMS/JOHN");
    EXPECT_EQ(all[3], Sp(14) + "     500.00" + Sp(11) + "     100.00      90.00    40.00     3.00");

    r.selection = 1;
    r.clientNo = 999;
    CaptureSink refused;
    ASSERT_TRUE(InvoiceListings(store(), r, refused).ok());
    EXPECT_TRUE(refused.pages().empty());
    ASSERT_FALSE(books.messages.boxes().empty());
    EXPECT_EQ(books.messages.boxes().back().text, "Select a Client!");
    EXPECT_EQ(books.messages.boxes().back().title, "Attention!");
}

// Client Receipts of a period: sorted by invoice (file order kept within one), each invoice's
// line before its receipts, a receipt of an invoice not on file listed without one, the cash and
// credit totals per currency.
TEST_F(ReceivablesReports, ClientReceiptsGroupedByInvoice) {
    add().invoice(1002, "ADAMS", [](store::InvoiceRecord& i) {
        i.invoiceDate = "01-03-25";
        i.invoiceName = "ADAMS/JOHN";
        i.invoiceTotal = 300;
        i.paidMark = "X";
    });
    auto receipt = [&](std::int32_t invoice, const char* date, float cash, float card,
                       const char* foreign) {
        add().receipt([=](store::ReceiptRecord& r) {
            r.clientNo = 100;
            r.invoiceNo = invoice;
            r.receiptDate = date;
            r.amount = cash + card;
            r.cashAmount = cash;
            r.cardAmount = card;
            r.description = "PAID";
            r.foreignCurrency = foreign;
        });
    };
    receipt(1002, "05-03-25", 100, 0, "N");
    receipt(1009, "06-03-25", 20, 0, "Y");
    receipt(1002, "07-03-25", 0, 200, "N");
    receipt(1002, "07-04-25", 999, 0, "N");  // after the period
    store::ReportRequest r;
    r.kind = "DET";
    r.startDate = "01-03-25";
    r.endDate = "31-03-25";
    CaptureSink sink;
    ASSERT_TRUE(ClientReceipts(store(), r, sink).ok());
    EXPECT_EQ(sink.caption(), "Client Receipts");
    auto line = [](const char* date, const char* cash, const char* card) {
        return Sp(6) + date + Sp(16) + " CASH:" + cash + "  CREDIT:   " + card + "  PAID";
    };
    const Strings expected = {
        "",
        " 1002 01-03-25 " + FixedWidth("ADAMS/JOHN", 32) + "      300.00" + Sp(11) + " X",
        line("05-03-25", "     100.00", Sp(11).c_str()),
        line("07-03-25", Sp(11).c_str(), "     200.00"),
        "",
        line("06-03-25", "      20.00", Sp(11).c_str()),
        "",
        " USD CASH:      100.00  CREDIT:      200.00",
        " FOD CASH:       20.00  CREDIT:",
    };
    EXPECT_EQ(lines(sink), expected);
}

}  // namespace
}  // namespace receivables
