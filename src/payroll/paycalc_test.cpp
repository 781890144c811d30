// The pay calculation against figures worked out by hand from the rules.

#include "payroll/paycalc.h"

#include <gtest/gtest.h>

#include <functional>

namespace payroll {
namespace {

constexpr double kCent = 5e-7;  // the expected figures are written to eight decimals

// Withholding alone: each bracket of both tables at its edges. With n = 26 the single bounds are
// 102, 1050, 2250, 5070 and 10950 a period; a taxable amount on a bound belongs to the lower
// bracket, the tax is continuous across it.
TEST(PayCalculation, WithholdingAtTheBracketEdges) {
    const struct {
        const char* name;
        double wages;
        int periods;
        int allowances;
        const char* married;
        double addTo;
        double expected;
    } cases[] = {
        // (1000 - 2750 / 26 - 2652 / 26) x .15
        {"26 periods, single, 1 allowance", 1000, 26, 1, "N", 0, 118.83461538},
        {"single, on b1", 102, 26, 0, "N", 0, 0},
        {"single, just above b1", 102.01, 26, 0, "N", 0, 0.0015},
        {"single, on b2", 1050, 26, 0, "N", 0, 142.2},
        {"single, just above b2", 1050.01, 26, 0, "N", 0, 142.2028},
        {"single, on b3", 2250, 26, 0, "N", 0, 478.2},
        {"single, above b3", 2260, 26, 0, "N", 0, 481.3},
        {"single, on b4", 5070, 26, 0, "N", 0, 1352.4},
        {"single, above b4", 5080, 26, 0, "N", 0, 1356.0},
        {"single, on b5", 10950, 26, 0, "N", 0, 3469.2},
        {"single, above b5", 11050, 26, 0, "N", 0, 3508.8},
        // 52 periods: married bounds 124 and 913 a week
        {"married, on b1", 124, 52, 0, "Y", 0, 0},
        {"married, on b2", 913, 52, 0, "Y", 0, 118.35},
        {"married, above b2", 923, 52, 0, "Y", 0, 121.15},
        // 12 periods, 2 allowances: t = 29541.67, above 287612 / 12 by 5574:
        // 85295.6 / 12 + 5574 x .396
        {"married, top bracket", 30000, 12, 2, "Y", 0, 9315.27066667},
        {"added to withholding", 1000, 26, 1, "N", 20, 138.83461538},
        {"a negative addition stops at 0", 1000, 26, 1, "N", -500, 0},
        {"married flag neither Y nor N", 1000, 26, 1, " ", 0, 0},
        {"no pay periods", 1000, 0, 1, "N", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Withholding(c.wages, c.periods, c.allowances, c.married, c.addTo), c.expected,
                    kCent);
    }
}

TEST(PayCalculation, EarlyYearRuleEndsOnTheTwentySeventhOfFebruary) {
    EXPECT_TRUE(EarlyInYear({1, 1, 2026}));
    EXPECT_TRUE(EarlyInYear({31, 1, 2026}));
    EXPECT_TRUE(EarlyInYear({27, 2, 2026}));
    EXPECT_FALSE(EarlyInYear({28, 2, 2026}));
    EXPECT_FALSE(EarlyInYear({15, 6, 2026}));
}

TEST(PayCalculation, UnemploymentMaximumOfEachRateCase) {
    PayRates r;
    r.futa = .062;
    r.futaWageBase = 7000;
    r.state = .054;
    r.stateWageBase = 7000;
    r.maximumCredit = .054;
    EXPECT_NEAR(UnemploymentMaximum(r), 434, kCent);  // 378 + .008 x 7000
    r.state = .02;
    EXPECT_NEAR(UnemploymentMaximum(r), 434, kCent);  // 140 + .042 x 7000
    r.stateWageBase = 9000;
    EXPECT_NEAR(UnemploymentMaximum(r), 474, kCent);  // 180 + .042 x 7000
    r.stateWageBase = 0;
    EXPECT_NEAR(UnemploymentMaximum(r), 434, kCent);  // .062 x 7000
}

// The rates of the table: social security .062 on 100000 (6200 a year), Medicare .0145, the
// employer matching both; FUTA .062 on 7000, state .054 on 7000 with a credit of .054 (434 a
// year).
PayRates Rates() {
    PayRates r;
    r.socialSecurity = .062;
    r.socialSecurityWageBase = 100000;
    r.employerSocialSecurity = .062;
    r.medicare = .0145;
    r.employerMedicare = .0145;
    r.futa = .062;
    r.futaWageBase = 7000;
    r.state = .054;
    r.stateWageBase = 7000;
    r.maximumCredit = .054;
    return r;
}

// Single, 26 periods, 1 allowance, FUTA, deductions 10 and 5, no benefits, no vacation pay.
store::EmployeeRecord Employee() {
    store::EmployeeRecord e;
    e.employeeNo = 100;
    e.married = "N";
    e.payPeriods = 26;
    e.withholdingAllowances = 1;
    e.includeFuta = "Y";
    e.holdVacationPay = "N";
    e.deductions = {10, 0, 0, 5};
    return e;
}

TEST(PayCalculation, TableOfPays) {
    struct Expected {
        double gross, wages, ss, employerSs, medicare, employerMedicare, federal, state,
            withholding, net;
    };
    // One pay of 1000 with the table's employee and rates: what most cases change from.
    constexpr Expected kPlain{1000, 1000, 62, 62, 14.5, 14.5, 8, 54, 118.83461538, 789.66538462};
    const struct {
        const char* name;
        std::function<void(store::EmployeeRecord&, PayRates&)> change;
        double total;
        bool payHoliday;
        bool early;
        Expected x;
    } cases[] = {
        {"a plain pay", {}, 1000, false, false, kPlain},
        {"social security crosses the wage base in the pay: 6200 - 6150",
         [](store::EmployeeRecord& e, PayRates&) { e.ytdSocialSecurity = 6150; },
         1000,
         false,
         false,
         {1000, 1000, 50, 50, 14.5, 14.5, 8, 54, 118.83461538, 801.66538462}},
        {"social security already at the maximum",
         [](store::EmployeeRecord& e, PayRates&) { e.ytdSocialSecurity = 6200; },
         1000,
         false,
         false,
         {1000, 1000, 0, 0, 14.5, 14.5, 8, 54, 118.83461538, 851.66538462}},
        {"early in the year the totals cap nothing",
         [](store::EmployeeRecord& e, PayRates&) {
             e.ytdSocialSecurity = 6200;
             e.ytdSpareAmount = 434;
         },
         1000, false, true, kPlain},
        // T = 434 - 400 = 34, split 8 : 54
        {"unemployment tax crosses its maximum in the pay",
         [](store::EmployeeRecord& e, PayRates&) { e.ytdSpareAmount = 400; },
         1000,
         false,
         false,
         {1000, 1000, 62, 62, 14.5, 14.5, 4.38709677, 29.61290323, 118.83461538, 789.66538462}},
        {"unemployment tax already at its maximum",
         [](store::EmployeeRecord& e, PayRates&) { e.ytdSpareAmount = 434; },
         1000,
         false,
         false,
         {1000, 1000, 62, 62, 14.5, 14.5, 0, 0, 118.83461538, 789.66538462}},
        // state 20, federal 62 - 20 = 42, M = 434: T = 14, split 42 : 20
        {"state rate below the credit",
         [](store::EmployeeRecord& e, PayRates& r) {
             r.state = .02;
             e.ytdSpareAmount = 420;
         },
         1000,
         false,
         false,
         {1000, 1000, 62, 62, 14.5, 14.5, 9.48387097, 4.51612903, 118.83461538, 789.66538462}},
        {"no state wage base: all of it federal, capped at f x Bf",
         [](store::EmployeeRecord& e, PayRates& r) {
             r.stateWageBase = 0;
             e.ytdSpareAmount = 400;
         },
         1000,
         false,
         false,
         {1000, 1000, 62, 62, 14.5, 14.5, 34, 0, 118.83461538, 789.66538462}},
        {"FUTA not included",
         [](store::EmployeeRecord& e, PayRates&) { e.includeFuta = "N"; },
         1000,
         false,
         false,
         {1000, 1000, 62, 62, 14.5, 14.5, 0, 0, 118.83461538, 789.66538462}},
        // G = 1040; t = 1040 - 105.77 - 102
        {"vacation pay paid with the pay",
         [](store::EmployeeRecord& e, PayRates&) { e.vacationPayRate = .04; },
         1000,
         false,
         false,
         {1040, 1040, 64.48, 64.48, 15.08, 15.08, 8.32, 56.16, 124.83461538, 820.60538462}},
        {"vacation pay held: the pay is taxed without it",
         [](store::EmployeeRecord& e, PayRates&) {
             e.holdVacationPay = "Y";
             e.vacationPayRate = .04;
         },
         1000, false, false, kPlain},
        {"the held holiday balance paid out",
         [](store::EmployeeRecord& e, PayRates&) {
             e.holdVacationPay = "Y";
             e.vacationPayRate = .04;
             e.holidayPayBalance = 400;
         },
         400,
         true,
         false,
         {400, 400, 24.8, 24.8, 5.8, 5.8, 3.2, 21.6, 28.83461538, 325.56538462}},
        // W = 1075 is taxed, G = 1000 is paid
        {"taxable benefits",
         [](store::EmployeeRecord& e, PayRates&) {
             e.taxableBenefits = {50, 25};
         },
         1000,
         false,
         false,
         {1000, 1075, 66.65, 66.65, 15.5875, 15.5875, 8.6, 58.05, 130.08461538, 772.67788462}},
        {"employee's social security rate 0: no employer's share",
         [](store::EmployeeRecord&, PayRates& r) { r.socialSecurity = 0; },
         1000,
         false,
         false,
         {1000, 1000, 0, 0, 14.5, 14.5, 8, 54, 118.83461538, 851.66538462}},
        {"married, 12 periods, 2 allowances, the top bracket",
         [](store::EmployeeRecord& e, PayRates&) {
             e.married = "Y";
             e.payPeriods = 12;
             e.withholdingAllowances = 2;
             e.includeFuta = "N";
             e.deductions = {};
         },
         30000,
         false,
         false,
         {30000, 30000, 1860, 1860, 435, 435, 0, 0, 9315.27066667, 18389.72933333}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store::EmployeeRecord e = Employee();
        PayRates r = Rates();
        if (c.change) c.change(e, r);
        const PayFigures f = CalculatePay(e, r, c.total, c.payHoliday, c.early);
        EXPECT_NEAR(f.gross, c.x.gross, kCent);
        EXPECT_NEAR(f.wages, c.x.wages, kCent);
        EXPECT_NEAR(f.socialSecurity, c.x.ss, kCent);
        EXPECT_NEAR(f.employerSocialSecurity, c.x.employerSs, kCent);
        EXPECT_NEAR(f.medicare, c.x.medicare, kCent);
        EXPECT_NEAR(f.employerMedicare, c.x.employerMedicare, kCent);
        EXPECT_NEAR(f.unemploymentFederal, c.x.federal, kCent);
        EXPECT_NEAR(f.unemploymentState, c.x.state, kCent);
        EXPECT_NEAR(f.unemployment, c.x.federal + c.x.state, kCent);
        EXPECT_NEAR(f.withholding, c.x.withholding, kCent);
        EXPECT_NEAR(f.net, c.x.net, kCent);
    }
}

// How the gross is shown and posted: the vacation part paid, accrued or paid out.
TEST(PayCalculation, VacationPayInTheSummaryAndTheEntry) {
    store::EmployeeRecord e = Employee();
    e.vacationPayRate = .04;
    PayFigures f = CalculatePay(e, Rates(), 1000, false, false);
    EXPECT_NEAR(f.vacationPart, 40, kCent);
    EXPECT_NEAR(f.displayGross, 1040, kCent);
    EXPECT_NEAR(f.wageExpense, 1040, kCent);
    EXPECT_EQ(f.holidayAccrued, 0);

    e.holdVacationPay = "Y";
    f = CalculatePay(e, Rates(), 1000, false, false);
    EXPECT_EQ(f.vacationPart, 0);
    EXPECT_NEAR(f.displayGross, 1040, kCent);
    EXPECT_NEAR(f.accrual, 40, kCent);
    EXPECT_NEAR(f.wageExpense, 1040, kCent);
    EXPECT_NEAR(f.holidayAccrued, 40, kCent);

    f = CalculatePay(e, Rates(), 400, true, false);
    EXPECT_NEAR(f.displayGross, 400, kCent);
    EXPECT_EQ(f.accrual, 0);
    EXPECT_EQ(f.wageExpense, 0);
    EXPECT_NEAR(f.holidayPaid, 400, kCent);
}

}  // namespace
}  // namespace payroll
