#pragma once

// A generator of large books near the file limits, for the benchmarks: clients, suppliers,
// invoices with one to six lines, payables lines, journal lines, receipts and itineraries with
// plausible amounts, and index files built the way start-up builds them.

#include <string>

#include "store/status.h"

namespace bench {

struct BookSizes {
    int clients = 6000;
    int suppliers = 6000;
    int invoices = 32000;
    int payables = 30000;
    int journal = 32000;
    int receipts = 30000;
    int itineraries = 6000;
};

// Writes the books into `dir` (which must exist and be empty) and runs start-up there so
// the system accounts and the six index files exist.
store::Status GenerateLargeBooks(const std::string& dir, const BookSizes& sizes = {});

}  // namespace bench
