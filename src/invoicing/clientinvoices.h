#pragma once

// Lists over the invoice file for the main window: a client's invoices for the invoice list, and
// the find by ticket of the box beside "Ticket/Ref".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"

namespace invoicing {

// The invoice list lines of a client, highest invoice number first: number (5), date, total and
// balance (9 each), the first 24 characters of the name, ten spaces and the paid mark. A record
// that cannot be read is reported ("Error Number ", title "Attention!") and skipped.
std::vector<std::string> ListClientInvoices(store::DataStore& store, std::int16_t clientNo);

// The first invoice in file order one of whose six line references, trimmed, equals the trimmed
// ticket text; 0 when there is none.
std::int32_t FindInvoiceByTicket(store::DataStore& store, std::string_view ticket);

}  // namespace invoicing
