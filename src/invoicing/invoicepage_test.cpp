#include "invoicing/invoicepage.h"

#include <gtest/gtest.h>

#include "store/htmlpage.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace invoicing {
namespace {

store::InvoiceLine Line(std::int16_t supplierNo, float fare, float tax, const char* reference) {
    store::InvoiceLine l;
    l.supplierNo = supplierNo;
    l.pax = 2;
    l.unitFare = fare;
    l.unitStdFare = fare;
    l.unitTax2 = tax;
    l.reference = reference;
    return l;
}

std::string Cells(const std::string& supplier, const std::string& ref, const char* num,
                  const char* fare, const char* tax, const char* total) {
    const std::string f = "<font size=\"2\">";
    auto left = [&](const std::string& t) { return "<td>" + f + t + "</font></td>"; };
    auto right = [&](const std::string& t) {
        return "<td align=\"right\">" + f + t + "</font></td>";
    };
    return "<tr>" + left(supplier) + left(ref) + right(num) + right(fare) + right(tax) +
           right(total) + "</tr>";
}

TEST(InvoicePage, ThreeLinesWithTheirOwnReferencesAndEscapedValues) {
    store::testing::Books books;
    store::SettingsRecord& s = books.open().settings;
    s.agencyName = "SUN & SEA <TRAVEL>";
    s.agencyPhone = "312-555-0147";
    s.agencyFax = "312-555-0148";
    store::InvoiceRecord inv;
    inv.invoiceNo = 1042;
    inv.invoiceName = "O'BRIEN <VIP> & CO";
    inv.invoiceDate = "10-01-26";
    inv.dueDate = "10-02-26";
    inv.editLetter = "B";
    inv.passengers[0] = "SMITH/JOHN";
    inv.passengers[1] = "SMITH/ANNA";
    inv.passengers[2] = "";
    inv.travelFrom = "TORONTO";
    inv.travelTo = "LISBON";
    inv.lines[0] = Line(105, 500, 30, "0141234567");
    inv.lines[1] = Line(104, 800, 0, "TOUR88");
    inv.lines[2] = Line(106, 100, 0, "INS<1>");
    inv.lines[3] = Line(104, 0, 0, "NOTSHOWN");
    inv.paymentMethod = "N";
    inv.cashReceived = 200;
    inv.amountPaid = 200;
    inv.balanceOwing = 2660;
    store::testing::SmallBooks(*books.store)
        .supplier(104, "ALBA TOURS", "T")
        .supplier(105, "AMERICAN AIRLINES", "A")
        .supplier(106, "A&B <INSURANCE>", "I")
        .invoice(inv, "O'BRI");
    InvoicePrintRequest r;
    r.invoiceNo = 1042;
    r.consultant = "MARY";
    r.comments = {"PASSPORTS <6 MONTHS> & VISAS", "", "", "", "", ""};

    const std::string page = InvoicePage(*books.store, r);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.rfind("<html><head><title>Invoice</title></head>", 0), 0u);
    EXPECT_NE(page.find("SUN &amp; SEA &lt;TRAVEL&gt;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;INVOICE: "
                        "1042B</font></b><p>"),
              std::string::npos);
    EXPECT_NE(page.find("<b>O&#39;BRIEN &lt;VIP&gt; &amp; CO"), std::string::npos);
    EXPECT_NE(
        page.find(Cells("AMERICAN AIRLINES", "0141234567", "2", "500.00", "30.00", "1060.00")),
        std::string::npos);
    EXPECT_NE(page.find(Cells("ALBA TOURS", "TOUR88", "2", "800.00", "", "1600.00")),
              std::string::npos)
        << page;
    EXPECT_NE(
        page.find(Cells("A&amp;B &lt;INSURANCE&gt;", "INS&lt;1&gt;", "2", "100.00", "", "200.00")),
        std::string::npos);
    EXPECT_EQ(page.find("NOTSHOWN"), std::string::npos);
    EXPECT_NE(page.find("PAID BY CASH"), std::string::npos);
    EXPECT_NE(page.find("<br>PASSPORTS &lt;6 MONTHS&gt; &amp; VISAS"), std::string::npos);
    EXPECT_NE(page.find("<b>BALANCE DUE ON DATE: "), std::string::npos);
    EXPECT_NE(page.find("<b>CONSULTANT: MARY</b><br>"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 14), "</body></html>");
    // Nothing but ASCII, whatever the books hold.
    for (unsigned char c : page) EXPECT_LT(c, 0x80);

    r.invoiceNo = 999;
    EXPECT_EQ(InvoicePage(*books.store, r), "");
}

}  // namespace
}  // namespace invoicing
