#pragma once

// Client profiles (pro.dta): the passengers listed for a client, a profile read into the
// screen's form and saved (appended with its index entry, or rewritten in place), and the
// whole-file delete. Every command that writes is one commit.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/datastore.h"
#include "store/records/profilerecord.h"
#include "store/status.h"

namespace travel {

inline constexpr const char* kSelectClientMessage = "Select a Client";
inline constexpr const char* kDeleteProfileQuestion = "Delete Preferences?";
inline constexpr const char* kSaveProfileQuestion = "Save Data?";

// The lists of a profile and how many entries each keeps.
enum class ProfileList {
    FrequentFlyer = 0,
    CreditCards = 1,
    HotelMembership = 2,
    AutoMembership = 3
};
inline constexpr std::array<std::size_t, 4> kProfileListSizes = {8, 4, 4, 4};

// What the screen holds for one passenger.
struct ProfileForm {
    std::string passenger;  // the "Passenger" text (perhaps with its "rrrrr  " prefix)
    std::string phone, birthDate, passportNo, seatSelection, miscellaneous, comments;
    std::array<std::vector<std::string>, 4> lists;  // in the order of ProfileList
};

// What the screen opens with for a client.
struct ProfileOpening {
    bool clientFound = false;  // client numbers from 100 up, on file
    std::string clientClass;
    std::vector<std::string> passengers;  // the "Passenger" entries
    int chosen = -1;                      // the entry chosen at opening, -1 for none
};

// Corporate and sales-agent clients (class other than "I" and "M"): one entry per profile of
// the client, in index order, none chosen. Other clients: their profile, chosen; without one,
// the client's name, chosen, which starts a new profile. Client 100 is a client like any other.
ProfileOpening OpenProfiles(const store::DataStore& store, std::int16_t clientNo);

// A "Passenger" entry of a stored profile: the record number (5 wide), two blanks, the name.
std::string PassengerEntry(int recordNo, const std::string& name);
// The record number of an entry (the value of its first five characters; 0 for a typed name).
int EntryRecordNo(const std::string& entry);
// The passenger's name of an entry: the "rrrrr  " prefix of a stored profile's entry removed,
// so saving a profile chosen from the list keeps its name and not the record number.
std::string PassengerName(const std::string& entry);

ProfileForm FormOfProfile(const store::ProfileRecord& r, int recordNo);
// The record filled from the form: list entries not blank, in order, up to each list's size.
void FillProfile(store::ProfileRecord& r, std::int16_t clientNo, const ProfileForm& form);

// "Sa&ve": a new profile (recordNo 0) is appended and entered in the profile index; a chosen
// one is rewritten in place. One commit; `savedAt` gets the record number.
store::Status SaveProfile(store::DataStore& store, std::int16_t clientNo, int recordNo,
                          const ProfileForm& form, int* savedAt = nullptr);

// "&Delete": pro.dta rewritten whole without `recordNo` (0 removes nothing), the old file kept
// as pro.bak, through the atomic rewrite in one commit; the profile index is rebuilt after it.
store::Status DeleteProfile(store::DataStore& store, int recordNo);

}  // namespace travel
