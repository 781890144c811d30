#include "store/records/journalrecord.h"

namespace store {

namespace {

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace journal_offsets;
    io.text(kEntryDate, 8, r.entryDate);
    io.i16(kAccountNo, r.accountNo);
    io.text(kReference, 10, r.reference);
    io.i32(kChequeNo, r.chequeNo);
    io.text(kDescription, 32, r.description);
    io.dbl(kDebitAmount, r.debitAmount);
    io.dbl(kCreditAmount, r.creditAmount);
    io.text(kAccountType, 1, r.accountType);
    io.text(kAccountKind, 1, r.accountKind);
    io.text(kEntryCode, 1, r.entryCode);
    io.i16(kTaxStatus, r.taxStatus);
    io.i16(kJournalNo, r.journalNo);
}

}  // namespace

void EncodeJournalRecord(const JournalRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodeJournalRecord(ByteView bytes, JournalRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Journal record (acd.dta)");
}

}  // namespace store
