#pragma once

// The ledger's front door: the headers other subsystems and the main window use. None of them
// includes a Qt header, so a core can include this one; the screen openers link with
// ledger_screens only.

// The books (ledger_core).
#include "ledger/accountingreports.h"   // the accounting reports and FiscalPeriodValues
#include "ledger/bankreconciliation.h"  // the bank reconciliation and its transfer
#include "ledger/chart.h"               // the chart of accounts, the account chooser and box rules
#include "ledger/posting.h"  // PostEntry and PostLedgerEntry, the archive question, journal room
#include "ledger/purges.h"   // the purge of marked records, the journal purge, a purge's date
#include "ledger/yearend.h"  // the year end and its clearing form

// The screens (ledger_screens), as the main window opens them.
#include "ledger/screens/ledgerscreens.h"          // General Ledger, Account Balance Adjustment
#include "ledger/screens/reconciliationscreens.h"  // Bank Reconciliation
