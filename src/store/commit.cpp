#include "store/commit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "store/keyindex.h"
#include "store/lookup.h"

namespace store {

namespace {

constexpr char kMagic[8] = {'O', 'R', 'V', 'E', 'L', 'L', 'O', 'G'};
constexpr char kEndMagic[8] = {'L', 'O', 'G', 'E', 'N', 'D', '0', '1'};
// Version 2 holds its own length after the version: the log file is written over in place and
// is not cut between commits, so what follows the length is left from earlier commands.
// Version 1 (the whole file is the log) is still read.
constexpr std::uint32_t kLogVersion = 2;
constexpr std::size_t kLengthAt = 12;
constexpr std::uint8_t kRecordsEntry = 1;
constexpr std::uint8_t kWholeFileEntry = 2;
// A whole file kept under its copy name (the suffix follows the header) before it is replaced.
constexpr std::uint8_t kWholeFileKeptEntry = 3;
constexpr std::uint8_t kDataPlace = 0;
constexpr std::uint8_t kWorkPlace = 1;

std::string ErrnoText(int err) { return std::strerror(err); }

std::string ReadOnlyMessage(const std::string& name) {
    return "The file " + name +
           " may only be read, not written (check its permissions). Nothing was saved.";
}

unsigned IndexBit(IndexKind kind) { return 1u << static_cast<int>(kind); }

// One write step of a commit: counts it for a test's fault plan, which may end the process here
// or make the step fail.
Status Step(DataStore& store, const std::string& what) {
    FaultPlan* plan = store.faults();
    if (!plan) return Status::Ok();
    ++plan->steps;
    if (plan->crashAt == plan->steps) ::_exit(86);
    if (plan->failAt == plan->steps) {
        return Status::Error("Could not " + what + ": " + ErrnoText(plan->failErrno) + ".");
    }
    return Status::Ok();
}

Status SyncDirectory(DataStore& store, const std::string& anyFileInIt) {
    const auto slash = anyFileInIt.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : anyFileInIt.substr(0, slash + 1);
    if (Status s = Step(store, "save the folder " + dir); !s) return s;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Status::Error("Could not open the folder " + dir + ": " + ErrnoText(errno) + ".");
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    ++store.commitStats().syncs;
    if (rc != 0)
        return Status::Error("Could not save the folder " + dir + ": " + ErrnoText(err) + ".");
    return Status::Ok();
}

void PutU8(Bytes& out, std::uint8_t v) { out.push_back(v); }
void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutBytes(Bytes& out, ByteView b) { out.insert(out.end(), b.begin(), b.end()); }
void PutBytesOf(Bytes& out, const Bytes& from, std::size_t at, std::size_t n) {
    out.insert(out.end(), from.begin() + static_cast<std::ptrdiff_t>(at),
               from.begin() + static_cast<std::ptrdiff_t>(at + n));
}

class LogReader {
  public:
    explicit LogReader(ByteView b) : m_b(b) {}
    bool u8(std::uint8_t* v) {
        if (m_at + 1 > m_b.size()) return false;
        *v = m_b[m_at++];
        return true;
    }
    bool u32(std::uint32_t* v) {
        if (m_at + 4 > m_b.size()) return false;
        *v = 0;
        for (int i = 0; i < 4; ++i) *v |= std::uint32_t{m_b[m_at + i]} << (8 * i);
        m_at += 4;
        return true;
    }
    bool bytes(std::size_t n, ByteView* out) {
        if (n > m_b.size() - m_at) return false;
        *out = m_b.subspan(m_at, n);
        m_at += n;
        return true;
    }

  private:
    ByteView m_b;
    std::size_t m_at = 0;
};

// The record file a log entry names, or nothing for a name the books do not have: replay writes
// only the books' own record files, in the books' own folders (index files are never logged).
std::optional<FileSpec> KnownFile(std::string_view name, std::uint8_t place) {
    if (place == kWorkPlace) {
        const FileSpec& settings = SpecOf(FileId::Settings);
        if (name == settings.name) return settings;
        return std::nullopt;
    }
    if (place != kDataPlace) return std::nullopt;
    for (const FileSpec& f : kDataFiles) {
        if (name == f.name) return f;
    }
    return std::nullopt;
}

std::string PathOf(const DataStore& store, std::string_view name, std::uint8_t place) {
    return place == kWorkPlace ? store.workPathOf(std::string(name))
                               : store.dataPathOf(std::string(name));
}

// One changed file of a batch: its pending records as runs of consecutive records, and what
// undoing its writes needs.
struct Change {
    RecordFile* file;
    std::uint8_t place;
    std::vector<std::pair<int, Bytes>> runs;  // (first record number, bytes of the run)
    std::int64_t oldSize = 0;
    std::vector<std::pair<int, Bytes>> before;  // records overwritten, as they were on disk
    std::string copySuffix;      // a replaced file: the suffix of the copy kept of its old contents
    std::uint64_t oldInode = 0;  // a replaced file: the inode of its old contents (0: none)
    bool held = false;  // a replaced file without a copy: its old contents held under HeldPathOf
};

// An index file the batch changes: the entries that differ from the file (added ones included)
// are written in place once the records are, with the file's old bytes kept for undoing. An
// index that does not line up with its file entry for entry is written whole.
// Where two byte strings first differ within their first `n` bytes (n when they do not), and
// how many of those n bytes they share at the end; compared a block at a time.
std::size_t FirstDifference(const Bytes& a, const Bytes& b, std::size_t n) {
    constexpr std::size_t kBlock = 4096;
    std::size_t at = 0;
    while (at + kBlock <= n && std::memcmp(a.data() + at, b.data() + at, kBlock) == 0) at += kBlock;
    while (at < n && a[at] == b[at]) ++at;
    return at;
}

std::size_t LastDifference(const Bytes& a, const Bytes& b, std::size_t n) {
    constexpr std::size_t kBlock = 4096;
    std::size_t same = 0;
    while (same + kBlock <= n &&
           std::memcmp(a.data() + n - same - kBlock, b.data() + n - same - kBlock, kBlock) == 0) {
        same += kBlock;
    }
    while (same < n && a[n - same - 1] == b[n - same - 1]) ++same;
    return same;
}

struct IndexWrite {
    std::string name;
    std::string path;
    std::size_t entrySize = 0;
    Bytes bytes;
    Bytes old;
    bool whole = false;
    std::vector<std::pair<int, Bytes>> runs;  // (first entry from 1, bytes of consecutive entries)
};

std::vector<IndexWrite> IndexWrites(DataStore& store, unsigned kinds) {
    std::vector<IndexWrite> out;
    for (IndexKind kind : {IndexKind::Invoices, IndexKind::Clients, IndexKind::Suppliers}) {
        if (!(kinds & IndexBit(kind))) continue;
        const IndexFiles* files = IndexFilesOf(kind);
        // A file the batch emptied (a purge, the clearing year end) gets empty index files, so
        // no entry of the old records is read back for the next record added.
        static const KeyIndex kNone;
        const KeyIndex& index = store.file(files->file).count() == 0 ? kNone : store.index(kind);
        const IndexFileFormat format{files->wideKey};
        out.push_back({files->numberFile,
                       store.dataPathOf(files->numberFile),
                       format.numberEntrySize(),
                       EncodeNumberIndex(index.numbers, format),
                       {},
                       false,
                       {}});
        out.push_back({files->nameFile,
                       store.dataPathOf(files->nameFile),
                       IndexFileFormat::kNameEntrySize,
                       EncodeNameIndex(index.names),
                       {},
                       false,
                       {}});
    }
    for (IndexWrite& w : out) {
        // The file as this program last left it, unless it changed since; else read it.
        if (!TakeFileImage(store, w.path, &w.old) && !ReadWholeFile(w.path, w.old)) w.old.clear();
        w.whole = w.old.size() > w.bytes.size() || w.old.size() % w.entrySize != 0;
        if (w.whole) continue;
        // Only the entries from the first changed one to the last are compared; runs of changed
        // entries less than a disk block apart go out as one write.
        const std::size_t common = w.old.size();
        const std::size_t first = FirstDifference(w.bytes, w.old, common);
        if (first == common && w.bytes.size() == common) continue;
        const std::size_t end = w.bytes.size() > common
                                    ? w.bytes.size()
                                    : common - LastDifference(w.bytes, w.old, common);
        constexpr std::size_t kJoinGap = 512;
        std::size_t runFrom = 0, runTo = 0;
        const auto flush = [&] {
            if (runTo == runFrom) return;
            w.runs.push_back({static_cast<int>(runFrom / w.entrySize) + 1, {}});
            PutBytesOf(w.runs.back().second, w.bytes, runFrom, runTo - runFrom);
        };
        for (std::size_t at = first / w.entrySize * w.entrySize; at < end; at += w.entrySize) {
            const bool same = at + w.entrySize <= common &&
                              std::memcmp(w.bytes.data() + at, w.old.data() + at, w.entrySize) == 0;
            if (same) continue;
            if (runTo != runFrom && at - runTo > kJoinGap) {
                flush();
                runFrom = runTo = at;
            }
            if (runTo == runFrom) runFrom = at;
            runTo = at + w.entrySize;
        }
        flush();
    }
    return out;
}

// Writes a whole plain file in place and syncs it.
Status WriteInPlace(const std::string& path, ByteView bytes) {
    RecordFile f;
    if (Status s = f.open(path, 1); !s) return s;
    if (!bytes.empty()) {
        if (Status s = f.writeToDisk(1, bytes); !s) return s;
    }
    if (Status s = f.truncateTo(static_cast<std::int64_t>(bytes.size())); !s) return s;
    return f.sync();
}

// Consecutive pending records as runs: (first record number, bytes of the run).
std::vector<std::pair<int, Bytes>> Runs(const RecordFile& f) {
    std::vector<std::pair<int, Bytes>> runs;
    int next = -1;
    for (const auto& [no, bytes] : f.pending()) {
        if (no != next) runs.push_back({no, {}});
        PutBytes(runs.back().second, bytes);
        next = no + 1;
    }
    return runs;
}

Bytes EncodeLog(const std::vector<Change>& changes, unsigned indexKinds) {
    Bytes out;
    PutBytes(out, ByteView(reinterpret_cast<const std::uint8_t*>(kMagic), 8));
    PutU32(out, kLogVersion);
    PutU32(out, 0);  // the length, filled in below
    std::uint32_t entries = 0;
    for (const Change& c : changes)
        entries += c.file->replaced() ? 1 : static_cast<std::uint32_t>(c.runs.size());
    PutU32(out, entries);
    PutU32(out, indexKinds);
    for (const Change& c : changes) {
        const std::string name = c.file->name();
        const auto header = [&](std::uint8_t kind) {
            PutU8(out, kind);
            PutU8(out, c.place);
            PutU8(out, static_cast<std::uint8_t>(name.size()));
            PutBytes(out,
                     ByteView(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
            PutU32(out, static_cast<std::uint32_t>(c.file->recordLength()));
        };
        if (c.file->replaced()) {
            const Bytes all = c.file->replacement();
            header(c.copySuffix.empty() ? kWholeFileEntry : kWholeFileKeptEntry);
            if (!c.copySuffix.empty()) {
                PutU8(out, static_cast<std::uint8_t>(c.copySuffix.size()));
                PutBytes(out, ByteView(reinterpret_cast<const std::uint8_t*>(c.copySuffix.data()),
                                       c.copySuffix.size()));
                PutU32(out, static_cast<std::uint32_t>(c.oldInode & 0xFFFFFFFFu));
                PutU32(out, static_cast<std::uint32_t>(c.oldInode >> 32));
            }
            PutU32(out, static_cast<std::uint32_t>(all.size()));
            PutBytes(out, all);
            continue;
        }
        for (const auto& [first, bytes] : c.runs) {
            header(kRecordsEntry);
            PutU32(out, static_cast<std::uint32_t>(first));
            PutU32(out, static_cast<std::uint32_t>(bytes.size() / c.file->recordLength()));
            PutBytes(out, bytes);
        }
    }
    const auto length = static_cast<std::uint32_t>(out.size() + 12);
    for (std::size_t i = 0; i < 4; ++i)
        out[kLengthAt + i] = static_cast<std::uint8_t>(length >> (8 * i));
    PutU32(out, Crc32(out));
    PutBytes(out, ByteView(reinterpret_cast<const std::uint8_t*>(kEndMagic), 8));
    return out;
}

// Clears the mark at the head of the log: a log whose first bytes are not the mark holds no
// command. 0 on success, else -1 with errno set.
int ClearLogMark(int fd) {
    static constexpr std::uint8_t kCleared[8] = {};
    return ::pwrite(fd, kCleared, sizeof kCleared, 0) == static_cast<ssize_t>(sizeof kCleared) ? 0
                                                                                               : -1;
}

// The log file stays in its folder between commits, its mark cleared: each command's log is
// written over the last one in place and the file is never cut, so neither writing nor
// clearing it allocates or frees blocks or changes a folder entry, and syncing it flushes its
// bytes alone (the folder is synced only when the log file is first made).
Status WriteLog(DataStore& store, const std::string& path, ByteView log) {
    const std::string name = kLogName;
    if (Status s = Step(store, "open the log " + name); !s) return s;
    const bool existed = FileExists(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return Status::Error("Could not create the log " + name + ": " + ErrnoText(errno) + ".");
    Status s = Step(store, "write the log " + name);
    // A crash planned for the log's write leaves half of it, as a real crash mid-write would.
    if (FaultPlan* plan = store.faults(); plan && plan->crashAt == plan->steps + 1) {
        (void)::pwrite(fd, log.data(), log.size() / 2, 0);
    }
    std::size_t done = 0;
    while (s && done < log.size()) {
        const ssize_t n =
            ::pwrite(fd, log.data() + done, log.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            s = Status::Error("Could not write the log " + name + ": " + ErrnoText(errno) + ".");
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (s) s = Step(store, "save the log " + name);
    if (s && ::fdatasync(fd) != 0)
        s = Status::Error("Could not save the log " + name + ": " + ErrnoText(errno) + ".");
    // A log that did not reach the disk whole holds no command.
    if (!s) (void)ClearLogMark(fd);
    ::close(fd);
    store.commitStats().bytesWritten += static_cast<std::int64_t>(log.size());
    ++store.commitStats().syncs;
    if (s && !existed) s = SyncDirectory(store, path);
    return s;
}

// Empties the log once its command is on file or undone. `durable`: synced, as after an undo,
// where playing the log again would put back what was taken back. After a command that went
// through no sync is needed: should the emptying be lost in a power cut, the next start plays
// the log again over books that already hold it, which changes nothing.
Status EmptyLog(DataStore& store, const std::string& path, bool durable) {
    const std::string name = kLogName;
    if (Status s = Step(store, "empty the log " + name); !s) return s;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Status::Ok()
                               : Status::Error("Could not empty the log " + name + ": " +
                                               ErrnoText(errno) + ".");
    int rc = ClearLogMark(fd);
    if (rc == 0 && durable) {
        rc = ::fdatasync(fd);
        ++store.commitStats().syncs;
    }
    const int err = errno;
    ::close(fd);
    if (rc != 0)
        return Status::Error("Could not empty the log " + name + ": " + ErrnoText(err) + ".");
    return Status::Ok();
}

// Puts the in-memory state back as it was when the batch began and forgets the batch.
void Rollback(DataStore& store) {
    const BatchState b = std::exchange(store.batch(), BatchState{});
    bool accounts = false, itineraries = false, profiles = false;
    for (const FileSpec& f : kDataFiles) {
        if (!store.file(f.id).hasPending()) continue;
        accounts |= f.id == FileId::Accounts;
        itineraries |= f.id == FileId::Itineraries;
        profiles |= f.id == FileId::Profiles;
    }
    for (RecordFile& f : store.files()) f.endBatch();
    store.settings = b.settingsBefore;
    for (const FileSpec& f : kDataFiles)
        store.setCount(f.id, b.countsBefore[static_cast<int>(f.id)]);
    for (IndexKind kind : {IndexKind::Invoices, IndexKind::Clients, IndexKind::Suppliers}) {
        if (b.changedIndexes & IndexBit(kind)) (void)ReloadIndex(store, kind);
    }
    if (accounts) (void)BuildMemoryIndex(store, IndexKind::Accounts);
    if (itineraries) (void)BuildMemoryIndex(store, IndexKind::Itineraries);
    if (profiles) (void)BuildMemoryIndex(store, IndexKind::Profiles);
}

// Writes the old records back and cuts appends off; false when that failed too.
bool Undo(std::vector<Change>& changes, const std::vector<IndexWrite>& indexes) {
    bool ok = true;
    for (const IndexWrite& w : indexes) ok &= WriteInPlace(w.path, w.old).ok();
    for (Change& c : changes) {
        if (c.file->replaced()) continue;
        for (const auto& [no, bytes] : c.before) ok &= c.file->writeToDisk(no, bytes).ok();
        ok &= c.file->truncateTo(c.oldSize).ok();
        ok &= c.file->sync().ok();
    }
    return ok;
}

Status Apply(DataStore& store, std::vector<Change>& changes,
             const std::vector<IndexWrite>& indexes) {
    for (Change& c : changes) {
        if (c.file->replaced()) continue;
        for (const auto& [first, bytes] : c.runs) {
            if (Status s = Step(store, "write " + c.file->name()); !s) return s;
            // A run of consecutive records goes to the disk in one write.
            if (Status s = c.file->writeToDisk(first, ByteView(bytes)); !s) return s;
            store.commitStats().bytesWritten += static_cast<std::int64_t>(bytes.size());
        }
    }
    for (Change& c : changes) {
        if (c.file->replaced()) continue;
        if (Status s = Step(store, "save " + c.file->name()); !s) return s;
        if (Status s = c.file->sync(); !s) return s;
        ++store.commitStats().syncs;
    }
    for (const IndexWrite& w : indexes) {
        if (w.runs.empty() && !w.whole) continue;
        if (Status s = Step(store, "write " + w.name); !s) return s;
        if (w.whole) {
            if (Status s = WriteInPlace(w.path, w.bytes); !s) return s;
            store.commitStats().bytesWritten += static_cast<std::int64_t>(w.bytes.size());
        } else {
            RecordFile f;
            if (Status s = f.open(w.path, w.entrySize); !s) return s;
            for (const auto& [first, bytes] : w.runs) {
                if (Status s = f.writeToDisk(first, bytes); !s) return s;
                store.commitStats().bytesWritten += static_cast<std::int64_t>(bytes.size());
            }
            if (Status s = f.sync(); !s) return s;
        }
        ++store.commitStats().syncs;
    }
    return Status::Ok();
}

// A path's last part, as messages name files.
std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A replaced file's new contents are written and synced beside it under this name first.
std::string StagedPathOf(const std::string& path) { return path + ".new"; }
// The old contents are linked here before the new ones take the live name, and renamed over the
// copy (".bak", ".tot") after: the previous copy stays until the new one is in place.
std::string KeptPathOf(const std::string& path, const std::string& suffix) {
    return BackupPathOf(path, suffix) + ".new";
}

// A replaced file that keeps no copy is still held under this name until its new contents are in
// place, so that a failure among the renames can put it back.
std::string HeldPathOf(const std::string& path) { return path + ".old"; }

Status StageFile(const std::string& path, ByteView contents) {
    const std::string staged = StagedPathOf(path);
    const int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Status::Error("Could not create a new copy of " + BaseName(path) + ": " +
                             ErrnoText(errno) + ".");
    }
    Status s = Status::Ok();
    for (std::size_t done = 0; s && done < contents.size();) {
        const ssize_t n =
            ::pwrite(fd, contents.data() + done, contents.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            s = Status::Error("Could not write a new copy of " + BaseName(path) + ": " +
                              ErrnoText(n < 0 ? errno : ENOSPC) + ".");
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (s && ::fsync(fd) != 0) {
        s = Status::Error("Could not save a new copy of " + BaseName(path) + ": " +
                          ErrnoText(errno) + ".");
    }
    ::close(fd);
    if (!s) ::unlink(staged.c_str());
    return s;
}

// Links the live file under its kept name; false (errno set) when that fails.
bool LinkKept(const std::string& path, const std::string& kept) {
    ::unlink(kept.c_str());
    return ::link(path.c_str(), kept.c_str()) == 0;
}

// Whole-file replacements go last. First every new file is written and synced beside its live
// one, then each old file is linked under its kept name, then each new file takes its live name.
// A failure up to here is undone (the renamed files get their old contents back from their kept
// links, what was staged is removed), so the books are as they were and the caller undoes the
// command's records. Then each kept file takes its copy name (".bak", ".tot", replacing the
// previous copy) and the folder is synced: the command is on file by then, and should either
// fail, `*keepLog` asks the caller to leave the log for the next start, which completes it.
Status ApplyReplacements(DataStore& store, std::vector<Change>& changes, bool* keepLog) {
    *keepLog = false;
    std::vector<Change*> replaced;
    for (Change& c : changes) {
        if (c.file->replaced()) replaced.push_back(&c);
    }
    if (replaced.empty()) return Status::Ok();
    std::size_t renamed = 0;
    const auto undo = [&] {
        for (std::size_t i = 0; i < replaced.size(); ++i) {
            const std::string path = replaced[i]->file->path();
            const std::string kept =
                replaced[i]->held ? HeldPathOf(path) : KeptPathOf(path, replaced[i]->copySuffix);
            if (i < renamed) {
                if (replaced[i]->oldInode != 0 || replaced[i]->held)
                    (void)::rename(kept.c_str(), path.c_str());
            } else {
                ::unlink(StagedPathOf(path).c_str());
            }
            if (!replaced[i]->copySuffix.empty() || replaced[i]->held) ::unlink(kept.c_str());
        }
    };
    for (Change* c : replaced) {
        Status s = Step(store, "write a new copy of " + c->file->name());
        const Bytes all = c->file->replacement();
        if (s) s = StageFile(c->file->path(), all);
        if (!s) {
            undo();
            return s;
        }
        store.commitStats().bytesWritten += static_cast<std::int64_t>(all.size());
        ++store.commitStats().syncs;
    }
    for (Change* c : replaced) {
        if (c->copySuffix.empty() && FileExists(c->file->path())) {
            Status s = Step(store, "keep " + c->file->name());
            if (s && !LinkKept(c->file->path(), HeldPathOf(c->file->path()))) {
                s = Status::Error("Could not keep " + c->file->name() +
                                  " while it is replaced: " + ErrnoText(errno) + ".");
            }
            if (!s) {
                undo();
                return s;
            }
            c->held = true;
            continue;
        }
        if (c->copySuffix.empty() || c->oldInode == 0) continue;
        Status s = Step(store, "keep the copy of " + c->file->name());
        if (s && !LinkKept(c->file->path(), KeptPathOf(c->file->path(), c->copySuffix))) {
            s = Status::Error("Could not keep the copy " +
                              BaseName(BackupPathOf(c->file->path(), c->copySuffix)) + ": " +
                              ErrnoText(errno) + ".");
        }
        if (!s) {
            undo();
            return s;
        }
    }
    for (Change* c : replaced) {
        const std::string path = c->file->path();
        Status s = Step(store, "replace " + c->file->name());
        if (s && ::rename(StagedPathOf(path).c_str(), path.c_str()) != 0) {
            s = Status::Error("Could not replace " + c->file->name() + ": " + ErrnoText(errno) +
                              ".");
        }
        if (!s) {
            undo();
            return s;
        }
        ++renamed;
    }
    // The new files are in place: open them under the same names.
    for (Change* c : replaced) {
        if (c->held) ::unlink(HeldPathOf(c->file->path()).c_str());
        const std::size_t len = c->file->recordLength();
        c->file->endBatch();
        if (Status s = c->file->open(c->file->path(), len); !s) *keepLog = true;
    }
    for (Change* c : replaced) {
        if (c->copySuffix.empty() || c->oldInode == 0) continue;
        const std::string path = c->file->path();
        if (!Step(store, "name the copy of " + c->file->name()) ||
            ::rename(KeptPathOf(path, c->copySuffix).c_str(),
                     BackupPathOf(path, c->copySuffix).c_str()) != 0) {
            *keepLog = true;
        }
    }
    if (!SyncDirectory(store, replaced.front()->file->path())) *keepLog = true;
    ++store.commitStats().syncs;
    return Status::Ok();
}

Status Commit(DataStore& store) {
    BatchState& b = store.batch();
    if (!store.brokenReason().empty()) return Status::Error(store.brokenReason());
    if (b.failed) return Status::Error(b.failure);

    std::vector<Change> changes;
    for (const FileSpec& f : kDataFiles) {
        RecordFile& file = store.file(f.id);
        if (file.hasPending())
            changes.push_back({&file, kDataPlace, Runs(file), 0, {}, {}, 0, false});
    }
    if (RecordFile& s = store.file(FileId::Settings); s.hasPending()) {
        changes.push_back({&s, kWorkPlace, Runs(s), 0, {}, {}, 0, false});
    }
    if (changes.empty() && b.changedIndexes == 0) return Status::Ok();
    store.commitStats() = CommitStats{};

    // Files this program may only read are refused before anything is written.
    for (const Change& c : changes) {
        if (c.file->readOnly()) return Status::Error(ReadOnlyMessage(c.file->name()));
    }
    // Room first, and what undoing needs.
    for (Change& c : changes) {
        if (c.file->replaced()) continue;
        if (Status s = c.file->diskSize(&c.oldSize); !s) return s;
        const int onDisk =
            static_cast<int>(c.oldSize / static_cast<std::int64_t>(c.file->recordLength()));
        std::int64_t end = c.oldSize;
        for (const auto& [no, bytes] : c.file->pending()) {
            if (no <= onDisk) {
                Bytes old;
                if (Status s = c.file->readFromDisk(no, old); !s) return s;
                c.before.push_back({no, std::move(old)});
            }
            end = std::max(end,
                           static_cast<std::int64_t>(no) * static_cast<std::int64_t>(bytes.size()));
        }
        if (Status s = c.file->reserve(end); !s) return s;
    }
    std::vector<IndexWrite> indexes = IndexWrites(store, b.changedIndexes);
    if (changes.empty() && indexes.empty()) return Status::Ok();
    for (const IndexWrite& w : indexes) {
        if (::access(w.path.c_str(), W_OK) != 0 && errno != ENOENT)
            return Status::Error(ReadOnlyMessage(w.name));
    }
    for (const auto& [id, suffix] : b.backups) {
        for (Change& c : changes) {
            if (c.file != &store.file(id) || !c.file->replaced()) continue;
            c.copySuffix = suffix;
            // Replaying the log tells by the live file's inode whether it was replaced yet.
            struct stat st {};
            if (::stat(c.file->path().c_str(), &st) == 0)
                c.oldInode = static_cast<std::uint64_t>(st.st_ino);
        }
    }

    // Without open books (a wrong data path) only the settings file can be written, and its log
    // goes beside it.
    const std::string logPath =
        store.filesOpen() ? store.dataPathOf(kLogName) : store.workPathOf(kLogName);
    if (Status s = WriteLog(store, logPath, EncodeLog(changes, b.changedIndexes)); !s) return s;
    if (Status s = Apply(store, changes, indexes); !s) {
        if (Undo(changes, indexes) && EmptyLog(store, logPath, true)) return s;
        store.setBroken("The books could not be written (" + s.message() +
                        ") and the last command could not be taken back. Close the program "
                        "and start it again: it completes the command from its log.");
        return Status::Error(store.brokenReason());
    }
    bool keepLog = false;
    if (Status s = ApplyReplacements(store, changes, &keepLog); !s) {
        if (Undo(changes, indexes) && EmptyLog(store, logPath, true)) return s;
        store.setBroken("The books could not be written (" + s.message() +
                        "). Close the program and start it again: it completes the last "
                        "command from its log.");
        return Status::Error(store.brokenReason());
    }
    // The command is on file. Where a replaced file's copy could not be named or the folder not
    // saved, the log stays for the next start to finish that, and no later command may write a
    // log over it. A log that merely cannot be removed now is replayed harmlessly at the next
    // start, or replaced by the next command's log.
    if (keepLog) {
        store.setBroken(
            "The last command was saved, but the copies of the files it replaced "
            "could not all be kept. Close the program and start it again: it "
            "finishes them from its log.");
    } else {
        (void)EmptyLog(store, logPath, false);
    }
    for (IndexWrite& w : indexes) RememberFileImage(store, w.path, std::move(w.bytes));
    return Status::Ok();
}

}  // namespace

bool LogHoldsCommand(ByteView logFile) {
    if (logFile.empty()) return false;
    const std::size_t n = std::min<std::size_t>(logFile.size(), 8);
    // A cleared mark, or nothing at all: no command. Anything else was written as a log (whole,
    // torn or damaged), and start-up plays or drops it.
    return !std::all_of(logFile.begin(), logFile.begin() + static_cast<std::ptrdiff_t>(n),
                        [](std::uint8_t b) { return b == 0; });
}

std::uint32_t Crc32(ByteView bytes) {
    static const auto kTable = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

Transaction::Transaction(DataStore& store) : m_store(store), m_outer(!store.inBatch()) {
    BatchState& b = store.batch();
    if (m_outer) {
        b = BatchState{};
        b.settingsBefore = store.settings;
        for (const FileSpec& f : kDataFiles)
            b.countsBefore[static_cast<int>(f.id)] = store.count(f.id);
        for (RecordFile& f : store.files()) f.beginBatch();
    }
    ++b.depth;
}

Transaction::~Transaction() {
    if (!m_done) abandon();
}

void Transaction::abandon(const std::string& reason) {
    if (m_done) return;
    m_done = true;
    BatchState& b = m_store.batch();
    if (!m_outer) {
        --b.depth;
        if (!b.failed) {
            b.failed = true;
            b.failure = reason.empty() ? "Nothing was saved." : reason;
        }
        return;
    }
    Rollback(m_store);
}

Status Transaction::commit() {
    if (m_done) return Status::Error("This command was already saved.");
    BatchState& b = m_store.batch();
    if (!m_outer) {
        m_done = true;
        --b.depth;
        return b.failed ? Status::Error(b.failure) : Status::Ok();
    }
    const Status s = Commit(m_store);
    m_done = true;
    if (!s) {
        Rollback(m_store);
        return s;
    }
    for (RecordFile& f : m_store.files()) f.endBatch();
    b = BatchState{};
    return s;
}

void MarkIndexFilesChanged(DataStore& store, IndexKind kind) {
    store.batch().changedIndexes |= IndexBit(kind);
}

void ReplaceWholeFile(DataStore& store, FileId id, Bytes contents,
                      const std::string& backupSuffix) {
    store.file(id).replace(std::move(contents));
    if (!backupSuffix.empty()) store.batch().backups.push_back({id, backupSuffix});
}

Status DataStore::commitLoneWrite(RecordFile& file, int recordNo, ByteView bytes) {
    Transaction tx(*this);
    if (!file.batching()) file.beginBatch();
    if (Status s = file.write(recordNo, bytes); !s) return s;
    return tx.commit();
}

// A whole-file entry played again. Without a kept copy the new contents are simply written
// again. With one, the live file's inode tells whether the commit had replaced it yet: if not,
// the old file is kept under its copy name and replaced, as the commit would have done; if so,
// only a kept copy still under its temporary name is moved to its copy name. What was staged and
// is not needed any more is removed.
Status ReplayWholeFile(const std::string& target, ByteView all, const std::string& suffix,
                       std::uint64_t oldInode) {
    if (suffix.empty()) {
        if (Status s = RewriteFile(target, all); !s) return s;
        // What a commit cut short among its renames may have left holding the old contents.
        ::unlink(HeldPathOf(target).c_str());
        return Status::Ok();
    }
    const std::string kept = KeptPathOf(target, suffix);
    const std::string copy = BackupPathOf(target, suffix);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    const bool replacedYet =
        exists && oldInode != 0 && static_cast<std::uint64_t>(st.st_ino) != oldInode;
    const auto keepFailed = [&] {
        return Status::Error("Could not keep the copy " + BaseName(copy) + ": " + ErrnoText(errno) +
                             ".");
    };
    if (!replacedYet) {
        if (exists && oldInode != 0 && !LinkKept(target, kept)) return keepFailed();
        if (Status s = RewriteFile(target, all); !s) return s;
    } else {
        ::unlink(StagedPathOf(target).c_str());
    }
    if (FileExists(kept) && ::rename(kept.c_str(), copy.c_str()) != 0) return keepFailed();
    return Status::Ok();
}

Status RecoverBooks(DataStore& store, const std::string& path, Recovery* what,
                    bool* settingsReplayed) {
    *what = Recovery::None;
    *settingsReplayed = false;
    if (!FileExists(path)) return Status::Ok();
    Bytes log;
    if (Status s = ReadWholeFile(path, log); !s) return s;
    if (!LogHoldsCommand(log)) return Status::Ok();

    // The log's own length (version 2) or the whole file (version 1); complete when its end
    // mark and checksum are in place.
    if (log.size() >= kLengthAt + 4) {
        LogReader head(ByteView(log).subspan(8, 8));
        std::uint32_t version = 0, length = 0;
        if (head.u32(&version) && version == 2 && head.u32(&length)) {
            log.resize(length <= log.size() ? length : 0);
        }
    }
    const bool framed = log.size() >= 8 + 12 + 12 && std::memcmp(log.data(), kMagic, 8) == 0 &&
                        std::memcmp(log.data() + log.size() - 8, kEndMagic, 8) == 0;
    bool complete = false;
    if (framed) {
        const ByteView body(log.data(), log.size() - 12);
        LogReader crc(ByteView(log).subspan(log.size() - 12, 4));
        std::uint32_t stored = 0;
        complete = crc.u32(&stored) && stored == Crc32(body);
    }
    if (!complete) {
        *what = Recovery::Discarded;
        return EmptyLog(store, path, true);
    }

    LogReader r(ByteView(log.data(), log.size() - 12));
    ByteView skip;
    std::uint32_t version = 0, length = 0, entries = 0, indexKinds = 0;
    (void)r.bytes(8, &skip);
    const bool known = r.u32(&version) && (version == 1 || version == kLogVersion) &&
                       (version == 1 || r.u32(&length));
    if (!known || !r.u32(&entries) || !r.u32(&indexKinds)) {
        return Status::Error("The log " + std::string(kLogName) +
                             " is of an unknown kind. It was left as it is.");
    }
    const auto bad = [&] {
        return Status::Error("The log " + std::string(kLogName) +
                             " names a file the books do not have. It was left as it is.");
    };
    for (std::uint32_t e = 0; e < entries; ++e) {
        std::uint8_t kind = 0, place = 0, nameLength = 0;
        ByteView name;
        std::uint32_t length = 0;
        if (!r.u8(&kind) || !r.u8(&place) || !r.u8(&nameLength) || !r.bytes(nameLength, &name) ||
            !r.u32(&length)) {
            return bad();
        }
        const std::string_view fileName(reinterpret_cast<const char*>(name.data()), name.size());
        const std::optional<FileSpec> known = KnownFile(fileName, place);
        if (!known || known->recordLength != length) return bad();
        const std::string target = PathOf(store, fileName, place);
        if (place == kWorkPlace) *settingsReplayed = true;
        if (kind == kWholeFileEntry || kind == kWholeFileKeptEntry) {
            std::uint8_t suffixLength = 0;
            ByteView suffixBytes;
            std::uint32_t inodeLow = 0, inodeHigh = 0;
            if (kind == kWholeFileKeptEntry &&
                (!r.u8(&suffixLength) || !r.bytes(suffixLength, &suffixBytes) ||
                 !r.u32(&inodeLow) || !r.u32(&inodeHigh))) {
                return bad();
            }
            const std::string suffix(reinterpret_cast<const char*>(suffixBytes.data()),
                                     suffixBytes.size());
            if (suffix.find('/') != std::string::npos ||
                (kind == kWholeFileKeptEntry && suffix.empty()))
                return bad();
            std::uint32_t size = 0;
            ByteView all;
            if (!r.u32(&size) || !r.bytes(size, &all)) return bad();
            const std::uint64_t oldInode = std::uint64_t{inodeHigh} << 32 | inodeLow;
            if (Status s = ReplayWholeFile(target, all, suffix, oldInode); !s) return s;
            continue;
        }
        std::uint32_t first = 0, count = 0;
        ByteView bytes;
        if (kind != kRecordsEntry || !r.u32(&first) || !r.u32(&count) ||
            count > static_cast<std::uint32_t>(kMaxRecords) ||
            !r.bytes(std::size_t{count} * length, &bytes) || first < 1 ||
            first > static_cast<std::uint32_t>(kMaxRecords)) {
            return bad();
        }
        RecordFile f;
        if (Status s = f.open(target, length); !s) return s;
        if (Status s = f.writeToDisk(static_cast<int>(first), bytes); !s) return s;
        if (Status s = f.sync(); !s) return s;
    }
    // The index files the command changed may be part written: start-up builds them again from
    // the records.
    for (IndexKind kind : {IndexKind::Invoices, IndexKind::Clients, IndexKind::Suppliers}) {
        if (!(indexKinds & IndexBit(kind))) continue;
        const IndexFiles* files = IndexFilesOf(kind);
        if (Status s = RemoveFile(store.dataPathOf(files->numberFile)); !s) return s;
        if (Status s = RemoveFile(store.dataPathOf(files->nameFile)); !s) return s;
    }
    *what = Recovery::Completed;
    return EmptyLog(store, path, true);
}

Status LockBooks(DataStore& store) {
    store.m_lockHolder.clear();
    if (store.m_lockFd >= 0) return Status::Ok();
    const std::string path = store.dataPathOf(kLockName);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Status::Error("Could not open " + path + ": " + ErrnoText(errno) + ".");
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        Bytes holder;
        (void)ReadWholeFile(path, holder);
        ::close(fd);
        if (err != EWOULDBLOCK) {
            return Status::Error("Could not lock the books in " + path + ": " + ErrnoText(err) +
                                 ".");
        }
        std::string text(holder.begin(), holder.end());
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        store.m_lockHolder = text.empty() ? "another copy of the program" : text;
        return Status::Error("These books are open in " + store.m_lockHolder +
                             ". Close the program there first; nothing was changed.");
    }
    char host[256] = {};
    (void)::gethostname(host, sizeof host - 1);
    const std::string me = "Orvel for Travel on " + std::string(host) + ", process " +
                           std::to_string(::getpid()) + "\n";
    // Written over the last holder's text and cut to its own length: cutting the file to
    // nothing first would free its block and make the file system flush it at each start.
    if (::pwrite(fd, me.data(), me.size(), 0) == static_cast<ssize_t>(me.size())) {
        (void)::ftruncate(fd, static_cast<off_t>(me.size()));
    }
    store.m_lockFd = fd;
    return Status::Ok();
}

}  // namespace store
