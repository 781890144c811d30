// A crash or a failed write at any write of a ledger command leaves all of it or nothing.

#include <gtest/gtest.h>

#include "ledger/adjustment.h"
#include "ledger/chart.h"
#include "ledger/journalentry.h"
#include "ledger/testing/crashharness.h"
#include "store/settingsform.h"

namespace ledger {
namespace {

using store::testing::RecordingMessages;
using testing::CrashHarness;

void StarterBooks(store::DataStore& store, RecordingMessages&) {
    store.settings.journalNumber = 40;
    ASSERT_TRUE(store.saveSettings().ok());
}

TEST(CrashSafety, JournalEntry) {
    CrashHarness books(StarterBooks);
    const int steps = books.check([](store::DataStore& store, RecordingMessages&) {
        PendingEntry entry;
        (void)EnterLine(store, entry, "106", 100, "12-01-26");
        (void)EnterLine(store, entry, "450", 60, "12-01-26");
        (void)EnterLine(store, entry, "460", 40, "12-01-26");
        return PostPendingEntry(store, entry, PostForm{"12-01-26", "GJ-1", "ACCRUAL", false})
            .posted;
    });
    EXPECT_GT(steps, 4);
}

TEST(CrashSafety, BalanceAdjustment) {
    CrashHarness books(StarterBooks);
    books.check([](store::DataStore& store, RecordingMessages&) {
        return SaveAdjustment(store, AdjustmentForm{"31-12-25", "505", "-25.00", "CORRECTION"})
            .saved;
    });
}

TEST(CrashSafety, AccountAddedAndRenamed) {
    CrashHarness books(StarterBooks);
    books.check([](store::DataStore& store, RecordingMessages&) {
        return AddAccount(store, AccountForm{"455", "COMMISSION INCOME", false, "", false}).written;
    });
    books.check([](store::DataStore& store, RecordingMessages&) {
        return EditAccount(store, AccountForm{"450", "SERVICE FEES", false, "", false}).written;
    });
}

TEST(CrashSafety, DefaultSettingsSaved) {
    CrashHarness books(StarterBooks);
    books.check([](store::DataStore& store, RecordingMessages& messages) {
        store::SettingsForm form = store::OpenSettingsForm(store.settings);
        form.agencyName = "GLOBE TRAVEL";
        form.invoiceNumber = "2000";
        messages.expect(store::Answer::Ok);  // "Enter Year-End Date Before Posting" (no year end)
        return store::SaveSettingsForm(store, form, "").outcome ==
               store::SettingsSaveOutcome::Saved;
    });
}

}  // namespace
}  // namespace ledger
