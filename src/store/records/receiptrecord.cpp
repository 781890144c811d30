#include "store/records/receiptrecord.h"

namespace store {

namespace {

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace receipt_offsets;
    io.i16(kClientNo, r.clientNo);
    io.i32(kInvoiceNo, r.invoiceNo);
    io.text(kDescription, 25, r.description);
    io.i32(kChequeNo, r.chequeNo);
    io.dbl(kAmount, r.amount);
    io.text(kReceiptDate, 8, r.receiptDate);
    io.single(kTaxAmount, r.taxAmount);
    io.text(kClientClass, 1, r.clientClass);
    io.single(kCardAmount, r.cardAmount);
    io.text(kForeignCurrency, 1, r.foreignCurrency);
    io.i16(kSpareNo, r.spareNo);
    io.single(kCashAmount, r.cashAmount);
    io.dbl(kHomeAmount, r.homeAmount);
}

}  // namespace

void EncodeReceiptRecord(const ReceiptRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodeReceiptRecord(ByteView bytes, ReceiptRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Receipt record (rcd.dta)");
}

}  // namespace store
