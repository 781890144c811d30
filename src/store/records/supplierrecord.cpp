#include "store/records/supplierrecord.h"

namespace store {

namespace {

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace supplier_offsets;
    io.text(kName, 32, r.name);
    io.text(kStreet, 25, r.street);
    io.text(kCity, 25, r.city);
    io.text(kZipCode, 11, r.zipCode);
    io.text(kPhone, 12, r.phone);
    io.text(kStreet2, 25, r.street2);
    io.i16(kSupplierNo, r.supplierNo);
    io.dbl(kTotalPurchases, r.totalPurchases);
    io.dbl(kTotalPaid, r.totalPaid);
    io.dbl(kBalance, r.balance);
    io.text(kSupplierClass, 1, r.supplierClass);
    io.text(kForeignCurrency, 1, r.foreignCurrency);
    io.text(kPhone2, 12, r.phone2);
    io.i16(kSpareNo, r.spareNo);
    io.dbl(kNextYearPurchases, r.nextYearPurchases);
    io.text(kTaxNumber, 10, r.taxNumber);
    io.text(kPurgeMark, 1, r.purgeMark);
    io.dbl(kLastYearPurchases, r.lastYearPurchases);
    io.dbl(kPriorYearPurchases, r.priorYearPurchases);
    io.single(kCommissionRate, r.commissionRate);
    io.text(kCommissionTax, 3, r.commissionTax);
    io.text(kEmail, 40, r.email);
    io.text(kSpareText, 32, r.spareText);
}

}  // namespace

void EncodeSupplierRecord(const SupplierRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodeSupplierRecord(ByteView bytes, SupplierRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Supplier record (pyb.dta)");
}

}  // namespace store
