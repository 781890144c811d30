#include "store/lookup.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "store/commit.h"
#include "store/formats.h"
#include "store/records/accountrecord.h"
#include "store/records/clientrecord.h"
#include "store/records/employeerecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/itineraryrecord.h"
#include "store/records/profilerecord.h"
#include "store/records/supplierrecord.h"

namespace store {

namespace {

template <class R>
bool FindBy(const DataStore& store, IndexKind kind, FileId file, std::int32_t number, R* r,
            int* recordNo) {
    if (number == 0) return false;
    const int no = FindInNumberIndex(store.index(kind).numbers, number);
    if (no <= 0) return false;
    R found;
    if (!store.file(file).readRecord(no, &found)) return false;
    *r = std::move(found);
    if (recordNo) *recordNo = no;
    return true;
}

// The key is trimmed first: account keys keep the leading spaces of the name as stored.
bool NameKeyBeginsWith(const NameKey& key, std::string_view text) {
    const std::string trimmed = Trim(NameKeyText(key));
    if (text.size() > trimmed.size()) return false;
    return std::memcmp(trimmed.data(), text.data(), text.size()) == 0;
}

// Reads, in NameIndex order, every record whose name key begins with `text` ("XX": all) and
// turns each into a line.
template <class R>
std::vector<std::string> NameList(const DataStore& store, IndexKind kind, FileId file,
                                  std::string_view typed,
                                  const std::function<bool(const R&)>& wanted,
                                  const std::function<std::string(const R&)>& line) {
    std::vector<std::string> lines;
    const std::string text = Trim(typed);
    if (text.empty() || IsNumberText(text)) return lines;
    const bool all = text == "XX";
    for (const NameEntry& e : store.index(kind).names) {
        if (e.recordNo <= 0) continue;
        if (!all && !NameKeyBeginsWith(e.key, text)) continue;
        R r;
        if (!store.file(file).readRecord(e.recordNo, &r)) continue;
        if (wanted(r)) lines.push_back(line(r));
    }
    return lines;
}

std::string ClientLine(const ClientRecord& r) {
    return FormatCount(r.clientNo, 4) + " " + FixedWidth(r.name, 32);
}

}  // namespace

bool FindAccount(const DataStore& store, std::int16_t no, AccountRecord* r, int* recordNo) {
    return FindBy(store, IndexKind::Accounts, FileId::Accounts, no, r, recordNo);
}
bool FindClient(const DataStore& store, std::int16_t no, ClientRecord* r, int* recordNo) {
    return FindBy(store, IndexKind::Clients, FileId::Clients, no, r, recordNo);
}
bool FindSupplier(const DataStore& store, std::int16_t no, SupplierRecord* r, int* recordNo) {
    return FindBy(store, IndexKind::Suppliers, FileId::Suppliers, no, r, recordNo);
}
bool FindInvoice(DataStore& store, std::int32_t no, InvoiceRecord* r, int* recordNo) {
    store.recount(FileId::Invoices);
    return FindBy(store, IndexKind::Invoices, FileId::Invoices, no, r, recordNo);
}
bool FindItinerary(const DataStore& store, std::int32_t no, ItineraryRecord* r, int* recordNo) {
    return FindBy(store, IndexKind::Itineraries, FileId::Itineraries, no, r, recordNo);
}
bool FindProfile(const DataStore& store, std::int16_t no, ProfileRecord* r, int* recordNo) {
    return FindBy(store, IndexKind::Profiles, FileId::Profiles, no, r, recordNo);
}

Status SaveIndexFiles(DataStore& store, IndexKind kind) {
    const IndexFiles* files = IndexFilesOf(kind);
    if (!files) return Status::Error("This kind of record has no index files.");
    if (store.recount(files->file) == 0) return Status::Ok();
    Transaction tx(store);
    MarkIndexFilesChanged(store, kind);
    return tx.commit();
}

Status ReloadIndex(DataStore& store, IndexKind kind) {
    const IndexFiles* files = IndexFilesOf(kind);
    if (!files) return Status::Error("This kind of record has no index files.");
    // The books are held by this copy alone, so the in-memory indexes are never behind the
    // files; inside a batch they are ahead of them and must not be read back.
    if (store.inBatch()) return Status::Ok();
    RecordFile& file = store.file(files->file);
    if (!file.isOpen()) {
        Status s = file.open(store.dataPathOf(SpecOf(files->file).name), SpecOf(files->file).recordLength);
        if (!s) return s;
    }
    const int count = store.recount(files->file);
    KeyIndex& index = store.index(kind);
    if (count <= 0) {
        index.numbers.clear();
        index.names.clear();
        return Status::Ok();
    }
    Bytes bytes;
    const IndexFileFormat format{files->wideKey};
    if (!ReadWholeFile(store.dataPathOf(files->numberFile), bytes)) bytes.clear();
    index.numbers = DecodeNumberIndex(bytes, count, format);
    if (!ReadWholeFile(store.dataPathOf(files->nameFile), bytes)) bytes.clear();
    index.names = DecodeNameIndex(bytes, count);
    return Status::Ok();
}

Status AddIndexedRecord(DataStore& store, IndexKind kind, ByteView record, std::int32_t number,
                        std::string_view name, int* recordNo) {
    const IndexFiles* files = IndexFilesOf(kind);
    if (!files) return Status::Error("This kind of record has no index files.");
    Transaction tx(store);
    Status s = ReloadIndex(store, kind);
    if (!s) return s;
    RecordFile& file = store.file(files->file);
    int no = 0;
    s = file.append(record, &no);
    if (!s) return s;
    store.setCount(files->file, no);
    KeyIndex& index = store.index(kind);
    index.numbers.resize(static_cast<std::size_t>(no) - 1);
    index.names.resize(static_cast<std::size_t>(no) - 1);
    index.numbers.push_back({static_cast<std::int16_t>(no), number});
    index.names.push_back({static_cast<std::int16_t>(no), MakeNameKey(name)});
    SortKeyIndexAfterChange(index.numbers, index.numbers.size() - 1);
    SortNameIndexAfterChange(index.names, index.names.size() - 1);
    MarkIndexFilesChanged(store, kind);
    s = tx.commit();
    if (s && recordNo) *recordNo = no;
    return s;
}

Status UpdateIndexedRecord(DataStore& store, IndexKind kind, int recordNo, ByteView record,
                           std::string_view name) {
    const IndexFiles* files = IndexFilesOf(kind);
    if (!files) return Status::Error("This kind of record has no index files.");
    Transaction tx(store);
    Status s = ReloadIndex(store, kind);
    if (!s) return s;
    s = store.file(files->file).write(recordNo, record);
    if (!s) return s;
    const NameKey key = MakeNameKey(name);
    KeyIndex& index = store.index(kind);
    for (std::size_t at = 0; at < index.names.size(); ++at) {
        NameEntry& e = index.names[at];
        if (e.recordNo != recordNo) continue;
        if (e.key == key) break;
        e.key = key;
        SortNameIndexAfterChange(index.names, at);
        MarkIndexFilesChanged(store, kind);
        break;
    }
    return tx.commit();
}

std::int32_t HighestNumber(const DataStore& store, IndexKind kind) {
    std::int32_t highest = 0;
    for (const NumberEntry& e : store.index(kind).numbers) {
        if (e.recordNo > 0) highest = std::max(highest, e.key);
    }
    return highest;
}

bool IsNumberText(std::string_view text) {
    const std::string t = Trim(text);
    return !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

std::int32_t PickLineNumber(std::string_view line) {
    const std::string t = TrimLeft(line);
    std::int64_t n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        if (n > 2147483647) return 0;
    }
    return static_cast<std::int32_t>(n);
}

std::vector<std::string> ClientPickList(const DataStore& store, std::string_view typed) {
    return NameList<ClientRecord>(
        store, IndexKind::Clients, FileId::Clients, typed, [](const ClientRecord&) { return true; },
        ClientLine);
}

std::vector<std::string> AgentPickList(const DataStore& store, std::string_view typed) {
    return NameList<ClientRecord>(
        store, IndexKind::Clients, FileId::Clients, typed,
        [](const ClientRecord& r) { return r.clientClass == "S"; }, ClientLine);
}

std::vector<std::string> SupplierPickList(const DataStore& store, std::string_view typed) {
    return NameList<SupplierRecord>(
        store, IndexKind::Suppliers, FileId::Suppliers, typed,
        [](const SupplierRecord&) { return true; },
        [](const SupplierRecord& r) {
            return FormatCount(r.supplierNo, 4) + (r.foreignCurrency == "Y" ? " FD " : " US ") +
                   FixedWidth(r.name, 25);
        });
}

std::vector<std::string> AccountPickList(const DataStore& store, std::string_view typed) {
    const auto line = [](const AccountRecord& r) {
        return " " + std::to_string(r.accountNo) + " " + FixedWidth(r.name, 25);
    };
    const std::string text = Trim(typed);
    if (IsNumberText(text)) {
        std::vector<std::string> lines;
        if (text.size() > 2) return lines;
        for (const NumberEntry& e : store.index(IndexKind::Accounts).numbers) {
            if (e.recordNo <= 0 || std::to_string(e.key).rfind(text, 0) != 0) continue;
            AccountRecord r;
            if (store.file(FileId::Accounts).readRecord(e.recordNo, &r)) lines.push_back(line(r));
        }
        return lines;
    }
    return NameList<AccountRecord>(store, IndexKind::Accounts, FileId::Accounts, typed,
                                   [](const AccountRecord&) { return true; }, line);
}

std::vector<std::string> InvoicePickList(const DataStore& store, std::string_view typed) {
    return NameList<InvoiceRecord>(
        store, IndexKind::Invoices, FileId::Invoices, typed, [](const InvoiceRecord&) { return true; },
        [](const InvoiceRecord& r) {
            return FormatNumber(r.invoiceNo, 5) + " " + FixedWidth(r.invoiceDate, 8) + " " +
                   FormatAmount(r.invoiceTotal, 10) + " " + FormatAmount(r.balanceOwing, 10) + "  " +
                   FixedWidth(r.invoiceName, 24) + "       " + FixedWidth(r.paidMark, 1);
        });
}

std::vector<std::string> EmployeePickList(const DataStore& store, std::string_view typed) {
    std::vector<std::string> lines;
    const std::string text = Trim(typed);
    if (text.empty()) return lines;
    const RecordFile& file = store.file(FileId::Employees);
    const int n = file.count();
    const bool number = IsNumberText(text);
    const long value = number && text.size() < 10 ? std::stol(text) : 0;
    for (int no = 1; no <= n; ++no) {
        EmployeeRecord r;
        if (!file.readRecord(no, &r)) continue;
        bool match;
        if (value >= 100) {
            match = r.employeeNo == value;
        } else if (text == "XX") {
            match = r.employeeNo >= 0;
        } else {
            match = TrimLeft(FixedWidth(r.lastName, 15)).rfind(text, 0) == 0;
        }
        if (!match) continue;
        lines.push_back(std::to_string(r.employeeNo) + " " + FixedWidth(r.lastName, 15) + " " +
                        FixedWidth(r.firstName, 10));
        if (value >= 100) break;
    }
    return lines;
}

}  // namespace store
