#pragma once

// The client receipts screen that the main window opens.

#include <cstdint>

class QWidget;

namespace store {
class DataStore;
}

namespace receivables::screens {

// "&Client " "&Transactions": the receipts screen (`rtr`, "Receivables Transactions - Cash
// Only"), modal over `parent`. An empty client file is refused with "No Records on File!" and
// the screen does not open. `mainClientNo` and `mainInvoiceNo` are the invoice screen's client
// and invoice numbers: a client on file is preselected, an invoice of 1000 or more on file goes
// into "Invoice #". Returns when the screen is closed.
void OpenClientReceipts(store::DataStore& store, QWidget* parent, std::int16_t mainClientNo = 0,
                        std::int32_t mainInvoiceNo = 0);

}  // namespace receivables::screens
