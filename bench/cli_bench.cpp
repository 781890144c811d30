// orvel-report on full books beside ledger and hledger on the same books exported as a journal
// (orvel-report BOOKS journal --format ledger), for three reports each tool has:
//   balance      orvel-report balance-sheet         hledger balance      ledger balance
//   register     orvel-report journal (all dates)   hledger register     ledger register
//   one account  orvel-report general-ledger 120    hledger register A:120  ledger register ^A:120
// Every run is a process of its own (the tools start from their file as a user starts them);
// the time is the median wall time of the runs, the memory the largest peak resident size
// (each started by a small runner process, see StartRunner, so the figure is the tool's). A
// tool that is not installed is left out. Output goes to /dev/null. Run by hand, never by ctest:
//   cmake --build build --target cli_bench orvel-report && build/bench/cli_bench [runs]
// The books go into $ORVEL_BENCH_DIR or the temporary folder and are removed at the end;
// $ORVEL_BENCH_BOOKS names books to use instead (generated there when the folder is empty, kept).

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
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
Measure Spawn(const std::vector<std::string>& args, const std::string& out) {
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) return {};
    ::posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {};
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

// The tools are started by a runner process forked at the very start, while the bench is still
// small, never by the bench itself. On Linux a process's peak resident size starts at the size
// of the process it was started from when it executes the program (fork or posix_spawn alike),
// so a tool started from the bench after the books were generated would show the bench's size,
// not its own. The runner stays small: its children's figures are their own (the runner's few
// megabytes are the floor).
bool WriteAll(int fd, const void* data, std::size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}
bool ReadAll(int fd, void* data, std::size_t n) {
    char* p = static_cast<char*>(data);
    while (n > 0) {
        const ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

int g_toRunner = -1;
int g_fromRunner = -1;

// A request is the output file and the arguments, each ended by a NUL, after their total length.
[[noreturn]] void RunnerLoop(int requests, int replies) {
    for (;;) {
        std::uint32_t length = 0;
        if (!ReadAll(requests, &length, sizeof length)) ::_exit(0);
        std::string text(length, '\0');
        if (!ReadAll(requests, text.data(), length)) ::_exit(0);
        std::vector<std::string> parts;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\0', at);
            parts.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        const Measure m =
            parts.size() < 2
                ? Measure{}
                : Spawn(std::vector<std::string>(parts.begin() + 1, parts.end()), parts.front());
        if (!WriteAll(replies, &m, sizeof m)) ::_exit(0);
    }
}

bool StartRunner() {
    int requests[2], replies[2];
    if (::pipe(requests) != 0 || ::pipe(replies) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::close(requests[1]);
        ::close(replies[0]);
        RunnerLoop(requests[0], replies[1]);
    }
    ::close(requests[0]);
    ::close(replies[1]);
    g_toRunner = requests[1];
    g_fromRunner = replies[0];
    return true;
}

// Spawn(args, out), run by the runner.
Measure RunOnce(const std::vector<std::string>& args, const std::string& out) {
    std::string text = out + '\0';
    for (const std::string& a : args) text += a + '\0';
    const auto length = static_cast<std::uint32_t>(text.size());
    Measure m;
    if (!WriteAll(g_toRunner, &length, sizeof length) ||
        !WriteAll(g_toRunner, text.data(), text.size()) || !ReadAll(g_fromRunner, &m, sizeof m)) {
        return {};
    }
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
    if (!StartRunner()) {
        std::fprintf(stderr, "could not start the runner process\n");
        return 1;
    }
    // Should the runner end, a request fails (its tool counts as not run) instead of ending the
    // bench without a word.
    ::signal(SIGPIPE, SIG_IGN);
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
        // Accounts receivable: a posting for each invoice of the generated books.
        {"one account",
         {report, books, "general-ledger", "--from", "01-01-90", "--to", "31-12-89",
          "--from-account", "120", "--to-account", "120"},
         {"hledger", "-f", journal, "register", "Assets:120"},
         {"ledger", "-f", journal, "register", "^Assets:120"},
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
    ::close(g_toRunner);
    ::wait(nullptr);
    return 0;
}
