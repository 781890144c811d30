#include "travel/profile.h"

#include <algorithm>
#include <cctype>

#include "ledger/wholefile.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/records/clientrecord.h"

namespace travel {

namespace {

using store::IsBlankText;
using store::Trim;

template <std::size_t N>
void FillList(std::array<std::string, N>& slots, const std::vector<std::string>& entries) {
    slots.fill("");
    std::size_t n = 0;
    for (const std::string& e : entries) {
        if (n == N) break;
        if (Trim(e).empty()) continue;
        slots[n++] = Trim(e);
    }
}

template <std::size_t N>
std::vector<std::string> InUse(const std::array<std::string, N>& slots) {
    std::vector<std::string> out;
    for (const std::string& s : slots)
        if (!IsBlankText(s)) out.push_back(Trim(s));
    return out;
}

}  // namespace

std::string PassengerEntry(int recordNo, const std::string& name) {
    return store::FormatCount(static_cast<std::int16_t>(recordNo), 5) + "  " + Trim(name);
}

int EntryRecordNo(const std::string& entry) {
    return static_cast<int>(
        store::NumericValue(entry.substr(0, std::min<std::size_t>(5, entry.size()))));
}

std::string PassengerName(const std::string& entry) {
    if (entry.size() >= 7 && EntryRecordNo(entry) > 0 && entry.substr(5, 2) == "  ") {
        bool numberField = true;
        for (char c : entry.substr(0, 5))
            numberField &= c == ' ' || std::isdigit(static_cast<unsigned char>(c));
        if (numberField) return Trim(entry.substr(7));
    }
    return Trim(entry);
}

ProfileOpening OpenProfiles(const store::DataStore& store, std::int16_t clientNo) {
    ProfileOpening out;
    store::ClientRecord client;
    if (clientNo < 100 || !store::FindClient(store, clientNo, &client)) return out;
    out.clientFound = true;
    out.clientClass = Trim(client.clientClass);
    const store::RecordFile& file = store.file(store::FileId::Profiles);
    if (out.clientClass != "I" && out.clientClass != "M") {
        for (const store::NumberEntry& e : store.index(store::IndexKind::Profiles).numbers) {
            if (e.key != clientNo || e.recordNo <= 0) continue;
            store::ProfileRecord r;
            if (!file.readRecord(e.recordNo, &r)) continue;
            if (r.profileNo == clientNo)
                out.passengers.push_back(PassengerEntry(e.recordNo, r.passengerName));
        }
        return out;
    }
    store::ProfileRecord r;
    int recordNo = 0;
    if (store::FindProfile(store, clientNo, &r, &recordNo)) {
        out.passengers.push_back(PassengerEntry(recordNo, r.passengerName));
    } else {
        out.passengers.push_back(Trim(client.name));
    }
    out.chosen = 0;
    return out;
}

ProfileForm FormOfProfile(const store::ProfileRecord& r, int recordNo) {
    ProfileForm f;
    f.passenger = PassengerEntry(recordNo, r.passengerName);
    f.phone = Trim(r.phone);
    f.birthDate = Trim(r.birthDate);
    f.passportNo = Trim(r.passportNo);
    f.seatSelection = Trim(r.seatSelection);
    f.miscellaneous = Trim(r.miscellaneous);
    f.comments = store::TrimRight(r.comments);
    f.lists = {InUse(r.frequentFlyerNos), InUse(r.creditCards), InUse(r.hotelMemberships),
               InUse(r.autoMemberships)};
    return f;
}

void FillProfile(store::ProfileRecord& r, std::int16_t clientNo, const ProfileForm& form) {
    r.profileNo = clientNo;
    const std::string name = PassengerName(form.passenger);
    r.passengerName = name.substr(0, std::min<std::size_t>(32, name.size()));
    FillList(r.frequentFlyerNos, form.lists[0]);
    FillList(r.creditCards, form.lists[1]);
    FillList(r.hotelMemberships, form.lists[2]);
    FillList(r.autoMemberships, form.lists[3]);
    r.phone = form.phone;
    r.birthDate = form.birthDate;
    r.passportNo = form.passportNo;
    r.seatSelection = form.seatSelection;
    r.miscellaneous = form.miscellaneous;
    r.comments = form.comments;
}

store::Status SaveProfile(store::DataStore& store, std::int16_t clientNo, int recordNo,
                          const ProfileForm& form, int* savedAt) {
    store::RecordFile& file = store.file(store::FileId::Profiles);
    store::ProfileRecord r;
    if (recordNo > 0) {
        if (store::Status s = file.readRecord(recordNo, &r); !s) return s;
    } else if (!file.hasRoom()) {
        return store::Status::Error(store::NoRoomMessage(file.name()));
    }
    FillProfile(r, clientNo, form);
    store::Transaction tx(store);
    int at = recordNo;
    if (recordNo > 0) {
        if (store::Status s = file.writeRecord(recordNo, r); !s) return s;
    } else {
        if (store::Status s = file.appendRecord(r, &at); !s) return s;
        std::vector<store::NumberEntry>& index = store.index(store::IndexKind::Profiles).numbers;
        index.push_back({static_cast<std::int16_t>(at), clientNo});
        store::SortKeyIndexAfterChange(index, index.size() - 1);
    }
    store::Status s = tx.commit();
    if (s) {
        store.setCount(store::FileId::Profiles, file.count());
        if (savedAt) *savedAt = at;
    }
    return s;
}

store::Status DeleteProfile(store::DataStore& store, int recordNo) {
    store::Status s = ledger::DeleteRecord(store, store::FileId::Profiles,
                                           store::ProfileRecord::kLength, recordNo, ".bak");
    if (s) (void)store::BuildMemoryIndex(store, store::IndexKind::Profiles);
    return s;
}

}  // namespace travel
