#include "invoicing/numbering.h"

#include "store/coding.h"
#include "store/counters.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/records/invoicerecord.h"

namespace invoicing {

std::int32_t ProposeInvoiceNumber(store::DataStore& store) {
    std::int32_t n = store::InvoiceCounter(store);
    if (n > 9999) n = store::kFirstInvoiceNumber;
    (void)store::ReloadInvoiceIndex(store);
    const auto& index = store.index(store::IndexKind::Invoices).numbers;
    for (int tries = 0; tries < 9000; ++tries) {
        if (store::FindInNumberIndex(index, n) == 0) return n;
        n = n >= 9999 ? store::kFirstInvoiceNumber : n + 1;
    }
    return 0;
}

std::string InvoiceNumberText(std::int32_t invoiceNo) {
    return "Inv#" + store::PadLeft(std::to_string(invoiceNo), 6);
}

std::string NextEditLetter(std::string_view stored) {
    const std::string t = store::Trim(stored);
    if (t.empty()) return "A";
    return std::string(1, static_cast<char>(static_cast<unsigned char>(t[0]) + 1));
}

}  // namespace invoicing
