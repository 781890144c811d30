#pragma once

// ProfileRecord: one traveller's profile in pro.dta (872 bytes a record): personal data and
// preferences kept under a client number. An individual client has at most one profile; a
// corporate or sales-agent client has one per passenger. A list entry is in use when its trimmed
// text sorts at or after "1".

#include <array>
#include <cstdint>
#include <string>

#include "store/coding.h"

namespace store {

struct ProfileRecord {
    static constexpr std::size_t kLength = 872;

    std::int16_t profileNo = 0;              // the client's clientNo: the key of the profile index
    std::string passengerName;               // 32
    std::string miscellaneous;               // 20
    std::array<std::string, 4> creditCards;  // 20 each
    std::string seatSelection;               // 20
    std::array<std::string, 8> frequentFlyerNos;  // 20 each
    std::array<std::string, 4> hotelMemberships;  // 20 each
    std::array<std::string, 4> autoMemberships;   // 20 each
    std::string birthDate;                        // 8, date text
    std::string passportNo;                       // 10
    std::string comments;                         // 360
    std::string phone;                            // 18, "Phone - Ext"

    Bytes raw;  // the bytes as read; reserved bytes are written back from here
};

namespace profile_offsets {
constexpr std::size_t kProfileNo = 0;
constexpr std::size_t kReservedCount = 2;  // int16, 0
constexpr std::size_t kPassengerName = 4;
constexpr std::size_t kMiscellaneous = 36;
constexpr std::size_t kCreditCards = 56;  // 4 x 20
constexpr std::size_t kSeatSelection = 136;
constexpr std::size_t kFrequentFlyerNos = 156;  // 8 x 20
constexpr std::size_t kHotelMemberships = 316;  // 4 x 20
constexpr std::size_t kAutoMemberships = 396;   // 4 x 20
constexpr std::size_t kBirthDate = 476;
constexpr std::size_t kPassportNo = 484;
constexpr std::size_t kComments = 494;
constexpr std::size_t kPhone = 854;
constexpr std::size_t kEnd = kPhone + 18;
static_assert(kEnd == ProfileRecord::kLength);
}  // namespace profile_offsets

void EncodeProfileRecord(const ProfileRecord& r, Bytes& out);
Status DecodeProfileRecord(ByteView bytes, ProfileRecord* r);

inline void Encode(const ProfileRecord& r, Bytes& out) { EncodeProfileRecord(r, out); }
inline Status Decode(ByteView b, ProfileRecord* r) { return DecodeProfileRecord(b, r); }

}  // namespace store
