#include "mail/mailinglists.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "store/coding.h"
#include "store/keyindex.h"
#include "store/reportrequest.h"

namespace mail {

namespace {

bool Blank(const std::string& trimmed) { return trimmed < "1"; }

// Writes `text` to dir/name through a temporary file renamed over the old one.
store::Status WriteTextFile(const std::string& dir, const std::string& name,
                            const std::string& text) {
    const std::string path = dir.empty() ? name : dir + "/" + name;
    const std::string temp = path + ".new";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return store::Status::Error("Cannot create " + name + ": " + std::strerror(errno));
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        const int err = written ? errno : writeErrno;
        std::remove(temp.c_str());
        return store::Status::Error("Cannot write " + name + ": " + std::strerror(err));
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        std::remove(temp.c_str());
        return store::Status::Error("Cannot write " + name + ": " + std::strerror(err));
    }
    return store::Status::Ok();
}

store::Status ReadClient(const store::DataStore& store, int recordNo, store::ClientRecord* c) {
    return store.file(store::FileId::Clients).readRecord(recordNo, c);
}

}  // namespace

store::Status MailingRecipients(const store::DataStore& store, int clientType,
                                std::vector<std::string>* out) {
    out->clear();
    return store::ForEachRecord<store::ClientRecord>(
        store.file(store::FileId::Clients), [&](int, const store::ClientRecord& c) {
            const std::string email = store::Trim(c.email);
            if (c.clientType == clientType && !Blank(email)) out->push_back(email);
        });
}

std::string CsvField(std::string_view value) {
    const std::string trimmed = store::Trim(std::string(value));
    if (trimmed.empty()) return {};
    std::string out = "\"";
    for (char c : trimmed) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string AddressLine(const store::ClientRecord& c) {
    return CsvField(c.name) + "," + CsvField(c.street) + "," + CsvField(c.street2) + "," +
           CsvField(c.city) + "," + CsvField(c.zipCode);
}

std::string ClientTotLine(const store::ClientRecord& c) {
    const std::string email = store::Trim(c.email);
    return CsvField(c.name) + "," + (email.empty() ? std::string("\"\"") : email);
}

store::Status WriteAddressList(const store::DataStore& store, const std::vector<int>& classes,
                               ListResult* result) {
    std::set<int> chosen;
    for (int position : classes) {
        if (position >= 0 && position < static_cast<int>(kAddressClasses.size()))
            chosen.insert(position);
    }
    if (chosen.empty()) return store::Status::Error("No client class chosen.");
    result->file = chosen.size() == 1
                       ? kAddressClasses[static_cast<std::size_t>(*chosen.begin())].file
                       : kCombinedAddressFile;
    auto wanted = [&chosen](int clientType) {
        for (int position : chosen) {
            const int type = kAddressClasses[static_cast<std::size_t>(position)].clientType;
            if (type == -1 || type == clientType) return true;
            // "Other Class": any type that no entry of the list names.
            if (type == -2 && (clientType < 0 || clientType > 5)) return true;
        }
        return false;
    };
    std::string text;
    int count = 0;
    for (const store::NameEntry& e : store.index(store::IndexKind::Clients).names) {
        store::ClientRecord c;
        if (store::Status s = ReadClient(store, e.recordNo, &c); !s) return s;
        if (store::Trim(c.name).empty() || !wanted(c.clientType)) continue;
        text += AddressLine(c) + "\r\n";
        ++count;
    }
    if (store::Status s = WriteTextFile(store.workingDir(), result->file, text); !s) return s;
    result->count = count;
    return store::Status::Ok();
}

store::Status WriteClientTot(const store::DataStore& store, ListResult* result) {
    result->file = kClientTotFile;
    std::string text;
    int n = 0;
    if (store::Status s =
            store::ForEachRecord<store::ClientRecord>(store.file(store::FileId::Clients),
                                                      [&](int, const store::ClientRecord& c) {
                                                          text += ClientTotLine(c) + "\r\n";
                                                          ++n;
                                                      });
        !s)
        return s;
    if (store::Status s = WriteTextFile(store.workingDir(), result->file, text); !s) return s;
    result->count = n;
    return store::Status::Ok();
}

}  // namespace mail
