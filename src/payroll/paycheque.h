#pragma once

// The pay cheque and its stub, on the 8 1/2 x 7 inch form (one stub) or the 8 1/2 x 11 inch form
// (two stubs, settings `chequeSize11` "Y"). Everything printed comes from the stored pay record,
// the employee record as the pay left it (its year-to-date totals include the pay), the
// deduction and benefit names of the payroll defaults and the pay's cheque number.
//
// Lines are placed at fixed line positions (ReportSink::placeLine), so a reprint gives the same
// page and the capture sink shows exactly what lands on each line of the form.

#include <cstdint>
#include <string>
#include <vector>

#include "store/records/employeerecord.h"
#include "store/records/payrecord.h"
#include "store/records/settingsrecord.h"
#include "store/reportsink.h"

namespace payroll {

// The cheque's font of the settings' `fontChoice`: "1" "Courier 10 cpi", "2" "Courier 10cpi",
// anything else "Courier New"; printed in 12 points.
std::string PayChequeFontName(const store::SettingsRecord& settings);
inline constexpr int kPayChequeFontSize = 12;

// A deduction or benefit name with its trailing blanks removed and dots to 20 characters.
std::string DottedName(const std::string& name);

// The stub's lines, from its first.
std::vector<std::string> PayStubLines(const store::SettingsRecord& settings,
                                      const store::PayRecord& pay,
                                      const store::EmployeeRecord& employee);

// Places the cheque and its stub(s) on the open sink's page (opened with
// payables::ChequePageHeight of the settings).
void PlacePayCheque(store::ReportSink& sink, const store::SettingsRecord& settings,
                    const store::PayRecord& pay, const store::EmployeeRecord& employee);

// Opens the sink, places the cheque and ends the sink: one copy.
store::ReportStatus PrintPayCheque(store::ReportSink& sink, const store::SettingsRecord& settings,
                                   const store::PayRecord& pay,
                                   const store::EmployeeRecord& employee);

}  // namespace payroll
