#include "invoicing/clientinvoices.h"

#include "store/coding.h"
#include "store/formats.h"
#include "store/messages.h"
#include "store/records/invoicerecord.h"

namespace invoicing {

std::vector<std::string> ListClientInvoices(store::DataStore& store, std::int16_t clientNo) {
    std::vector<std::string> out;
    const store::RecordFile& f = store.file(store::FileId::Invoices);
    const auto& numbers = store.index(store::IndexKind::Invoices).numbers;
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
        if (it->recordNo <= 0) continue;
        store::InvoiceRecord inv;
        const store::Status s = f.readRecord(it->recordNo, &inv);
        if (!s) {
            store::Tell(store.messages(), "Error Number " + s.message(), "Attention!",
                        store::Icon::Warning);
            continue;
        }
        if (inv.clientNo != clientNo) continue;
        const std::string name = store::FixedWidth(inv.invoiceName, 32).substr(0, 24);
        out.push_back(store::FormatNumber(inv.invoiceNo, 5) + " " +
                      store::FixedWidth(inv.invoiceDate, 8) + " " +
                      store::FormatAmount(inv.invoiceTotal, 9) + " " +
                      store::FormatAmount(inv.balanceOwing, 9) + " " + name + std::string(10, ' ') +
                      store::FixedWidth(inv.paidMark, 1));
    }
    return out;
}

std::int32_t FindInvoiceByTicket(store::DataStore& store, std::string_view ticket) {
    const std::string wanted = store::Trim(ticket);
    if (wanted.empty()) return 0;
    const store::RecordFile& f = store.file(store::FileId::Invoices);
    const int n = f.count();
    for (int i = 1; i <= n; ++i) {
        store::InvoiceRecord inv;
        if (!f.readRecord(i, &inv).ok()) continue;
        for (const store::InvoiceLine& line : inv.lines) {
            if (store::Trim(line.reference) == wanted) return inv.invoiceNo;
        }
    }
    return 0;
}

}  // namespace invoicing
