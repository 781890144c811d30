#include "backup/backupfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/yearendbooks.h"
#include "store/commit.h"
#include "store/lookup.h"
#include "store/testing/booksfixture.h"
#include "store/testing/tempdir.h"

namespace backup {
namespace {

using store::FileId;

std::map<std::string, store::Bytes> BooksFiles(const store::testing::Books& books) {
    std::map<std::string, store::Bytes> out;
    for (const char* name : kBackupFiles) {
        store::Bytes b;
        EXPECT_TRUE(store::ReadWholeFile(books.file(name), b).ok()) << name;
        out[name] = std::move(b);
    }
    return out;
}

// The names of the files in which two sets differ.
std::string Changed(const std::map<std::string, store::Bytes>& a,
                    const std::map<std::string, store::Bytes>& b) {
    std::string out;
    for (const auto& [name, bytes] : a) {
        const auto it = b.find(name);
        if (it == b.end() || it->second != bytes) {
            out += " " + name;
            if (it != b.end())
                for (std::size_t i = 0; i < bytes.size() && i < it->second.size(); ++i)
                    if (bytes[i] != it->second[i]) {
                        out += "@" + std::to_string(i);
                        break;
                    }
        }
    }
    return out;
}

store::DataStore& Reopen(store::testing::Books& books) {
    books.store.reset();
    return books.open();
}

// Books with some of everything, so a restore that drops or mixes a file is seen.
void FillBooks(store::DataStore& store) {
    ledger::testing::YearEndBooks(store);
    store::testing::SmallBooks(store).invoice(1001, "ADAMS", [](store::InvoiceRecord& i) {
        i.clientNo = 700;
        i.invoiceName = "ADAMS TRAVELLER";
    });
}

class SaveRestore : public ::testing::TestWithParam<bool> {};

TEST_P(SaveRestore, GivesTheSameBytesBackAndRebuildsTheIndexes) {
    const bool compress = GetParam();
    store::testing::Books books;
    FillBooks(books.open());
    // Opened once more, so that start-up's one-time changes (the client-class conversion mark)
    // are on file before the save, as in books in use.
    store::DataStore& store = Reopen(books);
    const auto saved = BooksFiles(books);
    store::testing::TempDir place;
    std::string folder;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> steps;
    ASSERT_TRUE(SaveBackup(
                    store, place.path() + "/backups", compress, "2026-01-15 10:42:07",
                    [&](std::uint64_t d, std::uint64_t t) {
                        steps.push_back({d, t});
                    },
                    &folder)
                    .ok());
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().first, steps.back().second);
    EXPECT_TRUE(store::FileExists(folder + "/" + StoredName("acc.dta", compress)));
    EXPECT_EQ(StoredName("acc.dta", true), "acc.dt_");

    // The books change after the save: a client is added and an account rewritten.
    store::testing::SmallBooks(store).client(701, "BROWN");
    ledger::testing::ChangeAccount(store, 106, [](store::AccountRecord& a) { a.balance = 1; });
    ASSERT_NE(BooksFiles(books), saved);

    CheckedBackup checked;
    ASSERT_TRUE(CheckBackup(folder, &checked).ok());
    const std::vector<std::string> summary = BackupSummary(checked);
    EXPECT_EQ(summary.front(), std::string("Backup of 2026-01-15 10:42:07 (") +
                                   (compress ? "compressed" : "plain copies") + ")");
    EXPECT_NE(std::find(summary.begin(), summary.end(), "inv.dta: 1 record"), summary.end());
    EXPECT_NE(
        std::find(summary.begin(), summary.end(), "Ledger: debits 17000.00, credits 17000.00"),
        summary.end());
    ASSERT_TRUE(RestoreBackup(store, checked).ok());
    EXPECT_EQ(Changed(BooksFiles(books), saved), "");
    store::ClientRecord c;
    EXPECT_FALSE(store::FindClient(store, 701, &c));
    EXPECT_TRUE(store::FindClient(store, 700, &c));
    store::InvoiceRecord inv;
    EXPECT_TRUE(store::FindInvoice(store, 1001, &inv));
    EXPECT_LEDGER_BALANCED(store);

    store::DataStore& again = Reopen(books);
    EXPECT_TRUE(store::FindClient(again, 700, &c));
    EXPECT_FALSE(store::FindClient(again, 701, &c));
    EXPECT_EQ(Changed(BooksFiles(books), saved), "");
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, SaveRestore, ::testing::Bool());

TEST(Backups, SeveralDatedBackupsAreListedNewestFirst) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    store::testing::TempDir place;
    std::string a, b, c, d;
    ASSERT_TRUE(SaveBackup(store, place.path(), false, "2026-01-15 10:42:07", {}, &a).ok());
    ASSERT_TRUE(SaveBackup(store, place.path(), true, "2026-02-01 08:00:00", {}, &b).ok());
    ASSERT_TRUE(SaveBackup(store, place.path(), false, "2025-12-31 23:59:59", {}, &c).ok());
    ASSERT_TRUE(SaveBackup(store, place.path(), false, "2026-01-15 10:42:07", {}, &d).ok());
    EXPECT_NE(a, d);
    const std::vector<BackupInfo> list = ListBackups(place.path());
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].folder, b);
    EXPECT_TRUE(list[0].manifest.compressed);
    EXPECT_EQ(list[1].manifest.date, "2026-01-15 10:42:07");
    EXPECT_EQ(list[3].folder, c);
    // No half-made backup is left beside them.
    for (const auto& e : std::filesystem::directory_iterator(place.path()))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

TEST(Backups, TheManifestNamesEveryFileWithItsChecksum) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    store::testing::TempDir place;
    std::string folder;
    ASSERT_TRUE(SaveBackup(store, place.path(), false, "2026-01-15 10:42:07", {}, &folder).ok());
    store::Bytes text;
    ASSERT_TRUE(store::ReadWholeFile(folder + "/manifest.txt", text).ok());
    const auto m = DecodeManifest(std::string(text.begin(), text.end()));
    ASSERT_TRUE(m.has_value());
    EXPECT_FALSE(m->version.empty());
    ASSERT_EQ(m->files.size(), kBackupFiles.size());
    EXPECT_EQ(m->files[0].name, "acc.dta");
    EXPECT_EQ(m->files[9].name, "dfl.dta");
    EXPECT_EQ(m->files[9].records, 1);
    EXPECT_EQ(m->files[0].records, store.file(FileId::Accounts).count());
    EXPECT_EQ(EncodeManifest(*m), std::string(text.begin(), text.end()));
    EXPECT_FALSE(DecodeManifest("Orvel for Travel backup\ndate x\nform plain\n").has_value());
}

// Each damage is found before anything is restored, and the message names the file.
TEST(Backups, ADamagedBackupIsRefusedNamingTheFile) {
    struct Damage {
        const char* what;
        bool compress;
        std::function<void(const std::string& folder)> harm;
        const char* named;
    };
    const auto flipByte = [](const std::string& path, std::size_t at) {
        store::Bytes b;
        ASSERT_TRUE(store::ReadWholeFile(path, b).ok());
        ASSERT_LT(at, b.size());
        b[at] ^= 0x20;
        ASSERT_TRUE(store::RewriteFile(path, b).ok());
    };
    const auto cut = [](const std::string& path, std::size_t keep) {
        store::Bytes b;
        ASSERT_TRUE(store::ReadWholeFile(path, b).ok());
        b.resize(std::min(keep, b.size()));
        ASSERT_TRUE(store::RewriteFile(path, b).ok());
    };
    const Damage damages[] = {
        {"a changed byte", false, [&](const std::string& f) { flipByte(f + "/acc.dta", 40); },
         "acc.dta"},
        {"a record cut off", false,
         [&](const std::string& f) { cut(f + "/rcv.dta", store::ClientRecord::kLength / 2); },
         "rcv.dta"},
        {"a missing file", false,
         [](const std::string& f) { std::filesystem::remove(f + "/pyb.dta"); }, "pyb.dta"},
        {"a cut compressed file", true, [&](const std::string& f) { cut(f + "/acc.dt_", 30); },
         "acc.dt_"},
        {"a damaged manifest", false,
         [&](const std::string& f) { flipByte(f + "/manifest.txt", 2); }, "manifest.txt"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        store::testing::Books books;
        store::DataStore& store = books.open();
        FillBooks(store);
        store::testing::TempDir place;
        std::string folder;
        ASSERT_TRUE(
            SaveBackup(store, place.path(), d.compress, "2026-01-15 10:42:07", {}, &folder).ok());
        store::testing::SmallBooks(store).client(701, "BROWN");
        const auto before = BooksFiles(books);
        d.harm(folder);
        CheckedBackup checked;
        const store::Status s = CheckBackup(folder, &checked);
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.message().find(d.named), std::string::npos) << s.message();
        EXPECT_NE(s.message().find("Nothing was restored."), std::string::npos) << s.message();
        EXPECT_EQ(Changed(BooksFiles(books), before), "");
    }
}

TEST(Backups, ARestoreKeepsTheDataPathTheBooksAreOpenedFrom) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    store::testing::TempDir place;
    std::string folder;
    ASSERT_TRUE(SaveBackup(store, place.path(), false, "2026-01-15 10:42:07", {}, &folder).ok());
    // A backup made of books kept elsewhere: its settings name another data path.
    store::Bytes settings;
    ASSERT_TRUE(store::ReadWholeFile(folder + "/dfl.dta", settings).ok());
    CheckedBackup checked;
    ASSERT_TRUE(CheckBackup(folder, &checked).ok());
    store::SettingsRecord other;
    ASSERT_TRUE(store::DecodeSettingsRecord(checked.contents[9], &other).ok());
    other.dataPath = "/somewhere/else";
    other.agencyName = "RESTORED AGENCY";
    store::EncodeSettingsRecord(other, checked.contents[9]);
    ASSERT_TRUE(RestoreBackup(store, checked).ok());
    EXPECT_EQ(store.settings.agencyName.substr(0, 15), "RESTORED AGENCY");
    EXPECT_EQ(store::NormaliseDataPath(store.settings.dataPath), "");
    EXPECT_TRUE(store.filesOpen());
}

}  // namespace
}  // namespace backup
