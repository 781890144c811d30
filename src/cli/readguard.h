#pragma once

// Reading the books beside a running program. orvel-report opens the books read-only: it takes
// no lock, so the program may commit a command while a report reads. A commit writes its redo
// log (orvel.log in the data folder) first and clears it again (zeros over its mark, see
// store::LogHoldsCommand) once the record and index files are written, so a read is consistent
// when the log held no command before it and is the same file, untouched (size, modification
// time, inode) and still clear, after it. ReadConsistently runs a read between two looks at the
// log and runs it again when a commit came between; a log that keeps holding a command is one
// the program has not finished (or a program stopped in the middle of one, which its next start
// completes). The modification time is the file system's: two commits within one tick of its
// clock could pass for none, which is why a commit seen in progress (the mark) also counts.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/status.h"

namespace cli {

// What a look at a log found.
struct LogLook {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t device = 0, inode = 0;
    bool holdsCommand = false;  // store::LogHoldsCommand of its first bytes
    friend bool operator==(const LogLook&, const LogLook&) = default;
};
LogLook LookAtLog(const std::string& path);

struct GuardPlan {
    int attempts = 5;
    // Milliseconds to wait before the second attempt, doubled before each later one.
    int firstWaitMs = 20;
};

// Runs `read` until the logs at `logPaths` held no command (or were missing) and were unchanged
// across one run, at most plan.attempts times. `read`'s own failure ends it at once. The error
// after the last attempt says whether a log kept holding a command (an unfinished one, the log
// named) or the books kept changing.
store::Status ReadConsistently(const std::vector<std::string>& logPaths,
                               const std::function<store::Status()>& read,
                               const GuardPlan& plan = {});

}  // namespace cli
