#pragma once

// DataStore: the open books. It owns the working directory (settings file dfl.dta, scratch
// files), the data directory (every record file), the open record files under their slots, the
// shared settings copy, the record counts and the sorted key indexes. Every operation and screen
// takes it by reference; a test opens one on a temporary directory.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "store/dates.h"
#include "store/keyindex.h"
#include "store/messages.h"
#include "store/recordfile.h"
#include "store/records/settingsrecord.h"
#include "store/status.h"

namespace store {

// The record files of the data directory, in the order start-up opens them, and the settings
// file of the working directory. The enum value is the file's slot number.
enum class FileId : int {
    Accounts = 1,
    Journal = 2,
    Invoices = 3,
    Clients = 4,
    Receipts = 5,
    Suppliers = 6,
    Payables = 7,
    Employees = 8,
    PayRecords = 9,
    Settings = 10,
    Itineraries = 13,
    Vouchers = 21,
    VoucherTexts = 22,
    Services = 26,
    Profiles = 27,
};

struct FileSpec {
    FileId id;
    const char* name;
    std::size_t recordLength;
};

// The data-directory files in opening order (the settings file is opened first, apart).
extern const std::array<FileSpec, 14> kDataFiles;
const FileSpec& SpecOf(FileId id);

// The index files kept on disk for invoices, clients and suppliers; null for other kinds.
struct IndexFiles {
    IndexKind kind;
    FileId file;
    const char* numberFile;
    const char* nameFile;
    bool wideKey;  // 32-bit number keys (invoices)
};
const IndexFiles* IndexFilesOf(IndexKind kind);

class DataStore;
// The indexes of a kind kept in index files, for the count the books hold now: read from the
// files, or, where a file is empty or does not hold each record once, in key order and (numbers)
// with the number its record carries, built from the records' key fields and the file written
// again. `rebuilt` says whether a file that held entries was rebuilt.
Status LoadKeptIndex(DataStore& store, IndexKind kind, bool* rebuilt = nullptr);

// Start-up warnings and their limits (warnings only; the hard limit is kMaxRecords).
constexpr int kInvoiceWarnLimit = 6000;
constexpr int kClientWarnLimit = 6000;
constexpr int kSupplierWarnLimit = 6000;
constexpr int kPayablesWarnLimit = 30000;

inline constexpr const char* kWrongPathMessage = "Wrong Path! Enter New Path in Default Settings";

// What the books keep while a batch is open (see commit.h).
struct BatchState {
    int depth = 0;
    bool failed = false;
    std::string failure;
    SettingsRecord settingsBefore;
    std::array<int, 28> countsBefore{};
    unsigned changedIndexes = 0;  // bit per IndexKind whose index files the batch changes
    std::vector<std::pair<FileId, std::string>> backups;  // replaced files and their copy suffix
};

// Counts of the last commit, for the benchmarks.
struct CommitStats {
    std::int64_t bytesWritten = 0;
    int syncs = 0;
};

// A test's plan for the writes of commits: the write step numbered `failAt` fails as with
// `failErrno`, the process ends at once before step `crashAt`; `steps` counts the steps taken.
// `betweenActions` is the test's: a command made of several user actions calls it between them.
struct FaultPlan {
    int failAt = 0;
    int failErrno = 5;  // EIO
    int crashAt = 0;
    int steps = 0;
    std::function<void()> betweenActions;
};

class DataStore : public WriteHost {
  public:
    DataStore(std::string workingDir, Messages& messages);
    ~DataStore();
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    Messages& messages() { return *m_messages; }
    Clock& clock() { return m_clock; }
    const Clock& clock() const { return m_clock; }

    const std::string& workingDir() const { return m_workingDir; }
    // The data directory as used: empty for the working directory, else ending in "/".
    const std::string& dataDir() const { return m_dataDir; }
    std::string dataPathOf(const std::string& fileName) const;  // full path in the data dir
    std::string workPathOf(const std::string& fileName) const;  // full path in the working dir

    // The shared settings copy; writers change a field and call SaveSettings.
    SettingsRecord settings;
    Status saveSettings();
    Status rereadSettings();

    RecordFile& file(FileId id);
    const RecordFile& file(FileId id) const;
    // True once every record file is open; false after a wrong data path.
    bool filesOpen() const { return m_filesOpen; }
    bool wrongPath() const { return m_wrongPath; }
    // True when start-up refused the books (held by another copy, or damaged beyond what it
    // mends): the program tells the user and stops without touching them.
    bool refused() const { return m_refused; }

    // Record counts kept in memory (recomputed by appenders before they append).
    int count(FileId id) const { return m_counts[Slot(id)]; }
    void setCount(FileId id, int n) { m_counts[Slot(id)] = n; }
    int recount(FileId id);

    // The index of a kind. On books opened to read (OpenBooksToRead) each index is loaded at its
    // first use, so a report that looks nothing up reads no index; why one could not be loaded
    // is kept for deferredIndexStatus().
    KeyIndex& index(IndexKind kind) {
        if (m_indexDeferred[IndexSlot(kind)]) loadDeferredIndex(kind);
        return m_indexes[IndexSlot(kind)];
    }
    const KeyIndex& index(IndexKind kind) const {
        if (m_indexDeferred[IndexSlot(kind)]) const_cast<DataStore*>(this)->loadDeferredIndex(kind);
        return m_indexes[IndexSlot(kind)];
    }
    // Ok, or the first failure to load an index at its first use: a reader that used the
    // indexes checks it after its run, as it checks OpenBooksToRead's status before.
    const Status& deferredIndexStatus() const { return m_deferredIndexStatus; }

    // Closes every file and lets go of the books' lock (shut-down, data path change).
    void closeAll();

    // Batches and commits (see commit.h).
    BatchState& batch() { return m_batch; }
    bool inBatch() const { return m_batch.depth > 0; }
    // After a commit that could neither finish nor undo its writes, every later write is refused
    // until the program starts again and completes the command from the log.
    const std::string& brokenReason() const { return m_broken; }
    void setBroken(std::string reason) { m_broken = std::move(reason); }
    CommitStats& commitStats() { return m_commitStats; }
    FaultPlan* faults() const { return m_faults; }
    void setFaults(FaultPlan* plan) { m_faults = plan; }
    std::array<RecordFile, 28>& files() { return m_files; }

    // The lock on the data directory, held from the opening of the files to closeAll. A second
    // copy of the program (from any working directory) cannot take it.
    bool lockedOut() const { return !m_lockHolder.empty(); }
    const std::string& lockHolder() const { return m_lockHolder; }

    // The bytes of the index files as this program last read or wrote them (see
    // RememberFileImage): a commit compares its entries with them instead of reading the files.
    struct FileImage {
        Bytes bytes;
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = -1, modifiedNs = 0;
    };
    std::map<std::string, FileImage>& fileImages() { return m_fileImages; }

    // What start-up found and did (each a sentence for the user); read by LoadDataStore.
    std::vector<std::string>& startupFindings() { return m_findings; }

    Status commitLoneWrite(RecordFile& file, int recordNo, ByteView bytes) override;

  private:
    friend Status OpenDataFiles(DataStore& store);
    friend Status LoadDataStore(DataStore& store);
    friend Status LockBooks(DataStore& store);
    friend Status OpenBooksToRead(DataStore& store);
    static int Slot(FileId id) { return static_cast<int>(id); }
    static int IndexSlot(IndexKind kind) { return static_cast<int>(kind); }
    void setDataDirFromSettings();
    void loadDeferredIndex(IndexKind kind);

    std::string m_workingDir;
    std::string m_dataDir;
    Messages* m_messages;
    Clock m_clock;
    std::array<RecordFile, 28> m_files;
    std::array<int, 28> m_counts{};
    std::array<KeyIndex, 28> m_indexes;
    std::array<bool, 28> m_indexDeferred{};
    Status m_deferredIndexStatus = Status::Ok();
    bool m_filesOpen = false;
    bool m_wrongPath = false;
    bool m_refused = false;
    BatchState m_batch;
    std::string m_broken;
    CommitStats m_commitStats;
    FaultPlan* m_faults = nullptr;
    int m_lockFd = -1;
    std::string m_lockHolder;
    std::vector<std::string> m_findings;
    std::map<std::string, FileImage> m_fileImages;
};

// Opens the books of the store's working directory for reading only, as a report run beside the
// program does: the settings and every record file are opened without being created or
// written, the books' lock is not taken (a running program is no obstacle), no log is played
// and nothing of start-up's mending is done; each index is loaded at its first use (index()),
// from its index files where they match their records, else built in memory. Every commit on
// such a store is refused.
Status OpenBooksToRead(DataStore& store);

// Keeps `bytes` as the contents of the file at `path`, with the file's identity as it is now
// (device, inode, size, modification time), for TakeFileImage.
void RememberFileImage(DataStore& store, const std::string& path, Bytes bytes);
// Moves the kept contents of `path` into `out` and forgets them; false (nothing kept, or the
// file changed since: another size, time or inode) when the caller must read the file itself.
bool TakeFileImage(DataStore& store, const std::string& path, Bytes* out);

// Rebuilds the in-memory index of a kind that is built from its records at every start
// (accounts, itineraries, profiles).
Status BuildMemoryIndex(DataStore& store, IndexKind kind);

// Normalises a data path the way start-up uses it: trimmed; a path that is empty or made only of
// characters at or below a space means the working directory (""); otherwise "/" is appended
// unless it ends in one.
std::string NormaliseDataPath(std::string_view dataPath);

// Opens dfl.dta (creating its record 1 of zero bytes when it holds none), derives the data
// directory and opens every record file, creating missing ones empty. Stops at the first file
// that cannot be opened; filesOpen() then stays false.
Status OpenDataFiles(DataStore& store);

// The start-up of the books: OpenDataFiles (skipped when the files are already open, as after
// "&Reset Indexes"), the access-code rule, the first start, the starter records, the system
// accounts, the client-class conversion, the count warnings and the key indexes (read from the
// index files where they hold entries, else built from the records and written to them).
// With a wrong data path it shows kWrongPathMessage and returns an error.
Status LoadDataStore(DataStore& store);

// Start-up's look at the books before it trusts them, after the log is replayed: a record file
// that ends in part of a record, a journal counter behind the last entry on file, index files
// that do not match their record files (rebuilt). Each finding becomes a sentence for the user.
void CheckBooksAtStart(DataStore& store);

// Shut-down: deletes the invoice screen's scratch file and closes every file.
void ShutDownDataStore(DataStore& store);

// Deletes the six index files and runs LoadDataStore again with the record files open, so the
// counts and indexes are rebuilt from the records.
Status ResetIndexes(DataStore& store);

}  // namespace store
