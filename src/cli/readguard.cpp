#include "cli/readguard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "store/commit.h"

namespace cli {

LogLook LookAtLog(const std::string& path) {
    LogLook look;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return look;
    look.exists = true;
    look.size = st.st_size;
    look.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    look.device = st.st_dev;
    look.inode = st.st_ino;
    // The log is written over in place and cleared by zeroing its mark: its first bytes say.
    store::Bytes mark(8, 0);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        const ssize_t got = ::pread(fd, mark.data(), mark.size(), 0);
        mark.resize(got > 0 ? std::size_t(got) : 0);
        ::close(fd);
    }
    look.holdsCommand = store::LogHoldsCommand(mark);
    return look;
}

store::Status ReadConsistently(const std::vector<std::string>& logPaths,
                               const std::function<store::Status()>& read, const GuardPlan& plan) {
    std::string busyLog;
    int wait = plan.firstWaitMs;
    for (int attempt = 0; attempt < plan.attempts; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
            wait *= 2;
        }
        std::vector<LogLook> before;
        busyLog.clear();
        for (const std::string& path : logPaths) {
            before.push_back(LookAtLog(path));
            if (before.back().holdsCommand) busyLog = path;
        }
        if (!busyLog.empty()) continue;
        const store::Status s = read();
        if (!s) return s;
        bool same = true;
        for (std::size_t i = 0; i < logPaths.size(); ++i) {
            const LogLook after = LookAtLog(logPaths[i]);
            if (!(after == before[i])) same = false;
            if (after.holdsCommand) busyLog = logPaths[i];
        }
        if (same && busyLog.empty()) return store::Status::Ok();
    }
    if (!busyLog.empty()) {
        return store::Status::Error("The books hold an unfinished command: the log " + busyLog +
                                    " holds a command. Run the report again once the program has "
                                    "finished it (a program that stopped in the middle of a "
                                    "command completes it when it starts).");
    }
    return store::Status::Error(
        "The books kept changing while the report read them (the program committed a command "
        "during each of " +
        std::to_string(plan.attempts) + " attempts). Run the report again.");
}

}  // namespace cli
