// The long reports on full books (about 32,000 invoices, 30,000 payables lines, 32,000 journal
// lines, 30,000 receipts), each beside the floor of reading its files once: every record file
// the report needs read whole and every record decoded once, in the same run. Reported per
// report: `floor_ms` and `ratio` (report over floor); `raw_ms` is the bare read of the files
// without decoding. The reports write to a sink that keeps nothing, so the time is the report's
// own (reading, gathering, formatting). The books go into $ORVEL_BENCH_DIR or the temporary
// folder and are removed at exit. Run by hand, never by ctest:
//   cmake --build build --target report_bench && build/bench/report_bench

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "largebooks.h"
#include "ledger/accountingreports.h"
#include "receivables/reports.h"
#include "store/datastore.h"
#include "store/recordfile.h"
#include "store/records/accountrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/journalrecord.h"
#include "store/records/payablerecord.h"
#include "store/records/receiptrecord.h"
#include "store/reportrequest.h"
#include "store/reportsink.h"
#include "store/testing/recordingmessages.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string g_root;

const std::string& FullBooks() {
    static const std::string dir = [] {
        const char* base = std::getenv("ORVEL_BENCH_DIR");
        std::string tmpl =
            ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "orvel-reports-XXXXXX";
        if (!::mkdtemp(tmpl.data())) std::abort();
        g_root = tmpl;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(g_root, ec);
        });
        const std::string d = g_root + "/books";
        fs::create_directories(d);
        if (const store::Status s = bench::GenerateLargeBooks(d); !s) {
            std::fprintf(stderr, "%s\n", s.message().c_str());
            std::abort();
        }
        return d;
    }();
    return dir;
}

// A sink that keeps nothing: it counts the lines and the characters written.
class CountingSink : public store::ReportSink {
  public:
    std::size_t lines = 0;
    std::size_t characters = 0;

  protected:
    store::ReportStatus doOpen(const std::string&, int) override { return {}; }
    store::ReportStatus doPlace(int, int, const store::ReportLine& line) override {
        ++lines;
        for (const store::TextRun& run : line.runs) characters += run.text.size();
        return {};
    }
    store::ReportStatus doNewPage() override { return {}; }
    store::ReportStatus doEnd() override { return {}; }
};

struct OpenBooks {
    explicit OpenBooks(const std::string& dir) : store(dir, messages) {
        if (!store::LoadDataStore(store)) std::abort();
        store.clock().setToday({15, 6, 2026});
    }
    ~OpenBooks() { store::ShutDownDataStore(store); }
    store::testing::RecordingMessages messages;
    store::DataStore store;
};

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The floor: each file read whole once and each of its records decoded once.
template <class R>
std::size_t ReadAndDecode(const store::DataStore& store, store::FileId id, bool decode) {
    store::Bytes all;
    if (!store.file(id).readAll(all)) std::abort();
    if (!decode) return all.size();
    R record;
    std::size_t n = 0;
    for (std::size_t off = 0; off + R::kLength <= all.size(); off += R::kLength) {
        if (Decode(store::ByteView(all.data() + off, R::kLength), &record)) ++n;
    }
    benchmark::DoNotOptimize(record);
    return n;
}

template <class Report, class Floor>
void AgainstFloor(benchmark::State& state, Report report, Floor floor) {
    OpenBooks books(FullBooks());
    double opTotal = 0, floorTotal = 0, rawTotal = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        benchmark::DoNotOptimize(floor(books.store, false));
        rawTotal += Seconds(t);
        t = Clock::now();
        benchmark::DoNotOptimize(floor(books.store, true));
        floorTotal += Seconds(t);
        CountingSink sink;
        t = Clock::now();
        if (!report(books.store, sink)) std::abort();
        const double spent = Seconds(t);
        opTotal += spent;
        lines = sink.lines;
        state.SetIterationTime(spent);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorTotal / n * 1000;
    state.counters["raw_ms"] = rawTotal / n * 1000;
    state.counters["ratio"] = floorTotal > 0 ? opTotal / floorTotal : 0;
    state.counters["lines"] = static_cast<double>(lines);
}

store::ReportRequest Request(const char* kind) {
    store::ReportRequest r;
    r.kind = kind;
    r.print = true;
    r.startDate = "01-01-90";  // 1990
    r.endDate = "31-12-89";    // 2089: every line of the books
    return r;
}

void BM_GeneralJournal(benchmark::State& state) {
    AgainstFloor(
        state,
        [](store::DataStore& s, store::ReportSink& sink) {
            return ledger::GeneralJournal(s, Request("J"), sink).ok();
        },
        [](const store::DataStore& s, bool decode) {
            return ReadAndDecode<store::AccountRecord>(s, store::FileId::Accounts, decode) +
                   ReadAndDecode<store::JournalRecord>(s, store::FileId::Journal, decode);
        });
}

void BM_GeneralLedgerAllAccounts(benchmark::State& state) {
    AgainstFloor(
        state,
        [](store::DataStore& s, store::ReportSink& sink) {
            store::ReportRequest r = Request("L");
            r.startAccount = "100";
            r.endAccount = "999";
            return ledger::GeneralLedgerReport(s, r, sink).ok();
        },
        [](const store::DataStore& s, bool decode) {
            return ReadAndDecode<store::AccountRecord>(s, store::FileId::Accounts, decode) +
                   ReadAndDecode<store::JournalRecord>(s, store::FileId::Journal, decode);
        });
}

void BM_BalanceSheet(benchmark::State& state) {
    AgainstFloor(
        state,
        [](store::DataStore& s, store::ReportSink& sink) {
            store::ReportRequest r = Request("B");
            r.month = 5;
            return ledger::BalanceSheet(s, r, sink).ok();
        },
        [](const store::DataStore& s, bool decode) {
            return ReadAndDecode<store::AccountRecord>(s, store::FileId::Accounts, decode) +
                   ReadAndDecode<store::InvoiceRecord>(s, store::FileId::Invoices, decode) +
                   ReadAndDecode<store::PayableRecord>(s, store::FileId::Payables, decode);
        });
}

void BM_InvoiceAging(benchmark::State& state) {
    AgainstFloor(
        state,
        [](store::DataStore& s, store::ReportSink& sink) {
            store::ReportRequest r = Request("INV");
            r.endDate = "15-06-26";
            return receivables::InvoiceAging(s, r, sink).ok();
        },
        [](const store::DataStore& s, bool decode) {
            return ReadAndDecode<store::ReceiptRecord>(s, store::FileId::Receipts, decode) +
                   ReadAndDecode<store::InvoiceRecord>(s, store::FileId::Invoices, decode);
        });
}

}  // namespace

BENCHMARK(BM_GeneralJournal)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneralLedgerAllAccounts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceSheet)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoiceAging)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
