#include "store/recordfile.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <type_traits>
#include <utility>

namespace store {

namespace {

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ErrnoText(int err) { return std::strerror(err); }

Status WriteFully(int fd, ByteView bytes, off_t offset, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Status::Error("Could not write " + BaseName(path) + ": " + ErrnoText(errno) +
                                 ".");
        }
        done += static_cast<std::size_t>(n);
    }
    return Status::Ok();
}

}  // namespace

std::string BackupPathOf(const std::string& path, const std::string& suffix) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + suffix;
}

std::string NoRoomMessage(const std::string& fileName) {
    return "The file " + fileName + " is full (" + std::to_string(kMaxRecords) +
           " records). Purge outdated records before adding more.";
}

RecordFile::RecordFile(RecordFile&& other) noexcept { *this = std::move(other); }

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_readOnly = other.m_readOnly;
        m_window = other.m_window;
        m_path = std::move(other.m_path);
        m_length = other.m_length;
        m_host = other.m_host;
        m_batching = std::exchange(other.m_batching, false);
        m_replaced = std::exchange(other.m_replaced, false);
        m_replacement = std::move(other.m_replacement);
        m_pending = std::move(other.m_pending);
        m_pendingEnd = std::exchange(other.m_pendingEnd, 0);
    }
    return *this;
}

RecordFile::~RecordFile() { close(); }

Status RecordFile::open(const std::string& path, std::size_t recordLength) {
    close();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    m_readOnly = false;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        const int err = errno;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        m_readOnly = fd >= 0;
        if (fd < 0) errno = err;
    }
    if (fd < 0) {
        return Status::Error("Could not open " + path + ": " + ErrnoText(errno) + ".");
    }
    m_fd = fd;
    m_path = path;
    m_length = recordLength;
    return Status::Ok();
}

Status RecordFile::openToRead(const std::string& path, std::size_t recordLength) {
    close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A missing file reads as an empty one: an empty anonymous file stands in for it.
    if (fd < 0 && errno == ENOENT) fd = ::memfd_create("missing", MFD_CLOEXEC);
    if (fd < 0) return Status::Error("Could not open " + path + ": " + ErrnoText(errno) + ".");
    m_fd = fd;
    m_readOnly = true;
    m_path = path;
    m_length = recordLength;
    return Status::Ok();
}

void RecordFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    endBatch();
}

std::string RecordFile::name() const { return BaseName(m_path); }

int RecordFile::count() const {
    if (m_replaced) {
        const int staged = static_cast<int>(m_replacement.size() / (m_length ? m_length : 1));
        return std::max(staged, m_pendingEnd);
    }
    return std::max(diskCount(), m_pendingEnd);
}

int RecordFile::diskCount() const {
    if (m_fd < 0 || m_length == 0) return 0;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) return 0;
    const auto n = static_cast<std::size_t>(st.st_size) / m_length;
    return n > static_cast<std::size_t>(kMaxRecords) ? kMaxRecords : static_cast<int>(n);
}

bool RecordFile::empty() const {
    if (m_fd < 0) return false;
    if (m_replaced) return m_replacement.empty() && m_pending.empty();
    if (!m_pending.empty()) return false;
    struct stat st {};
    return ::fstat(m_fd, &st) == 0 && st.st_size == 0;
}

Status RecordFile::ioError(const std::string& what) const {
    return Status::Error("Could not " + what + " " + name() + ": " + ErrnoText(errno) + ".");
}

Status RecordFile::read(int recordNo, Bytes& out) const {
    if (m_fd < 0) return Status::Error("The file " + name() + " is not open.");
    if (recordNo < 1 || recordNo > count()) {
        return Status::Error("Record " + std::to_string(recordNo) + " is not in " + name() + ".");
    }
    if (const auto it = m_pending.find(recordNo); it != m_pending.end()) {
        out = it->second;
        return Status::Ok();
    }
    if (m_replaced) {
        const std::size_t at = static_cast<std::size_t>(recordNo - 1) * m_length;
        out.assign(m_replacement.begin() + static_cast<std::ptrdiff_t>(at),
                   m_replacement.begin() + static_cast<std::ptrdiff_t>(at + m_length));
        return Status::Ok();
    }
    return readFromDisk(recordNo, out);
}

Status RecordFile::readFromDisk(int recordNo, Bytes& out) const {
    if (m_fd < 0) return Status::Error("The file " + name() + " is not open.");
    out.assign(m_length, 0);
    const off_t offset = static_cast<off_t>(recordNo - 1) * static_cast<off_t>(m_length);
    std::size_t done = 0;
    while (done < m_length) {
        const ssize_t n =
            ::pread(m_fd, out.data() + done, m_length - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return ioError("read");
        }
        if (n == 0)
            return Status::Error("Record " + std::to_string(recordNo) + " of " + name() +
                                 " is cut short.");
        done += static_cast<std::size_t>(n);
    }
    return Status::Ok();
}

Status RecordFile::write(int recordNo, ByteView bytes) {
    if (m_fd < 0) return Status::Error("The file " + name() + " is not open.");
    if (bytes.size() != m_length) {
        return Status::Error("A record of " + std::to_string(bytes.size()) +
                             " bytes does not fit " + name() + ".");
    }
    const int n = count();
    if (recordNo < 1 || recordNo > n + 1) {
        return Status::Error("Record " + std::to_string(recordNo) + " is beyond the end of " +
                             name() + ".");
    }
    if (recordNo > kMaxRecords) return Status::Error(NoRoomMessage(name()));
    if (m_batching) {
        m_pending[recordNo] = Bytes(bytes.begin(), bytes.end());
        m_pendingEnd = std::max(m_pendingEnd, recordNo);
        return Status::Ok();
    }
    if (m_host) return m_host->commitLoneWrite(*this, recordNo, bytes);
    return writeToDisk(recordNo, bytes);
}

Status RecordFile::writeToDisk(int recordNo, ByteView bytes) {
    if (m_fd < 0) return Status::Error("The file " + name() + " is not open.");
    const off_t offset = static_cast<off_t>(recordNo - 1) * static_cast<off_t>(m_length);
    return WriteFully(m_fd, bytes, offset, m_path);
}

void RecordFile::beginBatch() {
    endBatch();
    m_batching = true;
}

void RecordFile::endBatch() {
    m_batching = false;
    m_replaced = false;
    m_replacement.clear();
    m_pending.clear();
    m_pendingEnd = 0;
}

void RecordFile::replace(Bytes contents) {
    contents.resize(contents.size() - contents.size() % (m_length ? m_length : 1));
    m_replaced = true;
    m_replacement = std::move(contents);
    m_pending.clear();
    m_pendingEnd = 0;
}

Bytes RecordFile::replacement() const {
    Bytes all = m_replacement;
    for (const auto& [no, bytes] : m_pending) {
        const std::size_t at = static_cast<std::size_t>(no - 1) * m_length;
        if (all.size() < at + m_length) all.resize(at + m_length, 0);
        std::copy(bytes.begin(), bytes.end(), all.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return all;
}

Status RecordFile::diskSize(std::int64_t* size) const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return ioError("measure");
    *size = st.st_size;
    return Status::Ok();
}

Status RecordFile::truncateTo(std::int64_t size) {
    if (m_fd < 0 || ::ftruncate(m_fd, static_cast<off_t>(size)) != 0) return ioError("cut back");
    return Status::Ok();
}

Status RecordFile::reserve(std::int64_t size) {
    std::int64_t now = 0;
    Status s = diskSize(&now);
    if (!s || size <= now) return s;
    if (::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(now),
                    static_cast<off_t>(size - now)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return ioError("make room in");
    }
    return Status::Ok();
}

Status RecordFile::append(ByteView bytes, int* recordNo) {
    if (m_fd < 0) return Status::Error("The file " + name() + " is not open.");
    if (!hasRoom(1)) return Status::Error(NoRoomMessage(name()));
    const int no = count() + 1;
    Status s = write(no, bytes);
    if (s && recordNo) *recordNo = no;
    return s;
}

Status RecordFile::readAll(Bytes& out) const {
    if (m_fd < 0) return Status::Error("The file " + name() + " is not open.");
    if (m_replaced) {
        out = replacement();
        return Status::Ok();
    }
    const std::size_t total = static_cast<std::size_t>(diskCount()) * m_length;
    out.assign(total, 0);
    std::size_t done = 0;
    while (done < total) {
        const ssize_t n = ::pread(m_fd, out.data() + done, total - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return ioError("read");
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    out.resize(done - done % (m_length ? m_length : 1));
    for (const auto& [no, bytes] : m_pending) {
        const std::size_t at = static_cast<std::size_t>(no - 1) * m_length;
        if (out.size() < at + m_length) out.resize(at + m_length, 0);
        std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return Status::Ok();
}

Status RecordFile::readRecords(int first, int n, Bytes& out) const {
    if (m_fd < 0) return Status::Error("The file " + name() + " is not open.");
    if (first < 1 || n <= 0 || m_length == 0 || m_replaced) out.clear();
    if (first < 1 || n <= 0 || m_length == 0) return Status::Ok();
    const std::size_t from = static_cast<std::size_t>(first - 1) * m_length;
    const std::size_t want = static_cast<std::size_t>(n) * m_length;
    if (m_replaced) {
        const Bytes all = replacement();
        if (from < all.size()) {
            out.assign(
                all.begin() + static_cast<std::ptrdiff_t>(from),
                all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), from + want)));
        }
        return Status::Ok();
    }
    const std::size_t disk = static_cast<std::size_t>(diskCount()) * m_length;
    const std::size_t onDisk = disk > from ? std::min(want, disk - from) : 0;
    // The read overwrites the bytes and what it does not reach is cut off below, so the buffer
    // of the previous block is reused as it is, not cleared and filled with zeros first.
    out.resize(onDisk);
    std::size_t done = 0;
    while (done < onDisk) {
        const ssize_t got =
            ::pread(m_fd, out.data() + done, onDisk - done, static_cast<off_t>(from + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return ioError("read");
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    out.resize(done - done % m_length);
    const auto begin = m_pending.lower_bound(first);
    const auto end = m_pending.lower_bound(first + n);
    for (auto it = begin; it != end; ++it) {
        const std::size_t at = static_cast<std::size_t>(it->first - first) * m_length;
        if (out.size() < at + m_length) out.resize(at + m_length, 0);
        std::copy(it->second.begin(), it->second.end(),
                  out.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return Status::Ok();
}

Status RecordFile::readFields(std::span<const Field> fields, Bytes& out) const {
    if (m_fd < 0) return Status::Error("The file " + name() + " is not open.");
    std::size_t stride = 0;
    for (const Field& f : fields) {
        if (f.offset + f.width > m_length) {
            return Status::Error("A field reaches beyond the records of " + name() + ".");
        }
        stride += f.width;
    }
    const int n = count();
    out.assign(static_cast<std::size_t>(n) * stride, 0);
    const auto gather = [&](const std::uint8_t* record, int recordNo) {
        std::uint8_t* to = out.data() + static_cast<std::size_t>(recordNo - 1) * stride;
        for (const Field& f : fields) {
            std::memcpy(to, record + f.offset, f.width);
            to += f.width;
        }
    };
    if (m_replaced) {
        const int staged = static_cast<int>(m_replacement.size() / m_length);
        for (int no = 1; no <= staged && no <= n; ++no) {
            gather(m_replacement.data() + static_cast<std::size_t>(no - 1) * m_length, no);
        }
    } else if (const int onDisk = std::min(diskCount(), n); onDisk > 0 && stride > 0) {
        // Mapped whole, or a window at a time where the reader asks for one, so a large file
        // does not stay resident as a whole; read in blocks of about a megabyte where it cannot
        // be mapped.
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const int perWindow =
            m_window == 0 ? onDisk : std::max<int>(1, static_cast<int>(m_window / m_length));
        int first = 1;
        for (; first <= onDisk; first += perWindow) {
            const int records = std::min(perWindow, onDisk - first + 1);
            const std::size_t from = static_cast<std::size_t>(first - 1) * m_length;
            const std::size_t aligned = from - from % page;
            const std::size_t size = from + static_cast<std::size_t>(records) * m_length - aligned;
            void* mapped =
                ::mmap(nullptr, size, PROT_READ, MAP_SHARED, m_fd, static_cast<off_t>(aligned));
            if (mapped == MAP_FAILED) break;
            const auto* bytes = static_cast<const std::uint8_t*>(mapped) + (from - aligned);
            // One number field (start-up's index checks, the itinerary keys): a copy of known
            // width per record instead of a call per field.
            const auto copyOne = [&]<std::size_t W>(std::integral_constant<std::size_t, W>) {
                const std::uint8_t* at = bytes + fields[0].offset;
                std::uint8_t* to = out.data() + static_cast<std::size_t>(first - 1) * W;
                for (int i = 0; i < records; ++i, at += m_length, to += W) std::memcpy(to, at, W);
            };
            if (fields.size() == 1 && stride == 4) {
                copyOne(std::integral_constant<std::size_t, 4>{});
            } else if (fields.size() == 1 && stride == 2) {
                copyOne(std::integral_constant<std::size_t, 2>{});
            } else {
                for (int i = 0; i < records; ++i) {
                    gather(bytes + static_cast<std::size_t>(i) * m_length, first + i);
                }
            }
            ::munmap(mapped, size);
        }
        if (first <= onDisk) {
            const int perBlock =
                std::max<int>(1, static_cast<int>((std::size_t{1} << 20) / m_length));
            Bytes block(static_cast<std::size_t>(perBlock) * m_length);
            for (; first <= onDisk; first += perBlock) {
                const int records = std::min(perBlock, onDisk - first + 1);
                const std::size_t want = static_cast<std::size_t>(records) * m_length;
                const off_t at = static_cast<off_t>(first - 1) * static_cast<off_t>(m_length);
                std::size_t done = 0;
                while (done < want) {
                    const ssize_t got = ::pread(m_fd, block.data() + done, want - done,
                                                at + static_cast<off_t>(done));
                    if (got < 0 && errno == EINTR) continue;
                    if (got < 0) return ioError("read");
                    if (got == 0) break;
                    done += static_cast<std::size_t>(got);
                }
                for (int i = 0; i < records && static_cast<std::size_t>(i + 1) * m_length <= done;
                     ++i) {
                    gather(block.data() + static_cast<std::size_t>(i) * m_length, first + i);
                }
                if (done < want) break;
            }
        }
    }
    for (const auto& [no, bytes] : m_pending) {
        if (no <= n) gather(bytes.data(), no);
    }
    return Status::Ok();
}

Status RecordFile::sync() {
    // The data and the length reach the disk; times of access and change need not.
    if (m_fd >= 0 && ::fdatasync(m_fd) != 0) return ioError("save");
    return Status::Ok();
}

bool FileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

Status ReadWholeFile(const std::string& path, Bytes& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Status::Error("Could not open " + BaseName(path) + ": " + ErrnoText(errno) + ".");
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) out.resize(static_cast<std::size_t>(st.st_size));
    // Read the size found, then on in small pieces should the file have grown meanwhile.
    std::size_t done = 0;
    std::uint8_t more[4096];
    for (;;) {
        const bool intoOut = done < out.size();
        const ssize_t n = intoOut ? ::read(fd, out.data() + done, out.size() - done)
                                  : ::read(fd, more, sizeof more);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            out.clear();
            return Status::Error("Could not read " + BaseName(path) + ": " + ErrnoText(err) + ".");
        }
        if (n == 0) break;
        if (!intoOut) out.insert(out.end(), more, more + n);
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    ::close(fd);
    return Status::Ok();
}

Status RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return Status::Error("Could not delete " + BaseName(path) + ": " + ErrnoText(errno) + ".");
    }
    return Status::Ok();
}

Status RewriteFile(const std::string& path, ByteView contents, const std::string& backupSuffix) {
    const std::string tmp = path + ".new";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Status::Error("Could not create a new copy of " + BaseName(path) + ": " +
                             ErrnoText(errno) + ".");
    }
    Status s = WriteFully(fd, contents, 0, tmp);
    if (s && ::fsync(fd) != 0) {
        s = Status::Error("Could not save a new copy of " + BaseName(path) + ": " +
                          ErrnoText(errno) + ".");
    }
    ::close(fd);
    if (!s) {
        ::unlink(tmp.c_str());
        return s;
    }
    if (!backupSuffix.empty() && FileExists(path)) {
        const std::string bak = BackupPathOf(path, backupSuffix);
        // The old copy is kept under the backup name: link it there first so the live file is
        // never missing, then the rename below replaces the live name atomically.
        ::unlink(bak.c_str());
        if (::link(path.c_str(), bak.c_str()) != 0) {
            const int err = errno;
            ::unlink(tmp.c_str());
            return Status::Error("Could not keep the copy " + BaseName(bak) + ": " +
                                 ErrnoText(err) + ".");
        }
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Status::Error("Could not replace " + BaseName(path) + ": " + ErrnoText(err) + ".");
    }
    return Status::Ok();
}

}  // namespace store
