#pragma once

// The payables screens that pay suppliers, as the main window opens them.

#include <cstdint>

class QWidget;

namespace store {
class DataStore;
}

namespace payables::screens {

// "Accounts Payable Transactions" (`ptr`), from "&Supplier" > "&Transactions", modal over
// `parent`. An empty supplier file is refused with "No Records on File!" and the screen does not
// open. `currentSupplierNo`, the invoice screen's supplier, is preselected when it is on file.
// Returns when the screen is closed.
void OpenPayablesTransactions(store::DataStore& store, QWidget* parent,
                              std::int16_t currentSupplierNo = 0);

// "Payables Register" (`chq`), from the main window's "Chec&ks" button, modal over `parent`.
// Returns when the screen is closed; part payments not accepted are put back then.
void OpenPayablesRegister(store::DataStore& store, QWidget* parent);

}  // namespace payables::screens
