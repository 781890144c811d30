#pragma once

// Invoice numbers and edit letters.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/datastore.h"

namespace invoicing {

// The number "&New Invoice" proposes: the settings counter (at least 1000), and while an invoice
// with that number exists, the next one; past 9999 the search goes on from 1000. 0 when every
// number from 1000 to 9999 is taken.
std::int32_t ProposeInvoiceNumber(store::DataStore& store);

// "Inv#" and the number right-aligned in six places.
std::string InvoiceNumberText(std::int32_t invoiceNo);

// The letter an edit of an invoice with this stored `editLetter` shows and stores: "A" when it
// has none, else the next character.
std::string NextEditLetter(std::string_view stored);

}  // namespace invoicing
