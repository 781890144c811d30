#include "store/counters.h"

namespace store {

std::int16_t PeekJournalNumber(const DataStore& store) {
    const std::int16_t last = store.settings.journalNumber;
    return last >= kJournalWrapAbove || last < 0 ? 1 : static_cast<std::int16_t>(last + 1);
}

std::int16_t AdvanceJournalNumber(DataStore& store) {
    store.settings.journalNumber = PeekJournalNumber(store);
    (void)store.saveSettings();
    return store.settings.journalNumber;
}

std::int32_t InvoiceCounter(const DataStore& store) {
    return store.settings.invoiceNumber < kFirstInvoiceNumber ? kFirstInvoiceNumber
                                                              : store.settings.invoiceNumber;
}

Status StoreInvoiceNumber(DataStore& store, std::int32_t invoiceNo) {
    store.settings.invoiceNumber = invoiceNo > kInvoiceWrapAbove ? kFirstInvoiceNumber : invoiceNo;
    return store.saveSettings();
}

std::int16_t NextChequeNumber(const DataStore& store, ChequeAccount account) {
    const std::int16_t n = account == ChequeAccount::Usd ? store.settings.usdChequeNumber
                                                         : store.settings.fodChequeNumber;
    return n <= 0 || n > kChequeWrapAbove ? kFirstChequeNumber : n;
}

Status StoreChequeNumber(DataStore& store, ChequeAccount account, std::int16_t used,
                         std::int16_t wrapAbove) {
    const std::int16_t next =
        used >= wrapAbove || used < 0 ? kFirstChequeNumber : static_cast<std::int16_t>(used + 1);
    (account == ChequeAccount::Usd ? store.settings.usdChequeNumber
                                   : store.settings.fodChequeNumber) = next;
    return store.saveSettings();
}

std::int64_t NextTicketNumber(const DataStore& store) {
    std::int64_t n = 0;
    for (char c : Trim(store.settings.nextTicketNumber)) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    return n;
}

Status StoreTicketNumber(DataStore& store, std::int64_t ticket, bool conjunction) {
    store.settings.nextTicketNumber = std::to_string(ticket + (conjunction ? 2 : 1));
    return store.saveSettings();
}

}  // namespace store
