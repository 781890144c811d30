#pragma once

// Commits: the one way the books are written.
//
// A command opens a Transaction, makes all its checks, writes and appends records (and stages
// whole-file replacements) as usual through the store's RecordFiles, and calls commit() once.
// Until then nothing reaches the disk: the writes are held in memory by the files, and every read
// of the command sees them. commit() then
//   1. sets aside disk room for the appends, so a full disk is found before anything is written;
//   2. writes the batch to the redo log (kLogName in the data directory; its layout is in
//      docs/COMMITLOG.md) over the last one, in place, and syncs it (the directory too when the
//      log is first made): from here the command is on file;
//   3. writes the records in place and syncs each changed file;
//   4. writes the entries of the index files the batch changed;
//   5. replaces whole files staged with ReplaceWholeFile (kept copies named last);
//   6. clears the log's mark (the file stays).
// A failure in steps 3 to 5 writes the old records back, cuts the appends off again and puts
// back a replaced file, so the books are as they were. A crash anywhere leaves either no complete
// log (nothing of the command is on file) or a complete one, which RecoverBooks replays at the next
// start (replay is idempotent).
//
// Transactions nest: an inner one joins the outer batch, its commit() only says whether its part
// went well, and the outermost commit() writes. A Transaction destroyed without commit() drops
// the whole batch, and so does any part that failed. When a batch is dropped or its commit fails,
// the in-memory settings, counts and indexes go back to what they were at its start.
//
// Success is shown to the user only after the outermost commit() returned Ok. A write made while
// no Transaction is open is committed on its own, through the same steps.

#include <string>

#include "store/datastore.h"
#include "store/status.h"

namespace store {

inline constexpr const char* kLogName = "orvel.log";
// The books' lock in the data directory (the single-instance lock of the working directory is
// orvel.lock, apart).
inline constexpr const char* kLockName = "books.lck";

class Transaction {
  public:
    explicit Transaction(DataStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Outermost: writes the batch as above; a failed status names the file and what failed and
    // means nothing of the batch is on file. Inner: Ok unless the batch has already failed.
    Status commit();
    // Drops the batch (the outermost) or marks it failed (an inner one) with `reason`.
    void abandon(const std::string& reason = "");

  private:
    DataStore& m_store;
    bool m_outer;
    bool m_done = false;
};

// True when the bytes of a log file hold a command, complete or not: the log is written over in
// place and cleared by its mark, so an empty file or a cleared mark hold none.
bool LogHoldsCommand(ByteView logFile);

// Marks the index files of `kind` as changed by the open batch; they are written at its commit.
void MarkIndexFilesChanged(DataStore& store, IndexKind kind);

// Stages new contents for a whole record file in the open batch (purges, deletions, the year
// end). When `backupSuffix` is given the old file is kept under that suffix (".bak", ".tot").
void ReplaceWholeFile(DataStore& store, FileId id, Bytes contents,
                      const std::string& backupSuffix = "");

// What start-up found in the data directory's redo log.
enum class Recovery {
    None,       // no log: the last command finished
    Completed,  // a complete log: its command was written again from it
    Discarded,  // a log cut short: its command had not reached the record files and is dropped
};

// Replays the complete redo log at `path` and removes an incomplete one; run after the books'
// lock is taken and before anything reads the record files. `settingsReplayed` tells the caller
// to read the settings record again. The log is in the data directory, or in the working
// directory for a commit made without open books (only the settings file is written then).
Status RecoverBooks(DataStore& store, const std::string& path, Recovery* what,
                    bool* settingsReplayed);

// Takes the lock of the data directory (see DataStore::lockedOut).
Status LockBooks(DataStore& store);

// CRC-32 (IEEE, as zlib computes it) of the log's bytes.
std::uint32_t Crc32(ByteView bytes);

}  // namespace store
