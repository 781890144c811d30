#pragma once

// The bank reconciliation screen, as the main window opens it.

class QWidget;

namespace store {
class DataStore;
}

namespace ledger::screens {

// "&Accounting" > "&Reconciliation" > "&Bank Reconciliation" (`bnk`), modal over `parent`.
// Returns when the screen is closed.
void OpenBankReconciliation(store::DataStore& store, QWidget* parent);

}  // namespace ledger::screens
