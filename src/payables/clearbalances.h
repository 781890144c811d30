#pragma once

// Clearing small balances of payables lines ("&Supplier" > "&Clear Balances", screen gst): the
// open lines (status "Y") whose balance lies between a minimum and a maximum are written off in
// one commit: each line leaves the cheque run (status "N", balance 0, paidMark "X"), its
// supplier's purchases and balance fall by it, and one entry "SMALL BALANCES" posts the total
// against 545 MISCELLANEOUS COS.

#include <cstdint>
#include <string>

#include "ledger/clearbalances.h"
#include "store/datastore.h"
#include "store/status.h"

namespace payables {

inline constexpr std::int16_t kMiscellaneousCos = 545;

using ledger::SmallBalanceTotals;

// "&Display": the open lines with a balance from `minimum` to `maximum` (inclusive), summed by
// the line's foreignCurrency ("Y" counts to the second currency). pyd.dta is read once.
SmallBalanceTotals TotalSmallPayables(const store::DataStore& store, double minimum,
                                      double maximum);

struct ClearBalancesResult {
    store::Status status;  // a file error, already shown
    bool cleared = false;  // the commit went through
    int lines = 0;
    std::int16_t journalNo = 0;
};

// "&Clear ":
// 1. "Ok To Process?" (Yes/No); a blank date is today. Every check comes first: the FOD rate
//    when a second-currency supplier's line is cleared, the accounts of the entry, room in the
//    journal. A refusal changes nothing.
// 2. In one commit: every open line within the bounds whose supplier is on file is cleared, the
//    supplier's totalPurchases and balance fall by it; U (home-currency suppliers) and S
//    (second-currency suppliers) are summed; the journal counter is advanced and the entry
//    posted, description "SMALL BALANCES", reference "CLEARED", with r the FOD rate: 221 debit
//    S (blank entry code), 220 debit U, 545 credit U + S x r, 110 debit S x r - S (entry code
//    "A"); a negative amount on the other side, amounts within 0.003 left out. Lines 221 and 220
//    are handed the journal number; a line carries the number last handed over unless a line was
//    posted since.
// Nothing within the bounds still uses a journal number and posts nothing.
ClearBalancesResult ClearSmallPayables(store::DataStore& store, const std::string& date,
                                       double minimum, double maximum);

}  // namespace payables
