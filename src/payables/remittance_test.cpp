#include "payables/remittance.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "store/coding.h"
#include "store/lookup.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace payables {
namespace {

using store::InvoiceRecord;
using store::SupplierRecord;

// A line of text made of pieces that start at given columns (1 is the left margin).
std::string At(std::vector<std::pair<int, std::string>> pieces) {
    std::string s;
    for (auto& [column, text] : pieces) {
        const std::size_t from = static_cast<std::size_t>(column - 1);
        if (s.size() < from) s.resize(from, ' ');
        s.replace(from, std::min(text.size(), s.size() - from), text);
    }
    return s;
}

store::SettingsRecord Agency() {
    store::SettingsRecord s;
    s.agencyName = "SUNNY TRAVEL";
    s.businessNumber = "BN123";
    s.agencyPhone = "(555) 123";  // sorts before "1": prints as blank
    s.agencyFax = "555-9876";
    s.agencyStreet = "1 MAIN ST";
    s.agencyCity = "SPRINGFIELD";
    s.agencyZip = "12345";
    s.commissionTaxRate = 0.07f;
    return s;
}

SupplierRecord AirNorth() {
    SupplierRecord s;
    s.supplierNo = 200;
    s.name = "AIR NORTH";
    s.street = "9 SKY RD";
    s.city = "NORTHTOWN";
    s.zipCode = "0A1";  // begins with "0": prints as blank
    return s;
}

// Line 1 has no supplier; lines 2 and 3 are AIR NORTH's; line 4 is AIR NORTH's without a
// published fare; line 5's supplier is not on file.
InvoiceRecord Invoice() {
    InvoiceRecord inv;
    inv.invoiceNo = 1234;
    inv.editLetter = "B";
    inv.invoiceName = "SMITH/JOHN";
    inv.travelTo = "PARIS";
    inv.invoiceDate = "05-01-26";
    inv.accountingDate = "07-01-26";
    inv.departDate = "20-02-26";
    inv.lines[0].unitCost = 50;
    auto& l2 = inv.lines[1];
    l2 = {200, 2, 400, 40, 450, 500, 30, 10, "ABC1234567", "Y", 100, "", ""};
    inv.passengers[1] = "SMITH/JOHN";
    auto& l3 = inv.lines[2];
    l3 = {200, 1, 100, 10, 110, 120, 5, 0, "REF2", "N", 0, "", ""};
    inv.passengers[2] = "A VERY LONG PASSENGER NAME HERE";
    inv.lines[3] = {200, 1, 70, 7, 77, 0, 0, 0, "REF3", "Y", 0, "", ""};
    inv.lines[4] = {999, 1, 70, 7, 77, 80, 0, 0, "REF4", "Y", 0, "", ""};
    return inv;
}

TEST(LineFigures, CommissionTaxOnlyWhenTheLineCarriesIt) {
    const store::InvoiceLine line{200, 2, 400, 40, 450, 500, 30, 10, "R", "Y", 1, "", ""};
    const RemittanceFigures f = LineFigures(line, 0.07);
    EXPECT_DOUBLE_EQ(f.base, 800);
    EXPECT_DOUBLE_EQ(f.taxes, 80);
    EXPECT_DOUBLE_EQ(f.comm, 80);
    EXPECT_NEAR(f.tax, 5.60, 1e-9);
    EXPECT_NEAR(f.netDue, 85.60, 1e-9);
    EXPECT_TRUE(f.paidDirect);

    store::InvoiceLine noTax = line;
    noTax.commTaxFlag = "N";
    noTax.unitCard = 0;
    const RemittanceFigures g = LineFigures(noTax, 0.07);
    EXPECT_EQ(g.tax, 0);
    EXPECT_DOUBLE_EQ(g.netDue, g.comm);
    EXPECT_FALSE(g.paidDirect);
}

TEST(AdviceText, TextsSortingBeforeOnePrintAsBlank) {
    for (const char* blank : {"", "   ", "(555) 123", "0A1", "-X", " 0 "}) {
        EXPECT_EQ(AdviceText(blank), "") << blank;
    }
    for (const char* kept : {"1 MAIN ST", "555-9876", "SPRINGFIELD", "A"}) {
        EXPECT_EQ(AdviceText(kept), kept);
    }
}

TEST(RemittanceEntries, OneEntryPerLineWithASupplierOnFile) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    store::testing::SmallBooks(store).supplier(AirNorth());
    const std::vector<RemittanceEntry> entries = RemittanceEntries(store, Invoice());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].line, 1);
    EXPECT_EQ(entries[1].line, 2);
    EXPECT_EQ(entries[2].line, 3);
    EXPECT_EQ(entries[0].text, " 200  " + store::FixedWidth("AIR NORTH", 32));
    EXPECT_EQ(EntrySupplierNo(entries[0].text), 200);
}

TEST(PrintRemittanceAdvice, PrintsTheAdviceLineByLine) {
    const store::SettingsRecord settings = Agency();
    const InvoiceRecord inv = Invoice();
    const SupplierRecord sup = AirNorth();
    RemittanceAdvice advice{&inv, &sup, {1, 2, 3}, "  MARY "};
    store::CaptureSink sink;
    ASSERT_TRUE(PrintRemittanceAdvice(settings, advice, sink).ok());
    EXPECT_TRUE(sink.ended());
    EXPECT_EQ(sink.pageHeight(), 60);
    ASSERT_EQ(sink.pages().size(), 1u);

    const std::vector<std::string> expected = {
        At({{48, "SUNNY TRAVEL"}}),
        At({{48, "Bus. No. BN123"}}),
        At({{4, "REMITTANCE ADVICE"}}),
        At({{48, "Tel"}}),
        At({{4, "AIR NORTH"}, {48, "Fax      555-9876"}}),
        At({{4, "9 SKY RD"}}),
        At({{48, "1 MAIN ST"}}),
        At({{4, "NORTHTOWN"}, {48, "SPRINGFIELD"}}),
        At({{48, "12345"}}),
        "",
        At({{4, "Consultant: MARY"}}),
        At({{4, "Client:     SMITH/JOHN"}, {44, "Destination: PARIS"}}),
        "",
        At({{4, "Invoice No. 1234B"}, {24, "Date: 07-01-26"}, {44, "Departure Date: 20-02-26"}}),
        "",
        At({{4, "Reference/Details"}, {37, "  Base/Tax      Comm       Tax   Net Due"}}),
        "",
        At({{4, "ABC1234567  SMITH/JOHN          *"},
            {37, "    800.00     80.00      5.60     85.60"}}),
        At({{37, "     80.00"}}),
        At({{4, "REF2        A VERY LONG PASSENGE"},
            {37, "    100.00     10.00               10.00"}}),
        At({{16, "R NAME HERE"}, {37, "      5.00"}}),
        At({{39, "--------  --------  --------  --------"}}),
        At({{37, "    900.00     90.00      5.60     95.60"}}),
        "",
        At({{4, "*Paid directly by client to you"}}),
        At({{4, " This is an invoice for commission due to ourselves"}}),
        "",
        "",
        At({{4, "Tax on commissions claimable by you"}, {57, "      5.60"}}),
        "",
        At({{4, "Amount due from you..."}, {67, "     95.60"}}),
    };
    for (int pos = 0; pos < 6; ++pos) EXPECT_EQ(sink.lineAt(0, pos), "") << pos;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int pos = 6 + static_cast<int>(i);
        EXPECT_EQ(store::TrimRight(sink.lineAt(0, pos)), expected[i]) << "position " << pos;
    }
    EXPECT_EQ(sink.lineAt(0, 6 + static_cast<int>(expected.size())), "");

    // Bold parts: the captions, not the values after them.
    auto runsAt = [&](int position, int column) {
        for (const store::PlacedLine& p : sink.pages()[0].lines) {
            if (p.position == position && p.column == column) return p.line.runs;
        }
        return std::vector<store::TextRun>{};
    };
    const auto busNo = runsAt(7, 48);
    ASSERT_EQ(busNo.size(), 2u);
    EXPECT_TRUE(busNo[0].bold);
    EXPECT_FALSE(busNo[1].bold);
    EXPECT_TRUE(runsAt(8, 4).at(0).bold);
    EXPECT_TRUE(runsAt(36, 4).at(0).bold);
    EXPECT_TRUE(runsAt(36, 67).at(0).bold);
    EXPECT_FALSE(runsAt(23, 4).at(0).bold);
}

TEST(PrintRemittanceAdvice, InvoiceDateWhenTheAccountingDateIsBlankOrTheSame) {
    const store::SettingsRecord settings = Agency();
    const SupplierRecord sup = AirNorth();
    for (const char* accounting : {"", "05-01-26"}) {
        InvoiceRecord inv = Invoice();
        inv.accountingDate = accounting;
        inv.editLetter = "";
        RemittanceAdvice advice{&inv, &sup, {}, ""};
        store::CaptureSink sink;
        ASSERT_TRUE(PrintRemittanceAdvice(settings, advice, sink).ok());
        EXPECT_EQ(store::TrimRight(sink.lineAt(0, 19).substr(3, 40)),
                  At({{1, "Invoice No. 1234"}, {21, "Date: 05-01-26"}}));
    }
}

// On the 7-inch form a page ends at position 41: the advice goes on on a second page from
// position 1, below an empty line.
TEST(PrintRemittanceAdvice, ShortFormBreaksThePage) {
    const store::SettingsRecord settings = Agency();
    InvoiceRecord inv = Invoice();
    for (std::size_t i = 0; i < inv.lines.size(); ++i) {
        inv.lines[i] = {200, 1, 100, 10, 110, 120, 5, 0, "R" + std::to_string(i + 1),
                        "N", 0, "",  ""};
    }
    const SupplierRecord sup = AirNorth();
    RemittanceAdvice advice{&inv, &sup, {0, 1, 2, 3, 4, 5}, ""};
    store::CaptureSink sink;
    ASSERT_TRUE(PrintRemittanceAdvice(settings, advice, sink, store::kShortPageHeight).ok());
    EXPECT_EQ(sink.pageHeight(), 42);
    ASSERT_EQ(sink.pages().size(), 2u);
    // Heading 6..22, six lines of two positions 23..34, rules 35, totals 36, empty 37,
    // notes 38 and 39, empty 40; the second empty line opens page 2.
    EXPECT_EQ(store::TrimRight(sink.lineAt(0, 36)),
              At({{37, "    600.00     60.00               60.00"}}));
    EXPECT_EQ(store::TrimRight(sink.lineAt(0, 39)),
              At({{4, " This is an invoice for commission due to ourselves"}}));
    EXPECT_EQ(sink.lineAt(0, 41), "");
    EXPECT_EQ(sink.lineAt(1, 0), "");
    EXPECT_EQ(store::TrimRight(sink.lineAt(1, 1)), "");
    EXPECT_EQ(store::TrimRight(sink.lineAt(1, 2)),
              At({{4, "Tax on commissions claimable by you"}}));
    EXPECT_EQ(store::TrimRight(sink.lineAt(1, 4)),
              At({{4, "Amount due from you..."}, {67, "     60.00"}}));
}

TEST(PrintRemittanceAdvice, AFailedOpenPrintsNothing) {
    const store::SettingsRecord settings = Agency();
    const InvoiceRecord inv = Invoice();
    const SupplierRecord sup = AirNorth();
    RemittanceAdvice advice{&inv, &sup, {1}, ""};
    store::CaptureSink sink;
    sink.failNextOpen(store::ReportStatus::Cancelled());
    const store::ReportStatus s = PrintRemittanceAdvice(settings, advice, sink);
    EXPECT_EQ(s.outcome(), store::ReportOutcome::Cancelled);
    EXPECT_FALSE(sink.ended());
}

}  // namespace
}  // namespace payables

namespace payables {
namespace {

TEST(RemittancePage, LinesAndTotalsWithEscapedValuesAndTheLogo) {
    store::SettingsRecord settings = Agency();
    settings.agencyName = "SUN & SEA <TRAVEL>";
    store::InvoiceRecord inv = Invoice();
    inv.invoiceName = "O'BRIEN <VIP>";
    const store::SupplierRecord sup = AirNorth();
    RemittanceAdvice advice{&inv, &sup, {1, 2, 3}, "PAY BY <FRIDAY> & THANKS"};
    const std::string page = RemittancePage(settings, advice);
    EXPECT_EQ(page.rfind("<html><head><title>Remittance</title></head>", 0), 0u);
    EXPECT_NE(page.find("SUN &amp; SEA &lt;TRAVEL&gt;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
                        "REMITTANCE ADVICE</font></b><p>"),
              std::string::npos);
    EXPECT_NE(page.find("O&#39;BRIEN &lt;VIP&gt;"), std::string::npos);
    EXPECT_NE(page.find("PAY BY &lt;FRIDAY&gt; &amp; THANKS"), std::string::npos);
    EXPECT_NE(page.find(">1234B<"), std::string::npos);
    const std::string f = "<font size=\"2\">";
    auto right = [&](const char* t) { return "<td align=\"right\">" + f + t + "</font></td>"; };
    // Line 2: base 2 x 400, taxes 2 x 40, commission 2 x 40 with 7 % tax, paid directly.
    EXPECT_NE(page.find("<tr><td>" + f + "ABC1234567</font></td><td>" + f + "*</font></td>" +
                        right("800.00") + right("80.00") + right("80.00") + right("5.60") +
                        right("85.60") + "</tr>"),
              std::string::npos)
        << page;
    // Line 4 (no published fare) is not listed.
    EXPECT_EQ(page.find("REF3"), std::string::npos);
    EXPECT_NE(page.find("<b>AMOUNT DUE FROM YOU ...&nbsp;&nbsp;95.60</b><p>"), std::string::npos);
    EXPECT_NE(page.find("<br>Rev Can # BN123<p></body></html>"), std::string::npos);
    for (unsigned char c : page) EXPECT_LT(c, 0x80);

    settings.logoAddress = "https://sunsea.example/logo.png";
    EXPECT_NE(RemittancePage(settings, advice)
                  .find("<img src=\"https://sunsea.example/logo.png\" align=\"center\">&nbsp;"),
              std::string::npos);
    EXPECT_EQ(RemittancePage(settings, RemittanceAdvice{}), "");
}

}  // namespace
}  // namespace payables
