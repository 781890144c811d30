#pragma once

// InvoiceRecord: one 889-byte record of inv.dta per invoice: the client billed, the dates, up to
// eight passengers, up to six detail lines, the service fee, what was paid at invoicing and the
// totals the posting computed. Amounts are in the invoice's currency (`foreignCurrency`).
//
// Detail lines 1 to 3 are stored as parallel arrays (all supplier numbers, then all pax counts,
// ...); lines 4 to 6 have their fields scattered through the record. The struct shows all six
// lines alike; the offset table below says where each field of each line lives.

#include <array>
#include <cstdint>
#include <string>

#include "store/coding.h"

namespace store {

// One detail line: what was bought from one supplier, for `pax` units, at unit prices.
struct InvoiceLine {
    std::int16_t supplierNo = 0;  // SupplierRecord `supplierNo`
    std::int16_t pax = 0;         // number of passengers (units)
    float unitCost = 0;           // base cost per unit, owed to the supplier
    float unitCommission = 0;     // commission per unit, an amount
    float unitFare = 0;           // base fare per unit charged to the client
    float unitStdFare = 0;        // published fare per unit, for information
    float unitTax1 = 0;
    float unitTax2 = 0;
    std::string reference;    // 10: ticket or booking reference
    std::string commTaxFlag;  // 1: "Y" when the commission carries sales tax
    float unitCard = 0;       // per unit paid by the client to the supplier by card
    std::string conjMark;     // 4: "CONJ" for a conjunction ticket
    std::string cardPaid;     // 1: "C" when stored with payment method CRED. CARD

    bool operator==(const InvoiceLine&) const = default;
};

// A line is empty when its cost, commission and fare are all 0.
bool IsEmptyLine(const InvoiceLine& line);

// A default-constructed record is the cleared invoice: every text blank, every number 0.
struct InvoiceRecord {
    static constexpr std::size_t kLength = 889;
    static constexpr std::size_t kLineCount = 6;
    static constexpr std::size_t kPassengerCount = 8;

    std::int32_t invoiceNo = 0;
    std::int16_t clientNo = 0;        // client billed
    std::string invoiceDate;          // 8, date text
    std::string dueDate;              // 8
    std::string departDate;           // 8
    std::string returnDate;           // 8
    std::int16_t agentNo = 0;         // sales agent; 0 = none
    std::string travelFrom;           // 20
    std::string travelTo;             // 20
    std::string billPhone;            // 12
    float cashReceived = 0;           // received at invoicing
    float serviceFee = 0;             // tax included
    double balanceOwing = 0;          // invoiceTotal - amountPaid
    double amountPaid = 0;            // cashReceived + card amounts of all lines
    std::int16_t commentNo = 0;       // stock comment of comment box 1; 0 = none
    double invoiceTotal = 0;          // lines' selling totals + serviceFee
    std::string paidMark;             // "X" when balanceOwing is 0
    std::string clientClass;          // "C", "S" or "I" at saving
    std::string agentCommissionMark;  // "Y", "N" (settled) or "Z" (changed after)
    std::string foreignCurrency;      // "Y": in the second currency; "N": USD
    std::array<std::string, kPassengerCount> passengers;  // passenger1..8, 32 each
    std::string accountingDate;                           // 8: date the invoice is posted with
    std::string agentRateText;                            // 10: agent's commission rate as typed
    double taxTotal = 0;                                  // commission, markup and service-fee tax
    std::string invoiceName;                              // 32: name billed
    std::string cardNumber1;                              // 20: card number given on line 1
    std::string cardNumber2;                              // 20: card number given on line 2
    float insuranceCommissionAdjust = 0;                  // after the agent was paid
    float otherCommissionAdjust = 0;                      // after the agent was paid
    std::string paymentMethod;      // "Y" cheque, "N" cash, "D" debit, blank card
    std::string editLetter;         // blank, then "A", "B", ... per edit
    std::int16_t serviceIndex = 0;  // position in the service list
    std::int32_t commentCodes = 0;  // comment boxes 2..6, two digits each
    std::string billStreet2;        // 25
    std::string billStreet;         // 25
    std::string billCity;           // 21
    std::string billZip;            // 11
    std::string saveKind;           // "N" saved new, "E" saved after an edit
    std::string itineraryMark;      // "Y": an itinerary belongs to the invoice
    std::array<InvoiceLine, kLineCount> lines;

    Bytes raw;  // the bytes as read; reserved bytes are written back from here
};

namespace invoice_offsets {
constexpr std::size_t kReserved0 = 0;  // 1, blank
constexpr std::size_t kInvoiceNo = 1;
constexpr std::size_t kClientNo = 5;
constexpr std::size_t kInvoiceDate = 7;
constexpr std::size_t kDueDate = 15;
constexpr std::size_t kDepartDate = 23;
constexpr std::size_t kReturnDate = 31;
constexpr std::size_t kAgentNo = 39;
constexpr std::size_t kTravelFrom = 41;
constexpr std::size_t kTravelTo = 61;
constexpr std::size_t kBillPhone = 81;
constexpr std::size_t kCashReceived = 93;
constexpr std::size_t kServiceFee = 97;
constexpr std::size_t kBalanceOwing = 101;
constexpr std::size_t kAmountPaid = 109;
constexpr std::size_t kCommentNo = 117;
constexpr std::size_t kInvoiceTotal = 119;
constexpr std::size_t kPaidMark = 127;
constexpr std::size_t kClientClass = 128;
constexpr std::size_t kAgentCommissionMark = 129;
constexpr std::size_t kForeignCurrency = 130;
constexpr std::size_t kReserved131 = 131;      // 1, blank; int16 at 132 kept
constexpr std::size_t kPassenger1 = 134;       // passengers 1 to 4, 32 each
constexpr std::size_t kReserved262 = 262;      // 1, blank
constexpr std::size_t kLinesSupplierNo = 263;  // lines 1 to 3: 3 x int16
constexpr std::size_t kLinesPax = 269;
constexpr std::size_t kLinesUnitCost = 275;  // 3 x single
constexpr std::size_t kLinesUnitCommission = 287;
constexpr std::size_t kLinesUnitFare = 299;
constexpr std::size_t kLinesUnitStdFare = 311;
constexpr std::size_t kLinesUnitTax1 = 323;
constexpr std::size_t kLinesReference = 335;    // 3 x 10
constexpr std::size_t kLinesCommTaxFlag = 365;  // 3 x 1
constexpr std::size_t kLinesUnitCard = 368;
constexpr std::size_t kLinesConjMark = 380;  // 3 x 4
constexpr std::size_t kAccountingDate = 392;
constexpr std::size_t kAgentRateText = 400;
constexpr std::size_t kLinesUnitTax2 = 410;
constexpr std::size_t kTaxTotal = 422;  // double at 430 kept
constexpr std::size_t kInvoiceName = 438;
constexpr std::size_t kLinesCardPaid = 470;  // lines 1 to 4: 4 x 1
constexpr std::size_t kCardNumber1 = 474;
constexpr std::size_t kCardNumber2 = 494;
constexpr std::size_t kInsuranceCommissionAdjust = 514;
constexpr std::size_t kOtherCommissionAdjust = 518;
constexpr std::size_t kLine4SupplierNo = 522;
constexpr std::size_t kLine4Pax = 524;
constexpr std::size_t kLine4UnitCost = 526;
constexpr std::size_t kLine4UnitCommission = 530;
constexpr std::size_t kLine4UnitFare = 534;
constexpr std::size_t kLine4UnitStdFare = 538;
constexpr std::size_t kLine4UnitTax1 = 542;
constexpr std::size_t kLine4Reference = 546;
constexpr std::size_t kLine4CommTaxFlag = 556;
constexpr std::size_t kLine4UnitCard = 557;
constexpr std::size_t kLine4ConjMark = 561;
constexpr std::size_t kReserved565 = 565;  // 1, blank
constexpr std::size_t kPaymentMethod = 566;
constexpr std::size_t kReserved567 = 567;  // 1, blank
constexpr std::size_t kEditLetter = 568;
constexpr std::size_t kServiceIndex = 569;
constexpr std::size_t kLine4UnitTax2 = 571;
constexpr std::size_t kCommentCodes = 575;
constexpr std::size_t kBillStreet2 = 579;
constexpr std::size_t kBillStreet = 604;
constexpr std::size_t kBillCity = 629;
constexpr std::size_t kBillZip = 650;  // int16 at 661 kept
constexpr std::size_t kSaveKind = 663;
constexpr std::size_t kItineraryMark = 664;
constexpr std::size_t kLine5Pax = 665;
constexpr std::size_t kLine5UnitCost = 667;
constexpr std::size_t kPassenger5 = 671;
constexpr std::size_t kLine5SupplierNo = 703;
constexpr std::size_t kLine5UnitCommission = 705;
constexpr std::size_t kLine5UnitFare = 709;
constexpr std::size_t kLine5UnitStdFare = 713;
constexpr std::size_t kLine5UnitTax1 = 717;
constexpr std::size_t kLine5Reference = 721;
constexpr std::size_t kLine5CommTaxFlag = 731;
constexpr std::size_t kLine5UnitCard = 732;
constexpr std::size_t kLine5ConjMark = 736;
constexpr std::size_t kLine5UnitTax2 = 740;
constexpr std::size_t kLine5CardPaid = 744;
constexpr std::size_t kLine6Pax = 745;
constexpr std::size_t kLine6UnitCost = 747;
constexpr std::size_t kPassenger6 = 751;
constexpr std::size_t kLine6SupplierNo = 783;
constexpr std::size_t kLine6UnitCommission = 785;
constexpr std::size_t kLine6UnitFare = 789;
constexpr std::size_t kLine6UnitStdFare = 793;
constexpr std::size_t kLine6UnitTax1 = 797;
constexpr std::size_t kLine6Reference = 801;
constexpr std::size_t kLine6CommTaxFlag = 811;
constexpr std::size_t kLine6UnitCard = 812;
constexpr std::size_t kLine6ConjMark = 816;
constexpr std::size_t kLine6UnitTax2 = 820;
constexpr std::size_t kLine6CardPaid = 824;
constexpr std::size_t kPassenger7 = 825;
constexpr std::size_t kPassenger8 = 857;
constexpr std::size_t kEnd = kPassenger8 + 32;
static_assert(kEnd == InvoiceRecord::kLength);

constexpr std::size_t kPassengerWidth = 32;
constexpr std::size_t kReferenceWidth = 10;
constexpr std::size_t kConjMarkWidth = 4;

constexpr std::array<std::size_t, InvoiceRecord::kPassengerCount> kPassengers = {
    kPassenger1, kPassenger1 + 32, kPassenger1 + 64, kPassenger1 + 96,
    kPassenger5, kPassenger6,      kPassenger7,      kPassenger8};

// Where the fields of one detail line live.
struct LineOffsets {
    std::size_t supplierNo, pax, unitCost, unitCommission, unitFare, unitStdFare, unitTax1,
        unitTax2, reference, commTaxFlag, unitCard, conjMark, cardPaid;
};

constexpr LineOffsets ParallelLine(std::size_t i) {
    return {kLinesSupplierNo + 2 * i, kLinesPax + 2 * i,
            kLinesUnitCost + 4 * i,   kLinesUnitCommission + 4 * i,
            kLinesUnitFare + 4 * i,   kLinesUnitStdFare + 4 * i,
            kLinesUnitTax1 + 4 * i,   kLinesUnitTax2 + 4 * i,
            kLinesReference + 10 * i, kLinesCommTaxFlag + i,
            kLinesUnitCard + 4 * i,   kLinesConjMark + 4 * i,
            kLinesCardPaid + i};
}

constexpr std::array<LineOffsets, InvoiceRecord::kLineCount> kLines = {
    ParallelLine(0),
    ParallelLine(1),
    ParallelLine(2),
    LineOffsets{kLine4SupplierNo, kLine4Pax, kLine4UnitCost, kLine4UnitCommission, kLine4UnitFare,
                kLine4UnitStdFare, kLine4UnitTax1, kLine4UnitTax2, kLine4Reference,
                kLine4CommTaxFlag, kLine4UnitCard, kLine4ConjMark, kLinesCardPaid + 3},
    LineOffsets{kLine5SupplierNo, kLine5Pax, kLine5UnitCost, kLine5UnitCommission, kLine5UnitFare,
                kLine5UnitStdFare, kLine5UnitTax1, kLine5UnitTax2, kLine5Reference,
                kLine5CommTaxFlag, kLine5UnitCard, kLine5ConjMark, kLine5CardPaid},
    LineOffsets{kLine6SupplierNo, kLine6Pax, kLine6UnitCost, kLine6UnitCommission, kLine6UnitFare,
                kLine6UnitStdFare, kLine6UnitTax1, kLine6UnitTax2, kLine6Reference,
                kLine6CommTaxFlag, kLine6UnitCard, kLine6ConjMark, kLine6CardPaid},
};
}  // namespace invoice_offsets

// The save writes a space into the two reserved characters at 262 and 567 every time, also when
// an invoice read from the file is written back. A new record (no raw bytes) gets them anyway.
void BlankInvoiceReservedMarks(InvoiceRecord& r);

void EncodeInvoiceRecord(const InvoiceRecord& r, Bytes& out);
Status DecodeInvoiceRecord(ByteView bytes, InvoiceRecord* r);

inline void Encode(const InvoiceRecord& r, Bytes& out) { EncodeInvoiceRecord(r, out); }
inline Status Decode(ByteView b, InvoiceRecord* r) { return DecodeInvoiceRecord(b, r); }

}  // namespace store
