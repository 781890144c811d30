// The year end and the backups on books near the file limits, each beside the floor of copying
// the books once (the fifteen files read and written to another folder, each synced).
//
// Counters: copy_ms (the floor) and, per benchmark, its own time in ms and its ratio over the
// floor: year_end (every client, supplier, account and employee rewritten in one commit),
// save_compressed (a gzip backup with its manifest), save_plain, restore_compressed (the
// backup read, expanded and checked whole, then every file replaced in one commit and the books
// loaded again). Run by hand, never by ctest:
//   cmake --build build --target maintenance_bench && build/bench/maintenance_bench
// The books go into a temporary folder on disk ($ORVEL_BENCH_DIR or /var/tmp), removed at exit.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "backup/backupfiles.h"
#include "largebooks.h"
#include "ledger/yearend.h"
#include "store/commit.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/recordfile.h"
#include "store/testing/recordingmessages.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string g_root;   // the temporary folder
std::string g_books;  // the books in it
std::string g_place;  // the backup place in it

void RemoveAll() {
    if (g_root.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
    g_root.clear();
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "maintenance_bench: %s\n", what.c_str());
    RemoveAll();
    std::_Exit(1);
}

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The floor: every file of the books read and written once into `to`, each synced.
double CopyBooksOnce(const std::string& to) {
    std::filesystem::remove_all(to);
    std::filesystem::create_directories(to);
    const auto t0 = Clock::now();
    for (const char* name : backup::kBackupFiles) {
        store::Bytes bytes;
        if (!store::ReadWholeFile(g_books + "/" + name, bytes).ok()) Fail(name);
        const std::string path = to + "/" + name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) Fail("copy " + path);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) Fail("copy " + path);
            done += static_cast<std::size_t>(n);
        }
        if (::fsync(fd) != 0) Fail("sync " + path);
        ::close(fd);
    }
    return Seconds(t0);
}

double g_copy = 0;

void Report(benchmark::State& state, const char* name, double total, int n) {
    const double each = n ? total / n : 0;
    state.counters["copy_ms"] = g_copy * 1000;
    state.counters[std::string(name) + "_ms"] = each * 1000;
    state.counters["ratio"] = g_copy > 0 ? each / g_copy : 0;
}

struct Books {
    store::testing::RecordingMessages messages;
    store::DataStore store{g_books, messages};
    Books() {
        store.clock().setToday({15, 1, 2026});
        if (!store::LoadDataStore(store).ok()) Fail("start-up");
    }
    ~Books() { store::ShutDownDataStore(store); }
};

void BM_CopyBooksOnce(benchmark::State& state) {
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const double s = CopyBooksOnce(g_root + "/copy");
        total += s;
        state.SetIterationTime(s);
        ++n;
    }
    g_copy = total / n;
    state.counters["copy_ms"] = g_copy * 1000;
}
BENCHMARK(BM_CopyBooksOnce)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_YearEnd(benchmark::State& state) {
    Books books;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        // Each iteration closes one more year: the date is set back so it has passed.
        books.store.settings.yearEndDate = store::DateToDayNumber("31-12-25");
        const auto t0 = Clock::now();
        store::Transaction tx(books.store);
        if (!ledger::StageYearEnd(books.store, false).ok() || !tx.commit().ok()) Fail("year end");
        const double s = Seconds(t0);
        total += s;
        state.SetIterationTime(s);
        ++n;
    }
    Report(state, "year_end", total, n);
}
BENCHMARK(BM_YearEnd)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void Save(benchmark::State& state, bool compress, const char* name) {
    Books books;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(g_place);
        std::string folder;
        const auto t0 = Clock::now();
        if (!backup::SaveBackup(books.store, g_place, compress, "2026-01-15 10:42:07", {}, &folder)
                 .ok())
            Fail("save");
        const double s = Seconds(t0);
        total += s;
        state.SetIterationTime(s);
        ++n;
    }
    Report(state, name, total, n);
}

void BM_SaveCompressed(benchmark::State& state) { Save(state, true, "save_compressed"); }
BENCHMARK(BM_SaveCompressed)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_SavePlain(benchmark::State& state) { Save(state, false, "save_plain"); }
BENCHMARK(BM_SavePlain)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RestoreCompressed(benchmark::State& state) {
    Books books;
    std::filesystem::remove_all(g_place);
    std::string folder;
    if (!backup::SaveBackup(books.store, g_place, true, "2026-01-15 10:42:07", {}, &folder).ok())
        Fail("save");
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        backup::CheckedBackup checked;
        if (!backup::CheckBackup(folder, &checked).ok()) Fail("check");
        if (const store::Status s = backup::RestoreBackup(books.store, checked); !s)
            Fail("restore: " + s.message());
        const double s = Seconds(t0);
        total += s;
        state.SetIterationTime(s);
        ++n;
    }
    Report(state, "restore_compressed", total, n);
}
BENCHMARK(BM_RestoreCompressed)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const char* base = std::getenv("ORVEL_BENCH_DIR");
    std::string tmpl =
        std::string(base && *base ? base : "/var/tmp") + "/orvel-maintenance-bench-XXXXXX";
    if (!::mkdtemp(tmpl.data())) Fail("cannot make a folder under " + tmpl);
    g_root = tmpl;
    g_books = g_root + "/books";
    g_place = g_root + "/backups";
    std::filesystem::create_directories(g_books);
    if (const store::Status s = bench::GenerateLargeBooks(g_books); !s) Fail(s.message());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveAll();
    return 0;
}
