#include "store/records/payrecord.h"

namespace store {

namespace {

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace pay_offsets;
    io.text(kPayDate, 8, r.payDate);
    io.dbl(kNetPay, r.netPay);
    io.dbl(kPeriodMultiplier, r.periodMultiplier);
    io.dbl(kGrossPay, r.grossPay);
    io.dbl(kSpareAmount, r.spareAmount);
    io.dbl(kWithholdingTax, r.withholdingTax);
    io.dbl(kMedicareTax, r.medicareTax);
    io.dbl(kSocialSecurityTax, r.socialSecurityTax);
    io.i16(kEmployeeNo, r.employeeNo);
    io.text(kSpareFlag, 1, r.spareFlag);
    io.dbl(kCommission, r.commission);
    io.text(kUnremitted, 1, r.unremitted);
    io.i16(kChequeNo, r.chequeNo);
    io.blank(kReservedText1, 1);
    io.blank(kReservedText2, 1);
    for (std::size_t i = 0; i < 4; ++i) io.dbl(kDeductions[i], r.deductions[i]);
    for (std::size_t i = 0; i < 2; ++i) io.dbl(kTaxableBenefits[i], r.taxableBenefits[i]);
}

}  // namespace

void EncodePayRecord(const PayRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodePayRecord(ByteView bytes, PayRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Pay record (prd.dta)");
}

}  // namespace store
