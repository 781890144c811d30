#pragma once

// The books' promise for one command, checked at every write it makes: small books are built
// once; the command is run cleanly to learn its writes and the books it leaves; then, for every
// write step k, a copy of the books
//   - has the command's process end at once before step k (a crash or a power cut), is opened
//     again, and must hold either nothing of the command or all of it, byte for byte, with a
//     balanced ledger; where nothing is on file, running the command again gives exactly the
//     books of the clean run (it never posts twice);
//   - has step k fail (a full disk): the command must not report success unless all of it is on
//     file, the books must be as before or as after, and the same command run again in the same
//     program (its in-memory state rolled back) gives the books of the clean run.
// Every file of the books folder is compared except the lock file and the invoice scratch file;
// index files are compared entry by entry, whatever the order of entries with equal keys.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ledger/testing/ledgercheck.h"
#include "store/commit.h"
#include "store/datastore.h"
#include "store/recordfile.h"
#include "store/testing/recordingmessages.h"
#include "store/testing/tempdir.h"

namespace ledger::testing {

using BooksFiles = std::map<std::string, store::Bytes>;

// Called by a command under test made of several user actions, between two of them.
inline void BetweenActions(store::DataStore& store) {
    if (store::FaultPlan* plan = store.faults(); plan && plan->betweenActions)
        plan->betweenActions();
}

// The command under test, run on open books; true when it reported success.
using Command = std::function<bool(store::DataStore&, store::testing::RecordingMessages&)>;

// An index file's entries in the order of their bytes: an index rebuilt from the records after a
// crash may list records of equal keys in another order than the index the command left, and
// both are right (start-up checks the order of the keys before it uses an index file).
inline store::Bytes EntriesInOrder(const store::Bytes& bytes, std::size_t entrySize) {
    std::vector<store::Bytes> entries;
    for (std::size_t at = 0; at + entrySize <= bytes.size(); at += entrySize) {
        entries.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + entrySize));
    }
    std::sort(entries.begin(), entries.end());
    store::Bytes out;
    for (const store::Bytes& e : entries) out.insert(out.end(), e.begin(), e.end());
    out.insert(out.end(), bytes.end() - static_cast<std::ptrdiff_t>(bytes.size() % entrySize),
               bytes.end());
    return out;
}

inline BooksFiles ReadBooksFolder(const std::string& dir) {
    static const std::map<std::string, std::size_t> kIndexEntry = {{"ini.dta", 6}, {"ins.dta", 7},
                                                                   {"rci.dta", 4}, {"rcs.dta", 7},
                                                                   {"pyi.dta", 4}, {"pys.dta", 7}};
    BooksFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name == store::kLockName || name == store::kLogName || name == "pyx" ||
            !entry.is_regular_file()) {
            continue;
        }
        store::Bytes b;
        EXPECT_TRUE(store::ReadWholeFile(entry.path().string(), b).ok()) << name;
        if (const auto it = kIndexEntry.find(name); it != kIndexEntry.end())
            b = EntriesInOrder(b, it->second);
        files[name] = std::move(b);
    }
    return files;
}

// The names of the files in which two sets of books differ (for a readable failure).
inline std::string Differences(const BooksFiles& a, const BooksFiles& b) {
    std::string out;
    for (const auto& [name, bytes] : a) {
        const auto it = b.find(name);
        if (it == b.end()) {
            out += " " + name + "(gone)";
        } else if (it->second != bytes) {
            std::size_t at = 0;
            while (at < bytes.size() && at < it->second.size() && bytes[at] == it->second[at]) ++at;
            out += " " + name + "(from byte " + std::to_string(at) + " of " +
                   std::to_string(bytes.size()) + "/" + std::to_string(it->second.size()) + ")";
        }
    }
    for (const auto& [name, bytes] : b) {
        if (!a.count(name)) out += " " + name + "(new)";
    }
    return out;
}

class CrashHarness {
  public:
    // `prepare` builds the small books on freshly opened books; `today` is the books' clock.
    CrashHarness(std::function<void(store::DataStore&, store::testing::RecordingMessages&)> prepare,
                 store::CivilDate today = {15, 1, 2026})
        : m_today(today) {
        build(prepare);
    }

    // Runs the whole check for `command`; returns the number of write steps it made.
    int check(const Command& command) {
        const int steps = cleanRun(command);
        if (steps == 0) return 0;
        for (int k = 1; k <= steps; ++k) crashAt(command, k);
        for (int k = 1; k <= steps; ++k) failAt(command, k);
        return steps;
    }

    // The command on books where `fileName` may only be read: start-up says so, the command is
    // refused with a message and nothing changes. Run as an unprivileged user when the test runs
    // as root (root may write any file).
    void checkReadOnly(const Command& command, const std::string& fileName) {
        if (cleanRun(command) == 0) return;
        Copy copy(m_base.path());
        const int code = inChild([&] {
            if (::geteuid() == 0) {
                for (const auto& e :
                     std::filesystem::recursive_directory_iterator(copy.dir.path())) {
                    if (::chown(e.path().c_str(), 65534, 65534) != 0) return 20;
                }
                if (::chown(copy.dir.path().c_str(), 65534, 65534) != 0) return 20;
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 20;
            }
            if (::chmod(copy.dir.file(fileName).c_str(), 0444) != 0) return 20;
            store::testing::RecordingMessages messages;
            store::DataStore store(copy.dir.path(), messages);
            store.clock().setToday(m_today);
            if (!store::LoadDataStore(store)) return 10;
            bool told = false;
            for (const std::string& t : messages.texts())
                told |= t.find(fileName + " may only be read") != std::string::npos;
            if (!told) return 13;
            messages.clear();
            if (command(store, messages)) return 11;
            store::ShutDownDataStore(store);
            return ReadBooksFolder(copy.dir.path()) == m_before ? 0 : 12;
        });
        EXPECT_EQ(code, 0) << "with " << fileName << " read-only: " << ChildOutcome(code);
    }

    // The command on a small file system (tmpfs) left with `free` bytes, for a series of sizes:
    // each time either it reports success with all of it on file, or it fails with nothing on
    // file. Skipped where the test may not mount a file system.
    void checkFullDisk(const Command& command, int largestFree = 96 * 1024) {
        if (cleanRun(command) == 0) return;
        std::intmax_t books = 0;
        for (const auto& [name, bytes] : m_before)
            books += static_cast<std::intmax_t>(bytes.size());
        int completed = 0, refused = 0;
        for (int free = 0; free <= largestFree; free += 4096) {
            store::testing::TempDir mountPoint;
            const int code = inChild([&]() -> int {
                if (::unshare(CLONE_NEWNS) != 0) return 77;
                if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
                const std::string size = "size=" + std::to_string(books + 2 * 1024 * 1024);
                if (::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, size.c_str()) != 0)
                    return 77;
                std::filesystem::copy(m_base.path(), mountPoint.path(),
                                      std::filesystem::copy_options::recursive);
                // Fill the file system, then give back `free` bytes.
                std::filesystem::create_directory(mountPoint.file("fill"));
                const std::string filler = mountPoint.file("fill/filler");
                const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0644);
                std::vector<char> block(65536, 'x');
                off_t written = 0;
                for (;;) {
                    const ssize_t n = ::write(fd, block.data(), block.size());
                    if (n <= 0) break;
                    written += n;
                }
                for (std::size_t small = 4096; small > 0; small /= 2) {
                    while (::write(fd, block.data(), small) > 0)
                        written += static_cast<off_t>(small);
                }
                if (::ftruncate(fd, std::max<off_t>(0, written - free)) != 0) return 21;
                ::close(fd);
                bool reported = false;
                {
                    store::testing::RecordingMessages messages;
                    store::DataStore store(mountPoint.path(), messages);
                    store.clock().setToday(m_today);
                    if (!store::LoadDataStore(store)) return 10;
                    reported = command(store, messages);
                    store::ShutDownDataStore(store);
                }
                std::filesystem::remove_all(mountPoint.file("fill"));
                store::testing::RecordingMessages messages;
                store::DataStore store(mountPoint.path(), messages);
                store.clock().setToday(m_today);
                if (!store::LoadDataStore(store)) return 10;
                store::ShutDownDataStore(store);
                const BooksFiles got = ReadBooksFolder(mountPoint.path());
                if (reported) return got == m_after ? 0 : 12;
                return got == m_before ? 1 : 14;
            });
            if (code == 77) GTEST_SKIP() << "this test may not mount a file system here";
            EXPECT_TRUE(code == 0 || code == 1)
                << "with " << free << " bytes free: " << ChildOutcome(code);
            (code == 0 ? completed : refused)++;
        }
        EXPECT_GT(refused, 0) << "the disk was never too full for the command";
        EXPECT_GT(completed, 0) << "the command never found room";
    }

    const BooksFiles& before() const { return m_before; }
    const BooksFiles& after() const { return m_after; }

  private:
    void build(
        const std::function<void(store::DataStore&, store::testing::RecordingMessages&)>& prepare) {
        store::testing::RecordingMessages messages;
        {
            store::DataStore store(m_base.path(), messages);
            store.clock().setToday(m_today);
            ASSERT_TRUE(store::LoadDataStore(store).ok());
            prepare(store, messages);
            store::ShutDownDataStore(store);
        }
        // Open once more so the start-up of the copies writes nothing of its own.
        {
            store::DataStore store(m_base.path(), messages);
            store.clock().setToday(m_today);
            ASSERT_TRUE(store::LoadDataStore(store).ok());
            store::ShutDownDataStore(store);
        }
        m_before = ReadBooksFolder(m_base.path());
    }

    static std::string ChildOutcome(int code) {
        switch (code) {
            case 10:
                return "the books did not open";
            case 11:
                return "the command reported success";
            case 12:
                return "the books changed, or not as a clean run changes them";
            case 13:
                return "start-up did not say the file may only be read";
            case 14:
                return "the command failed, but the books changed";
            case 20:
                return "the test could not set up the file's permissions";
            case 21:
                return "the test could not fill the disk";
            default:
                return "the child ended with code " + std::to_string(code);
        }
    }

    // Runs `body` in a child process and returns its exit code.
    template <class Body>
    static int inChild(Body body) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(body());
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    struct Copy {
        store::testing::TempDir dir;
        explicit Copy(const std::string& from) {
            std::filesystem::copy(from, dir.path(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
    };

    int cleanRun(const Command& command) {
        Copy copy(m_base.path());
        store::testing::RecordingMessages messages;
        store::FaultPlan plan;
        {
            store::DataStore store(copy.dir.path(), messages);
            store.clock().setToday(m_today);
            EXPECT_TRUE(store::LoadDataStore(store).ok());
            m_between.clear();
            plan.betweenActions = [&] { m_between.push_back(ReadBooksFolder(copy.dir.path())); };
            store.setFaults(&plan);
            EXPECT_TRUE(command(store, messages)) << "the command failed on sound books";
            EXPECT_LEDGER_BALANCED(store);
            store.setFaults(nullptr);
            store::ShutDownDataStore(store);
        }
        m_after = ReadBooksFolder(copy.dir.path());
        // A command the user makes of several actions (part payments typed, then the register
        // left) marks the places between them with BetweenActions; the books as they stand there
        // are sound too, and nowhere else.
        std::erase_if(m_between,
                      [&](const BooksFiles& b) { return b == m_before || b == m_after; });
        EXPECT_NE(m_after, m_before) << "the command changed nothing";
        EXPECT_GT(plan.steps, 0);
        return plan.steps;
    }

    // Opens the books of `dir` as the next start would and checks they are whole.
    BooksFiles reopen(const std::string& dir, int k, const char* how) {
        store::testing::RecordingMessages messages;
        store::DataStore store(dir, messages);
        store.clock().setToday(m_today);
        EXPECT_TRUE(store::LoadDataStore(store).ok()) << how << " at step " << k;
        EXPECT_LEDGER_BALANCED(store) << how << " at step " << k;
        store::Bytes log;
        (void)store::ReadWholeFile(store.dataPathOf(store::kLogName), log);
        EXPECT_FALSE(store::LogHoldsCommand(log))
            << "the log still holds a command after " << how << " at step " << k;
        store::ShutDownDataStore(store);
        return ReadBooksFolder(dir);
    }

    bool betweenCommits(const BooksFiles& got) const {
        return std::find(m_between.begin(), m_between.end(), got) != m_between.end();
    }

    void expectBeforeOrAfter(const BooksFiles& got, int k, const char* how) {
        EXPECT_TRUE(got == m_before || got == m_after || betweenCommits(got))
            << how << " at write step " << k << " left the books half written; they differ from "
            << "the books before in" << Differences(got, m_before) << " and from the books after in"
            << Differences(got, m_after);
    }

    // Runs the command again on books that hold nothing of it: it must give the clean result.
    void runAgain(const std::string& dir, const Command& command, int k, const char* how) {
        store::testing::RecordingMessages messages;
        {
            store::DataStore store(dir, messages);
            store.clock().setToday(m_today);
            EXPECT_TRUE(store::LoadDataStore(store).ok());
            EXPECT_TRUE(command(store, messages)) << "again after " << how << " at step " << k;
            store::ShutDownDataStore(store);
        }
        EXPECT_EQ(ReadBooksFolder(dir), m_after)
            << "again after " << how << " at step " << k << ": differs in"
            << Differences(ReadBooksFolder(dir), m_after);
    }

    void crashAt(const Command& command, int k) {
        Copy copy(m_base.path());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            store::testing::RecordingMessages messages;
            store::FaultPlan plan;
            plan.crashAt = k;
            store::DataStore store(copy.dir.path(), messages);
            store.clock().setToday(m_today);
            (void)store::LoadDataStore(store);
            store.setFaults(&plan);
            (void)command(store, messages);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 86)
            << "the command did not reach write step " << k << " again";
        const BooksFiles got = reopen(copy.dir.path(), k, "a crash");
        expectBeforeOrAfter(got, k, "a crash");
        if (got == m_before) runAgain(copy.dir.path(), command, k, "a crash");
    }

    void failAt(const Command& command, int k) {
        Copy copy(m_base.path());
        store::testing::RecordingMessages messages;
        store::FaultPlan plan;
        plan.failAt = k;
        plan.failErrno = ENOSPC;
        bool reported = false;
        {
            store::DataStore store(copy.dir.path(), messages);
            store.clock().setToday(m_today);
            EXPECT_TRUE(store::LoadDataStore(store).ok());
            store.setFaults(&plan);
            reported = command(store, messages);
            store.setFaults(nullptr);
            if (!m_between.empty()) {
                // A failure in one of several actions: the books stand as an action left them.
                store::ShutDownDataStore(store);
                expectBeforeOrAfter(reopen(copy.dir.path(), k, "a failed write"), k,
                                    "a failed write");
                return;
            }
            if (!reported) {
                EXPECT_EQ(ReadBooksFolder(copy.dir.path()), m_before)
                    << "a failed write at step " << k << " was reported, but the books changed in"
                    << Differences(ReadBooksFolder(copy.dir.path()), m_before);
                // The same program, its memory rolled back, runs the command again.
                messages.clear();
                EXPECT_TRUE(command(store, messages)) << "again after a failed write at step " << k;
            }
            store::ShutDownDataStore(store);
        }
        const BooksFiles got = reopen(copy.dir.path(), k, "a failed write");
        EXPECT_EQ(got, m_after) << "a failed write at step " << k
                                << (reported ? " (reported as saved)" : " and the second run")
                                << " left books that differ in" << Differences(got, m_after);
    }

    store::testing::TempDir m_base;
    store::CivilDate m_today;
    BooksFiles m_before;
    BooksFiles m_after;
    std::vector<BooksFiles> m_between;  // as the clean run stood between its user actions
};

}  // namespace ledger::testing
