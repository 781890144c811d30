#include "invoicing/servicelist.h"

#include <algorithm>

#include "store/coding.h"
#include "store/records/servicelistrecord.h"

namespace invoicing {

namespace {

bool InUse(std::string_view text) { return store::Trim(text) > "1"; }

store::ServiceListRecord ReadList(const store::DataStore& store) {
    store::ServiceListRecord r;
    const store::RecordFile& f = store.file(store::FileId::Services);
    if (f.isOpen() && f.count() >= 1) {
        store::ServiceListRecord read;
        if (f.readRecord(1, &read).ok()) r = read;
    }
    return r;
}

store::Status WriteList(store::DataStore& store, store::ServiceListRecord& r,
                        const std::vector<std::string>& entries) {
    for (std::size_t i = 0; i < r.serviceDescriptions.size(); ++i) {
        r.serviceDescriptions[i] = i < entries.size() ? entries[i] : std::string();
    }
    return store.file(store::FileId::Services).writeRecord(1, r);
}

std::vector<std::string> EntriesOf(const store::ServiceListRecord& r) {
    std::vector<std::string> out;
    for (const std::string& s : r.serviceDescriptions) {
        if (InUse(s)) out.push_back(store::TrimRight(s));
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<std::string> LoadServiceList(const store::DataStore& store) {
    return EntriesOf(ReadList(store));
}

store::Status AddService(store::DataStore& store, std::string_view text, ServiceChange* result) {
    *result = ServiceChange::Beeped;
    const std::string entry =
        store::TrimRight(text.substr(0, store::ServiceListRecord::kServiceWidth));
    store::ServiceListRecord r = ReadList(store);
    std::vector<std::string> entries = EntriesOf(r);
    if (!InUse(entry) || entries.size() >= store::ServiceListRecord::kServiceCount) {
        store.messages().beep();
        return store::Status::Ok();
    }
    entries.push_back(entry);
    std::sort(entries.begin(), entries.end());
    *result = ServiceChange::Done;
    return WriteList(store, r, entries);
}

store::Status DeleteService(store::DataStore& store, std::string_view text) {
    store::ServiceListRecord r = ReadList(store);
    std::vector<std::string> entries = EntriesOf(r);
    const auto it = std::find(entries.begin(), entries.end(), store::TrimRight(text));
    if (it == entries.end()) return store::Status::Ok();
    entries.erase(it);
    return WriteList(store, r, entries);
}

}  // namespace invoicing
