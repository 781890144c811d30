#pragma once

// The accounting reports: the List of Accounts, the General Journal, the General Ledger, the
// Income Statement and the Balance Sheet, and FiscalPeriodValues, which turns an account's
// calendar-month amounts into fiscal periods and year-to-date figures.
//
// Each report reads every file it needs once, in one pass (accounts, journal, and for the
// statements' FUTURE column and invoice statistics the invoices and payables lines), builds
// what it needs in memory and writes to the sink it is given: the display form (request.print
// false: the narrower layout of the display window) or the printed form (60 line positions, a
// new page at 58 lines, 59 for the Balance Sheet). A sub account's postings are rolled into its
// totals account when they are posted, so the reports leave sub accounts out and count each
// posting once. The reports only read.

#include <array>
#include <cstdint>
#include <string>

#include "store/datastore.h"
#include "store/records/accountrecord.h"
#include "store/reportrequest.h"
#include "store/reportsink.h"

namespace ledger {

// The calendar month names, JAN first.
extern const std::array<const char*, 12> kMonthNames;

struct FiscalValues {
    double period = 0;      // the amount of fiscal period n
    double yearToDate = 0;  // fiscal periods 1..n
    std::string monthName;  // "JAN".."DEC" for n = "01".."12"; unset without a year-end date
};

// FiscalPeriodValues: `kind` 'A' reads the account's current months, 'G' last year's months,
// any other kind nothing (both amounts 0). `period` is a month name "JAN".."DEC" (replaced by
// its fiscal period number, two digits) or a fiscal period number "01".."12" taken as it is.
// The fiscal year ends with the month of `yearEndDate` (a DayNumber); period 1 is the month
// after. Without a valid year-end month both amounts are 0 and a month-name period becomes
// empty; a period that is not "01".."12" becomes empty and gives 0.
FiscalValues FiscalPeriodValues(char kind, std::string& period, const store::AccountRecord& account,
                                std::int32_t yearEndDate);

// The reports. Each opens `sink` with its caption, writes its lines and ends the sink; the
// returned status is the sink's, or a read failure (the file named).
store::Status ListOfAccounts(store::DataStore& store, store::ReportSink& sink);
store::Status GeneralJournal(store::DataStore& store, const store::ReportRequest& request,
                             store::ReportSink& sink);
store::Status GeneralLedgerReport(store::DataStore& store, const store::ReportRequest& request,
                                  store::ReportSink& sink);
store::Status IncomeStatement(store::DataStore& store, const store::ReportRequest& request,
                              store::ReportSink& sink);
store::Status BalanceSheet(store::DataStore& store, const store::ReportRequest& request,
                           store::ReportSink& sink);

// The sink's outcome as a Status: Ok, or the failure's message (a cancel is Ok: the user chose).
store::Status SinkStatus(const store::ReportStatus& status);

}  // namespace ledger
