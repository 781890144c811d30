#include "store/records/servicelistrecord.h"

namespace store {

namespace {

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace service_list_offsets;
    using L = ServiceListRecord;
    for (std::size_t i = 0; i < L::kServiceCount; ++i) {
        io.text(kServiceDescriptions + L::kServiceWidth * i, L::kServiceWidth,
                r.serviceDescriptions[i]);
    }
    for (std::size_t i = 0; i < L::kCommentCount; ++i) {
        io.text(kComments + L::kCommentWidth * i, L::kCommentWidth, r.comments[i]);
    }
    // The whole record is text: a new one is blank in its reserved blocks too.
    io.blank(kReserved1, kReservedWidth);
    io.blank(kReserved2, kReservedWidth);
}

}  // namespace

void EncodeServiceListRecord(const ServiceListRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodeServiceListRecord(ByteView bytes, ServiceListRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Service list record (srv.dta)");
}

}  // namespace store
