#pragma once

// SupplierRecord: one 286-byte record of pyb.dta per supplier (a payable account): address, type
// and currency, standard commission rate and commission tax, and the running totals in the
// supplier's currency of payment. The totals are kept by the invoice posting, payables
// transactions, the cheque run, refunds, small-balance clearing, tax remittance and the year end.

#include <cstdint>
#include <string>

#include "store/coding.h"

namespace store {

struct SupplierRecord {
    static constexpr std::size_t kLength = 286;

    std::string name;              // 32, upper case; first five letters are the name key
    std::string street;            // 25
    std::string city;              // 25
    std::string zipCode;           // 11
    std::string phone;             // 12
    std::string street2;           // 25, second address line
    std::int16_t supplierNo = 0;   // 100..9999, unique
    double totalPurchases = 0;     // current year, supplier's currency
    double totalPaid = 0;          // current year
    double balance = 0;            // owed to the supplier
    std::string supplierClass;     // first letter of the supplier type; "M" when none
    std::string foreignCurrency;   // "Y": paid in the second currency; "N": home
    std::string phone2;            // 12
    std::int16_t spareNo = 0;      // unused; every save writes 0
    double nextYearPurchases = 0;  // dated after the year-end date
    std::string taxNumber;         // 10, sales-tax number, reference only
    std::string purgeMark;         // "X": remove at the next purge
    double lastYearPurchases = 0;
    double priorYearPurchases = 0;
    float commissionRate = 0;   // standard commission, 0..0.99
    std::string commissionTax;  // 3: "YES" or "NO "
    std::string email;          // 40
    std::string spareText;      // 32, unused; spaces from creation on

    Bytes raw;  // the bytes as read
};

namespace supplier_offsets {
constexpr std::size_t kName = 0;
constexpr std::size_t kStreet = 32;
constexpr std::size_t kCity = 57;
constexpr std::size_t kZipCode = 82;
constexpr std::size_t kPhone = 93;
constexpr std::size_t kStreet2 = 105;
constexpr std::size_t kSupplierNo = 130;
constexpr std::size_t kTotalPurchases = 132;
constexpr std::size_t kTotalPaid = 140;
constexpr std::size_t kBalance = 148;
constexpr std::size_t kSupplierClass = 156;
constexpr std::size_t kForeignCurrency = 157;
constexpr std::size_t kPhone2 = 158;
constexpr std::size_t kSpareNo = 170;
constexpr std::size_t kNextYearPurchases = 172;
constexpr std::size_t kTaxNumber = 180;
constexpr std::size_t kPurgeMark = 190;
constexpr std::size_t kLastYearPurchases = 191;
constexpr std::size_t kPriorYearPurchases = 199;
constexpr std::size_t kCommissionRate = 207;
constexpr std::size_t kCommissionTax = 211;
constexpr std::size_t kEmail = 214;
constexpr std::size_t kSpareText = 254;
constexpr std::size_t kEnd = kSpareText + 32;
static_assert(kEnd == SupplierRecord::kLength);
}  // namespace supplier_offsets

void EncodeSupplierRecord(const SupplierRecord& r, Bytes& out);
Status DecodeSupplierRecord(ByteView bytes, SupplierRecord* r);

inline void Encode(const SupplierRecord& r, Bytes& out) { EncodeSupplierRecord(r, out); }
inline Status Decode(ByteView b, SupplierRecord* r) { return DecodeSupplierRecord(b, r); }

}  // namespace store
