#pragma once

// Reading the books beside a running program. orvel-report opens the books read-only: it takes
// no lock, so the program may commit a command while a report reads. A commit writes its redo
// log (orvel.log in the data folder) first and empties it again once the record and index files
// are written, so a read is consistent when the log was empty before it and is the same file,
// empty and untouched (size, modification time, inode), after it. ReadConsistently runs a read
// between two looks at the log and runs it again when a commit came between; a log that stays
// non-empty is a command the program has not finished (or a program stopped in the middle of
// one, which its next start completes).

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
    friend bool operator==(const LogLook&, const LogLook&) = default;
};
LogLook LookAtLog(const std::string& path);

struct GuardPlan {
    int attempts = 5;
    // Milliseconds to wait before the second attempt, doubled before each later one.
    int firstWaitMs = 20;
};

// Runs `read` until the logs at `logPaths` were empty (or missing) and unchanged across one run,
// at most plan.attempts times. `read`'s own failure ends it at once. The error after the last
// attempt says whether a log stayed non-empty (an unfinished command, the log named) or the
// books kept changing.
store::Status ReadConsistently(const std::vector<std::string>& logPaths,
                               const std::function<store::Status()>& read,
                               const GuardPlan& plan = {});

}  // namespace cli
