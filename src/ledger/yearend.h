#pragma once

// The year end ("&Purge Year End"): every client's, supplier's and account's current-year figures
// move into their history, the balance-sheet balances are carried forward as the new year's
// opening amounts, the year's earnings go from 360 into 359, every employee's year-to-date
// figures are summed again from this year's pays, and the year-end date moves one year on.
// Without a year-end date the clearing form clears every figure instead and empties the detail
// files.
//
// The whole year end is one commit: every new file is built in memory and staged whole
// (rcv.dta, pyb.dta, acc.dta keep their old files as .tot copies, prl.dta as prl.bak), and the
// settings record is staged last. A failure commits nothing: the books stay as they were and the
// year-end date unchanged, so the year end can simply be run again.

#include <array>
#include <string>

#include "store/datastore.h"
#include "store/records/accountrecord.h"
#include "store/records/clientrecord.h"
#include "store/records/employeerecord.h"
#include "store/records/payrecord.h"
#include "store/records/supplierrecord.h"
#include "store/status.h"

namespace ledger {

// True while today's DayNumber is above the settings' yearEndDate: the "&Purge Year End" item is
// enabled then (a year-end date of 0 counts as passed).
bool YearEndDue(const store::DataStore& store);

// The month (0 = January) in which the new fiscal year starts: the month after the year-end
// date's month.
int FirstFiscalMonth(std::int32_t yearEndDate);

// The moves of one record (clearing: every figure cleared instead).
void CloseClientYear(store::ClientRecord& r, bool clearing);
void CloseSupplierYear(store::SupplierRecord& r, bool clearing);
// Steps 1 to 7 of one account; account 360 keeps its nextYearTotal for CloseEarnings.
void CloseAccountYear(store::AccountRecord& r, int firstFiscalMonth, bool clearing);
// Earnings: E = 360's balance - nextYearTotal goes into 359's balance, credit total and first
// fiscal month; 360 keeps only the new year's postings. Nothing when either account is missing.
void CloseEarnings(store::AccountRecord* current, store::AccountRecord* retained,
                   int firstFiscalMonth);

// The fourteen year-to-date figures of an employee as sums of pays (or all 0).
struct YearToDate {
    double netPay = 0, payPeriods = 0, grossPay = 0, spare = 0, withholding = 0;
    std::array<double, 4> deductions{};
    double medicare = 0, socialSecurity = 0, commission = 0;
    std::array<double, 2> taxableBenefits{};
    void add(const store::PayRecord& pay);
};
void SetYearToDate(store::EmployeeRecord& r, const YearToDate& ytd);

// Stages the whole year end (or its clearing form) in the open batch, settings record last;
// no question and no message. Used by PurgeYearEnd and the benchmark.
store::Status StageYearEnd(store::DataStore& store, bool clearing);

enum class YearEndOutcome { Cancelled, NotDue, Closed, Cleared, Failed };
struct YearEndResult {
    YearEndOutcome outcome = YearEndOutcome::Cancelled;
    std::string message;  // the failure, as shown
};

// "&Purge Year End": asks "This Closes Previous Year's Books" (or, without a year-end date, the
// warning that everything is deleted), runs the year end in one commit and tells the user. The
// clearing form rebuilds the invoice and itinerary indexes of the emptied files in the same
// commit. A year end whose date has not passed yet is refused with a message.
YearEndResult PurgeYearEnd(store::DataStore& store);

}  // namespace ledger
