#include "receivables/masterrecords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "store/coding.h"
#include "store/formats.h"
#include "store/keyindex.h"
#include "store/messages.h"
#include "store/recordfile.h"

namespace receivables {

int NextMasterNumber(const store::DataStore& store, store::IndexKind kind) {
    const store::IndexFiles* files = store::IndexFilesOf(kind);
    const int count = files ? store.count(files->file) : 0;
    std::int64_t next = count > 0 ? std::int64_t{store::HighestNumber(store, kind)} + 1 : 0;
    if (next < kFirstMasterNumber) next = kFirstMasterNumber;
    if (next <= kLastMasterNumber) return static_cast<int>(next);
    const auto& numbers = store.index(kind).numbers;
    const std::int64_t last =
        std::min<std::int64_t>(kLastMasterNumber, std::int64_t{kFirstMasterNumber} + count + 1);
    for (std::int64_t candidate = kFirstMasterNumber; candidate <= last; ++candidate) {
        if (store::FindInNumberIndex(numbers, static_cast<std::int32_t>(candidate)) <= 0) {
            return static_cast<int>(candidate);
        }
    }
    return 0;
}

std::string NumberCaption(int number) { return "No.  " + std::to_string(number); }

bool PurgeAllowed(double balance) { return balance > -0.02 && balance < 0.02; }

double NumericValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::string digits;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        } else if (c == '.' && !point) {
            point = true;
            digits.push_back(c);
        } else {
            break;
        }
    }
    if (digits.empty() || digits == ".") return 0;
    const double value = std::strtod(digits.c_str(), nullptr);
    return negative ? -value : value;
}

std::optional<std::int16_t> WholeNumberValue(std::string_view text) {
    const double v = std::trunc(NumericValue(text));
    if (!(v >= -32768 && v <= 32767)) return std::nullopt;
    return static_cast<std::int16_t>(v);
}

std::string NumberBoxText(int value) { return value == 0 ? std::string() : std::to_string(value); }

std::string RateBoxText(float rate) {
    if (!std::isfinite(rate)) return std::string();
    return store::Trim(store::FormatRate(static_cast<double>(rate), 0));
}

std::vector<std::string> TotalsLines(double purchases, double paid, double balance) {
    return {"Tot " + store::FormatAmount(purchases, 10), "Pd  " + store::FormatAmount(paid, 10),
            "Bal " + store::FormatAmount(balance, 10)};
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

void Attention(store::DataStore& store, const std::string& text) {
    store::Tell(store.messages(), text, "Attention", store::Icon::Warning);
}

}  // namespace

store::Status AddMasterRecord(store::DataStore& store, store::IndexKind kind,
                              store::ByteView record, std::int32_t number, std::string_view name,
                              int* recordNo) {
    const store::IndexFiles* files = store::IndexFilesOf(kind);
    if (!files) return store::Status::Error("This kind of record has no index files.");
    store::RecordFile& file = store.file(files->file);
    if (file.isOpen() && !file.hasRoom(1)) {
        const std::string message = store::NoRoomMessage(file.name());
        Attention(store, message);
        return store::Status::Error(message);
    }
    int no = 0;
    store::Status s = store::AddIndexedRecord(store, kind, record, number, name, &no);
    if (recordNo) *recordNo = no;
    if (s) return s;
    // The record reached the file only when a record number came back; then only the index
    // files failed and the record stays saved.
    Attention(store, no > 0 ? s.message() : std::string(kFileInUseMessage));
    return s;
}

bool CheckSelection(store::DataStore& store, store::FileId file, int recordNo) {
    if (recordNo >= 1 && recordNo <= store.file(file).count()) return true;
    Attention(store, kBadSelectionMessage);
    return false;
}

store::Status RewriteMasterRecord(store::DataStore& store, store::IndexKind kind, int recordNo,
                                  store::ByteView record, std::string_view name) {
    const store::IndexFiles* files = store::IndexFilesOf(kind);
    if (!files) return store::Status::Error("This kind of record has no index files.");
    if (!CheckSelection(store, files->file, recordNo)) {
        return store::Status::Error(kBadSelectionMessage);
    }
    store::Status s = store::UpdateIndexedRecord(store, kind, recordNo, record, name);
    if (!s) Attention(store, kFileInUseMessage);
    return s;
}

namespace detail {

bool ConfirmOverride(store::DataStore& store, const std::string& question) {
    return store.messages().ask(question, "Attention", store::Icon::Question,
                                store::Buttons::YesNo) == store::Answer::Yes;
}

store::Status WriteRecordInPlace(store::DataStore& store, store::FileId file, int recordNo,
                                 store::ByteView bytes) {
    store::Status s = store.file(file).write(recordNo, bytes);
    if (!s) Attention(store, kFileInUseMessage);
    return s;
}

}  // namespace detail

}  // namespace receivables
