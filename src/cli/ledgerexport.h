#pragma once

// The general ledger as a plain-text double-entry journal that ledger and hledger read, so an
// accountant can check every balance with a tool of their own.
//
// - Accounts are named by type and number: "Assets:100 BANK TRUST", "Liabilities:...",
//   "Equity:...", "Revenues:...", "Expenses:...", "Unclassified:..." for a blank type; a sub
//   account sits under its totals account ("Liabilities:250 TAXES:231 GST"), so the totals
//   account's balance includes it as in acc.dta. Names hold no ':' and no run of spaces (both
//   mean something to the tools): ':' becomes '-', spaces are joined.
// - One transaction per journal number: a journal line with a journal number begins an entry,
//   lines with 0 continue it; lines before the first number make an entry of their own. The
//   journal line a sub account's posting writes for its totals account is left out (the sub
//   account's line counts in the totals account through the tree). A line dated otherwise than
//   its entry's first line carries its own date.
// - Amounts to the cent, debits positive. A transaction whose lines do not add up to zero (the
//   single-sided balance adjustment, "ADJUST ACC") gets a balancing posting to
//   "Equity:Balance Adjustments" ("Equity:Unbalanced Entries" for any other).
// - A "Year End Closing" transaction on each closed year's year-end date (the settings' year-end
//   date less whole years) takes the revenue and expense lines of that year back to zero into
//   359 RETAINED EARNINGS, as the year end did: the balances in acc.dta no longer hold them.
// - An "Opening Balances" transaction, dated the earliest journal line's date, brings every
//   account to its balance in acc.dta: what the balance holds beyond the journal lines on file
//   and the closings (balances from before the journal, purged lines). Its balancing posting is
//   "Equity:Opening Balances".
// - Account 360 (CURRENT EARNINGS) holds revenue less expenses, which the tools compute from the
//   revenue and expense accounts; it gets only what its balance holds beyond that (normally
//   nothing), so nothing is counted twice.
// - Lines of the second-currency accounts (101, 121, 221, 241) hold amounts in that currency,
//   as the books keep them; each such posting notes the FOD rate of the settings and its value
//   in the home currency.

#include <string>

#include "store/datastore.h"
#include "store/status.h"

namespace cli {

// Reads acc.dta and acd.dta once each and writes the journal (UTF-8) into `out`.
store::Status ExportLedgerJournal(store::DataStore& store, std::string* out);

// "Assets:100 BANK TRUST" for an account of this type, number and name (see above).
std::string LedgerAccountName(const std::string& accountType, int accountNo,
                              const std::string& name);

}  // namespace cli
