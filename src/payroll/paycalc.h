#pragma once

// The pay calculation: from an employee's standing pay data, the payroll defaults and the total
// pay typed for one pay, the gross pay with its vacation part, social security with its annual
// wage base, Medicare, federal withholding from the fixed tables, and the employer's
// unemployment taxes. A pure function of its inputs: nothing is read or written here, so every
// figure can be checked by hand.
//
// All amounts are unrounded doubles in the home currency. A reversal is calculated as a pay and
// negated by the posting (pays.h).

#include <array>
#include <cstdint>
#include <string_view>

#include "store/dates.h"
#include "store/records/employeerecord.h"
#include "store/records/settingsrecord.h"

namespace payroll {

// The withholding tables, annual amounts divided by the pay periods of a year.
inline constexpr double kAllowanceAmount = 2750;
struct WithholdingTable {
    std::array<double, 5> bounds;  // b1 .. b5
    std::array<double, 4> starts;  // the tax at the start of brackets 2 .. 5
};
inline constexpr WithholdingTable kSingleTable{{2652, 27300, 58500, 131820, 284700},
                                               {3697.2, 12433.2, 35162.4, 90199.2}};
inline constexpr WithholdingTable kMarriedTable{{6448, 47476, 98488, 163020, 287612},
                                                {6154.2, 20437.56, 40442.48, 85295.6}};
inline constexpr std::array<double, 5> kBracketRates{.15, .28, .31, .36, .396};

// The payroll defaults of the settings, as doubles.
struct PayRates {
    double socialSecurity = 0;          // employee's rate
    double socialSecurityWageBase = 0;  // annual
    double employerSocialSecurity = 0;
    double medicare = 0;
    double employerMedicare = 0;
    double futa = 0;           // f
    double futaWageBase = 0;   // Bf
    double state = 0;          // s
    double stateWageBase = 0;  // Bs
    double maximumCredit = 0;  // c

    static PayRates FromSettings(const store::SettingsRecord& settings);
};

// The early-year rule: from 1 January to 27 February (today's DayNumber less that of 1 January
// below 59) the year-to-date amounts that cap social security and unemployment tax count as 0,
// so last year's totals, not yet cleared by the year end, cap nothing.
bool EarlyInYear(const store::CivilDate& today);

// The withholding tax of one pay of `wages`: the taxable amount per period is the wages less
// 2750 / n per allowance; the table of the married flag ("Y" married, "N" single, any other:
// no withholding) gives the tax; `addTo` is added and a negative result gives 0. n = 0 gives 0.
double Withholding(double wages, int payPeriods, int allowances, std::string_view married,
                   double addTo);

// The annual unemployment-tax maximum M of the rates: s x Bs + (f - c) x Bf when s >= c,
// s x Bs + (f - s) x Bf when the state rate is below the credit, f x Bf without a state wage base.
double UnemploymentMaximum(const PayRates& rates);

struct PayFigures {
    double gross = 0;           // G, the pay record's gross: vacation pay paid with it included
    double vacationPart = 0;    // "Hold Vac. Pay" "N": G x R, the vacation part of this pay
    double benefits = 0;        // B, taxable benefits 1 + 2
    double wages = 0;           // W = G + B, the taxed wages
    double socialSecurity = 0;  // S, employee's share
    double employerSocialSecurity = 0;  // Se
    double medicare = 0;                // Mc, employee's share
    double employerMedicare = 0;        // Me
    double unemploymentFederal = 0;     // the FUTA part of T
    double unemploymentState = 0;       // the state part of T
    double unemployment = 0;            // T, after the annual cap
    double withholding = 0;
    double deductions = 0;    // deductions 1 to 4
    double net = 0;           // G - S - Mc - withholding - deductions
    double displayGross = 0;  // D of the summary
    double accrual = 0;       // A: "Hold Vac. Pay" "Y" without paying the holiday: G x R
    // Journal line 7 and 8: the wage expense (660) or the holiday paid from 230, and the
    // vacation accrued to 230.
    double wageExpense = 0;
    double holidayPaid = 0;
    double holidayAccrued = 0;
};

// One pay of `totalPay` ("Total Pay") for `employee`. `payHoliday`: the held holiday balance is
// paid out. `earlyYear`: EarlyInYear of today. The year-to-date amounts that cap the taxes are
// the employee's year-to-date social security and year-to-date unemployment tax (kept in the
// year-to-date spare amount).
//   - "Hold Vac. Pay" "N": G = total x (1 + R), the vacation part total x R.
//   - Unemployment tax (only with "Include FUTA" "Y"): with a state wage base, the state part
//     W x s and the federal part W x (f - c), or W x (f - s) when s < c; without one, W x f.
//     T is capped at UnemploymentMaximum less the year-to-date tax; a capped T keeps the two
//     parts in their proportion.
//   - Social security: S = W x rate capped at base x rate less the year-to-date tax; the
//     employer's share S x (employer rate / rate), 0 when the employee's rate is 0.
//   - Medicare: W x rate, no cap; the employer's share as for social security.
PayFigures CalculatePay(const store::EmployeeRecord& employee, const PayRates& rates,
                        double totalPay, bool payHoliday, bool earlyYear);

}  // namespace payroll
