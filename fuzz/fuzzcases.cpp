#include "fuzz/fuzzcases.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <type_traits>

#include "ledger/ledgercheck.h"
#include "ledger/posting.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/datastore.h"
#include "store/lookup.h"
#include "store/masterrecords.h"
#include "store/records/accountrecord.h"
#include "store/records/clientrecord.h"
#include "store/records/employeerecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/itineraryrecord.h"
#include "store/records/journalrecord.h"
#include "store/records/payablerecord.h"
#include "store/records/payrecord.h"
#include "store/records/profilerecord.h"
#include "store/records/receiptrecord.h"
#include "store/records/servicelistrecord.h"
#include "store/records/settingsrecord.h"
#include "store/records/stationrecord.h"
#include "store/records/supplierrecord.h"
#include "store/records/voucherrecord.h"
#include "store/testing/tempdir.h"

namespace fuzz {

using store::Bytes;
using store::ByteView;
using store::DataStore;
using store::FileId;
using store::IndexKind;
using store::Status;

namespace {

// ---- Records ----------------------------------------------------------------------------------

// A record's fields as bytes: the record encoded as if built new, so every field is written and
// nothing of the bytes it was read from shows through.
template <class R>
Bytes FieldsOf(const R& r) {
    R copy = r;
    copy.raw.clear();
    Bytes out;
    store::Encode(copy, out);
    return out;
}

std::size_t FirstDifference(ByteView a, ByteView b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return i;
    }
    return n;
}

template <class R>
std::string RoundTrip(ByteView bytes) {
    R first;
    const Status s = store::Decode(bytes, &first);
    if (bytes.size() < R::kLength) {
        if (s) return "a record of " + std::to_string(bytes.size()) + " bytes was decoded";
        if (s.message().empty()) return "a short record was refused without a message";
        return "";
    }
    if (!s) return "a whole record was refused: " + s.message();
    const ByteView whole = bytes.first(R::kLength);

    Bytes encoded;
    store::Encode(first, encoded);
    if (encoded.size() != R::kLength || !std::equal(encoded.begin(), encoded.end(), whole.begin()))
        return "encoding the decoded record changed byte " +
               std::to_string(FirstDifference(encoded, whole));

    R second;
    if (!store::Decode(encoded, &second)) return "the encoded record does not decode";
    const Bytes fields = FieldsOf(first);
    if (FieldsOf(second) != fields) return "decoding the encoding gave other fields";

    // A record built new with the same fields: its encoding decodes to those fields again.
    R fresh;
    if (!store::Decode(fields, &fresh)) return "the record built new does not decode";
    const Bytes again = FieldsOf(fresh);
    if (again != fields)
        return "a record built new with the decoded fields reads back other fields at byte " +
               std::to_string(FirstDifference(again, fields));
    return "";
}

template <class R>
Bytes NewRecord() {
    Bytes out;
    store::Encode(R{}, out);
    return out;
}

struct RecordType {
    const char* name;
    std::string (*roundTrip)(ByteView);
    Bytes (*newRecord)();
};

constexpr RecordType kRecordTypes[] = {
    {"account", RoundTrip<store::AccountRecord>, NewRecord<store::AccountRecord>},
    {"client", RoundTrip<store::ClientRecord>, NewRecord<store::ClientRecord>},
    {"employee", RoundTrip<store::EmployeeRecord>, NewRecord<store::EmployeeRecord>},
    {"invoice", RoundTrip<store::InvoiceRecord>, NewRecord<store::InvoiceRecord>},
    {"itinerary", RoundTrip<store::ItineraryRecord>, NewRecord<store::ItineraryRecord>},
    {"journal", RoundTrip<store::JournalRecord>, NewRecord<store::JournalRecord>},
    {"payable", RoundTrip<store::PayableRecord>, NewRecord<store::PayableRecord>},
    {"pay", RoundTrip<store::PayRecord>, NewRecord<store::PayRecord>},
    {"profile", RoundTrip<store::ProfileRecord>, NewRecord<store::ProfileRecord>},
    {"receipt", RoundTrip<store::ReceiptRecord>, NewRecord<store::ReceiptRecord>},
    {"servicelist", RoundTrip<store::ServiceListRecord>, NewRecord<store::ServiceListRecord>},
    {"settings", RoundTrip<store::SettingsRecord>, NewRecord<store::SettingsRecord>},
    {"station", RoundTrip<store::StationRecord>, NewRecord<store::StationRecord>},
    {"supplier", RoundTrip<store::SupplierRecord>, NewRecord<store::SupplierRecord>},
    {"voucher", RoundTrip<store::VoucherRecord>, NewRecord<store::VoucherRecord>},
    {"vouchertext", RoundTrip<store::VoucherTextRecord>, NewRecord<store::VoucherTextRecord>},
};
constexpr std::size_t kRecordTypeCount = std::size(kRecordTypes);

// ---- Books on a temporary folder ----------------------------------------------------------------

// Messages that answer every question Ok (or Yes) and keep the texts shown.
class QuietMessages : public store::Messages {
  public:
    store::Answer ask(const std::string& text, const std::string&, store::Icon,
                      store::Buttons buttons) override {
        texts.push_back(text);
        return buttons == store::Buttons::YesNo ? store::Answer::Yes : store::Answer::Ok;
    }
    void beep() override {}
    void setBusy(bool) override {}
    void status(const std::string&) override {}

    std::vector<std::string> texts;
};

const store::CivilDate kToday{15, 1, 2026};

// The files a section may name: the settings file, the record files and the index files. Any
// other name is ignored, so an input never writes outside the books' folder.
bool IsIndexFile(const std::string& name) {
    for (IndexKind kind : {IndexKind::Invoices, IndexKind::Clients, IndexKind::Suppliers}) {
        const store::IndexFiles* files = store::IndexFilesOf(kind);
        if (name == files->numberFile || name == files->nameFile) return true;
    }
    return false;
}

bool IsBooksFile(const std::string& name) {
    if (name == "dfl.dta" || IsIndexFile(name)) return true;
    for (const store::FileSpec& f : store::kDataFiles) {
        if (name == f.name) return true;
    }
    return false;
}

void WriteFile(const std::string& path, ByteView bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// What a record file was given: its length, and the part of a record it ends in (if any).
struct Given {
    std::uintmax_t size = 0;
    Bytes tail;
};
using GivenFiles = std::map<std::string, Given>;

// Writes the sections into the folder. The settings record's data path is blanked, so the books
// stay in the folder whatever the input names (the harness's own limit, not the program's).
GivenFiles WriteBooks(const store::testing::TempDir& dir, const Sections& sections,
                      const std::function<bool(const std::string&)>& allowed) {
    GivenFiles given;
    for (const auto& [name, contents] : sections) {
        if (!IsBooksFile(name) || !allowed(name)) continue;
        Bytes bytes = contents;
        if (name == "dfl.dta") {
            namespace so = store::settings_offsets;
            for (std::size_t i = so::kDataPath; i < so::kDataPath + 45 && i < bytes.size(); ++i)
                bytes[i] = ' ';
        }
        WriteFile(dir.file(name), bytes);
        if (IsIndexFile(name)) continue;
        Given& g = given[name];
        g.size = bytes.size();
        g.tail.clear();
        for (const store::FileSpec& f : store::kDataFiles) {
            if (name != f.name) continue;
            const std::size_t rest = bytes.size() % f.recordLength;
            g.tail.assign(bytes.end() - static_cast<std::ptrdiff_t>(rest), bytes.end());
        }
    }
    return given;
}

Bytes ReadFile(const std::string& path) {
    Bytes bytes;
    if (!store::ReadWholeFile(path, bytes)) bytes.clear();
    return bytes;
}

// Nothing of the books is cut or lost: a record file holds at least the bytes it was given, and
// the part of a record it ended in is still where it was or kept in a copy beside the file.
std::string CheckNothingCut(const store::testing::TempDir& dir, const GivenFiles& given) {
    for (const auto& [name, g] : given) {
        std::error_code ec;
        const std::uintmax_t now = std::filesystem::file_size(dir.file(name), ec);
        if (ec) return name + " is gone";
        if (now < g.size)
            return name + " was cut from " + std::to_string(g.size) + " to " + std::to_string(now) +
                   " bytes";
        if (g.tail.empty()) continue;
        const Bytes live = ReadFile(dir.file(name));
        const auto at = static_cast<std::ptrdiff_t>(g.size - g.tail.size());
        if (live.size() >= g.size && std::equal(g.tail.begin(), g.tail.end(), live.begin() + at))
            continue;
        bool kept = false;
        for (const char* suffix :
             {".prt", ".pr1", ".pr2", ".pr3", ".pr4", ".pr5", ".pr6", ".pr7", ".pr8", ".pr9"}) {
            kept = kept || ReadFile(store::BackupPathOf(dir.file(name), suffix)) == g.tail;
        }
        if (!kept)
            return "the part of a record " + name + " ended in was written over and kept nowhere";
    }
    return "";
}

// Opens the books as the program does, on the fixed today of the cases.
Status Open(DataStore& store) {
    store.clock().setToday(kToday);
    return store::LoadDataStore(store);
}

// ---- Indexes ------------------------------------------------------------------------------------

struct Kept {
    IndexKind kind;
    FileId file;
    const char* name;
    std::size_t numberOffset;
};

constexpr Kept kKept[] = {
    {IndexKind::Clients, FileId::Clients, "clients", store::client_offsets::kClientNo},
    {IndexKind::Suppliers, FileId::Suppliers, "suppliers", store::supplier_offsets::kSupplierNo},
    {IndexKind::Invoices, FileId::Invoices, "invoices", store::invoice_offsets::kInvoiceNo},
};

// The number a record carries, as its kind's index keys it.
std::int32_t NumberOf(const DataStore& store, const Kept& kept, int recordNo, bool* read) {
    Bytes b;
    *read = static_cast<bool>(store.file(kept.file).read(recordNo, b));
    if (!*read) return 0;
    return kept.kind == IndexKind::Invoices ? store::GetInt32(b, kept.numberOffset)
                                            : std::int32_t{store::GetInt16(b, kept.numberOffset)};
}

// An index in memory is right when each of its two lists holds every record once, in key order,
// and each number key is the number its record carries.
std::string CheckIndex(const DataStore& store, const Kept& kept) {
    const int count = store.count(kept.file);
    const store::KeyIndex& index = store.index(kept.kind);
    const std::string what = std::string("the ") + kept.name + " index";
    if (index.numbers.size() != static_cast<std::size_t>(count) ||
        index.names.size() != static_cast<std::size_t>(count))
        return what + " holds " + std::to_string(index.numbers.size()) + " and " +
               std::to_string(index.names.size()) + " entries for " + std::to_string(count) +
               " records";
    const auto before = [](const auto& a, const auto& b) { return store::KeyBefore(a, b); };
    if (!std::is_sorted(index.numbers.begin(), index.numbers.end(), before))
        return what + "'s numbers are out of order";
    if (!std::is_sorted(index.names.begin(), index.names.end(), before))
        return what + "'s names are out of order";
    std::vector<char> seenNumber(static_cast<std::size_t>(count) + 1, 0);
    std::vector<char> seenName(static_cast<std::size_t>(count) + 1, 0);
    for (const store::NumberEntry& e : index.numbers) {
        if (e.recordNo < 1 || e.recordNo > count ||
            seenNumber[static_cast<std::size_t>(e.recordNo)])
            return what + " lists record " + std::to_string(e.recordNo) + " wrongly by number";
        seenNumber[static_cast<std::size_t>(e.recordNo)] = 1;
        bool read = false;
        const std::int32_t number = NumberOf(store, kept, e.recordNo, &read);
        if (read && number != e.key)
            return what + " keys record " + std::to_string(e.recordNo) + " as " +
                   std::to_string(e.key) + " but it holds " + std::to_string(number);
    }
    for (const store::NameEntry& e : index.names) {
        if (e.recordNo < 1 || e.recordNo > count || seenName[static_cast<std::size_t>(e.recordNo)])
            return what + " lists record " + std::to_string(e.recordNo) + " wrongly by name";
        seenName[static_cast<std::size_t>(e.recordNo)] = 1;
    }
    return "";
}

// A look-up by number finds nothing, or a record carrying that number.
std::string CheckFound(bool found, std::int32_t number, std::int32_t carried, const char* what) {
    if (found && carried != number)
        return std::string("looking up ") + what + " " + std::to_string(number) +
               " found one numbered " + std::to_string(carried);
    return "";
}

std::string LookUpAll(DataStore& store, const std::vector<std::int32_t>& numbers,
                      const std::vector<std::string>& typed) {
    for (std::int32_t n : numbers) {
        store::ClientRecord c;
        store::SupplierRecord s;
        store::InvoiceRecord inv;
        const auto no16 = static_cast<std::int16_t>(n);
        bool found = store::FindClient(store, no16, &c);
        std::string f = CheckFound(found, no16, c.clientNo, "client");
        if (f.empty()) {
            found = store::FindSupplier(store, no16, &s);
            f = CheckFound(found, no16, s.supplierNo, "supplier");
        }
        if (f.empty()) {
            found = store::FindInvoice(store, n, &inv);
            f = CheckFound(found, n, inv.invoiceNo, "invoice");
        }
        if (!f.empty()) return f;
    }
    for (const std::string& t : typed) {
        (void)store::ClientPickList(store, t);
        (void)store::AgentPickList(store, t);
        (void)store::SupplierPickList(store, t);
        (void)store::InvoicePickList(store, t);
        (void)store::AccountPickList(store, t);
        (void)store::EmployeePickList(store, t);
    }
    for (const Kept& kept : kKept) (void)store::HighestNumber(store, kept.kind);
    return "";
}

// Numbers and texts to look up: each index's keys (a few), the ops bytes read as numbers and
// letters, and the edges.
void LookUpTargets(const DataStore& store, ByteView ops, std::vector<std::int32_t>& numbers,
                   std::vector<std::string>& typed) {
    numbers = {0, 1, -1, 100, 101, 105, 1000, 1001, 9999, 32767, -32768};
    typed = {"", "XX", "A", "1", "12", " ", "Z"};
    for (const Kept& kept : kKept) {
        const store::KeyIndex& index = store.index(kept.kind);
        for (std::size_t i = 0; i < index.numbers.size() && i < 8; ++i)
            numbers.push_back(index.numbers[i].key);
        for (std::size_t i = 0; i < index.names.size() && i < 4; ++i)
            typed.push_back(store::Trim(store::NameKeyText(index.names[i].key)).substr(0, 2));
    }
    for (std::size_t i = 0; i + 2 <= ops.size() && i < 16; i += 2)
        numbers.push_back(store::GetInt16(ops, i));
    if (!ops.empty())
        typed.emplace_back(reinterpret_cast<const char*>(ops.data()),
                           std::min<std::size_t>(ops.size(), 3));
}

std::string NameFrom(ByteView ops, std::size_t at, const char* otherwise) {
    if (ops.size() <= at) return otherwise;
    std::string name;
    for (std::size_t i = at; i < ops.size() && name.size() < 12; ++i) {
        const char c = static_cast<char>('A' + ops[i] % 26);
        name += c;
    }
    return name;
}

// Renames record 1 of a kind as its screen does: the record rewritten, its name key moved.
template <class R, class Set>
std::string Rename(DataStore& store, IndexKind kind, FileId file, Set set) {
    if (store.count(file) < 1) return "";
    R r;
    if (!store.file(file).readRecord(1, &r)) return "";
    set(r);
    std::string name;
    if constexpr (std::is_same_v<R, store::InvoiceRecord>) {
        name = r.invoiceName;
    } else {
        name = r.name;
    }
    const Status s = store::UpdateIndexedRecord(store, kind, 1, r, name);
    if (!s && s.message().empty()) return "renaming was refused without a message";
    return "";
}

// Adds a client, a supplier and an invoice as the screens do, and renames record 1 of each kind.
// An add is refused with a message or its record is then found under its number.
std::string AddAndRename(DataStore& store, ByteView ops) {
    {
        store::ClientRecord c;
        const int no = store::NextMasterNumber(store, IndexKind::Clients);
        if (no > 0) {
            c.clientNo = static_cast<std::int16_t>(no);
            c.name = NameFrom(ops, 0, "NEWCLIENT");
            c.clientClass = "I";
            const Status s =
                store::AddIndexedRecord(store, IndexKind::Clients, c, c.clientNo, c.name);
            if (!s && s.message().empty()) return "adding a client was refused without a message";
            store::ClientRecord found;
            if (s &&
                (!store::FindClient(store, c.clientNo, &found) || found.clientNo != c.clientNo))
                return "the client added as " + std::to_string(no) + " is not found";
        }
    }
    {
        store::SupplierRecord r;
        const int no = store::NextMasterNumber(store, IndexKind::Suppliers);
        if (no > 0) {
            r.supplierNo = static_cast<std::int16_t>(no);
            r.name = NameFrom(ops, 3, "NEWSUPPLIER");
            const Status s =
                store::AddIndexedRecord(store, IndexKind::Suppliers, r, r.supplierNo, r.name);
            if (!s && s.message().empty()) return "adding a supplier was refused without a message";
            store::SupplierRecord found;
            if (s && (!store::FindSupplier(store, r.supplierNo, &found) ||
                      found.supplierNo != r.supplierNo))
                return "the supplier added as " + std::to_string(no) + " is not found";
        }
    }
    {
        store::InvoiceRecord r;
        const std::int32_t highest = store::HighestNumber(store, IndexKind::Invoices);
        r.invoiceNo = highest < 1000 ? 1000 : (highest >= 2147483647 ? 1000 : highest + 1);
        r.invoiceName = NameFrom(ops, 6, "NEWINVOICE");
        const Status s =
            store::AddIndexedRecord(store, IndexKind::Invoices, r, r.invoiceNo, r.invoiceName);
        if (!s && s.message().empty()) return "adding an invoice was refused without a message";
        store::InvoiceRecord found;
        if (s &&
            (!store::FindInvoice(store, r.invoiceNo, &found) || found.invoiceNo != r.invoiceNo))
            return "the invoice added as " + std::to_string(r.invoiceNo) + " is not found";
    }
    const std::string name = NameFrom(ops, 9, "RENAMED");
    std::string f = Rename<store::ClientRecord>(store, IndexKind::Clients, FileId::Clients,
                                                [&](store::ClientRecord& r) { r.name = name; });
    if (f.empty())
        f = Rename<store::SupplierRecord>(store, IndexKind::Suppliers, FileId::Suppliers,
                                          [&](store::SupplierRecord& r) { r.name = name; });
    if (f.empty())
        f = Rename<store::InvoiceRecord>(store, IndexKind::Invoices, FileId::Invoices,
                                         [&](store::InvoiceRecord& r) { r.invoiceName = name; });
    if (!f.empty()) return f;
    return "";
}

// ---- Start-up and a posting ---------------------------------------------------------------------

bool Sane(double v) { return std::isfinite(v) && std::fabs(v) < 1e9; }

// True when every amount the ledger check adds up is small enough for its sums to hold cents.
bool LedgerAmountsSane(const DataStore& store) {
    const store::RecordFile& accounts = store.file(FileId::Accounts);
    if (accounts.count() > 2000) return false;
    for (int no = 1; no <= accounts.count(); ++no) {
        store::AccountRecord a;
        if (!accounts.readRecord(no, &a)) return false;
        if (!Sane(a.debitTotal) || !Sane(a.creditTotal) || !Sane(a.balance)) return false;
    }
    const store::RecordFile& journal = store.file(FileId::Journal);
    if (journal.count() > 2000) return false;
    for (int no = 1; no <= journal.count(); ++no) {
        store::JournalRecord j;
        if (!journal.readRecord(no, &j)) return false;
        if (!Sane(j.debitAmount) || !Sane(j.creditAmount)) return false;
    }
    return true;
}

// A balanced entry between the first two standard accounts of the index (neither 360), posted as
// the General Ledger screen posts one: in one transaction with the next journal number.
Status PostBalancedEntry(DataStore& store, bool* posted) {
    *posted = false;
    std::vector<std::int16_t> picked;
    for (const store::NumberEntry& e : store.index(IndexKind::Accounts).numbers) {
        store::AccountRecord a;
        if (!store::FindAccount(store, static_cast<std::int16_t>(e.key), &a)) continue;
        if (a.accountNo == ledger::kCurrentEarnings || a.accountKind == "S") continue;
        if (std::find(picked.begin(), picked.end(), a.accountNo) != picked.end()) continue;
        picked.push_back(a.accountNo);
        if (picked.size() == 2) break;
    }
    if (picked.size() < 2) return Status::Ok();
    store::Transaction tx(store);
    ledger::Entry entry;
    entry.date = "15-01-26";
    entry.entryCode = "";
    entry.description = "FUZZ ENTRY";
    entry.reference = "FUZZ";
    entry.journalNo = store::AdvanceJournalNumber(store);
    entry.add(picked[0], 12.34, ledger::Side::Debit);
    entry.add(picked[1], 12.34, ledger::Side::Credit);
    Status s = ledger::PostEntry(store, entry);
    if (!s) {
        tx.abandon(s.message());
        return s;
    }
    s = tx.commit();
    *posted = s.ok();
    return s;
}

}  // namespace

// ---- Sections -----------------------------------------------------------------------------------

namespace {
constexpr std::string_view kMark = "@@";
}

Sections SplitSections(ByteView input) {
    Sections sections;
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    // A section begins with "@@" at the start of the input or of a line, its name runs to the end
    // of that line; its contents run to the newline before the next such line.
    std::size_t at = 0;
    auto nextMark = [&](std::size_t from) -> std::size_t {
        if (from == 0 && text.substr(0, kMark.size()) == kMark) return 0;
        const std::size_t found = text.find(std::string("\n") + std::string(kMark), from);
        return found == std::string_view::npos ? std::string_view::npos : found + 1;
    };
    at = nextMark(0);
    while (at != std::string_view::npos) {
        const std::size_t nameStart = at + kMark.size();
        const std::size_t nameEnd = text.find('\n', nameStart);
        if (nameEnd == std::string_view::npos) break;
        const std::string name(text.substr(nameStart, nameEnd - nameStart));
        const std::size_t next = nextMark(nameEnd);
        const std::size_t end = next == std::string_view::npos ? text.size() : next - 1;
        const std::size_t begin = nameEnd + 1;
        Bytes contents;
        if (end > begin)
            contents.assign(input.begin() + static_cast<std::ptrdiff_t>(begin),
                            input.begin() + static_cast<std::ptrdiff_t>(end));
        sections.emplace_back(name, std::move(contents));
        at = next;
    }
    return sections;
}

Bytes JoinSections(const Sections& sections) {
    Bytes out;
    for (const auto& [name, contents] : sections) {
        if (!out.empty()) out.push_back('\n');
        out.insert(out.end(), kMark.begin(), kMark.end());
        out.insert(out.end(), name.begin(), name.end());
        out.push_back('\n');
        out.insert(out.end(), contents.begin(), contents.end());
    }
    return out;
}

// ---- The cases ----------------------------------------------------------------------------------

std::vector<std::string> RecordTypeNames() {
    std::vector<std::string> names;
    for (const RecordType& t : kRecordTypes) names.emplace_back(t.name);
    return names;
}

Bytes NewRecordInput(std::size_t type) {
    Bytes input{static_cast<std::uint8_t>(type)};
    const Bytes record = kRecordTypes[type % kRecordTypeCount].newRecord();
    input.insert(input.end(), record.begin(), record.end());
    return input;
}

std::string RecordRoundTrip(ByteView input) {
    if (input.empty()) return "";
    const RecordType& type = kRecordTypes[input[0] % kRecordTypeCount];
    const std::string finding = type.roundTrip(input.subspan(1));
    return finding.empty() ? finding : std::string(type.name) + " record: " + finding;
}

std::string IndexFilesCase(ByteView input) {
    const Sections sections = SplitSections(input);
    Bytes ops;
    for (const auto& [name, contents] : sections) {
        if (name == "ops") ops = contents;
    }
    store::testing::TempDir dir;
    const GivenFiles given = WriteBooks(dir, sections, [](const std::string& name) {
        return IsIndexFile(name) || name == "rcv.dta" || name == "pyb.dta" || name == "inv.dta";
    });
    QuietMessages messages;
    Status s;
    {
        DataStore store(dir.path(), messages);
        s = Open(store);
        if (!s) return "start-up refused the books: " + s.message();
        for (const Kept& kept : kKept) {
            if (std::string f = CheckIndex(store, kept); !f.empty()) return "after start-up, " + f;
        }
        // The index files as given, read again mid-session.
        WriteBooks(dir, sections, IsIndexFile);
        for (const Kept& kept : kKept) {
            s = store::ReloadIndex(store, kept.kind);
            if (!s && s.message().empty()) return "reloading an index failed without a message";
        }
        std::vector<std::int32_t> numbers;
        std::vector<std::string> typed;
        LookUpTargets(store, ops, numbers, typed);
        if (std::string f = LookUpAll(store, numbers, typed); !f.empty()) return f;
        if (std::string f = AddAndRename(store, ops); !f.empty()) return f;
        for (const Kept& kept : kKept) {
            if (std::string f = CheckIndex(store, kept); !f.empty()) return "after the adds, " + f;
        }
        store::ShutDownDataStore(store);
    }
    if (std::string f = CheckNothingCut(dir, given); !f.empty()) return f;
    messages.texts.clear();
    DataStore store(dir.path(), messages);
    s = Open(store);
    if (!s) return "the books did not open again: " + s.message();
    for (const std::string& text : messages.texts) {
        if (text.find("did not match") != std::string::npos)
            return "the index files written by the adds did not match at the next start: " + text;
    }
    for (const Kept& kept : kKept) {
        if (std::string f = CheckIndex(store, kept); !f.empty()) return "at the next start, " + f;
    }
    return "";
}

std::string StartUpCase(ByteView input) {
    const Sections sections = SplitSections(input);
    store::testing::TempDir dir;
    const GivenFiles given = WriteBooks(dir, sections, [](const std::string&) { return true; });
    QuietMessages messages;
    Status s;
    {
        DataStore store(dir.path(), messages);
        s = Open(store);
        if (!s) {
            if (messages.texts.empty()) return "start-up refused the books without telling why";
            return CheckNothingCut(dir, given);
        }
        std::vector<std::int32_t> numbers;
        std::vector<std::string> typed;
        LookUpTargets(store, {}, numbers, typed);
        if (std::string f = LookUpAll(store, numbers, typed); !f.empty()) return f;

        const bool sane = LedgerAmountsSane(store);
        const Status before = ledger::CheckLedger(store);
        bool posted = false;
        messages.texts.clear();
        s = PostBalancedEntry(store, &posted);
        if (!s && s.message().empty()) return "the posting was refused without a message";
        if (posted && sane && before) {
            const Status after = ledger::CheckLedger(store);
            if (!after)
                return "books the ledger check accepted fail it after a balanced entry: " +
                       after.message();
        }
        store::ShutDownDataStore(store);
    }
    if (std::string f = CheckNothingCut(dir, given); !f.empty()) return f;
    DataStore store(dir.path(), messages);
    s = Open(store);
    if (!s) return "the books did not open again: " + s.message();
    return "";
}

}  // namespace fuzz
