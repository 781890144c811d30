#pragma once

// The pay list ("&List Pays": every pay of a period by employee, with totals) and the payroll
// detail purge (old pays removed, every employee's year-to-date totals rebuilt from the pays that
// remain). Each reads prd.dta once.

#include <cstdint>
#include <string>

#include "store/datastore.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace payroll {

struct PayListRequest {
    std::string startDate, endDate;  // the period, both ends included; empty dates list nothing
    bool allEmployees = true;        // "All ", else "Single " with `employeeNo`
    std::int16_t employeeNo = 0;
    bool print = false;  // "&Print" (headings in bold, lines indented), else "&Display"
};

// Writes the pay list to `sink` (opened and ended here). Employees in file order (numbers of
// 100 or more); a pay line for each pay of the period whose gross is not 0, every pay counted in
// the totals; an employee's total line when its GROSS total is not 0; the report's total line
// for "All ". GROSS is the pay's gross + its commission; MSC deductions 1 to 4.
store::ReportStatus WritePayList(const store::DataStore& store, const PayListRequest& request,
                                 store::ReportSink& sink);

struct PayrollPurgeResult {
    store::Status status;  // a failed commit, already shown
    bool purged = false;
    int paysKept = 0;
};

// The payroll detail purge up to `purgeDate`:
// 1. A set year end (above 1000) before the purge date: "Date Exceeds Year-End"; nothing done.
// 2. "This Will Purge Previous Year's Pays!" (OK/Cancel); Cancel ends.
// 3. One commit rewriting prd.dta and prl.dta whole (the old files kept as prd.bak and prl.bak):
//    with a year end set, the pays of the current calendar year are kept, whatever the purge
//    date; without one, the pays dated after the purge date. Every employee is kept (marked
//    ones too) with its year-to-date totals rebuilt from the kept pays of the current year
//    (all 0 without a year end), by the same rule as a pay adds to them.
PayrollPurgeResult PurgePayrollDetail(store::DataStore& store, const std::string& purgeDate);

}  // namespace payroll
