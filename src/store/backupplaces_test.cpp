#include "store/backupplaces.h"

#include <gtest/gtest.h>

#include "store/testing/booksfixture.h"

namespace store {
namespace {

TEST(BackupPlaces, SavedAndReadBackTrimmedAndEmptyWhenNotSet) {
    testing::Books books;
    DataStore& store = books.open();
    EXPECT_EQ(ReadBackupPlaces(store).first, "");
    ASSERT_TRUE(SaveBackupPlaces(store, {"  /media/usb/orvel ", "/srv/backups"}).ok());
    const BackupPlaces places = ReadBackupPlaces(store);
    EXPECT_EQ(places.first, "/media/usb/orvel");
    EXPECT_EQ(places.second, "/srv/backups");
    ASSERT_TRUE(SaveBackupPlaces(store, {"", "/srv/backups"}).ok());
    EXPECT_EQ(ReadBackupPlaces(store).first, "");
    EXPECT_EQ(ReadBackupPlaces(store).second, "/srv/backups");
}

}  // namespace
}  // namespace store
