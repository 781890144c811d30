// A crash or a failed write at any write of a ledger command leaves all of it or nothing.

#include <gtest/gtest.h>

#include "ledger/adjustment.h"
#include "ledger/bankreconciliation.h"
#include "ledger/chart.h"
#include "ledger/journalentry.h"
#include "ledger/purges.h"
#include "ledger/testing/crashharness.h"
#include "ledger/testing/yearendbooks.h"
#include "ledger/yearend.h"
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

// Receipts of 100.00 and 50.00 and a cheque of 30.00 on the general holding account 104.
void HoldingAccountLines(store::DataStore& store, RecordingMessages& messages) {
    StarterBooks(store, messages);
    for (const auto& [amount, side, other, code] : {std::tuple{100.0, Side::Debit, 120, "C"},
                                                    {50.0, Side::Debit, 120, "C"},
                                                    {30.0, Side::Credit, 220, "Q"}}) {
        Entry e;
        e.date = "06-01-26";
        e.entryCode = code;
        e.description = "RECEIPT";
        e.add(104, amount, side);
        e.add(static_cast<std::int16_t>(other), amount, Opposite(side));
        ASSERT_TRUE(PostEntry(store, e).ok());
    }
}

TEST(CrashSafety, BankReconciliationTransfer) {
    CrashHarness books(HoldingAccountLines);
    books.check([](store::DataStore& store, RecordingMessages& messages) {
        BankReconciliation rec;
        if (!DisplayReconciliation(store, rec, 1, "10-01-26").ok()) return false;
        for (int i = 0; i < static_cast<int>(rec.open.size()); ++i)
            SelectReconciliationItem(store, rec, i);
        messages.expect(store::Answer::Ok);  // "Post Selected Items?"
        store::CaptureSink sink;
        return AcceptReconciliation(
                   store, rec, {1, "10-01-26", "11-01-26", ReconciliationMode::FinalPrint}, sink)
            .posted;
    });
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

TEST(CrashSafety, YearEnd) {
    CrashHarness books(
        [](store::DataStore& store, RecordingMessages&) { testing::YearEndBooks(store); });
    const auto yearEnd = [](store::DataStore& store, RecordingMessages& messages) {
        messages.expect(store::Answer::Ok);
        return PurgeYearEnd(store).outcome == YearEndOutcome::Closed;
    };
    EXPECT_GT(books.check(yearEnd), 4);
    books.checkReadOnly(yearEnd, "pyb.dta");
    books.checkFullDisk(yearEnd);
}

TEST(CrashSafety, YearEndClearingForm) {
    CrashHarness books([](store::DataStore& store, RecordingMessages&) {
        testing::YearEndBooks(store);
        store.settings.yearEndDate = 0;
        ASSERT_TRUE(store.saveSettings().ok());
    });
    books.check([](store::DataStore& store, RecordingMessages& messages) {
        messages.expect(store::Answer::Ok);
        return PurgeYearEnd(store).outcome == YearEndOutcome::Cleared;
    });
}

TEST(CrashSafety, PurgeOfMarkedRecords) {
    CrashHarness books([](store::DataStore& store, RecordingMessages&) {
        store::testing::SmallBooks(store)
            .client(700, "ADAMS", "I", [](store::ClientRecord& c) { c.purgeMark = "X"; })
            .client(702, "CARTER")
            .supplier(800, "SKY AIR", "A", [](store::SupplierRecord& s) { s.purgeMark = "X"; })
            .supplier(801, "SEA LINE", "C");
        testing::ChangeAccount(store, 470, [](store::AccountRecord& a) { a.purgeMark = "X"; });
    });
    books.check([](store::DataStore& store, RecordingMessages& messages) {
        messages.expect(store::Answer::Ok);
        return PurgeMarkedRecords(store).done;
    });
}

TEST(CrashSafety, JournalPurge) {
    CrashHarness books([](store::DataStore& store, RecordingMessages&) {
        for (const char* date : {"01-02-25", "31-03-25", "01-04-25"}) {
            store::JournalRecord j;
            j.entryDate = date;
            j.accountNo = 505;
            ASSERT_TRUE(store.file(store::FileId::Journal).appendRecord(j).ok());
        }
    });
    books.check([](store::DataStore& store, RecordingMessages&) {
        return CommitDetailPurge(store, [](store::DataStore& s) {
            return StageJournalPurge(s, store::DateToDayNumber("31-03-25"), nullptr);
        });
    });
}

}  // namespace
}  // namespace ledger
