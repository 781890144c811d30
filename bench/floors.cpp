#include "floors.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "store/datastore.h"
#include "store/recordfile.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/itineraryrecord.h"
#include "store/records/profilerecord.h"
#include "store/records/supplierrecord.h"

namespace bench {

std::size_t ReadWhole(const std::string& path) {
    store::Bytes bytes;
    if (!store::ReadWholeFile(path, bytes)) std::abort();
    return bytes.size();
}

// Reads the `width` bytes at `offset` of every record of a file through a mapping.
std::uint64_t ReadField(const std::string& path, std::size_t length, std::size_t offset,
                        std::size_t width) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    struct stat st {};
    ::fstat(fd, &st);
    const std::size_t n = static_cast<std::size_t>(st.st_size) / length;
    std::uint64_t sum = 0;
    if (n > 0) {
        void* map = ::mmap(nullptr, n * length, PROT_READ, MAP_SHARED, fd, 0);
        if (map == MAP_FAILED) std::abort();
        const auto* b = static_cast<const std::uint8_t*>(map) + offset;
        // Each field taken in as few loads as its width allows: one for a number, 8 bytes at a
        // time for a text.
        const auto take = [&]<std::size_t W>(std::integral_constant<std::size_t, W>) {
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t k = 0; k < W; k += sizeof(std::uint64_t)) {
                    std::uint64_t v = 0;
                    std::memcpy(&v, b + i * length + k, std::min(W - k, sizeof v));
                    sum += v;
                }
            }
        };
        switch (width) {
            case 2:
                take(std::integral_constant<std::size_t, 2>{});
                break;
            case 4:
                take(std::integral_constant<std::size_t, 4>{});
                break;
            case 32:
                take(std::integral_constant<std::size_t, 32>{});
                break;
            default:
                for (std::size_t i = 0; i < n; ++i) {
                    for (std::size_t k = 0; k < width; ++k) sum += b[i * length + k];
                }
        }
        ::munmap(map, n * length);
    }
    ::close(fd);
    return sum;
}

// Start-up opens the settings file and every record file, whatever it reads of them.
std::uint64_t StartUpFloor(const std::string& dir, bool indexFiles) {
    std::size_t total = 0;
    for (const store::FileSpec& f : store::kDataFiles) {
        const int fd = ::open((dir + "/" + f.name).c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) std::abort();
        ::close(fd);
    }
    for (const char* name : {"dfl.dta", "acc.dta"}) total += ReadWhole(dir + "/" + name);
    if (indexFiles) {
        for (const char* name : kIndexFiles) total += ReadWhole(dir + "/" + name);
    }
    // Start-up checks each number index against the numbers of its records (a damaged or
    // mismatched index file would find the wrong record), so it reads those fields too.
    total += ReadField(dir + "/inv.dta", store::InvoiceRecord::kLength,
                       store::invoice_offsets::kInvoiceNo, 4);
    total += ReadField(dir + "/rcv.dta", store::ClientRecord::kLength,
                       store::client_offsets::kClientNo, 2);
    total += ReadField(dir + "/pyb.dta", store::SupplierRecord::kLength,
                       store::supplier_offsets::kSupplierNo, 2);
    total += ReadField(dir + "/itn.dta", store::ItineraryRecord::kLength,
                       store::itinerary_offsets::kInvoiceNo, 4);
    total += ReadField(dir + "/pro.dta", store::ProfileRecord::kLength,
                       store::profile_offsets::kProfileNo, 2);
    return total;
}

}  // namespace bench
