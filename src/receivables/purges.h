#pragma once

// The purges of the client detail files to a purge date P (a DayNumber; the question and the
// year-end check are ledger::DetailPurgeDate). Each stages the whole new file in the open batch,
// the old one kept as .bak.
//   - Receipts (rcd.dta): the receipts dated after P.
//   - Invoices (inv.dta): the invoices dated after P, and older ones unless paid ("X"), departed
//     on or before P and with the agent's commission settled (agentCommissionMark neither "Y"
//     nor "Z"); the invoice indexes are rebuilt (their files written at the commit). Then the
//     itineraries (itn.dta) whose invoice is gone are dropped and their index rebuilt.

#include <cstdint>

#include "store/datastore.h"
#include "store/records/invoicerecord.h"
#include "store/records/receiptrecord.h"
#include "store/status.h"

namespace receivables {

bool KeepReceipt(const store::ReceiptRecord& receipt, std::int32_t purgeDate);
store::Status StageReceiptPurge(store::DataStore& store, std::int32_t purgeDate, int* removed);

bool KeepInvoice(const store::InvoiceRecord& invoice, std::int32_t purgeDate);
store::Status StageInvoicePurge(store::DataStore& store, std::int32_t purgeDate, int* removed);

}  // namespace receivables
