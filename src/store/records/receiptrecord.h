#pragma once

// ReceiptRecord: one 75-byte record of rcd.dta per amount received from a client, written by
// the receipts screen and by the invoice posting for what was paid at invoicing. Receipts are
// appended and never rewritten. The home-currency value of a receipt is `amount` unless
// `foreignCurrency` is "Y", then `homeAmount`.

#include <cstdint>
#include <string>

#include "store/coding.h"

namespace store {

struct ReceiptRecord {
    static constexpr std::size_t kLength = 75;

    std::int16_t clientNo = 0;   // client who paid
    std::int32_t invoiceNo = 0;  // invoice the amount is applied to; 1 = none
    std::string description;     // 25
    std::int32_t chequeNo = 0;
    double amount = 0;            // total received including tax, receipt currency
    std::string receiptDate;      // 8, dd-mm-yy
    float taxAmount = 0;          // tax part of `amount`, receipt currency
    std::string clientClass;      // the client's class letter at the time
    float cardAmount = 0;         // paid by card; written by the invoice posting only
    std::string foreignCurrency;  // "Y": received in the second currency; "N": home
    std::int16_t spareNo = 0;     // unused, 0
    float cashAmount = 0;         // cash part
    double homeAmount = 0;        // foreign receipt: amount x fodRate; else 0

    Bytes raw;  // the bytes as read
};

namespace receipt_offsets {
constexpr std::size_t kClientNo = 0;
constexpr std::size_t kInvoiceNo = 2;
constexpr std::size_t kDescription = 6;
constexpr std::size_t kChequeNo = 31;
constexpr std::size_t kAmount = 35;
constexpr std::size_t kReceiptDate = 43;
constexpr std::size_t kTaxAmount = 51;
constexpr std::size_t kClientClass = 55;
constexpr std::size_t kCardAmount = 56;
constexpr std::size_t kForeignCurrency = 60;
constexpr std::size_t kSpareNo = 61;
constexpr std::size_t kCashAmount = 63;
constexpr std::size_t kHomeAmount = 67;
constexpr std::size_t kEnd = kHomeAmount + 8;
static_assert(kEnd == ReceiptRecord::kLength);
}  // namespace receipt_offsets

void EncodeReceiptRecord(const ReceiptRecord& r, Bytes& out);
Status DecodeReceiptRecord(ByteView bytes, ReceiptRecord* r);

inline void Encode(const ReceiptRecord& r, Bytes& out) { EncodeReceiptRecord(r, out); }
inline Status Decode(ByteView b, ReceiptRecord* r) { return DecodeReceiptRecord(b, r); }

}  // namespace store
