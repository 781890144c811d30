// Start-up on books near the file limits, with and without the index files, beside the time it
// takes just to read the bytes start-up must read (the floor) and to read every file once.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "largebooks.h"
#include "store/datastore.h"
#include "store/recordfile.h"
#include "store/testing/recordingmessages.h"

namespace {

// The books folder, removed at exit. A namespace-scope string outlives the exit handler, which
// runs before the destructors of statics made after it was registered (BooksDir's own).
std::string g_booksDir;

const std::string& BooksDir() {
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "orvel-bench-XXXXXX").string();
        const std::string made = ::mkdtemp(tmpl.data());
        g_booksDir = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(g_booksDir, ec);
        });
        const store::Status s = bench::GenerateLargeBooks(made);
        if (!s) std::fprintf(stderr, "%s\n", s.message().c_str());
        return made;
    }();
    return dir;
}

const char* const kIndexFiles[] = {"ini.dta", "ins.dta", "rci.dta",
                                   "rcs.dta", "pyi.dta", "pys.dta"};

void StartUp() {
    store::testing::RecordingMessages messages;
    store::DataStore books(BooksDir(), messages);
    const store::Status s = store::LoadDataStore(books);
    benchmark::DoNotOptimize(books.count(store::FileId::Invoices));
    if (!s || books.index(store::IndexKind::Itineraries).numbers.size() != 6000 ||
        books.index(store::IndexKind::Invoices).numbers.size() != 32000) {
        std::abort();
    }
    store::ShutDownDataStore(books);
}

void BM_StartUpWithIndexFiles(benchmark::State& state) {
    StartUp();  // make sure the index files exist
    for (auto _ : state) StartUp();
}
BENCHMARK(BM_StartUpWithIndexFiles)->Unit(benchmark::kMillisecond);

void BM_StartUpWithoutIndexFiles(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* name : kIndexFiles) std::filesystem::remove(BooksDir() + "/" + name);
        state.ResumeTiming();
        StartUp();
    }
}
BENCHMARK(BM_StartUpWithoutIndexFiles)->Unit(benchmark::kMillisecond);

void ReadFiles(benchmark::State& state, std::initializer_list<const char*> names) {
    StartUp();
    for (auto _ : state) {
        std::size_t total = 0;
        store::Bytes bytes;
        for (const char* name : names) {
            if (!store::ReadWholeFile(BooksDir() + "/" + name, bytes)) std::abort();
            total += bytes.size();
        }
        benchmark::DoNotOptimize(total);
    }
}

// The floor: the bytes a start-up with index files has to read.
void BM_ReadStartUpBytesOnce(benchmark::State& state) {
    ReadFiles(state, {"dfl.dta", "acc.dta", "ini.dta", "ins.dta", "rci.dta", "rcs.dta", "pyi.dta",
                      "pys.dta", "itn.dta", "pro.dta"});
}
BENCHMARK(BM_ReadStartUpBytesOnce)->Unit(benchmark::kMillisecond);

// Every record file of the books, once.
void BM_ReadAllBooksOnce(benchmark::State& state) {
    ReadFiles(state, {"dfl.dta", "acc.dta", "acd.dta", "inv.dta", "rcv.dta", "rcd.dta", "pyb.dta",
                      "pyd.dta", "prl.dta", "prd.dta", "itn.dta", "vcd.dta", "vcr.dta", "srv.dta",
                      "pro.dta", "ini.dta", "ins.dta", "rci.dta", "rcs.dta", "pyi.dta", "pys.dta"});
}
BENCHMARK(BM_ReadAllBooksOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
