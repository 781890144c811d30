#pragma once

// PayRecord: one pay of one employee in prd.dta (138 bytes a record), in order of entry. Amounts
// are stored unrounded and, for a reversed pay, negated. Deductions and taxable benefits are the
// employee's standing amounts copied at the pay; they are kept in arrays (index 0 = deduction 1)
// although deduction 2 stands apart from the others on disk.

#include <array>
#include <cstdint>
#include <string>

#include "store/coding.h"

namespace store {

struct PayRecord {
    static constexpr std::size_t kLength = 138;

    std::string payDate;  // 8, date text
    double netPay = 0;
    double periodMultiplier = 0;  // the "Period" box; 1 when it was 0
    double grossPay = 0;          // vacation pay paid with this pay included
    double spareAmount = 0;       // never set: 0
    double withholdingTax = 0;
    double medicareTax = 0;        // employee's share
    double socialSecurityTax = 0;  // employee's share
    std::array<double, 4> deductions{};
    std::int16_t employeeNo = 0;
    std::string spareFlag;  // copy of the employee's spare flag
    double commission = 0;  // as typed for this pay
    std::array<double, 2> taxableBenefits{};
    std::string unremitted;     // "Y" when written; "N" once the deductions are remitted
    std::int16_t chequeNo = 0;  // 0 for a reversal

    Bytes raw;  // the bytes as read; reserved bytes are written back from here
};

namespace pay_offsets {
constexpr std::size_t kPayDate = 0;
constexpr std::size_t kNetPay = 8;
constexpr std::size_t kPeriodMultiplier = 16;
constexpr std::size_t kGrossPay = 24;
constexpr std::size_t kSpareAmount = 32;
constexpr std::size_t kWithholdingTax = 40;
constexpr std::size_t kMedicareTax = 48;
constexpr std::size_t kSocialSecurityTax = 56;
constexpr std::size_t kDeduction2 = 64;
constexpr std::size_t kEmployeeNo = 72;
constexpr std::size_t kSpareFlag = 74;
constexpr std::size_t kCommission = 75;
constexpr std::size_t kDeduction1 = 83;
constexpr std::size_t kDeduction3 = 91;
constexpr std::size_t kDeduction4 = 99;
constexpr std::size_t kTaxableBenefit1 = 107;
constexpr std::size_t kTaxableBenefit2 = 115;
constexpr std::size_t kUnremitted = 123;
constexpr std::size_t kChequeNo = 124;
constexpr std::size_t kReservedText1 = 126;   // 1, blank
constexpr std::size_t kReservedAmount = 127;  // double, 0
constexpr std::size_t kReservedCount = 135;   // int16, 0
constexpr std::size_t kReservedText2 = 137;   // 1, blank
constexpr std::size_t kEnd = kReservedText2 + 1;
static_assert(kEnd == PayRecord::kLength);

constexpr std::array<std::size_t, 4> kDeductions = {kDeduction1, kDeduction2, kDeduction3,
                                                    kDeduction4};
constexpr std::array<std::size_t, 2> kTaxableBenefits = {kTaxableBenefit1, kTaxableBenefit2};
}  // namespace pay_offsets

void EncodePayRecord(const PayRecord& r, Bytes& out);
Status DecodePayRecord(ByteView bytes, PayRecord* r);

inline void Encode(const PayRecord& r, Bytes& out) { EncodePayRecord(r, out); }
inline Status Decode(ByteView b, PayRecord* r) { return DecodePayRecord(b, r); }

}  // namespace store
