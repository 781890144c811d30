#include "travel/profile.h"

#include <gtest/gtest.h>

#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace travel {
namespace {

class ProfileBooks : public ::testing::Test {
  protected:
    void SetUp() override {
        store::SettingsRecord s;
        s.firstStartMark = 365;
        books.writeSettings(s);
        store::testing::SmallBooks(books.open())
            .client(100, "FIRST/CLIENT", "I")
            .client(120, "ACME CORPORATION", "C")
            .client(121, "BAKER/ANN", "I");
    }
    store::DataStore& store() { return *books.store; }
    ProfileForm passenger(const std::string& name) {
        ProfileForm f;
        f.passenger = name;
        f.phone = "416 555 0199";
        f.birthDate = "01-02-80";
        f.lists[0] = {"AC 1", "AC 2", "AC 3", "AC 4", "AC 5", "AC 6", "AC 7", "AC 8", "AC 9"};
        f.lists[1] = {"VISA 1", "", "VISA 2", "VISA 3", "VISA 4", "VISA 5"};
        return f;
    }
    store::testing::Books books;
};

TEST_F(ProfileBooks, ACorporateClientListsItsPassengersAndAnIndividualOpensWithItsOwn) {
    for (const char* name : {"SMITH/ANNA", "JONES/BOB", "LEE/CHO"})
        ASSERT_TRUE(SaveProfile(store(), 120, 0, passenger(name)).ok());
    ASSERT_TRUE(SaveProfile(store(), 121, 0, passenger("BAKER/ANN")).ok());
    books.open();  // the index is rebuilt at start-up

    const ProfileOpening corp = OpenProfiles(store(), 120);
    ASSERT_TRUE(corp.clientFound);
    EXPECT_EQ(corp.clientClass, "C");
    EXPECT_EQ(corp.passengers, (std::vector<std::string>{"    1  SMITH/ANNA", "    2  JONES/BOB",
                                                         "    3  LEE/CHO"}));
    EXPECT_EQ(corp.chosen, -1);

    const ProfileOpening individual = OpenProfiles(store(), 121);
    EXPECT_EQ(individual.passengers, std::vector<std::string>{"    4  BAKER/ANN"});
    EXPECT_EQ(individual.chosen, 0);

    // Client 100, the first client number, is a client; without a profile its name starts one.
    const ProfileOpening first = OpenProfiles(store(), 100);
    EXPECT_TRUE(first.clientFound);
    EXPECT_EQ(first.passengers, std::vector<std::string>{"FIRST/CLIENT"});
    EXPECT_FALSE(OpenProfiles(store(), 99).clientFound);
    EXPECT_FALSE(OpenProfiles(store(), 555).clientFound);
}

TEST_F(ProfileBooks, ListsKeepTheirSlotsAndASavedChoiceIsRewrittenInPlace) {
    int at = 0;
    ASSERT_TRUE(SaveProfile(store(), 120, 0, passenger("SMITH/ANNA"), &at).ok());
    ASSERT_TRUE(SaveProfile(store(), 120, 0, passenger("JONES/BOB")).ok());
    store::ProfileRecord r;
    ASSERT_TRUE(store().file(store::FileId::Profiles).readRecord(at, &r).ok());
    EXPECT_EQ(r.frequentFlyerNos[7], "AC 8");  // a ninth number is not stored
    EXPECT_EQ(r.creditCards, (std::array<std::string, 4>{"VISA 1", "VISA 2", "VISA 3", "VISA 4"}));

    ProfileForm f = FormOfProfile(r, at);
    EXPECT_EQ(f.passenger, "    1  SMITH/ANNA");
    EXPECT_EQ(f.lists[0].size(), 8u);
    f.passportNo = "P123";
    const auto indexBefore = store().index(store::IndexKind::Profiles).numbers;
    ASSERT_TRUE(SaveProfile(store(), 120, at, f).ok());
    EXPECT_EQ(store().file(store::FileId::Profiles).count(), 2);
    const auto& indexAfter = store().index(store::IndexKind::Profiles).numbers;
    ASSERT_EQ(indexAfter.size(), indexBefore.size());
    for (std::size_t i = 0; i < indexAfter.size(); ++i) {
        EXPECT_EQ(indexAfter[i].recordNo, indexBefore[i].recordNo);
        EXPECT_EQ(indexAfter[i].key, indexBefore[i].key);
    }
    ASSERT_TRUE(store().file(store::FileId::Profiles).readRecord(at, &r).ok());
    EXPECT_EQ(r.passengerName, "SMITH/ANNA");  // without the "    1  " of its list entry
    EXPECT_EQ(r.passportNo, "P123");
}

TEST_F(ProfileBooks, PassengerNamesLoseOnlyARecordNumberPrefix) {
    EXPECT_EQ(PassengerName("    1  SMITH/ANNA"), "SMITH/ANNA");
    EXPECT_EQ(PassengerName("12345  LONG/NUMBER"), "LONG/NUMBER");
    EXPECT_EQ(PassengerName("SMITH/ANNA"), "SMITH/ANNA");
    EXPECT_EQ(PassengerName("3M  COMPANY"), "3M  COMPANY");
    EXPECT_EQ(EntryRecordNo("   17  X"), 17);
    EXPECT_EQ(EntryRecordNo("SMITH"), 0);
}

TEST_F(ProfileBooks, DeletingTheLastProfileLeavesAnEmptyFileAndACopy) {
    ASSERT_TRUE(SaveProfile(store(), 121, 0, passenger("BAKER/ANN")).ok());
    ASSERT_TRUE(SaveProfile(store(), 120, 0, passenger("SMITH/ANNA")).ok());
    ASSERT_TRUE(DeleteProfile(store(), 1).ok());
    EXPECT_EQ(store().count(store::FileId::Profiles), 1);
    store::ProfileRecord r;
    int recordNo = 0;
    ASSERT_TRUE(store::FindProfile(store(), 120, &r, &recordNo));
    EXPECT_EQ(recordNo, 1);  // record numbers shift down and the index follows
    EXPECT_FALSE(store::FindProfile(store(), 121, &r));

    ASSERT_TRUE(DeleteProfile(store(), 0).ok());  // no current profile: nothing removed
    EXPECT_EQ(store().file(store::FileId::Profiles).count(), 1);
    ASSERT_TRUE(DeleteProfile(store(), 1).ok());
    store::Bytes left, copy;
    ASSERT_TRUE(store::ReadWholeFile(books.file("pro.dta"), left).ok());
    EXPECT_TRUE(left.empty());
    ASSERT_TRUE(store::ReadWholeFile(books.file("pro.bak"), copy).ok());
    EXPECT_EQ(copy.size(), store::ProfileRecord::kLength);
    EXPECT_TRUE(store().index(store::IndexKind::Profiles).numbers.empty());
}

}  // namespace
}  // namespace travel
