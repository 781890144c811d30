#pragma once

// VoucherRecord: one service voucher of vcd.dta (401 bytes a record), addressed to a supplier.
// The supplier's name, address and phones are copied in at each save, so later changes to the
// supplier do not reach saved vouchers. The four list choices are positions in the pick lists of
// the VoucherTextRecord (0 = first entry, -1 = none), not texts.
//
// VoucherTextRecord: the single record of vcr.dta (3332 bytes) with the last voucher number and
// the four pick lists of 26 entries each. An entry is in use when its trimmed text sorts after
// "1". A missing or empty file reads as a record of blanks and zero.

#include <array>
#include <cstdint>
#include <string>

#include "store/coding.h"

namespace store {

struct VoucherRecord {
    static constexpr std::size_t kLength = 401;

    std::int32_t voucherNo = 0;
    std::string voucherDate;     // 8, date of the last save
    std::string arrivalDate;     // 8
    std::string departureDate;   // 8
    std::int16_t invoiceNo = 0;  // invoice shown at the save; 0 when none
    std::int16_t supplierNo = 0;
    std::string supplierName;     // 32
    std::string supplierStreet;   // 32 (the supplier's 25)
    std::string supplierStreet2;  // 32 (the supplier's 25)
    std::string supplierCity;     // 32 (the supplier's 25)
    std::string supplierZipCode;  // 7, first 7 characters of the supplier's zip code
    std::string supplierPhone;    // 12
    std::string supplierPhone2;   // 12, printed as the fax number
    std::int16_t passengers = 0;  // "Pax"
    float price = 0;              // total unit price, tax included
    float total = 0;
    std::string reference;            // 10, our reference
    std::string supplierReference;    // 10
    std::string consultant;           // 32
    std::int16_t serviceChoice1 = 0;  // position in the first service list
    std::int16_t serviceChoice2 = 0;  // position in the second service list
    std::int16_t paymentChoice = 0;   // position in the payment-method list
    std::int16_t extrasChoice = 0;    // position in the extras list
    std::string comments;             // 32
    std::string company;              // 32, the passenger's company
    std::string client;               // 32, the passenger's name
    float tax = 0;                    // tax on the commission, where it applies
    std::string email;                // 40

    Bytes raw;  // the bytes as read; written back under the fields
};

namespace voucher_offsets {
constexpr std::size_t kVoucherNo = 0;
constexpr std::size_t kVoucherDate = 4;
constexpr std::size_t kArrivalDate = 12;
constexpr std::size_t kDepartureDate = 20;
constexpr std::size_t kInvoiceNo = 28;
constexpr std::size_t kSupplierNo = 30;
constexpr std::size_t kSupplierName = 32;
constexpr std::size_t kSupplierStreet = 64;
constexpr std::size_t kSupplierStreet2 = 96;
constexpr std::size_t kSupplierCity = 128;
constexpr std::size_t kSupplierZipCode = 160;
constexpr std::size_t kSupplierPhone = 167;
constexpr std::size_t kSupplierPhone2 = 179;
constexpr std::size_t kPassengers = 191;
constexpr std::size_t kPrice = 193;
constexpr std::size_t kTotal = 197;
constexpr std::size_t kReference = 201;
constexpr std::size_t kSupplierReference = 211;
constexpr std::size_t kConsultant = 221;
constexpr std::size_t kServiceChoice1 = 253;
constexpr std::size_t kServiceChoice2 = 255;
constexpr std::size_t kPaymentChoice = 257;
constexpr std::size_t kExtrasChoice = 259;
constexpr std::size_t kComments = 261;
constexpr std::size_t kCompany = 293;
constexpr std::size_t kClient = 325;
constexpr std::size_t kTax = 357;
constexpr std::size_t kEmail = 361;
constexpr std::size_t kEnd = kEmail + 40;
static_assert(kEnd == VoucherRecord::kLength);
}  // namespace voucher_offsets

struct VoucherTextRecord {
    static constexpr std::size_t kLength = 3332;
    static constexpr std::size_t kListEntries = 26;
    using List = std::array<std::string, kListEntries>;  // 32 each

    std::int32_t lastVoucherNo = 0;  // number of the voucher saved last; 0 before the first
    List serviceList1;
    List serviceList2;
    List paymentMethods;
    List extras;

    Bytes raw;  // the bytes as read; written back under the fields
};

namespace voucher_text_offsets {
constexpr std::size_t kLastVoucherNo = 0;
constexpr std::size_t kServiceList1 = 4;  // 26 x 32 each list
constexpr std::size_t kServiceList2 = 836;
constexpr std::size_t kPaymentMethods = 1668;
constexpr std::size_t kExtras = 2500;
constexpr std::size_t kEnd = kExtras + 26 * 32;
static_assert(kEnd == VoucherTextRecord::kLength);
}  // namespace voucher_text_offsets

void EncodeVoucherRecord(const VoucherRecord& r, Bytes& out);
Status DecodeVoucherRecord(ByteView bytes, VoucherRecord* r);
void EncodeVoucherTextRecord(const VoucherTextRecord& r, Bytes& out);
Status DecodeVoucherTextRecord(ByteView bytes, VoucherTextRecord* r);

inline void Encode(const VoucherRecord& r, Bytes& out) { EncodeVoucherRecord(r, out); }
inline Status Decode(ByteView b, VoucherRecord* r) { return DecodeVoucherRecord(b, r); }
inline void Encode(const VoucherTextRecord& r, Bytes& out) { EncodeVoucherTextRecord(r, out); }
inline Status Decode(ByteView b, VoucherTextRecord* r) { return DecodeVoucherTextRecord(b, r); }

}  // namespace store
