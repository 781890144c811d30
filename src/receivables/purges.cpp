#include "receivables/purges.h"

#include <set>
#include <vector>

#include "ledger/wholefile.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/records/itineraryrecord.h"

namespace receivables {

using store::FileId;
using store::Status;

bool KeepReceipt(const store::ReceiptRecord& receipt, std::int32_t purgeDate) {
    return store::DateToDayNumber(receipt.receiptDate) > purgeDate;
}

Status StageReceiptPurge(store::DataStore& store, std::int32_t purgeDate, int* removed) {
    std::vector<store::ReceiptRecord> all, keep;
    if (Status s = ledger::ReadAllRecords(store, FileId::Receipts, all); !s) return s;
    for (auto& r : all) {
        if (KeepReceipt(r, purgeDate)) keep.push_back(std::move(r));
    }
    if (removed) *removed = static_cast<int>(all.size() - keep.size());
    ledger::StageRecords(store, FileId::Receipts, keep, ".bak");
    return Status::Ok();
}

bool KeepInvoice(const store::InvoiceRecord& invoice, std::int32_t purgeDate) {
    if (store::DateToDayNumber(invoice.invoiceDate) > purgeDate) return true;
    const bool settled = invoice.paidMark == "X" &&
                         store::DateToDayNumber(invoice.departDate) <= purgeDate &&
                         invoice.agentCommissionMark != "Y" && invoice.agentCommissionMark != "Z";
    return !settled;
}

Status StageInvoicePurge(store::DataStore& store, std::int32_t purgeDate, int* removed) {
    std::vector<store::InvoiceRecord> all, keep;
    if (Status s = ledger::ReadAllRecords(store, FileId::Invoices, all); !s) return s;
    std::set<std::int32_t> kept;
    for (auto& r : all) {
        if (!KeepInvoice(r, purgeDate)) continue;
        kept.insert(r.invoiceNo);
        keep.push_back(std::move(r));
    }
    if (removed) *removed = static_cast<int>(all.size() - keep.size());
    ledger::StageRecords(store, FileId::Invoices, keep, ".bak");
    if (Status s = store::RebuildIndexFromRecords(store, store::IndexKind::Invoices); !s) return s;

    std::vector<store::ItineraryRecord> itineraries, keptItineraries;
    if (Status s = ledger::ReadAllRecords(store, FileId::Itineraries, itineraries); !s) return s;
    for (auto& i : itineraries) {
        if (kept.count(i.invoiceNo)) keptItineraries.push_back(std::move(i));
    }
    if (keptItineraries.size() != itineraries.size()) {
        ledger::StageRecords(store, FileId::Itineraries, keptItineraries, ".bak");
        if (Status s = store::BuildMemoryIndex(store, store::IndexKind::Itineraries); !s) return s;
    }
    return Status::Ok();
}

}  // namespace receivables
