#pragma once

// A random-access file of fixed-length records numbered from 1. The count is the file length
// divided by the record length; a trailing partial record is ignored, never truncated. Record
// numbers are 16-bit on disk and in the indexes, so a file holds at most kMaxRecords records and
// an append past that is refused before anything is written.

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "store/coding.h"
#include "store/status.h"

namespace store {

constexpr int kMaxRecords = 32767;

// The size of the blocks a file read in one pass is read in (ForEachRecord).
inline constexpr std::size_t kRecordBlockBytes = 256 * 1024;

class RecordFile;

// Where a record file's writes go when no batch is open: the books (DataStore) commit each such
// write as a batch of its own, so even a lone write reaches the disk through the redo log. A file
// without a host (scratch files, tests' own files) writes straight to the disk.
class WriteHost {
  public:
    virtual Status commitLoneWrite(RecordFile& file, int recordNo, ByteView bytes) = 0;

  protected:
    ~WriteHost() = default;
};

class RecordFile {
  public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    ~RecordFile();

    // Opens the file for shared reading and writing, creating it empty when it is missing. A file
    // the system lets this program only read is opened for reading: readOnly() says so, and a
    // commit that would write it is refused before anything is written.
    Status open(const std::string& path, std::size_t recordLength);
    // Opens the file for reading only, never creating it: a missing file reads as an empty one.
    // Every commit that would write it is refused (readOnly()).
    Status openToRead(const std::string& path, std::size_t recordLength);
    bool readOnly() const { return m_readOnly; }
    void close();
    bool isOpen() const { return m_fd >= 0; }
    const std::string& path() const { return m_path; }
    // The file's name without its directory, as messages name it.
    std::string name() const;
    std::size_t recordLength() const { return m_length; }

    // Whole records in the file now (0 when not open).
    int count() const;
    // True when the file holds no byte at all (a file with only part of a record is not empty).
    bool empty() const;
    // True when `n` more records can be appended without passing kMaxRecords.
    bool hasRoom(int n = 1) const { return count() + n <= kMaxRecords; }

    // Reads record `recordNo` (1..count) into `out` (resized to the record length).
    Status read(int recordNo, Bytes& out) const;
    // Writes record `recordNo` (1..count+1); `bytes` must hold exactly one record.
    Status write(int recordNo, ByteView bytes);
    // Appends at count + 1 and reports the new record number.
    Status append(ByteView bytes, int* recordNo = nullptr);
    // Reads the whole file's bytes (whole records only).
    Status readAll(Bytes& out) const;
    // Reads records first..first+n-1 (within 1..count()) as readAll() gives them, an open batch's
    // writes applied: for reading a large file block by block. `out` holds fewer than n records
    // only when the file was cut short meanwhile.
    Status readRecords(int first, int n, Bytes& out) const;
    // A stretch of bytes of a record: `width` bytes from `offset`.
    struct Field {
        std::size_t offset;
        std::size_t width;
    };
    // The given fields of every record 1..count(), record after record, each record's fields in
    // the order given: count() times the sum of the widths bytes. The file is mapped (or read in
    // large blocks where it cannot be), not read record by record, and only the fields are
    // copied; an open batch's writes are applied as read() applies them. Look-ups that need a
    // few fields of every record use this instead of decoding every record.
    Status readFields(std::span<const Field> fields, Bytes& out) const;
    // How much of the file readFields maps at a time: 0 (the default) maps it whole, one
    // mapping, as start-up wants it; a reader that must stay small in memory (the command-line
    // reports) maps a few megabytes at a time.
    void setMappingWindow(std::size_t bytes) { m_window = bytes; }
    // Forces written records to the disk (their data and length). The commit calls it; a batch's
    // records are in memory until then.
    Status sync();

    // Batches (see commit.h). While a batch is open, write and append keep the records in memory
    // and every read, count and readAll sees them; nothing reaches the disk until the batch's
    // commit applies them. `replace` stages new contents for the whole file.
    void setHost(WriteHost* host) { m_host = host; }
    void beginBatch();
    bool batching() const { return m_batching; }
    bool hasPending() const { return m_replaced || !m_pending.empty(); }
    void replace(Bytes contents);
    bool replaced() const { return m_replaced; }
    // The staged contents of a replaced file (whole records, pending writes applied).
    Bytes replacement() const;
    const std::map<int, Bytes>& pending() const { return m_pending; }
    // Ends the batch, forgetting what it held.
    void endBatch();
    // Commit's raw access: writes at a record position, the length on disk, and a cut back to
    // a length (undoing appends); none of them goes through the batch.
    Status writeToDisk(int recordNo, ByteView bytes);
    Status diskSize(std::int64_t* size) const;
    Status truncateTo(std::int64_t size);
    Status readFromDisk(int recordNo, Bytes& out) const;
    // Asks the file system to set aside room up to `size` bytes without changing the length, so
    // the writes that follow cannot run out of space. Unsupported file systems are not an error.
    Status reserve(std::int64_t size);

    // Typed access through the record type's Encode/Decode pair.
    template <class R>
    Status readRecord(int recordNo, R* r) const {
        Bytes b;
        Status s = read(recordNo, b);
        if (!s) return s;
        return Decode(b, r);
    }
    template <class R>
    Status writeRecord(int recordNo, const R& r) {
        Bytes b;
        Encode(r, b);
        return write(recordNo, b);
    }
    template <class R>
    Status appendRecord(const R& r, int* recordNo = nullptr) {
        Bytes b;
        Encode(r, b);
        return append(b, recordNo);
    }

  private:
    Status ioError(const std::string& what) const;
    int diskCount() const;
    int m_fd = -1;
    bool m_readOnly = false;
    std::size_t m_window = 0;
    std::string m_path;
    std::size_t m_length = 0;
    WriteHost* m_host = nullptr;
    bool m_batching = false;
    bool m_replaced = false;
    Bytes m_replacement;
    std::map<int, Bytes> m_pending;  // record number -> bytes, while a batch is open
    int m_pendingEnd = 0;            // highest record number the batch has written
};

// "The file X has no room for more records" message used wherever an append is refused.
std::string NoRoomMessage(const std::string& fileName);

// The name of a file's kept copy: "acc.dta" with ".bak" gives "acc.bak"; a name without an
// extension gets the suffix added.
std::string BackupPathOf(const std::string& path, const std::string& suffix);

// Plain-file helpers used for index files, scratch files and whole-file rewrites.
bool FileExists(const std::string& path);
Status ReadWholeFile(const std::string& path, Bytes& out);
Status RemoveFile(const std::string& path);  // a missing file is not an error

// Rewrites a file whole and safely: the new contents go to a temporary file in the same
// directory, which is flushed and synced; then, when `backupSuffix` is given (".bak", ".tot"),
// the old file becomes that copy (an older copy of that name is replaced); finally the temporary
// file is renamed over the live name. On any failure the live file is left as it was.
Status RewriteFile(const std::string& path, ByteView contents,
                   const std::string& backupSuffix = "");

}  // namespace store
