#include "store/masterrecords.h"

#include <algorithm>
#include <cmath>

#include "store/coding.h"
#include "store/formats.h"
#include "store/keyindex.h"
#include "store/messages.h"
#include "store/recordfile.h"

namespace store {

int NextMasterNumber(const DataStore& store, IndexKind kind) {
    const IndexFiles* files = IndexFilesOf(kind);
    const int count = files ? store.count(files->file) : 0;
    std::int64_t next = count > 0 ? std::int64_t{HighestNumber(store, kind)} + 1 : 0;
    if (next < kFirstMasterNumber) next = kFirstMasterNumber;
    if (next <= kLastMasterNumber) return static_cast<int>(next);
    const auto& numbers = store.index(kind).numbers;
    const std::int64_t last =
        std::min<std::int64_t>(kLastMasterNumber, std::int64_t{kFirstMasterNumber} + count + 1);
    for (std::int64_t candidate = kFirstMasterNumber; candidate <= last; ++candidate) {
        if (FindInNumberIndex(numbers, static_cast<std::int32_t>(candidate)) <= 0) {
            return static_cast<int>(candidate);
        }
    }
    return 0;
}

std::string NumberCaption(int number) { return "No.  " + std::to_string(number); }

bool PurgeAllowed(double balance) { return balance > -0.02 && balance < 0.02; }

std::string NumberBoxText(int value) { return value == 0 ? std::string() : std::to_string(value); }

std::string RateBoxText(float rate) {
    if (!std::isfinite(rate)) return std::string();
    return Trim(FormatRate(static_cast<double>(rate), 0));
}

std::vector<std::string> TotalsLines(double purchases, double paid, double balance) {
    return {"Tot " + FormatAmount(purchases, 10), "Pd  " + FormatAmount(paid, 10),
            "Bal " + FormatAmount(balance, 10)};
}

Totals ApplyOverride(Totals totals, TotalsOverride which, double amount) {
    if (which == TotalsOverride::Purchases) {
        totals.purchases = amount;
    } else {
        totals.balance = amount;
        totals.paid = totals.purchases - amount;
    }
    return totals;
}

namespace {

void Attention(DataStore& store, const std::string& text) {
    Tell(store.messages(), text, "Attention", Icon::Warning);
}

}  // namespace

Status AddMasterRecord(DataStore& store, IndexKind kind, ByteView record, std::int32_t number,
                       std::string_view name, int* recordNo) {
    const IndexFiles* files = IndexFilesOf(kind);
    if (!files) return Status::Error("This kind of record has no index files.");
    RecordFile& file = store.file(files->file);
    if (file.isOpen() && !file.hasRoom(1)) {
        const std::string message = NoRoomMessage(file.name());
        Attention(store, message);
        return Status::Error(message);
    }
    int no = 0;
    Status s = AddIndexedRecord(store, kind, record, number, name, &no);
    if (recordNo) *recordNo = no;
    if (s) return s;
    // The record reached the file only when a record number came back; then only the index
    // files failed and the record stays saved.
    Attention(store, no > 0 ? s.message() : std::string(kFileInUseMessage));
    return s;
}

bool CheckSelection(DataStore& store, FileId file, int recordNo) {
    if (recordNo >= 1 && recordNo <= store.file(file).count()) return true;
    Attention(store, kBadSelectionMessage);
    return false;
}

Status RewriteMasterRecord(DataStore& store, IndexKind kind, int recordNo, ByteView record,
                           std::string_view name) {
    const IndexFiles* files = IndexFilesOf(kind);
    if (!files) return Status::Error("This kind of record has no index files.");
    if (!CheckSelection(store, files->file, recordNo)) {
        return Status::Error(kBadSelectionMessage);
    }
    Status s = UpdateIndexedRecord(store, kind, recordNo, record, name);
    if (!s) Attention(store, kFileInUseMessage);
    return s;
}

namespace detail {

bool ConfirmOverride(DataStore& store, const std::string& question) {
    return store.messages().ask(question, "Attention", Icon::Question, Buttons::YesNo) ==
           Answer::Yes;
}

Status WriteRecordInPlace(DataStore& store, FileId file, int recordNo, ByteView bytes) {
    Status s = store.file(file).write(recordNo, bytes);
    if (!s) Attention(store, kFileInUseMessage);
    return s;
}

}  // namespace detail

}  // namespace store
