// The posting commands on books near the file limits, each beside its floor: the time it takes to
// write the records the command changed, once, at the places the command wrote them, and to sync
// each changed file once. Every iteration runs the command through its commit, reads the books
// folder to find the records it changed (whole records of each record file, appends included),
// then writes exactly those records again as the floor: appended records are cut off first
// (untimed) so the floor appends them as the command did. The redo log is the commit's own
// overhead and is in no floor; a second floor adds the index entries the command changed.
//
// Counters, per command: bytes_written and syncs of its commit (DataStore::commitStats),
// index_bytes (the size of the index files it changed), floor_bytes, floor_syncs, floor_ms and
// time_ratio (command time over floor time).
//
// The books are generated once into a temporary folder on disk (syncs are the point, so not in
// memory): $ORVEL_BENCH_DIR when set, else /var/tmp. The folder is removed at the end, also when
// a command fails or the run is interrupted.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "invoicing/invoiceform.h"
#include "invoicing/posting.h"
#include "largebooks.h"
#include "ledger/journalentry.h"
#include "payables/chequerun.h"
#include "payables/payablelines.h"
#include "receivables/receipts.h"
#include "store/datastore.h"
#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/reportsink.h"
#include "store/testing/recordingmessages.h"

namespace {

using Clock = std::chrono::steady_clock;
using store::Answer;

constexpr int kIterations = 8;
const store::CivilDate kToday{15, 1, 2026};

// ---- The books folder: made once, removed at exit, on a failed command and on a signal. ----

std::string g_booksDir;

void RemoveBooks() {
    if (g_booksDir.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(g_booksDir, ec);
    g_booksDir.clear();
}

extern "C" void OnSignal(int sig) {
    RemoveBooks();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "commit_bench: %s\n", what.c_str());
    RemoveBooks();
    std::_Exit(1);
}

const std::string& BooksDir() {
    static const std::string dir = [] {
        const char* base = std::getenv("ORVEL_BENCH_DIR");
        std::string tmpl =
            std::string(base && *base ? base : "/var/tmp") + "/orvel-commit-bench-XXXXXX";
        if (!::mkdtemp(tmpl.data())) Fail("cannot make a folder under " + tmpl);
        g_booksDir = tmpl;
        std::atexit(RemoveBooks);
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, OnSignal);
        if (const store::Status s = bench::GenerateLargeBooks(tmpl); !s) Fail(s.message());
        return tmpl;
    }();
    return dir;
}

// ---- What a command changed, and the floor: writing that once. ----

struct FolderFile {
    std::string name;
    std::size_t recordLength;  // of an index file: its entry size
    bool index = false;
};

std::vector<FolderFile> FolderFiles() {
    std::vector<FolderFile> out;
    out.push_back({store::SpecOf(store::FileId::Settings).name,
                   store::SpecOf(store::FileId::Settings).recordLength});
    for (const store::FileSpec& f : store::kDataFiles) out.push_back({f.name, f.recordLength});
    for (store::IndexKind kind :
         {store::IndexKind::Invoices, store::IndexKind::Clients, store::IndexKind::Suppliers}) {
        const store::IndexFileFormat format{store::IndexFilesOf(kind)->wideKey};
        out.push_back({store::IndexFilesOf(kind)->numberFile, format.numberEntrySize(), true});
        out.push_back(
            {store::IndexFilesOf(kind)->nameFile, store::IndexFileFormat::kNameEntrySize, true});
    }
    return out;
}

using Snapshot = std::map<std::string, store::Bytes>;

Snapshot ReadFolder() {
    static const std::vector<FolderFile> files = FolderFiles();
    Snapshot out;
    for (const FolderFile& f : files) {
        store::Bytes& b = out[f.name];
        if (!store::ReadWholeFile(BooksDir() + "/" + f.name, b)) b.clear();
    }
    return out;
}

// A run of consecutive changed records of one file, as the command left them.
struct Run {
    std::size_t offset;
    store::Bytes bytes;
};
struct FileChange {
    std::string name;
    std::size_t oldSize;
    std::size_t newSize;
    std::vector<Run> runs;
};
struct Changes {
    std::vector<FileChange> records;
    std::vector<FileChange> indexEntries;  // the index entries that differ, by entry
    std::int64_t indexBytes = 0;
    std::int64_t recordBytes() const {
        std::int64_t n = 0;
        for (const FileChange& c : records) {
            for (const Run& r : c.runs) n += static_cast<std::int64_t>(r.bytes.size());
        }
        return n;
    }
};

Changes Diff(const Snapshot& before, const Snapshot& after) {
    static const std::vector<FolderFile> files = FolderFiles();
    Changes out;
    for (const FolderFile& f : files) {
        const store::Bytes& a = before.at(f.name);
        const store::Bytes& b = after.at(f.name);
        if (a == b) continue;
        if (f.index) out.indexBytes += static_cast<std::int64_t>(b.size());
        FileChange c{f.name, a.size(), b.size(), {}};
        const std::size_t len = f.recordLength;
        std::size_t runEnd = 0;
        for (std::size_t at = 0; at + len <= b.size(); at += len) {
            const bool changed = at + len > a.size() ||
                                 !std::equal(b.begin() + static_cast<std::ptrdiff_t>(at),
                                             b.begin() + static_cast<std::ptrdiff_t>(at + len),
                                             a.begin() + static_cast<std::ptrdiff_t>(at));
            if (!changed) continue;
            if (c.runs.empty() || runEnd != at) c.runs.push_back({at, {}});
            c.runs.back().bytes.insert(c.runs.back().bytes.end(),
                                       b.begin() + static_cast<std::ptrdiff_t>(at),
                                       b.begin() + static_cast<std::ptrdiff_t>(at + len));
            runEnd = at + len;
        }
        if (!c.runs.empty()) (f.index ? out.indexEntries : out.records).push_back(std::move(c));
    }
    return out;
}

// Writes the changed records again and syncs each changed file once; returns the seconds the
// writes and syncs took. The files end as the command left them.
double Floor(const std::vector<FileChange>& records) {
    std::vector<int> fds;
    for (const FileChange& c : records) {
        const std::string path = BooksDir() + "/" + c.name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) Fail("cannot open " + path);
        // Appended records are appended again.
        if (c.newSize > c.oldSize &&
            (::ftruncate(fd, static_cast<off_t>(c.oldSize)) != 0 || ::fsync(fd) != 0)) {
            Fail("cannot cut " + path + " back");
        }
        fds.push_back(fd);
    }
    const auto start = Clock::now();
    for (std::size_t i = 0; i < fds.size(); ++i) {
        for (const Run& r : records[i].runs) {
            if (::pwrite(fds[i], r.bytes.data(), r.bytes.size(), static_cast<off_t>(r.offset)) !=
                static_cast<ssize_t>(r.bytes.size())) {
                Fail("cannot write " + records[i].name);
            }
        }
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (::fsync(fds[i]) != 0) Fail("cannot sync " + records[i].name);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (int fd : fds) ::close(fd);
    return seconds;
}

// ---- The benchmark loop shared by every command. ----

struct OpenBooks {
    store::testing::RecordingMessages messages;
    store::DataStore store{BooksDir(), messages};
    OpenBooks() {
        store.clock().setToday(kToday);
        if (const store::Status s = store::LoadDataStore(store); !s) Fail(s.message());
    }
    ~OpenBooks() { store::ShutDownDataStore(store); }
};

// `prepare` fills the form for iteration i (untimed; it may write, as the screens do before the
// command); `run` is the command, true when it reported success.
void MeasureCommand(benchmark::State& state, const char* what,
                    const std::function<void(OpenBooks&, int)>& prepare,
                    const std::function<bool(OpenBooks&, int)>& run) {
    OpenBooks books;
    double commandSeconds = 0, floorSeconds = 0, floorWithIndexSeconds = 0;
    double bytes = 0, syncs = 0, indexBytes = 0, floorBytes = 0, floorSyncs = 0;
    int i = 0;
    for (auto _ : state) {
        prepare(books, i);
        const Snapshot before = ReadFolder();
        const auto start = Clock::now();
        const bool ok = run(books, i);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!ok || !books.messages.unexpected().empty()) {
            std::string told;
            for (const std::string& text : books.messages.texts()) told += " \"" + text + "\"";
            Fail(std::string(what) + ": the command failed; it said" + told);
        }
        state.SetIterationTime(seconds);
        bytes += static_cast<double>(books.store.commitStats().bytesWritten);
        syncs += books.store.commitStats().syncs;
        const Changes changes = Diff(before, ReadFolder());
        indexBytes += static_cast<double>(changes.indexBytes);
        floorBytes += static_cast<double>(changes.recordBytes());
        floorSyncs += static_cast<double>(changes.records.size());
        const double floor = Floor(changes.records);
        std::vector<FileChange> withIndex = changes.records;
        withIndex.insert(withIndex.end(), changes.indexEntries.begin(), changes.indexEntries.end());
        floorWithIndexSeconds += Floor(withIndex);
        commandSeconds += seconds;
        floorSeconds += floor;
        books.messages.clear();
        ++i;
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["bytes_written"] = benchmark::Counter(bytes, avg);
    state.counters["syncs"] = benchmark::Counter(syncs, avg);
    state.counters["index_bytes"] = benchmark::Counter(indexBytes, avg);
    state.counters["floor_bytes"] = benchmark::Counter(floorBytes, avg);
    state.counters["floor_syncs"] = benchmark::Counter(floorSyncs, avg);
    state.counters["floor_ms"] = benchmark::Counter(floorSeconds * 1000, avg);
    state.counters["time_ratio"] = floorSeconds > 0 ? commandSeconds / floorSeconds : 0;
    // The floor with the index entries the command changed: what the layout of the index files
    // makes any save write (an entry added in the middle of a sorted index moves those after it).
    state.counters["floor_with_index_ms"] = benchmark::Counter(floorWithIndexSeconds * 1000, avg);
    state.counters["ratio_with_index"] =
        floorWithIndexSeconds > 0 ? commandSeconds / floorWithIndexSeconds : 0;
}

// ---- The commands. ----

// The k-th tour supplier in the home currency of the generated books: supplier 100 + i is an
// airline when i % 5 == 0 and in the foreign currency when i % 7 == 0.
std::int16_t TourSupplier(int k) {
    for (int i = 1;; ++i) {
        if (i % 5 != 0 && i % 7 != 0 && k-- == 0) return static_cast<std::int16_t>(100 + i);
    }
}
const std::int16_t kToursSupplier = TourSupplier(0);
const std::int16_t kOtherSupplier = TourSupplier(1);

invoicing::LineBoxes Line(std::int16_t supplierNo, double cost) {
    invoicing::LineBoxes b;
    b.supplierNo = supplierNo;
    b.pax = 2;
    b.baseCost = cost;
    b.tax1 = 20;
    b.commission = 0.1;
    b.baseFare = cost + 50;
    b.stdFare = cost + 50;
    return b;
}

void BM_InvoiceSave(benchmark::State& state) {
    invoicing::InvoiceForm form;
    MeasureCommand(
        state, "invoice save",
        [&](OpenBooks& b, int i) {
            form = invoicing::InvoiceForm{};
            if (!invoicing::BeginNewInvoice(b.store, form)) Fail("no new invoice");
            form.clientNo = static_cast<std::int16_t>(100 + i);
            form.acctDate = "10-01-26";
            if (!invoicing::StoreDetailLine(b.store, form, 1, Line(kToursSupplier, 400)))
                Fail("line 1");
            if (!invoicing::StoreDetailLine(b.store, form, 2, Line(kOtherSupplier, 250)))
                Fail("line 2");
        },
        [&](OpenBooks& b, int) {
            b.messages.expect(Answer::Ok);  // "Save Current Invoice?"
            return invoicing::SaveInvoice(b.store, form, 2, Line(kOtherSupplier, 250)).saved;
        });
}
BENCHMARK(BM_InvoiceSave)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

// An invoice of the generated books with more than 100.00 owing, and its client.
store::InvoiceRecord OwingInvoice(store::DataStore& store, std::int32_t from) {
    for (std::int32_t no = from; no < from + 1000; ++no) {
        store::InvoiceRecord r;
        if (store::FindInvoice(store, no, &r) && r.balanceOwing > 100) return r;
    }
    Fail("no invoice owing");
}

void BM_Receipt(benchmark::State& state) {
    receivables::ReceiptForm form;
    MeasureCommand(
        state, "receipt",
        [&](OpenBooks& b, int i) {
            const store::InvoiceRecord inv = OwingInvoice(b.store, 2000 + 10 * i);
            form = receivables::ReceiptForm{};
            form.date = "10-01-26";
            form.clientText = std::to_string(inv.clientNo);
            form.accountText = "120";
            form.accountNo = 120;
            form.amount = 55;
            form.taxAmount = 5;
            form.invoiceNo = inv.invoiceNo;
            form.chequeNo = static_cast<std::int32_t>(500 + i);
            form.description = "CHEQUE RECEIVED";
        },
        [&](OpenBooks& b, int) { return receivables::PostReceipt(b.store, form).posted; });
}
BENCHMARK(BM_Receipt)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_JournalEntry(benchmark::State& state) {
    ledger::PendingEntry entry;
    MeasureCommand(
        state, "journal entry",
        [&](OpenBooks& b, int) {
            entry.clear();
            (void)ledger::EnterLine(b.store, entry, "106", 100, "12-01-26");
            (void)ledger::EnterLine(b.store, entry, "450", 60, "12-01-26");
            (void)ledger::EnterLine(b.store, entry, "460", 40, "12-01-26");
            if (entry.lineCount() != 3) Fail("the journal entry's lines were refused");
        },
        [&](OpenBooks& b, int) {
            return ledger::PostPendingEntry(b.store, entry,
                                            ledger::PostForm{"12-01-26", "GJ-1", "ACCRUAL", false})
                .posted;
        });
}
BENCHMARK(BM_JournalEntry)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DirectPayableWithCheque(benchmark::State& state) {
    payables::PayablesTransaction t;
    MeasureCommand(
        state, "direct payable",
        [&](OpenBooks&, int i) {
            t = payables::PayablesTransaction{};
            t.date = "12-01-26";
            t.supplierNo = TourSupplier(2 + i % 5);
            t.accountNo = 505;
            t.option = payables::ChequeOption::PrintCheck;
            t.amount = 80;
            t.reference = "OFFICE";
            t.description = "BROCHURES";
        },
        [&](OpenBooks& b, int) {
            b.messages.expect(Answer::No);  // "Reprint?"
            store::CaptureSink sink;
            return payables::PostPayablesTransaction(b.store, t, sink).posted;
        });
}
BENCHMARK(BM_DirectPayableWithCheque)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ChequeRun(benchmark::State& state) {
    payables::ChequeRun run;
    MeasureCommand(
        state, "cheque run",
        [&](OpenBooks& b, int i) {
            // A home-currency supplier with open lines, a different one each time; choosing it
            // and selecting its lines are the screen's steps before the run.
            for (int k = 100 + 10 * i;; ++k) {
                run = payables::ChequeRun{};
                if (!payables::ChooseRegisterSupplier(b.store, run, TourSupplier(k))) {
                    Fail("supplier refused");
                }
                if (!run.open.empty()) break;
            }
            const int lines = std::min(static_cast<int>(run.open.size()), 10);
            for (int l = 0; l < lines; ++l) payables::SelectRegisterLine(b.store, run, l);
        },
        [&](OpenBooks& b, int) {
            b.messages.expect(Answer::Ok);  // "Post Selected Items?"
            b.messages.expect(Answer::No);  // "Reprint?"
            store::CaptureSink sink;
            return payables::AcceptChequeRun(
                       b.store, run, {"14-01-26", payables::PaymentMethod::PrintCheck, ""}, sink)
                .accepted;
        });
}
BENCHMARK(BM_ChequeRun)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
