#pragma once

// The printed invoice, on one of two pre-printed forms chosen by the settings' `invoiceSize7`:
// the 8 1/2 x 11 form of 60 line positions (`PrintInvoice11`) or the 8 1/2 x 7 form of 42
// (`PrintInvoice7`). Every line is placed at its line position and column, so the forms line up
// on paper; the page is one page, never more. Printing reads the books and writes nothing.
//
// The figures come from the invoice record alone (n = `pax` of each line; every line counts,
// also one that is not printed): a line's total is (unitStdFare + unitTax1 + unitTax2) x n; TOTAL
// is the lines' totals plus the service fee; the discount is the sum of (unitStdFare -
// unitFare) x n; TOTAL COST is TOTAL less the discount; tax included the sum of unitTax2 x n;
// the card total the sum of unitCard x n.
//
// On the 7-inch form the payments summary stands at position 35 and the balance due at 37; the
// comment lines above it end at position 34, and comments that would reach the summary are not
// printed, so nothing is ever printed over the totals.

#include <array>
#include <cstdint>
#include <string>

#include "invoicing/comments.h"
#include "store/datastore.h"
#include "store/records/invoicerecord.h"
#include "store/reportsink.h"

namespace invoicing {

inline constexpr int kInvoice11Positions = 60;
inline constexpr int kInvoice7Positions = 42;
// The 7-inch form's payments summary; comment lines stop above it.
inline constexpr int kInvoice7SummaryPosition = 35;

struct InvoiceFigures {
    double total = 0;
    double discount = 0;
    double totalCost = 0;
    double taxIncluded = 0;
    double cardTotal = 0;
};
InvoiceFigures FiguresOf(const store::InvoiceRecord& invoice);

// A card number as printed: trimmed, its first four characters, "----" and its last four; ""
// when its trimmed text sorts before "1".
std::string MaskedCardNumber(const std::string& cardNumber);

// The service line's text: the service description the invoice screen shows for the invoice
// (its `serviceIndex` in the service list), or "SERVICE CHARGE" when it shows none.
std::string ServiceLineText(const store::DataStore& store, const store::InvoiceRecord& invoice);

// The printer font of invoices: the settings' `font11`, "Courier New" when it is empty; size 12.
std::string InvoiceFontName(const store::SettingsRecord& settings);
inline constexpr int kInvoiceFontSize = 12;

// What the Invoice Comments screen gives the printing.
struct InvoicePrintRequest {
    std::int32_t invoiceNo = 0;
    std::string consultant;
    std::array<std::string, kCommentBoxes> comments;  // boxes 1 to 6 as they stand
};

// Print the invoice on the form. An invoice that is not on file gives "Invoice Not Found!"
// (warning, "Attention") and no document at all. The caller holds the busy pointer.
store::ReportStatus PrintInvoice11(store::DataStore& store, const InvoicePrintRequest& request,
                                   store::ReportSink& sink);
store::ReportStatus PrintInvoice7(store::DataStore& store, const InvoicePrintRequest& request,
                                  store::ReportSink& sink);

// The form of the settings: 60 (`invoiceSize7` "N"), 42 ("Y"), 0 for any other value (the
// settings never saved), for which nothing is printed.
int InvoiceFormPositions(const store::SettingsRecord& settings);

// "&Print": the form of the settings, or nothing (Ok, no document) when it has none.
store::ReportStatus PrintInvoice(store::DataStore& store, const InvoicePrintRequest& request,
                                 store::ReportSink& sink);

}  // namespace invoicing
