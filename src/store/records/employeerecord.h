#pragma once

// EmployeeRecord: one employee of prl.dta (395 bytes a record), with the standing pay data and
// the year-to-date totals that every pay adds to. The employee number is unique and at least
// 100; a saved record never has 0 pay periods; a new record starts with every year-to-date total
// and the holiday balance at 0. Flags are "Y" or "N"; the purge mark is "X" or blank.
//
// Deductions and taxable benefits are kept in arrays (index 0 = deduction 1) although on disk
// they are scattered between the year-to-date figures; the codec maps each to its own offset.

#include <array>
#include <cstdint>
#include <string>

#include "store/coding.h"

namespace store {

struct EmployeeRecord {
    static constexpr std::size_t kLength = 395;

    std::string lastName;          // 15
    std::string firstName;         // 10
    std::string street;            // 25
    std::string city;              // 25, city and state
    double addToWithholding = 0;   // added to the computed withholding of every pay
    std::string zipCode;           // 11
    std::string socialSecurityNo;  // 11
    std::string phone;             // 12
    double holidayPayBalance = 0;  // held vacation pay, or the vacation part of the last pay
    std::string holdVacationPay;   // "Y": vacation pay is held until paid out
    double payRate = 0;            // standard pay for one period
    std::string married;           // "Y" married table, "N" single table
    std::int16_t withholdingAllowances = 0;
    std::string purgeMark;  // "X": remove at the next purge of records
    double ytdNetPay = 0;
    double ytdPayPeriods = 0;  // sum of the period multipliers of the pays
    double ytdGrossPay = 0;
    double ytdSpareAmount = 0;  // sum of the pay records' spare amounts
    double ytdWithholding = 0;
    std::string spareFlag;               // copied into every pay record; blank
    std::int16_t employeeNo = 0;         // 100 or more
    std::string paidThisYear;            // "Y" once paid this year
    std::string startDate;               // 8, date text
    std::string endDate;                 // 8, date text
    double standardCommission = 0;       // commission (or advance on it) per period
    std::array<double, 4> deductions{};  // per pay
    std::array<double, 4> ytdDeductions{};
    double ytdMedicare = 0;        // employee's share
    double ytdSocialSecurity = 0;  // employee's share
    double ytdCommission = 0;
    std::string includeFuta;                  // "Y": unemployment tax is charged
    std::array<double, 2> taxableBenefits{};  // per pay
    std::array<double, 2> ytdTaxableBenefits{};
    std::int16_t payPeriods = 0;  // pay periods in a year: 52, 26, 12 ...
    double vacationPayRate = 0;   // fraction of pay, .04 = 4 %

    Bytes raw;  // the bytes as read; reserved bytes are written back from here
};

namespace employee_offsets {
constexpr std::size_t kLastName = 0;
constexpr std::size_t kFirstName = 15;
constexpr std::size_t kStreet = 25;
constexpr std::size_t kCity = 50;
constexpr std::size_t kReservedText1 = 75;  // 8, blank
constexpr std::size_t kAddToWithholding = 83;
constexpr std::size_t kReservedAmount1 = 91;  // double, 0
constexpr std::size_t kZipCode = 99;
constexpr std::size_t kSocialSecurityNo = 110;
constexpr std::size_t kPhone = 121;
constexpr std::size_t kReservedAmounts = 133;  // 4 doubles, 0
constexpr std::size_t kReservedText2 = 165;    // 1, blank
constexpr std::size_t kHolidayPayBalance = 166;
constexpr std::size_t kHoldVacationPay = 174;
constexpr std::size_t kPayRate = 175;
constexpr std::size_t kMarried = 183;
constexpr std::size_t kWithholdingAllowances = 184;
constexpr std::size_t kPurgeMark = 186;
constexpr std::size_t kYtdNetPay = 187;
constexpr std::size_t kYtdPayPeriods = 195;
constexpr std::size_t kYtdGrossPay = 203;
constexpr std::size_t kYtdSpareAmount = 211;
constexpr std::size_t kYtdWithholding = 219;
constexpr std::size_t kSpareFlag = 227;
constexpr std::size_t kEmployeeNo = 228;
constexpr std::size_t kPaidThisYear = 230;
constexpr std::size_t kStartDate = 231;
constexpr std::size_t kEndDate = 239;
constexpr std::size_t kStandardCommission = 247;
constexpr std::size_t kDeduction1 = 255;
constexpr std::size_t kYtdDeduction1 = 263;
constexpr std::size_t kYtdDeduction2 = 271;
constexpr std::size_t kYtdMedicare = 279;
constexpr std::size_t kYtdSocialSecurity = 287;
constexpr std::size_t kDeduction2 = 295;
constexpr std::size_t kYtdCommission = 303;
constexpr std::size_t kIncludeFuta = 311;
constexpr std::size_t kDeduction3 = 312;
constexpr std::size_t kDeduction4 = 320;
constexpr std::size_t kTaxableBenefit1 = 328;
constexpr std::size_t kYtdDeduction3 = 336;
constexpr std::size_t kYtdDeduction4 = 344;
constexpr std::size_t kYtdTaxableBenefit1 = 352;
constexpr std::size_t kPayPeriods = 360;
constexpr std::size_t kTaxableBenefit2 = 362;
constexpr std::size_t kYtdTaxableBenefit2 = 370;
constexpr std::size_t kReservedAmount2 = 378;  // double, 0
constexpr std::size_t kVacationPayRate = 386;
constexpr std::size_t kReservedText3 = 394;  // 1, blank
constexpr std::size_t kEnd = kReservedText3 + 1;
static_assert(kEnd == EmployeeRecord::kLength);

constexpr std::array<std::size_t, 4> kDeductions = {kDeduction1, kDeduction2, kDeduction3,
                                                    kDeduction4};
constexpr std::array<std::size_t, 4> kYtdDeductions = {kYtdDeduction1, kYtdDeduction2,
                                                       kYtdDeduction3, kYtdDeduction4};
constexpr std::array<std::size_t, 2> kTaxableBenefits = {kTaxableBenefit1, kTaxableBenefit2};
constexpr std::array<std::size_t, 2> kYtdTaxableBenefits = {kYtdTaxableBenefit1,
                                                            kYtdTaxableBenefit2};
}  // namespace employee_offsets

void EncodeEmployeeRecord(const EmployeeRecord& r, Bytes& out);
Status DecodeEmployeeRecord(ByteView bytes, EmployeeRecord* r);

inline void Encode(const EmployeeRecord& r, Bytes& out) { EncodeEmployeeRecord(r, out); }
inline Status Decode(ByteView b, EmployeeRecord* r) { return DecodeEmployeeRecord(b, r); }

}  // namespace store
