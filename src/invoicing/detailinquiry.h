#pragma once

// The invoice detail inquiry of the "&Detail" command: what the client paid on one invoice (its
// receipts) and what was paid to its suppliers (its payables lines), with totals per currency,
// shown in the display window or printed. It only reads records: the invoice, then rcd.dta and
// pyd.dta once each.

#include <cstdint>
#include <string>
#include <vector>

#include "store/datastore.h"
#include "store/records/invoicerecord.h"
#include "store/records/payablerecord.h"
#include "store/records/receiptrecord.h"
#include "store/reportsink.h"

namespace invoicing {

enum class DetailForm { Display, Printer };

// The inquiry's lines for the invoice and the receipts and payables lines given (all of the
// files; those of other invoices are left out here), in the order they are shown. The display
// form starts with its column heading; the printed form starts with its two bold heading lines.
struct InvoiceDetail {
    std::string caption;  // the display window's caption
    std::vector<store::ReportLine> lines;
};
InvoiceDetail BuildInvoiceDetail(const store::SettingsRecord& settings,
                                 const store::InvoiceRecord& invoice,
                                 const std::vector<store::ReceiptRecord>& receipts,
                                 const std::vector<store::PayableRecord>& payables,
                                 DetailForm form);

// The paid part of a payables line for the inquiry: amount - balance while its status is "Y" or
// "B" (still in the payables), else the whole amount. Lines not paid at all give 0.
double PaidPart(const store::PayableRecord& line);

enum class DetailOutcome {
    Shown,          // the report went to the sink
    NoInvoice,      // "Select an Invoice on the Main Screen" was shown
    NothingOnFile,  // no payables line or no receipt on file at all: a beep, nothing shown
    ReadFailed,     // a file could not be read (shown to the user)
    ReportFailed,   // the sink failed or was cancelled; see `report`
};

struct DetailResult {
    DetailOutcome outcome = DetailOutcome::Shown;
    store::ReportStatus report;
};

// ShowInvoiceDetail: reads invoice `invoiceNo` (0 or less, or not on file: the warning "Select
// an Invoice on the Main Screen" with an empty title), then the payables lines and receipts of
// that invoice (found by their invoice-number field alone), and writes the inquiry to `sink`. The
// display form goes out line by line; the printed form is placed on pages of 60 positions: three
// blank lines at the top of each page, and at position 58 a new page. Records that cannot be
// decoded are skipped.
DetailResult ShowInvoiceDetail(store::DataStore& store, std::int32_t invoiceNo, DetailForm form,
                               store::ReportSink& sink);

}  // namespace invoicing
