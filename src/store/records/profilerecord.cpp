#include "store/records/profilerecord.h"

namespace store {

namespace {

template <class Io, class List>
void MapList(Io& io, std::size_t off, List& list) {
    for (std::size_t i = 0; i < list.size(); ++i) io.text(off + 20 * i, 20, list[i]);
}

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace profile_offsets;
    io.i16(kProfileNo, r.profileNo);
    io.text(kPassengerName, 32, r.passengerName);
    io.text(kMiscellaneous, 20, r.miscellaneous);
    MapList(io, kCreditCards, r.creditCards);
    io.text(kSeatSelection, 20, r.seatSelection);
    MapList(io, kFrequentFlyerNos, r.frequentFlyerNos);
    MapList(io, kHotelMemberships, r.hotelMemberships);
    MapList(io, kAutoMemberships, r.autoMemberships);
    io.text(kBirthDate, 8, r.birthDate);
    io.text(kPassportNo, 10, r.passportNo);
    io.text(kComments, 360, r.comments);
    io.text(kPhone, 18, r.phone);
}

}  // namespace

void EncodeProfileRecord(const ProfileRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodeProfileRecord(ByteView bytes, ProfileRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Profile record (pro.dta)");
}

}  // namespace store
