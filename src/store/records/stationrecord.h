#pragma once

// StationRecord: the one record of a station marker file (stn1 to stn5, no extension; 2 bytes):
// the number of the station working on the shared data directory. The marker exists while that
// station runs. This installation runs as station 0 and writes no marker.

#include <cstdint>

#include "store/coding.h"

namespace store {

struct StationRecord {
    static constexpr std::size_t kLength = 2;

    std::int16_t stationNumber = 0;  // 1 to 5

    Bytes raw;  // the bytes as read
};

namespace station_offsets {
constexpr std::size_t kStationNumber = 0;
constexpr std::size_t kEnd = kStationNumber + 2;
static_assert(kEnd == StationRecord::kLength);
}  // namespace station_offsets

void EncodeStationRecord(const StationRecord& r, Bytes& out);
Status DecodeStationRecord(ByteView bytes, StationRecord* r);

inline void Encode(const StationRecord& r, Bytes& out) { EncodeStationRecord(r, out); }
inline Status Decode(ByteView b, StationRecord* r) { return DecodeStationRecord(b, r); }

}  // namespace store
