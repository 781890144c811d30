#include "payroll/pays.h"

#include <cmath>
#include <optional>

#include "ledger/ledger.h"
#include "payables/chequeface.h"
#include "payables/payablelines.h"
#include "payroll/employees.h"
#include "payroll/paycheque.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/messages.h"

namespace payroll {

std::int16_t CutChequeNumber(std::string_view text) {
    std::string t = store::Trim(text);
    double value = store::NumericValue(t);
    if (value > kPayChequeWrapAbove && t.size() > 4)
        value = store::NumericValue(t.substr(t.size() - 4));
    if (value <= 0 || value > 32767) return 0;
    return static_cast<std::int16_t>(value);
}

double TotalPay(double amount, double commission, double period, double addAmount) {
    return (amount + commission) * (period == 0 ? 1 : period) + addAmount;
}

std::vector<std::string> PaySummary(const store::EmployeeRecord& e, const PayFigures& f,
                                    bool payHoliday, bool reversal) {
    const double sign = reversal ? -1 : 1;
    double ytdDeductions = 0;
    for (double d : e.ytdDeductions) ytdDeductions += d;
    const bool showHoliday = store::Trim(e.holdVacationPay) == "Y" && !payHoliday;
    struct Item {
        const char* label;
        const char* reversalLabel;
        double amount;
        double ytd;
    };
    std::vector<Item> items = {
        {"Gross Pay ", "Gross Pay ", f.displayGross, e.ytdGrossPay},
        {"Social Ins", "Social Ins", f.socialSecurity, e.ytdSocialSecurity},
        {"Medicare  ", "Medicare ", f.medicare, e.ytdMedicare},
        {"W'holding ", "Withhold", f.withholding, e.ytdWithholding},
        {"Deductions", "Deductions", f.deductions, ytdDeductions},
    };
    if (showHoliday) items.push_back({"Holiday   ", "Holiday   ", f.accrual, e.holidayPayBalance});
    items.push_back({"Net Pay   ", "Net Pay   ", f.net, e.ytdNetPay});
    std::vector<std::string> lines;
    for (const Item& i : items) {
        const double amount = sign * i.amount;
        lines.push_back(std::string(reversal ? i.reversalLabel : i.label) +
                        store::FormatAmount(amount, 8) + " " +
                        store::FormatAmount(i.ytd + amount, 8));
    }
    return lines;
}

store::PayRecord PayRecordOf(const store::EmployeeRecord& e, const PayForm& form,
                             const PayFigures& f) {
    const double sign = form.reversal ? -1 : 1;
    store::PayRecord p;
    p.netPay = sign * f.net;
    p.periodMultiplier = sign * (form.period == 0 ? 1 : form.period);
    p.grossPay = sign * f.gross;
    p.spareAmount = sign * f.unemployment;
    p.withholdingTax = sign * f.withholding;
    p.medicareTax = sign * f.medicare;
    p.socialSecurityTax = sign * f.socialSecurity;
    for (std::size_t i = 0; i < 4; ++i) p.deductions[i] = sign * e.deductions[i];
    p.employeeNo = e.employeeNo;
    p.spareFlag = e.spareFlag;
    p.commission = sign * form.commission;
    for (std::size_t i = 0; i < 2; ++i) p.taxableBenefits[i] = sign * e.taxableBenefits[i];
    p.unremitted = "Y";
    return p;
}

namespace {

bool IsReversal(const store::PayRecord& p) { return p.chequeNo == 0 && p.periodMultiplier < 0; }

void Add(double& total, double amount, bool reversal) {
    const double before = total;
    total += amount;
    if (reversal && total < 0 && before >= 0) total = 0;
}

}  // namespace

void AddPayToTotals(store::EmployeeRecord& e, const store::PayRecord& p) {
    const bool r = IsReversal(p);
    Add(e.ytdPayPeriods, p.periodMultiplier, r);
    Add(e.ytdGrossPay, p.grossPay, r);
    Add(e.ytdWithholding, p.withholdingTax, r);
    Add(e.ytdSpareAmount, p.spareAmount, r);
    Add(e.ytdMedicare, p.medicareTax, r);
    Add(e.ytdSocialSecurity, p.socialSecurityTax, r);
    Add(e.ytdNetPay, p.netPay, r);
    Add(e.ytdCommission, p.commission, r);
    for (std::size_t i = 0; i < 4; ++i) Add(e.ytdDeductions[i], p.deductions[i], r);
    for (std::size_t i = 0; i < 2; ++i) Add(e.ytdTaxableBenefits[i], p.taxableBenefits[i], r);
}

namespace {

void ShowFailure(store::DataStore& store, const store::Status& s) {
    store::Tell(store.messages(), s.message(), "Attention", store::Icon::Warning);
}

// The journal entry of a pay, signed for a reversal (negative amounts post on the other side).
ledger::Entry PayEntry(const store::EmployeeRecord& e, const store::PayRecord& pay,
                       const PayFigures& f, bool reversal, bool stateLine, std::int16_t journalNo) {
    const double sign = reversal ? -1 : 1;
    ledger::Entry entry;
    entry.date = pay.payDate;
    entry.entryCode = "Q";
    entry.description = store::TrimRight(e.firstName) + " " + store::FixedWidth(e.lastName, 15);
    entry.chequeNo = pay.chequeNo;
    entry.journalNo = journalNo;
    using ledger::Side;
    if (entry.add(kBankTrustDeposit, pay.netPay, Side::Credit))
        entry.lines.back().reference = "PAY";
    entry.add(kEmployeeTaxesPayable, pay.withholdingTax, Side::Credit);
    entry.add(kMedicarePayable, sign * (f.medicare + f.employerMedicare), Side::Credit);
    entry.add(kSocialSecurityPayable, sign * (f.socialSecurity + f.employerSocialSecurity),
              Side::Credit);
    const double federal = stateLine ? f.unemploymentFederal : f.unemployment;
    entry.add(kFederalUnemploymentPayable, sign * federal, Side::Credit);
    if (stateLine)
        entry.add(kStateUnemploymentPayable, sign * (f.unemployment - federal), Side::Credit);
    if (f.holidayPaid != 0) {
        entry.add(kVacationPayHolding, sign * f.holidayPaid, Side::Debit);
    } else {
        entry.add(kEmployeeWages, sign * f.wageExpense, Side::Debit);
    }
    entry.add(kVacationPayHolding, sign * f.holidayAccrued, Side::Credit);
    entry.add(kEmployeeBenefits,
              sign * (f.unemployment + f.employerSocialSecurity + f.employerMedicare), Side::Debit);
    for (std::size_t i = 0; i < 4; ++i) {
        entry.add(static_cast<std::int16_t>(kEmployeeDeduction1 + static_cast<int>(i)),
                  pay.deductions[i], Side::Credit);
    }
    return entry;
}

store::PayableRecord PayrollLine(const store::EmployeeRecord& e, const store::PayRecord& pay) {
    store::PayableRecord line;
    line.entryDate = pay.payDate;
    line.reference = " ";
    line.supplierNo = 0;
    line.supplierName = "PAYROLL - " + store::FixedWidth(e.lastName, 15);
    line.foreignCurrency = "N";
    line.chequeNo = pay.chequeNo;
    line.status = payables::kStatusPaid;
    line.sourceCode = payables::kOfficeSourceCode;
    line.balance = pay.netPay;
    return line;
}

std::optional<PayFocus> CheckAmounts(const PayForm& form) {
    if (form.amount < 0) return PayFocus::Amount;
    if (form.commission < 0) return PayFocus::Commission;
    if (form.addAmount < 0) return PayFocus::AddAmount;
    if (form.period < 0) return PayFocus::Period;
    if (form.totalPay < 0 || !std::isfinite(form.totalPay)) return PayFocus::TotalPay;
    if (!payables::ReadChequeNumber(form.chequeText)) return PayFocus::Cheque;
    return std::nullopt;
}

}  // namespace

PayResult PostPay(store::DataStore& store, const PayForm& form, store::ReportSink& sink,
                  const SummaryShower& showSummary) {
    PayResult result;
    store::Messages& messages = store.messages();
    store::EmployeeRecord employee;
    int employeeRecordNo = 0;
    if (!FindEmployee(store, form.employeeNo, &employee, &employeeRecordNo)) {
        messages.beep();
        result.focus = PayFocus::Employee;
        return result;
    }
    if (employee.payPeriods < 1) {
        store::Tell(messages, "Enter Employee Data/Pay Periods", "Attention", store::Icon::Warning);
        return result;
    }
    const store::SettingsRecord& settings = store.settings;
    if (settings.medicareRate == 0 && settings.socialSecurityRate == 0) {
        store::Tell(messages, "Enter Payroll Default Settings", "Attention", store::Icon::Warning);
        return result;
    }
    if (const std::optional<PayFocus> refused = CheckAmounts(form)) {
        messages.beep();
        result.focus = *refused;
        return result;
    }

    const PayFigures f = CalculatePay(employee, PayRates::FromSettings(settings), form.totalPay,
                                      form.payHoliday, EarlyInYear(store.clock().today()));
    result.summary = PaySummary(employee, f, form.payHoliday, form.reversal);
    if (showSummary) showSummary(result.summary);
    if (messages.ask("OK To Continue?", "Payroll Transactions", store::Icon::Question,
                     store::Buttons::YesNo) != store::Answer::Yes) {
        result.summary.clear();
        return result;
    }
    if (!ledger::ConfirmArchivePosting(store)) return result;

    // The pay as it will be stored, and the employee as it will stand after it.
    store::PayRecord pay = PayRecordOf(employee, form, f);
    pay.payDate = payables::PostingDate(store, form.date);
    if (!form.reversal) {
        const std::int16_t typed = CutChequeNumber(form.chequeText);
        pay.chequeNo =
            typed > 0 ? typed : store::NextChequeNumber(store, store::ChequeAccount::Usd);
    }
    store::EmployeeRecord updated = employee;
    const bool hold = store::Trim(employee.holdVacationPay) == "Y";
    const double sign = form.reversal ? -1 : 1;
    if (!hold) {
        if (!form.reversal) updated.holidayPayBalance = f.vacationPart;
    } else if (form.payHoliday) {
        updated.holidayPayBalance -= sign * f.gross;
    } else {
        updated.holidayPayBalance += sign * f.gross * employee.vacationPayRate;
    }
    AddPayToTotals(updated, pay);
    updated.paidThisYear = "Y";

    const bool printCheck = form.printCheck && !form.reversal;
    if (printCheck) {
        result.printStatus = sink.open("Pay Check", payables::ChequePageHeight(settings));
        if (!result.printStatus) {
            if (result.printStatus.outcome() == store::ReportOutcome::Failed) {
                store::Tell(messages,
                            result.printStatus.message().empty() ? "Select a Printer Font"
                                                                 : result.printStatus.message(),
                            "Attention", store::Icon::Warning);
            }
            return result;
        }
        PlacePayCheque(sink, settings, pay, updated);
    }

    // Room for everything the pay writes, before anything is written.
    const bool stateLine = store::Trim(employee.includeFuta) == "Y" && settings.stateWageBase > 0;
    store::RecordFile& pays = store.file(store::FileId::PayRecords);
    store::RecordFile& payables = store.file(store::FileId::Payables);
    const bool placeholder = payables.count() == 0;
    if (!pays.hasRoom(1)) result.status = store::Status::Error(store::NoRoomMessage(pays.name()));
    if (result.status && !payables.hasRoom(placeholder ? 2 : 1))
        result.status = store::Status::Error(store::NoRoomMessage(payables.name()));
    if (result.status) {
        const ledger::Entry probe = PayEntry(updated, pay, f, form.reversal, stateLine, 0);
        result.status = ledger::CheckJournalRoom(store, probe.lines);
    }
    if (!result.status) {
        ShowFailure(store, result.status);
        return result;
    }

    store::Transaction tx(store);
    result.journalNo = store::AdvanceJournalNumber(store);
    result.status = pays.appendRecord(pay, &result.payRecordNo);
    if (result.status)
        result.status = store.file(store::FileId::Employees).writeRecord(employeeRecordNo, updated);
    if (result.status)
        result.status = ledger::PostEntry(
            store, PayEntry(updated, pay, f, form.reversal, stateLine, result.journalNo));
    if (result.status && placeholder) {
        store::PayableRecord first;
        first.entryDate = pay.payDate;
        first.supplierNo = 0;
        result.status = payables.appendRecord(first);
    }
    if (result.status)
        result.status = payables.appendRecord(PayrollLine(updated, pay), &result.payableRecordNo);
    if (result.status && !form.reversal)
        result.status = store::StoreChequeNumber(store, store::ChequeAccount::Usd, pay.chequeNo,
                                                 kPayChequeWrapAbove);
    if (result.status) result.status = tx.commit();
    if (!result.status) {
        tx.abandon();
        ShowFailure(store, result.status);
        result.journalNo = 0;
        result.payRecordNo = 0;
        result.payableRecordNo = 0;
        return result;
    }
    store.setCount(store::FileId::PayRecords, result.payRecordNo);
    store.setCount(store::FileId::Payables, result.payableRecordNo);
    result.posted = true;
    result.chequeNo = pay.chequeNo;

    if (printCheck) {
        result.printStatus = sink.end();
        result.printed = result.printStatus.ok();
        while (messages.ask("Reprint?", "Attention!", store::Icon::Question,
                            store::Buttons::YesNo) == store::Answer::Yes) {
            result.printStatus = PrintPayCheque(sink, settings, pay, updated);
            result.printed = result.printed || result.printStatus.ok();
        }
    }
    return result;
}

}  // namespace payroll
