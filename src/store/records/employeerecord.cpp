#include "store/records/employeerecord.h"

namespace store {

namespace {

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace employee_offsets;
    io.text(kLastName, 15, r.lastName);
    io.text(kFirstName, 10, r.firstName);
    io.text(kStreet, 25, r.street);
    io.text(kCity, 25, r.city);
    io.blank(kReservedText1, 8);
    io.dbl(kAddToWithholding, r.addToWithholding);
    io.text(kZipCode, 11, r.zipCode);
    io.text(kSocialSecurityNo, 11, r.socialSecurityNo);
    io.text(kPhone, 12, r.phone);
    io.blank(kReservedText2, 1);
    io.dbl(kHolidayPayBalance, r.holidayPayBalance);
    io.text(kHoldVacationPay, 1, r.holdVacationPay);
    io.dbl(kPayRate, r.payRate);
    io.text(kMarried, 1, r.married);
    io.i16(kWithholdingAllowances, r.withholdingAllowances);
    io.text(kPurgeMark, 1, r.purgeMark);
    io.dbl(kYtdNetPay, r.ytdNetPay);
    io.dbl(kYtdPayPeriods, r.ytdPayPeriods);
    io.dbl(kYtdGrossPay, r.ytdGrossPay);
    io.dbl(kYtdSpareAmount, r.ytdSpareAmount);
    io.dbl(kYtdWithholding, r.ytdWithholding);
    io.text(kSpareFlag, 1, r.spareFlag);
    io.i16(kEmployeeNo, r.employeeNo);
    io.text(kPaidThisYear, 1, r.paidThisYear);
    io.text(kStartDate, 8, r.startDate);
    io.text(kEndDate, 8, r.endDate);
    io.dbl(kStandardCommission, r.standardCommission);
    io.dbl(kYtdMedicare, r.ytdMedicare);
    io.dbl(kYtdSocialSecurity, r.ytdSocialSecurity);
    io.dbl(kYtdCommission, r.ytdCommission);
    io.text(kIncludeFuta, 1, r.includeFuta);
    io.i16(kPayPeriods, r.payPeriods);
    io.dbl(kVacationPayRate, r.vacationPayRate);
    io.blank(kReservedText3, 1);
    for (std::size_t i = 0; i < 4; ++i) {
        io.dbl(kDeductions[i], r.deductions[i]);
        io.dbl(kYtdDeductions[i], r.ytdDeductions[i]);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        io.dbl(kTaxableBenefits[i], r.taxableBenefits[i]);
        io.dbl(kYtdTaxableBenefits[i], r.ytdTaxableBenefits[i]);
    }
}

}  // namespace

void EncodeEmployeeRecord(const EmployeeRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodeEmployeeRecord(ByteView bytes, EmployeeRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Employee record (prl.dta)");
}

}  // namespace store
