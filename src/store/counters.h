#pragma once

// The number counters of the settings record. Each counter is advanced by its own helper, which
// applies the counter's wrap rule and writes the settings record back at once; nothing else
// writes a counter. A command calls them inside its Transaction (commit.h), so the counter and
// the records that carry its number reach the disk together or not at all; a dropped batch puts
// the counter back.

#include <cstdint>
#include <string>

#include "store/datastore.h"

namespace store {

constexpr std::int16_t kJournalWrapAbove = 30000;
constexpr std::int32_t kInvoiceWrapAbove = 9998;
constexpr std::int32_t kFirstInvoiceNumber = 1000;
constexpr std::int16_t kChequeWrapAbove = 32000;
// The cheque run and the agents' commission cheques start again at 100 above 31000.
constexpr std::int16_t kRunChequeWrapAbove = 31000;
constexpr std::int16_t kFirstChequeNumber = 100;

// The journal counter holds the last journal number used. Advances it by one (back to 1 above
// 30000), saves the settings and returns the number the new entry carries.
std::int16_t AdvanceJournalNumber(DataStore& store);
// The number the next journal entry will get, without advancing the counter.
std::int16_t PeekJournalNumber(const DataStore& store);

// The invoice counter, at least 1000.
std::int32_t InvoiceCounter(const DataStore& store);
// After a new invoice is saved: the counter takes the invoice's number, and a counter above 9998
// goes back to 1000. Saves the settings.
Status StoreInvoiceNumber(DataStore& store, std::int32_t invoiceNo);

enum class ChequeAccount { Usd, Fod };
// The cheque number the next cheque of that bank account gets (100 when the counter is 0).
std::int16_t NextChequeNumber(const DataStore& store, ChequeAccount account);
// After a cheque numbered `used` was written: the counter becomes used + 1, and above
// `wrapAbove` (32000 unless the command has its own limit) it starts again at 100. Saves the
// settings.
Status StoreChequeNumber(DataStore& store, ChequeAccount account, std::int16_t used,
                         std::int16_t wrapAbove = kChequeWrapAbove);

// The next airline or railway ticket number (ten digits, held as text).
std::int64_t NextTicketNumber(const DataStore& store);
// After ticket `ticket` was used: the next number is ticket + 1, or + 2 for a conjunction
// ticket. Saves the settings.
Status StoreTicketNumber(DataStore& store, std::int64_t ticket, bool conjunction);

}  // namespace store
