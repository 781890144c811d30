// What a user waits for on books of 10%, 50% and 100% of the file limits, each beside a floor
// measured in the same run: the bytes the operation cannot do without, read the cheapest way (a
// whole small file read once, or the needed fields of a large file through a mapping). Every
// benchmark times its operation and its floor by turns and reports `floor_ms` and `ratio`
// (operation over floor); the series over the three sizes shows the cost grows no faster than
// the books.
//
//   - StartUp: the core's start-up (LoadDataStore) with the index files; floor: every record
//     file opened, the settings, the accounts and the six index files read whole, the number
//     fields of inv.dta, rcv.dta and pyb.dta (start-up checks the index files against them), the
//     keys of itn.dta and pro.dta.
//   - StartUpReadBack: StartUp after the books' pages were dropped from the page cache and read
//     back by one start (as after a restart of the machine); same floor.
//   - StartUpFreshProcess: what the user waits for at a start: a fresh process (the small
//     startup_probe, store_core alone) that runs the core's start-up on the books and ends;
//     floor: the same program started to read the bytes StartUp's floor reads, and end.
//   - StartUpRebuildingIndexes: the same with the six index files deleted first; floor: also the
//     key fields of inv.dta, rcv.dta and pyb.dta, and the six files written and synced.
//   - ClientPickList, InvoicePickList: the "XX" lists as the look-up box gets them, with the
//     lines of a full list view made (the view makes only the rows it shows); floor: the name
//     index file and the name field of every record.
//   - DetailInquiry: the detail display of one invoice; floor: the invoice-number fields of
//     rcd.dta and pyd.dta.
//   - ProgramToWindow: exec of the real program (offscreen, ORVEL_EXIT_WHEN_SHOWN=1) until it
//     has shown its main window and ended, with its peak memory (`peak_mb`); floor: the same
//     program on empty books (`floor_peak_mb`).
//
// The commits (invoice save, receipt, journal entry, with bytes written and syncs per save) are
// timed by commit_bench. The books go into a temporary folder ($ORVEL_BENCH_DIR, else the
// system's temporary folder) that is removed at exit. Run by hand, never by ctest:
//   cmake --build build --target store_bench orvel && build/bench/store_bench

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "floors.h"
#include "invoicing/detailinquiry.h"
#include "largebooks.h"
#include "store/datastore.h"
#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/itineraryrecord.h"
#include "store/records/payablerecord.h"
#include "store/records/profilerecord.h"
#include "store/records/receiptrecord.h"
#include "store/records/supplierrecord.h"
#include "store/reportsink.h"
#include "store/testing/recordingmessages.h"

extern char** environ;

namespace {

using bench::kIndexFiles;
using bench::ReadField;
using bench::ReadWhole;
using bench::StartUpFloor;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The root folder of every set of books, removed at exit (a namespace-scope string outlives the
// exit handler).
std::string g_root;

const std::string& Root() {
    if (g_root.empty()) {
        const char* base = std::getenv("ORVEL_BENCH_DIR");
        std::string tmpl =
            ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "orvel-bench-XXXXXX";
        if (!::mkdtemp(tmpl.data())) std::abort();
        g_root = tmpl;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(g_root, ec);
        });
    }
    return g_root;
}

// The books of `percent` % of full books, made once.
const std::string& Books(int percent) {
    static std::map<int, std::string> made;
    if (auto it = made.find(percent); it != made.end()) return it->second;
    const std::string dir = Root() + "/books" + std::to_string(percent);
    fs::create_directories(dir);
    bench::BookSizes sizes;
    const auto part = [percent](int n) { return n * percent / 100; };
    sizes = {part(sizes.clients),    part(sizes.suppliers), part(sizes.invoices),
             part(sizes.payables),   part(sizes.journal),   part(sizes.receipts),
             part(sizes.itineraries)};
    if (const store::Status s = bench::GenerateLargeBooks(dir, sizes); !s) {
        std::fprintf(stderr, "%s\n", s.message().c_str());
        std::abort();
    }
    return made[percent] = dir;
}

// Empty books: only the settings record of the generated books, so no first-start question.
const std::string& EmptyBooks() {
    static const std::string dir = [] {
        const std::string d = Root() + "/empty";
        fs::create_directories(d);
        fs::copy_file(Books(10) + "/dfl.dta", d + "/dfl.dta");
        return d;
    }();
    return dir;
}

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Times `op` as the benchmark's own time and `floor` beside it, by turns; `prepare` runs
// untimed before each turn.
template <class Op, class Floor, class Prepare = void (*)()>
void AgainstFloor(
    benchmark::State& state, Op op, Floor floor, Prepare prepare = [] {}) {
    double opTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        prepare();
        auto t = Clock::now();
        floor();
        floorTotal += Seconds(t);
        t = Clock::now();
        op();
        const double spent = Seconds(t);
        opTotal += spent;
        state.SetIterationTime(spent);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorTotal / n * 1000;
    state.counters["ratio"] = floorTotal > 0 ? opTotal / floorTotal : 0;
}

// Floors -------------------------------------------------------------------------------------

// Operations ---------------------------------------------------------------------------------

struct OpenBooks {
    explicit OpenBooks(const std::string& dir) : store(dir, messages) {
        if (!store::LoadDataStore(store)) std::abort();
    }
    ~OpenBooks() { store::ShutDownDataStore(store); }
    store::testing::RecordingMessages messages;
    store::DataStore store;
};

// The core's start-up on `dir` against its floor, after one untimed start.
void TimeStartUp(benchmark::State& state, const std::string& dir) {
    { OpenBooks first(dir); }
    AgainstFloor(
        state,
        [&] {
            OpenBooks books(dir);
            benchmark::DoNotOptimize(books.store.count(store::FileId::Invoices));
        },
        [&] { benchmark::DoNotOptimize(StartUpFloor(dir)); });
}

void BM_StartUp(benchmark::State& state) {
    TimeStartUp(state, Books(static_cast<int>(state.range(0))));
}

void BM_StartUpRebuildingIndexes(benchmark::State& state) {
    const std::string& dir = Books(static_cast<int>(state.range(0)));
    std::map<std::string, store::Bytes> saved;
    for (const char* name : kIndexFiles) {
        if (!store::ReadWholeFile(dir + "/" + name, saved[name])) std::abort();
    }
    AgainstFloor(
        state,
        [&] {
            OpenBooks books(dir);
            benchmark::DoNotOptimize(books.store.count(store::FileId::Invoices));
        },
        [&] {
            benchmark::DoNotOptimize(StartUpFloor(dir, false));
            // Besides the number fields the floor reads already: the names.
            std::uint64_t sum = 0;
            sum += ReadField(dir + "/inv.dta", store::InvoiceRecord::kLength,
                             store::invoice_offsets::kInvoiceName, 32);
            sum += ReadField(dir + "/rcv.dta", store::ClientRecord::kLength,
                             store::client_offsets::kName, 32);
            sum += ReadField(dir + "/pyb.dta", store::SupplierRecord::kLength,
                             store::supplier_offsets::kName, 32);
            benchmark::DoNotOptimize(sum);
            for (const auto& [name, bytes] : saved) {
                const std::string floorFile = dir + "/floor-" + name;
                const int fd =
                    ::open(floorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (fd < 0 ||
                    ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
                    ::fsync(fd) != 0) {
                    std::abort();
                }
                ::close(fd);
                ::unlink(floorFile.c_str());
            }
        },
        [&] {
            for (const char* name : kIndexFiles) fs::remove(dir + "/" + name);
        });
    // Leave the books as they were made.
    { OpenBooks rebuilt(dir); }
}

// What the look-up box shows of a pick list: the lines of its view's rows (a tall view holds
// about 30); the size of the list.
std::size_t ShownPickList(const store::PickLines& list) {
    constexpr std::size_t kShownRows = 30;
    for (std::size_t row = 0; row < std::min(list.size(), kShownRows); ++row) {
        benchmark::DoNotOptimize(list.line(row));
    }
    return list.size();
}

void BM_ClientPickList(benchmark::State& state) {
    const std::string& dir = Books(static_cast<int>(state.range(0)));
    OpenBooks books(dir);
    std::size_t lines = 0;
    AgainstFloor(
        state, [&] { lines = ShownPickList(store::ClientPickLines(books.store, "XX")); },
        [&] {
            benchmark::DoNotOptimize(ReadWhole(dir + "/rcs.dta") +
                                     ReadField(dir + "/rcv.dta", store::ClientRecord::kLength,
                                               store::client_offsets::kName, 32));
        });
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_InvoicePickList(benchmark::State& state) {
    const std::string& dir = Books(static_cast<int>(state.range(0)));
    OpenBooks books(dir);
    std::size_t lines = 0;
    AgainstFloor(
        state, [&] { lines = ShownPickList(store::InvoicePickLines(books.store, "XX")); },
        [&] {
            benchmark::DoNotOptimize(ReadWhole(dir + "/ins.dta") +
                                     ReadField(dir + "/inv.dta", store::InvoiceRecord::kLength,
                                               store::invoice_offsets::kInvoiceName, 32));
        });
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_DetailInquiry(benchmark::State& state) {
    const std::string& dir = Books(static_cast<int>(state.range(0)));
    OpenBooks books(dir);
    std::size_t lines = 0;
    AgainstFloor(
        state,
        [&] {
            store::CaptureSink sink;
            if (invoicing::ShowInvoiceDetail(books.store, 1003, invoicing::DetailForm::Display,
                                             sink)
                    .outcome != invoicing::DetailOutcome::Shown) {
                std::abort();
            }
            lines = sink.text().size();
        },
        [&] {
            benchmark::DoNotOptimize(ReadField(dir + "/rcd.dta", store::ReceiptRecord::kLength,
                                               store::receipt_offsets::kInvoiceNo, 4) +
                                     ReadField(dir + "/pyd.dta", store::PayableRecord::kLength,
                                               store::payable_offsets::kInvoiceNo, 4));
        });
    state.counters["text_bytes"] = static_cast<double>(lines);
}

// Runs the program on `dir` to its main window; its peak memory in kB. A forked child's peak
// starts at its parent's (the pages are shared at the fork and the mark survives exec), so the
// program is started from a fresh small copy of this benchmark (`--run-orvel`), never from the
// one holding the books.
long ExecProgram(const char* program, const std::string& dir, char* const* argv) {
    std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen", "ORVEL_EXIT_WHEN_SHOWN=1"};
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::execve(program, argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s on %s did not end well (status %d)\n", program, dir.c_str(),
                     status);
        std::abort();
    }
    return usage.ru_maxrss;
}

struct ProgramRun {
    double seconds;  // from fork to the end of the program, as the small copy measured it
    double peakMb;
};

// The whole start of the program, through the small copy.
ProgramRun RunProgram(const std::string& dir) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string flag = "--run-orvel";
    std::string where = dir;
    char* argv[] = {self.data(), flag.data(), where.data(), nullptr};
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    const pid_t pid = ::fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::execv(self.c_str(), argv);
        ::_exit(127);
    }
    ::close(fds[1]);
    char text[64] = {};
    const ssize_t n = ::read(fds[0], text, sizeof text - 1);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    long kb = 0;
    double seconds = 0;
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text, "%ld %lf", &kb, &seconds) != 2) {
        std::abort();
    }
    return {seconds, static_cast<double>(kb) / 1024.0};
}

void BM_ProgramToWindow(benchmark::State& state) {
    const std::string& dir = Books(static_cast<int>(state.range(0)));
    const std::string& empty = EmptyBooks();
    RunProgram(empty);  // the first start writes the starter records
    RunProgram(dir);
    double floorTotal = 0, opTotal = 0, peak = 0, floorPeak = 0;
    for (auto _ : state) {
        const ProgramRun floor = RunProgram(empty);
        const ProgramRun run = RunProgram(dir);
        floorTotal += floor.seconds;
        opTotal += run.seconds;
        floorPeak = std::max(floorPeak, floor.peakMb);
        peak = std::max(peak, run.peakMb);
        state.SetIterationTime(run.seconds);
    }
    state.counters["floor_ms"] = floorTotal / static_cast<double>(state.iterations()) * 1000;
    state.counters["ratio"] = opTotal / floorTotal;
    state.counters["peak_mb"] = peak;
    state.counters["floor_peak_mb"] = floorPeak;
}

// Runs the start-up probe (bench/startup_probe.cpp) as `probe MODE DIR` through posix_spawn
// (which does not copy this process) and returns the seconds from the spawn to its end.
double SpawnProbe(const char* mode, const std::string& dir) {
    std::string probe = STARTUP_PROBE;
    std::string flag = mode;
    std::string where = dir;
    char* argv[] = {probe.data(), flag.data(), where.data(), nullptr};
    const auto t = Clock::now();
    pid_t pid = 0;
    if (::posix_spawn(&pid, probe.c_str(), nullptr, nullptr, argv, environ) != 0) std::abort();
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s %s did not end well (status %d)\n", mode, dir.c_str(), status);
        std::abort();
    }
    return Seconds(t);
}

// Drops the pages of every file of `dir` from the page cache (after writing them out), so they
// are next read from the disk, as after a restart of the machine.
void EvictFromPageCache(const std::string& dir) {
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        const int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// StartUp on books whose pages were dropped from the page cache and read back by one start:
// the cache as the first start after a restart leaves it, where the generated books' pages are
// still those their writing made. Run last, since it leaves the books in that state.
void BM_StartUpReadBack(benchmark::State& state) {
    const std::string& dir = Books(static_cast<int>(state.range(0)));
    EvictFromPageCache(dir);
    TimeStartUp(state, dir);
}

void BM_StartUpFreshProcess(benchmark::State& state) {
    const std::string& dir = Books(static_cast<int>(state.range(0)));
    SpawnProbe("startup", dir);
    double floorTotal = 0, opTotal = 0;
    for (auto _ : state) {
        floorTotal += SpawnProbe("floor", dir);
        const double spent = SpawnProbe("startup", dir);
        opTotal += spent;
        state.SetIterationTime(spent);
    }
    state.counters["floor_ms"] = floorTotal / static_cast<double>(state.iterations()) * 1000;
    state.counters["ratio"] = opTotal / floorTotal;
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("percent")->Arg(10)->Arg(50)->Arg(100)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}

BENCHMARK(BM_StartUp)->Apply(Sizes);
BENCHMARK(BM_StartUpFreshProcess)->Apply(Sizes)->Iterations(200);
BENCHMARK(BM_StartUpRebuildingIndexes)->Apply(Sizes);
BENCHMARK(BM_ClientPickList)->Apply(Sizes);
BENCHMARK(BM_InvoicePickList)->Apply(Sizes);
BENCHMARK(BM_DetailInquiry)->Apply(Sizes);
BENCHMARK(BM_ProgramToWindow)->Apply(Sizes)->Iterations(20);
BENCHMARK(BM_StartUpReadBack)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--run-orvel") == 0) {
        char* programArgv[] = {const_cast<char*>(ORVEL_PROGRAM), nullptr};
        const auto t = Clock::now();
        const long kb = ExecProgram(ORVEL_PROGRAM, argv[2], programArgv);
        std::printf("%ld %.9f\n", kb, Seconds(t));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
