#pragma once

// The payables reports: Supplier Records ("SUP") and Supplier Payments ("SUD") of the report
// selection screen, and the Supplier Commission Breakdown By Class of its own screen.
//
// Each reads every file it needs once, in one pass (the breakdown: the suppliers, then the
// invoices), and writes the display form (request.print false) or the printed form to the sink,
// which it opens and ends. They change no record.

#include <array>
#include <string>
#include <vector>

#include "store/datastore.h"
#include "store/reportrequest.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace payables {

enum class PaymentListing { Balances = 0, PaidUp = 1, Cheques = 2 };

store::Status SupplierRecordsReport(store::DataStore& store, const store::ReportRequest& request,
                                    store::ReportSink& sink);
// With no payables line on file the report ends at once and shows nothing.
store::Status SupplierPayments(store::DataStore& store, const store::ReportRequest& request,
                               store::ReportSink& sink);

// The breakdown's classes in report order, each with its 15-character name.
inline constexpr std::array<const char*, 8> kBreakdownClasses = {"A", "B", "C", "H",
                                                                 "I", "M", "R", "T"};
struct ClassTotals {
    double cost = 0;
    double commission = 0;
    int passengers = 0;
};
struct CommissionBreakdown {
    std::array<ClassTotals, 8> classes{};
    ClassTotals total;
};
// The invoices dated from `startDate` to `endDate` (date texts), each detail line whose supplier
// is on file counted in its supplier's class (cost and commission times the passengers, times
// fodRate on an FOD invoice). Lines of classes E and O, and of suppliers not on file, are not
// counted.
store::Status BuildCommissionBreakdown(store::DataStore& store, const std::string& startDate,
                                       const std::string& endDate, CommissionBreakdown* out);
// The lines the breakdown screen adds to its list, and the printed form ("Courier New" 12, three
// blank lines first, a new page after line 57). PERCENT and PER PAX are blank where their
// divisor is 0.
std::vector<std::string> BreakdownDisplayLines(const CommissionBreakdown& breakdown);
store::Status PrintBreakdown(const CommissionBreakdown& breakdown, const std::string& startDate,
                             const std::string& endDate, store::ReportSink& sink);

}  // namespace payables
