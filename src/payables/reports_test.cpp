#include "payables/reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/coding.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace payables {
namespace {

using store::CaptureSink;
using store::FixedWidth;
using Strings = std::vector<std::string>;

std::string Sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

store::InvoiceLine Line(std::int16_t supplier, std::int16_t pax, float cost, float commission) {
    store::InvoiceLine l;
    l.supplierNo = supplier;
    l.pax = pax;
    l.unitCost = cost;
    l.unitCommission = commission;
    return l;
}

class PayablesReports : public ::testing::Test {
  protected:
    void SetUp() override {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber("31-12-25");
        s.firstStartMark = 365;
        s.fodRate = 1.4f;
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
    // The supplier numbers of the report's supplier lines (display form: characters 1..4).
    static std::vector<int> listed(const Strings& all, std::size_t from, std::size_t to) {
        std::vector<int> out;
        for (std::size_t i = from; i < to; ++i) out.push_back(std::stoi(all[i].substr(1, 4)));
        return out;
    }
    store::testing::Books books{{15, 1, 2026}};
};

TEST_F(PayablesReports, SupplierRecordsListings) {
    add().supplier(901, "ZETA AIR", "A", [](store::SupplierRecord& s) {
        s.totalPurchases = 0.005;
        s.balance = -0.02;
        s.foreignCurrency = "N";
    });
    add().supplier(902, "ALPHA TOURS", "T", [](store::SupplierRecord& s) {
        s.totalPurchases = 300;
        s.commissionRate = 0.1f;
        s.foreignCurrency = "N";
    });
    add().supplier(903, "EURO RAIL", "R", [](store::SupplierRecord& s) {
        s.totalPurchases = 50;
        s.balance = 50;
        s.foreignCurrency = "Y";
    });
    const struct {
        int option;
        std::vector<int> suppliers;
    } cases[] = {{1, {902}}, {2, {901}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        store::ReportRequest r;
        r.kind = "SUP";
        r.option = c.option;
        CaptureSink sink;
        ASSERT_TRUE(SupplierRecordsReport(store(), r, sink).ok());
        const Strings all = lines(sink);
        ASSERT_GE(all.size(), 2u);
        std::vector<int> ours;
        for (int n : listed(all, 1, all.size() - 1)) {
            if (n > 900) ours.push_back(n);
        }
        EXPECT_EQ(ours, c.suppliers);
    }
    store::ReportRequest r;
    r.option = 1;
    CaptureSink sink;
    ASSERT_TRUE(SupplierRecordsReport(store(), r, sink).ok());
    EXPECT_EQ(sink.caption(), "YTD USD Supplier Purchases/Balances");
    const Strings all = lines(sink);
    EXPECT_EQ(all[0], " CODE SUPPLIER                       TOTAL     BALANCE  TYPE   COMM");
    bool found = false;
    for (const std::string& l : all) {
        if (l.rfind("  902", 0) != 0) continue;
        found = true;
        EXPECT_EQ(
            l, "  902 " + FixedWidth("ALPHA TOURS", 24) + "      300.00" + Sp(12) + "   T     .10");
    }
    EXPECT_TRUE(found);
}

// Supplier payments of December 2025 for all suppliers: a line paid after the year end (status
// "W") is owed on a report ending on the year-end date, with its amount as balance, and is
// listed as paid up as well; a line of another period is left out of the lines and the
// subtotals.
TEST_F(PayablesReports, SupplierPaymentsYearEndAndPeriods) {
    auto line = [&](std::int16_t supplier, const char* date, const char* status, double amount,
                    double balance) {
        add().payable([=](store::PayableRecord& p) {
            p.supplierNo = supplier;
            p.supplierName = supplier == 104 ? "ALBA TOURS" : "AIR NORTH";
            p.entryDate = date;
            p.status = status;
            p.amount = amount;
            p.balance = balance;
            p.invoiceNo = 1001;
            p.foreignCurrency = "N";
        });
    };
    line(105, "10-12-25", "Y", 200, 200);
    line(104, "05-12-25", "W", 80, 0);
    line(104, "20-11-25", "Y", 999, 999);  // another period
    line(104, "12-12-25", "N", 30, 0);
    store::ReportRequest r;
    r.kind = "SUD";
    r.startDate = "01-12-25";
    r.endDate = "31-12-25";
    CaptureSink owing;
    ASSERT_TRUE(SupplierPayments(store(), r, owing).ok());
    EXPECT_EQ(owing.caption(), " USD SUPPLIER  BALANCES OWING FROM 01-12-25 TO 31-12-25");
    auto row = [](const char* date, double amount, double balance, int supplier, const char* name) {
        return " " + std::string(date) + "  1001" + store::FormatAmount(amount, 11) + Sp(11) +
               store::FormatAmount(balance, 11) + Sp(9) + Sp(6) + "   " + std::to_string(supplier) +
               " " + name;
    };
    auto sub = [](double amount, double balance) {
        return Sp(17) + store::FormatAmount(amount, 9) + Sp(13) + store::FormatAmount(balance, 9);
    };
    const Strings expected = {
        " DATE      INV#        AMT    CR CARD    BALANCE     COMM   CHK   SUPP",
        row("05-12-25", 80, 80, 104, "ALBA TOURS"),
        sub(80, 80),
        "",
        row("10-12-25", 200, 200, 105, "AIR NORTH"),
        sub(200, 200),
        Sp(15) + "     280.00" + Sp(11) + "     280.00",
    };
    EXPECT_EQ(lines(owing), expected);

    r.option = 1;  // paid up
    CaptureSink paid;
    ASSERT_TRUE(SupplierPayments(store(), r, paid).ok());
    const Strings all = lines(paid);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[1], row("05-12-25", 80, 0, 104, "ALBA TOURS"));
    EXPECT_EQ(all[2], row("12-12-25", 30, 0, 104, "ALBA TOURS"));
    EXPECT_EQ(all[3], store::TrimRight(sub(110, 0)));
}

// The breakdown: an FOD line converted by fodRate, a hotel line of two passengers, a line of a
// class that is not counted; a period with nothing in it prints blanks for its ratios.
TEST_F(PayablesReports, CommissionBreakdown) {
    add().supplier(201, "AIR NORTH", "A");
    add().supplier(202, "GRAND HOTEL", "H");
    add().supplier(203, "OTHER CO", "O");
    add().invoice(1001, "ADAMS", [](store::InvoiceRecord& i) {
        i.invoiceDate = "10-01-26";
        i.foreignCurrency = "Y";
        i.lines[0] = Line(201, 1, 100, 10);
    });
    add().invoice(1002, "BAKER", [](store::InvoiceRecord& i) {
        i.invoiceDate = "11-01-26";
        i.foreignCurrency = "N";
        i.lines[0] = Line(202, 2, 150, 15);
        i.lines[1] = Line(203, 1, 500, 5);
    });
    CommissionBreakdown b;
    ASSERT_TRUE(BuildCommissionBreakdown(store(), "01-01-26", "15-01-26", &b).ok());
    const Strings shown = BreakdownDisplayLines(b);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0], " AIRLINE             140.00      14.00   10.00   140.00");
    EXPECT_EQ(shown[1], "");
    EXPECT_EQ(shown[3], " HOTEL               300.00      30.00   10.00   150.00");
    EXPECT_EQ(shown[8], " TOTALS" + Sp(9) + "     440.00      44.00   10.00   146.67");
    EXPECT_EQ(shown[9], " TOTAL PASSENGERS         3");

    ASSERT_TRUE(BuildCommissionBreakdown(store(), "01-02-26", "28-02-26", &b).ok());
    const Strings empty = BreakdownDisplayLines(b);
    EXPECT_EQ(empty[8], " TOTALS" + Sp(9) + Sp(11 + 11 + 3 + 5 + 9));
    CaptureSink printed;
    ASSERT_TRUE(PrintBreakdown(b, "01-02-26", "28-02-26", printed).ok());
    EXPECT_EQ(printed.lineAt(0, 3),
              "     COMMISSIONS ON BASE COST (LESS TAX)   01-02-26 TO 28-02-26");
    EXPECT_EQ(store::TrimRight(printed.lineAt(0, 6)), "     TOTALS");
    EXPECT_EQ(printed.text().find("nan"), std::string::npos);
    EXPECT_EQ(printed.text().find("inf"), std::string::npos);
}

}  // namespace
}  // namespace payables
