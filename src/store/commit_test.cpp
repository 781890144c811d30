#include "store/commit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "store/lookup.h"
#include "store/records/clientrecord.h"
#include "store/records/journalrecord.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace store {
namespace {

namespace fs = std::filesystem;

// The files of a folder. The log is written over in place and only its mark cleared, so a log
// that holds no command counts as empty whatever earlier commands left behind it.
std::map<std::string, Bytes> Folder(const std::string& dir) {
    std::map<std::string, Bytes> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        Bytes& b = files[e.path().filename().string()];
        EXPECT_TRUE(ReadWholeFile(e.path().string(), b).ok());
        if (e.path().filename() == kLogName && !LogHoldsCommand(b)) b.clear();
    }
    return files;
}

// The log's own bytes at the head of the log file: its length is held after the mark and the
// version; what follows is left from earlier, longer logs.
Bytes OwnLog(Bytes file) {
    if (file.size() < 16) return file;
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= std::uint32_t{file[12 + static_cast<std::size_t>(i)]} << (8 * i);
    if (length <= file.size()) file.resize(length);
    return file;
}

JournalRecord Line(std::int16_t journalNo, std::int16_t accountNo) {
    JournalRecord r;
    r.journalNo = journalNo;
    r.accountNo = accountNo;
    r.entryDate = "12-01-26";
    r.debitAmount = 10;
    return r;
}

bool LogIsEmpty(const std::string& path) {
    Bytes b;
    return !ReadWholeFile(path, b) || !LogHoldsCommand(b);
}

bool Told(const testing::RecordingMessages& m, const std::string& part) {
    const auto texts = m.texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

TEST(Transaction, PendingWritesAreReadBackAndADroppedBatchLeavesNoTrace) {
    testing::Books books;
    DataStore& store = books.open();
    const auto before = Folder(books.dir.path());
    const int accounts = store.count(FileId::Accounts);
    {
        Transaction tx(store);
        RecordFile& journal = store.file(FileId::Journal);
        ASSERT_TRUE(journal.appendRecord(Line(1, 106)).ok());
        ASSERT_TRUE(journal.appendRecord(Line(0, 450)).ok());
        JournalRecord back;
        ASSERT_EQ(journal.count(), 2);
        ASSERT_TRUE(journal.readRecord(2, &back).ok());
        EXPECT_EQ(back.accountNo, 450);
        Bytes all;
        ASSERT_TRUE(journal.readAll(all).ok());
        EXPECT_EQ(all.size(), 2 * JournalRecord::kLength);
        store.settings.journalNumber = 77;
        ASSERT_TRUE(store.saveSettings().ok());
        testing::SmallBooks(store).client(100, "AMBLER TRISTAN", "I");
        ClientRecord c;
        EXPECT_TRUE(FindClient(store, 100, &c));
        EXPECT_EQ(Folder(books.dir.path()), before) << "nothing reaches the disk before the commit";
    }
    EXPECT_EQ(Folder(books.dir.path()), before);
    EXPECT_EQ(store.file(FileId::Journal).count(), 0);
    EXPECT_EQ(store.settings.journalNumber, 0);
    EXPECT_EQ(store.count(FileId::Accounts), accounts);
    ClientRecord c;
    EXPECT_FALSE(FindClient(store, 100, &c));
    EXPECT_EQ(store.count(FileId::Clients), 0);
}

TEST(Transaction, AFailedInnerPartFailsTheWholeCommand) {
    testing::Books books;
    DataStore& store = books.open();
    const auto before = Folder(books.dir.path());
    Transaction outer(store);
    ASSERT_TRUE(store.file(FileId::Journal).appendRecord(Line(1, 106)).ok());
    {
        Transaction inner(store);
        ASSERT_TRUE(store.file(FileId::Journal).appendRecord(Line(0, 450)).ok());
        inner.abandon("The supplier could not be read.");
    }
    const Status s = outer.commit();
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.message(), "The supplier could not be read.");
    EXPECT_EQ(Folder(books.dir.path()), before);
}

TEST(Transaction, AFailedWriteIsUndoneAndNamesTheFile) {
    testing::Books books;
    DataStore& store = books.open();
    ASSERT_TRUE(store.file(FileId::Journal).appendRecord(Line(1, 106)).ok());
    const auto before = Folder(books.dir.path());
    // Steps: the log opened, written and synced, then acd.dta's write fails.
    FaultPlan plan;
    plan.failAt = 4;
    plan.failErrno = ENOSPC;
    store.setFaults(&plan);
    Transaction tx(store);
    ASSERT_TRUE(store.file(FileId::Journal)
                    .write(1,
                           [] {
                               Bytes b;
                               Encode(Line(1, 999), b);
                               return b;
                           }())
                    .ok());
    ASSERT_TRUE(store.file(FileId::Journal).appendRecord(Line(0, 450)).ok());
    store.settings.journalNumber = 1;
    ASSERT_TRUE(store.saveSettings().ok());
    const Status s = tx.commit();
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find("acd.dta"), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("No space left on device"), std::string::npos) << s.message();
    EXPECT_EQ(Folder(books.dir.path()), before);
    EXPECT_EQ(store.file(FileId::Journal).count(), 1);
    EXPECT_EQ(store.settings.journalNumber, 0);
}

// A whole-file replacement that keeps a copy: a failure at any of its steps (the new file
// written, the file replaced, the folder synced) leaves the live file, an older copy of the same
// name and the settings as they were, with nothing beside them; the commit that goes through
// makes the copy of the file as it was.
TEST(Transaction, AFailedReplacementIsTakenBackAndLeavesNoCopy) {
    for (int failAt : {6, 7, 8}) {
        SCOPED_TRACE(failAt);
        testing::Books books;
        DataStore& store = books.open();
        ASSERT_TRUE(store.file(FileId::Journal).appendRecord(Line(1, 106)).ok());
        ASSERT_TRUE(store.file(FileId::Journal).appendRecord(Line(2, 450)).ok());
        const std::string olderCopy = "an older copy";
        ASSERT_TRUE(RewriteFile(books.file("acd.bak"),
                                ByteView(reinterpret_cast<const std::uint8_t*>(olderCopy.data()),
                                         olderCopy.size()))
                        .ok());
        const auto before = Folder(books.dir.path());
        Bytes kept;
        Encode(Line(2, 450), kept);
        const auto replace = [&] {
            Transaction tx(store);
            ReplaceWholeFile(store, FileId::Journal, kept, ".bak");
            store.settings.journalNumber = 7;
            EXPECT_TRUE(store.saveSettings().ok());
            return tx.commit();
        };
        // Steps: the log opened, written and synced; dfl.dta written and synced; the new acd.dta
        // written; acd.dta replaced; the folder synced.
        FaultPlan plan;
        plan.failAt = failAt;
        store.setFaults(&plan);
        EXPECT_FALSE(replace().ok());
        store.setFaults(nullptr);
        EXPECT_EQ(Folder(books.dir.path()), before);
        EXPECT_EQ(store.settings.journalNumber, 0);
        EXPECT_EQ(store.file(FileId::Journal).count(), 2);

        ASSERT_TRUE(replace().ok());
        Bytes copy;
        ASSERT_TRUE(ReadWholeFile(books.file("acd.bak"), copy).ok());
        EXPECT_EQ(copy, before.at("acd.dta"));
        EXPECT_EQ(store.file(FileId::Journal).count(), 1);
        EXPECT_FALSE(fs::exists(books.file("acd.dta.old")));
        EXPECT_FALSE(fs::exists(books.file("acd.dta.new")));
        EXPECT_FALSE(fs::exists(books.file("acd.bak.old")));
    }
}

// A commit writes the index entries that differ from the index files as the program left them.
// The files are compared as they are on disk: when one was changed behind the program's back
// (here its entries put in another order, the size kept), the commit still leaves both files
// holding exactly the index in memory.
TEST(Transaction, IndexFilesEndAsTheIndexInMemoryEvenWhenChangedBehindTheProgram) {
    testing::Books books;
    DataStore& store = books.open();
    auto addClient = [&](std::int16_t no, const char* name) {
        ClientRecord r;
        r.clientNo = no;
        r.name = name;
        ASSERT_TRUE(AddIndexedRecord(store, IndexKind::Clients, r, no, name).ok());
    };
    auto onDisk = [&](const char* name) {
        Bytes b;
        EXPECT_TRUE(ReadWholeFile(books.file(name), b).ok());
        return b;
    };
    auto expectFilesMatchTheIndex = [&] {
        EXPECT_EQ(onDisk("rci.dta"),
                  EncodeNumberIndex(store.index(IndexKind::Clients).numbers, {false}));
        EXPECT_EQ(onDisk("rcs.dta"), EncodeNameIndex(store.index(IndexKind::Clients).names));
    };
    for (std::int16_t no = 100; no < 140; ++no) {
        addClient(no, no % 3 == 0 ? "SMITH JOHN" : no % 3 == 1 ? "ADAMS ANN" : "MILLER MAY");
    }
    expectFilesMatchTheIndex();

    for (const char* name : {"rci.dta", "rcs.dta"}) {
        Bytes b = onDisk(name);
        const std::size_t entry = std::string(name) == "rci.dta" ? 4 : 7;
        for (std::size_t at = 0; at + 2 * entry <= b.size(); at += 2 * entry) {
            std::swap_ranges(b.begin() + static_cast<std::ptrdiff_t>(at),
                             b.begin() + static_cast<std::ptrdiff_t>(at + entry),
                             b.begin() + static_cast<std::ptrdiff_t>(at + entry));
        }
        std::ofstream(books.file(name), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        // File times move in steps of the kernel's clock tick: the change is dated a second
        // later, as a change made by another tool after the program's last write would be.
        struct stat st {};
        ASSERT_EQ(::stat(books.file(name).c_str(), &st), 0);
        const struct timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
        ASSERT_EQ(::utimensat(AT_FDCWD, books.file(name).c_str(), times, 0), 0);
    }
    addClient(140, "BAKER BOB");
    expectFilesMatchTheIndex();
    addClient(141, "SMITH JANE");
    expectFilesMatchTheIndex();
}

// The command of the recovery tests: a journal line and the counter, one commit.
void PostOneLine(DataStore& store) {
    Transaction tx(store);
    ASSERT_TRUE(store.file(FileId::Journal).appendRecord(Line(1, 106)).ok());
    store.settings.journalNumber = 1;
    ASSERT_TRUE(store.saveSettings().ok());
    ASSERT_TRUE(tx.commit().ok());
}

// The books folder without the lock and the log.
std::map<std::string, Bytes> BooksOf(const std::string& dir) {
    auto files = Folder(dir);
    files.erase(kLockName);
    files.erase(kLogName);
    return files;
}

// A commit whose log was left behind (its removal failed), so that the log can be played again
// over books that lost the command's records.
struct LeftLog {
    testing::Books books;
    std::map<std::string, Bytes> before, after;
    Bytes log;

    LeftLog() {
        int steps = 0;
        {
            testing::Books probe;
            FaultPlan plan;
            probe.open().setFaults(&plan);
            PostOneLine(*probe.store);
            steps = plan.steps;
        }
        DataStore& store = books.open();
        before = BooksOf(books.dir.path());
        FaultPlan plan;
        plan.failAt = steps;  // the emptying of the log, the last step
        store.setFaults(&plan);
        PostOneLine(store);
        store.setFaults(nullptr);
        ShutDownDataStore(store);
        after = BooksOf(books.dir.path());
        EXPECT_TRUE(ReadWholeFile(books.file(kLogName), log).ok());
        log = OwnLog(std::move(log));
    }
    void writeLog(const Bytes& bytes) {
        std::ofstream(books.file(kLogName), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    void loseTheRecords() {
        for (const char* name : {"acd.dta", "dfl.dta"}) {
            const Bytes& b = before.at(name);
            std::ofstream(books.file(name), std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(b.data()),
                       static_cast<std::streamsize>(b.size()));
        }
    }
};

TEST(Recovery, ACompleteLogIsPlayedAgainAndTheUserIsTold) {
    LeftLog left;
    left.loseTheRecords();
    left.books.messages.clear();
    DataStore& store = left.books.open();
    EXPECT_EQ(store.settings.journalNumber, 1);
    EXPECT_EQ(store.count(FileId::Journal), 1);
    EXPECT_TRUE(Told(left.books.messages, "It has now been completed"));
    ShutDownDataStore(store);
    EXPECT_TRUE(LogIsEmpty(left.books.file(kLogName)));
    EXPECT_EQ(BooksOf(left.books.dir.path()), left.after);
    EXPECT_NE(left.after, left.before);
    // Playing it again over books that already hold it changes nothing.
    left.writeLog(left.log);
    left.books.open();
    ShutDownDataStore(*left.books.store);
    EXPECT_EQ(BooksOf(left.books.dir.path()), left.after);
}

TEST(Recovery, ALogCutShortOrDamagedIsDroppedUnplayed) {
    for (const int cut : {1, 8, 20}) {
        SCOPED_TRACE(cut);
        LeftLog left;
        left.loseTheRecords();
        Bytes torn = left.log;
        torn.resize(torn.size() - static_cast<std::size_t>(cut));
        left.writeLog(torn);
        left.books.messages.clear();
        DataStore& store = left.books.open();
        EXPECT_EQ(store.count(FileId::Journal), 0);
        EXPECT_TRUE(Told(left.books.messages, "Nothing of it is on file"));
        EXPECT_TRUE(LogIsEmpty(left.books.file(kLogName)));
    }
    LeftLog flipped;
    flipped.loseTheRecords();
    Bytes bad = flipped.log;
    bad[bad.size() / 2] ^= 0x40;
    flipped.writeLog(bad);
    EXPECT_EQ(flipped.books.open().count(FileId::Journal), 0);
}

TEST(Recovery, ALogNamingAFileOutsideTheBooksIsRefused) {
    LeftLog left;
    left.loseTheRecords();
    Bytes log = left.log;
    const std::string from = "acd.dta", to = "../x.sh";
    const auto at = std::search(log.begin(), log.end(), from.begin(), from.end());
    ASSERT_NE(at, log.end());
    std::copy(to.begin(), to.end(), at);
    // A valid checksum: the log was written so, not damaged.
    const Bytes body(log.begin(), log.end() - 12);
    const std::uint32_t crc = Crc32(body);
    for (int i = 0; i < 4; ++i)
        log[log.size() - 12 + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(crc >> (8 * i));
    left.writeLog(log);
    const auto before = BooksOf(left.books.dir.path());
    left.books.messages.clear();
    DataStore store(left.books.dir.path(), left.books.messages);
    EXPECT_FALSE(LoadDataStore(store).ok());
    EXPECT_TRUE(store.refused());
    EXPECT_TRUE(Told(left.books.messages, "names a file the books do not have"));
    EXPECT_FALSE(fs::exists(fs::path(left.books.dir.path()).parent_path() / "x.sh"));
    EXPECT_EQ(BooksOf(left.books.dir.path()), before);
}

TEST(Recovery, ASettingsSaveMadeWithAWrongPathIsCompletedFromTheLogBesideIt) {
    testing::TempDir work, books;
    SettingsRecord settings;
    settings.dataPath = work.file("missing");
    {
        RecordFile f;
        ASSERT_TRUE(f.open(work.file("dfl.dta"), SettingsRecord::kLength).ok());
        ASSERT_TRUE(f.writeRecord(1, settings).ok());
    }
    Bytes before;
    ASSERT_TRUE(ReadWholeFile(work.file("dfl.dta"), before).ok());
    testing::RecordingMessages messages;
    {
        DataStore store(work.path(), messages);
        messages.expect(Answer::Ok);  // the wrong path
        EXPECT_FALSE(LoadDataStore(store).ok());
        ASSERT_TRUE(store.wrongPath());
        // The path mended, committed with the emptying of the log failing: the last of its steps
        // (the log opened, written and synced, its new folder entry synced, dfl.dta written and
        // synced, the log emptied).
        FaultPlan plan;
        store.setFaults(&plan);
        store.settings.dataPath = books.path();
        store.settings.agencyName = "GLOBE TRAVEL";
        plan.failAt = 7;
        ASSERT_TRUE(store.saveSettings().ok());
        EXPECT_EQ(plan.steps, 7);
        store.setFaults(nullptr);
    }
    Bytes log;
    ASSERT_TRUE(ReadWholeFile(work.file(kLogName), log).ok());
    ASSERT_FALSE(log.empty());
    // The settings record lost, as if the crash had come before it was written.
    std::ofstream(work.file("dfl.dta"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(before.data()),
               static_cast<std::streamsize>(before.size()));
    messages.clear();
    DataStore store(work.path(), messages);
    ASSERT_TRUE(LoadDataStore(store).ok());
    EXPECT_EQ(store.settings.agencyName, "GLOBE TRAVEL");
    EXPECT_TRUE(store.filesOpen());
    EXPECT_TRUE(fs::exists(books.file("acc.dta")));
    EXPECT_TRUE(Told(messages, "It has now been completed"));
    EXPECT_TRUE(LogIsEmpty(work.file(kLogName)));
}

TEST(BooksLock, ASecondCopyOnTheSameBooksIsRefusedAndChangesNothing) {
    testing::TempDir data, work1, work2;
    SettingsRecord settings;
    settings.dataPath = data.path();
    for (const testing::TempDir* w : {&work1, &work2}) {
        RecordFile f;
        ASSERT_TRUE(f.open(w->file("dfl.dta"), SettingsRecord::kLength).ok());
        ASSERT_TRUE(f.writeRecord(1, settings).ok());
    }
    testing::RecordingMessages m1, m2;
    DataStore first(work1.path(), m1);
    ASSERT_TRUE(LoadDataStore(first).ok());
    const auto books = Folder(data.path());
    const auto settings2 = Folder(work2.path());

    DataStore second(work2.path(), m2);
    EXPECT_FALSE(LoadDataStore(second).ok());
    EXPECT_TRUE(second.refused());
    EXPECT_TRUE(Told(m2, "process " + std::to_string(::getpid())));
    EXPECT_EQ(Folder(data.path()), books);
    EXPECT_EQ(Folder(work2.path()), settings2);

    // A copy that ends without closing (a crash) leaves a lock the next start takes over.
    ShutDownDataStore(first);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        testing::RecordingMessages m;
        DataStore crashed(work1.path(), m);
        ::_exit(LoadDataStore(crashed).ok() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    m2.clear();
    EXPECT_TRUE(LoadDataStore(second).ok());
    EXPECT_FALSE(second.refused());
}

TEST(StartUpChecks, WhatStartUpFindsItSaysAndMendsOnlyWhatIsSafe) {
    {
        SCOPED_TRACE("journal counter behind the last entry");
        testing::Books books;
        DataStore& store = books.open();
        ASSERT_TRUE(store.file(FileId::Journal).appendRecord(Line(12, 106)).ok());
        ASSERT_TRUE(store.file(FileId::Journal).appendRecord(Line(0, 450)).ok());
        store.settings.journalNumber = 5;
        ASSERT_TRUE(store.saveSettings().ok());
        books.messages.clear();
        EXPECT_EQ(books.open().settings.journalNumber, 12);
        EXPECT_TRUE(
            Told(books.messages, "The journal counter (5) was behind the last entry on file (12)"));
        books.messages.clear();
        EXPECT_EQ(books.open().settings.journalNumber, 12);
        EXPECT_TRUE(books.messages.boxes().empty());
    }
    {
        SCOPED_TRACE("a record cut short at the end");
        testing::Books books;
        books.open();
        ShutDownDataStore(*books.store);
        std::ofstream(books.file("rcd.dta"), std::ios::binary | std::ios::app) << "0123456789";
        books.messages.clear();
        DataStore& store = books.open();
        EXPECT_EQ(store.count(FileId::Receipts), 0);
        EXPECT_TRUE(Told(books.messages, "The file rcd.dta ends in part of a record (10 bytes)"));
        EXPECT_EQ(fs::file_size(books.file("rcd.dta")), 10u);
    }
    {
        SCOPED_TRACE("an empty account file beside journal lines");
        testing::Books books;
        DataStore& store = books.open();
        ASSERT_TRUE(store.file(FileId::Journal).appendRecord(Line(1, 106)).ok());
        ShutDownDataStore(store);
        fs::resize_file(books.file("acc.dta"), 0);
        books.messages.clear();
        DataStore again(books.dir.path(), books.messages);
        EXPECT_FALSE(LoadDataStore(again).ok());
        EXPECT_TRUE(again.refused());
        EXPECT_TRUE(
            Told(books.messages,
                 "The account file acc.dta is empty, but the journal acd.dta holds 1 lines"));
        EXPECT_EQ(fs::file_size(books.file("acc.dta")), 0u);
    }
}

}  // namespace
}  // namespace store
