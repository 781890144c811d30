#include "backup/backupfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "backup/sha256.h"
#include "store/commit.h"
#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/records/accountrecord.h"
#include "store/records/settingsrecord.h"

#ifndef ORVEL_VERSION
#define ORVEL_VERSION "0"
#endif

namespace backup {

using store::Bytes;
using store::ByteView;
using store::Status;

const std::array<const char*, 15> kBackupFiles = {
    "acc.dta", "acd.dta", "rcv.dta", "rcd.dta", "pyb.dta", "pyd.dta", "prl.dta", "prd.dta",
    "inv.dta", "dfl.dta", "itn.dta", "vcr.dta", "vcd.dta", "srv.dta", "pro.dta"};

namespace {

constexpr const char* kSettingsName = "dfl.dta";
constexpr const char* kManifestTitle = "Orvel for Travel backup";
constexpr std::size_t kChunk = 1 << 20;

std::string ErrnoText(int err) { return std::strerror(err); }

std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// The record length of a file of the books, or 0 for a name the books do not have.
std::size_t RecordLengthOf(const std::string& name) {
    if (name == kSettingsName) return store::SettingsRecord::kLength;
    for (const store::FileSpec& f : store::kDataFiles) {
        if (name == f.name) return f.recordLength;
    }
    return 0;
}

std::string LivePath(const store::DataStore& store, const std::string& name) {
    return name == kSettingsName ? store.workPathOf(name) : store.dataPathOf(name);
}

Status WriteAll(int fd, const std::uint8_t* data, std::size_t size, const std::string& name) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            return Status::Error("Could not write " + name + " of the backup: " + ErrnoText(err) +
                                 ". Not Saved!");
        }
        done += static_cast<std::size_t>(n);
    }
    return Status::Ok();
}

Status SyncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Status::Error("Could not open the folder " + dir + ": " + ErrnoText(errno));
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0) return Status::Error("Could not save the folder " + dir + ": " + ErrnoText(err));
    return Status::Ok();
}

// Writes `bytes` to `path` (gzip when `compress`), reporting progress as it goes, and syncs it.
Status WriteStored(const std::string& path, const std::string& name, ByteView bytes, bool compress,
                   const std::function<void(std::size_t)>& advance) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Status::Error("Unable to open file " + name +
                             " in the backup place: " + ErrnoText(errno) + ". Not Saved!");
    Status s;
    if (!compress) {
        for (std::size_t at = 0; s && at < bytes.size(); at += kChunk) {
            const std::size_t n = std::min(kChunk, bytes.size() - at);
            s = WriteAll(fd, bytes.data() + at, n, name);
            advance(n);
        }
    } else {
        z_stream z{};
        if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            ::close(fd);
            return Status::Error("The compressor could not start. Not Saved!");
        }
        std::vector<std::uint8_t> out(kChunk);
        std::size_t at = 0;
        int rc = Z_OK;
        while (s && rc != Z_STREAM_END) {
            const std::size_t n = std::min(kChunk, bytes.size() - at);
            z.next_in = const_cast<std::uint8_t*>(bytes.data() + at);
            z.avail_in = static_cast<uInt>(n);
            const int flush = at + n == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
            do {
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                rc = deflate(&z, flush);
                if (rc == Z_STREAM_ERROR) {
                    s = Status::Error("The compressor failed on " + name + ". Not Saved!");
                    break;
                }
                s = WriteAll(fd, out.data(), out.size() - z.avail_out, name);
            } while (s && z.avail_out == 0);
            at += n;
            advance(n);
        }
        deflateEnd(&z);
    }
    if (s && ::fsync(fd) != 0)
        s = Status::Error("Could not save " + name + " of the backup: " + ErrnoText(errno) +
                          ". Not Saved!");
    ::close(fd);
    return s;
}

Status Gunzip(ByteView in, Bytes& out, std::size_t expected, const std::string& name) {
    out.clear();
    out.reserve(expected);
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK)
        return Status::Error("The expander could not start. Nothing was restored.");
    z.next_in = const_cast<std::uint8_t*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    std::vector<std::uint8_t> buffer(kChunk);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // cut short
    }
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) return Status::Error(name + " of the backup is damaged: it cannot be expanded.");
    return Status::Ok();
}

std::string FolderName(const std::string& date) {
    std::string name = "orvel-";
    for (char c : date) {
        if (c >= '0' && c <= '9')
            name += c;
        else if (c == ' ')
            name += '-';
    }
    return name;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Status MakeFolder(const std::string& path) {
    if (IsDirectory(path)) return Status::Ok();
    if (::mkdir(path.c_str(), 0755) != 0)
        return Status::Error("Path doesn't exist. Not Saved! (" + path + ": " + ErrnoText(errno) +
                             ")");
    return Status::Ok();
}

void RemoveFolder(const std::string& dir) {
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") ::unlink((WithSlash(dir) + n).c_str());
        }
        ::closedir(d);
    }
    ::rmdir(dir.c_str());
}

std::string Amount(double v) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

}  // namespace

std::string StoredName(const std::string& name, bool compressed) {
    if (!compressed) return name;
    const auto dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + kCompressedExtension;
}

std::string EncodeManifest(const Manifest& m) {
    std::string out = std::string(kManifestTitle) + "\n";
    out += "version " + m.version + "\n";
    out += "date " + m.date + "\n";
    out += std::string("form ") + (m.compressed ? "compressed" : "plain") + "\n";
    for (const ManifestEntry& e : m.files) {
        out += "file " + e.name + " " + std::to_string(e.size) + " " + std::to_string(e.records) +
               " " + e.sha256 + "\n";
    }
    out += "end\n";
    return out;
}

std::optional<Manifest> DecodeManifest(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    if (!std::getline(in, line) || line != kManifestTitle) return std::nullopt;
    Manifest m;
    bool ended = false, formSeen = false;
    while (std::getline(in, line)) {
        if (ended) return std::nullopt;
        if (line == "end") {
            ended = true;
        } else if (line.rfind("version ", 0) == 0) {
            m.version = line.substr(8);
        } else if (line.rfind("date ", 0) == 0) {
            m.date = line.substr(5);
        } else if (line == "form compressed" || line == "form plain") {
            m.compressed = line == "form compressed";
            formSeen = true;
        } else if (line.rfind("file ", 0) == 0) {
            std::istringstream f(line.substr(5));
            ManifestEntry e;
            if (!(f >> e.name >> e.size >> e.records >> e.sha256) || e.sha256.size() != 64)
                return std::nullopt;
            m.files.push_back(std::move(e));
        } else {
            return std::nullopt;
        }
    }
    if (!ended || !formSeen || m.date.empty()) return std::nullopt;
    return m;
}

Status SaveBackup(const store::DataStore& store, const std::string& place, bool compress,
                  const std::string& date, const Progress& progress, std::string* folder) {
    if (store.inBatch()) return Status::Error("A command is still being saved. Not Saved!");
    const std::string base = WithSlash(place);
    if (Status s = MakeFolder(base.substr(0, base.size() - 1)); !s) return s;

    // Read the books first: their files as the last commit left them.
    std::vector<Bytes> contents(kBackupFiles.size());
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < kBackupFiles.size(); ++i) {
        const std::string path = LivePath(store, kBackupFiles[i]);
        if (!store::FileExists(path)) continue;  // created empty at the next start
        if (Status s = store::ReadWholeFile(path, contents[i]); !s)
            return Status::Error("Unable to open file " + std::string(kBackupFiles[i]) +
                                 ". Not Saved!");
        total += contents[i].size();
    }

    std::string name = FolderName(date);
    for (int n = 2; IsDirectory(base + name); ++n)
        name = FolderName(date) + "-" + std::to_string(n);
    const std::string partial = base + "." + name + ".partial";
    RemoveFolder(partial);
    if (::mkdir(partial.c_str(), 0755) != 0)
        return Status::Error("Path doesn't exist. Not Saved! (" + base + ": " + ErrnoText(errno) +
                             ")");

    Manifest manifest;
    manifest.version = ORVEL_VERSION;
    manifest.date = date;
    manifest.compressed = compress;
    std::uint64_t done = 0;
    const auto advance = [&](std::size_t n) {
        done += n;
        if (progress) progress(done, total);
    };
    if (progress) progress(0, total);
    for (std::size_t i = 0; i < kBackupFiles.size(); ++i) {
        const std::string file = kBackupFiles[i];
        const Bytes& bytes = contents[i];
        Status s = WriteStored(WithSlash(partial) + StoredName(file, compress), file, bytes,
                               compress, advance);
        if (!s) {
            RemoveFolder(partial);
            return s;
        }
        manifest.files.push_back({file, bytes.size(),
                                  static_cast<std::int64_t>(bytes.size() / RecordLengthOf(file)),
                                  Sha256Hex(bytes)});
    }
    const std::string text = EncodeManifest(manifest);
    Status s =
        WriteStored(WithSlash(partial) + kManifestName, kManifestName,
                    ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                    false, [](std::size_t) {});
    if (s) s = SyncFolder(partial);
    if (s && ::rename(partial.c_str(), (base + name).c_str()) != 0)
        s = Status::Error("Could not name the backup " + name + ": " + ErrnoText(errno) +
                          ". Not Saved!");
    if (!s) {
        RemoveFolder(partial);
        return s;
    }
    if (Status synced = SyncFolder(base.substr(0, base.size() - 1)); !synced) return synced;
    if (folder) *folder = base + name;
    return Status::Ok();
}

std::vector<BackupInfo> ListBackups(const std::string& place) {
    std::vector<BackupInfo> out;
    const std::string base = WithSlash(place);
    DIR* d = ::opendir(base.empty() ? "." : base.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n.empty() || n[0] == '.') continue;
        Bytes text;
        if (!store::ReadWholeFile(base + n + "/" + kManifestName, text)) continue;
        const std::optional<Manifest> m = DecodeManifest(
            std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        if (m) out.push_back({base + n, *m});
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(), [](const BackupInfo& a, const BackupInfo& b) {
        if (a.manifest.date != b.manifest.date) return a.manifest.date > b.manifest.date;
        return a.folder > b.folder;
    });
    return out;
}

Status CheckBackup(const std::string& folder, CheckedBackup* out, const Progress& progress) {
    const std::string base = WithSlash(folder);
    const auto refuse = [&](const std::string& why) {
        return Status::Error("The backup in " + folder + " cannot be restored: " + why +
                             " Nothing was restored.");
    };
    Bytes text;
    if (!store::ReadWholeFile(base + kManifestName, text))
        return refuse("its manifest " + std::string(kManifestName) + " is missing.");
    std::optional<Manifest> m =
        DecodeManifest(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    if (!m) return refuse("its manifest " + std::string(kManifestName) + " is damaged.");
    for (const char* name : kBackupFiles) {
        const bool listed = std::any_of(m->files.begin(), m->files.end(),
                                        [&](const ManifestEntry& e) { return e.name == name; });
        if (!listed) return refuse("its manifest does not list " + std::string(name) + ".");
    }
    std::uint64_t total = 0, done = 0;
    for (const ManifestEntry& e : m->files) total += e.size;
    out->folder = folder;
    out->contents.clear();
    for (const ManifestEntry& e : m->files) {
        const std::size_t length = RecordLengthOf(e.name);
        if (length == 0)
            return refuse("its manifest names " + e.name + ", not a file of the books.");
        const std::string stored = StoredName(e.name, m->compressed);
        Bytes raw;
        if (!store::FileExists(base + stored)) return refuse(stored + " is missing.");
        if (Status s = store::ReadWholeFile(base + stored, raw); !s)
            return refuse(stored + " cannot be read.");
        Bytes bytes;
        if (m->compressed) {
            if (Status s = Gunzip(raw, bytes, e.size, stored); !s) return refuse(s.message());
        } else {
            bytes = std::move(raw);
        }
        if (bytes.size() != e.size)
            return refuse(e.name + " is damaged: it holds " + std::to_string(bytes.size()) +
                          " bytes, the manifest says " + std::to_string(e.size) + ".");
        if (Sha256Hex(bytes) != e.sha256)
            return refuse(e.name +
                          " is damaged: its contents do not match the manifest's checksum.");
        if (bytes.size() % length != 0) return refuse(e.name + " ends in part of a record.");
        if (static_cast<std::int64_t>(bytes.size() / length) != e.records)
            return refuse(e.name + " does not hold the records the manifest lists.");
        if (e.name == kSettingsName) {
            store::SettingsRecord settings;
            if (bytes.size() != length ||
                !store::DecodeSettingsRecord(ByteView(bytes), &settings).ok())
                return refuse(e.name + " does not hold one readable settings record.");
        }
        done += bytes.size();
        if (progress) progress(done, total);
        out->contents.push_back(std::move(bytes));
    }
    out->manifest = std::move(*m);
    return Status::Ok();
}

std::vector<std::string> BackupSummary(const CheckedBackup& backup) {
    std::vector<std::string> lines;
    lines.push_back("Backup of " + backup.manifest.date + " (" +
                    (backup.manifest.compressed ? "compressed" : "plain copies") + ")");
    for (std::size_t i = 0; i < backup.manifest.files.size(); ++i) {
        const ManifestEntry& e = backup.manifest.files[i];
        lines.push_back(e.name + ": " + std::to_string(e.records) +
                        (e.records == 1 ? " record" : " records"));
        if (e.name != "acc.dta") continue;
        // The ledger's totals over the standard accounts, as the ledger check adds them.
        double debits = 0, credits = 0;
        const Bytes& bytes = backup.contents[i];
        for (std::size_t at = 0; at + store::AccountRecord::kLength <= bytes.size();
             at += store::AccountRecord::kLength) {
            store::AccountRecord a;
            if (!store::DecodeAccountRecord(
                    ByteView(bytes).subspan(at, store::AccountRecord::kLength), &a))
                continue;
            if (a.accountKind == "S" || a.accountNo == 360) continue;
            debits += a.debitTotal;
            credits += a.creditTotal;
        }
        lines.push_back("Ledger: debits " + Amount(debits) + ", credits " + Amount(credits));
    }
    return lines;
}

Status RestoreBackup(store::DataStore& store, const CheckedBackup& backup) {
    if (store.inBatch()) return Status::Error("A command is still being saved. Not restored!");
    {
        store::Transaction tx(store);
        for (std::size_t i = 0; i < backup.manifest.files.size(); ++i) {
            const std::string& name = backup.manifest.files[i].name;
            const Bytes& bytes = backup.contents[i];
            if (name == kSettingsName) {
                // The books stay where they are opened from.
                store::SettingsRecord settings;
                if (Status s = store::DecodeSettingsRecord(ByteView(bytes), &settings); !s)
                    return s;
                Bytes record = bytes;
                if (store::NormaliseDataPath(settings.dataPath) !=
                    store::NormaliseDataPath(store.settings.dataPath)) {
                    settings.dataPath = store.settings.dataPath;
                    store::EncodeSettingsRecord(settings, record);
                }
                if (Status s = store.file(store::FileId::Settings).write(1, record); !s) return s;
                continue;
            }
            for (const store::FileSpec& f : store::kDataFiles) {
                if (name == f.name) {
                    store::ReplaceWholeFile(store, f.id, bytes);
                    store.setCount(f.id, static_cast<int>(bytes.size() / f.recordLength));
                }
            }
        }
        for (store::IndexKind kind : {store::IndexKind::Invoices, store::IndexKind::Clients,
                                      store::IndexKind::Suppliers, store::IndexKind::Accounts,
                                      store::IndexKind::Itineraries, store::IndexKind::Profiles}) {
            if (Status s = store::RebuildIndexFromRecords(store, kind); !s) return s;
        }
        if (Status s = tx.commit(); !s) return s;
    }
    if (Status s = store.rereadSettings(); !s) return s;
    return store::ResetIndexes(store);
}

}  // namespace backup
