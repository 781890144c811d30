#include "store/records/clientrecord.h"

namespace store {

namespace {

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace client_offsets;
    io.text(kName, 32, r.name);
    io.text(kStreet, 25, r.street);
    io.text(kCity, 25, r.city);
    io.text(kZipCode, 11, r.zipCode);
    io.text(kPhone, 12, r.phone);
    io.text(kFax, 12, r.fax);
    io.text(kSpareText, 20, r.spareText);
    io.text(kCardExpiry, 5, r.cardExpiry);
    io.i16(kClientNo, r.clientNo);
    io.i16(kAgentNo, r.agentNo);
    io.dbl(kTotalPurchases, r.totalPurchases);
    io.dbl(kTotalPaid, r.totalPaid);
    io.dbl(kBalance, r.balance);
    io.dbl(kSpareAmount, r.spareAmount);
    io.text(kClientClass, 1, r.clientClass);
    io.dbl(kNextYearPurchases, r.nextYearPurchases);
    io.text(kPurgeMark, 1, r.purgeMark);
    io.dbl(kLastYearPurchases, r.lastYearPurchases);
    io.dbl(kPriorYearPurchases, r.priorYearPurchases);
    io.i16(kClientType, r.clientType);
    io.single(kInsuranceRate, r.insuranceRate);
    io.single(kRegularRate, r.regularRate);
    io.text(kStreet2, 25, r.street2);
    io.text(kCardNumber, 20, r.cardNumber);
    io.text(kEmail, 40, r.email);
}

}  // namespace

void EncodeClientRecord(const ClientRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodeClientRecord(ByteView bytes, ClientRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Client record (rcv.dta)");
}

}  // namespace store
