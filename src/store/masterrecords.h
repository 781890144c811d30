#pragma once

// The rules that client records (receivables) and supplier records (payables) share: the next
// number of a new record, the purge mark, the box texts, the totals display and its "T" and "B"
// overrides, and the add and rewrite of a master record with its index upkeep and the messages
// of a failed save. Both subsystems use them from here, so neither links the other.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/status.h"

namespace store {

inline constexpr int kFirstMasterNumber = 100;
inline constexpr int kLastMasterNumber = 9999;

inline constexpr const char* kFileInUseMessage = "File In Use. Try Again ";
inline constexpr const char* kBadSelectionMessage = "Bad Selection";
inline constexpr const char* kNoRecordsMessage = "No Records on File!";

// The number a new client or supplier gets: the highest number of the kind's NumberIndex plus 1,
// at least 100. Above 9999 the lowest number from 100 up that the index does not hold, trying at
// most count + 2 candidates and none above 9999. 0 when no number is free.
int NextMasterNumber(const DataStore& store, IndexKind kind);

// The number box's caption: "No.  " followed by the number.
std::string NumberCaption(int number);

// True when a record with this balance may carry the purge mark "X": the balance lies strictly
// between -0.02 and 0.02.
bool PurgeAllowed(double balance);

// A number shown in a box: empty for 0.
std::string NumberBoxText(int value);
// A rate shown in a box (".35"): empty for 0.
std::string RateBoxText(float rate);

// The three lines of the totals display: "Tot ", "Pd  ", "Bal " and each amount right-aligned in
// 10 ("########.00"), blank when zero.
std::vector<std::string> TotalsLines(double purchases, double paid, double balance);

// "T" sets the purchases to the amount; "B" sets the balance to the amount and the payments to
// the purchases less the amount.
enum class TotalsOverride { Purchases, Balance };

struct Totals {
    double purchases = 0;
    double paid = 0;
    double balance = 0;
};
Totals ApplyOverride(Totals totals, TotalsOverride which, double amount);

// Appends a new master record and keeps its indexes and index files (AddIndexedRecord).
// A full file is refused before anything is written, with the file's no-room message. When the
// record could not be written "File In Use. Try Again " is shown and nothing is saved; when the
// record was written but its index files were not, the failure is shown and `recordNo` still
// holds the new record's number, since the record itself is saved.
Status AddMasterRecord(DataStore& store, IndexKind kind, ByteView record, std::int32_t number,
                       std::string_view name, int* recordNo);

// Rewrites a master record in place (UpdateIndexedRecord); the name index follows a
// changed name. A record number outside the file shows "Bad Selection"; a failed write shows
// "File In Use. Try Again ". Both leave the file as it was.
Status RewriteMasterRecord(DataStore& store, IndexKind kind, int recordNo, ByteView record,
                           std::string_view name);

// A record number that names a record of the file; otherwise "Bad Selection" is shown.
bool CheckSelection(DataStore& store, FileId file, int recordNo);

struct OverrideOutcome {
    bool changed = false;  // the question was answered Yes and the record rewritten
    Status status;         // a failure, already shown to the user
};

// The "T" and "B" buttons: asks `question` (title "Attention", Yes/No) and on Yes rewrites the
// record as last read, at its record number, with its totals changed by the amount typed; the
// record in memory then holds the new totals. Fields typed on the screen since the record was
// read are not taken. No journal entry is made.
template <class R>
OverrideOutcome OverrideRecordTotals(DataStore& store, FileId file, int recordNo, R& record,
                                     TotalsOverride which, std::string_view amountText,
                                     const std::string& question);

namespace detail {
bool ConfirmOverride(DataStore& store, const std::string& question);
Status WriteRecordInPlace(DataStore& store, FileId file, int recordNo, ByteView bytes);
}  // namespace detail

template <class R>
OverrideOutcome OverrideRecordTotals(DataStore& store, FileId file, int recordNo, R& record,
                                     TotalsOverride which, std::string_view amountText,
                                     const std::string& question) {
    OverrideOutcome out;
    if (!CheckSelection(store, file, recordNo)) {
        out.status = Status::Error(kBadSelectionMessage);
        return out;
    }
    if (!detail::ConfirmOverride(store, question)) return out;
    const Totals t = ApplyOverride({record.totalPurchases, record.totalPaid, record.balance}, which,
                                   NumericValue(amountText));
    R changed = record;
    changed.totalPurchases = t.purchases;
    changed.totalPaid = t.paid;
    changed.balance = t.balance;
    Bytes bytes;
    Encode(changed, bytes);
    out.status = detail::WriteRecordInPlace(store, file, recordNo, bytes);
    if (!out.status) return out;
    record = std::move(changed);
    record.raw = std::move(bytes);
    out.changed = true;
    return out;
}

}  // namespace store
