#include "store/records/payablerecord.h"

namespace store {

namespace {

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace payable_offsets;
    io.text(kEntryDate, 8, r.entryDate);
    io.text(kReference, 10, r.reference);
    io.dbl(kAmount, r.amount);
    io.text(kDescription, 22, r.description);
    io.text(kConjunctionMark, 10, r.conjunctionMark);
    io.i16(kSupplierNo, r.supplierNo);
    io.text(kPaidMark, 1, r.paidMark);
    io.text(kCardPaid, 1, r.cardPaid);
    io.text(kSupplierName, 32, r.supplierName);
    io.dbl(kHomeAmount, r.homeAmount);
    io.i32(kInvoiceNo, r.invoiceNo);
    io.single(kTaxAmount, r.taxAmount);
    io.text(kForeignCurrency, 1, r.foreignCurrency);
    io.dbl(kDepartureDay, r.departureDay);
    io.i16(kChequeNo, r.chequeNo);
    io.text(kStatus, 1, r.status);
    io.i16(kSourceCode, r.sourceCode);
    io.dbl(kTax1, r.tax1);
    io.dbl(kBaseCost, r.baseCost);
    io.dbl(kCommission, r.commission);
    io.dbl(kBalance, r.balance);
    io.single(kCardAmount, r.cardAmount);
    io.text(kCommTaxFlag, 1, r.commTaxFlag);
    io.single(kPartPayment, r.partPayment);
    io.text(kSpareText, 3, r.spareText);
    io.dbl(kBaseFare, r.baseFare);
    io.dbl(kStdFare, r.stdFare);
    io.i16(kClientNo, r.clientNo);
    io.single(kTax2, r.tax2);
    io.i16(kPaxCount, r.paxCount);
    io.text(kSpareCode, 3, r.spareCode);
    io.text(kSupplierClass, 1, r.supplierClass);
    io.text(kAgentMark, 1, r.agentMark);
    io.dbl(kAgentCommission, r.agentCommission);
}

}  // namespace

void EncodePayableRecord(const PayableRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodePayableRecord(ByteView bytes, PayableRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Payables record (pyd.dta)");
}

}  // namespace store
