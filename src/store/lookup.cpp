#include "store/lookup.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>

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

using Field = RecordFile::Field;

// The fields a pick-list line is made from, gathered from one record in the order of `fields`;
// a field is asked for by its offset in the record.
class LineFields {
  public:
    LineFields(std::span<const Field> fields, ByteView bytes) : m_fields(fields), m_bytes(bytes) {}
    std::string text(std::size_t offset, std::size_t width) const {
        return GetText(m_bytes, at(offset), width);
    }
    std::int16_t i16(std::size_t offset) const { return GetInt16(m_bytes, at(offset)); }
    std::int32_t i32(std::size_t offset) const { return GetInt32(m_bytes, at(offset)); }
    double dbl(std::size_t offset) const { return GetDouble(m_bytes, at(offset)); }

  private:
    std::size_t at(std::size_t offset) const {
        std::size_t position = 0;
        for (const Field& f : m_fields) {
            if (f.offset == offset) return position;
            position += f.width;
        }
        return position;  // not a field of the list: a programming error caught by the tests
    }
    std::span<const Field> m_fields;
    ByteView m_bytes;
};

// A pick list's line from its fields; no line when the record is not wanted.
using LineOf = std::function<std::optional<std::string>(const LineFields&)>;

// Up to this many matching records are read one by one; a longer list (every "XX") reads the
// line fields of the whole file at once.
constexpr std::size_t kReadOneByOne = 64;

// The records, in NameIndex order, whose name key begins with the typed text ("XX": all); none
// for an empty text or a number.
std::vector<int> NameMatches(const DataStore& store, IndexKind kind, std::string_view typed) {
    std::vector<int> recordNos;
    const std::string text = Trim(typed);
    if (text.empty() || IsNumberText(text)) return recordNos;
    const bool all = text == "XX";
    for (const NameEntry& e : store.index(kind).names) {
        if (e.recordNo <= 0) continue;
        if (!all && !NameKeyBeginsWith(e.key, text)) continue;
        recordNos.push_back(e.recordNo);
    }
    return recordNos;
}

std::size_t StrideOf(std::span<const Field> fields) {
    std::size_t stride = 0;
    for (const Field& f : fields) stride += f.width;
    return stride;
}

// The records `recordNos` turned into lines from the fields they need.
std::vector<std::string> LinesOf(const RecordFile& records, const std::vector<int>& recordNos,
                                 std::span<const Field> fields, const LineOf& lineOf) {
    std::vector<std::string> lines;
    const std::size_t stride = StrideOf(fields);
    const auto add = [&](ByteView bytes) {
        if (std::optional<std::string> line = lineOf(LineFields(fields, bytes))) {
            lines.push_back(std::move(*line));
        }
    };
    if (recordNos.size() <= kReadOneByOne) {
        Bytes record, picked(stride);
        for (int no : recordNos) {
            if (!records.read(no, record)) continue;
            std::size_t to = 0;
            for (const Field& f : fields) {
                std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(f.offset), f.width,
                            picked.begin() + static_cast<std::ptrdiff_t>(to));
                to += f.width;
            }
            add(picked);
        }
        return lines;
    }
    Bytes all_;
    if (!records.readFields(fields, all_)) return lines;
    const std::size_t count = stride ? all_.size() / stride : 0;
    lines.reserve(recordNos.size());
    for (int no : recordNos) {
        if (static_cast<std::size_t>(no) > count) continue;
        add(ByteView(all_).subspan(static_cast<std::size_t>(no - 1) * stride, stride));
    }
    return lines;
}

// Every matching record turned into a line from the fields it needs.
std::vector<std::string> NameList(const DataStore& store, IndexKind kind, FileId file,
                                  std::string_view typed, std::span<const Field> fields,
                                  const LineOf& lineOf) {
    return LinesOf(store.file(file), NameMatches(store, kind, typed), fields, lineOf);
}

// A pick list whose every record gives a line: a long one keeps the fields read and makes its
// lines when they are shown.
PickLines LazyNameList(const DataStore& store, IndexKind kind, FileId file, std::string_view typed,
                       std::span<const Field> fields, std::string (*lineOf)(const LineFields&)) {
    std::vector<int> recordNos = NameMatches(store, kind, typed);
    if (recordNos.size() <= kReadOneByOne) {
        return PickLines(LinesOf(
            store.file(file), recordNos, fields,
            [lineOf](const LineFields& r) -> std::optional<std::string> { return lineOf(r); }));
    }
    auto read = std::make_shared<Bytes>();
    if (!store.file(file).readFields(fields, *read)) return PickLines();
    const std::size_t stride = StrideOf(fields);
    const std::size_t count = stride ? read->size() / stride : 0;
    std::erase_if(recordNos, [count](int no) { return static_cast<std::size_t>(no) > count; });
    auto rows = std::make_shared<const std::vector<int>>(std::move(recordNos));
    return PickLines(rows->size(), [read, rows, fields, stride, lineOf](std::size_t row) {
        const std::size_t at = static_cast<std::size_t>((*rows)[row] - 1) * stride;
        return lineOf(LineFields(fields, ByteView(*read).subspan(at, stride)));
    });
}

namespace cl = client_offsets;
constexpr Field kClientFields[] = {{cl::kClientNo, 2}, {cl::kName, 32}, {cl::kClientClass, 1}};

std::string ClientLine(const LineFields& r) {
    return FormatCount(r.i16(cl::kClientNo), 4) + " " + FixedWidth(r.text(cl::kName, 32), 32);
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

Status RebuildIndexFromRecords(DataStore& store, IndexKind kind) {
    const IndexFiles* files = IndexFilesOf(kind);
    if (!files) return BuildMemoryIndex(store, kind);
    std::size_t numberOffset = 0, nameOffset = 0;
    switch (kind) {
        case IndexKind::Invoices:
            numberOffset = invoice_offsets::kInvoiceNo;
            nameOffset = invoice_offsets::kInvoiceName;
            break;
        case IndexKind::Clients:
            numberOffset = client_offsets::kClientNo;
            nameOffset = client_offsets::kName;
            break;
        default:
            numberOffset = supplier_offsets::kSupplierNo;
            nameOffset = supplier_offsets::kName;
            break;
    }
    constexpr std::size_t kNameWidth = 32;
    const std::size_t numberWidth = files->wideKey ? 4 : 2;
    const RecordFile::Field fields[] = {{numberOffset, numberWidth}, {nameOffset, kNameWidth}};
    Bytes keys;
    if (Status s = store.file(files->file).readFields(fields, keys); !s) return s;
    const std::size_t stride = numberWidth + kNameWidth;
    KeyIndex& index = store.index(kind);
    index.numbers.clear();
    index.names.clear();
    for (std::size_t i = 0; i * stride + stride <= keys.size(); ++i) {
        const ByteView b = ByteView(keys).subspan(i * stride, stride);
        const auto no = static_cast<std::int16_t>(i + 1);
        index.numbers.push_back(
            {no, files->wideKey ? GetInt32(b, 0) : std::int32_t{GetInt16(b, 0)}});
        index.names.push_back({no, MakeNameKey(GetText(b, numberWidth, kNameWidth))});
    }
    SortKeyIndex(index.numbers);
    SortNameIndex(index.names);
    store.setCount(files->file, static_cast<int>(index.numbers.size()));
    MarkIndexFilesChanged(store, kind);
    return Status::Ok();
}

Status ReloadIndex(DataStore& store, IndexKind kind) {
    const IndexFiles* files = IndexFilesOf(kind);
    if (!files) return Status::Error("This kind of record has no index files.");
    // The books are held by this copy alone, so the in-memory indexes are never behind the
    // files; inside a batch they are ahead of them and must not be read back.
    if (store.inBatch()) return Status::Ok();
    RecordFile& file = store.file(files->file);
    if (!file.isOpen()) {
        Status s =
            file.open(store.dataPathOf(SpecOf(files->file).name), SpecOf(files->file).recordLength);
        if (!s) return s;
    }
    const int count = store.recount(files->file);
    KeyIndex& index = store.index(kind);
    if (count <= 0) {
        index.numbers.clear();
        index.names.clear();
        return Status::Ok();
    }
    // Index files that do not match the records (damaged since start-up) are rebuilt from them,
    // as at start-up, so no look-up lands on the wrong record.
    return LoadKeptIndex(store, kind);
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
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

PickLines::PickLines(std::vector<std::string> lines) : m_lines(std::move(lines)) {}

PickLines::PickLines(std::size_t count, MakeLine make) : m_count(count), m_make(std::move(make)) {}

std::string PickLines::line(std::size_t row) const {
    if (row >= size()) return {};
    return m_make ? m_make(row) : m_lines[row];
}

std::vector<std::string> PickLines::all() const {
    if (!m_make) return m_lines;
    std::vector<std::string> out;
    out.reserve(m_count);
    for (std::size_t row = 0; row < m_count; ++row) out.push_back(m_make(row));
    return out;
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

PickLines ClientPickLines(const DataStore& store, std::string_view typed) {
    return LazyNameList(store, IndexKind::Clients, FileId::Clients, typed, kClientFields,
                        ClientLine);
}

std::vector<std::string> ClientPickList(const DataStore& store, std::string_view typed) {
    return ClientPickLines(store, typed).all();
}

std::vector<std::string> AgentPickList(const DataStore& store, std::string_view typed) {
    return NameList(store, IndexKind::Clients, FileId::Clients, typed, kClientFields,
                    [](const LineFields& r) -> std::optional<std::string> {
                        if (r.text(cl::kClientClass, 1) != "S") return std::nullopt;
                        return ClientLine(r);
                    });
}

std::vector<std::string> SupplierPickList(const DataStore& store, std::string_view typed) {
    namespace su = supplier_offsets;
    static constexpr Field kFields[] = {
        {su::kSupplierNo, 2}, {su::kForeignCurrency, 1}, {su::kName, 32}};
    return NameList(store, IndexKind::Suppliers, FileId::Suppliers, typed, kFields,
                    [](const LineFields& r) -> std::optional<std::string> {
                        return FormatCount(r.i16(su::kSupplierNo), 4) +
                               (r.text(su::kForeignCurrency, 1) == "Y" ? " FD " : " US ") +
                               FixedWidth(r.text(su::kName, 32), 25);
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
    namespace ac = account_offsets;
    static constexpr Field kFields[] = {{ac::kAccountNo, 2}, {ac::kName, 25}};
    return NameList(store, IndexKind::Accounts, FileId::Accounts, typed, kFields,
                    [](const LineFields& r) -> std::optional<std::string> {
                        return " " + std::to_string(r.i16(ac::kAccountNo)) + " " +
                               FixedWidth(r.text(ac::kName, 25), 25);
                    });
}

namespace {

namespace in = invoice_offsets;
constexpr Field kInvoiceFields[] = {{in::kInvoiceNo, 4},    {in::kInvoiceDate, 8},
                                    {in::kBalanceOwing, 8}, {in::kInvoiceTotal, 8},
                                    {in::kPaidMark, 1},     {in::kInvoiceName, 32}};

std::string InvoicePickLine(const LineFields& r) {
    return FormatNumber(r.i32(in::kInvoiceNo), 5) + " " +
           FixedWidth(r.text(in::kInvoiceDate, 8), 8) + " " +
           FormatAmount(r.dbl(in::kInvoiceTotal), 10) + " " +
           FormatAmount(r.dbl(in::kBalanceOwing), 10) + "  " +
           FixedWidth(r.text(in::kInvoiceName, 32), 24) + "       " +
           FixedWidth(r.text(in::kPaidMark, 1), 1);
}

}  // namespace

PickLines InvoicePickLines(const DataStore& store, std::string_view typed) {
    return LazyNameList(store, IndexKind::Invoices, FileId::Invoices, typed, kInvoiceFields,
                        InvoicePickLine);
}

std::vector<std::string> InvoicePickList(const DataStore& store, std::string_view typed) {
    return InvoicePickLines(store, typed).all();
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
