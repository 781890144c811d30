#pragma once

// Clearing small balances of invoices ("&Client" > "&Clear Balances", screen gst): the invoices
// whose balance owing lies between a minimum and a maximum are written off in one commit: each
// becomes paid (paidMark "X", balanceOwing 0) with nothing received, its client's purchases
// and balance fall by it (in home currency), and one entry "SMALL BALANCES" posts the total
// against account 430.

#include <cstdint>
#include <string>

#include "ledger/clearbalances.h"
#include "receivables/receipts.h"
#include "store/datastore.h"
#include "store/status.h"

namespace receivables {

// The account the write-off goes to; not among the system accounts, so the user adds it.
inline constexpr std::int16_t kSmallBalanceWriteOff = 430;

using ledger::SmallBalanceTotals;

// "&Display": the invoices with a balance owing other than 0 from `minimum` to `maximum`
// (inclusive), summed by the invoice's foreignCurrency. inv.dta is read once.
SmallBalanceTotals TotalSmallInvoices(const store::DataStore& store, double minimum,
                                      double maximum);

struct ClearBalancesResult {
    store::Status status;  // a file error, already shown
    bool cleared = false;
    int invoices = 0;
    std::int16_t journalNo = 0;
};

// "&Clear ":
// 1. "Ok To Process?" (Yes/No); a blank date is today. Every check comes first: account 430 on
//    file ("Account 430 Not Found!"), the FOD rate when a second-currency invoice is cleared,
//    the other accounts of the entry, room in the journal. A refusal changes nothing.
// 2. In one commit: every invoice within the bounds whose client is on file gets paidMark "X"
//    and balanceOwing 0; the client's totalPurchases and balance fall by its balance (times the
//    FOD rate for a second-currency invoice); U and S (unconverted) are summed; the journal
//    counter is advanced and the entry posted, entry code "A", description "SMALL BALANCES",
//    reference "CLEARED": 121 credit S, 120 credit U, 430 debit U + S x r, 110 credit
//    S x r - S; the first line posted carries the journal number.
ClearBalancesResult ClearSmallInvoices(store::DataStore& store, const std::string& date,
                                       double minimum, double maximum);

}  // namespace receivables
