// The pay list and the payroll detail purge on small books.

#include "payroll/paylist.h"

#include <gtest/gtest.h>

#include "ledger/testing/ledgercheck.h"
#include "payroll/employees.h"
#include "payroll/pays.h"
#include "store/recordfile.h"
#include "store/records/payrecord.h"
#include "store/testing/booksfixture.h"

namespace payroll {
namespace {

using store::Answer;
using store::testing::Books;

// Employees 100 ROSE ASH and 101 LEE HOLT; ASH paid 1000 on 20-12-25 and 12-06-26, that pay
// reversed on 13-06-26, and paid 500 on 14-06-26; HOLT paid nothing.
class PayListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store::DataStore& s = books.open();
        s.settings.socialSecurityRate = .05f;
        s.settings.socialSecurityWageBase = 100000;
        s.settings.medicareRate = .01f;
        s.settings.usdChequeNumber = 500;
        s.settings.agencyName = "HORIZON TRAVEL";
        s.settings.yearEndDate = store::DateToDayNumber("31-12-26");
        ASSERT_TRUE(s.saveSettings().ok());
        for (auto [no, first, last] : {std::tuple{100, "ROSE", "ASH"}, {101, "LEE", "HOLT"}}) {
            EmployeeForm e;
            e.employeeNo = static_cast<std::int16_t>(no);
            e.firstName = first;
            e.lastName = last;
            e.payPeriods = 52;
            e.married = true;
            e.deductions = {10, 0, 0, 2};
            ASSERT_TRUE(AddEmployee(s, e).saved);
        }
        for (const auto& [date, total, reversal] : {std::tuple{"20-12-25", 1000.0, false},
                                                    {"12-06-26", 1000.0, false},
                                                    {"13-06-26", 1000.0, true},
                                                    {"14-06-26", 500.0, false}}) {
            PayForm pay;
            pay.employeeNo = 100;
            pay.date = date;
            pay.totalPay = total;
            pay.reversal = reversal;
            books.messages.expect(Answer::Yes);
            ASSERT_TRUE(PostPay(s, pay, sink).posted);
        }
    }
    store::DataStore& store() { return *books.store; }

    Books books{store::CivilDate{20, 6, 2026}};
    store::CaptureSink sink;
};

TEST_F(PayListTest, DisplayedListWithAReversedPay) {
    store::CaptureSink list;
    ASSERT_TRUE(WritePayList(store(), {"01-06-26", "30-06-26", true, 0, false}, list).ok());
    // 1000: SI 50, MED 10, withholding 118.35 + (1000 - 913) x .28 = 142.71, deductions 12.
    const std::string pay =
        " 12-06-26     1000.00    142.71     10.00    50.00    12.00     785.29";
    const std::string back =
        " 13-06-26    -1000.00   -142.71    -10.00   -50.00   -12.00    -785.29";
    // 500: withholding (500 - 124) x .15 = 56.40, net 500 - 25 - 5 - 56.40 - 12.
    const std::string half =
        " 14-06-26      500.00     56.40      5.00    25.00    12.00     401.60";
    const std::string totals = "     500.00     56.40      5.00    25.00    12.00     401.60";
    EXPECT_EQ(list.text(),
              " PAY DATE       GROSS       TAX       MED       SI      MSC        NET \n"
              "\n"
              " 100 ROSE ASH            \n" +
                  pay + "\n" + back + "\n" + half + "\n" + std::string(10, ' ') + totals +
                  "\n"
                  "\n"
                  " 101 LEE HOLT           \n"
                  "     TOTAL" +
                  totals);
}

TEST_F(PayListTest, PrintedListOfOneEmployeeAndAnEmptyPeriod) {
    store::CaptureSink list;
    ASSERT_TRUE(WritePayList(store(), {"01-06-26", "30-06-26", false, 100, true}, list).ok());
    const auto& lines = list.pages().at(0).lines;
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[3].line.runs.at(0).text,
              "     PAYROLL: HORIZON TRAVEL  01-06-26 TO 30-06-26 20-06-26");
    EXPECT_TRUE(lines[3].line.runs.at(0).bold);
    EXPECT_EQ(lines[6].line.text(), "     100 ROSE ASH            ");
    EXPECT_EQ(lines[7].line.text().substr(0, 14), "     12-06-26 ");
    EXPECT_EQ(lines.back().line.text(), "");  // no report total for a single employee

    store::CaptureSink empty;
    ASSERT_TRUE(WritePayList(store(), {"", "", true, 0, false}, empty).ok());
    EXPECT_EQ(empty.text().find("-26"), std::string::npos);
}

TEST_F(PayListTest, PurgeKeepsTheCalendarYearAndRebuildsTheTotals) {
    // A purge date before the year end, so the purge may go on; every pay of 2026 is kept.
    books.messages.expect(Answer::Ok);
    const PayrollPurgeResult r = PurgePayrollDetail(store(), "31-01-26");
    ASSERT_TRUE(r.purged);
    EXPECT_EQ(r.paysKept, 3);
    EXPECT_TRUE(store::FileExists(books.file("prd.bak")));
    EXPECT_TRUE(store::FileExists(books.file("prl.bak")));
    store::EmployeeRecord e;
    ASSERT_TRUE(FindEmployee(store(), 100, &e));
    EXPECT_NEAR(e.ytdGrossPay, 500, 1e-9);
    EXPECT_NEAR(e.ytdNetPay, 401.6, 1e-6);
    EXPECT_NEAR(e.ytdWithholding, 56.4, 1e-6);
    EXPECT_NEAR(e.ytdPayPeriods, 1, 1e-9);
    EXPECT_NEAR(e.ytdDeductions[0], 10, 1e-9);
    EXPECT_NEAR(e.ytdDeductions[3], 2, 1e-9);  // deduction 4 as the others
    ASSERT_TRUE(FindEmployee(store(), 101, &e));
    EXPECT_EQ(e.ytdGrossPay, 0);
    EXPECT_LEDGER_BALANCED(store());
    EXPECT_TRUE(books.messages.unexpected().empty());
}

TEST_F(PayListTest, PurgeRefusedAfterTheYearEndOrCancelled) {
    const store::Bytes before = [&] {
        store::Bytes b;
        EXPECT_TRUE(store::ReadWholeFile(books.file("prd.dta"), b).ok());
        return b;
    }();
    EXPECT_FALSE(PurgePayrollDetail(store(), "15-01-27").purged);
    EXPECT_EQ(books.messages.texts().back(), "Date Exceeds Year-End");
    books.messages.expect(Answer::Cancel);
    EXPECT_FALSE(PurgePayrollDetail(store(), "31-01-26").purged);
    store::Bytes after;
    ASSERT_TRUE(store::ReadWholeFile(books.file("prd.dta"), after).ok());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(store::FileExists(books.file("prd.bak")));
}

TEST_F(PayListTest, PurgeWithoutAYearEndKeepsLaterPaysAndClearsTheTotals) {
    store().settings.yearEndDate = 0;
    books.messages.expect(Answer::Ok);
    const PayrollPurgeResult r = PurgePayrollDetail(store(), "12-06-26");
    ASSERT_TRUE(r.purged);
    EXPECT_EQ(r.paysKept, 2);
    store::EmployeeRecord e;
    ASSERT_TRUE(FindEmployee(store(), 100, &e));
    EXPECT_EQ(e.ytdGrossPay, 0);
    EXPECT_EQ(e.ytdNetPay, 0);
}

}  // namespace
}  // namespace payroll
