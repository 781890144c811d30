#include "store/records/stationrecord.h"

namespace store {

namespace {

template <class Io, class R>
void Map(Io& io, R& r) {
    io.i16(station_offsets::kStationNumber, r.stationNumber);
}

}  // namespace

void EncodeStationRecord(const StationRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodeStationRecord(ByteView bytes, StationRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Station record");
}

}  // namespace store
