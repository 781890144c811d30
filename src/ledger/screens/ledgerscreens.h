#pragma once

// The screens of the general ledger, as the main window opens them from its "&Accounting" menu.
// Each call opens the screen modally and returns when the user closes it.

class QWidget;

namespace store {
class DataStore;
}

namespace ledger::screens {

// The three ways the General Ledger screen opens: "&Add Account", "&Edit Account" and
// "&Transactions".
enum class GeneralLedgerMode { AddAccount, EditAccount, Transactions };

// "&Accounting" > "&Add Account" / "&Edit Account" / "&Transactions": the General Ledger.
void OpenGeneralLedger(store::DataStore& store, QWidget* parent,
                       GeneralLedgerMode mode = GeneralLedgerMode::Transactions);

// "&Accounting" > "&Reconciliation" > "&Account Balancing": the Account Balance Adjustment.
void OpenBalanceAdjustment(store::DataStore& store, QWidget* parent);

}  // namespace ledger::screens
