#pragma once

// Save and restore of the books' files (the Save menu).
//
// A save writes the fifteen files of the books (the record files of the data directory and the
// settings file dfl.dta of the working directory: both follow the data path) into a new folder
// of its own under the backup place, named after the date and time, so one place holds several
// dated backups. Plain copies keep their names; the compressed form is gzip, written in-process
// with zlib, under the extension "dt_" ("acc.dt_"). The folder is filled under a temporary name
// and renamed when every file and the manifest are on disk, so a save cut short never shows as
// a backup. The manifest (manifest.txt) names every file with its size, record count and SHA-256
// (of the file's own bytes, before compression), the program version and the date.
//
// A restore first reads and checks the whole backup (every file present, its checksum and size
// those of the manifest, whole records, a readable settings record), so a damaged backup is
// refused naming the file and nothing is changed. It then replaces every file of the books in
// one commit of the store (all or nothing, also across a crash), keeps the data path the books
// are opened from, and loads the books again with the index files rebuilt from the records.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/status.h"

namespace backup {

// The files of the books, in the order a backup holds them.
extern const std::array<const char*, 15> kBackupFiles;
inline constexpr const char* kManifestName = "manifest.txt";
inline constexpr const char* kCompressedExtension = ".dt_";

struct ManifestEntry {
    std::string name;  // the file's own name, "acc.dta"
    std::uint64_t size = 0;
    std::int64_t records = 0;
    std::string sha256;  // 64 lower-case hex digits
};

struct Manifest {
    std::string version;  // the program's version that wrote it
    std::string date;     // "2026-01-15 10:42:07"
    bool compressed = false;
    std::vector<ManifestEntry> files;
};

std::string EncodeManifest(const Manifest& manifest);
std::optional<Manifest> DecodeManifest(std::string_view text);

// The name under which a file is stored in a backup: its own, or with "dt_" compressed.
std::string StoredName(const std::string& name, bool compressed);

// Progress of a save or check: bytes done out of the total.
using Progress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Saves the books into a new folder under `place` (created when missing), named after `date`
// ("YYYY-MM-DD HH:MM:SS"). `folder` receives the backup's full path.
store::Status SaveBackup(const store::DataStore& store, const std::string& place, bool compress,
                         const std::string& date, const Progress& progress, std::string* folder);

struct BackupInfo {
    std::string folder;  // full path
    Manifest manifest;
};
// The backups under `place` whose manifest can be read, newest first.
std::vector<BackupInfo> ListBackups(const std::string& place);

// A backup read whole and found sound: the contents of every file, uncompressed.
struct CheckedBackup {
    std::string folder;
    Manifest manifest;
    std::vector<store::Bytes> contents;  // in the manifest's order
};
// Reads every file of the backup in `folder` and checks it against the manifest; a failure
// names the file and what is wrong with it.
store::Status CheckBackup(const std::string& folder, CheckedBackup* out,
                          const Progress& progress = {});

// What a checked backup holds, for the user before the restore: its date, the records of every
// file and the ledger's totals.
std::vector<std::string> BackupSummary(const CheckedBackup& backup);

// Replaces the books' files with the backup's in one commit and loads the books again. The data
// path of the books as they are opened is kept in the restored settings record.
store::Status RestoreBackup(store::DataStore& store, const CheckedBackup& backup);

}  // namespace backup
