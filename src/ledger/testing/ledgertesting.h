#pragma once

// Small helpers for the ledger tests: read an account or the whole journal, and build a line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/posting.h"
#include "store/datastore.h"
#include "store/lookup.h"
#include "store/records/accountrecord.h"
#include "store/records/journalrecord.h"

namespace ledger::testing {

inline store::AccountRecord AccountOf(const store::DataStore& store, std::int16_t accountNo) {
    store::AccountRecord r;
    EXPECT_TRUE(store::FindAccount(store, accountNo, &r)) << "account " << accountNo;
    return r;
}

// Every journal record, the placeholder included.
inline std::vector<store::JournalRecord> JournalOf(const store::DataStore& store) {
    std::vector<store::JournalRecord> lines;
    const store::RecordFile& file = store.file(store::FileId::Journal);
    for (int no = 1; no <= file.count(); ++no) {
        store::JournalRecord r;
        EXPECT_TRUE(file.readRecord(no, &r).ok());
        lines.push_back(r);
    }
    return lines;
}

// The account numbers of the journal's lines, the placeholder left out.
inline std::vector<int> JournalAccounts(const store::DataStore& store) {
    std::vector<int> accounts;
    for (const store::JournalRecord& r : JournalOf(store)) {
        if (r.accountNo != 0) accounts.push_back(r.accountNo);
    }
    return accounts;
}

inline PostingLine Line(std::int16_t accountNo, double amount, Side side,
                        std::string date = "10-01-26") {
    PostingLine line;
    line.accountNo = accountNo;
    line.amount = amount;
    line.side = side;
    line.date = std::move(date);
    line.description = "TEST POSTING";
    line.reference = "REF1";
    line.entryCode = "I";
    return line;
}

}  // namespace ledger::testing
