#include "store/records/voucherrecord.h"

namespace store {

namespace {

template <class Io, class R>
void MapVoucher(Io& io, R& r) {
    using namespace voucher_offsets;
    io.i32(kVoucherNo, r.voucherNo);
    io.text(kVoucherDate, 8, r.voucherDate);
    io.text(kArrivalDate, 8, r.arrivalDate);
    io.text(kDepartureDate, 8, r.departureDate);
    io.i16(kInvoiceNo, r.invoiceNo);
    io.i16(kSupplierNo, r.supplierNo);
    io.text(kSupplierName, 32, r.supplierName);
    io.text(kSupplierStreet, 32, r.supplierStreet);
    io.text(kSupplierStreet2, 32, r.supplierStreet2);
    io.text(kSupplierCity, 32, r.supplierCity);
    io.text(kSupplierZipCode, 7, r.supplierZipCode);
    io.text(kSupplierPhone, 12, r.supplierPhone);
    io.text(kSupplierPhone2, 12, r.supplierPhone2);
    io.i16(kPassengers, r.passengers);
    io.single(kPrice, r.price);
    io.single(kTotal, r.total);
    io.text(kReference, 10, r.reference);
    io.text(kSupplierReference, 10, r.supplierReference);
    io.text(kConsultant, 32, r.consultant);
    io.i16(kServiceChoice1, r.serviceChoice1);
    io.i16(kServiceChoice2, r.serviceChoice2);
    io.i16(kPaymentChoice, r.paymentChoice);
    io.i16(kExtrasChoice, r.extrasChoice);
    io.text(kComments, 32, r.comments);
    io.text(kCompany, 32, r.company);
    io.text(kClient, 32, r.client);
    io.single(kTax, r.tax);
    io.text(kEmail, 40, r.email);
}

template <class Io, class List>
void MapList(Io& io, std::size_t off, List& list) {
    for (std::size_t i = 0; i < list.size(); ++i) io.text(off + 32 * i, 32, list[i]);
}

template <class Io, class R>
void MapVoucherText(Io& io, R& r) {
    using namespace voucher_text_offsets;
    io.i32(kLastVoucherNo, r.lastVoucherNo);
    MapList(io, kServiceList1, r.serviceList1);
    MapList(io, kServiceList2, r.serviceList2);
    MapList(io, kPaymentMethods, r.paymentMethods);
    MapList(io, kExtras, r.extras);
}

}  // namespace

void EncodeVoucherRecord(const VoucherRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { MapVoucher(io, rec); });
}

Status DecodeVoucherRecord(ByteView bytes, VoucherRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { MapVoucher(io, rec); }, "Voucher record (vcd.dta)");
}

void EncodeVoucherTextRecord(const VoucherTextRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { MapVoucherText(io, rec); });
}

Status DecodeVoucherTextRecord(ByteView bytes, VoucherTextRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { MapVoucherText(io, rec); },
        "Voucher text record (vcr.dta)");
}

}  // namespace store
