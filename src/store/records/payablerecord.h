#pragma once

// PayableRecord: one 205-byte record of pyd.dta per amount owed to or paid to a supplier, and the
// layout of the six detail lines of the invoice being entered in the scratch file pyx. Lines are
// appended and then changed in place as they are paid. Money is in the supplier's currency of
// payment (`foreignCurrency`) unless noted.

#include <cstdint>
#include <string>

#include "store/coding.h"

namespace store {

struct PayableRecord {
    static constexpr std::size_t kLength = 205;

    std::string entryDate;        // 8, accounting date dd-mm-yy
    std::string reference;        // 10, ticket or reference number
    double amount = 0;            // base cost + taxes - commission - commission tax
    std::string description;      // 22
    std::string conjunctionMark;  // 10: "CONJ" or spaces
    std::int16_t supplierNo = 0;  // supplier owed
    std::string paidMark;         // "X" once settled
    std::string cardPaid;         // "C": paid by the client's card to the supplier
    std::string supplierName;     // 32, at the time
    double homeAmount = 0;        // foreign-currency supplier: amount in home currency
    std::int32_t invoiceNo = 0;   // 1 for lines entered without an invoice
    float taxAmount = 0;          // tax on the commission / "Comm Tax Debit"
    std::string foreignCurrency;  // "Y": supplier paid in the second currency
    double departureDay = 0;      // DayNumber of the trip's departure
    std::int16_t chequeNo = 0;    // cheque that paid the line, or of a payment record
    std::string status;           // status letter: "Y", "B", "N", "C", "T", "W", "M", "X"
    std::int16_t sourceCode = 0;  // 0, 6 or 100; nothing reads it
    double tax1 = 0;              // totals over the passengers from here on
    double baseCost = 0;
    double commission = 0;
    double balance = 0;       // still to be paid on the line
    float cardAmount = 0;     // part paid by the client's card
    std::string commTaxFlag;  // "Y": tax is charged on the commission
    float partPayment = 0;    // being paid in a cheque run still open
    std::string spareText;    // 3, unused, never written
    double baseFare = 0;
    double stdFare = 0;
    std::int16_t clientNo = 0;  // client of the invoice
    float tax2 = 0;
    std::int16_t paxCount = 0;
    std::string spareCode;       // 3, unused, written as spaces
    std::string supplierClass;   // the supplier's class letter
    std::string agentMark;       // agent-commission state: "N", "Y", "X", "J"
    double agentCommission = 0;  // the sales agent's share of the commission

    Bytes raw;  // the bytes as read
};

namespace payable_offsets {
constexpr std::size_t kEntryDate = 0;
constexpr std::size_t kReference = 8;
constexpr std::size_t kAmount = 18;
constexpr std::size_t kDescription = 26;
constexpr std::size_t kConjunctionMark = 48;
constexpr std::size_t kSupplierNo = 58;
constexpr std::size_t kPaidMark = 60;
constexpr std::size_t kCardPaid = 61;
constexpr std::size_t kSupplierName = 62;
constexpr std::size_t kHomeAmount = 94;
constexpr std::size_t kInvoiceNo = 102;
constexpr std::size_t kTaxAmount = 106;
constexpr std::size_t kForeignCurrency = 110;
constexpr std::size_t kDepartureDay = 111;
constexpr std::size_t kChequeNo = 119;
constexpr std::size_t kStatus = 121;
constexpr std::size_t kSourceCode = 122;
constexpr std::size_t kTax1 = 124;
constexpr std::size_t kBaseCost = 132;
constexpr std::size_t kCommission = 140;
constexpr std::size_t kBalance = 148;
constexpr std::size_t kCardAmount = 156;
constexpr std::size_t kCommTaxFlag = 160;
constexpr std::size_t kPartPayment = 161;
constexpr std::size_t kSpareText = 165;
constexpr std::size_t kBaseFare = 168;
constexpr std::size_t kStdFare = 176;
constexpr std::size_t kClientNo = 184;
constexpr std::size_t kTax2 = 186;
constexpr std::size_t kPaxCount = 190;
constexpr std::size_t kSpareCode = 192;
constexpr std::size_t kSupplierClass = 195;
constexpr std::size_t kAgentMark = 196;
constexpr std::size_t kAgentCommission = 197;
constexpr std::size_t kEnd = kAgentCommission + 8;
static_assert(kEnd == PayableRecord::kLength);
}  // namespace payable_offsets

void EncodePayableRecord(const PayableRecord& r, Bytes& out);
Status DecodePayableRecord(ByteView bytes, PayableRecord* r);

inline void Encode(const PayableRecord& r, Bytes& out) { EncodePayableRecord(r, out); }
inline Status Decode(ByteView b, PayableRecord* r) { return DecodePayableRecord(b, r); }

}  // namespace store
