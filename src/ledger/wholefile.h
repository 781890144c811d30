#pragma once

// Whole-file rewrites of the maintenance commands (year end, purges): every record of a file is
// read once (through the open batch), the records to keep are encoded in their order, and the new
// contents are staged with store::ReplaceWholeFile, so the file changes only at the commit.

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

}  // namespace ledger
