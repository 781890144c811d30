#pragma once

// The receivables' front door: the headers other subsystems and the main window use. None of
// them includes a Qt header, so a core can include this one; the screen openers link with
// receivables_screens only.

// The books (receivables_core).
#include "receivables/clearbalances.h"  // clearing small balances of invoices
#include "receivables/clients.h"        // client records: the form, types and class letters, save
#include "receivables/purges.h"         // the purges of client receipts and invoices
#include "receivables/receipts.h"       // receipts from clients against an invoice or an account
#include "receivables/reports.h"        // the receivables reports of the selection screen

// The screens (receivables_screens), as the main window opens them.
#include "receivables/screens/clientscreens.h"   // Client Record
#include "receivables/screens/receiptscreens.h"  // client receipts
