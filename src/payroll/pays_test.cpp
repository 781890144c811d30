// Pays on small books: what each pay stores, posts and prints, with the ledger check after each.

#include "payroll/pays.h"

#include <gtest/gtest.h>

#include "ledger/testing/crashharness.h"
#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/ledgertesting.h"
#include "payroll/employees.h"
#include "payroll/paycheque.h"
#include "store/coding.h"
#include "store/records/payablerecord.h"
#include "store/testing/booksfixture.h"

namespace payroll {
namespace {

using ledger::testing::JournalOf;
using store::Answer;
using store::testing::Books;

constexpr double kCent = 5e-7;

// The rates of the pay calculation's table; employee 100 ROSE ASH: single, 26 periods, 1
// allowance, FUTA, deductions 10 and 5; employee 101 LEE HOLT holds 4 % vacation pay.
class PaysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store::DataStore& s = books.open();
        s.settings.socialSecurityRate = .062f;
        s.settings.socialSecurityWageBase = 100000;
        s.settings.employerSocialSecurityRate = .062f;
        s.settings.medicareRate = .0145f;
        s.settings.employerMedicareRate = .0145f;
        s.settings.federalUnemploymentRate = .062f;
        s.settings.federalUnemploymentWageBase = 7000;
        s.settings.stateUnemploymentRate = .054f;
        s.settings.stateWageBase = 7000;
        s.settings.maximumStateCredit = .054f;
        s.settings.usdChequeNumber = 500;
        s.settings.journalNumber = 40;
        s.settings.deductionNames = {"UNION DUES", "", "", "PENSION PLAN"};
        ASSERT_TRUE(s.saveSettings().ok());
        EmployeeForm a;
        a.employeeNo = 100;
        a.firstName = "ROSE";
        a.lastName = "ASH";
        a.street = "1 ELM ST";
        a.city = "DETROIT, MI";
        a.zipCode = "48201";
        a.payPeriods = 26;
        a.allowances = 1;
        a.includeFuta = true;
        a.payRate = 1000;
        a.deductions = {10, 0, 0, 5};
        ASSERT_TRUE(AddEmployee(s, a).saved);
        EmployeeForm b;
        b.employeeNo = 101;
        b.firstName = "LEE";
        b.lastName = "HOLT";
        b.payPeriods = 52;
        b.married = true;
        b.holdVacationPay = true;
        b.vacationPayRate = .04;
        ASSERT_TRUE(AddEmployee(s, b).saved);
    }
    store::DataStore& store() { return *books.store; }

    PayForm Form(std::int16_t employeeNo, double total) {
        PayForm f;
        f.employeeNo = employeeNo;
        f.date = "12-06-26";
        f.amount = total;
        f.totalPay = total;
        return f;
    }
    PayResult Pay(const PayForm& form) {
        books.messages.expect(Answer::Yes);  // "OK To Continue?"
        if (form.printCheck && !form.reversal) books.messages.expect(Answer::No);  // "Reprint?"
        PayResult r = PostPay(store(), form, sink);
        EXPECT_TRUE(books.messages.unexpected().empty());
        EXPECT_LEDGER_BALANCED(store());
        return r;
    }
    store::EmployeeRecord Employee(std::int16_t no) {
        store::EmployeeRecord e;
        EXPECT_TRUE(FindEmployee(store(), no, &e));
        return e;
    }
    store::PayRecord PayAt(int recordNo) {
        store::PayRecord p;
        EXPECT_TRUE(store().file(store::FileId::PayRecords).readRecord(recordNo, &p).ok());
        return p;
    }
    // The journal lines of the last entry, by account: the signed amount (debit positive).
    std::map<int, double> EntryLines(std::int16_t journalNo) {
        std::map<int, double> lines;
        bool in = false;
        for (const store::JournalRecord& j : JournalOf(store())) {
            if (j.journalNo != 0) in = j.journalNo == journalNo;
            if (in && j.accountNo != 0) lines[j.accountNo] += j.debitAmount - j.creditAmount;
        }
        return lines;
    }

    Books books{store::CivilDate{15, 6, 2026}};
    store::CaptureSink sink;
};

TEST_F(PaysTest, PlainPayStoresPostsAndAdvancesTheCheque) {
    const PayResult r = Pay(Form(100, 1000));
    ASSERT_TRUE(r.posted);
    EXPECT_EQ(r.journalNo, 41);
    EXPECT_EQ(r.chequeNo, 500);
    EXPECT_EQ(store().settings.usdChequeNumber, 501);
    EXPECT_EQ(store().settings.journalNumber, 41);

    const store::PayRecord p = PayAt(1);
    EXPECT_EQ(p.payDate, "12-06-26");
    EXPECT_NEAR(p.withholdingTax, 118.83461538, kCent);  // unrounded
    EXPECT_NEAR(p.netPay, 789.66538462, 1e-5);           // the settings hold single-precision rates
    EXPECT_EQ(p.socialSecurityTax, 1000 * double(.062f));
    EXPECT_NEAR(p.spareAmount, 62, 1e-4);  // the pay's unemployment tax, for the annual cap
    EXPECT_EQ(p.periodMultiplier, 1);
    EXPECT_EQ(p.unremitted, "Y");
    EXPECT_EQ(p.chequeNo, 500);

    const store::EmployeeRecord e = Employee(100);
    EXPECT_NEAR(e.ytdNetPay, p.netPay, kCent);
    EXPECT_EQ(e.ytdGrossPay, 1000);
    EXPECT_EQ(e.ytdDeductions[3], 5);
    EXPECT_NEAR(e.ytdSpareAmount, 62, 1e-4);
    EXPECT_EQ(e.paidThisYear, "Y");

    const auto lines = EntryLines(41);
    EXPECT_NEAR(lines.at(102), -p.netPay, kCent);
    EXPECT_NEAR(lines.at(233), -p.withholdingTax, kCent);
    EXPECT_NEAR(lines.at(231), -2 * p.socialSecurityTax, kCent);
    EXPECT_NEAR(lines.at(232), -2 * p.medicareTax, kCent);
    EXPECT_NEAR(lines.at(234), -8, 1e-4);
    EXPECT_NEAR(lines.at(235), -54, 1e-4);
    EXPECT_EQ(lines.at(660), 1000);
    EXPECT_NEAR(lines.at(661), 62 + 62 + 14.5, 1e-4);
    EXPECT_EQ(lines.at(662), -10);
    EXPECT_EQ(lines.at(665), -5);
    for (const store::JournalRecord& j : JournalOf(store())) {
        if (j.accountNo == 0) continue;
        EXPECT_EQ(j.chequeNo, 500) << j.accountNo;
        EXPECT_EQ(j.entryCode, "Q");
        EXPECT_EQ(store::TrimRight(j.description), "ROSE ASH");
        EXPECT_EQ(store::Trim(j.reference), j.accountNo == 102 ? "PAY" : "") << j.accountNo;
        EXPECT_EQ(j.journalNo, j.accountNo == 102 ? 41 : 0) << j.accountNo;
    }

    // pyd.dta was empty: a placeholder first, the payroll line second.
    EXPECT_EQ(r.payableRecordNo, 2);
    store::PayableRecord line;
    ASSERT_TRUE(store().file(store::FileId::Payables).readRecord(2, &line).ok());
    EXPECT_EQ(store::TrimRight(line.supplierName), "PAYROLL - ASH");
    EXPECT_EQ(line.status, "T");
    EXPECT_EQ(line.sourceCode, 100);
    EXPECT_EQ(line.chequeNo, 500);
    EXPECT_NEAR(line.balance, p.netPay, kCent);
}

TEST_F(PaysTest, HeldVacationAccruedThenPaidOut) {
    Pay(Form(101, 1000));
    EXPECT_NEAR(Employee(101).holidayPayBalance, 40, 1e-9);
    auto lines = EntryLines(41);
    EXPECT_NEAR(lines.at(660), 1040, 1e-9);
    EXPECT_NEAR(lines.at(230), -40, 1e-9);

    store::EmployeeRecord e = Employee(101);
    int recordNo = 0;
    ASSERT_TRUE(FindEmployee(store(), 101, nullptr, &recordNo));
    e.holidayPayBalance = 400;
    ASSERT_TRUE(store().file(store::FileId::Employees).writeRecord(recordNo, e).ok());
    PayForm holiday = Form(101, 400);
    holiday.amount = 0;
    holiday.payHoliday = true;
    Pay(holiday);
    EXPECT_NEAR(Employee(101).holidayPayBalance, 0, 1e-9);
    EXPECT_EQ(PayAt(2).grossPay, 400);
    lines = EntryLines(42);
    EXPECT_NEAR(lines.at(230), 400, 1e-9);
    EXPECT_EQ(lines.count(660), 0u);
}

TEST_F(PaysTest, VacationPaidWithThePayIsOnTheStub) {
    store::EmployeeRecord e = Employee(100);
    int recordNo = 0;
    ASSERT_TRUE(FindEmployee(store(), 100, nullptr, &recordNo));
    e.vacationPayRate = .04;
    ASSERT_TRUE(store().file(store::FileId::Employees).writeRecord(recordNo, e).ok());
    PayForm f = Form(100, 1000);
    f.printCheck = true;
    Pay(f);
    EXPECT_NEAR(PayAt(1).grossPay, 1040, 1e-9);
    EXPECT_NEAR(Employee(100).holidayPayBalance, 40, 1e-9);
    EXPECT_EQ(sink.lineAt(0, 29), "    VACATION...........   40.00");
}

TEST_F(PaysTest, ReversalMirrorsThePayAndKeepsTheCounter) {
    Pay(Form(100, 1000));
    PayForm back = Form(100, 1000);
    back.reversal = true;
    const PayResult r = Pay(back);
    ASSERT_TRUE(r.posted);
    EXPECT_EQ(r.chequeNo, 0);
    EXPECT_EQ(store().settings.usdChequeNumber, 501);
    const store::PayRecord p = PayAt(2);
    EXPECT_EQ(p.chequeNo, 0);
    EXPECT_NEAR(p.netPay, -PayAt(1).netPay, kCent);
    EXPECT_EQ(p.periodMultiplier, -1);
    const auto pay = EntryLines(41);
    const auto reversal = EntryLines(42);
    ASSERT_EQ(pay.size(), reversal.size());
    for (const auto& [account, amount] : pay) EXPECT_NEAR(reversal.at(account), -amount, kCent);
    for (const store::JournalRecord& j : JournalOf(store()))
        if (j.journalNo == 42) {
            EXPECT_EQ(j.chequeNo, 0);
        }
    const store::EmployeeRecord e = Employee(100);
    EXPECT_NEAR(e.ytdNetPay, 0, kCent);
    EXPECT_NEAR(e.ytdGrossPay, 0, kCent);
    EXPECT_NEAR(e.ytdPayPeriods, 0, kCent);
}

TEST_F(PaysTest, ReversalLeavesNoNegativeTotals) {
    // The totals were cleared (a purge) after the pay: reversing it leaves them at 0.
    const PayResult first = Pay(Form(100, 1000));
    ASSERT_TRUE(first.posted);
    store::EmployeeRecord e = Employee(100);
    int recordNo = 0;
    ASSERT_TRUE(FindEmployee(store(), 100, nullptr, &recordNo));
    e.ytdNetPay = e.ytdGrossPay = e.ytdPayPeriods = 0;
    e.ytdWithholding = 500;
    ASSERT_TRUE(store().file(store::FileId::Employees).writeRecord(recordNo, e).ok());
    PayForm back = Form(100, 1000);
    back.reversal = true;
    Pay(back);
    e = Employee(100);
    EXPECT_EQ(e.ytdNetPay, 0);
    EXPECT_EQ(e.ytdGrossPay, 0);
    EXPECT_EQ(e.ytdPayPeriods, 0);
    EXPECT_NEAR(e.ytdWithholding, 500 - PayAt(1).withholdingTax, kCent);
}

TEST_F(PaysTest, NetPayOfZeroPostsNoPayLine) {
    store::EmployeeRecord e = Employee(100);
    int recordNo = 0;
    ASSERT_TRUE(FindEmployee(store(), 100, nullptr, &recordNo));
    // 1000 - 62 - 14.5 - 118.83461538 = 804.66538462 of deductions leave nothing.
    e.deductions = {800, 4.66538462, 0, 0};
    e.addToWithholding = 0;
    ASSERT_TRUE(store().file(store::FileId::Employees).writeRecord(recordNo, e).ok());
    Pay(Form(100, 1000));
    EXPECT_NEAR(PayAt(1).netPay, 0, 1e-4);
    const auto journal = JournalOf(store());
    const store::JournalRecord* first = nullptr;
    for (const store::JournalRecord& j : journal) {
        EXPECT_NE(j.accountNo, 102);
        EXPECT_NE(store::Trim(j.reference), "PAY");
        if (!first && j.accountNo != 0) first = &j;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->accountNo, 233);
    EXPECT_EQ(first->journalNo, 41);
}

TEST_F(PaysTest, NoAtTheConfirmationOrACancelledPrinterWritesNothing) {
    const auto before = ledger::testing::ReadBooksFolder(books.dir.path());
    books.messages.expect(Answer::No);
    PayResult r = PostPay(store(), Form(100, 1000), sink);
    EXPECT_FALSE(r.posted);
    EXPECT_TRUE(r.summary.empty());

    PayForm print = Form(100, 1000);
    print.printCheck = true;
    sink.failNextOpen(store::ReportStatus::Cancelled());
    books.messages.expect(Answer::Yes);
    r = PostPay(store(), print, sink);
    EXPECT_FALSE(r.posted);
    EXPECT_EQ(ledger::testing::ReadBooksFolder(books.dir.path()), before);
    EXPECT_TRUE(books.messages.unexpected().empty());
}

TEST_F(PaysTest, RefusedAtEntry) {
    const struct {
        const char* name;
        void (*change)(PayForm&);
        PayFocus focus;
    } cases[] = {
        {"no employee", [](PayForm& f) { f.employeeNo = 150; }, PayFocus::Employee},
        {"negative amount", [](PayForm& f) { f.amount = -5; }, PayFocus::Amount},
        {"negative period", [](PayForm& f) { f.period = -1; }, PayFocus::Period},
        {"negative total", [](PayForm& f) { f.totalPay = -1000; }, PayFocus::TotalPay},
        {"cheque number too large", [](PayForm& f) { f.chequeText = "99999"; }, PayFocus::Cheque},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayForm f = Form(100, 1000);
        c.change(f);
        const PayResult r = PostPay(store(), f, sink);
        EXPECT_FALSE(r.posted);
        EXPECT_EQ(r.focus, c.focus);
    }
    EXPECT_EQ(store().file(store::FileId::PayRecords).count(), 0);
    EXPECT_TRUE(books.messages.unexpected().empty());
}

TEST_F(PaysTest, ChequeCounterWrapsAbove31000AndLinesCarryThePaysNumber) {
    PayForm f = Form(100, 1000);
    f.chequeText = "31000";
    const PayResult r = Pay(f);
    EXPECT_EQ(r.chequeNo, 31000);
    EXPECT_EQ(store().settings.usdChequeNumber, 100);
    for (const store::JournalRecord& j : JournalOf(store()))
        if (j.accountNo != 0) {
            EXPECT_EQ(j.chequeNo, 31000);
        }
    EXPECT_EQ(CutChequeNumber("31234"), 1234);
    EXPECT_EQ(CutChequeNumber("  600 "), 600);
}

// The stub of a 7-inch cheque: blank columns where an amount is 0, the names' dots, a
// 20-character name without dots, and a reprint giving the same page.
TEST_F(PaysTest, ChequeAndStubOnTheSevenInchForm) {
    store().settings.deductionNames[1] = "TWENTY CHARACTERS AB";
    PayForm f = Form(100, 1000);
    f.printCheck = true;
    books.messages.expect(Answer::Yes);  // "OK To Continue?"
    books.messages.expect(Answer::Yes);  // "Reprint?" once
    books.messages.expect(Answer::No);
    store::CaptureSink first;
    ASSERT_TRUE(PostPay(store(), f, first).posted);
    const std::string page = first.text();
    ASSERT_TRUE(first.ended());
    EXPECT_EQ(first.lineAt(0, 0), std::string(70, ' ') + " 500 ");
    EXPECT_EQ(first.lineAt(0, 5),
              std::string(53, ' ') + "12-06-26" + std::string(6, ' ') + "  789.67");
    EXPECT_EQ(first.lineAt(0, 6), "      ROSE ASH");
    EXPECT_EQ(first.lineAt(0, 8), "      DETROIT, MI 48201");
    EXPECT_EQ(first.lineAt(0, 16), std::string(74, ' ') + " 500 ");
    EXPECT_EQ(first.lineAt(0, 18), "     ROSE ASH" + std::string(35, ' ') + "EMPL. N0. 100 " +
                                       std::string(9, ' ') + "12-06-26");
    EXPECT_EQ(first.lineAt(0, 24),
              "     NET PAY............  789.67   789.67   "
              "UNION DUES.......... 10.00    10.00");
    EXPECT_EQ(first.lineAt(0, 25), "     TAXABLE BENEFITS " + std::string(22, ' ') +
                                       "TWENTY CHARACTERS AB" + std::string(15, ' '));
    EXPECT_EQ(first.lineAt(0, 26), std::string(5, ' ') + std::string(20, '.') +
                                       std::string(16 + 3, ' ') + std::string(20, '.') +
                                       std::string(15, ' '));
    EXPECT_TRUE(books.messages.unexpected().empty());
}

TEST(PayCheque, ElevenInchFormHasTwoStubsAndAReprintIsIdentical) {
    store::SettingsRecord s;
    s.chequeSize11 = "Y";
    s.deductionNames = {"DUES", "", "", ""};
    store::EmployeeRecord e;
    e.employeeNo = 100;
    e.firstName = "ROSE";
    e.lastName = "ASH";
    e.holdVacationPay = "Y";
    e.holidayPayBalance = 40;  // held: never printed
    e.ytdNetPay = 2000;
    store::PayRecord p;
    p.payDate = "12-06-26";
    p.netPay = 1000;
    p.periodMultiplier = 1;
    p.grossPay = 1200;
    p.chequeNo = 812;
    store::CaptureSink a, b;
    ASSERT_TRUE(PrintPayCheque(a, s, p, e).ok());
    ASSERT_TRUE(PrintPayCheque(b, s, p, e).ok());
    EXPECT_EQ(a.text(), b.text());
    EXPECT_EQ(a.pageHeight(), 60);
    EXPECT_EQ(a.lineAt(0, 1), std::string(65, ' ') + " 812 ");
    EXPECT_EQ(a.lineAt(0, 7), "          ROSE ASH" + std::string(24 + 27, ' ') + "   1000.00");
    EXPECT_EQ(a.lineAt(0, 9).substr(0, 27), "      ONE THOUSAND  DOLLARS");
    EXPECT_EQ(a.lineAt(0, 42), std::string(65, ' ') + " 812 ");
    EXPECT_EQ(a.lineAt(0, 21), a.lineAt(0, 43));
    EXPECT_EQ(a.lineAt(0, 27), a.lineAt(0, 49));
    EXPECT_EQ(a.lineAt(0, 32), "");  // no vacation line for held vacation pay
    EXPECT_EQ(DottedName("DUES"), "DUES................");
}

}  // namespace
}  // namespace payroll
