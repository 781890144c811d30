#pragma once

// The payables' front door: the headers other subsystems and the main window use. None of them
// includes a Qt header, so a core can include this one; the screen openers link with
// payables_screens only.

// The books (payables_core).
#include "payables/arc.h"            // the weekly ARC settlement
#include "payables/chequeface.h"     // the face of every cheque, the amount in words, test page
#include "payables/clearbalances.h"  // clearing small balances of payables lines
#include "payables/payablelines.h"   // payables lines: status letters, direct payables posting
#include "payables/purges.h"         // the purge of payables lines
#include "payables/reports.h"        // supplier records and payments reports, commission breakdown
#include "payables/suppliers.h"      // supplier records: the form, types, currencies, save

// The screens (payables_screens), as the main window opens them.
#include "payables/screens/arcscreens.h"         // ARC Detail
#include "payables/screens/payablesscreens.h"    // Accounts Payable Transactions, Register
#include "payables/screens/remittancescreens.h"  // Supplier Remittance
#include "payables/screens/supplierscreens.h"    // Supplier Records
