#pragma once

// The tax remittance screen (`pmt`): pays the tax the agency has collected over a period of
// dates to the authority owed it, a supplier set up for that authority.
//   - Payroll remittance: the withholding, social security and Medicare of the pays of the
//     period not yet remitted, social security and Medicare with the employer's share added as
//     the pays posted it (employee's amount x employer rate / employee rate), so the remittance
//     pays exactly what the pays credited to accounts 231 and 232.
//   - Commission tax: the balance of account 265 "TAX PAYABLE" posted in the period and not yet
//     paid (lines with a tax status other than 100).
// "&Post" writes, in ONE commit: the payables line, the payee's totals, the counters, the
// journal entry and the marks on the paid source lines. A printed cheque is settled first (the
// printer opened and the cheque laid out before anything is written; a cancelled printer posts
// nothing) and printed after the commit.

#include <cstdint>
#include <string>
#include <vector>

#include "store/datastore.h"
#include "store/records/supplierrecord.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace payroll {

enum class RemittanceMode { Payroll, CommissionTax };

inline constexpr std::int16_t kBankGeneralHolding = 104;
inline constexpr std::int16_t kBankTrustHolding = 100;
inline constexpr std::int16_t kTaxPayable = 265;
inline constexpr std::int16_t kTaxPaidStatus = 100;

// The totals of the last "&Display" and the period they cover.
struct RemittanceTotals {
    double socialSecurity = 0;  // SI, employer's share included
    double medicare = 0;        // MED, employer's share included
    double withholding = 0;     // TAX
    double total = 0;           // TOT
    double totalTax = 0;        // TOTAL TAX: credits of 265
    double taxCredit = 0;       // TAX CREDIT: debits of 265
    double balance = 0;         // BALANCE = TOTAL TAX - TAX CREDIT
    std::int32_t start = 0;     // DayNumbers of the period, both ends included
    std::int32_t end = 0;
    std::string startText, endText;  // the date boxes, as printed on the stub
    // The amount paid: TOT or BALANCE.
    double amount(RemittanceMode mode) const {
        return mode == RemittanceMode::Payroll ? total : balance;
    }
};

enum class RemittanceFocus { None, Payee, StartDate, EndDate, Cheque };

struct RemittanceDisplay {
    RemittanceFocus focus = RemittanceFocus::None;  // a refused date: the box is emptied
    RemittanceTotals totals;
    std::vector<std::string> panels;  // the total panels' texts
};

// "&Display": a start or end date whose value is 0 is refused with a beep; otherwise the totals.
RemittanceDisplay DisplayRemittance(store::DataStore& store, RemittanceMode mode,
                                    const std::string& startDate, const std::string& endDate);
RemittanceTotals RemittanceTotalsOf(const store::DataStore& store, RemittanceMode mode,
                                    std::int32_t start, std::int32_t end);
// " TOTAL TAX:  " and the others (commission tax, amounts in 8), or "      SI : " and the others
// (payroll, amounts in 9).
std::vector<std::string> RemittancePanels(RemittanceMode mode, const RemittanceTotals& totals);

struct RemittanceForm {
    std::int16_t payeeNo = 0;  // "Payment To"
    std::string accountDate;   // "Acc't Date": blank means today
    bool printCheck = false;   // "Check", else "No Check"
    std::string chequeText;    // "#"
};

struct RemittanceResult {
    store::Status status;  // a failed commit, already shown
    bool posted = false;
    RemittanceFocus focus = RemittanceFocus::None;
    std::int16_t chequeNo = 0;
    std::int16_t journalNo = 0;
    int payableRecordNo = 0;
    bool printed = false;
};

// "&Post" with the totals of the last "&Display" (all 0 without one):
// 1. "Ok To Process?" (Yes/No); No ends. A payee box of 0, or a payee not on file: a beep.
// 2. D = the account date or today; N = the "#" value, 100 above 31000 (payroll) or 32000
//    (commission tax), the USD counter when 0.
// 3. "Check": the printer opened and the cheque laid out; a cancelled printer ends here.
// 4. One commit: the payables line ("DEDUCTIONS" or "TAX PAID", status "T", source 100, cheque
//    N, balance the amount); the USD counter N + 1 (100 above the same limit), journalNumber + 1;
//    the payee's purchases and paid both grow by the amount; the entry (type "Q", the payee's
//    name, reference N, cheque N): payroll 104 credit TOT, 231 debit SI, 232 debit MED, 233
//    debit TAX; commission tax 100 credit BALANCE, 265 debit BALANCE with tax status 100 (a
//    negative balance posts each on the other side); the marks: every pay of the period
//    "N" (remitted), or every line of 265 in the period tax status 100.
// 5. The cheque is printed, and again while "Reprint?" is answered Yes.
// "No Check" still takes number N and advances the counter.
RemittanceResult PostRemittance(store::DataStore& store, RemittanceMode mode,
                                const RemittanceForm& form, const RemittanceTotals& totals,
                                store::ReportSink& sink);

// The cheque of a remittance on an open sink: the payables cheque face and the remittance stub.
store::Status PlaceRemittanceCheque(store::ReportSink& sink, const store::SettingsRecord& settings,
                                    RemittanceMode mode, const store::SupplierRecord& payee,
                                    const RemittanceTotals& totals, const std::string& date,
                                    std::int16_t chequeNo);

}  // namespace payroll
