#include "store/datastore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "store/commit.h"
#include "store/counters.h"
#include "store/records/accountrecord.h"
#include "store/records/clientrecord.h"
#include "store/records/employeerecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/itineraryrecord.h"
#include "store/records/journalrecord.h"
#include "store/records/profilerecord.h"
#include "store/records/supplierrecord.h"

namespace store {

const std::array<FileSpec, 14> kDataFiles = {{
    {FileId::Accounts, "acc.dta", 890},
    {FileId::Journal, "acd.dta", 79},
    {FileId::Invoices, "inv.dta", 889},
    {FileId::Clients, "rcv.dta", 299},
    {FileId::Receipts, "rcd.dta", 75},
    {FileId::Suppliers, "pyb.dta", 286},
    {FileId::Payables, "pyd.dta", 205},
    {FileId::Employees, "prl.dta", 395},
    {FileId::PayRecords, "prd.dta", 138},
    {FileId::Itineraries, "itn.dta", 3362},
    {FileId::Vouchers, "vcd.dta", 401},
    {FileId::VoucherTexts, "vcr.dta", 3332},
    {FileId::Services, "srv.dta", 9180},
    {FileId::Profiles, "pro.dta", 872},
}};

namespace {

const FileSpec kSettingsFile{FileId::Settings, "dfl.dta", SettingsRecord::kLength};

constexpr IndexFiles kInvoiceIndexFiles{IndexKind::Invoices, FileId::Invoices, "ini.dta", "ins.dta",
                                        true};
constexpr IndexFiles kClientIndexFiles{IndexKind::Clients, FileId::Clients, "rci.dta", "rcs.dta",
                                       false};
constexpr IndexFiles kSupplierIndexFiles{IndexKind::Suppliers, FileId::Suppliers, "pyi.dta",
                                         "pys.dta", false};

// A start-up step that failed: the user is told with the other findings, and start-up goes on
// with what it has.
void Note(DataStore& store, const Status& s) {
    if (!s) store.startupFindings().push_back(s.message());
}

void Warn(DataStore& store, const std::string& text) {
    Tell(store.messages(), text, "Attention", Icon::Warning);
}

// The length of a file in bytes, 0 when it is missing; the file is not opened, so a missing one
// is not created (the read-only opening must not).
std::int64_t FileLength(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
}

// The order of an index's keys as one number: KeyBefore(a, b) is OrderValue(a) < OrderValue(b).
inline std::int64_t OrderValue(const NumberEntry& e) { return e.key; }
inline std::int64_t OrderValue(const NameEntry& e) {
    std::int64_t v = 0;
    for (const char c : e.key) v = v << 8 | static_cast<unsigned char>(c);
    return v;
}

// Decodes an index file of exactly `count` entries (as DecodeNumberIndex and DecodeNameIndex
// decode them, `read` filling one entry from its bytes) and checks them in the same pass: true
// when the file holds exactly one entry for every record, each record once, in the order of its
// keys, and `carriesKey` holds for each entry (its record bears the key). Start-up does this for
// every large index, so the bytes are gone over once.
template <class Entry, class Read, class CarriesKey>
bool DecodeMatchingIndex(ByteView bytes, std::size_t entrySize, int count,
                         std::vector<Entry>* entries, Read read, CarriesKey carriesKey) {
    const std::size_t n = static_cast<std::size_t>(count);
    std::vector<Entry>& out = *entries;
    // Entries the bytes do not cover stay blank (a short file, which never matches).
    out.assign(n, Entry{});
    const std::size_t covered = std::min(n, bytes.size() / entrySize);
    // Decoded in one plain pass, then checked in another over the decoded entries: two simple
    // loops run faster than one that does both.
    for (std::size_t i = 0; i < covered; ++i) read(bytes.data() + i * entrySize, out[i]);
    if (bytes.size() != n * entrySize) return false;
    std::vector<std::uint8_t> seen(n + 1, 0);
    std::int64_t previous = std::numeric_limits<std::int64_t>::min();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = out[i];
        const std::int64_t order = OrderValue(e);
        if (e.recordNo < 1 || e.recordNo > count || order < previous) return false;
        std::uint8_t& mark = seen[static_cast<std::size_t>(e.recordNo)];
        if (mark || !carriesKey(e)) return false;
        mark = 1;
        previous = order;
    }
    return true;
}

// Where a kept kind's keys lie in its records: the number (int32 for wide keys, else int16) and
// the name, whose trimmed first five characters are the name key.
struct KeyFields {
    std::size_t numberOffset;
    std::size_t nameOffset;
    std::size_t nameWidth;
};

KeyFields KeyFieldsOf(IndexKind kind) {
    switch (kind) {
        case IndexKind::Invoices:
            return {invoice_offsets::kInvoiceNo, invoice_offsets::kInvoiceName, 32};
        case IndexKind::Clients:
            return {client_offsets::kClientNo, client_offsets::kName, 32};
        default:
            return {supplier_offsets::kSupplierNo, supplier_offsets::kName, 32};
    }
}

// Step 9 of start-up for one kind: the indexes come from their files where both hold entries;
// an index file that is empty or does not match is filled from the key fields of the records
// (nothing else of the records decoded; the name fields read only for a name index to be
// rebuilt) and then written. A number index matches only
// when each entry's key is the number its record carries, so a look-up never lands on another
// record; name keys are not compared, since an invoice is filed under the name it was saved
// with, which need not be its name field. Without `mayWrite` nothing is created or written: a
// rebuilt index stays in memory.
Status BuildOrLoadIndexes(DataStore& store, const IndexFiles& kind, bool mayWrite,
                          bool* rebuiltFromFiles) {
    *rebuiltFromFiles = false;
    const KeyFields keys = KeyFieldsOf(kind.kind);
    const std::string numberPath = store.dataPathOf(kind.numberFile);
    const std::string namePath = store.dataPathOf(kind.nameFile);
    // Opening creates a missing index file empty; the files opened give their lengths.
    std::int64_t numberLength = 0, nameLength = 0;
    if (mayWrite) {
        RecordFile a, b;
        Status s = a.open(numberPath, 1);
        if (!s) return s;
        s = b.open(namePath, 1);
        if (!s) return s;
        numberLength = a.count();
        nameLength = b.count();
    } else {
        numberLength = FileLength(numberPath);
        nameLength = FileLength(namePath);
    }
    const bool numberEmpty = numberLength == 0;
    const bool nameEmpty = nameLength == 0;
    const int count = store.count(kind.file);
    KeyIndex& index = store.index(kind.kind);
    // An index read from its file is decoded into a vector of its own: only an empty one or a
    // kind without records is filled with blank entries here.
    if (numberEmpty || count == 0) index.numbers.assign(static_cast<std::size_t>(count), {});
    if (nameEmpty || count == 0) index.names.assign(static_cast<std::size_t>(count), {});
    if (count == 0) return Status::Ok();

    // The number field of every record, for the check of the number index; the name field is
    // read only for a name index to be rebuilt.
    const std::size_t numberWidth = kind.wideKey ? 4 : 2;
    const RecordFile::Field numberField[] = {{keys.numberOffset, numberWidth}};
    Bytes numberBytes;
    Status s = store.file(kind.file).readFields(numberField, numberBytes);
    if (!s) {
        index.numbers.assign(static_cast<std::size_t>(count), {});
        index.names.assign(static_cast<std::size_t>(count), {});
        return s;
    }
    const std::size_t held = numberBytes.size() / numberWidth;
    const auto numberOf = [&](std::size_t recordNo) {
        const ByteView b = ByteView(numberBytes).subspan((recordNo - 1) * numberWidth, numberWidth);
        return kind.wideKey ? GetInt32(b, 0) : std::int32_t{GetInt16(b, 0)};
    };

    const IndexFileFormat format{kind.wideKey};
    bool rebuildNumbers = numberEmpty, rebuildNames = nameEmpty;
    Bytes bytes;
    if (!numberEmpty) {
        s = ReadWholeFile(numberPath, bytes);
        if (!s) {
            index.numbers.assign(static_cast<std::size_t>(count), {});
            index.names.assign(static_cast<std::size_t>(count), {});
            return s;
        }
        rebuildNumbers = !DecodeMatchingIndex(
            bytes, format.numberEntrySize(), count, &index.numbers,
            [&](const std::uint8_t* b, NumberEntry& e) {
                const ByteView entry(b, format.numberEntrySize());
                e.recordNo = GetInt16(entry, 0);
                e.key = format.wideKey ? GetInt32(entry, 2) : GetInt16(entry, 2);
            },
            [&](const NumberEntry& e) {
                const auto no = static_cast<std::size_t>(e.recordNo);
                return no <= held && numberOf(no) == e.key;
            });
        if (!rebuildNumbers) RememberFileImage(store, numberPath, std::move(bytes));
    }
    if (!nameEmpty) {
        s = ReadWholeFile(namePath, bytes);
        if (!s) {
            index.names.assign(static_cast<std::size_t>(count), {});
            return s;
        }
        rebuildNames = !DecodeMatchingIndex(
            bytes, IndexFileFormat::kNameEntrySize, count, &index.names,
            [](const std::uint8_t* b, NameEntry& e) {
                e.recordNo = GetInt16(ByteView(b, 2), 0);
                std::memcpy(e.key.data(), b + 2, e.key.size());
            },
            [](const NameEntry&) { return true; });
        if (!rebuildNames) RememberFileImage(store, namePath, std::move(bytes));
    }
    if (!rebuildNumbers && !rebuildNames) return Status::Ok();
    *rebuiltFromFiles = (rebuildNumbers && !numberEmpty) || (rebuildNames && !nameEmpty);
    Bytes nameBytes;
    if (rebuildNames) {
        const RecordFile::Field nameField[] = {{keys.nameOffset, keys.nameWidth}};
        s = store.file(kind.file).readFields(nameField, nameBytes);
        if (!s) {
            index.numbers.assign(static_cast<std::size_t>(count), {});
            index.names.assign(static_cast<std::size_t>(count), {});
            return s;
        }
    }
    const std::size_t n = std::min(held, index.numbers.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto no = static_cast<std::int16_t>(i + 1);
        if (rebuildNumbers) index.numbers[i] = {no, numberOf(i + 1)};
        if (rebuildNames && (i + 1) * keys.nameWidth <= nameBytes.size())
            index.names[i] = {no,
                              MakeNameKey(GetText(nameBytes, i * keys.nameWidth, keys.nameWidth))};
    }
    if (!mayWrite) {
        if (rebuildNumbers) SortKeyIndex(index.numbers);
        if (rebuildNames) SortNameIndex(index.names);
        return Status::Ok();
    }
    if (rebuildNumbers) {
        SortKeyIndex(index.numbers);
        Bytes encoded = EncodeNumberIndex(index.numbers, format);
        s = RewriteFile(numberPath, encoded);
        if (!s) return s;
        RememberFileImage(store, numberPath, std::move(encoded));
    }
    if (rebuildNames) {
        SortNameIndex(index.names);
        Bytes encoded = EncodeNameIndex(index.names);
        s = RewriteFile(namePath, encoded);
        if (!s) return s;
        RememberFileImage(store, namePath, std::move(encoded));
    }
    return Status::Ok();
}

// Start-up's step 9 for one kind, with a finding when index files that held entries were
// rebuilt.
Status LoadIndexesAtStart(DataStore& store, const IndexFiles& kind) {
    bool rebuilt = false;
    const Status s = BuildOrLoadIndexes(store, kind, /*mayWrite=*/true, &rebuilt);
    if (rebuilt) {
        store.startupFindings().push_back(std::string("The index files ") + kind.numberFile +
                                          " and " + kind.nameFile + " did not match " +
                                          SpecOf(kind.file).name + " and were rebuilt from it.");
    }
    return s;
}

// Itinerary and profile indexes are rebuilt at every start from the key field of each record
// alone: a large file is mapped and only its keys are read.
Status BuildNumberIndex(DataStore& store, FileId file, IndexKind kind, std::size_t keyOffset,
                        bool wideKey) {
    KeyIndex& index = store.index(kind);
    index.numbers.clear();
    index.names.clear();
    const std::size_t width = wideKey ? 4 : 2;
    const RecordFile::Field field[] = {{keyOffset, width}};
    Bytes keys;
    Status s = store.file(file).readFields(field, keys);
    const std::size_t n = keys.size() / width;
    index.numbers.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        index.numbers.push_back(
            {static_cast<std::int16_t>(i + 1),
             wideKey ? GetInt32(keys, i * width) : std::int32_t{GetInt16(keys, i * width)}});
    }
    SortKeyIndex(index.numbers);
    return s;
}

void AppendStarterSuppliers(DataStore& store) {
    struct Starter {
        std::int16_t no;
        const char* name;
        const char* street;
        const char* city;
        const char* zip;
        const char* phone;
        const char* supplierClass;
        float rate;
    };
    static const Starter kStarters[] = {
        {100, "VISA", "", "", "", "", "T", 0},
        {101, "DINERS EN ROUTE", "", "", "", "", "T", 0},
        {102, "MASTER CARD", "", "", "", "", "T", 0},
        {103, "AMERICAN EXPRESS", "", "", "", "", "T", 0},
        {104, "ALBA TOURS", "12345.", " DALLAS, TX", "95560", "555-1212", "T", 0.14f},
        {105, "AMERICAN AIRLINES", "54321.", " NEW YORK, NY", "96500", "555-1212", "A", 0.0825f},
    };
    RecordFile& file = store.file(FileId::Suppliers);
    if (!file.hasRoom(6)) return;
    for (const Starter& st : kStarters) {
        SupplierRecord r;
        r.supplierNo = st.no;
        r.name = st.name;
        r.street = st.street;
        r.city = st.city;
        r.zipCode = st.zip;
        r.phone = st.phone;
        r.supplierClass = st.supplierClass;
        r.foreignCurrency = "N";
        r.commissionRate = st.rate;
        r.commissionTax = "NO";
        if (!file.appendRecord(r)) return;
    }
}

void AppendStarterClients(DataStore& store) {
    struct Starter {
        std::int16_t no;
        const char* name;
        const char* street;
        const char* zip;
        const char* card;
    };
    static const Starter kStarters[] = {
        {100, "AMBLER TRISTAN", "1012 ADELAIDE ST.", "95600", "VIS5510 234 323 323"},
        {101, "ANSELL MIRIAM", "3345 WELLINGTON ST.", "96500", "VIS5510 234 355 523"},
    };
    RecordFile& file = store.file(FileId::Clients);
    if (!file.hasRoom(2)) return;
    for (const Starter& st : kStarters) {
        ClientRecord r;
        r.clientNo = st.no;
        r.name = st.name;
        r.street = st.street;
        r.zipCode = st.zip;
        r.cardNumber = st.card;
        r.city = " DETROIT, MI";
        r.phone = "555-1212";
        r.clientClass = "I";
        r.agentNo = static_cast<std::int16_t>(st.no - 100);
        if (!file.appendRecord(r)) return;
    }
}

void AppendStarterEmployee(DataStore& store) {
    EmployeeRecord r;
    r.employeeNo = 100;
    r.lastName = "ASHWELL";
    r.firstName = "ROSIE";
    r.street = "1335 TRAFALGAR ST";
    r.city = " DETROIT, MI.";
    r.zipCode = "99520";
    r.phone = "555-1212";
    r.startDate = "23-03-60";
    r.married = "Y";
    r.includeFuta = "Y";
    r.holdVacationPay = "N";
    r.payPeriods = 52;
    r.payRate = 550.0;
    r.standardCommission = 50.0;
    Note(store, store.file(FileId::Employees).appendRecord(r));
}

// First start: the year-end date one year after the last day of the previous month.
void FirstStart(DataStore& store) {
    Note(store, store.rereadSettings());
    store.settings.stationNumber = 0;  // held at 0, as start-up set it before the re-read
    const std::string lastDay = LastDayOfPreviousMonth(store.clock().today());
    store.settings.yearEndDate = DateToDayNumber(lastDay) + 420;
    Note(store, store.saveSettings());
    if (store.recount(FileId::Clients) == 0 && store.file(FileId::Clients).empty()) {
        AppendStarterClients(store);
    }
    if (store.recount(FileId::Employees) == 0 && store.file(FileId::Employees).empty()) {
        AppendStarterEmployee(store);
    }
    store.recount(FileId::Clients);
    store.recount(FileId::Employees);
    store.settings.firstStartMark = 365;
    Note(store, store.saveSettings());
}

// Clients of the old classes get their type: "C" corporate (1), "S" sales agent (2).
void ConvertClientClasses(DataStore& store) {
    RecordFile& file = store.file(FileId::Clients);
    const int n = file.count();
    for (int no = 1; no <= n; ++no) {
        ClientRecord r;
        if (!file.readRecord(no, &r)) continue;
        std::int16_t type = r.clientType;
        if (r.clientClass == "C") type = 1;
        if (r.clientClass == "S") type = 2;
        if (type != r.clientType) {
            r.clientType = type;
            Note(store, file.writeRecord(no, r));
        }
    }
    store.settings.classConversionMark = "A";
    Note(store, store.saveSettings());
}

}  // namespace

namespace {

// The next record added to a file that ends in part of a record is written where that part
// lies, so start-up keeps a copy of those bytes beside the file first: "acd.dta" ends in bytes
// that go to "acd.prt" (or, when that holds other bytes already, the first of "acd.pr1" to
// "acd.pr9" that is free or holds the same). The sentence for the user says where they are.
std::string KeepPartialRecord(const std::string& path, std::size_t rest) {
    Bytes all;
    Status s = ReadWholeFile(path, all);
    if (s && all.size() < rest) s = Status::Error("The file " + path + " changed while read.");
    if (!s) return "A copy of those bytes could not be kept (" + s.message() + ").";
    const Bytes tail(all.end() - static_cast<std::ptrdiff_t>(rest), all.end());
    for (const char* suffix :
         {".prt", ".pr1", ".pr2", ".pr3", ".pr4", ".pr5", ".pr6", ".pr7", ".pr8", ".pr9"}) {
        const std::string copy = BackupPathOf(path, suffix);
        const std::string shown = copy.substr(copy.find_last_of('/') + 1);
        if (FileExists(copy)) {
            Bytes held;
            if (ReadWholeFile(copy, held) && held == tail)
                return "A copy of them is kept in " + shown + ".";
            continue;
        }
        s = RewriteFile(copy, tail);
        if (!s) return "A copy of those bytes could not be kept (" + s.message() + ").";
        return "The next record added takes their place, so a copy of them is kept in " + shown +
               ".";
    }
    return "A copy of those bytes could not be kept: the files for such copies are all taken.";
}

}  // namespace

Status LoadKeptIndex(DataStore& store, IndexKind kind, bool* rebuilt) {
    const IndexFiles* files = IndexFilesOf(kind);
    if (!files) return Status::Error("This kind of record has no index files.");
    bool rebuiltFromFiles = false;
    const Status s = BuildOrLoadIndexes(store, *files, /*mayWrite=*/true, &rebuiltFromFiles);
    if (rebuilt) *rebuilt = rebuiltFromFiles;
    return s;
}

const IndexFiles* IndexFilesOf(IndexKind kind) {
    switch (kind) {
        case IndexKind::Invoices:
            return &kInvoiceIndexFiles;
        case IndexKind::Clients:
            return &kClientIndexFiles;
        case IndexKind::Suppliers:
            return &kSupplierIndexFiles;
        default:
            return nullptr;
    }
}

const FileSpec& SpecOf(FileId id) {
    for (const FileSpec& entry : kDataFiles) {
        if (entry.id == id) return entry;
    }
    return kSettingsFile;
}

DataStore::DataStore(std::string workingDir, Messages& messages)
    : m_workingDir(std::move(workingDir)), m_messages(&messages) {
    while (m_workingDir.size() > 1 && m_workingDir.back() == '/') m_workingDir.pop_back();
    for (RecordFile& f : m_files) f.setHost(this);
}

DataStore::~DataStore() { closeAll(); }

std::string DataStore::workPathOf(const std::string& fileName) const {
    return m_workingDir + "/" + fileName;
}

std::string DataStore::dataPathOf(const std::string& fileName) const {
    if (m_dataDir.empty()) return workPathOf(fileName);
    if (m_dataDir.front() == '/') return m_dataDir + fileName;
    return m_workingDir + "/" + m_dataDir + fileName;
}

RecordFile& DataStore::file(FileId id) { return m_files[Slot(id)]; }
const RecordFile& DataStore::file(FileId id) const { return m_files[Slot(id)]; }

int DataStore::recount(FileId id) {
    m_counts[Slot(id)] = file(id).count();
    return m_counts[Slot(id)];
}

Status DataStore::saveSettings() {
    RecordFile& f = file(FileId::Settings);
    if (!f.isOpen()) {
        Status s = f.open(workPathOf(kSettingsFile.name), kSettingsFile.recordLength);
        if (!s) return s;
    }
    return f.writeRecord(1, settings);
}

Status DataStore::rereadSettings() {
    RecordFile& f = file(FileId::Settings);
    if (!f.isOpen() || f.count() < 1)
        return Status::Error("The settings file dfl.dta holds no record.");
    return f.readRecord(1, &settings);
}

void DataStore::setDataDirFromSettings() { m_dataDir = NormaliseDataPath(settings.dataPath); }

namespace {

bool IdentityOf(const std::string& path, DataStore::FileImage* image) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    image->device = static_cast<std::uint64_t>(st.st_dev);
    image->inode = static_cast<std::uint64_t>(st.st_ino);
    image->size = static_cast<std::int64_t>(st.st_size);
    image->modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 +
                        static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return true;
}

}  // namespace

void RememberFileImage(DataStore& store, const std::string& path, Bytes bytes) {
    DataStore::FileImage image;
    if (!IdentityOf(path, &image) || image.size != static_cast<std::int64_t>(bytes.size())) {
        store.fileImages().erase(path);
        return;
    }
    image.bytes = std::move(bytes);
    store.fileImages()[path] = std::move(image);
}

bool TakeFileImage(DataStore& store, const std::string& path, Bytes* out) {
    const auto it = store.fileImages().find(path);
    if (it == store.fileImages().end()) return false;
    DataStore::FileImage now;
    const bool same = IdentityOf(path, &now) && now.device == it->second.device &&
                      now.inode == it->second.inode && now.size == it->second.size &&
                      now.modifiedNs == it->second.modifiedNs;
    if (same) *out = std::move(it->second.bytes);
    store.fileImages().erase(it);
    return same;
}

void DataStore::closeAll() {
    m_fileImages.clear();
    m_indexDeferred.fill(false);
    m_deferredIndexStatus = Status::Ok();
    for (RecordFile& f : m_files) f.close();
    m_filesOpen = false;
    if (m_lockFd >= 0) ::close(m_lockFd);
    m_lockFd = -1;
}

std::string NormaliseDataPath(std::string_view dataPath) {
    std::string path = Trim(dataPath);
    bool meaningful = false;
    for (unsigned char c : path) {
        if (c > ' ') meaningful = true;
    }
    if (!meaningful) return "";
    if (path.back() != '/') path += '/';
    return path;
}

namespace {

void NoteRecovery(DataStore& store, Recovery recovery) {
    if (recovery == Recovery::Completed) {
        store.startupFindings().push_back(
            "The last command was interrupted after it had been saved to the log. It has now "
            "been completed: all of it is on file.");
    } else if (recovery == Recovery::Discarded) {
        store.startupFindings().push_back(
            "The last command was interrupted before it was saved. Nothing of it is on file: "
            "enter it again.");
    }
}

}  // namespace

Status OpenDataFiles(DataStore& store) {
    store.m_filesOpen = false;
    RecordFile& settingsFile = store.file(FileId::Settings);
    Status s = settingsFile.open(store.workPathOf(kSettingsFile.name), kSettingsFile.recordLength);
    if (!s) return s;
    if (settingsFile.count() == 0) {
        // A settings file cut short is read as far as it goes and left as it is on disk; only
        // an empty one gets its record 1 of zero bytes.
        Bytes partial;
        (void)ReadWholeFile(settingsFile.path(), partial);
        const bool cutShort = !partial.empty();
        partial.resize(SettingsRecord::kLength, 0);
        s = DecodeSettingsRecord(partial, &store.settings);
        if (!s) return s;
        if (!cutShort) {
            // A new settings file: its first record is written before the data directory (and
            // with it the log) is known, and holds nothing to lose.
            Bytes zeros;
            Encode(store.settings, zeros);
            s = settingsFile.writeToDisk(1, zeros);
            if (!s) return s;
        }
    } else {
        s = settingsFile.readRecord(1, &store.settings);
        if (!s) return s;
    }
    store.setDataDirFromSettings();
    // The books' lock, then what the logs hold of a command the last run did not finish, all
    // before any record file is read: the data directory's log, and a log beside the settings
    // file (a settings save made without open books). A replayed settings record can name
    // another data directory, which is then locked and recovered in turn.
    // Without a data directory (a wrong path) only the log beside the settings file is played:
    // the working directory is this copy's alone.
    for (int round = 0; round < 3; ++round) {
        const Status locked = LockBooks(store);
        if (!locked && store.lockedOut()) return locked;
        bool settingsReplayed = false;
        std::vector<std::string> logs;
        if (locked) logs.push_back(store.dataPathOf(kLogName));
        if (logs.empty() || store.workPathOf(kLogName) != logs.front())
            logs.push_back(store.workPathOf(kLogName));
        for (const std::string& log : logs) {
            Recovery recovery = Recovery::None;
            bool replayed = false;
            s = RecoverBooks(store, log, &recovery, &replayed);
            if (!s) {
                store.m_refused = true;
                return s;
            }
            NoteRecovery(store, recovery);
            settingsReplayed |= replayed;
        }
        if (!settingsReplayed) {
            if (!locked) return locked;
            break;
        }
        s = settingsFile.readRecord(1, &store.settings);
        if (!s) return s;
        const std::string before = store.m_dataDir;
        store.setDataDirFromSettings();
        if (locked && store.m_dataDir == before) break;
        if (store.m_lockFd >= 0) ::close(store.m_lockFd);
        store.m_lockFd = -1;
    }
    if (store.m_lockFd < 0)
        return Status::Error("The books' folder " + store.dataPathOf("") + " could not be locked.");
    for (const FileSpec& entry : kDataFiles) {
        s = store.file(entry.id).open(store.dataPathOf(entry.name), entry.recordLength);
        if (!s) return s;
    }
    store.m_filesOpen = true;
    return Status::Ok();
}

Status BuildMemoryIndex(DataStore& store, IndexKind kind) {
    switch (kind) {
        case IndexKind::Accounts: {
            KeyIndex& index = store.index(IndexKind::Accounts);
            index.numbers.clear();
            index.names.clear();
            // The number and the name of every account, as the record decodes them (a whole
            // account record always decodes).
            constexpr std::size_t kNameWidth = 25;
            const RecordFile::Field fields[] = {{account_offsets::kAccountNo, 2},
                                                {account_offsets::kName, kNameWidth}};
            constexpr std::size_t stride = 2 + kNameWidth;
            Bytes bytes;
            const Status s = store.file(FileId::Accounts).readFields(fields, bytes);
            const std::size_t n = s ? bytes.size() / stride : 0;
            index.numbers.reserve(n);
            index.names.reserve(n);
            for (std::size_t i = 0; i < n; ++i) {
                const auto no = static_cast<std::int16_t>(i + 1);
                index.numbers.push_back({no, GetInt16(bytes, i * stride)});
                index.names.push_back(
                    {no, MakeNameKey(GetText(bytes, i * stride + 2, kNameWidth), false)});
            }
            SortKeyIndex(index.numbers);
            SortNameIndex(index.names);
            return s;
        }
        case IndexKind::Itineraries:
            return BuildNumberIndex(store, FileId::Itineraries, IndexKind::Itineraries,
                                    itinerary_offsets::kInvoiceNo, true);
        case IndexKind::Profiles:
            return BuildNumberIndex(store, FileId::Profiles, IndexKind::Profiles,
                                    profile_offsets::kProfileNo, false);
        default:
            return Status::Error("This kind of record is indexed from its index files.");
    }
}

Status LoadDataStore(DataStore& store) {
    store.m_wrongPath = false;
    store.m_refused = false;
    store.m_findings.clear();
    if (!store.file(FileId::Accounts).isOpen() || !store.m_filesOpen) {
        const Status s = OpenDataFiles(store);
        if (store.lockedOut() || store.m_refused) {
            store.m_refused = true;
            store.closeAll();
            Tell(store.messages(), s.message(), "Attention", Icon::Error);
            return s;
        }
        if (!s || !store.m_filesOpen) {
            store.m_wrongPath = true;
            store.closeAll();
            store.messages().ask(kWrongPathMessage, "Attention", Icon::Error, Buttons::OkCancel);
            return Status::Error(kWrongPathMessage);
        }
    }
    // An account file emptied by damage beside a journal that has lines: the system accounts
    // are never written over it.
    if (store.file(FileId::Accounts).empty() && store.file(FileId::Journal).count() > 0) {
        const std::string text =
            "The account file acc.dta is empty, but the journal acd.dta holds " +
            std::to_string(store.file(FileId::Journal).count()) +
            " lines: the books are damaged. Restore them from a backup. Nothing was changed.";
        store.m_refused = true;
        store.closeAll();
        Tell(store.messages(), text, "Attention", Icon::Error);
        return Status::Error(text);
    }
    // A single station: a station number read from an old settings record counts as 0.
    store.settings.stationNumber = 0;

    // Every record start-up writes goes into one commit, before the indexes are built.
    Transaction tx(store);
    // An access code that sorts before "1" counts as no code and is erased.
    if (!store.settings.accessCode.empty() && IsBlankText(store.settings.accessCode)) {
        store.settings.accessCode.clear();
        Note(store, store.saveSettings());
    }

    store.recount(FileId::Clients);
    store.recount(FileId::Suppliers);
    store.recount(FileId::Employees);

    if (store.settings.firstStartMark == 33) FirstStart(store);

    // Starter records go only into files that hold nothing: a file holding part of a record is
    // damaged, and writing record 1 would overwrite what is left of it.
    if (store.recount(FileId::Accounts) == 0 && store.file(FileId::Accounts).empty()) {
        Note(store, CreateSystemAccounts(store.file(FileId::Accounts)));
        store.recount(FileId::Accounts);
    }
    if (store.recount(FileId::Clients) > 0 && store.settings.classConversionMark != "A") {
        ConvertClientClasses(store);
    }
    if (store.recount(FileId::Suppliers) == 0 && store.file(FileId::Suppliers).empty()) {
        AppendStarterSuppliers(store);
    }
    if (Status s = tx.commit(); !s) {
        store.m_findings.push_back("The starting records could not be written: " + s.message());
    }
    for (const FileSpec& f : kDataFiles) store.recount(f.id);
    CheckBooksAtStart(store);

    if (store.count(FileId::Accounts) > 0)
        Note(store, BuildMemoryIndex(store, IndexKind::Accounts));

    if (store.count(FileId::Invoices) > kInvoiceWarnLimit) {
        Warn(store, "Number of Invoices Excessive. Purge Outdated Invoices");
    }
    Note(store, LoadIndexesAtStart(store, kInvoiceIndexFiles));

    if (store.count(FileId::Clients) > kClientWarnLimit) {
        Warn(store, "Number of Clients Excessive. Purge Outdated Records");
    }
    Note(store, LoadIndexesAtStart(store, kClientIndexFiles));

    if (store.count(FileId::Suppliers) > kSupplierWarnLimit) {
        Warn(store, "Number of Suppliers Excessive. Purge Outdated Records");
    }
    Note(store, LoadIndexesAtStart(store, kSupplierIndexFiles));

    if (store.count(FileId::Payables) > kPayablesWarnLimit) {
        Warn(store, "Number of Payables Detail Excessive. Purge Outdated Details");
    }
    Note(store, BuildMemoryIndex(store, IndexKind::Itineraries));
    Note(store, BuildMemoryIndex(store, IndexKind::Profiles));

    if (!store.m_findings.empty()) {
        std::string text;
        for (const std::string& f : store.m_findings) text += (text.empty() ? "" : "\n\n") + f;
        Tell(store.messages(), text, "Opening the Books", Icon::Information);
    }
    return Status::Ok();
}

Status OpenBooksToRead(DataStore& store) {
    store.closeAll();
    store.m_findings.clear();
    const std::string settingsPath = store.workPathOf(kSettingsFile.name);
    if (!FileExists(settingsPath)) {
        return Status::Error("There are no books in " + store.workPathOf("") + ": it holds no " +
                             kSettingsFile.name + ".");
    }
    RecordFile& settingsFile = store.file(FileId::Settings);
    Status s = settingsFile.openToRead(settingsPath, kSettingsFile.recordLength);
    if (!s) return s;
    if (settingsFile.count() == 0) {
        return Status::Error("The settings file " + settingsPath + " is empty or cut short.");
    }
    s = settingsFile.readRecord(1, &store.settings);
    if (!s) return s;
    store.setDataDirFromSettings();
    if (!store.m_dataDir.empty() && !FileExists(store.m_dataDir)) {
        return Status::Error("The data folder " + store.m_dataDir +
                             " named by the settings does not exist.");
    }
    for (const FileSpec& entry : kDataFiles) {
        s = store.file(entry.id).openToRead(store.dataPathOf(entry.name), entry.recordLength);
        if (!s) return s;
        // A reader beside the program stays small: large files are mapped a few MB at a time.
        store.file(entry.id).setMappingWindow(std::size_t{4} << 20);
    }
    store.m_filesOpen = true;
    for (const FileSpec& f : kDataFiles) store.recount(f.id);
    // Loading every index would read the key fields of every invoice and itinerary, most of
    // the time of a report that looks nothing up: each is loaded at its first use instead.
    for (IndexKind kind : {IndexKind::Invoices, IndexKind::Clients, IndexKind::Suppliers,
                           IndexKind::Accounts, IndexKind::Itineraries, IndexKind::Profiles}) {
        store.m_indexes[DataStore::IndexSlot(kind)] = {};
        store.m_indexDeferred[DataStore::IndexSlot(kind)] = true;
    }
    return Status::Ok();
}

void DataStore::loadDeferredIndex(IndexKind kind) {
    m_indexDeferred[IndexSlot(kind)] = false;
    Status s = Status::Ok();
    if (const IndexFiles* files = IndexFilesOf(kind)) {
        bool rebuilt = false;
        s = BuildOrLoadIndexes(*this, *files, /*mayWrite=*/false, &rebuilt);
    } else {
        s = BuildMemoryIndex(*this, kind);
    }
    if (!s && m_deferredIndexStatus) m_deferredIndexStatus = s;
}

void CheckBooksAtStart(DataStore& store) {
    std::vector<std::string> readOnly;
    for (const FileSpec& f : kDataFiles) {
        if (store.file(f.id).readOnly()) readOnly.push_back(f.name);
    }
    for (const IndexFiles* kind : {&kInvoiceIndexFiles, &kClientIndexFiles, &kSupplierIndexFiles}) {
        for (const char* name : {kind->numberFile, kind->nameFile}) {
            const std::string path = store.dataPathOf(name);
            if (FileExists(path) && ::access(path.c_str(), W_OK) != 0) readOnly.push_back(name);
        }
    }
    for (const std::string& name : readOnly) {
        store.startupFindings().push_back(
            "The file " + name +
            " may only be read, not written (check its permissions). "
            "Commands that write it are refused until it may be written.");
    }
    for (const FileSpec& f : kDataFiles) {
        std::int64_t size = 0;
        if (!store.file(f.id).diskSize(&size)) continue;
        const std::int64_t rest = size % static_cast<std::int64_t>(f.recordLength);
        if (rest == 0) continue;
        store.startupFindings().push_back(
            std::string("The file ") + f.name + " ends in part of a record (" +
            std::to_string(rest) +
            " bytes), left there by an interrupted write. Those bytes are not read; the records "
            "before them are whole. " +
            KeepPartialRecord(store.dataPathOf(f.name), static_cast<std::size_t>(rest)));
    }
    // The journal counter holds the last journal number used: a counter behind the last entry
    // on file would give the next entry a number already taken.
    RecordFile& journal = store.file(FileId::Journal);
    for (int no = journal.count(), looked = 0; no >= 1 && looked < 200; --no, ++looked) {
        JournalRecord r;
        if (!journal.readRecord(no, &r) || r.journalNo <= 0) continue;
        const int counter = store.settings.journalNumber;
        const int ahead = (r.journalNo - counter + kJournalWrapAbove) % kJournalWrapAbove;
        if (ahead > 0 && ahead < kJournalWrapAbove / 2) {
            store.settings.journalNumber = r.journalNo;
            const Status s = store.saveSettings();
            store.startupFindings().push_back(
                "The journal counter (" + std::to_string(counter) +
                ") was behind the last entry on file (" + std::to_string(r.journalNo) + ")." +
                (s ? " It now continues after " + std::to_string(r.journalNo) + "."
                   : " It could not be moved on: " + s.message()));
        }
        break;
    }
}

void ShutDownDataStore(DataStore& store) {
    (void)RemoveFile(store.workPathOf("pyx"));
    store.closeAll();
}

Status ResetIndexes(DataStore& store) {
    store.messages().setBusy(true);
    for (const IndexFiles* kind : {&kClientIndexFiles, &kSupplierIndexFiles, &kInvoiceIndexFiles}) {
        for (const char* name : {kind->numberFile, kind->nameFile}) {
            const Status s = RemoveFile(store.dataPathOf(name));
            if (!s) {
                store.messages().setBusy(false);
                Tell(store.messages(), "File Networked. Purge When Inactive!", "", Icon::Warning);
                return s;
            }
        }
    }
    const Status s = LoadDataStore(store);
    store.messages().setBusy(false);
    return s;
}

}  // namespace store
