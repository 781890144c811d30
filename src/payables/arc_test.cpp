#include "payables/arc.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "payables/payablelines.h"
#include "payables/testing/payablestesting.h"
#include "store/formats.h"
#include "store/records/accountrecord.h"
#include "store/reportsink.h"

namespace payables {
namespace {

using store::Answer;

class ArcTest : public testing::PayablesBooks {
  protected:
    void SetUp() override {
        PayablesBooks::SetUp();
        addSupplier(200, "AIR NORTH", "A");
        addSupplier(201, "BRITRAIL", "R");
        addSupplier(300, "SUNSHINE TOURS", "T");
        store().settings.arcNextDate = std::to_string(store::DateToDayNumber("05-01-26"));
        ASSERT_TRUE(store().saveSettings().ok());
    }

    // An open ticket as the invoice posting leaves it.
    int addTicket(std::int16_t supplierNo, const std::string& ticket, double base, double taxes,
                  double commission, double commissionTax, bool card,
                  const std::string& date = "06-01-26", const std::string& conj = "") {
        const store::SupplierRecord s = supplier(supplierNo);
        return store::testing::SmallBooks(store())
            .payable([&](store::PayableRecord& r) {
                r.entryDate = date;
                r.reference = ticket;
                r.baseCost = base;
                r.tax1 = taxes;
                r.commission = commission;
                r.taxAmount = static_cast<float>(commissionTax);
                r.cardPaid = card ? "C" : " ";
                r.amount = card ? -(commission + commissionTax)
                                : base + taxes - commission - commissionTax;
                r.balance = r.amount;
                r.supplierNo = supplierNo;
                r.supplierName = s.name;
                r.supplierClass = s.supplierClass;
                r.conjunctionMark = conj;
                r.invoiceNo = 1001;
                r.foreignCurrency = "N";
                r.status = "B";
                r.agentMark = "N";
            })
            .lastRecordNo();
    }

    void list(const std::string& start = "05-01-26", const std::string& end = "11-01-26") {
        ASSERT_TRUE(ListArcPeriod(store(), arc, start, end).ok());
    }

    int topIndexOf(int recordNo) {
        const auto it = std::find_if(arc.top.begin(), arc.top.end(),
                                     [&](const ArcEntry& e) { return e.recordNo == recordNo; });
        return it == arc.top.end() ? -1 : static_cast<int>(it - arc.top.begin());
    }
    void pick(int recordNo) {
        const int at = topIndexOf(recordNo);
        ASSERT_GE(at, 0) << recordNo;
        PickArcEntry(store(), arc, at);
    }

    ArcRunResult run(ArcMode mode, const std::string& bankTotal = "",
                     const std::string& end = "11-01-26") {
        books.messages.expect(Answer::No);  // "Print Listing?"
        ArcRunResult r = RunArcSettlement(
            store(), arc, {"05-01-26", end, "12-01-26", bankTotal, ArcOutput::Display, mode}, sink);
        EXPECT_TRUE(r.status.ok()) << r.status.message();
        EXPECT_LEDGER_BALANCED(store());
        return r;
    }

    std::vector<std::string> topTexts() {
        std::vector<std::string> t;
        for (const ArcEntry& e : arc.top) t.push_back(e.text);
        return t;
    }

    ArcSettlement arc;
    store::CaptureSink sink;
};

TEST_F(ArcTest, EntriesAndFigures) {
    const int cash = addTicket(200, "0011223344", 480.00, 20.00, 45.00, 3.15, false);
    const int card = addTicket(200, "0011223345", 480.00, 20.00, 45.00, 3.15, true);
    EXPECT_EQ(TicketEntry(payable(cash)),
              "    0011223344       500.00        45.00     3.15  1001  200   451.85");
    EXPECT_EQ(TicketEntry(payable(card)),
              "    0011223345        500.00       45.00     3.15  1001  200   -48.15");
    list();
    // Card section first, then cash; every ticket entry carries its record number at the end.
    ASSERT_EQ(arc.top.size(), 8u);
    EXPECT_EQ(arc.top[0].text, kArcCardHeading);
    EXPECT_EQ(arc.top[1].recordNo, card);
    EXPECT_EQ(arc.top[1].text,
              TicketEntry(payable(card)) + std::string(21, ' ') + std::to_string(card));
    EXPECT_EQ(arc.top[2].text,
              "     1 TICKETS        500.00       45.00     3.15              -48.15         ");
    EXPECT_EQ(arc.top[4].text, kArcCashHeading);
    EXPECT_EQ(arc.top[5].recordNo, cash);
    // Cash due for everything listed: 500 - 6.30 - 45 - 45.
    EXPECT_NEAR(arc.listTotal, 403.70, 1e-9);
    EXPECT_EQ(ListTotalText(arc.listTotal), "403.70");
}

TEST_F(ArcTest, ListingKeepsToThePeriodOpenAirlineLinesSortedByTicket) {
    const int late = addTicket(200, "0000000300", 100, 0, 10, 0, false, "12-01-26");
    const int b = addTicket(201, "0000000200", 100, 0, 10, 0, false);
    const int a = addTicket(200, "0000000100", 100, 0, 10, 0, false, "05-01-26");
    const int zero = addTicket(200, "0000000050", 0, 0, 0, 0, false);
    const int tour = addTicket(300, "0000000040", 100, 0, 10, 0, false);
    const int settled = addTicket(200, "0000000030", 100, 0, 10, 0, false);
    store::PayableRecord r = payable(settled);
    r.status = "C";
    ASSERT_TRUE(store().file(store::FileId::Payables).writeRecord(settled, r).ok());
    list();
    std::vector<int> listed;
    for (const ArcEntry& e : arc.top)
        if (e.recordNo) listed.push_back(e.recordNo);
    EXPECT_EQ(listed, (std::vector<int>{a, b}));
    (void)late, (void)zero, (void)tour;
}

TEST_F(ArcTest, PickingAllAndDeleteKeepTheListTotal) {
    const int cash = addTicket(200, "0011223344", 480.00, 20.00, 45.00, 3.15, false);
    const int card = addTicket(200, "0011223345", 480.00, 20.00, 45.00, 3.15, true);
    const int other = addTicket(200, "0011223346", 100.00, 0, 10.00, 0, false);
    list();
    pick(cash);
    EXPECT_NEAR(arc.listTotal, 451.85, 1e-9);  // picking starts from zero
    pick(card);
    EXPECT_NEAR(arc.listTotal, 403.70, 1e-9);
    // "&All" moves the rest without touching the total.
    PickAllArcEntries(store(), arc);
    EXPECT_TRUE(arc.top.empty());
    EXPECT_NEAR(arc.listTotal, 403.70, 1e-9);
    EXPECT_TRUE(arc.picked(other));
    // Listing again and clicking a ticket already picked beeps and changes nothing.
    list();
    const double before = arc.listTotal;
    const std::size_t picked = arc.bottom.size();
    books.messages.clear();
    pick(cash);
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_EQ(arc.bottom.size(), picked);
    EXPECT_EQ(arc.listTotal, before);
    // "&All" again adds none twice.
    PickAllArcEntries(store(), arc);
    EXPECT_EQ(std::count_if(arc.bottom.begin(), arc.bottom.end(),
                            [&](const ArcEntry& e) { return e.recordNo == cash; }),
              1);
    // "&Delete" takes back what the pick added; no entry beeps.
    ASSERT_TRUE(RedoArc(store(), arc, "05-01-26", "11-01-26").ok());
    EXPECT_TRUE(arc.bottom.empty());
    pick(cash);
    pick(card);
    DeleteArcEntry(store(), arc, 1);
    EXPECT_NEAR(arc.listTotal, 451.85, 1e-9);
    books.messages.clear();
    DeleteArcEntry(store(), arc, -1);
    EXPECT_EQ(books.messages.beeps(), 1);
}

TEST_F(ArcTest, FinalRunSettlesPaysPostsAndMovesThePeriod) {
    const int cash = addTicket(200, "0011223344", 480.00, 20.00, 45.00, 3.15, false);
    const int card = addTicket(201, "0011223345", 480.00, 20.00, 45.00, 3.15, true);
    const int open = addTicket(200, "0011223346", 100.00, 0, 10.00, 0, false);
    list();
    pick(cash);
    pick(card);
    const ArcRunResult r = run(ArcMode::Final, "400.00");
    ASSERT_TRUE(r.settled);
    EXPECT_NEAR(r.cashDue, 403.70, 1e-9);
    EXPECT_NEAR(r.variance, 3.70, 1e-9);
    for (int no : {cash, card}) {
        const store::PayableRecord p = payable(no);
        EXPECT_EQ(p.status, "C");
        EXPECT_EQ(p.paidMark, "X");
        EXPECT_EQ(p.agentMark, "Y");
    }
    EXPECT_NEAR(payable(cash).balance, 451.85, 1e-9);  // the balance is left as it was
    EXPECT_EQ(payable(open).status, "B");
    EXPECT_NEAR(supplier(200).totalPaid, 451.85, 1e-6);
    EXPECT_NEAR(supplier(201).totalPaid, -48.15, 1e-6);
    EXPECT_EQ(journalText(),
              (std::vector<std::string>{"100 C 400.00 #41", "220 D 403.70 #0", "680 C 3.70 #0"}));
    for (const store::JournalRecord& j : ledger::testing::JournalOf(store())) {
        if (j.accountNo == 0) continue;
        EXPECT_EQ(store::Trim(j.entryCode), "");
        EXPECT_EQ(store::Trim(j.reference), "11-01-26");
        EXPECT_EQ(j.chequeNo, 0);
        EXPECT_EQ(store::Trim(j.description), "ARC SUMMARY");
    }
    EXPECT_EQ(settingsOnDisk().journalNumber, 41);
    EXPECT_EQ(store().settings.arcNextDate, std::to_string(store::DateToDayNumber("12-01-26")));
    EXPECT_TRUE(arc.bottom.empty());
    EXPECT_EQ(arc.listTotal, 0);
    // The displayed report replaced the top list.
    EXPECT_TRUE(arc.reportShown);
    const std::vector<std::string> top = topTexts();
    EXPECT_NE(std::find(top.begin(), top.end(), "    CASH VARIANCE TO ARC:       3.70"), top.end());
    // A second final run has nothing left to settle of these tickets.
    list();
    EXPECT_EQ(topIndexOf(cash), -1);
}

TEST_F(ArcTest, CardOnlyPeriodCreditsPayablesThroughTheBank) {
    addTicket(200, "0011223345", 480.00, 20.00, 45.00, 3.15, true);
    list();
    PickAllArcEntries(store(), arc);
    const ArcRunResult r = run(ArcMode::Final);
    ASSERT_TRUE(r.settled);
    EXPECT_NEAR(r.cashDue, -48.15, 1e-9);
    EXPECT_EQ(journalText(), (std::vector<std::string>{"100 D 48.15 #41", "220 C 48.15 #0"}));
    const std::vector<std::string> top = topTexts();
    // The cash section shows no ticket: FormatCount leaves 0 blank.
    EXPECT_NE(
        std::find(top.begin(), top.end(), std::string(6, ' ') + " TICKETS" + std::string(64, ' ')),
        top.end());
}

TEST_F(ArcTest, ConjunctionTicketCountsTwice) {
    addTicket(200, "0011223399", 900.00, 0, 81.00, 0, false, "06-01-26", "CONJ");
    list();
    PickAllArcEntries(store(), arc);
    const ArcRunResult r = run(ArcMode::Test);
    EXPECT_EQ(r.tickets, 2);
    const std::vector<std::string> top = topTexts();
    EXPECT_NE(std::find(top.begin(), top.end(), "    11223400"), top.end());
}

TEST_F(ArcTest, RunsThatChangeNothing) {
    const int cash = addTicket(200, "0011223344", 480.00, 20.00, 45.00, 3.15, false);
    list();
    pick(cash);
    const auto before = payables();
    const store::SettingsRecord settings = settingsOnDisk();

    // A test run reports and writes nothing.
    const ArcRunResult test = run(ArcMode::Test);
    EXPECT_TRUE(test.ran);
    EXPECT_FALSE(test.settled);
    EXPECT_NEAR(arc.listTotal, 451.85, 1e-9);

    // After the year end: refused before any output.
    list();
    pick(cash);
    books.messages.expect(Answer::No);
    ArcRunResult late = RunArcSettlement(
        store(), arc, {"01-01-27", "07-01-27", "", "", ArcOutput::Display, ArcMode::Final}, sink);
    EXPECT_FALSE(late.ran);
    EXPECT_EQ(books.messages.texts().back(), " Purge Year-End Before Clearing");

    // A cancelled print.
    store::CaptureSink cancel;
    cancel.failNextOpen(store::ReportStatus::Cancelled());
    ArcRunResult cancelled = RunArcSettlement(
        store(), arc, {"05-01-26", "11-01-26", "", "", ArcOutput::Print, ArcMode::Final}, cancel);
    EXPECT_FALSE(cancelled.ran);

    EXPECT_EQ(payables().size(), before.size());
    EXPECT_EQ(payable(cash).status, "B");
    EXPECT_EQ(settingsOnDisk().journalNumber, settings.journalNumber);
    EXPECT_EQ(settingsOnDisk().arcNextDate, settings.arcNextDate);
    EXPECT_TRUE(journalText().empty());

    // Nothing picked; no dates.
    arc.bottom.clear();
    (void)RunArcSettlement(store(), arc, {}, sink);
    EXPECT_EQ(books.messages.texts().back(), "Nothing Selected");
    list();
    pick(cash);
    (void)RunArcSettlement(store(), arc, {"", "", "", "", ArcOutput::Print, ArcMode::Test}, sink);
    EXPECT_EQ(books.messages.texts().back(), "Enter Dates!");
}

TEST_F(ArcTest, PrintedReport) {
    const int cash = addTicket(200, "0011223344", 480.00, 20.00, 45.00, 3.15, false);
    list();
    pick(cash);
    ASSERT_TRUE(RunArcSettlement(store(), arc,
                                 {"05-01-26", "11-01-26", "", "", ArcOutput::Print, ArcMode::Test},
                                 sink)
                    .ran);
    std::vector<std::string> text;
    std::string all = sink.text(), line;
    for (char c : all) {
        if (c == '\n') {
            text.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    text.push_back(line);
    EXPECT_NE(std::find(text.begin(), text.end(),
                        "    ARC SUBMISSIONS FROM 05-01-26 TO 11-01-26    TEST "),
              text.end());
    EXPECT_NE(std::find(text.begin(), text.end(),
                        "    TOTAL FARES:     500.00  TOTAL TAXES:      20.00  LESS TAXES:      "
                        "480.00"),
              text.end());
}

TEST(ArcDates, SevenDaysLaterIsCalendarArithmetic) {
    const struct {
        const char* from;
        int days;
        const char* to;
    } cases[] = {{"26-03-26", 7, "02-04-26"}, {"26-03-26", 6, "01-04-26"},
                 {"28-12-26", 7, "04-01-27"}, {"25-02-28", 7, "03-03-28"},
                 {"25-02-26", 6, "03-03-26"}, {"", 7, ""}};
    for (const auto& c : cases) EXPECT_EQ(DaysLater(c.from, c.days), c.to) << c.from;
}

TEST_F(ArcTest, OpeningAfterAFinalRunProposesTheNextWeek) {
    store().settings.arcNextDate = std::to_string(store::DateToDayNumber("26-03-26"));
    const ArcPeriod first = ProposedArcPeriod(store());
    EXPECT_EQ(first.start, "26-03-26");
    EXPECT_EQ(first.end, "01-04-26");
    const int t = addTicket(200, "0011223344", 480.00, 20.00, 45.00, 3.15, false, "27-03-26");
    list(first.start, first.end);
    pick(t);
    books.messages.expect(Answer::No);
    ASSERT_TRUE(
        RunArcSettlement(store(), arc,
                         {first.start, first.end, "", "", ArcOutput::Display, ArcMode::Final}, sink)
            .settled);
    const ArcPeriod next = ProposedArcPeriod(store());
    EXPECT_EQ(next.start, "02-04-26");
    EXPECT_EQ(next.end, "08-04-26");
}

TEST_F(ArcTest, StatementImportShowsEachKindOfDifference) {
    const int matched = addTicket(200, "0011223344", 480.00, 20.00, 45.00, 3.15, false);
    const int differs = addTicket(200, "0011223345", 480.00, 20.00, 45.00, 3.15, true);
    const int booksOnly = addTicket(200, "0011223346", 100.00, 0, 10.00, 0, false);
    const StatementRead read = ReadArcStatement(
        "Ticket,Issued,Gross,Commission,Tax on commission,Payment\r\n"
        "11223344,06-01-26,500.00,45.00,3.15,CASH\r\n"
        "0011223345,06-01-26,500.00,40.00,2.80,card\r\n"
        "\r\n"
        "\"0099999999\",07-01-26,250.00,20.00,1.40,CASH\r\n");
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.lines.size(), 3u);
    list();
    const std::vector<StatementComparison> c = CompareArcStatement(store(), arc, read.lines);
    ASSERT_EQ(c.size(), 4u);
    auto kindOf = [&](const std::string& ticket) {
        for (const StatementComparison& x : c)
            if (x.ticket == ticket) return x.kind;
        ADD_FAILURE() << ticket;
        return StatementMatch::Matched;
    };
    EXPECT_EQ(kindOf("11223344"), StatementMatch::Matched);
    EXPECT_EQ(kindOf("0011223345"), StatementMatch::Differs);
    EXPECT_EQ(kindOf("0011223346"), StatementMatch::OnlyInBooks);
    EXPECT_EQ(kindOf("0099999999"), StatementMatch::OnlyInStatement);
    EXPECT_EQ(PickMatchedTickets(store(), arc, c), 1);
    EXPECT_TRUE(arc.picked(matched));
    EXPECT_FALSE(arc.picked(differs));
    EXPECT_FALSE(arc.picked(booksOnly));
    EXPECT_NEAR(arc.listTotal, 451.85, 1e-9);
    // Rows that cannot be read are named.
    EXPECT_EQ(ReadArcStatement("T,D,G,C,X,P\n1,06-01-26,abc,1,1,CASH\n").error,
              "Line 2: \"abc\" is not an amount");
    EXPECT_EQ(ReadArcStatement("1,06-01-26,10,1,1,CHEQUE\n").error,
              "Line 1: \"CHEQUE\" is neither CASH nor CARD");
    EXPECT_EQ(ReadArcStatement("1,2,3\n").error, "Line 1: six columns expected");
}

}  // namespace
}  // namespace payables
