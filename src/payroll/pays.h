#pragma once

// One pay of one employee (the Payroll Transactions screen, "C&ontinue"): the calculation of
// paycalc.h, the summary shown for confirmation, and, on "OK To Continue?" Yes, in ONE commit:
// the PayRecord appended to prd.dta, the employee's holiday balance and year-to-date totals, the
// balanced journal entry, the payables line of pyd.dta and the cheque counter. A reversal stores
// and posts the same pay with opposite signs.
//
// The year-to-date unemployment tax that caps the next pays is kept in the pay record's spare
// amount (the pay's T) and the employee's year-to-date spare amount, which the format already
// has and nothing else uses.
//
// A printed cheque is settled first: the printer (and its dialog) is opened and the cheque laid
// out before anything is written, so a cancelled dialog posts nothing; the page is printed once
// the commit went through. A failed commit leaves the sink open and unprinted: the caller drops
// it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/paycalc.h"
#include "store/datastore.h"
#include "store/records/employeerecord.h"
#include "store/records/payablerecord.h"
#include "store/records/payrecord.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace payroll {

// Ledger accounts of a pay.
inline constexpr std::int16_t kBankTrustDeposit = 102;
inline constexpr std::int16_t kVacationPayHolding = 230;
inline constexpr std::int16_t kSocialSecurityPayable = 231;
inline constexpr std::int16_t kMedicarePayable = 232;
inline constexpr std::int16_t kEmployeeTaxesPayable = 233;
inline constexpr std::int16_t kFederalUnemploymentPayable = 234;
inline constexpr std::int16_t kStateUnemploymentPayable = 235;
inline constexpr std::int16_t kEmployeeWages = 660;
inline constexpr std::int16_t kEmployeeBenefits = 661;
inline constexpr std::int16_t kEmployeeDeduction1 = 662;  // to 665 for deduction 4

// Pay cheques and remittance cheques start again at 100 above this number.
inline constexpr std::int16_t kPayChequeWrapAbove = 31000;

// A typed cheque number above 31000 keeps its last four characters (the box does this when it
// is left). Blank or not a number gives 0.
std::int16_t CutChequeNumber(std::string_view text);

// "Total Pay" as the boxes make it: (Amount + Commission) x Period + Add Amount, Period 1 when 0.
double TotalPay(double amount, double commission, double period, double addAmount);

// The boxes of the Payroll Transactions screen at "C&ontinue".
struct PayForm {
    std::int16_t employeeNo = 0;  // the employee box; must hold the current employee
    std::string date;             // blank: today
    double commission = 0;
    double amount = 0;  // checked only: must not be negative
    double addAmount = 0;
    double period = 1;  // 1 when 0; never negative
    double totalPay = 0;
    bool payHoliday = false;
    bool reversal = false;
    bool printCheck = false;  // "Print Check", else "No Check"
    std::string chequeText;   // "&Check No."
};

enum class PayFocus { None, Employee, Amount, Commission, AddAmount, Period, TotalPay, Cheque };

struct PayResult {
    store::Status status;  // a failed commit or a file error, already shown
    bool posted = false;
    PayFocus focus = PayFocus::None;
    std::vector<std::string> summary;  // the summary list (empty after No)
    std::int16_t journalNo = 0;
    std::int16_t chequeNo = 0;  // 0 for a reversal
    int payRecordNo = 0;
    int payableRecordNo = 0;
    bool printed = false;
    store::ReportStatus printStatus;
};

// The summary lines of a pay (label, amount in 8, " ", year-to-date with the pay in 8).
std::vector<std::string> PaySummary(const store::EmployeeRecord& employee, const PayFigures& f,
                                    bool payHoliday, bool reversal);

// The pay record of the figures, signed for a reversal (cheque number and date set by PostPay).
store::PayRecord PayRecordOf(const store::EmployeeRecord& employee, const PayForm& form,
                             const PayFigures& f);

// Adds a stored pay (negative amounts for a reversal) to the employee's year-to-date totals. A
// reversal brings no total below 0 that was not already below 0: a pay reversed after the year's
// totals were reset must not leave negative totals.
void AddPayToTotals(store::EmployeeRecord& employee, const store::PayRecord& pay);

// "C&ontinue":
// 1. The employee of the box must be on file (else a beep, focus Employee); its pay periods at
//    least 1 ("Enter Employee Data/Pay Periods"); the Medicare and social security rates not both
//    0 ("Enter Payroll Default Settings"); the amounts, Period and Total Pay not negative, the
//    cheque number a 16-bit number (a beep and the focus on the box).
// 2. The figures and the summary; "OK To Continue?" (Yes/No): No stores nothing.
// 3. The archive rule; with "Print Check" the printer is opened on `sink` and the cheque laid
//    out: a cancelled or failed printer stores nothing.
// 4. Room in prd.dta, pyd.dta and the journal; then one commit of: journalNumber advanced; the
//    pay record (date the box's or today, cheque number: typed, else the counter; 0 for a
//    reversal); the holiday balance and year-to-date totals; the journal entry (type "Q", the
//    employee's name, "PAY" on the net-pay line, the journal number on the first line posted,
//    the pay's cheque number on every line); a placeholder record 1 of pyd.dta when it is empty
//    and the payables line ("PAYROLL - " name, status "T", source 100, balance the net pay);
//    except for a reversal the cheque counter becomes the number + 1, 100 above 31000.
// 5. The cheque is printed, and printed again while "Reprint?" is answered Yes.
// `showSummary`, when given, shows the summary lines before the question is asked.
using SummaryShower = std::function<void(const std::vector<std::string>&)>;
PayResult PostPay(store::DataStore& store, const PayForm& form, store::ReportSink& sink,
                  const SummaryShower& showSummary = {});

}  // namespace payroll
