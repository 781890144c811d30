#include "payroll/paycalc.h"

#include "store/coding.h"

namespace payroll {

PayRates PayRates::FromSettings(const store::SettingsRecord& s) {
    PayRates r;
    r.socialSecurity = s.socialSecurityRate;
    r.socialSecurityWageBase = s.socialSecurityWageBase;
    r.employerSocialSecurity = s.employerSocialSecurityRate;
    r.medicare = s.medicareRate;
    r.employerMedicare = s.employerMedicareRate;
    r.futa = s.federalUnemploymentRate;
    r.futaWageBase = s.federalUnemploymentWageBase;
    r.state = s.stateUnemploymentRate;
    r.stateWageBase = s.stateWageBase;
    r.maximumCredit = s.maximumStateCredit;
    return r;
}

bool EarlyInYear(const store::CivilDate& today) {
    const int key = today.year * 420 + today.month * 32 + today.day;
    const int firstOfYear = today.year * 420 + 32 + 1;
    return key - firstOfYear < 59;
}

double Withholding(double wages, int payPeriods, int allowances, std::string_view married,
                   double addTo) {
    if (payPeriods == 0) return 0;
    const std::string flag = store::Trim(married);
    double tax = 0;
    if (flag == "Y" || flag == "N") {
        const WithholdingTable& table = flag == "Y" ? kMarriedTable : kSingleTable;
        const double n = payPeriods;
        const double t = wages - kAllowanceAmount / n * allowances;
        if (t > table.bounds[0] / n) {
            int bracket = 0;  // the highest bound below t
            while (bracket < 4 && t > table.bounds[static_cast<std::size_t>(bracket) + 1] / n)
                ++bracket;
            const auto b = static_cast<std::size_t>(bracket);
            const double start = bracket == 0 ? 0.0 : table.starts[b - 1] / n;
            tax = start + (t - table.bounds[b] / n) * kBracketRates[b];
        }
    }
    tax += addTo;
    return tax < 0 ? 0 : tax;
}

double UnemploymentMaximum(const PayRates& r) {
    if (r.stateWageBase <= 0) return r.futa * r.futaWageBase;
    if (r.state >= r.maximumCredit)
        return r.state * r.stateWageBase + (r.futa - r.maximumCredit) * r.futaWageBase;
    return r.state * r.stateWageBase + (r.futa - r.state) * r.futaWageBase;
}

namespace {

// An uncapped tax capped so that the year's total stays at most `maximum`.
double Capped(double tax, double yearToDate, double maximum) {
    if (yearToDate >= maximum) return 0;
    if (yearToDate + tax > maximum) return maximum - yearToDate;
    return tax;
}

}  // namespace

PayFigures CalculatePay(const store::EmployeeRecord& e, const PayRates& r, double totalPay,
                        bool payHoliday, bool earlyYear) {
    PayFigures f;
    const bool hold = store::Trim(e.holdVacationPay) == "Y";
    const double rate = e.vacationPayRate;
    f.gross = totalPay;
    if (!hold) {
        f.vacationPart = totalPay * rate;
        f.gross = totalPay * (1 + rate);
    }
    const double g = f.gross;
    f.benefits = e.taxableBenefits[0] + e.taxableBenefits[1];
    f.wages = g + f.benefits;
    const double w = f.wages;

    if (store::Trim(e.includeFuta) == "Y") {
        const double yearToDate = earlyYear ? 0.0 : e.ytdSpareAmount;
        if (r.stateWageBase > 0) {
            f.unemploymentState = w * r.state;
            f.unemploymentFederal = r.state >= r.maximumCredit ? w * (r.futa - r.maximumCredit)
                                                               : w * r.futa - w * r.state;
        } else {
            f.unemploymentFederal = w * r.futa;
        }
        const double uncapped = f.unemploymentState + f.unemploymentFederal;
        f.unemployment = Capped(uncapped, yearToDate, UnemploymentMaximum(r));
        if (f.unemployment != uncapped) {
            const double share = uncapped != 0 ? f.unemployment / uncapped : 0.0;
            f.unemploymentFederal *= share;
            f.unemploymentState = f.unemployment - f.unemploymentFederal;
        }
    }

    const double ssYearToDate = earlyYear ? 0.0 : e.ytdSocialSecurity;
    f.socialSecurity =
        Capped(w * r.socialSecurity, ssYearToDate, r.socialSecurityWageBase * r.socialSecurity);
    if (r.socialSecurity != 0)
        f.employerSocialSecurity = f.socialSecurity * (r.employerSocialSecurity / r.socialSecurity);
    f.medicare = w * r.medicare;
    if (r.medicare != 0) f.employerMedicare = f.medicare * (r.employerMedicare / r.medicare);

    f.withholding =
        Withholding(w, e.payPeriods, e.withholdingAllowances, e.married, e.addToWithholding);
    for (double d : e.deductions) f.deductions += d;
    f.net = g - f.socialSecurity - f.medicare - f.withholding - f.deductions;

    f.displayGross = g;
    if (hold && !payHoliday) {
        f.displayGross = g * (1 + rate);
        f.accrual = g * rate;
    }
    if (hold && payHoliday) {
        f.holidayPaid = g;
    } else {
        f.wageExpense = hold ? g * (1 + rate) : g;
        if (hold) f.holidayAccrued = g * rate;
    }
    return f;
}

}  // namespace payroll
