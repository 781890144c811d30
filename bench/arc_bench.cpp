// The weekly ARC settlement on books near the file limits: a week of 3,000 open tickets among
// 30,000 payables lines, listed ("D&isplay") and settled by a final run (report, tickets,
// airlines, entry and week in one commit), each beside the floor of reading pyd.dta once.
//
// Counters: list_ms and settle_ms per iteration, read_pyd_ms (the floor: pyd.dta read whole,
// once), list_ratio and settle_ratio over it, tickets (listed). Run by hand, never by ctest:
//   cmake --build build --target arc_bench && build/bench/arc_bench
// The books go into a temporary folder on disk ($ORVEL_BENCH_DIR or /var/tmp), removed at exit.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "largebooks.h"
#include "payables/arc.h"
#include "store/commit.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/records/payablerecord.h"
#include "store/records/supplierrecord.h"
#include "store/reportsink.h"
#include "store/testing/recordingmessages.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTickets = 3000;
constexpr const char* kStart = "05-01-26";
constexpr const char* kEnd = "11-01-26";

std::string g_dir;

void RemoveBooks() {
    if (g_dir.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    g_dir.clear();
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "arc_bench: %s\n", what.c_str());
    RemoveBooks();
    std::_Exit(1);
}

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Makes the first kTickets payables lines open tickets of the week, at the generated airlines
// (supplier 100 + i is an airline when i % 5 == 0), every third one paid by card; one commit.
void OpenTheWeek(store::DataStore& store) {
    store::Transaction tx(store);
    store::RecordFile& f = store.file(store::FileId::Payables);
    for (int no = 1; no <= kTickets; ++no) {
        store::PayableRecord r;
        if (!f.readRecord(no, &r).ok()) Fail("payables line " + std::to_string(no));
        const auto airline = static_cast<std::int16_t>(105 + 5 * (no % 50));
        store::SupplierRecord s;
        if (!store::FindSupplier(store, airline, &s)) Fail("airline " + std::to_string(airline));
        r.status = "B";
        r.entryDate = store::DateText({5 + no % 7, 1, 2026});
        r.reference = std::to_string(1000000000 + no);
        r.supplierNo = airline;
        r.supplierClass = "A";
        r.cardPaid = no % 3 == 0 ? "C" : " ";
        r.baseCost = 400 + no % 100;
        r.tax1 = 25;
        r.tax2 = 0;
        r.commission = 36;
        r.taxAmount = 2.52f;
        r.balance = r.cardPaid == "C" ? -38.52 : r.baseCost + 25 - 38.52;
        r.paidMark = " ";
        if (!f.writeRecord(no, r).ok()) Fail("writing line " + std::to_string(no));
    }
    store.settings.yearEndDate = store::DateToDayNumber("31-12-26");
    store.settings.arcNextDate = std::to_string(store::DateToDayNumber(kStart));
    if (!store.saveSettings().ok() || !tx.commit().ok()) Fail("opening the week");
}

void BM_ArcWeekOf3000Tickets(benchmark::State& state) {
    store::testing::RecordingMessages messages;
    store::DataStore store{g_dir, messages};
    store.clock().setToday({15, 1, 2026});
    if (!store::LoadDataStore(store).ok()) Fail("start-up");
    double list = 0, settle = 0, floor = 0, tickets = 0;
    int n = 0;
    for (auto _ : state) {
        OpenTheWeek(store);  // untimed: the week open again for this iteration
        auto t0 = Clock::now();
        store::Bytes all;
        if (!store.file(store::FileId::Payables).readAll(all).ok()) Fail("reading pyd.dta");
        benchmark::DoNotOptimize(all.data());
        floor += Seconds(t0);

        payables::ArcSettlement arc;
        t0 = Clock::now();
        if (!payables::ListArcPeriod(store, arc, kStart, kEnd).ok()) Fail("listing");
        list += Seconds(t0);
        payables::PickAllArcEntries(store, arc);
        tickets += static_cast<double>(arc.bottom.size());

        store::CaptureSink sink;
        t0 = Clock::now();
        const payables::ArcRunResult r = payables::RunArcSettlement(
            store, arc,
            {kStart, kEnd, "12-01-26", "", payables::ArcOutput::Print, payables::ArcMode::Final},
            sink);
        const double s = Seconds(t0);
        if (!r.settled) Fail("the final run did not settle: " + r.status.message());
        settle += s;
        state.SetIterationTime(s);
        ++n;
    }
    store::ShutDownDataStore(store);
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["read_pyd_ms"] = benchmark::Counter(floor * 1000, avg);
    state.counters["list_ms"] = benchmark::Counter(list * 1000, avg);
    state.counters["settle_ms"] = benchmark::Counter(settle * 1000, avg);
    state.counters["tickets"] = benchmark::Counter(tickets, avg);
    state.counters["list_ratio"] = floor > 0 ? list / floor : 0;
    state.counters["settle_ratio"] = floor > 0 ? settle / floor : 0;
    (void)n;
}
BENCHMARK(BM_ArcWeekOf3000Tickets)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const char* base = std::getenv("ORVEL_BENCH_DIR");
    std::string tmpl = std::string(base && *base ? base : "/var/tmp") + "/orvel-arc-bench-XXXXXX";
    if (!::mkdtemp(tmpl.data())) Fail("cannot make a folder under " + tmpl);
    g_dir = tmpl;
    if (const store::Status s = bench::GenerateLargeBooks(g_dir); !s) Fail(s.message());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveBooks();
    return 0;
}
