#include "invoicing/invoiceprint.h"

#include <gtest/gtest.h>

#include <map>

#include "invoicing/servicelist.h"
#include "store/coding.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace invoicing {
namespace {

using store::CaptureSink;

std::string Sp(std::size_t n) { return std::string(n, ' '); }
std::string Fx(const std::string& s, std::size_t n) { return store::FixedWidth(s, n); }
std::string Dots(std::size_t n) { return std::string(n, '.'); }

store::InvoiceLine Line(std::int16_t supplierNo, float fare, float stdFare, float tax1, float tax2,
                        const char* reference, float card = 0) {
    store::InvoiceLine l;
    l.supplierNo = supplierNo;
    l.pax = 2;
    l.unitCost = fare * 0.9f;
    l.unitFare = fare;
    l.unitStdFare = stdFare;
    l.unitTax1 = tax1;
    l.unitTax2 = tax2;
    l.reference = reference;
    l.unitCard = card;
    return l;
}

// Invoice 1042 of two lines: an air line at a fare below the published one (a discount of
// 2 x 50) paid in part by card (2 x 300), a tour, a document fee of 25 and 200 by cheque, a
// balance of 1915 owing by 10-02-26.
class InvoicePrint : public ::testing::Test {
  protected:
    void SetUp() override {
        store::SettingsRecord& s = books.open().settings;
        s.agencyName = "GLOBE TRAVEL";
        s.agencyStreet = "1200 LAKESHORE DRIVE";
        s.agencyCity = "CHICAGO";
        s.stateCode = "IL";
        s.agencyZip = "60611";
        s.agencyPhone = "312-555-0147";
        s.agencyFax = "312-555-0148";
        s.businessNumber = "36-4412907";
        s.printAgencyOn11 = "Y";
        s.invoiceSize7 = "N";
        ServiceChange change{};
        ASSERT_TRUE(AddService(store(), "DOCUMENT FEE", &change).ok());
        store::testing::SmallBooks(store())
            .supplier(104, "ALBA TOURS", "T")
            .supplier(105, "AMERICAN AIRLINES", "A")
            .invoice(invoice, "SMITH");
        request.invoiceNo = 1042;
        request.consultant = "  MARY ";
        request.comments = {
            "THANK YOU FOR YOUR BUSINESS", "", " PASSPORTS MUST BE VALID 6 MONTHS", "", "  ", ""};
    }

    store::DataStore& store() { return *books.store; }

    // Every position of the only page against `expected` (positions not listed are empty);
    // trailing spaces do not show on paper and are not compared.
    void expectPage(const CaptureSink& sink, int positions,
                    const std::map<int, std::string>& expected) {
        ASSERT_EQ(sink.pages().size(), 1u);
        EXPECT_EQ(sink.pageHeight(), positions);
        EXPECT_TRUE(sink.ended());
        for (const store::PlacedLine& p : sink.pages()[0].lines) {
            EXPECT_LT(p.position, positions) << p.line.text();
        }
        for (int pos = 0; pos < positions; ++pos) {
            const auto it = expected.find(pos);
            EXPECT_EQ(store::TrimRight(sink.lineAt(0, pos)),
                      it == expected.end() ? "" : store::TrimRight(it->second))
                << "position " << pos;
        }
    }

    // The runs of the line placed at `position` and `column`.
    std::vector<store::TextRun> runsAt(const CaptureSink& sink, int position, int column = 1) {
        for (const store::PlacedLine& p : sink.pages()[0].lines) {
            if (p.position == position && p.column == column) return p.line.runs;
        }
        ADD_FAILURE() << "nothing at " << position << ", column " << column;
        return {};
    }

    store::testing::Books books;
    store::InvoiceRecord invoice = [] {
        store::InvoiceRecord i;
        i.invoiceNo = 1042;
        i.clientNo = 100;
        i.invoiceName = "SMITH/JOHN";
        i.billStreet = "12 ELM ST";
        i.billCity = "TORONTO, ON";
        i.billZip = "M5V 2T6";
        i.billPhone = "416-555-0101";
        i.agentNo = 12;
        i.invoiceDate = "10-01-26";
        i.accountingDate = "10-01-26";
        i.dueDate = "10-02-26";
        i.departDate = "01-03-26";
        i.returnDate = "15-03-26";
        i.travelFrom = "TORONTO";
        i.travelTo = "LISBON";
        i.passengers[0] = "SMITH/JOHN";
        i.passengers[1] = "SMITH/ANNA";
        i.editLetter = "A";
        i.foreignCurrency = "N";
        i.paymentMethod = "Y";
        i.cashReceived = 200;
        i.serviceFee = 25;
        i.serviceIndex = 1;
        i.cardNumber1 = "4500123412341234";
        i.lines[0] = Line(105, 450, 500, 40, 20, "0141234567", 300);
        i.lines[1] = Line(104, 800, 800, 0, 35, "TOUR88");
        i.amountPaid = 800;
        i.invoiceTotal = 2715;
        i.balanceOwing = 1915;
        return i;
    }();
    InvoicePrintRequest request;
};

const std::string kAir = "   " + Fx("AMERICAN AIRLINES", 28) + " 0141234567" + "   2" +
                         "   500.00" + "    60.00" + "  1120.00";
const std::string kTour = "   " + Fx("ALBA TOURS", 28) + " " + Fx("TOUR88", 10) + "   2" +
                          "   800.00" + "    35.00" + "  1670.00";
const std::string kFee = Fx("   DOCUMENT FEE", 64) + "    25.00";
const std::string kHeading = "TICKET/REF  NUM    FARE      TAX    TOTAL";

TEST_F(InvoicePrint, ElevenInchFormAtEveryPosition) {
    CaptureSink sink;
    ASSERT_TRUE(PrintInvoice(store(), request, sink).ok());
    EXPECT_EQ(sink.caption(), "Invoice");
    expectPage(sink, 60,
               {
                   {3, Sp(34) + "GLOBE TRAVEL"},
                   {4, Sp(20) + "1200 LAKESHORE DRIVE, CHICAGO, IL, 60611"},
                   {5, Sp(22) + "Tel: 312-555-0147  Fax: 312-555-0148"},
                   {8, "   " + Fx("SMITH/JOHN", 32) + Sp(22) + "INVOICE:  1042A"},
                   {9, "   " + Fx("12 ELM ST", 25) + Sp(22) + "          DATE:  10-01-26"},
                   {10, Sp(3 + 25 + 20) + "       CONS/CODE:  100"},
                   {11, "   " + Fx("TORONTO, ON", 21) + Sp(19) + "          SALES #:  12"},
                   {12, "   " + Fx("M5V 2T6", 11) + Sp(15) + "416-555-0101"},
                   {14, "   CONSULTANT: MARY"},
                   {16, "   FOR: " + Fx("SMITH/JOHN", 32) + "SMITH/ANNA"},
                   {17, "   FOR:"},
                   {18, "   FOR:"},
                   {19, "   FOR:"},
                   {21, "   TRAVELLING FROM: " + Fx("TORONTO", 20) + " TO: LISBON"},
                   {23, "   TRAVEL DATES:      MAR 01/26  TO  MAR 15/26"},
                   {25, Sp(31) + kHeading},
                   {27, kAir},
                   {28, kTour},
                   {29, kFee},
                   {31, "   TOTAL   " + Sp(53) + "  2815.00 USD"},
                   {33, "   INCLUDES TAX OF 110.00"},
                   {34, "   DISCOUNT   100.00"},
                   {35, "   TOTAL COST  " + Dots(49) + "  2715.00 USD"},
                   {37, "   LESS PAYMENTS RECEIVED " + Dots(38) + "   800.00"},
                   {38, "   PAID BY CHEQUE:    200.00"},
                   {39, "   CREDIT CARD:     600.00 4500----1234"},
                   {41, "   BALANCE OWING " + Dots(47) + "  1915.00 USD"},
                   {45, "   THANK YOU FOR YOUR BUSINESS"},
                   {46, "   PASSPORTS MUST BE VALID 6 MONTHS"},
                   {48, "   BALANCE DUE ON DATE: FEB 10/26"},
               });
    // The amounts end in column 73.
    for (const int pos : {27, 28, 29, 31, 35, 37, 41}) {
        EXPECT_EQ(store::TrimRight(sink.lineAt(0, pos)).substr(0, 73).back(), '0') << pos;
    }
    using Runs = std::vector<store::TextRun>;
    EXPECT_EQ(runsAt(sink, 3), (Runs{{Sp(34) + "GLOBE TRAVEL", true, false}}));
    EXPECT_EQ(runsAt(sink, 8), (Runs{{"   " + Fx("SMITH/JOHN", 32) + Sp(22), false, false},
                                     {"INVOICE: ", true, false},
                                     {" 1042A", false, false}}));
    EXPECT_EQ(runsAt(sink, 25, 32), (Runs{{kHeading, true, false}}));
    EXPECT_EQ(runsAt(sink, 31), (Runs{{"   TOTAL   " + Sp(53), false, false},
                                      {"  2815.00", false, true},
                                      {" USD", false, false}}));
    EXPECT_EQ(runsAt(sink, 41), (Runs{{"   BALANCE OWING ", true, false},
                                      {Dots(47), false, false},
                                      {"  1915.00", false, true},
                                      {" USD", false, false}}));
    EXPECT_EQ(runsAt(sink, 45), (Runs{{"   THANK YOU FOR YOUR BUSINESS", true, false}}));
    EXPECT_TRUE(books.messages.boxes().empty());
}

TEST_F(InvoicePrint, SevenInchFormAtEveryPosition) {
    store().settings.invoiceSize7 = "Y";
    CaptureSink sink;
    ASSERT_TRUE(PrintInvoice(store(), request, sink).ok());
    expectPage(sink, 42,
               {
                   {0, Sp(39) + "INVOICE" + Sp(14) + "10-01-26" + Sp(2) + "1042A"},
                   {3, "   GLOBE TRAVEL" + Sp(24) + "PASSENGERS:"},
                   {4, "   1200 LAKESHORE DRIVE" + Sp(16) + Fx("SMITH/JOHN", 32) + "SMITH/ANNA"},
                   {5, "   CHICAGO, IL"},
                   {6, "   60611"},
                   {8, "   TEL:312-555-0147 Fax:312-555-0148"},
                   {9, Sp(39) + "TRAVEL DATES:   MAR 01/26 TO MAR 15/26"},
                   {10, "   " + Fx("SMITH/JOHN", 32) + Sp(4) + "DEPARTING FROM: TORONTO"},
                   {11, "   " + Fx("12 ELM ST", 25) + Sp(11) + "DESTINATION:    LISBON"},
                   {13, "   " + Fx("TORONTO, ON", 21) + Sp(15) + "CONSULTANT: MARY"},
                   {14, "   M5V 2T6"},
                   {16, "   416-555-0101" + Sp(24) + "BUS. NO. 36-4412907"},
                   {18, "   ID:100  SN:12" + Sp(16) + kHeading},
                   {20, kAir},
                   {21, kTour},
                   {22, kFee},
                   {24, "   TOTAL   " + Sp(53) + "  2815.00 USD"},
                   {25, "   DISCOUNT   100.00"},
                   {26, "   TOTAL COST  " + Dots(49) + "  2715.00 USD"},
                   {27, "   PAID BY CASH:    200.00   CREDIT CARD:     600.00"},
                   {29, "   THANK YOU FOR YOUR BUSINESS"},
                   {30, "   PASSPORTS MUST BE VALID 6 MONTHS"},
                   {35, "   TAX INC:110.00" + Sp(12) + "PAID:    800.00" + Sp(6) +
                            "BALANCE OWING   1915.00 USD"},
                   {37, "   BALANCE DUE ON DATE: FEB 10/26"},
               });
    using Runs = std::vector<store::TextRun>;
    EXPECT_EQ(runsAt(sink, 24), (Runs{{"   TOTAL   ", true, false},
                                      {Sp(53), false, false},
                                      {"  2815.00", false, true},
                                      {" USD", false, false}}));
    EXPECT_EQ(runsAt(sink, 27), (Runs{{"   PAID BY CASH: ", true, false},
                                      {"   200.00", false, false},
                                      {"   CREDIT CARD:  ", true, false},
                                      {"   600.00", false, false}}));
    EXPECT_EQ(runsAt(sink, 35, 51), (Runs{{"BALANCE OWING   1915.00 USD", true, false}}));
}

// Six lines, a service fee, a discount and six comments on the 7-inch form: the comments that
// would reach the payments summary at position 35 are left out; nothing is placed over it.
TEST_F(InvoicePrint, SevenInchFormDropsCommentsThatWouldReachTheSummary) {
    store().settings.invoiceSize7 = "Y";
    for (std::size_t k = 2; k < 6; ++k) invoice.lines[k] = Line(104, 100, 100, 0, 0, "EXTRA");
    store::InvoiceRecord stored;
    int recordNo = 0;
    ASSERT_TRUE(store::FindInvoice(store(), 1042, &stored, &recordNo));
    invoice.raw = stored.raw;
    ASSERT_TRUE(store().file(store::FileId::Invoices).writeRecord(recordNo, invoice).ok());
    request.comments = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"};
    CaptureSink sink;
    ASSERT_TRUE(PrintInvoice(store(), request, sink).ok());
    EXPECT_EQ(store::TrimRight(sink.lineAt(0, 25)), "   " + Fx("ALBA TOURS", 28) + " " +
                                                        Fx("EXTRA", 10) + "   2   100.00" + Sp(9) +
                                                        "   200.00");
    EXPECT_EQ(sink.lineAt(0, 33), "   ONE");
    EXPECT_EQ(sink.lineAt(0, 34), "   TWO");
    EXPECT_EQ(sink.lineAt(0, 35).substr(0, 17), "   TAX INC:110.00");
    for (const store::PlacedLine& p : sink.pages()[0].lines) {
        EXPECT_FALSE(p.line.text().find("THREE") != std::string::npos ||
                     p.line.text().find("SIX") != std::string::npos)
            << "at position " << p.position;
        EXPECT_LE(p.position, 38);
    }
}

// The cases where a rule changes what is printed, each on the invoice above.
TEST_F(InvoicePrint, RulesOfWhatIsPrinted) {
    struct Case {
        const char* name;
        std::function<void(store::InvoiceRecord&)> change;
        bool sevenInch;
        int position;
        std::string expected;
    } cases[] = {
        {"a line with a supplier and no published fare is not printed, yet counted",
         [](store::InvoiceRecord& i) { i.lines[1].unitStdFare = 0; }, false, 28, kFee},
        {"its fare enters TOTAL COST through a negative discount that is not printed",
         [](store::InvoiceRecord& i) { i.lines[1].unitStdFare = 0; }, false, 34,
         "   TOTAL COST  " + Dots(49) + "  2715.00 USD"},
        {"a discount of exactly 1 prints a blank line on the 11-inch form",
         [](store::InvoiceRecord& i) { i.lines[0].unitFare = 499.5f; }, false, 34, ""},
        {"and neither DISCOUNT nor TOTAL COST on the 7-inch form",
         [](store::InvoiceRecord& i) { i.lines[0].unitFare = 499.5f; }, true, 25,
         "   PAID BY CASH:    200.00   CREDIT CARD:     600.00"},
        {"a due date equal to the printed date prints no balance due on the 11-inch form",
         [](store::InvoiceRecord& i) { i.dueDate = "10-01-26"; }, false, 48, ""},
        {"the 7-inch form prints it whenever a balance is owing",
         [](store::InvoiceRecord& i) { i.dueDate = "10-01-26"; }, true, 37,
         "   BALANCE DUE ON DATE: JAN 10/26"},
        {"no balance owing: no balance due", [](store::InvoiceRecord& i) { i.balanceOwing = 0; },
         true, 37, ""},
        {"a phone beginning with ( prints as spaces",
         [](store::InvoiceRecord& i) { i.billPhone = "(416)5550101"; }, false, 12,
         "   " + Fx("M5V 2T6", 11)},
        {"the accounting date is the printed date when it differs",
         [](store::InvoiceRecord& i) { i.accountingDate = "12-01-26"; }, false, 9,
         "   " + Fx("12 ELM ST", 25) + Sp(22) + "          DATE:  12-01-26"},
        {"without the agency block positions 0 to 7 are blank", [](store::InvoiceRecord&) {}, false,
         3, ""},
        {"paid by debit", [](store::InvoiceRecord& i) { i.paymentMethod = "D"; }, false, 38,
         "   PAID BY DEBIT/CREDIT:    200.00"},
        {"no cash: the card line moves up", [](store::InvoiceRecord& i) { i.cashReceived = 0; },
         false, 38, "   CREDIT CARD:     600.00 4500----1234"},
        {"no service fee: one blank line", [](store::InvoiceRecord& i) { i.serviceFee = 0; }, false,
         30, "   TOTAL   " + Sp(53) + "  2790.00 USD"},
        {"an unknown service position prints SERVICE CHARGE",
         [](store::InvoiceRecord& i) { i.serviceIndex = 7; }, false, 29,
         Fx("   SERVICE CHARGE", 64) + "    25.00"},
        {"second currency", [](store::InvoiceRecord& i) { i.foreignCurrency = "Y"; }, true, 24,
         "   TOTAL   " + Sp(53) + "  2815.00 FOD"},
    };
    for (const Case& c : cases) {
        store::InvoiceRecord changed = invoice;
        c.change(changed);
        store::InvoiceRecord stored;
        int recordNo = 0;
        ASSERT_TRUE(store::FindInvoice(store(), 1042, &stored, &recordNo));
        changed.raw = stored.raw;
        ASSERT_TRUE(store().file(store::FileId::Invoices).writeRecord(recordNo, changed).ok());
        store().settings.invoiceSize7 = c.sevenInch ? "Y" : "N";
        store().settings.printAgencyOn11 =
            std::string(c.name).starts_with("without the agency") ? "N" : "Y";
        CaptureSink sink;
        ASSERT_TRUE(PrintInvoice(store(), request, sink).ok()) << c.name;
        EXPECT_EQ(store::TrimRight(sink.lineAt(0, c.position)), store::TrimRight(c.expected))
            << c.name;
    }
}

TEST_F(InvoicePrint, NothingPrintedWithoutAnInvoiceOrAForm) {
    CaptureSink sink;
    request.invoiceNo = 1043;
    ASSERT_TRUE(PrintInvoice(store(), request, sink).ok());
    EXPECT_FALSE(sink.isOpen());
    EXPECT_TRUE(sink.pages().empty());
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].text, "Invoice Not Found!");
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
    EXPECT_EQ(books.messages.boxes()[0].icon, store::Icon::Warning);

    request.invoiceNo = 1042;
    store().settings.invoiceSize7 = " ";  // settings never saved
    ASSERT_TRUE(PrintInvoice(store(), request, sink).ok());
    EXPECT_TRUE(sink.pages().empty());
}

TEST(InvoicePrinting, MaskedCardNumbers) {
    EXPECT_EQ(MaskedCardNumber("4500123412341234    "), "4500----1234");
    EXPECT_EQ(MaskedCardNumber("  378282246310005"), "3782----0005");
    EXPECT_EQ(MaskedCardNumber(""), "");
    EXPECT_EQ(MaskedCardNumber("   "), "");
    EXPECT_EQ(MaskedCardNumber("-1234"), "");  // sorts before "1"
}

}  // namespace
}  // namespace invoicing
