#pragma once

// What the two clearings of small balances (payables lines, invoices; "&Clear Balances", screen
// gst) share: the bounds test, the currency totals of "&Display", the question "&Clear " starts
// with, and the write-off's one commit. Each subsystem picks its own records, updates them and
// their suppliers or clients, and builds its own entry.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "ledger/posting.h"
#include "store/coding.h"
#include "store/datastore.h"
#include "store/status.h"

namespace ledger {

// The home-currency and second-currency sums of the balances within the bounds.
struct SmallBalanceTotals {
    double home = 0;
    double second = 0;
    int count = 0;
};

// True when `balance` lies from `minimum` to `maximum` (inclusive).
inline bool WithinBounds(double balance, double minimum, double maximum) {
    return balance >= minimum && balance <= maximum;
}

// Where a record of the file being cleared keeps its balance and its foreignCurrency.
struct BalanceLayout {
    store::FileId file;
    std::size_t length;           // the record length
    std::size_t balance;          // offset of the balance (a double)
    std::size_t foreignCurrency;  // offset of the one-letter foreignCurrency ("Y": second)
};

// "&Display": the records of `layout.file` that `takes` accepts (all when it is empty) with a
// balance within the bounds, summed by their foreignCurrency. The file is read once; one that
// cannot be read totals nothing.
SmallBalanceTotals TotalSmallBalances(const store::DataStore& store, const BalanceLayout& layout,
                                      double minimum, double maximum,
                                      const std::function<bool(store::ByteView)>& takes = {});

// The start of "&Clear ": "Ok To Process?" (Yes/No), then the archive rule
// (ConfirmArchivePosting). True when the clearing may go on.
bool ConfirmClearing(store::DataStore& store);

struct WriteOffResult {
    store::Status status;    // a file error, already shown
    bool committed = false;  // the commit went through
    std::int16_t journalNo = 0;
};

// The end of "&Clear ", once the records are picked and the entry built: every account of the
// entry on file (AccountsOnFile), room in the journal (CheckJournalRoom); then, busy, in one
// commit: `write` (the cleared records and their suppliers or clients), the journal counter
// advanced (journalNo), the entry posted. A refusal or an error is told to the user (title
// "Attention") and leaves the books as they were.
WriteOffResult CommitWriteOff(store::DataStore& store, const Entry& entry,
                              const std::function<store::Status()>& write);

}  // namespace ledger
