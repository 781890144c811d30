#include "ledger/yearend.h"

#include <map>
#include <numeric>
#include <vector>

#include "ledger/wholefile.h"
#include "store/commit.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/accountrecord.h"

namespace ledger {

using store::FileId;
using store::Status;

namespace {

constexpr int kCurrentEarnings = 360;
constexpr int kRetainedEarnings = 359;

bool IsIncomeStatementType(const std::string& type) { return type == "R" || type == "E"; }
bool IsDebitNatural(const std::string& type) { return type == "A" || type == "E"; }

// The two-digit year of a "dd-mm-yy" date text, or -1.
int TwoDigitYear(const std::string& dateText) {
    if (dateText.size() < 8) return -1;
    const char a = dateText[6], b = dateText[7];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}

}  // namespace

bool YearEndDue(const store::DataStore& store) {
    const std::int32_t today = store::DateToDayNumber(store::TodayText(store.clock()));
    return today > store.settings.yearEndDate;
}

int FirstFiscalMonth(std::int32_t yearEndDate) {
    const int month = (yearEndDate % 420) / 32;  // 1..12
    return month >= 1 && month <= 11 ? month : 0;
}

void CloseClientYear(store::ClientRecord& r, bool clearing) {
    if (clearing) {
        r.totalPurchases = r.totalPaid = r.balance = 0;
        r.lastYearPurchases = r.priorYearPurchases = r.nextYearPurchases = 0;
        r.spareAmount = 0;
        return;
    }
    r.priorYearPurchases = r.lastYearPurchases;
    r.lastYearPurchases = r.totalPurchases;
    r.totalPurchases = r.nextYearPurchases;
    r.totalPaid = r.totalPurchases - r.balance;
    r.nextYearPurchases = 0;
}

void CloseSupplierYear(store::SupplierRecord& r, bool clearing) {
    if (clearing) {
        r.totalPurchases = r.totalPaid = r.balance = 0;
        r.lastYearPurchases = r.priorYearPurchases = r.nextYearPurchases = 0;
        return;
    }
    r.priorYearPurchases = r.lastYearPurchases;
    r.lastYearPurchases = r.totalPurchases;
    r.totalPurchases = r.nextYearPurchases;
    r.totalPaid = r.totalPurchases - r.balance;
    r.nextYearPurchases = 0;
}

void CloseAccountYear(store::AccountRecord& r, int firstFiscalMonth, bool clearing) {
    r.fiveYearsBackMonths = r.fourYearsBackMonths;
    r.fourYearsBackMonths = r.threeYearsBackMonths;
    r.threeYearsBackMonths = r.twoYearsBackMonths;
    r.twoYearsBackMonths = r.lastYearMonths;
    r.nextYearTotal = std::accumulate(r.nextYearMonths.begin(), r.nextYearMonths.end(), 0.0);
    r.lastYearMonths = r.currentMonths;
    r.carriedNextYearTotal = r.nextYearTotal;
    r.currentMonths = r.nextYearMonths;
    r.lastYearSpare1 = r.spareAmount1;
    r.lastYearSpare2 = r.spareAmount2;
    if (clearing) {
        store::ClearAccountRecord(r, false);
        r.purgeMark.clear();
        return;
    }
    r.debitTotal = 0;
    r.creditTotal = 0;
    if (IsIncomeStatementType(r.accountType)) {
        r.balance = r.nextYearTotal;
    } else if (r.accountNo != kCurrentEarnings) {
        r.currentMonths[static_cast<std::size_t>(firstFiscalMonth)] += r.balance - r.nextYearTotal;
    }
    if (r.accountNo != kCurrentEarnings) r.nextYearTotal = 0;
    if (IsDebitNatural(r.accountType))
        r.debitTotal = r.balance;
    else
        r.creditTotal = r.balance;
    r.nextYearMonths = {};
    r.spareAmount1 = 0;
    r.spareAmount2 = 0;
}

void CloseEarnings(store::AccountRecord* current, store::AccountRecord* retained,
                   int firstFiscalMonth) {
    if (!current || !retained) return;
    const double earnings = current->balance - current->nextYearTotal;
    current->balance = current->nextYearTotal;
    current->creditTotal = current->nextYearTotal;
    current->debitTotal = 0;
    current->nextYearTotal = 0;
    retained->creditTotal += earnings;
    retained->balance += earnings;
    retained->currentMonths[static_cast<std::size_t>(firstFiscalMonth)] += earnings;
}

void YearToDate::add(const store::PayRecord& pay) {
    netPay += pay.netPay;
    payPeriods += pay.periodMultiplier;
    grossPay += pay.grossPay;
    spare += pay.spareAmount;
    withholding += pay.withholdingTax;
    for (std::size_t i = 0; i < deductions.size(); ++i) deductions[i] += pay.deductions[i];
    medicare += pay.medicareTax;
    socialSecurity += pay.socialSecurityTax;
    commission += pay.commission;
    for (std::size_t i = 0; i < taxableBenefits.size(); ++i)
        taxableBenefits[i] += pay.taxableBenefits[i];
}

void SetYearToDate(store::EmployeeRecord& r, const YearToDate& ytd) {
    r.ytdNetPay = ytd.netPay;
    r.ytdPayPeriods = ytd.payPeriods;
    r.ytdGrossPay = ytd.grossPay;
    r.ytdSpareAmount = ytd.spare;
    r.ytdWithholding = ytd.withholding;
    r.ytdDeductions = ytd.deductions;
    r.ytdMedicare = ytd.medicare;
    r.ytdSocialSecurity = ytd.socialSecurity;
    r.ytdCommission = ytd.commission;
    r.ytdTaxableBenefits = ytd.taxableBenefits;
}

Status StageYearEnd(store::DataStore& store, bool clearing) {
    const int first = FirstFiscalMonth(store.settings.yearEndDate);

    std::vector<store::ClientRecord> clients;
    if (Status s = ReadAllRecords(store, FileId::Clients, clients); !s) return s;
    for (auto& r : clients) CloseClientYear(r, clearing);

    std::vector<store::SupplierRecord> suppliers;
    if (Status s = ReadAllRecords(store, FileId::Suppliers, suppliers); !s) return s;
    for (auto& r : suppliers) CloseSupplierYear(r, clearing);

    std::vector<store::AccountRecord> accounts;
    if (Status s = ReadAllRecords(store, FileId::Accounts, accounts); !s) return s;
    store::AccountRecord* current = nullptr;
    store::AccountRecord* retained = nullptr;
    for (auto& r : accounts) {
        CloseAccountYear(r, first, clearing);
        if (r.accountNo == kCurrentEarnings && !current) current = &r;
        if (r.accountNo == kRetainedEarnings && !retained) retained = &r;
    }
    if (!clearing) CloseEarnings(current, retained, first);

    std::vector<store::EmployeeRecord> employees;
    if (Status s = ReadAllRecords(store, FileId::Employees, employees); !s) return s;
    std::map<int, YearToDate> sums;
    if (!clearing) {
        std::vector<store::PayRecord> pays;
        if (Status s = ReadAllRecords(store, FileId::PayRecords, pays); !s) return s;
        const int year = store.clock().today().year % 100;
        for (const auto& pay : pays) {
            if (TwoDigitYear(pay.payDate) == year) sums[pay.employeeNo].add(pay);
        }
    }
    for (auto& r : employees) SetYearToDate(r, sums[r.employeeNo]);

    StageRecords(store, FileId::Clients, clients, ".tot");
    StageRecords(store, FileId::Suppliers, suppliers, ".tot");
    StageRecords(store, FileId::Accounts, accounts, ".tot");
    StageRecords(store, FileId::Employees, employees, ".bak");
    if (Status s = store::BuildMemoryIndex(store, store::IndexKind::Accounts); !s) return s;

    if (clearing) {
        // The detail files are emptied in the same commit; their old contents stay as .bak
        // copies, as every purge keeps them.
        for (FileId id : {FileId::Invoices, FileId::Payables, FileId::PayRecords, FileId::Receipts,
                          FileId::Journal, FileId::Itineraries, FileId::Vouchers}) {
            store::ReplaceWholeFile(store, id, {}, ".bak");
            store.setCount(id, 0);
        }
        if (Status s = store::RebuildIndexFromRecords(store, store::IndexKind::Invoices); !s)
            return s;
        if (Status s = store::BuildMemoryIndex(store, store::IndexKind::Itineraries); !s) return s;
        return Status::Ok();
    }
    // The settings record last: once it is on file the year end is done.
    store.settings.yearEndDate += 420;
    return store.saveSettings();
}

YearEndResult PurgeYearEnd(store::DataStore& store) {
    store::Messages& messages = store.messages();
    const bool clearing = store.settings.yearEndDate == 0;
    if (!clearing && !YearEndDue(store)) {
        store::Tell(messages,
                    "The year-end date " + store::DayNumberToDate(store.settings.yearEndDate) +
                        " has not passed yet. Nothing was changed.",
                    "Attention!", store::Icon::Error);
        return {YearEndOutcome::NotDue, {}};
    }
    const std::string question = clearing
                                     ? "WARNING! Purging Will Delete ALL Entries and Detail Files"
                                     : "This Closes Previous Year's Books";
    if (messages.ask(question, "Attention!", store::Icon::Error, store::Buttons::OkCancel) !=
        store::Answer::Ok) {
        return {YearEndOutcome::Cancelled, {}};
    }
    Status s;
    {
        store::BusyPointer busy(messages);
        store::Transaction tx(store);
        s = StageYearEnd(store, clearing);
        if (s) s = tx.commit();
    }
    if (!s) {
        store::Tell(messages, s.message(), "Attention!", store::Icon::Error);
        return {YearEndOutcome::Failed, s.message()};
    }
    if (clearing) {
        store::Tell(messages, "All Data Have Been Cleared", "Attention");
        return {YearEndOutcome::Cleared, {}};
    }
    store::Tell(messages, "Year-End Complete. Year-End Data Have Been Updated", "Attention");
    return {YearEndOutcome::Closed, {}};
}

}  // namespace ledger
