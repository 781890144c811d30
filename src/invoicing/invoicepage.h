#pragma once

// The invoice as an HTML page, for "&Email" on the Invoice Comments screen: the figures of the
// printed invoice (invoiceprint.h) in the frame the documents share (store/htmlpage.h), every
// value escaped. It only reads the books.

#include <string>

#include "invoicing/invoiceprint.h"
#include "store/datastore.h"

namespace invoicing {

// The page of the invoice `request.invoiceNo`, with the request's consultant and comment lines;
// "" when the invoice is not on file.
std::string InvoicePage(store::DataStore& store, const InvoicePrintRequest& request);

// "Invoice Number: " and the invoice number.
std::string InvoiceMailSubject(std::int32_t invoiceNo);

}  // namespace invoicing
