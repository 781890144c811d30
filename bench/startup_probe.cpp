// A fresh process for the start-up benchmark (store_bench's StartUpFreshProcess):
//   startup_probe startup DIR   opens the books in DIR as the program's core does, and ends
//   startup_probe floor DIR     reads what that start-up must read (bench::StartUpFloor), and ends
// Both are the same small program, so what the two share (exec, loading, ending) cancels out of
// the difference, not out of the ratio.

#include <cstdio>
#include <cstring>

#include "floors.h"
#include "store/datastore.h"
#include "store/testing/recordingmessages.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "startup") == 0) {
        store::testing::RecordingMessages messages;
        store::DataStore store(argv[2], messages);
        if (!store::LoadDataStore(store)) return 1;
        store::ShutDownDataStore(store);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "floor") == 0) {
        volatile std::uint64_t sum = bench::StartUpFloor(argv[2]);
        (void)sum;
        return 0;
    }
    std::fprintf(stderr, "usage: startup_probe startup|floor DIR\n");
    return 2;
}
