#include "invoicing/scratchfile.h"

#include <string>

#include "store/recordfile.h"

namespace invoicing {

namespace {

store::Status CheckLineNo(int lineNo) {
    if (lineNo < 1 || lineNo > kDetailLines) {
        return store::Status::Error("pyx: detail line " + std::to_string(lineNo) +
                                    " is outside 1 to 6");
    }
    return store::Status::Ok();
}

store::Status OpenScratch(const store::DataStore& store, store::RecordFile& f) {
    return f.open(store.workPathOf(kScratchFileName), store::PayableRecord::kLength);
}

}  // namespace

store::Status CreateScratchFile(store::DataStore& store) {
    store::Status s = DeleteScratchFile(store);
    if (!s) return s;
    store::RecordFile f;
    s = OpenScratch(store, f);
    if (!s) return s;
    const store::PayableRecord blank;
    for (int i = 1; i <= kDetailLines; ++i) {
        s = f.writeRecord(i, blank);
        if (!s) return s;
    }
    return store::Status::Ok();
}

store::Status DeleteScratchFile(store::DataStore& store) {
    return store::RemoveFile(store.workPathOf(kScratchFileName));
}

bool ScratchFileExists(const store::DataStore& store) {
    return store::FileExists(store.workPathOf(kScratchFileName));
}

store::Status ReadScratchLine(const store::DataStore& store, int lineNo, store::PayableRecord* r) {
    store::Status s = CheckLineNo(lineNo);
    if (!s) return s;
    if (!ScratchFileExists(store)) return store::Status::Error("pyx: the scratch file is missing");
    store::RecordFile f;
    s = OpenScratch(store, f);
    if (!s) return s;
    if (f.count() < lineNo) {
        return store::Status::Error("pyx: the scratch file is short: it holds " +
                                    std::to_string(f.count()) + " lines");
    }
    return f.readRecord(lineNo, r);
}

store::Status WriteScratchLine(store::DataStore& store, int lineNo, const store::PayableRecord& r) {
    store::Status s = CheckLineNo(lineNo);
    if (!s) return s;
    if (!ScratchFileExists(store)) return store::Status::Error("pyx: the scratch file is missing");
    store::RecordFile f;
    s = OpenScratch(store, f);
    if (!s) return s;
    return f.writeRecord(lineNo, r);
}

}  // namespace invoicing
