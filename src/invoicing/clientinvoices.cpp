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
    // The invoice number and the six lines' references of every invoice, nothing else decoded.
    using namespace store::invoice_offsets;
    constexpr std::size_t kWidth = kReferenceWidth;
    const store::RecordFile::Field fields[] = {{kInvoiceNo, 4},
                                               {kLinesReference, kWidth},
                                               {kLinesReference + kWidth, kWidth},
                                               {kLinesReference + 2 * kWidth, kWidth},
                                               {kLine4Reference, kWidth},
                                               {kLine5Reference, kWidth},
                                               {kLine6Reference, kWidth}};
    constexpr std::size_t stride = 4 + store::InvoiceRecord::kLineCount * kWidth;
    store::Bytes bytes;
    if (!store.file(store::FileId::Invoices).readFields(fields, bytes)) return 0;
    for (std::size_t at = 0; at + stride <= bytes.size(); at += stride) {
        for (std::size_t line = 0; line < store::InvoiceRecord::kLineCount; ++line) {
            if (store::Trim(store::GetText(bytes, at + 4 + line * kWidth, kWidth)) == wanted)
                return store::GetInt32(bytes, at);
        }
    }
    return 0;
}

}  // namespace invoicing
