#pragma once

// The double-entry check of the books, for tests of every posting subsystem and for a later
// "check the books" command.

#include "store/datastore.h"
#include "store/status.h"

namespace ledger {

// Amounts within this distance count as equal in the check.
inline constexpr double kLedgerTolerance = 0.005;

// Checks two things and explains, in the error's message, what does not hold:
// 1. Over the standard accounts (kind other than "S") except 360, the debit totals add up to the
//    credit totals once the single-sided adjustments are set aside: the journal lines of the
//    balance adjustment (reference "ADJUST ACC", blank entry code) on standard accounts.
//    Sub accounts are left out because their totals accounts carry the same amounts.
// 2. The balance of account 360 equals revenue less expenses: the balances of the standard
//    accounts of type "R" less those of type "E".
// It reads acc.dta and acd.dta once each. It holds for books whose journal still holds every
// adjustment posted since the totals were last cleared (before a journal purge); a file that
// cannot be read is an error too.
store::Status CheckLedger(const store::DataStore& store);

}  // namespace ledger
