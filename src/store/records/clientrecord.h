#pragma once

// ClientRecord: one 299-byte record of rcv.dta per client (a receivable account): address,
// contact and card data, the running totals in home currency, the client type and, for sales
// agents, the agent number and commission rates. The totals are kept by the invoice posting,
// receipts, small-balance clearing and the year end; the client screen writes the rest.

#include <cstdint>
#include <string>

#include "store/coding.h"

namespace store {

struct ClientRecord {
    static constexpr std::size_t kLength = 299;

    std::string name;              // 32, upper case; first five letters are the name key
    std::string street;            // 25
    std::string city;              // 25, city and state as one text
    std::string zipCode;           // 11
    std::string phone;             // 12
    std::string fax;               // 12
    std::string spareText;         // 20, unused; the client screen saves it as spaces
    std::string cardExpiry;        // 5, as typed
    std::int16_t clientNo = 0;     // 100..9999, unique
    std::int16_t agentNo = 0;      // sales-agent number; 0 = none
    double totalPurchases = 0;     // current year, home currency
    double totalPaid = 0;          // current year, home currency
    double balance = 0;            // owed by the client, home currency
    double spareAmount = 0;        // unused; the year end writes it as 0
    std::string clientClass;       // "C" corporate, "S" sales agent, "I" other
    double nextYearPurchases = 0;  // dated after the year-end date
    std::string purgeMark;         // "X": remove at the next purge
    double lastYearPurchases = 0;
    double priorYearPurchases = 0;
    std::int16_t clientType = 0;  // 0..6 into the client type list
    float insuranceRate = 0;      // agent's share of insurance commission, 0..1
    float regularRate = 0;        // agent's share of other commission, 0..1
    std::string street2;          // 25, second address line
    std::string cardNumber;       // 20
    std::string email;            // 40, case as typed

    Bytes raw;  // the bytes as read
};

namespace client_offsets {
constexpr std::size_t kName = 0;
constexpr std::size_t kStreet = 32;
constexpr std::size_t kCity = 57;
constexpr std::size_t kZipCode = 82;
constexpr std::size_t kPhone = 93;
constexpr std::size_t kFax = 105;
constexpr std::size_t kSpareText = 117;
constexpr std::size_t kCardExpiry = 137;
constexpr std::size_t kClientNo = 142;
constexpr std::size_t kAgentNo = 144;
constexpr std::size_t kTotalPurchases = 146;
constexpr std::size_t kTotalPaid = 154;
constexpr std::size_t kBalance = 162;
constexpr std::size_t kSpareAmount = 170;
constexpr std::size_t kClientClass = 178;
constexpr std::size_t kNextYearPurchases = 179;
constexpr std::size_t kPurgeMark = 187;
constexpr std::size_t kLastYearPurchases = 188;
constexpr std::size_t kPriorYearPurchases = 196;
constexpr std::size_t kClientType = 204;
constexpr std::size_t kInsuranceRate = 206;
constexpr std::size_t kRegularRate = 210;
constexpr std::size_t kStreet2 = 214;
constexpr std::size_t kCardNumber = 239;
constexpr std::size_t kEmail = 259;
constexpr std::size_t kEnd = kEmail + 40;
static_assert(kEnd == ClientRecord::kLength);
}  // namespace client_offsets

void EncodeClientRecord(const ClientRecord& r, Bytes& out);
Status DecodeClientRecord(ByteView bytes, ClientRecord* r);

inline void Encode(const ClientRecord& r, Bytes& out) { EncodeClientRecord(r, out); }
inline Status Decode(ByteView b, ClientRecord* r) { return DecodeClientRecord(b, r); }

}  // namespace store
