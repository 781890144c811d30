// The year end, the purges and the save and restore of the data files end to end through the
// real main window: "&Maintenance" and "Sa&ve" chosen as a user would, the files read back
// afterwards and the ledger check before and after.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/testing/programdriver.h"
#include "backup/backupfiles.h"
#include "backup/screens/backupscreen.h"
#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/yearendbooks.h"
#include "store/backupplaces.h"
#include "store/dates.h"
#include "store/records/accountrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/journalrecord.h"
#include "store/records/payrecord.h"
#include "store/screens/reportselection.h"
#include "store/screens/settingsscreen.h"
#include "store/testing/smallbooks.h"
#include "store/testing/tempdir.h"

namespace app {
namespace {

using store::Answer;
using store::Icon;

constexpr const char* kYearEnd = "&Maintenance > &Purge Year End";
constexpr const char* kPurgeRecords = "&Maintenance > Purge &Records";
constexpr const char* kJournalPurge = "&Maintenance > Purge &Detail Files > &General Journal";
constexpr const char* kInvoicePurge = "&Maintenance > Purge &Detail Files > &Invoices - Client";
constexpr const char* kSave = "Sa&ve > &Save Data";
constexpr const char* kRestore = "Sa&ve > &Restore Data";

// The names of the files in which two sets of books differ, with the first differing byte.
std::string Changed(const std::map<std::string, store::Bytes>& a,
                    const std::map<std::string, store::Bytes>& b) {
    std::string out;
    for (const auto& [name, bytes] : a) {
        const store::Bytes& other = b.at(name);
        if (bytes == other) continue;
        std::size_t at = 0;
        while (at < bytes.size() && at < other.size() && bytes[at] == other[at]) ++at;
        out += " " + name + "@" + std::to_string(at);
    }
    return out;
}

class YearEndProgram : public testing::ProgramDriver {
  public:
    explicit YearEndProgram(const char* yearEnd = "31-12-25") {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = yearEnd ? store::DateToDayNumber(yearEnd) : 0;
        s.firstStartMark = 365;
        s.classConversionMark = "A";  // books in use: start-up's one-time conversion is done
        writeSettings(s);
    }

    store::AccountRecord account(std::int16_t no) const {
        return recordWith<store::AccountRecord>("acc.dta", &store::AccountRecord::accountNo, no);
    }
    std::map<std::string, store::Bytes> booksFiles() const {
        std::map<std::string, store::Bytes> out;
        for (const char* name : {"acc.dta", "acd.dta", "rcv.dta", "rcd.dta", "pyb.dta", "pyd.dta",
                                 "prl.dta", "prd.dta", "inv.dta", "dfl.dta", "itn.dta", "vcr.dta",
                                 "vcd.dta", "srv.dta", "pro.dta"}) {
            store::Bytes b;
            EXPECT_TRUE(store::ReadWholeFile(file(name), b).ok()) << name;
            out[name] = std::move(b);
        }
        return out;
    }
    // The Maintenance menu as it opens: the year end's item brought up to date.
    bool yearEndOffered() {
        for (QMenu* menu : window()->menuBar()->findChildren<QMenu*>()) {
            if (menu->title() == QStringLiteral("&Maintenance")) emit menu->aboutToShow();
        }
        return window()->menuItem(QString::fromLatin1(kYearEnd))->isEnabled();
    }
    // Chooses `menu`, drives the Save Data Files / Restore Data Files screen it opens with
    // `session`, which ends with "&Continue" (the screen closes itself on success).
    void backupScreen(const char* menu, const std::function<void()>& session) {
        bool opened = false;
        onNextDialog([&](QDialog* dialog) {
            opened = qobject_cast<backup::screens::BackupScreen*>(dialog) != nullptr;
            session();
            settle();
            if (dialog->isVisible()) leaveScreen();
        });
        chooseMenu(menu);
        EXPECT_TRUE(opened) << menu;
    }
    void otherPlace(const std::string& folder) {
        tick("Other");
        enter("Path", QString::fromStdString(folder));
    }
    // A purge from the selection screen to `endDate`, answered OK.
    void detailPurge(const char* menu, const char* endDate) {
        chooseMenu(menu);
        auto* screen = window()->findChild<store::screens::ReportSelectionScreen*>();
        ASSERT_NE(screen, nullptr);
        drive(screen);
        EXPECT_FALSE(find("Start Date")->isEnabled());
        EXPECT_TRUE(find("Display")->isHidden());
        enter("End Date", endDate);
        press("&Continue");
        settle();
    }
};

TEST(YearEnd, ClosesTheYearThroughTheMaintenanceMenu) {
    YearEndProgram run;
    ASSERT_TRUE(run.start());
    ledger::testing::YearEndBooks(run.store());
    EXPECT_LEDGER_BALANCED(run.store());
    EXPECT_TRUE(run.yearEndOffered());

    run.expectBox("This Closes Previous Year's Books", "Attention!", Icon::Error, Answer::Ok);
    run.expectBox("Year-End Complete. Year-End Data Have Been Updated", "Attention", Icon::None);
    run.chooseMenu(kYearEnd);
    EXPECT_EQ(run.pendingBoxes(), 0);

    const store::AccountRecord asset = run.account(106);
    EXPECT_DOUBLE_EQ(asset.currentMonths[0], 200.0 + 800.0);
    EXPECT_DOUBLE_EQ(asset.debitTotal, 1000.0);
    EXPECT_DOUBLE_EQ(asset.creditTotal, 0.0);
    EXPECT_EQ(asset.lastYearMonths, ledger::testing::HistoryBlock(0));
    EXPECT_EQ(asset.fiveYearsBackMonths, ledger::testing::HistoryBlock(4));
    EXPECT_DOUBLE_EQ(run.account(505).balance, 300.0);
    EXPECT_DOUBLE_EQ(run.account(505).debitTotal, 300.0);
    EXPECT_DOUBLE_EQ(run.account(360).balance, 700.0);
    EXPECT_DOUBLE_EQ(run.account(359).balance, 11300.0);
    EXPECT_DOUBLE_EQ(run.account(359).currentMonths[0], 11300.0);
    EXPECT_EQ(store::DayNumberToDate(run.settingsOnDisk().yearEndDate), "31-12-26");
    EXPECT_TRUE(std::filesystem::exists(run.file("acc.tot")));
    EXPECT_LEDGER_BALANCED(run.store());
    // The next year end waits for 31-12-26.
    EXPECT_FALSE(run.yearEndOffered());
}

TEST(YearEnd, WithoutADateClearsEverything) {
    YearEndProgram run(nullptr);
    run.expectBox("Enter Program Defaults under Setup", "Attention", Icon::Warning);
    ASSERT_TRUE(run.start());
    store::testing::SmallBooks(run.store()).invoice(1001, "ADAMS");
    ledger::testing::ChangeAccount(run.store(), 106,
                                   [](store::AccountRecord& a) { a.balance = a.debitTotal = 50; });
    ledger::testing::ChangeAccount(run.store(), 220,
                                   [](store::AccountRecord& a) { a.balance = a.creditTotal = 50; });
    EXPECT_TRUE(run.yearEndOffered());
    run.expectBox("WARNING! Purging Will Delete ALL Entries and Detail Files", "Attention!",
                  Icon::Error, Answer::Ok);
    run.expectBox("All Data Have Been Cleared", "Attention", Icon::None);
    run.chooseMenu(kYearEnd);
    EXPECT_EQ(run.records<store::InvoiceRecord>("inv.dta").size(), 0u);
    EXPECT_EQ(run.account(106).balance, 0.0);
    EXPECT_EQ(run.account(220).creditTotal, 0.0);
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(Purges, TheJournalKeepsUnremittedTaxAndADateAfterTheYearEndIsRefused) {
    YearEndProgram run("31-12-25");
    ASSERT_TRUE(run.start());
    const struct {
        const char* date;
        std::int16_t account;
        std::int16_t taxStatus;
    } lines[] = {{"01-02-25", 265, 0},
                 {"01-02-25", 265, 100},
                 {"31-03-25", 265, 0},
                 {"15-03-25", 505, 0},
                 {"01-04-25", 505, 0}};
    for (const auto& l : lines) {
        store::JournalRecord j;
        j.entryDate = l.date;
        j.accountNo = l.account;
        j.taxStatus = l.taxStatus;
        ASSERT_TRUE(run.store().file(store::FileId::Journal).appendRecord(j).ok());
    }
    const std::string purgeQuestion =
        "This Will Purge Selected Journal File(s)\nBackup Files and Print Reports Before "
        "Proceeding";
    run.expectBox(QString::fromStdString(purgeQuestion), "Attention!", Icon::Error, Answer::Ok);
    run.expectBox("Date Exceeds Year-End", "Attention!", Icon::Error);
    run.detailPurge(kJournalPurge, "01-01-26");
    EXPECT_EQ(run.records<store::JournalRecord>("acd.dta").size(), 5u);

    run.expectBox(QString::fromStdString(purgeQuestion), "Attention!", Icon::Error, Answer::Ok);
    run.detailPurge(kJournalPurge, "31-03-25");
    std::vector<std::string> kept;
    for (const auto& j : run.records<store::JournalRecord>("acd.dta"))
        kept.push_back(j.entryDate + " " + std::to_string(j.accountNo));
    EXPECT_EQ(kept, (std::vector<std::string>{"01-02-25 265", "31-03-25 265", "01-04-25 505"}));
    EXPECT_EQ(run.pendingBoxes(), 0);
}

TEST(Purges, APaidInvoiceDepartingAfterThePurgeDateIsKept) {
    YearEndProgram run;
    ASSERT_TRUE(run.start());
    store::testing::SmallBooks(run.store())
        .invoice(1001, "ADAMS",
                 [](store::InvoiceRecord& i) {
                     i.invoiceDate = "10-01-25";
                     i.departDate = "20-04-25";
                     i.paidMark = "X";
                     i.agentCommissionMark = "N";
                 })
        .invoice(1002, "BROWN", [](store::InvoiceRecord& i) {
            i.invoiceDate = "10-01-25";
            i.departDate = "20-02-25";
            i.paidMark = "X";
            i.agentCommissionMark = "N";
        });
    run.answerNextBox(Answer::Ok);
    run.detailPurge(kInvoicePurge, "31-03-25");
    const auto invoices = run.records<store::InvoiceRecord>("inv.dta");
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0].invoiceNo, 1001);
}

TEST(Purges, MarkedRecordsAreRemoved) {
    YearEndProgram run;
    ASSERT_TRUE(run.start());
    ledger::testing::ChangeAccount(run.store(), 470,
                                   [](store::AccountRecord& a) { a.purgeMark = "X"; });
    const auto before = run.records<store::AccountRecord>("acc.dta").size();
    run.expectBox("This Deletes All Marked(X) Records", "Attention!", Icon::Error, Answer::Ok);
    run.chooseMenu(kPurgeRecords);
    EXPECT_EQ(run.records<store::AccountRecord>("acc.dta").size(), before - 1);
    EXPECT_LEDGER_BALANCED(run.store());
}

// A save and a restore give the same bytes back, plain (to the folder of "&Drive [A]" set on
// Default Settings) and compressed (to a typed folder).
TEST(Backup, SaveAndRestorePlainAndCompressedGiveTheSameBytesBack) {
    store::testing::TempDir places;
    const std::string driveA = places.path() + "/usb";
    const std::string other = places.path() + "/other";
    YearEndProgram run;
    ASSERT_TRUE(run.start());
    ledger::testing::YearEndBooks(run.store());

    run.chooseMenu("Se&tup > &Default Settings");
    ASSERT_EQ(run.screen()->windowTitle(), store::screens::kSettingsCaption);
    run.enter("Backup Folder [A]", QString::fromStdString(driveA));
    run.press("Sa&ve");
    run.settle();

    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        const auto saved = run.booksFiles();
        run.backupScreen(kSave, [&] {
            if (compressed) {
                run.otherPlace(other);
            } else {
                EXPECT_TRUE(run.find<QWidget>("Path")->isHidden());
                run.tick("Compress", false);
            }
            run.press("&Continue");
        });
        // The books move on: the year end runs.
        run.answerNextBox(Answer::Ok);
        run.answerNextBox(Answer::Ok);
        run.store().settings.yearEndDate = store::DateToDayNumber("31-12-25");
        ASSERT_TRUE(run.store().saveSettings().ok());
        run.window()->setCommandEnabled(QString::fromLatin1(kYearEnd), true);
        run.chooseMenu(kYearEnd);
        ASSERT_NE(run.booksFiles(), saved);

        run.answerNextBox(Answer::Ok);  // what the backup holds
        run.expectBox("Replace Current Files with Backups?", "Attention!", Icon::Error, Answer::Ok);
        run.expectBox("Are You Sure?", "Attention", Icon::Error, Answer::Ok);
        run.backupScreen(kRestore, [&] {
            if (compressed) {
                run.otherPlace(other);
            } else {
                run.tick("Expand", false);
            }
            ASSERT_EQ(run.rows("Backups (newest first)").size(), 1);
            run.chooseRow("Backups (newest first)", 0);
            run.press("&Continue");
        });
        EXPECT_EQ(run.pendingBoxes(), 0);
        EXPECT_EQ(Changed(run.booksFiles(), saved), "");
        EXPECT_DOUBLE_EQ(run.store().settings.yearEndDate, store::DateToDayNumber("31-12-25"));
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

TEST(Backup, ADamagedBackupIsRefusedAndNothingChanges) {
    store::testing::TempDir place;
    YearEndProgram run;
    ASSERT_TRUE(run.start());
    ledger::testing::YearEndBooks(run.store());
    run.backupScreen(kSave, [&] {
        run.otherPlace(place.path());
        run.press("&Continue");
    });
    ledger::testing::ChangeAccount(run.store(), 106,
                                   [](store::AccountRecord& a) { a.balance = 7; });
    const auto before = run.booksFiles();
    // One byte of the compressed ledger file changes.
    std::string folder;
    for (const auto& e : std::filesystem::directory_iterator(place.path())) folder = e.path();
    store::Bytes bytes;
    ASSERT_TRUE(store::ReadWholeFile(folder + "/acc.dt_", bytes).ok());
    bytes[bytes.size() / 2] ^= 0x55;
    ASSERT_TRUE(store::RewriteFile(folder + "/acc.dt_", bytes).ok());

    run.answerNextBox(Answer::Ok);
    run.backupScreen(kRestore, [&] {
        run.otherPlace(place.path());
        run.chooseRow("Backups (newest first)", 0);
        run.press("&Continue");
    });
    ASSERT_FALSE(run.boxes().empty());
    const QString refusal = run.boxes().back().text;
    EXPECT_TRUE(refusal.contains(QStringLiteral("acc."))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("Nothing was restored."))) << refusal.toStdString();
    EXPECT_EQ(Changed(run.booksFiles(), before), "");
    EXPECT_LEDGER_BALANCED(run.store());
}

// Writes docs/screens/backup-save.png and backup-restore.png when ORVEL_SCREENSHOTS names a
// directory.
TEST(Screenshots, SaveAndRestoreDataFiles) {
    const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ORVEL_SCREENSHOTS not set";
    store::testing::TempDir place;
    YearEndProgram run;
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(store::SaveBackupPlaces(run.store(), {"/media/backup", ""}).ok());
    for (const char* date : {"2026-01-12 17:30:00", "2026-01-15 10:42:07"}) {
        ASSERT_TRUE(backup::SaveBackup(run.store(), place.path(), true, date, {}, nullptr).ok());
    }
    run.backupScreen(kSave, [&] {
        EXPECT_TRUE(run.screen()->grab().save(QDir(dir).filePath("backup-save.png")));
    });
    run.backupScreen(kRestore, [&] {
        run.otherPlace(place.path());
        EXPECT_TRUE(run.screen()->grab().save(QDir(dir).filePath("backup-restore.png")));
    });
}

}  // namespace
}  // namespace app
