#include "ledger/accountingreports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/coding.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/records/invoicerecord.h"
#include "store/records/journalrecord.h"
#include "store/records/payablerecord.h"
#include "store/testing/booksfixture.h"

namespace ledger {
namespace {

using store::AccountRecord;
using store::CaptureSink;
using store::DateToDayNumber;
using store::FixedWidth;

std::string Sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// --- FiscalPeriodValues ----------------------------------------------------------------------

// Calendar month m (1 = JAN) holds m, so a fiscal year-to-date is a sum of month numbers.
AccountRecord Numbered() {
    AccountRecord a;
    for (int m = 0; m < 12; ++m) {
        a.currentMonths[static_cast<std::size_t>(m)] = m + 1;
        a.lastYearMonths[static_cast<std::size_t>(m)] = 100 * (m + 1);
    }
    return a;
}

TEST(FiscalPeriodValues, FiscalOrderFollowsTheYearEndMonth) {
    const struct {
        const char* yearEnd;
        const char* period;
        const char* fiscal;  // the period as it comes back
        double month;
        double ytd;
    } cases[] = {
        {"31-12-25", "JAN", "01", 1, 1},
        {"31-12-25", "DEC", "12", 12, 78},
        {"30-06-25", "JUL", "01", 7, 7},
        {"30-06-25", "AUG", "02", 8, 15},
        {"30-06-25", "JUN", "12", 6, 78},
        {"30-06-25", "JAN", "07", 1, 7 + 8 + 9 + 10 + 11 + 12 + 1},
        {"31-07-25", "AUG", "01", 8, 8},
        {"31-07-25", "JUL", "12", 7, 78},
        {"31-07-25", "DEC", "05", 12, 8 + 9 + 10 + 11 + 12},
        {"31-07-25", "03", "03", 10, 8 + 9 + 10},  // a period number is taken as it is
        {"31-07-25", "13", "", 0, 0},
    };
    const AccountRecord a = Numbered();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.yearEnd) + " " + c.period);
        std::string period = c.period;
        const FiscalValues v = FiscalPeriodValues('A', period, a, DateToDayNumber(c.yearEnd));
        EXPECT_EQ(period, c.fiscal);
        EXPECT_DOUBLE_EQ(v.period, c.month);
        EXPECT_DOUBLE_EQ(v.yearToDate, c.ytd);
        // Last year's block in the same fiscal order.
        std::string again = c.period;
        const FiscalValues g = FiscalPeriodValues('G', again, a, DateToDayNumber(c.yearEnd));
        EXPECT_DOUBLE_EQ(g.yearToDate, 100 * c.ytd);
    }
}

TEST(FiscalPeriodValues, NoYearEndOrOtherKindGivesNothing) {
    const AccountRecord a = Numbered();
    std::string period = "MAR";
    FiscalValues v = FiscalPeriodValues('A', period, a, 0);
    EXPECT_EQ(period, "");
    EXPECT_EQ(v.yearToDate, 0);
    EXPECT_EQ(v.monthName, "");
    period = "MAR";
    v = FiscalPeriodValues('X', period, a, DateToDayNumber("31-12-25"));
    EXPECT_EQ(period, "03");
    EXPECT_EQ(v.monthName, "MAR");
    EXPECT_EQ(v.period, 0);
}

// --- The reports on small books --------------------------------------------------------------

class Reports : public ::testing::Test {
  protected:
    void SetUp() override {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = DateToDayNumber("30-06-26");
        s.firstStartMark = 365;
        s.fodRate = 1.5;
        books.writeSettings(s);
        books.open();
    }
    store::DataStore& store() { return *books.store; }

    // Sets a standard account's months (calendar month index from 0).
    void months(int accountNo, std::vector<std::pair<int, double>> current,
                std::vector<std::pair<int, double>> last = {}) {
        AccountRecord a;
        int recordNo = 0;
        ASSERT_TRUE(
            store::FindAccount(store(), static_cast<std::int16_t>(accountNo), &a, &recordNo));
        for (auto [m, v] : current) a.currentMonths[static_cast<std::size_t>(m)] = v;
        for (auto [m, v] : last) a.lastYearMonths[static_cast<std::size_t>(m)] = v;
        ASSERT_TRUE(store().file(store::FileId::Accounts).writeRecord(recordNo, a).ok());
    }
    // A sub account of `totals` holding what was posted to it (its totals account holds it too).
    void subAccount(int accountNo, int totals, int month, double amount) {
        AccountRecord a;
        a.accountNo = static_cast<std::int16_t>(accountNo);
        a.totalsAccountNo = static_cast<std::int16_t>(totals);
        a.accountType = store::AccountTypeForNumber(accountNo);
        a.accountKind = "S";
        a.name = "SUB " + std::to_string(accountNo);
        a.currentMonths[static_cast<std::size_t>(month)] = amount;
        ASSERT_TRUE(store().file(store::FileId::Accounts).appendRecord(a).ok());
    }
    void journal(const char* date, int accountNo, double debit, double credit,
                 const char* kind = "R", std::int16_t journalNo = 0,
                 const char* description = "ENTRY") {
        store::JournalRecord j;
        j.entryDate = date;
        j.accountNo = static_cast<std::int16_t>(accountNo);
        j.reference = "REF1";
        j.description = description;
        j.debitAmount = debit;
        j.creditAmount = credit;
        j.accountType = store::AccountTypeForNumber(accountNo);
        j.accountKind = kind;
        j.journalNo = journalNo;
        ASSERT_TRUE(store().file(store::FileId::Journal).appendRecord(j).ok());
    }
    store::ReportRequest request(const char* kind, bool print = false) {
        store::ReportRequest r;
        r.kind = kind;
        r.print = print;
        return r;
    }
    std::vector<std::string> lines(const CaptureSink& sink) {
        std::vector<std::string> out;
        for (const auto& page : sink.pages()) {
            for (const auto& placed : page.lines) out.push_back(placed.line.text());
        }
        return out;
    }
    // The line that begins with `start` (trailing blanks of the line dropped); "" when none.
    static std::string lineStarting(const std::vector<std::string>& all, const std::string& start) {
        for (const std::string& l : all) {
            if (l.rfind(start, 0) == 0) return store::TrimRight(l);
        }
        return "";
    }

    store::testing::Books books{{15, 9, 2026}};
};

// Year end 30-06: AUG of the new fiscal year; a revenue account with July 10.00 and August
// 5.00, a sub account of a cost account posted once (held by it and by its totals account).
TEST_F(Reports, IncomeStatementFiscalMonthsAndSubAccountsOnce) {
    months(460, {{6, 10}, {7, 5}}, {{6, 7}, {7, 3}});
    months(530, {{7, 4}});
    subAccount(531, 530, 7, 4);
    months(660, {{7, 2.5}});
    store::ReportRequest r = request("P");
    r.month = 8;
    CaptureSink sink;
    ASSERT_TRUE(IncomeStatement(store(), r, sink).ok());
    const auto all = lines(sink);
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all[0], "INCOME STATEMENT FOR AUG" + Sp(19) + "15-09-26");
    EXPECT_EQ(lineStarting(all, " TOUR REVENUES"),
              " TOUR REVENUES     460        5.00        3.00       15.00       10.00");
    EXPECT_EQ(lineStarting(all, " HOTEL COS"),
              " HOTEL COS         530        4.00                    4.00");
    EXPECT_EQ(lineStarting(all, " SUB 531"), "");
    EXPECT_EQ(lineStarting(all, "TOT SUPPLIER"),
              "TOT SUPPLIER PURCHASES        4.00                    4.00");
    EXPECT_EQ(lineStarting(all, "COMMISSION"),
              "COMMISSION                    1.00        3.00       11.00       10.00" + Sp(12) +
                  "     BAL:       11.00");
    EXPECT_EQ(lineStarting(all, "INCOME  "),
              "INCOME                       -1.50        3.00        8.50       10.00");
    // JUN is period 12: the whole fiscal year.
    r.month = 6;
    CaptureSink june;
    ASSERT_TRUE(IncomeStatement(store(), r, june).ok());
    EXPECT_EQ(lineStarting(lines(june), " TOUR REVENUES"),
              " TOUR REVENUES     460                               15.00       10.00");
}

// The FUTURE column sums the commission of all six lines (converted for FOD invoices); the
// invoice statistics count the invoice dated one year before the year end and no average is
// printed without expenses (never a division by zero).
TEST_F(Reports, IncomeStatementFutureAndStatistics) {
    auto addInvoice = [&](std::int32_t no, const char* date, const char* depart, double total,
                          bool foreign) {
        store::InvoiceRecord i;
        i.invoiceNo = no;
        i.invoiceDate = date;
        i.departDate = depart;
        i.invoiceTotal = total;
        i.taxTotal = 10;
        i.foreignCurrency = foreign ? "Y" : "N";
        for (std::size_t l = 0; l < i.lines.size(); ++l) {
            i.lines[l].pax = 1;
            i.lines[l].unitCommission = 1;
        }
        ASSERT_TRUE(store().file(store::FileId::Invoices).appendRecord(i).ok());
    };
    addInvoice(1001, "30-06-25", "20-10-26", 110, false);  // exactly a year before the year end
    addInvoice(1002, "29-06-25", "20-10-26", 0, true);     // before: not counted
    addInvoice(1003, "01-09-26", "10-08-26", 0, false);    // departed: no FUTURE
    store::ReportRequest r = request("P", true);
    r.month = 9;
    CaptureSink sink;
    ASSERT_TRUE(IncomeStatement(store(), r, sink).ok());
    const auto all = lines(sink);
    // Future revenue (110 - 10) + (0 - 10) x 1.5; commission 6 + 6 x 1.5.
    EXPECT_EQ(lineStarting(all, "     TOTAL REVENUE"),
              "     TOTAL REVENUE                       " + Sp(11 * 4 + 2 * 3) + "        85.00");
    EXPECT_EQ(lineStarting(all, "     COMMISSION"), "     COMMISSION                          " +
                                                        Sp(11 * 4 + 2 * 3) +
                                                        "        15.00   BAL:      -15.00");
    EXPECT_EQ(lineStarting(all, "     Average Value"), "     Average Value Per Invoice");
    EXPECT_EQ(lineStarting(all, "     Total Invoices"),
              "     Total Invoices " + Sp(49) + "     2 Cancelled  1");
    for (const std::string& l : all) {
        EXPECT_EQ(l.find("nan"), std::string::npos);
        EXPECT_EQ(l.find("inf"), std::string::npos);
    }
}

TEST_F(Reports, BalanceSheetListsByYtdAndFutureOnItsAccounts) {
    months(120, {{6, 100}, {7, 20}});
    months(121, {}, {});  // zero: not listed, though it has a FUTURE value
    months(220, {{7, 30}});
    store::InvoiceRecord i;
    i.invoiceNo = 1001;
    i.departDate = "01-12-26";
    i.balanceOwing = 40;
    i.cashReceived = 5;
    i.foreignCurrency = "N";
    ASSERT_TRUE(store().file(store::FileId::Invoices).appendRecord(i).ok());
    i.invoiceNo = 1002;
    i.foreignCurrency = "Y";
    ASSERT_TRUE(store().file(store::FileId::Invoices).appendRecord(i).ok());
    store::ReportRequest r = request("B");
    r.month = 8;
    CaptureSink sink;
    ASSERT_TRUE(BalanceSheet(store(), r, sink).ok());
    const auto all = lines(sink);
    EXPECT_EQ(lineStarting(all, "     ACCOUNTS RECEIVABLE USD"),
              "     " + FixedWidth("ACCOUNTS RECEIVABLE USD", 25) + "  120        120.00" + Sp(16) +
                  "      40.00");
    EXPECT_EQ(lineStarting(all, "     ACCOUNTS RECEIVABLE FOD"), "");
    EXPECT_EQ(lineStarting(all, "     BANK-TRUST"), "");
    EXPECT_EQ(lineStarting(all, "  Total Current Assets"),
              "  Total Current Assets                     120.00");
    EXPECT_EQ(lineStarting(all, "TOTAL LIABILITIES  "),
              FixedWidth("TOTAL LIABILITIES", 38) + "      30.00");
}

// The payables FUTURE: the balances still owed on lines of status Y or B departing after the
// chosen month of this year (AUG 26 here), by the currency of the line.
TEST_F(Reports, BalanceSheetFuturePayables) {
    months(220, {{7, 30}});
    months(221, {{7, 1}});
    const struct {
        const char* status;
        double balance;
        const char* depart;
        bool foreign;
    } cases[] = {
        {"Y", 100, "01-09-26", false},   // counted
        {"Y", 20, "01-12-26", false},    // counted
        {"B", 7, "15-01-27", true},      // counted, FOD
        {"Y", 1000, "31-08-26", false},  // in the month itself
        {"B", 1000, "01-12-25", false},  // a later month of the year before
        {"N", 1000, "01-09-26", false},  // status N
        {"Y", 0, "01-09-26", true},      // nothing owed
    };
    for (const auto& l : cases) {
        store::PayableRecord p;
        p.status = l.status;
        p.balance = l.balance;
        p.departureDay = DateToDayNumber(l.depart);
        p.foreignCurrency = l.foreign ? "Y" : "N";
        ASSERT_TRUE(store().file(store::FileId::Payables).appendRecord(p).ok());
    }
    store::ReportRequest r = request("B");
    r.month = 8;
    CaptureSink sink;
    ASSERT_TRUE(BalanceSheet(store(), r, sink).ok());
    const auto all = lines(sink);
    EXPECT_EQ(lineStarting(all, "     ACCOUNTS PAYABLE USD"),
              "     " + FixedWidth("ACCOUNTS PAYABLE USD", 25) + "  220         30.00" + Sp(16) +
                  "     120.00");
    EXPECT_EQ(lineStarting(all, "     ACCOUNTS PAYABLE FOD"),
              "     " + FixedWidth("ACCOUNTS PAYABLE FOD", 25) + "  221          1.00" + Sp(16) +
                  "       7.00");
}

// Journal: a sub account's line is left out (its totals account's line stands for it); lines
// with a journal number get a blank line before them; the running difference; blank end date.
TEST_F(Reports, GeneralJournal) {
    journal("01-09-26", 104, 50, 0, "R", 41, "RECEIPT");
    journal("01-09-26", 120, 0, 50);
    journal("02-09-26", 531, 0, 20, "S", 42);
    journal("02-09-26", 530, 20, 0, "R", 42);
    journal("02-09-26", 220, 0, 20);
    journal("30-09-26", 104, 1, 0, "R", 43);  // after the end date
    store::ReportRequest r = request("J");
    r.startDate = "01-09-26";
    r.endDate = "29-09-26";
    CaptureSink sink;
    ASSERT_TRUE(GeneralJournal(store(), r, sink).ok());
    const std::vector<std::string> expected = {
        "FOR THE PERIOD : FROM 01-09-26 TO 29-09-26",
        Sp(53) + " DEBIT      CREDIT",
        " ",
        "   41 01-09-26 " + FixedWidth("RECEIPT", 21) + "  REF1  104       50.00" + Sp(12) +
            "       0 ",
        Sp(5) + " 01-09-26 " + FixedWidth("ENTRY", 21) + "  REF1  120" + Sp(13) +
            "      50.00     50.00 ",
        " ",
        "   42 02-09-26 " + FixedWidth("ENTRY", 21) + "  REF1  530       20.00" + Sp(12) +
            "       0 ",
        Sp(5) + " 02-09-26 " + FixedWidth("ENTRY", 21) + "  REF1  220" + Sp(13) +
            "      20.00     20.00 ",
        Sp(48) + "      70.00       70.00",
    };
    EXPECT_EQ(lines(sink), expected);

    r.endDate = "";
    CaptureSink none;
    ASSERT_TRUE(GeneralJournal(store(), r, none).ok());
    EXPECT_EQ(lines(none).size(), 3u);  // the heading and the zero totals
}

TEST_F(Reports, GeneralLedgerAccountRanges) {
    journal("01-09-26", 505, 10, 0);
    journal("01-09-26", 530, 5, 0);
    journal("02-09-26", 120, 7, 0);
    journal("03-09-26", 120, 0, 2);
    const struct {
        const char* first;
        const char* last;
        std::vector<int> listed;
    } cases[] = {
        {"505", "", {505}}, {"120", "110", {120}}, {"500", "530", {505, 510, 515, 520, 525, 530}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "-" + c.last);
        store::ReportRequest r = request("L");
        r.startAccount = c.first;
        r.endAccount = c.last;
        r.startDate = "01-09-26";
        r.endDate = "30-09-26";
        CaptureSink sink;
        ASSERT_TRUE(GeneralLedgerReport(store(), r, sink).ok());
        std::vector<int> listed;
        for (const std::string& l : lines(sink)) {
            if (l.rfind(" ACCOUNT ", 0) == 0) listed.push_back(std::stoi(l.substr(9, 5)));
        }
        EXPECT_EQ(listed, c.listed);
    }
    store::ReportRequest r = request("L", true);
    r.startAccount = "120";
    r.startDate = "01-09-26";
    r.endDate = "30-09-26";
    CaptureSink sink;
    ASSERT_TRUE(GeneralLedgerReport(store(), r, sink).ok());
    ASSERT_EQ(sink.pages().size(), 1u);
    EXPECT_EQ(sink.lineAt(0, 4), "   ACCOUNT  120  " + FixedWidth("ACCOUNTS RECEIVABLE USD", 25) +
                                     "FROM 01-09-26 TO 30-09-26");
    EXPECT_EQ(store::TrimRight(sink.lineAt(0, 6)),
              "   02-09-26  REF1" + Sp(10) + "       7.00" + Sp(14) + "ENTRY");
    EXPECT_EQ(sink.lineAt(0, 9), "   TOTAL FOR PERIOD               7.00       2.00       5.00");
    EXPECT_TRUE(sink.pages()[0].lines[9].line.runs[0].bold);
}

TEST_F(Reports, ListOfAccountsTwoToALine) {
    CaptureSink sink;
    ASSERT_TRUE(ListOfAccounts(store(), sink).ok());
    EXPECT_EQ(sink.lineAt(0, 3), "   LIST OF ACCOUNTS      GLOBE TRAVEL");
    EXPECT_EQ(sink.lineAt(0, 5), "   CURRENT ASSETS: 100-149");
    EXPECT_EQ(sink.lineAt(0, 6),
              "  BANK-TRUST HOLDING .............  100    "
              "BANK-FOD HOLDING ...............  101  ");
}

}  // namespace
}  // namespace ledger
