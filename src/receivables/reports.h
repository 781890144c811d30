#pragma once

// The receivables reports: Invoice Listings ("INV1"), Invoice Aging ("INV"), Client Receipts
// ("DET"), Client Records ("CLI") and the Corporate Summary ("COR"), started from the report
// selection screen with the request's dates, currency, choosers and client.
//
// Each reads every file it needs once, in one pass, and builds what it needs in memory (the
// payments to suppliers by invoice, the later receipts by invoice, the invoices of the receipts
// listed), so no work grows as the product of two file sizes. Lists in name order follow the
// name index in memory. Each writes the display form (request.print false) or the printed form
// (60 positions, a new page at 58 lines, three blank lines and a bold heading first) to the sink,
// which it opens and ends. They only read.

#include "store/datastore.h"
#include "store/reportrequest.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace receivables {

// Option indexes of the choosers, as the selection screen lists them.
enum class DateBasis { InvoiceDate = 0, DueDate = 1, DepartDate = 2 };
enum class ListingScope { All = 0, ByClient = 1, ByAgent = 2 };
enum class ListingOrder { Alphabetical = 0, Numerical = 1 };

// With no payables line on file the listing ends at once and prints nothing. "By Client" and
// "By Agent " with a client that is not on file show "Select a Client!" ("Attention!") and list
// nothing.
store::Status InvoiceListings(store::DataStore& store, const store::ReportRequest& request,
                              store::ReportSink& sink);
// As of the end date: receipts after it are put back into the balances; ages are DayNumber
// differences (32 to the month), against the due date or, when it is blank, the invoice date.
store::Status InvoiceAging(store::DataStore& store, const store::ReportRequest& request,
                           store::ReportSink& sink);
store::Status ClientReceipts(store::DataStore& store, const store::ReportRequest& request,
                             store::ReportSink& sink);
store::Status ClientRecordsReport(store::DataStore& store, const store::ReportRequest& request,
                                  store::ReportSink& sink);
// The tax of a line is the tax of all its passengers (unit tax x passengers), as every other
// amount of the report.
store::Status CorporateSummary(store::DataStore& store, const store::ReportRequest& request,
                               store::ReportSink& sink);

}  // namespace receivables
