// A crash or a failed write at any write of a restore leaves the books as they were or wholly
// restored.

#include <gtest/gtest.h>

#include "backup/backupfiles.h"
#include "ledger/testing/crashharness.h"
#include "ledger/testing/yearendbooks.h"
#include "store/testing/tempdir.h"

namespace backup {
namespace {

using store::testing::RecordingMessages;

TEST(CrashSafety, Restore) {
    store::testing::TempDir place;
    std::string folder;
    ledger::testing::CrashHarness books([&](store::DataStore& store, RecordingMessages&) {
        ledger::testing::YearEndBooks(store);
        ASSERT_TRUE(SaveBackup(store, place.path(), true, "2026-01-15 10:42:07", {}, &folder).ok());
        // The books move on after the backup.
        store::testing::SmallBooks(store).client(701, "BROWN");
        ledger::testing::ChangeAccount(store, 106, [](store::AccountRecord& a) { a.balance = 1; });
        store.settings.agencyName = "AFTER THE BACKUP";
        ASSERT_TRUE(store.saveSettings().ok());
    });
    const auto restore = [&](store::DataStore& store, RecordingMessages&) {
        CheckedBackup checked;
        if (!CheckBackup(folder, &checked).ok()) return false;
        return RestoreBackup(store, checked).ok();
    };
    EXPECT_GT(books.check(restore), 4);
    books.checkReadOnly(restore, "inv.dta");
    books.checkFullDisk(restore, 256 * 1024);
}

}  // namespace
}  // namespace backup
