#pragma once

// Test helper: books whose client file holds the given client numbers, written straight to
// rcv.dta without index files, so that start-up builds both indexes from the records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/recordfile.h"
#include "store/records/clientrecord.h"
#include "store/testing/booksfixture.h"

namespace store::testing {

inline void WriteClients(Books& books, const std::vector<int>& numbers) {
    books.open().closeAll();
    store::Bytes all;
    for (int n : numbers) {
        store::ClientRecord r;
        r.clientNo = static_cast<std::int16_t>(n);
        r.name = "CLIENT " + std::to_string(n);
        r.clientClass = "I";
        store::Bytes b;
        store::Encode(r, b);
        all.insert(all.end(), b.begin(), b.end());
    }
    ASSERT_TRUE(store::RewriteFile(books.file("rcv.dta"), all).ok());
    ASSERT_TRUE(store::RemoveFile(books.file("rci.dta")).ok());
    ASSERT_TRUE(store::RemoveFile(books.file("rcs.dta")).ok());
    books.open();
}

}  // namespace store::testing
