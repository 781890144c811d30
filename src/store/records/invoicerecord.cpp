#include "store/records/invoicerecord.h"

namespace store {

namespace {

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace invoice_offsets;
    io.blank(kReserved0, 1);
    io.i32(kInvoiceNo, r.invoiceNo);
    io.i16(kClientNo, r.clientNo);
    io.text(kInvoiceDate, 8, r.invoiceDate);
    io.text(kDueDate, 8, r.dueDate);
    io.text(kDepartDate, 8, r.departDate);
    io.text(kReturnDate, 8, r.returnDate);
    io.i16(kAgentNo, r.agentNo);
    io.text(kTravelFrom, 20, r.travelFrom);
    io.text(kTravelTo, 20, r.travelTo);
    io.text(kBillPhone, 12, r.billPhone);
    io.single(kCashReceived, r.cashReceived);
    io.single(kServiceFee, r.serviceFee);
    io.dbl(kBalanceOwing, r.balanceOwing);
    io.dbl(kAmountPaid, r.amountPaid);
    io.i16(kCommentNo, r.commentNo);
    io.dbl(kInvoiceTotal, r.invoiceTotal);
    io.text(kPaidMark, 1, r.paidMark);
    io.text(kClientClass, 1, r.clientClass);
    io.text(kAgentCommissionMark, 1, r.agentCommissionMark);
    io.text(kForeignCurrency, 1, r.foreignCurrency);
    io.blank(kReserved131, 1);
    io.blank(kReserved262, 1);
    io.text(kAccountingDate, 8, r.accountingDate);
    io.text(kAgentRateText, 10, r.agentRateText);
    io.dbl(kTaxTotal, r.taxTotal);
    io.text(kInvoiceName, 32, r.invoiceName);
    io.text(kCardNumber1, 20, r.cardNumber1);
    io.text(kCardNumber2, 20, r.cardNumber2);
    io.single(kInsuranceCommissionAdjust, r.insuranceCommissionAdjust);
    io.single(kOtherCommissionAdjust, r.otherCommissionAdjust);
    io.blank(kReserved565, 1);
    io.text(kPaymentMethod, 1, r.paymentMethod);
    io.blank(kReserved567, 1);
    io.text(kEditLetter, 1, r.editLetter);
    io.i16(kServiceIndex, r.serviceIndex);
    io.i32(kCommentCodes, r.commentCodes);
    io.text(kBillStreet2, 25, r.billStreet2);
    io.text(kBillStreet, 25, r.billStreet);
    io.text(kBillCity, 21, r.billCity);
    io.text(kBillZip, 11, r.billZip);
    io.text(kSaveKind, 1, r.saveKind);
    io.text(kItineraryMark, 1, r.itineraryMark);
    for (std::size_t i = 0; i < InvoiceRecord::kPassengerCount; ++i) {
        io.text(kPassengers[i], kPassengerWidth, r.passengers[i]);
    }
    for (std::size_t i = 0; i < InvoiceRecord::kLineCount; ++i) {
        const LineOffsets& o = kLines[i];
        auto& line = r.lines[i];
        io.i16(o.supplierNo, line.supplierNo);
        io.i16(o.pax, line.pax);
        io.single(o.unitCost, line.unitCost);
        io.single(o.unitCommission, line.unitCommission);
        io.single(o.unitFare, line.unitFare);
        io.single(o.unitStdFare, line.unitStdFare);
        io.single(o.unitTax1, line.unitTax1);
        io.single(o.unitTax2, line.unitTax2);
        io.text(o.reference, kReferenceWidth, line.reference);
        io.text(o.commTaxFlag, 1, line.commTaxFlag);
        io.single(o.unitCard, line.unitCard);
        io.text(o.conjMark, kConjMarkWidth, line.conjMark);
        io.text(o.cardPaid, 1, line.cardPaid);
    }
}

}  // namespace

bool IsEmptyLine(const InvoiceLine& line) {
    return line.unitCost == 0 && line.unitCommission == 0 && line.unitFare == 0;
}

void BlankInvoiceReservedMarks(InvoiceRecord& r) {
    if (r.raw.size() != InvoiceRecord::kLength) return;
    r.raw[invoice_offsets::kReserved262] = ' ';
    r.raw[invoice_offsets::kReserved567] = ' ';
}

void EncodeInvoiceRecord(const InvoiceRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodeInvoiceRecord(ByteView bytes, InvoiceRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Invoice record (inv.dta)");
}

}  // namespace store
