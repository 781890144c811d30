#pragma once

// ServiceListRecord: the one 9180-byte record of srv.dta with the service fee descriptions the
// invoice screen offers and the stock comments of the invoice comments screen. An entry is in
// use when its trimmed text sorts after "1". The record is rewritten whole whenever one of its
// lists changes. A default-constructed record is the all-blank list that a missing or empty
// srv.dta reads as.

#include <array>
#include <string>

#include "store/coding.h"

namespace store {

struct ServiceListRecord {
    static constexpr std::size_t kLength = 9180;
    static constexpr std::size_t kServiceCount = 100;
    static constexpr std::size_t kServiceWidth = 30;
    static constexpr std::size_t kCommentCount = 51;
    static constexpr std::size_t kCommentWidth = 60;

    std::array<std::string, kServiceCount> serviceDescriptions;  // positions 1..100
    std::array<std::string, kCommentCount> comments;             // positions 1..51

    Bytes raw;  // the bytes as read; the two reserved blocks are written back from here
};

namespace service_list_offsets {
constexpr std::size_t kServiceDescriptions = 0;  // 100 x 30
constexpr std::size_t kComments = 3000;          // 51 x 60
constexpr std::size_t kReserved1 = 6060;         // 26 x 60, never used
constexpr std::size_t kReserved2 = 7620;         // 26 x 60, never used
constexpr std::size_t kReservedWidth = 26 * 60;
constexpr std::size_t kEnd = kReserved2 + kReservedWidth;
static_assert(kComments == kServiceDescriptions +
                               ServiceListRecord::kServiceCount * ServiceListRecord::kServiceWidth);
static_assert(kReserved1 ==
              kComments + ServiceListRecord::kCommentCount * ServiceListRecord::kCommentWidth);
static_assert(kReserved2 == kReserved1 + kReservedWidth);
static_assert(kEnd == ServiceListRecord::kLength);
}  // namespace service_list_offsets

void EncodeServiceListRecord(const ServiceListRecord& r, Bytes& out);
Status DecodeServiceListRecord(ByteView bytes, ServiceListRecord* r);

inline void Encode(const ServiceListRecord& r, Bytes& out) { EncodeServiceListRecord(r, out); }
inline Status Decode(ByteView b, ServiceListRecord* r) { return DecodeServiceListRecord(b, r); }

}  // namespace store
