// orvel-report on full books beside ledger and hledger on the same books exported as a journal
// (orvel-report BOOKS journal --format ledger), for three reports each tool has:
//   balance      orvel-report balance-sheet         hledger balance      ledger balance
//   register     orvel-report journal (all dates)   hledger register     ledger register
//   one account  orvel-report general-ledger 100    hledger register A:100  ledger register ^A:100
// Every run is a process of its own (the tools start from their file as a user starts them);
// the time is the median wall time of the runs, the memory the largest peak resident size. A
// tool that is not installed is left out. Output goes to /dev/null. Run by hand, never by ctest:
//   cmake --build build --target cli_bench orvel-report && build/bench/cli_bench [runs]
// The books go into $ORVEL_BENCH_DIR or the temporary folder and are removed at the end;
// $ORVEL_BENCH_BOOKS names books to use instead (generated there when the folder is empty, kept).

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "largebooks.h"

namespace {

namespace fs = std::filesystem;

struct Measure {
    bool ran = false;
    double ms = 0;
    long peakKb = 0;
};

// Runs `args` with its output to `out` ("/dev/null" to drop it) and returns its wall time and
// peak memory, or ran == false when it could not start or failed.
Measure RunOnce(const std::vector<std::string>& args, const std::string& out) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        if (fd >= 0) ::dup2(fd, 1);
        if (null >= 0) ::dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) < 0) return {};
    const auto end = std::chrono::steady_clock::now();
    Measure m;
    m.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    m.ms = std::chrono::duration<double, std::milli>(end - start).count();
    m.peakKb = usage.ru_maxrss;
    return m;
}

Measure Median(const std::vector<std::string>& args, int runs) {
    std::vector<double> times;
    Measure m;
    for (int i = 0; i < runs; ++i) {
        const Measure one = RunOnce(args, "/dev/null");
        if (!one.ran) return {};
        times.push_back(one.ms);
        m.peakKb = std::max(m.peakKb, one.peakKb);
    }
    std::sort(times.begin(), times.end());
    m.ran = true;
    m.ms = times[times.size() / 2];
    return m;
}

bool Installed(const std::string& tool) { return RunOnce({tool, "--version"}, "/dev/null").ran; }

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string report = ORVEL_REPORT;
    const char* base = std::getenv("ORVEL_BENCH_DIR");
    std::string root =
        ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "orvel-cli-XXXXXX";
    if (!::mkdtemp(root.data())) return 1;
    const char* given = std::getenv("ORVEL_BENCH_BOOKS");
    const std::string books = given && *given ? std::string(given) : root + "/books";
    fs::create_directories(books);
    if (fs::is_empty(books)) {
        std::fprintf(stderr, "Generating full books in %s ...\n", books.c_str());
        if (const store::Status s = bench::GenerateLargeBooks(books); !s) {
            std::fprintf(stderr, "%s\n", s.message().c_str());
            return 1;
        }
    }
    const std::string journal = root + "/books.journal";
    if (!RunOnce({report, books, "journal", "--format", "ledger"}, journal).ran) {
        std::fprintf(stderr, "orvel-report could not export the journal\n");
        return 1;
    }
    std::printf("books: %s, journal export: %ju bytes; median of %d runs\n", books.c_str(),
                static_cast<std::uintmax_t>(fs::file_size(journal)), runs);

    struct Row {
        const char* name;
        std::vector<std::string> orvel, hledger, ledger;
        double targetSpeed;
    };
    const std::vector<Row> rows = {
        {"balance",
         {report, books, "balance-sheet", "--month", "DEC"},
         {"hledger", "-f", journal, "balance"},
         {"ledger", "-f", journal, "balance"},
         10},
        {"register",
         {report, books, "journal", "--from", "01-01-90", "--to", "31-12-89"},
         {"hledger", "-f", journal, "register"},
         {"ledger", "-f", journal, "register"},
         20},
        {"one account",
         {report, books, "general-ledger", "--from", "01-01-90", "--to", "31-12-89",
          "--from-account", "100", "--to-account", "100"},
         {"hledger", "-f", journal, "register", "Assets:100"},
         {"ledger", "-f", journal, "register", "^Assets:100"},
         20},
    };
    const bool haveHledger = Installed("hledger");
    const bool haveLedger = Installed("ledger");
    if (!haveHledger) std::printf("hledger is not installed: left out\n");
    if (!haveLedger) std::printf("ledger is not installed: left out\n");
    std::printf("%-12s %12s %12s %12s %10s %10s   (target: speed, memory 4x)\n", "report",
                "orvel ms/KB", "hledger", "ledger", "speed", "memory");
    for (const Row& row : rows) {
        const Measure o = Median(row.orvel, runs);
        const Measure h = haveHledger ? Median(row.hledger, runs) : Measure{};
        const Measure l = haveLedger ? Median(row.ledger, runs) : Measure{};
        const auto cell = [](const Measure& m) {
            char text[48];
            if (!m.ran) return std::string("-");
            std::snprintf(text, sizeof text, "%.1f/%ld", m.ms, m.peakKb);
            return std::string(text);
        };
        // Against the faster of the two tools, and its memory.
        const Measure* best = nullptr;
        for (const Measure* m : {&h, &l}) {
            if (m->ran && (!best || m->ms < best->ms)) best = m;
        }
        char speed[32] = "-", memory[32] = "-";
        if (o.ran && best) {
            std::snprintf(speed, sizeof speed, "%.1fx", best->ms / o.ms);
            std::snprintf(memory, sizeof memory, "%.1fx", double(best->peakKb) / double(o.peakKb));
        }
        std::printf("%-12s %12s %12s %12s %10s %10s   (%.0fx)\n", row.name, cell(o).c_str(),
                    cell(h).c_str(), cell(l).c_str(), speed, memory, row.targetSpeed);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
