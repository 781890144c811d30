#pragma once

// Whole-file rewrites of the maintenance commands (year end, purges, the delete of a voucher or a
// profile): every record of a file is read once (through the open batch), the records to keep
// follow in their order, and the new contents are staged with store::ReplaceWholeFile, so the file
// changes only at the commit.

#include <cstddef>
#include <string>
#include <vector>

#include "store/commit.h"
#include "store/datastore.h"
#include "store/status.h"

namespace ledger {

// Every record of `id` in file order, decoded (reserved bytes kept).
template <class R>
store::Status ReadAllRecords(const store::DataStore& store, store::FileId id, std::vector<R>& out) {
    out.clear();
    const store::RecordFile& file = store.file(id);
    store::Bytes all;
    if (store::Status s = file.readAll(all); !s) return s;
    const std::size_t length = R::kLength;
    out.reserve(all.size() / length);
    for (std::size_t at = 0; at + length <= all.size(); at += length) {
        R r;
        if (store::Status s = Decode(store::ByteView(all).subspan(at, length), &r); !s) return s;
        out.push_back(std::move(r));
    }
    return store::Status::Ok();
}

template <class R>
store::Bytes EncodeAllRecords(const std::vector<R>& records) {
    store::Bytes out;
    out.reserve(records.size() * R::kLength);
    store::Bytes one;
    for (const R& r : records) {
        Encode(r, one);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

// Stages `records` as the whole new contents of `id`, keeping the old file under `suffix`, and
// sets the record count the books keep in memory.
template <class R>
void StageRecords(store::DataStore& store, store::FileId id, const std::vector<R>& records,
                  const std::string& suffix) {
    store::ReplaceWholeFile(store, id, EncodeAllRecords(records), suffix);
    store.setCount(id, static_cast<int>(records.size()));
}

// Deletes record `recordNo` of `id` in one commit: the records after it move up one, the old file
// is kept under `suffix`, and after the commit the books' record count is the file's.
inline store::Status DeleteRecord(store::DataStore& store, store::FileId id, std::size_t length,
                                  int recordNo, const std::string& suffix) {
    store::RecordFile& file = store.file(id);
    store::Bytes all;
    if (store::Status s = file.readAll(all); !s) return s;
    store::Bytes kept;
    kept.reserve(all.size());
    for (std::size_t i = 0; (i + 1) * length <= all.size(); ++i) {
        if (static_cast<int>(i) + 1 == recordNo) continue;
        kept.insert(kept.end(), all.begin() + static_cast<std::ptrdiff_t>(i * length),
                    all.begin() + static_cast<std::ptrdiff_t>((i + 1) * length));
    }
    store::Transaction tx(store);
    store::ReplaceWholeFile(store, id, std::move(kept), suffix);
    store::Status s = tx.commit();
    if (s) store.setCount(id, file.count());
    return s;
}

}  // namespace ledger
