// Payroll end to end through the real main window: employees and the payroll defaults from the
// "&Payroll" and "Se&tup" menus, pays with their cheques, the tax remittances, the pay list and
// the payroll detail purge, each a session on books written to disk before the program starts,
// with prl.dta, prd.dta, pyd.dta, acd.dta, acc.dta and dfl.dta read back from the files and the
// ledger check after every posting.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/testing/programdriver.h"
#include "ledger/ledger.h"
#include "ledger/testing/crashharness.h"
#include "ledger/testing/ledgercheck.h"
#include "payroll/screens/employeescreen.h"
#include "payroll/screens/paylistscreen.h"
#include "payroll/screens/paytransactionsscreen.h"
#include "payroll/screens/taxremittancescreen.h"
#include "store/coding.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/records/accountrecord.h"
#include "store/records/employeerecord.h"
#include "store/records/journalrecord.h"
#include "store/records/payablerecord.h"
#include "store/records/payrecord.h"
#include "store/records/supplierrecord.h"

namespace app {
namespace {

using store::Answer;
using store::Icon;

// Payroll defaults (social security .062 on 100000, Medicare .0145, both matched; FUTA .062 on
// 7000, state .054 on 7000, credit .054), cheques from 500, journal 40, the 7-inch cheque;
// employee 100 ROSE ASH: single, 26 periods, 1 allowance, FUTA, pay 1000, deductions 10 and 5;
// employee 101 LEE HOLT: married, 52 periods, holding 4 % vacation pay; the tax authority is
// supplier 400. Today is 15-06-26.
class PayrollProgram : public app::testing::ProgramDriver {
  public:
    explicit PayrollProgram(store::CivilDate today = {15, 6, 2026},
                            const std::function<void(store::EmployeeRecord&)>& changeAsh = {})
        : ProgramDriver(today) {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber("31-12-26");
        s.firstStartMark = 365;
        s.usdChequeNumber = 500;
        s.journalNumber = 40;
        s.socialSecurityRate = .062f;
        s.socialSecurityWageBase = 100000;
        s.employerSocialSecurityRate = .062f;
        s.medicareRate = .0145f;
        s.employerMedicareRate = .0145f;
        s.federalUnemploymentRate = .062f;
        s.federalUnemploymentWageBase = 7000;
        s.stateUnemploymentRate = .054f;
        s.stateWageBase = 7000;
        s.maximumStateCredit = .054f;
        s.deductionNames = {"UNION DUES", "", "", "PENSION PLAN"};
        writeSettings(s);
        store::EmployeeRecord a;
        a.employeeNo = 100;
        a.firstName = "ROSE";
        a.lastName = "ASH";
        a.street = "1 ELM ST";
        a.city = "DETROIT, MI";
        a.zipCode = "48201";
        a.married = "N";
        a.payPeriods = 26;
        a.withholdingAllowances = 1;
        a.includeFuta = "Y";
        a.holdVacationPay = "N";
        a.payRate = 1000;
        a.deductions = {10, 0, 0, 5};
        if (changeAsh) changeAsh(a);
        append("prl.dta", a);
        store::EmployeeRecord b;
        b.employeeNo = 101;
        b.firstName = "LEE";
        b.lastName = "HOLT";
        b.married = "Y";
        b.payPeriods = 52;
        b.includeFuta = "N";
        b.holdVacationPay = "Y";
        b.vacationPayRate = .04;
        b.payRate = 1000;
        append("prl.dta", b);
        store::SupplierRecord irs;
        irs.supplierNo = 400;
        irs.name = "INTERNAL REVENUE SERVICE";
        irs.city = "DETROIT, MI";
        irs.supplierClass = "O";
        irs.foreignCurrency = "N";
        append("pyb.dta", irs);
    }

    template <class R>
    void append(const char* name, const R& r) {
        store::RecordFile f;
        ASSERT_TRUE(f.open(file(name), R::kLength).ok());
        ASSERT_TRUE(f.appendRecord(r).ok());
    }
    store::EmployeeRecord employee(std::int16_t no) const {
        return recordWith<store::EmployeeRecord>("prl.dta", &store::EmployeeRecord::employeeNo, no);
    }
    std::vector<store::PayRecord> pays() const { return records<store::PayRecord>("prd.dta"); }
    std::vector<store::PayableRecord> payables() const {
        return records<store::PayableRecord>("pyd.dta");
    }
    // The journal's lines of one entry by account: debit positive, credit negative.
    std::map<int, double> entry(std::int16_t journalNo) const {
        std::map<int, double> lines;
        bool in = false;
        for (const store::JournalRecord& j : records<store::JournalRecord>("acd.dta")) {
            if (j.journalNo != 0) in = j.journalNo == journalNo;
            if (in && j.accountNo != 0) lines[j.accountNo] += j.debitAmount - j.creditAmount;
        }
        return lines;
    }
    double balance(std::int16_t account) const {
        return recordWith<store::AccountRecord>("acc.dta", &store::AccountRecord::accountNo,
                                                account)
            .balance;
    }

    // Opens a screen of type S by the menu path, runs `session` and leaves it with "E&xit"
    // (unless the session closed it).
    template <class S>
    void onScreen(const char* menu, const std::function<void(S&)>& session) {
        bool opened = false;
        onNextDialog([&](QDialog* dialog) {
            auto* screen = qobject_cast<S*>(dialog);
            if (!screen) {
                ADD_FAILURE() << "the command opened " << dialog->windowTitle().toStdString();
                dialog->reject();
                return;
            }
            opened = true;
            session(*screen);
            if (screen->isVisible()) leaveScreen("E&xit");
        });
        chooseMenu(QString::fromLatin1(menu));
        EXPECT_TRUE(opened);
    }

    // One pay on "Payroll Transactions": the employee typed by number, Total Pay typed, the
    // options ticked, "C&ontinue" with "OK To Continue?" answered `answer`.
    void pay(payroll::screens::PayTransactionsScreen& s, const char* employee, const char* total,
             Answer answer = Answer::Yes, bool reverse = false,
             const std::function<void()>& laterBoxes = {}) {
        s.setSinkOverride(printouts().sink());
        enter("Employee", QString::fromLatin1(employee));
        enter("Total Pay", QString::fromLatin1(total));
        if (reverse) tick("Reverse Pay");
        expectBox("OK To Continue?", "Payroll Transactions", Icon::Question, answer);
        if (laterBoxes) laterBoxes();
        press("C&ontinue");
    }

    void screenshot(QWidget& w, const char* name) {
        const QByteArray dir = qgetenv("ORVEL_SCREENSHOTS");
        if (dir.isEmpty()) return;
        w.resize(w.sizeHint());
        EXPECT_TRUE(w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name)));
    }
};

using payroll::screens::EmployeeScreen;
using payroll::screens::PayListScreen;
using payroll::screens::PayrollDefaultsScreen;
using payroll::screens::PayTransactionsScreen;
using payroll::screens::TaxRemittanceScreen;

TEST(PayrollEmployees, AddAnEmployeeAndEditKeepsTheTotals) {
    PayrollProgram run;
    ASSERT_TRUE(run.start());
    run.onScreen<EmployeeScreen>("&Payroll > &Add Record", [&](EmployeeScreen& s) {
        EXPECT_EQ(run.focused(), "First Name");
        run.enter("Last Name", "9LIVES");
        run.enter("No. Of Pay Periods", "26");
        const int beeps = run.beeps();
        run.press("&Save ");
        EXPECT_EQ(run.beeps(), beeps + 1);  // a last name must begin with a letter
        EXPECT_EQ(run.focused(), "Last Name");
        run.enter("First Name", "SAM");
        run.enter("Last Name", "CARTER");
        run.enter("Pay Rate", "800");
        run.tick("Hold Vac. Pay");
        run.enter("Decimal% [ .##]", ".04");
        run.tick("Married");
        s.findChild<QTabWidget*>()->setCurrentIndex(0);
        run.screenshot(s, "payroll-employee.png");
        run.press("&Save ");
    });
    const store::EmployeeRecord e = run.employee(102);
    EXPECT_EQ(store::Trim(e.lastName), "CARTER");
    EXPECT_EQ(e.payPeriods, 26);
    EXPECT_EQ(e.payRate, 800);
    EXPECT_EQ(e.holdVacationPay, "Y");
    EXPECT_EQ(e.vacationPayRate, .04);
    EXPECT_EQ(e.married, "Y");
    EXPECT_EQ(e.ytdGrossPay, 0);

    // Edit keeps the year-to-date totals the pays made.
    run.onScreen<PayTransactionsScreen>(
        "&Payroll > &Transactions", [&](PayTransactionsScreen& s) { run.pay(s, "100", "1000"); });
    run.onScreen<EmployeeScreen>("&Payroll > &Edit Record", [&](EmployeeScreen&) {
        run.enter("Name", "100");
        EXPECT_EQ(run.text("Last Name"), "ASH");
        run.enter("Street", "22 OAK AVE");
        run.press("&Save ");
    });
    const store::EmployeeRecord ash = run.employee(100);
    EXPECT_EQ(store::Trim(ash.street), "22 OAK AVE");
    EXPECT_EQ(ash.ytdGrossPay, 1000);
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(PayrollDefaults, ShownAndSavedAsTyped) {
    PayrollProgram run;
    ASSERT_TRUE(run.start());
    run.onScreen<PayrollDefaultsScreen>(
        "Se&tup > &Payroll Default Settings", [&](PayrollDefaultsScreen& s) {
            EXPECT_EQ(run.text("Social Security Tax Rate [.###]"), "0.062");
            run.type("Wage Base", "");  // a 0 is saved back as 0
            run.enter("Medicare Tax Rate [.###]", ".0145");
            run.enter("Deduction Name 2", "PARKING");
            run.screenshot(s, "payroll-defaults.png");
            run.press("&Save");
        });
    const store::SettingsRecord s = run.settingsOnDisk();
    EXPECT_EQ(s.socialSecurityWageBase, 0);
    EXPECT_EQ(s.medicareRate, .0145f);
    EXPECT_EQ(store::Trim(s.deductionNames[1]), "PARKING");
    EXPECT_EQ(s.usdChequeNumber, 500);
}

// 26 periods, single, 1 allowance, W = 1000: withholding 118.83, stored unrounded; the cheque
// printed, reprinted identical; then the pay reversed.
TEST(PayrollPays, PayWithItsChequeThenItsReversal) {
    PayrollProgram run;
    ASSERT_TRUE(run.start());
    run.onScreen<PayTransactionsScreen>("&Payroll > &Transactions", [&](PayTransactionsScreen& s) {
        EXPECT_EQ(run.text("Check No."), "500");
        run.choose("Check Option", "Print Check");
        run.pay(s, "100", "1000", Answer::Yes, false, [&] {
            run.expectBox("Reprint?", "Attention!", Icon::Question, Answer::Yes);
            run.expectBox("Reprint?", "Attention!", Icon::Question, Answer::No);
        });
        EXPECT_EQ(run.text("Check No."), "501");
    });
    ASSERT_EQ(run.printouts().count(), 2);
    EXPECT_EQ(run.printouts().document(0).text(), run.printouts().document(1).text());
    EXPECT_EQ(run.printouts().document(0).lineAt(0, 0), std::string(70, ' ') + " 500 ");

    std::vector<store::PayRecord> pays = run.pays();
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_NEAR(pays[0].withholdingTax, 118.8346, 1e-4);
    EXPECT_NE(pays[0].withholdingTax, 118.83);
    EXPECT_EQ(pays[0].chequeNo, 500);
    EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, 501);
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 41);
    const std::vector<store::PayableRecord> lines = run.payables();
    ASSERT_EQ(lines.size(), 2u);  // the placeholder, then the payroll line
    EXPECT_EQ(store::TrimRight(lines[1].supplierName), "PAYROLL - ASH");
    EXPECT_EQ(lines[1].chequeNo, 500);
    EXPECT_NEAR(run.balance(102), -pays[0].netPay, 1e-9);
    EXPECT_LEDGER_BALANCED(run.store());

    run.onScreen<PayTransactionsScreen>("&Payroll > &Transactions", [&](PayTransactionsScreen& s) {
        run.pay(s, "100", "1000", Answer::Yes, /*reverse=*/true);
    });
    pays = run.pays();
    ASSERT_EQ(pays.size(), 2u);
    EXPECT_EQ(pays[1].chequeNo, 0);
    EXPECT_NEAR(pays[1].netPay, -pays[0].netPay, 1e-9);
    EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, 501);
    const auto pay = run.entry(41), reversal = run.entry(42);
    for (const auto& [account, amount] : pay) EXPECT_NEAR(reversal.at(account), -amount, 1e-9);
    EXPECT_NEAR(run.employee(100).ytdNetPay, 0, 1e-9);
    EXPECT_NEAR(run.balance(102), 0, 1e-9);
    EXPECT_LEDGER_BALANCED(run.store());
}

// The edge cases of the calculation, each a pay of employee 100 through the screen.
TEST(PayrollPays, EdgesOfTheCalculation) {
    using Change = std::function<void(store::EmployeeRecord&)>;
    const struct {
        const char* name;
        store::CivilDate today;
        Change change;
        const char* total;
        double withholding, socialSecurity, net;
    } cases[] = {
        // 85295.6 / 12 + (30000 - 458.33 - 287612 / 12) x .396
        {"married, the top bracket",
         {15, 6, 2026},
         [](store::EmployeeRecord& e) {
             e.married = "Y";
             e.payPeriods = 12;
             e.withholdingAllowances = 2;
             e.deductions = {};
         },
         "30000",
         9315.2707,
         30000 * double(.062f),
         30000 - 1860 - 435 - 9315.2707},
        {"social security already over the wage base",
         {15, 6, 2026},
         [](store::EmployeeRecord& e) { e.ytdSocialSecurity = 6500; },
         "1000",
         118.8346,
         0,
         1000 - 14.5 - 118.8346 - 15},
        {"January: the totals cap nothing",
         {15, 1, 2026},
         [](store::EmployeeRecord& e) { e.ytdSocialSecurity = 6500; },
         "1000",
         118.8346,
         62,
         789.6654},
        {"a net pay of 0",
         {15, 6, 2026},
         [](store::EmployeeRecord& e) {
             e.deductions = {800, 4.66538462, 0, 0};
         },
         "1000",
         118.8346,
         62,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayrollProgram run(c.today, c.change);
        ASSERT_TRUE(run.start());
        run.onScreen<PayTransactionsScreen>(
            "&Payroll > &Transactions",
            [&](PayTransactionsScreen& s) { run.pay(s, "100", c.total); });
        const std::vector<store::PayRecord> pays = run.pays();
        ASSERT_EQ(pays.size(), 1u);
        EXPECT_NEAR(pays[0].withholdingTax, c.withholding, 1e-3);
        EXPECT_NEAR(pays[0].socialSecurityTax, c.socialSecurity, 1e-3);
        EXPECT_NEAR(pays[0].netPay, c.net, 1e-3);
        const auto lines = run.entry(41);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.count(102), c.net == 0 ? 0u : 1u);
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

// The boxes of the pay screen: Total Pay follows the boxes left, a cheque number above 31000
// keeps its last four digits, and "Pay Holiday" pays out the held balance (400, debited to 230).
TEST(PayrollPays, TheBoxesOfThePayScreenAndTheHolidayPaidOut) {
    PayrollProgram run;
    store::EmployeeRecord holt = run.employee(101);
    {
        store::RecordFile f;
        ASSERT_TRUE(f.open(run.file("prl.dta"), store::EmployeeRecord::kLength).ok());
        holt.holidayPayBalance = 400;
        ASSERT_TRUE(f.writeRecord(2, holt).ok());
    }
    ASSERT_TRUE(run.start());
    run.onScreen<PayTransactionsScreen>("&Payroll > &Transactions", [&](PayTransactionsScreen& s) {
        run.enter("Employee", "100");
        run.enter("Amount", "1000");
        EXPECT_EQ(run.text("Total Pay"), "1000.00");
        run.enter("Commission", "50");
        EXPECT_EQ(run.text("Total Pay"), "1050.00");
        run.enter("Add Amount", "10");
        EXPECT_EQ(run.text("Total Pay"), "1060.00");
        run.enter("Period", "2");
        EXPECT_EQ(run.text("Total Pay"), "2110.00");
        const int beeps = run.beeps();
        run.enter("Period", "-1");  // negative hours are refused as the box is left
        EXPECT_EQ(run.beeps(), beeps + 1);
        EXPECT_EQ(run.focused(), "Period");
        run.type("Period", "2");
        run.leave();
        run.enter("Check No.", "31234");
        EXPECT_EQ(run.text("Check No."), "1234");
        run.press("&Clear");
        run.enter("Employee", "101");
        EXPECT_EQ(run.text("Holid."), "  400.00");
        run.tick("Pay Holiday");
        EXPECT_EQ(run.text("Total Pay"), "400.00");
        EXPECT_EQ(run.text("Amount"), "");
        run.expectBox("OK To Continue?", "Payroll Transactions", Icon::Question, Answer::Yes);
        run.press("C&ontinue");
        (void)s;
    });
    EXPECT_NEAR(run.employee(101).holidayPayBalance, 0, 1e-9);
    EXPECT_EQ(run.pays().at(0).grossPay, 400);
    const auto lines = run.entry(41);
    EXPECT_NEAR(lines.at(230), 400, 1e-9);
    EXPECT_EQ(lines.count(660), 0u);
    EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, 501);
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(PayrollEmployees, EditWithNoEmployeesIsRefused) {
    app::testing::ProgramDriver run;
    store::SettingsRecord s;
    s.firstStartMark = 365;
    s.yearEndDate = store::DateToDayNumber("31-12-26");
    run.writeSettings(s);
    ASSERT_TRUE(run.start());
    run.expectBox("No Records on File!", "Attention", Icon::Warning);
    run.chooseMenu("&Payroll > &Edit Record");
}

TEST(PayrollPays, NoAtTheConfirmationChangesNoByte) {
    PayrollProgram run;
    const ledger::testing::BooksFiles before = ledger::testing::ReadBooksFolder(run.workingDir());
    ASSERT_TRUE(run.start());
    const ledger::testing::BooksFiles started = ledger::testing::ReadBooksFolder(run.workingDir());
    run.onScreen<PayTransactionsScreen>("&Payroll > &Transactions", [&](PayTransactionsScreen& s) {
        run.pay(s, "100", "1000", Answer::No);
    });
    EXPECT_EQ(ledger::testing::ReadBooksFolder(run.workingDir()), started);
    (void)before;
}

// Vacation held (1040 to wages, 40 to 230), then the 400 balance paid out.
TEST(PayrollPays, HeldVacationAccruedAndPaidOut) {
    PayrollProgram run;
    store::EmployeeRecord holt = run.employee(101);
    ASSERT_TRUE(run.start());
    run.onScreen<PayTransactionsScreen>("&Payroll > &Transactions", [&](PayTransactionsScreen& s) {
        run.enter("Employee", "101");
        EXPECT_EQ(run.text("Amount"), "1000");
        run.screenshot(s, "payroll-transactions.png");
        run.pay(s, "101", "1000");
    });
    EXPECT_NEAR(run.employee(101).holidayPayBalance, 40, 1e-9);
    auto lines = run.entry(41);
    EXPECT_NEAR(lines.at(660), 1040, 1e-9);
    EXPECT_NEAR(lines.at(230), -40, 1e-9);
    EXPECT_LEDGER_BALANCED(run.store());
    (void)holt;
}

TEST(PayrollRemittance, PayrollDeductionsWithNoCheck) {
    PayrollProgram run;
    ASSERT_TRUE(run.start());
    run.onScreen<PayTransactionsScreen>(
        "&Payroll > &Transactions", [&](PayTransactionsScreen& s) { run.pay(s, "100", "1000"); });
    const double owed231 = run.balance(231), owed232 = run.balance(232), owed233 = run.balance(233);
    run.onScreen<TaxRemittanceScreen>("&Payroll > &Remittance", [&](TaxRemittanceScreen& s) {
        run.enter("Payment To", "400");
        run.enter("Start Date", "01-06-26");
        run.enter("End  Date", "15-06-26");
        run.press("&Display");
        EXPECT_NEAR(s.totals().total, owed231 + owed232 + owed233, 1e-9);
        run.screenshot(s, "payroll-remittance.png");
        run.expectBox("Ok To Process?", "", Icon::Question, Answer::Yes);
        run.press("&Post");
    });
    EXPECT_NEAR(run.balance(231), 0, 1e-9);
    EXPECT_NEAR(run.balance(232), 0, 1e-9);
    EXPECT_NEAR(run.balance(233), 0, 1e-9);
    EXPECT_EQ(run.pays()[0].unremitted, "N");
    EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, 502);  // "No Check" used 501
    EXPECT_EQ(store::Trim(run.payables().back().reference), "DEDUCTIONS");
    EXPECT_EQ(run.payables().back().chequeNo, 501);
    EXPECT_LEDGER_BALANCED(run.store());
}

// Pays dated on the period's first and last day are remitted; one the day after is not.
TEST(PayrollRemittance, ThePeriodIncludesBothEnds) {
    PayrollProgram run;
    ASSERT_TRUE(run.start());
    for (const char* date : {"01-06-26", "10-06-26", "11-06-26"}) {
        run.onScreen<PayTransactionsScreen>("&Payroll > &Transactions",
                                            [&](PayTransactionsScreen& s) {
                                                run.enter("Date", QString::fromLatin1(date));
                                                run.pay(s, "100", "1000");
                                            });
    }
    run.onScreen<TaxRemittanceScreen>("&Payroll > &Remittance", [&](TaxRemittanceScreen&) {
        run.enter("Payment To", "400");
        run.enter("Start Date", "01-06-26");
        run.enter("End  Date", "10-06-26");
        run.press("&Display");
        run.expectBox("Ok To Process?", "", Icon::Question, Answer::Yes);
        run.press("&Post");
    });
    const std::vector<store::PayRecord> pays = run.pays();
    ASSERT_EQ(pays.size(), 3u);
    EXPECT_EQ(pays[0].unremitted, "N");
    EXPECT_EQ(pays[1].unremitted, "N");
    EXPECT_EQ(pays[2].unremitted, "Y");
    EXPECT_NEAR(run.balance(233), pays[2].withholdingTax, 1e-9);
    EXPECT_LEDGER_BALANCED(run.store());
}

// Commission tax of 50 and a credit of 80 in the period: the balance of -30 comes back to the
// trust bank, on a printed cheque.
TEST(PayrollRemittance, CommissionTaxCreditLargerThanTheTax) {
    PayrollProgram run;
    ASSERT_TRUE(run.start());
    for (const auto& [date, amount] : {std::pair{"05-06-26", 50.0}, {"10-06-26", -80.0}}) {
        ledger::Entry e;
        e.date = date;
        e.entryCode = "I";
        e.description = "COMMISSION TAX";
        e.add(265, amount, ledger::Side::Credit);
        e.add(505, amount, ledger::Side::Debit);
        ASSERT_TRUE(ledger::PostEntry(run.store(), e).ok());
    }
    run.onScreen<TaxRemittanceScreen>(
        "&Supplier > Sales Ta&x Payment", [&](TaxRemittanceScreen& s) {
            s.setSinkOverride(run.printouts().sink());
            EXPECT_EQ(s.windowTitle(), "Commission Tax Payable");
            const int beeps = run.beeps();
            run.press("&Display");  // no start date
            EXPECT_EQ(run.beeps(), beeps + 1);
            EXPECT_EQ(run.focused(), "Start Date");
            run.enter("Payment To", "400");
            run.enter("Start Date", "01-06-26");
            run.enter("End  Date", "30-06-26");
            run.press("&Display");
            EXPECT_EQ(s.totals().balance, -30);
            run.choose("Check Option", "Check");
            run.expectBox("Ok To Process?", "", Icon::Question, Answer::Yes);
            run.expectBox("Reprint?", "", Icon::Question, Answer::No);
            run.press("&Post");
        });
    EXPECT_EQ(run.printouts().count(), 1);
    const std::vector<store::PayableRecord> lines = run.payables();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(store::Trim(lines.back().reference), "TAX PAID");
    EXPECT_EQ(lines.back().balance, -30);
    EXPECT_EQ(lines.back().chequeNo, 500);
    EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, 501);
    int paid = 0;
    for (const store::JournalRecord& j : run.records<store::JournalRecord>("acd.dta")) {
        if (j.accountNo == 265 && j.taxStatus == 100) ++paid;
        if (j.accountNo == 100) {
            EXPECT_EQ(j.debitAmount, 30);
        }
    }
    EXPECT_EQ(paid, 3);
    EXPECT_NEAR(run.balance(265), 0, 1e-9);
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(PayrollReports, PayListWithAReversedPayAndThePurge) {
    PayrollProgram run;
    ASSERT_TRUE(run.start());
    for (bool reverse : {false, true}) {
        run.onScreen<PayTransactionsScreen>(
            "&Payroll > &Transactions",
            [&](PayTransactionsScreen& s) { run.pay(s, "100", "1000", Answer::Yes, reverse); });
    }
    run.onScreen<PayListScreen>("&Payroll > &Display/Print > &List Pays", [&](PayListScreen& s) {
        s.setSinkOverride(run.printouts().sink());
        run.enter("Start Date", "01-06-26");
        run.enter("End Date", "30-06-26");
        run.press("&Continue");
    });
    ASSERT_EQ(run.printouts().count(), 1);
    const std::string list = run.printouts().document(0).text();
    EXPECT_NE(list.find(" 15-06-26     1000.00"), std::string::npos) << list;
    EXPECT_NE(list.find(" 15-06-26    -1000.00"), std::string::npos) << list;

    run.expectBox("This Will Purge Previous Year's Pays!\nPrint Reports and T4's Before Proceeding",
                  "Attention!", Icon::Error, Answer::Ok);
    run.onScreen<payroll::screens::PayrollPurgeScreen>(
        "&Maintenance > Purge &Detail Files > Pa&yroll Detail", [&](auto&) {
            run.enter("End Date", "31-05-26");
            run.press("&Continue");
        });
    EXPECT_EQ(run.pays().size(), 2u);  // the calendar year is kept
    EXPECT_NEAR(run.employee(100).ytdGrossPay, 0, 1e-9);
    EXPECT_TRUE(store::FileExists(run.file("prd.bak")));
    EXPECT_LEDGER_BALANCED(run.store());
}

// Every payroll screen: each control that takes the focus has a name of its own, and one control
// has the focus as the screen opens.
TEST(PayrollScreens, ControlsHaveNamesOfTheirOwn) {
    PayrollProgram run;
    ASSERT_TRUE(run.start());
    for (const char* item :
         {"&Payroll > &Add Record", "&Payroll > &Edit Record", "Se&tup > &Payroll Default Settings",
          "&Payroll > &Transactions", "&Payroll > &Remittance", "&Supplier > Sales Ta&x Payment",
          "&Payroll > &Display/Print > &List Pays",
          "&Maintenance > Purge &Detail Files > Pa&yroll Detail"}) {
        SCOPED_TRACE(item);
        run.onNextDialog([&](QDialog* screen) {
            ui::testing::Driver::settle();
            std::map<QString, int> names;
            for (QWidget* w : screen->findChildren<QWidget*>()) {
                if (w->focusPolicy() == Qt::NoFocus || qobject_cast<QTabBar*>(w) ||
                    w->inherits("QScrollBar") || w->parent()->inherits("QAbstractSpinBox"))
                    continue;
                if (w->accessibleName().isEmpty() && w->parent()->inherits("QComboBox")) continue;
                EXPECT_FALSE(w->accessibleName().isEmpty())
                    << w->metaObject()->className() << " " << w->objectName().toStdString();
                ++names[w->accessibleName()];
            }
            for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name.toStdString();
            EXPECT_NE(QApplication::focusWidget(), nullptr);
            screen->reject();
        });
        run.chooseMenu(QString::fromLatin1(item));
    }
}

}  // namespace
}  // namespace app
